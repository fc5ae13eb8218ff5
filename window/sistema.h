#pragma once

#include "coleccion.h"

#include <Qt>

// What the window does differently on each system: sistema_posix.cpp and
// sistema_windows.cpp each give all of it; the build takes one.
namespace sistema {

// The window's flags beyond its title and close box for a fixed single
// border: Windows draws that border only when asked for it, and without the
// hint keeps a sizing frame that merely refuses to size.
Qt::WindowFlags marcoFijo();

// Whether a box can be shown: on Linux only a graphical session names a
// display; Windows always has its desktop.
bool hayPantalla();

// The collection the program works on, as it starts; asked before Qt's
// application exists.
trucos::coleccion::Eleccion coleccionAlEmpezar();

} // namespace sistema
