#pragma once

#include <functional>

class QWidget;

// Runs `alFinal` once when the X server destroys the window's native window
// from outside (a window manager's or a tool's XDestroyWindow): Qt then
// keeps running with no window left to close. Nothing happens on other
// platforms.
void vigilarDestruccion(QWidget &ventana, std::function<void()> alFinal);
