#pragma once

class Frmtrucos;

// Between fin.cpp and each system's own way of being ended from outside,
// fin_posix.cpp (signals) or fin_windows.cpp (the console's events), which
// the build takes: what each side gives the other.

// Ties the system's requests to end to the window.
void atenderSenales(Frmtrucos &ventana);

// A text put somewhere safe, the program ends at once: no box, no close
// event that could ask (the next start names a rescue file). A text that
// no place took keeps the window, and the handlers stay as they are, so a
// later end tries again.
void terminarSiASalvo(Frmtrucos &ventana);
