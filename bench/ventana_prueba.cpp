#include "ventana_prueba.h"

#include "vistacategorias.h"

#include "frmtrucos.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <stdexcept>
#include <string_view>

namespace banco {

namespace {

QtMessageHandler anterior = nullptr;

void filtrar(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (!texto.contains(QLatin1String("propagateSizeHints")))
        anterior(tipo, contexto, texto);
}

} // namespace

void callarAvisoDeTamano() { anterior = qInstallMessageHandler(filtrar); }

void mostrarYEsperar(QWidget &ventana)
{
    ventana.show();
    // QTest's waits sleep 10 ms between looks, which would swamp the figure.
    const QDeadlineTimer plazo(5000);
    while (!(ventana.windowHandle() && ventana.windowHandle()->isExposed())) {
        if (plazo.hasExpired())
            throw std::runtime_error("the window was never exposed");
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

void ContadorDePinturas::vigilar(QWidget &control) { control.installEventFilter(this); }

bool ContadorDePinturas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Paint)
        ++pintadas_;
    return QObject::eventFilter(objeto, evento);
}

void esperarPintura(const ContadorDePinturas &contador, int antes)
{
    const QDeadlineTimer plazo(5000);
    while (contador.pintadas() == antes) {
        if (plazo.hasExpired())
            throw std::runtime_error("nothing was painted");
        QCoreApplication::processEvents();
    }
}

void asentar(const ContadorDePinturas &contador)
{
    for (int quietas = 0, vueltas = 0; quietas < 2 && vueltas < 100; ++vueltas) {
        const int antes = contador.pintadas();
        QCoreApplication::processEvents();
        quietas = contador.pintadas() == antes ? quietas + 1 : 0;
    }
}

std::unique_ptr<QWidget> ventanaMinima(QSize tamano)
{
    auto ventana = std::make_unique<QMainWindow>();
    ventana->setCentralWidget(new QLabel(QStringLiteral("Quindelo")));
    ventana->resize(tamano);
    return ventana;
}

std::unique_ptr<QMainWindow> abrirVentana(Dialogos &dialogos, const QString &carpeta)
{
    return std::make_unique<Frmtrucos>(dialogos, carpeta);
}

namespace {

template <typename Control>
Control *buscar(const QWidget &ventana, std::string_view nombre)
{
    auto *control = ventana.findChild<Control *>(QString::fromUtf8(nombre.data(), static_cast<qsizetype>(nombre.size())));
    if (!control)
        throw std::runtime_error("the window has no control named " + std::string(nombre));
    return control;
}

std::size_t lugar(const trucos::Categoria &categoria) { return static_cast<std::size_t>(categoria.franja - 1); }

} // namespace

VentanaDePrueba::VentanaDePrueba(const std::string &carpeta)
{
    ventana_ = abrirVentana(dialogos, QString::fromStdString(carpeta));
    for (const trucos::Categoria &c : trucos::categorias) {
        botones_[lugar(c)] = buscar<QWidget>(*ventana_, vistaDe(c).boton);
        listas_[lugar(c)] = buscar<QListView>(*ventana_, vistaDe(c).lista);
        pinturas_.vigilar(*listas_[lugar(c)]->viewport());
    }
    panel_ = buscar<QPlainTextEdit>(*ventana_, "texto");
    agregar_ = buscar<QAction>(*ventana_, "mnuAgregar");
    borrar_ = buscar<QAction>(*ventana_, "mnuBorrar");
    mostrarYEsperar(*ventana_);
    // As main() does: with no window manager nobody else makes it active,
    // and only the active window's pane sees the focus leave it.
    ventana_->activateWindow();
    QCoreApplication::processEvents();
}

VentanaDePrueba::~VentanaDePrueba()
{
    ventana_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QListView &VentanaDePrueba::lista(const trucos::Categoria &categoria) const { return *listas_[lugar(categoria)]; }

QListView *VentanaDePrueba::listaVisible() const
{
    for (QListView *l : listas_) {
        if (!l->isHidden())
            return l;
    }
    return nullptr;
}

int VentanaDePrueba::filasVisibles() const
{
    const QListView *l = listaVisible();
    return l ? l->model()->rowCount() : -1;
}

void VentanaDePrueba::pulsar(const trucos::Categoria &categoria) const
{
    QTest::mouseClick(botones_[lugar(categoria)], Qt::LeftButton);
}

void VentanaDePrueba::agregar() const { agregar_->trigger(); }

void VentanaDePrueba::borrar() const { borrar_->trigger(); }

bool VentanaDePrueba::elegir(int fila) const
{
    QListView *l = listaVisible();
    if (!l)
        return false;
    const QModelIndex indice = l->model()->index(fila, 0);
    l->scrollTo(indice);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(indice).center());
    return l->currentIndex().row() == fila;
}

} // namespace banco
