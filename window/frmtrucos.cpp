#include "frmtrucos.h"

#include "acerca.h"
#include "arranque.h"
#include "barramenu.h"
#include "botonimagen.h"
#include "cp1252.h"
#include "disposicion.h"
#include "dialogos.h"
#include "edicion.h"
#include "etiquetaauto.h"
#include "lista.h"
#include "marco.h"
#include "panel.h"
#include "recorte.h"
#include "textoqt.h"
#include "twips.h"

#include "archivosecuencial.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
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
// the folder the program was started in, whatever folder its file is in.
QString textoErrorCarga()
{
    return QStringLiteral("Se ha producido un error, archivo no encontrado o archivo corrupto - verifique que la "
                          "carpeta dat se encuentra dentro de la carpeta %1, desde la que se ejecut\u00f3 el "
                          "archivo %2")
        .arg(QDir::toNativeSeparators(QDir::currentPath()), nombreDelPrograma());
}
const QString tituloErrorCarga = QStringLiteral("ERROR !!!");

} // namespace

Frmtrucos::Frmtrucos(Dialogos &dialogos, QWidget *padre) : QMainWindow(padre), dialogos(dialogos)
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

void Frmtrucos::avisar(const QString &texto) { dialogos.mensaje(this, texto, Icono::critico); }

void Frmtrucos::alCargar()
{
    ponerReloj();
    cambiarCategoria(trucos::categorias[0]);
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
    if (!guardarTruco())
        return;
    ocultarListas();
    Lista *nueva = lista(categoria);
    nueva->setVisible(true);
    lbltitulo->ponerTexto(aQt(categoria.titulo));
    ruta = trucos::rutaLocal(categoria.archivo);
    // The program emptied the pane itself; when the file cannot be read
    // there is no trick to show and nothing typed is pending.
    if (!cargarSecciones(nueva))
        modificado = false;
    if (categoria.tomaFoco)
        nueva->setFocus(Qt::OtherFocusReason);
}

void Frmtrucos::ocultarListas()
{
    texto->setPlainText(QString());
    for (Lista *l : listas)
        l->setVisible(false);
}

bool Frmtrucos::cargarSecciones(Lista *lista)
{
    lista->limpiar();
    secciones.clear();
    trucos::Indice indice = trucos::leerIndice(ruta, &nroarchivo);
    const std::size_t listadas = indice.listadas();
    secciones = std::move(indice.secciones);

    lista->llenar(secciones, listadas);

    if (indice.fallo != trucos::FalloCarga::ninguno) {
        dialogos.mensaje(this, textoErrorCarga(), Icono::critico, tituloErrorCarga);
        return false;
    }
    modificado = false;
    if (secciones.empty()) {
        dialogos.mensaje(this, textoSinSecciones + aQt(ruta));
        return true;
    }
    lista->seleccionar(0);
    if (agregado) {
        lista->seleccionar(cantidad() - 1);
        agregado = false;
    }
    return true;
}

void Frmtrucos::mostrarTruco(Lista *lista)
{
    const int fila = lista->currentRow();
    // Another title chosen while a typed text is pending: the text is saved
    // first, and when the user keeps a text that could not be saved, the
    // choice is undone and the text stays in the pane.
    if (modificado && fila != actual) {
        if (!guardarTruco()) {
            lista->volverA(actual);
            return;
        }
        if (lista->currentRow() != fila) {
            // The save reloaded the list, which showed its first trick.
            if (fila < lista->count())
                lista->seleccionar(fila);
            return;
        }
    }
    actual = fila;
    if (actual >= 0 && static_cast<std::size_t>(actual) < secciones.size()) {
        texto->setPlainText(QString());
        const trucos::Seccion &seccion = secciones[static_cast<std::size_t>(actual)];
        try {
            if (const auto cuerpo = trucos::leerCuerpo(ruta, seccion, &nroarchivo)) {
                texto->setPlainText(trucos::textoParaPanel(*cuerpo, largoVisibleMaximo));
            } else if (!recargando) {
                // Another program changed the file since the list was
                // loaded: the list is read again, and the same title shown.
                recargando = true;
                const std::string titulo = seccion.titulo;
                recargar();
                if (const auto k = trucos::buscarUnica(secciones, titulo); k && *k < std::size_t(lista->count()))
                    lista->seleccionar(static_cast<int>(*k));
                recargando = false;
                return;
            }
        } catch (const trucos::ErrorArchivo &) {
            avisar(QStringLiteral("No se pudo leer el truco: el archivo %1 no se encuentra o no "
                                  "se puede leer.")
                       .arg(aQt(ruta)));
        }
        modificado = false;
    }
    texto->bloquear(true);
}

void Frmtrucos::recargar()
{
    if (const Categoria *categoria = trucos::porTitulo(lbltitulo->text().toStdString()))
        cargarSecciones(lista(*categoria));
}

void Frmtrucos::mostrarAcerca() { dialogos.mensaje(this, textoAcerca(), Icono::informacion); }

void Frmtrucos::closeEvent(QCloseEvent *evento)
{
    // A text that could not be saved and that the user keeps keeps the
    // window open.
    if (guardarTruco())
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
    std::array<const Categoria *, trucos::cantidadCategorias> porPosicion{};
    for (const Categoria &c : trucos::categorias)
        porPosicion[static_cast<std::size_t>(c.posicionMenu - 1)] = &c;
    for (const Categoria *c : porPosicion) {
        QAction *item = mnuTrucos->addAction(aQt(c->textoMenu));
        item->setObjectName(aQt(c->menu));
        connect(item, &QAction::triggered, this, [this, c] { cambiarCategoria(*c); });
    }

    mnuArchivo->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    QAction *mnuAgregar = mnuArchivo->addAction(QStringLiteral("Agregar Truco"));
    mnuAgregar->setObjectName(QStringLiteral("mnuAgregar"));
    connect(mnuAgregar, &QAction::triggered, this, [this] { cmdAgregar->click(); });
    QAction *mnuBorrar = mnuArchivo->addAction(QStringLiteral("Borrar Truco"));
    mnuBorrar->setObjectName(QStringLiteral("mnuBorrar"));
    connect(mnuBorrar, &QAction::triggered, this, [this] { cmdBorrar->click(); });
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
