#include "marco.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(QUINDELO_XCB)
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#endif

#if defined(QUINDELO_XCB)
namespace {

struct Liberar {
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Respuesta = std::unique_ptr<T, Liberar>;

xcb_atom_t atomo(xcb_connection_t *c, const char *nombre)
{
    const Respuesta<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nombre)), nombre), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a property, empty when it is missing or of another type.
std::vector<std::uint32_t> propiedad(xcb_connection_t *c, xcb_window_t ventana, xcb_atom_t nombre,
                                     xcb_atom_t tipo, std::uint32_t largo)
{
    const Respuesta<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, ventana, nombre, tipo, 0, largo), nullptr));
    if (!r || r->type != tipo || r->format != 32)
        return {};
    const auto *valores = static_cast<const std::uint32_t *>(xcb_get_property_value(r.get()));
    return {valores, valores + xcb_get_property_value_length(r.get()) / 4};
}

// A manager that follows the desktop conventions keeps a window of its own
// that names itself; a stale name left by a manager that died does not.
bool hayGestorEwmh(xcb_connection_t *c, xcb_window_t raiz, xcb_atom_t comprobacion)
{
    const auto enRaiz = propiedad(c, raiz, comprobacion, XCB_ATOM_WINDOW, 1);
    if (enRaiz.empty())
        return false;
    const auto enSuVentana = propiedad(c, enRaiz[0], comprobacion, XCB_ATOM_WINDOW, 1);
    return !enSuVentana.empty() && enSuVentana[0] == enRaiz[0];
}

// Any window manager, conventions or not, owns the screen's WM_Sn selection.
bool hayGestor(xcb_connection_t *c, xcb_window_t raiz)
{
    int numero = 0;
    for (auto i = xcb_setup_roots_iterator(xcb_get_setup(c)); i.rem; xcb_screen_next(&i), ++numero) {
        if (i.data->root == raiz)
            break;
    }
    const std::string seleccion = "WM_S" + std::to_string(numero);
    const Respuesta<xcb_get_selection_owner_reply_t> r(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atomo(c, seleccion.c_str())), nullptr));
    return r && r->owner != XCB_WINDOW_NONE;
}

std::optional<QMargins> marcoX11(xcb_connection_t *c, xcb_window_t ventana, std::chrono::milliseconds espera)
{
    const Respuesta<xcb_query_tree_reply_t> arbol(xcb_query_tree_reply(c, xcb_query_tree(c, ventana), nullptr));
    if (!arbol)
        return std::nullopt;
    const xcb_window_t raiz = arbol->root;
    const xcb_atom_t comprobacion = atomo(c, "_NET_SUPPORTING_WM_CHECK");
    if (!hayGestorEwmh(c, raiz, comprobacion))
        return hayGestor(c, raiz) ? std::nullopt : std::optional<QMargins>(QMargins());

    const xcb_atom_t pedido = atomo(c, "_NET_REQUEST_FRAME_EXTENTS");
    const auto soportados = propiedad(c, raiz, atomo(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (pedido == XCB_ATOM_NONE || std::find(soportados.begin(), soportados.end(), pedido) == soportados.end())
        return std::nullopt;

    xcb_client_message_event_t mensaje{};
    mensaje.response_type = XCB_CLIENT_MESSAGE;
    mensaje.format = 32;
    mensaje.window = ventana;
    mensaje.type = pedido;
    xcb_send_event(c, 0, raiz, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&mensaje));
    xcb_flush(c);

    // The answer is a property the manager sets on the window; the events
    // belong to Qt's own queue, so the property is read until it is there.
    const xcb_atom_t extension = atomo(c, "_NET_FRAME_EXTENTS");
    const auto limite = std::chrono::steady_clock::now() + espera;
    do {
        const auto bordes = propiedad(c, ventana, extension, XCB_ATOM_CARDINAL, 4);
        if (bordes.size() == 4)  // left, right, top, bottom
            return QMargins(static_cast<int>(bordes[0]), static_cast<int>(bordes[2]),
                            static_cast<int>(bordes[1]), static_cast<int>(bordes[3]));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < limite);
    return std::nullopt;
}

} // namespace
#endif

std::optional<QMargins> marcoAntesDeMostrar(QWindow *ventana, std::chrono::milliseconds espera)
{
    if (!ventana)
        return std::nullopt;
    const WId id = ventana->winId();
#if defined(QUINDELO_XCB)
    // Qt's offscreen platform answers as X11 too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb"))
        return marcoX11(x11->connection(), static_cast<xcb_window_t>(id), espera);
#else
    Q_UNUSED(id);
    Q_UNUSED(espera);
#endif
    // Elsewhere the platform may know its frame once the window exists
    // (Qt's offscreen platform draws a thin one); none means it cannot tell.
    const QMargins marco = ventana->frameMargins();
    if (marco.isNull())
        return std::nullopt;
    return marco;
}
