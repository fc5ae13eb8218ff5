#pragma once

#include <QMargins>

#include <chrono>
#include <optional>

class QWindow;

// The frame the window manager will put around `ventana`, asked before the
// window is first shown, so that the window can be placed by its outer edges
// and never moved once it is on the screen. On X11 a window manager that
// follows the desktop conventions tells it when asked; with no window
// manager at all there is no frame. Nothing when the platform cannot tell,
// or the window manager does not answer within `espera`.
std::optional<QMargins> marcoAntesDeMostrar(QWindow *ventana,
                                            std::chrono::milliseconds espera = std::chrono::milliseconds(500));
