#include "frmtrucos.h"

#include "acerca.h"
#include "arranque.h"
#include "barramenu.h"
#include "botonimagen.h"
#include "buscar.h"
#include "disposicion.h"
#include "dialogos.h"
#include "etiquetaauto.h"
#include "lista.h"
#include "marco.h"
#include "panel.h"
#include "recorte.h"
#include "rutaqt.h"
#include "rutavisible.h"
#include "textoqt.h"
#include "twips.h"
#include "vistacategorias.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

using trucos::Categoria;

namespace {

const QString textoSinSecciones = QStringLiteral("No hay secciones en el fichero: ");
// The program's own file. Where /proc cannot tell it (a chroot that sees
// another mount namespace's /proc), the name it was started by.
QString nombreDelPrograma()
{
    const QString ruta = QCoreApplication::applicationFilePath();
    return QFileInfo(ruta.isEmpty() ? QCoreApplication::arguments().value(0) : ruta).fileName();
}

// Names what is true on this host: the data files are read from dat/ below
// the collection's folder, whatever folder the program's file is in (the
// Windows program started from the Start menu works on the user's copy).
QString textoErrorCarga(const std::string &carpeta)
{
    return QStringLiteral("Se ha producido un error, archivo no encontrado o archivo corrupto - verifique que la "
                          "carpeta dat se encuentra dentro de la carpeta %1, con la que trabaja el "
                          "archivo %2")
        .arg(rutaVisible(carpeta), nombreDelPrograma());
}
const QString tituloErrorCarga = QStringLiteral("ERROR !!!");

} // namespace

Frmtrucos::Frmtrucos(Dialogos &dialogos, const QString &carpeta, QWidget *padre)
    : QMainWindow(padre), dialogos(dialogos), sesion(trucos::rutaDeQt(carpeta))
{
    setObjectName(QStringLiteral("frmtrucos"));
    // The initial of the program's title, until the start-up writes the caption.
    setWindowTitle(QStringLiteral("Q"));
    crearMenu();
    crearControles();
}

Frmtrucos::~Frmtrucos() = default;

Lista *Frmtrucos::lista(const Categoria &categoria) const
{
    return listas[static_cast<std::size_t>(categoria.franja - 1)];
}

Lista *Frmtrucos::listaVisible() const
{
    for (Lista *l : listas) {
        if (!l->isHidden())
            return l;
    }
    return nullptr;
}

int Frmtrucos::filaSeleccionada() const
{
    const Lista *visible = listaVisible();
    return visible ? visible->filaSeleccionada() : -1;
}

void Frmtrucos::avisar(const QString &texto) { dialogos.mensaje(this, texto, Icono::critico); }

void Frmtrucos::setVisible(bool visible)
{
    if (visible && !cargada) {
        cargada = true;
        alCargar();
    }
    QMainWindow::setVisible(visible);
}

void Frmtrucos::alCargar()
{
    ponerReloj();
    cambiarCategoria(trucos::categorias[0]);
    avisarRescates();
    // A window that starts minimised or maximised keeps its designed
    // place, caption and picture height.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    colocarEnPantalla();
    setWindowTitle(arranque::textoTitulo());
    disposicion::Rect recortada = disposicion::imagen;
    recortada.alto = disposicion::altoImagenArrancada;
    Image1->setGeometry(Twips(this).aPixeles(recortada));
}

Frmtrucos::Ida Frmtrucos::irATruco(const Categoria &categoria, const trucos::Titulo &titulo, std::int32_t fila,
                                   const trucos::Consulta &palabras)
{
    // What choosing the category from the menu does, the typed text's
    // decision first: when the user keeps a text that could not be saved,
    // nothing else happens.
    if (!guardarPendiente())
        return Ida::retenida;
    cambiarCategoria(categoria);
    if (sesion.pendiente() || sesion.categoria() != &categoria)
        return Ida::sinCambio;
    // Its entry by its row, or, when the file changed since, by its title,
    // as a click on a stale list entry finds it.
    const std::optional<std::size_t> donde = sesion.indice().filaDe(titulo, static_cast<std::size_t>(fila));
    if (!donde)
        return Ida::ausente;
    const int k = static_cast<int>(*donde);
    Lista *l = lista(categoria);
    l->seleccionar(k);
    l->scrollTo(l->model()->index(k, 0));
    if (l->currentRow() == k && sesion.actual() == k)
        texto->marcar(trucos::apariciones(texto->bytesMostrados(), palabras));
    return Ida::elegida;
}

bool Frmtrucos::antesDeBuscar()
{
    if (!guardarPendiente())
        return false;
    texto->bloquear(true);
    return true;
}

void Frmtrucos::ponerReloj()
{
    lbltime->ponerTexto(arranque::textoHora(QTime::currentTime()));
    lbldate->ponerTexto(arranque::textoFecha(QDate::currentDate()));
}

void Frmtrucos::colocarEnPantalla()
{
    const QScreen *pantalla = screen();
    if (!pantalla)
        return;
    const Twips twips(this);
    // The rule places the outer window, frame and title bar included. The
    // native window is made now, still hidden, so that the window manager
    // can tell its frame before the window appears; where nothing can tell,
    // the style's title bar and frame widths stand in for it. The window
    // takes its fixed size first: the manager frames a fixed window
    // without the resize handle it gives to others.
    adjustSize();
    winId();
    QMargins marco;
    if (const auto real = marcoAntesDeMostrar(windowHandle())) {
        marco = *real;
    } else {
        const int borde = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        marco = QMargins(borde, borde + style()->pixelMetric(QStyle::PM_TitleBarHeight), borde, borde);
    }
    const QSize exterior = sizeHint().grownBy(marco);
    const arranque::Colocacion lugar =
        arranque::colocar(pantalla->size().width() * twips.porPixel, pantalla->size().height() * twips.porPixel,
                          exterior.width() * twips.porPixel, exterior.height() * twips.porPixel);
    // The client area is placed, not the frame: Qt may not know the frame
    // the manager will draw, and a move would be taken from the one it knows.
    const QPoint exteriorEn =
        pantalla->geometry().topLeft() + QPoint(twips.aPixeles(lugar.izquierda), twips.aPixeles(lugar.arriba));
    setGeometry(QRect(exteriorEn + QPoint(marco.left(), marco.top()), size()));
}

void Frmtrucos::cambiarCategoria(const Categoria &categoria)
{
    // A switch never throws away what the user typed without asking: a
    // pending edit is saved first, as leaving the pane would save it.
    if (!guardarPendiente())
        return;
    ocultarListas();
    Lista *nueva = lista(categoria);
    nueva->setVisible(true);
    lbltitulo->ponerTexto(aQt(categoria.titulo));
    sesion.cambiar(categoria);
    mostrarCarga();
    if (vistaDe(categoria).tomaFoco)
        nueva->setFocus(Qt::OtherFocusReason);
}

void Frmtrucos::ocultarListas()
{
    texto->mostrar(QString());
    for (Lista *l : listas)
        l->setVisible(false);
}

bool Frmtrucos::mostrarCarga(bool seleccionarUltimo)
{
    Lista *visible = lista(*sesion.categoria());
    visible->llenar(sesion.secciones(), sesion.listadas());
    if (sesion.indice().carga != trucos::FalloCarga::ninguno) {
        dialogos.mensaje(this, textoErrorCarga(sesion.carpeta()), Icono::critico, tituloErrorCarga);
        // The file is whole, only longer than a list can be.
        if (sesion.indice().carga == trucos::FalloCarga::demasiadasSecciones)
            dialogos.mensaje(this,
                             QStringLiteral("El archivo %1 tiene m\u00e1s de %2 trucos, los que caben en la lista: "
                                            "se muestran los primeros %2.")
                                 .arg(aQt(sesion.ruta()))
                                 .arg(trucos::maximoSecciones),
                             Icono::informacion);
        return false;
    }
    if (sesion.secciones().empty()) {
        dialogos.mensaje(this, textoSinSecciones + aQt(sesion.ruta()));
        return true;
    }
    visible->seleccionar(0);
    if (seleccionarUltimo)
        visible->seleccionar(static_cast<int>(sesion.secciones().size()) - 1);
    return true;
}

void Frmtrucos::avisarRescates()
{
    const std::vector<std::string> rescates = sesion.rescatesPendientes();
    if (rescates.empty())
        return;
    QStringList rutas;
    for (const std::string &ruta : rescates)
        rutas.append(rutaVisible(ruta));
    dialogos.mensaje(this,
                     QStringLiteral("Hay textos escritos que no se pudieron guardar; cada archivo empieza con su "
                                    "categor\u00eda y su t\u00edtulo:\n\n%1")
                         .arg(rutas.join(QLatin1Char('\n'))),
                     Icono::informacion);
}

void Frmtrucos::recargar()
{
    if (!sesion.categoria())
        return;
    sesion.cargar();
    mostrarCarga();
}

void Frmtrucos::mostrarTruco(Lista *lista)
{
    const int fila = lista->currentRow();
    // Another title chosen while a typed text is pending: the text is saved
    // first, and when the user keeps a text that could not be saved, the
    // choice is undone and the text stays in the pane.
    if (sesion.pendiente() && fila != sesion.actual()) {
        if (!guardarPendiente()) {
            lista->volverA(sesion.actual());
            return;
        }
        if (lista->currentRow() != fila) {
            // The save reloaded the list, which showed its first trick.
            if (fila < lista->count())
                lista->seleccionar(fila);
            return;
        }
    }
    if (fila >= 0 && static_cast<std::size_t>(fila) < sesion.secciones().size())
        texto->mostrar(QString());
    const trucos::Muestra muestra = sesion.mostrar(fila);
    switch (muestra.estado) {
    case trucos::Muestra::Estado::nada:
        break;
    case trucos::Muestra::Estado::cuerpo:
        texto->mostrar(textoParaPanel(muestra.cuerpo, largoVisibleMaximo));
        break;
    case trucos::Muestra::Estado::recargar:
        // Another program changed the file since the list was loaded: the
        // list is read again, and the same title shown.
        recargar();
        if (const auto k = sesion.filaReubicada())
            lista->seleccionar(static_cast<int>(*k));
        return;
    case trucos::Muestra::Estado::fallo:
        avisar(QStringLiteral("No se pudo leer el truco: el archivo %1 no se encuentra o no "
                              "se puede leer.")
                   .arg(aQt(sesion.ruta())));
        break;
    }
    texto->bloquear(true);
}

void Frmtrucos::actualizarDeshacer() { mnuDeshacer->setEnabled(sesion.categoriaBorrada() != nullptr); }

void Frmtrucos::mostrarAcerca() { dialogos.mensaje(this, textoAcerca(), Icono::informacion); }

void Frmtrucos::closeEvent(QCloseEvent *evento)
{
    // A text that could not be saved and that the user keeps keeps the
    // window open.
    if (guardarPendiente())
        evento->accept();
    else
        evento->ignore();
}

void Frmtrucos::crearMenu()
{
    setMenuBar(new BarraMenu(this));
    mnuArchivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    mnuArchivo->setObjectName(QStringLiteral("mnuArchivo"));
    // Opening the menu ends the chance to type into the pane.
    connect(mnuArchivo, &QMenu::aboutToShow, this, [this] { texto->bloquear(true); });

    mnuTrucos = mnuArchivo->addMenu(QStringLiteral("&Trucos"));
    mnuTrucos->setObjectName(QStringLiteral("mnuTrucos"));
    for (const Categoria *c : ordenDelMenu()) {
        QAction *item = mnuTrucos->addAction(aQt(vistaDe(*c).textoMenu));
        item->setObjectName(aQt(vistaDe(*c).menu));
        connect(item, &QAction::triggered, this, [this, c] { cambiarCategoria(*c); });
    }

    mnuArchivo->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    QAction *mnuAgregar = mnuArchivo->addAction(QStringLiteral("Agregar Truco"));
    mnuAgregar->setObjectName(QStringLiteral("mnuAgregar"));
    connect(mnuAgregar, &QAction::triggered, this, &Frmtrucos::agregarTruco);
    QAction *mnuBorrar = mnuArchivo->addAction(QStringLiteral("Borrar Truco"));
    mnuBorrar->setObjectName(QStringLiteral("mnuBorrar"));
    connect(mnuBorrar, &QAction::triggered, this, &Frmtrucos::borrarTruco);
    // Ctrl+Z is the pane's own while it can be typed into.
    mnuDeshacer = mnuArchivo->addAction(QStringLiteral("Deshacer Borrar"));
    mnuDeshacer->setObjectName(QStringLiteral("mnuDeshacer"));
    mnuDeshacer->setShortcut(QKeySequence::Undo);
    connect(mnuDeshacer, &QAction::triggered, this, &Frmtrucos::deshacerBorrado);
    actualizarDeshacer();
    new Buscar(*this, *mnuArchivo, sesion.carpeta());  // "&Buscar Truco..." and F3
    mnuArchivo->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    QAction *mnuMinimizar = mnuArchivo->addAction(QStringLiteral("&Minimizar"));
    mnuMinimizar->setObjectName(QStringLiteral("mnuMinimizar"));
    connect(mnuMinimizar, &QAction::triggered, this, [this] { setWindowState(windowState() | Qt::WindowMinimized); });
    QAction *mnuSalir = mnuArchivo->addAction(QStringLiteral("&Salir"));
    mnuSalir->setObjectName(QStringLiteral("mnuSalir"));
    connect(mnuSalir, &QAction::triggered, this, &QWidget::close);

    QAction *mnuHelp = menuBar()->addAction(QStringLiteral("&Autor"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    connect(mnuHelp, &QAction::triggered, this, &Frmtrucos::mostrarAcerca);
}
