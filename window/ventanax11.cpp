#include "ventanax11.h"

#include <QWidget>

#if defined(QUINDELO_XCB)
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>

#include <xcb/xcb.h>

#include <utility>

namespace {

class Vigia : public QAbstractNativeEventFilter {
public:
    Vigia(QWidget &ventana, std::function<void()> alFinal) : ventana_(&ventana), alFinal_(std::move(alFinal)) {}

    bool nativeEventFilter(const QByteArray &tipo, void *mensaje, qintptr *) override
    {
        if (tipo != "xcb_generic_event_t" || !ventana_ || !alFinal_)
            return false;
        const auto *evento = static_cast<const xcb_generic_event_t *>(mensaje);
        if ((evento->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
            return false;
        const auto *destruida = reinterpret_cast<const xcb_destroy_notify_event_t *>(evento);
        if (destruida->window != static_cast<xcb_window_t>(ventana_->internalWinId()))
            return false;
        // Once: what it runs may end the program.
        std::exchange(alFinal_, nullptr)();
        return false;
    }

private:
    QPointer<QWidget> ventana_;
    std::function<void()> alFinal_;
};

} // namespace

void vigilarDestruccion(QWidget &ventana, std::function<void()> alFinal)
{
    auto *vigia = new Vigia(ventana, std::move(alFinal));
    QCoreApplication::instance()->installNativeEventFilter(vigia);
    QObject::connect(&ventana, &QObject::destroyed, [vigia] {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(vigia);
        delete vigia;
    });
}
#else
void vigilarDestruccion(QWidget &, std::function<void()>) {}
#endif
