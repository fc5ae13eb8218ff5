#pragma once

class Frmtrucos;

// Ties the window to the ways the program is ended from outside: SIGTERM,
// SIGHUP and SIGINT on POSIX, a console's Ctrl+C, Ctrl+Break and close on
// Windows, and the desktop session's request to save before it
// ends. None of them may lose a text typed and not yet saved.
void atenderElFin(Frmtrucos &ventana);
