#pragma once

class QApplication;

// What the program shows outside its own controls (menus, tooltips, message
// and input boxes, the pane's context menu) in the window's Spanish and in
// its sans-serif face, whatever the user's locale and the system's fonts.
// False when Qt's Spanish translation could not be loaded; the program then
// runs with Qt's English texts.
bool prepararAplicacion(QApplication &aplicacion);
