#include "buscar.h"

#include "frmtrucos.h"
#include "recorte.h"
#include "textofallo.h"
#include "textoqt.h"
#include "vistacategorias.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using trucos::Categoria;
using trucos::Hallazgo;

// The results as the window lists them: the category's title as the status
// bar shows it, the trick's title as its list shows it, and the first line
// of its text that holds a word. The rows are made when the view asks for
// them, which it does for those on the screen.
class ModeloResultados : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void poner(const std::vector<Hallazgo> *hallazgos)
    {
        beginResetModel();
        filas = hallazgos;
        endResetModel();
    }

    int rowCount(const QModelIndex &padre = QModelIndex()) const override
    {
        return padre.isValid() || !filas ? 0 : static_cast<int>(filas->size());
    }
    int columnCount(const QModelIndex &padre = QModelIndex()) const override { return padre.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex &indice, int rol) const override
    {
        if (!indice.isValid() || indice.row() >= rowCount() || (rol != Qt::DisplayRole && rol != Qt::ToolTipRole))
            return {};
        const Hallazgo &h = (*filas)[static_cast<std::size_t>(indice.row())];
        switch (indice.column()) {
        case 0:
            return aQt(h.categoria->titulo);
        case 1:
            return tituloVisible(trucos::textoDeLista(h.seccion.titulo));
        default: {
            QString linea = tituloVisible(h.linea);
            if (h.cortadaAntes)
                linea.prepend(QChar(0x2026));
            if (h.cortadaDespues)
                linea.append(QChar(0x2026));
            return linea;
        }
        }
    }

    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override
    {
        if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole)
            return {};
        switch (seccion) {
        case 0:
            return QStringLiteral("Categor\u00eda");
        case 1:
            return QStringLiteral("Truco");
        default:
            return QStringLiteral("Texto");
        }
    }

private:
    const std::vector<Hallazgo> *filas = nullptr;
};

namespace {

// A data file as the boxes name it: "dat/word.dat", "dat\word.dat" on Windows.
QString nombreDeArchivo(const Categoria &c) { return aQt(trucos::rutaLocal(c.archivo)); }

} // namespace

// The thread the files are searched on. It takes the newest request,
// searches, and hands the results to the window's thread; a request that a
// newer one replaced stops at its next file and gives nothing.
struct Buscar::Hilo {
    Hilo(Buscar &dueno, const std::string &carpeta) : buscador(carpeta), hilo([this, &dueno] { correr(dueno); }) {}
    ~Hilo()
    {
        {
            const std::lock_guard<std::mutex> cierre(mutex);
            parar = true;
        }
        hay.notify_one();
        hilo.join();
    }

    void pedir(std::uint64_t numero, trucos::Consulta consulta)
    {
        {
            const std::lock_guard<std::mutex> cierre(mutex);
            peticion = {numero, std::move(consulta)};
            ultima = numero;
        }
        hay.notify_one();
    }

    void correr(Buscar &dueno)
    {
        for (;;) {
            std::pair<std::uint64_t, trucos::Consulta> esta;
            {
                std::unique_lock<std::mutex> cierre(mutex);
                hay.wait(cierre, [this] { return parar || peticion.has_value(); });
                if (parar)
                    return;
                esta = std::move(*peticion);
                peticion.reset();
            }
            const std::uint64_t numero = esta.first;
            trucos::Resultados resultados = buscador.buscar(esta.second, ordenDelMenu(), trucos::maximoHallazgos, [&] {
                const std::lock_guard<std::mutex> cierre(mutex);
                return !parar && ultima == numero;
            });
            if (resultados.interrumpida)
                continue;
            // Queued to the window's thread; dropped there if the search
            // is gone by then.
            QMetaObject::invokeMethod(
                &dueno, [&dueno, numero, r = std::move(resultados)]() mutable { dueno.recibir(numero, std::move(r)); },
                Qt::QueuedConnection);
        }
    }

    trucos::Buscador buscador;  // only this thread touches it
    std::mutex mutex;
    std::condition_variable hay;
    std::optional<std::pair<std::uint64_t, trucos::Consulta>> peticion;
    std::uint64_t ultima = 0;
    bool parar = false;
    std::thread hilo;  // last: it starts once everything above exists
};

Buscar::Buscar(Frmtrucos &ventana, QMenu &archivo, std::string carpeta)
    : QObject(&ventana), principal(ventana), carpeta(std::move(carpeta))
{
    setObjectName(QStringLiteral("buscar"));
    mnuBuscar = archivo.addAction(QStringLiteral("&Buscar Truco..."));
    mnuBuscar->setObjectName(QStringLiteral("mnuBuscar"));
    mnuBuscar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(mnuBuscar, &QAction::triggered, this, &Buscar::abrir);
    siguienteAccion = new QAction(QStringLiteral("Siguiente resultado"), &principal);
    siguienteAccion->setObjectName(QStringLiteral("accSiguiente"));
    siguienteAccion->setShortcut(QKeySequence(Qt::Key_F3));
    principal.addAction(siguienteAccion);
    connect(siguienteAccion, &QAction::triggered, this, &Buscar::siguiente);
}

Buscar::~Buscar()
{
    hilo.reset();
    // The window's results point into this object: it goes first.
    delete ventana;
}

void Buscar::crearVentana()
{
    ventana = new QWidget(&principal, Qt::Window);
    ventana->setObjectName(QStringLiteral("frmbuscar"));
    ventana->setWindowTitle(QStringLiteral("Buscar trucos"));
    ventana->setAttribute(Qt::WA_DeleteOnClose, false);

    auto *etiqueta = new QLabel(QStringLiteral("&Palabras:"), ventana);
    etiqueta->setObjectName(QStringLiteral("lblpalabras"));
    campo = new QLineEdit(ventana);
    campo->setObjectName(QStringLiteral("txtbuscar"));
    campo->setAccessibleName(QStringLiteral("Palabras que buscar"));
    campo->setPlaceholderText(QStringLiteral("palabras del truco, con o sin acentos"));
    campo->setClearButtonEnabled(true);
    etiqueta->setBuddy(campo);

    modelo = new ModeloResultados(ventana);
    vista = new QTreeView(ventana);
    vista->setObjectName(QStringLiteral("lstresultados"));
    vista->setAccessibleName(QStringLiteral("Trucos encontrados"));
    vista->setModel(modelo);
    vista->setRootIsDecorated(false);
    vista->setItemsExpandable(false);
    vista->setUniformRowHeights(true);
    vista->setAllColumnsShowFocus(true);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setTextElideMode(Qt::ElideRight);
    vista->header()->setStretchLastSection(true);
    vista->header()->setSectionsMovable(false);
    vista->header()->resizeSection(0, 130);
    vista->header()->resizeSection(1, 220);

    estado = new QLabel(ventana);
    estado->setObjectName(QStringLiteral("lblestado"));
    estado->setAccessibleName(QStringLiteral("Estado de la b\u00fasqueda"));
    estado->setTextFormat(Qt::PlainText);
    estado->setWordWrap(true);

    auto *fila = new QHBoxLayout;
    fila->addWidget(etiqueta);
    fila->addWidget(campo, 1);
    auto *disposicion = new QVBoxLayout(ventana);
    disposicion->addLayout(fila);
    disposicion->addWidget(vista, 1);
    disposicion->addWidget(estado);
    ventana->resize(640, 380);
    ventana->setTabOrder(campo, vista);

    pausa = new QTimer(this);
    pausa->setSingleShot(true);
    pausa->setInterval(pausaMs);
    connect(pausa, &QTimer::timeout, this, &Buscar::buscarAhora);
    connect(campo, &QLineEdit::textChanged, pausa, qOverload<>(&QTimer::start));
    buscando = new QTimer(this);
    buscando->setSingleShot(true);
    buscando->setInterval(250);
    connect(buscando, &QTimer::timeout, this, [this] { ponerEstado(QStringLiteral("Buscando\u2026")); });
    connect(campo, &QLineEdit::returnPressed, this, [this] {
        if (!listo() && pedidoTexto != campo->text())
            buscarAhora();
        if (listo())
            mostrar(0);
        else
            alLlegar = AlLlegar::mostrarPrimero;
    });
    connect(vista, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { mostrar(i.row()); });
    campo->installEventFilter(this);
    vista->installEventFilter(this);

    // Escape closes; Ctrl+B and F3 work here as in the main window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), ventana);
    connect(escape, &QShortcut::activated, ventana, &QWidget::close);
    ventana->addAction(mnuBuscar);
    ventana->addAction(siguienteAccion);

    ponerEstado(QStringLiteral("Escriba una o m\u00e1s palabras del truco."));
}

bool Buscar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool intro = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == campo && tecla->key() == Qt::Key_Down && tecla->modifiers() == Qt::NoModifier) {
        // Into the results, on the first unless one is current.
        if (!listo() && pedidoTexto != campo->text())
            buscarAhora();
        if (!listo()) {
            alLlegar = AlLlegar::bajar;
            return true;
        }
        if (modelo->rowCount() == 0)
            return true;
        vista->setFocus(Qt::TabFocusReason);
        if (!vista->currentIndex().isValid())
            vista->setCurrentIndex(modelo->index(0, 0));
        return true;
    }
    if (objeto == vista && intro) {
        if (vista->currentIndex().isValid())
            mostrar(vista->currentIndex().row());
        return true;
    }
    if (objeto == vista && tecla->key() == Qt::Key_Up && tecla->modifiers() == Qt::NoModifier &&
        vista->currentIndex().row() <= 0) {
        campo->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void Buscar::abrir()
{
    // Choosing the item opens the menu, which locks the pane; from the
    // keyboard the same. A text typed there meets the one decision that
    // every switch meets: saved, set aside, or kept, and then nothing opens.
    if (!principal.antesDeBuscar())
        return;
    if (!ventana) {
        crearVentana();
        colocar();
    }
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    campo->setFocus(Qt::ShortcutFocusReason);
    campo->selectAll();
}

void Buscar::colocar()
{
    // Beside the main window where the screen has room, so that the trick
    // shown stays in sight: right of it, left of it, below it; otherwise
    // in the screen's bottom right corner.
    const QScreen *pantalla = principal.screen();
    if (!pantalla)
        return;
    const QRect libre = pantalla->availableGeometry();
    const QRect principalFuera = principal.frameGeometry();
    // The frame the window manager will add, as the main window has it.
    const QSize marco = principalFuera.size() - principal.geometry().size();
    const QSize tamano = ventana->size() + marco;
    constexpr int separacion = 8;
    const QPoint lugares[] = {
        {principalFuera.right() + 1 + separacion, principalFuera.top()},
        {principalFuera.left() - separacion - tamano.width(), principalFuera.top()},
        {principalFuera.left(), principalFuera.bottom() + 1 + separacion},
    };
    QPoint lugar = libre.bottomRight() - QPoint(tamano.width() - 1, tamano.height() - 1);
    for (const QPoint &p : lugares) {
        if (libre.contains(QRect(p, tamano))) {
            lugar = p;
            break;
        }
    }
    ventana->move(lugar);
}

void Buscar::ponerEstado(const QString &texto)
{
    estado->setText(texto);
    estado->setAccessibleDescription(texto);
    QAccessibleEvent cambio(estado, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&cambio);
}

QString Buscar::textoDeResultados() const
{
    QString texto;
    if (resultados.total > 0) {
        texto = QStringLiteral("%1 %2 en %3 %4")
                    .arg(resultados.total)
                    .arg(resultados.total == 1 ? QStringLiteral("truco") : QStringLiteral("trucos"))
                    .arg(resultados.categorias)
                    .arg(resultados.categorias == 1 ? QStringLiteral("categor\u00eda")
                                                    : QStringLiteral("categor\u00edas"));
        if (resultados.hallazgos.size() < resultados.total)
            texto += QStringLiteral("; se muestran los primeros %1").arg(resultados.hallazgos.size());
    } else if (resultados.fallos.size() < trucos::cantidadCategorias) {
        texto = QStringLiteral("Ning\u00fan truco contiene \u00ab%1\u00bb").arg(buscado.simplified());
    }
    if (resultados.fallos.empty())
        return texto;
    if (!texto.isEmpty())
        texto += QStringLiteral(". ");
    QStringList partes;
    for (const trucos::FalloBusqueda &f : resultados.fallos)
        partes.append(nombreDeArchivo(*f.categoria) + QStringLiteral(": ") + trucos::textoDeFalloBreve(f.fallo));
    if (resultados.fallos.size() == trucos::cantidadCategorias)
        return texto + QStringLiteral("No se pudo leer ning\u00fan archivo: ") + partes.join(QStringLiteral("; "));
    return texto + QStringLiteral("No se pudo leer ") + partes.join(QStringLiteral("; ")) +
           QStringLiteral("; se busc\u00f3 en los dem\u00e1s");
}

bool Buscar::listo() const
{
    return ventana && !pausa->isActive() && recibida == pedida && buscado == campo->text();
}

void Buscar::buscarAhora()
{
    if (!ventana)
        return;
    pausa->stop();
    pedidoTexto = campo->text();
    pedidaConsulta = trucos::consultaDe(pedidoTexto);
    ++pedida;
    if (pedidaConsulta.vacia() || pedidaConsulta.imposible) {
        // Nothing to read a file for.
        recibir(pedida, trucos::Resultados{});
        return;
    }
    if (!hilo)
        hilo = std::make_unique<Hilo>(*this, carpeta);
    hilo->pedir(pedida, pedidaConsulta);
    buscando->start();
}

void Buscar::recibir(std::uint64_t numero, trucos::Resultados nuevos)
{
    if (numero != pedida)
        return;  // a newer request is on its way
    buscando->stop();
    recibida = numero;
    buscado = pedidoTexto;
    consulta = pedidaConsulta;
    modelo->poner(nullptr);
    resultados = std::move(nuevos);
    modelo->poner(&resultados.hallazgos);
    mostrado = -1;
    if (consulta.vacia())
        ponerEstado(QStringLiteral("Escriba una o m\u00e1s palabras del truco."));
    else
        ponerEstado(textoDeResultados());
    const AlLlegar hacer = std::exchange(alLlegar, AlLlegar::nada);
    if (!listo())
        return;
    if (hacer == AlLlegar::mostrarPrimero) {
        mostrar(0);
    } else if (hacer == AlLlegar::bajar && modelo->rowCount() > 0) {
        vista->setFocus(Qt::TabFocusReason);
        vista->setCurrentIndex(modelo->index(0, 0));
    }
}

void Buscar::siguiente()
{
    if (resultados.hallazgos.empty()) {
        abrir();
        return;
    }
    mostrar(static_cast<int>((static_cast<std::size_t>(mostrado + 1)) % resultados.hallazgos.size()));
}

void Buscar::mostrar(int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= resultados.hallazgos.size())
        return;
    // A copy: what the main window does on the way may run events.
    const Hallazgo h = resultados.hallazgos[static_cast<std::size_t>(i)];
    mostrado = i;
    if (ventana) {
        const QSignalBlocker sinSenales(vista->selectionModel());
        vista->setCurrentIndex(modelo->index(i, 0));
        vista->scrollTo(modelo->index(i, 0));
        vista->viewport()->update();
    }
    switch (principal.irATruco(*h.categoria, h.seccion.titulo, h.fila, consulta)) {
    case Frmtrucos::Ida::retenida:
        ponerEstado(QStringLiteral("El texto escrito sigue en el panel: no se mostr\u00f3 el truco."));
        return;
    case Frmtrucos::Ida::sinCambio:
        return;
    case Frmtrucos::Ida::ausente:
        if (ventana) {
            const QString titulo = tituloVisible(trucos::textoDeLista(h.seccion.titulo));
            ponerEstado(QStringLiteral("El truco \u00ab%1\u00bb ya no est\u00e1 en %2.")
                            .arg(titulo, nombreDeArchivo(*h.categoria)));
        }
        return;
    case Frmtrucos::Ida::elegida:
        break;
    }
    if (ventana)
        ponerEstado(textoDeResultados());
}

