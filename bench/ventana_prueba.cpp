#include "ventana_prueba.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

#include <stdexcept>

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

std::unique_ptr<QWidget> ventanaMinima(QSize tamano)
{
    auto ventana = std::make_unique<QMainWindow>();
    ventana->setCentralWidget(new QLabel(QStringLiteral("Quindelo")));
    ventana->resize(tamano);
    return ventana;
}

VentanaDePrueba::VentanaDePrueba(const std::string &carpeta)
{
    // The window finds dat/ below the current directory.
    QDir::setCurrent(QString::fromStdString(carpeta));
    ventana_ = std::make_unique<Frmtrucos>(dialogos);
    ventana_->alCargar();
    mostrarYEsperar(*ventana_);
}

VentanaDePrueba::~VentanaDePrueba()
{
    ventana_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace banco
