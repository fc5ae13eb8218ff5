#pragma once

#include "rutaqt.h"

#include <QDir>
#include <QString>

#include <string>

// A file or folder the program works with, named in a box as the system
// shows it: its own separators, a name beyond ASCII whole.
inline QString rutaVisible(const std::string &ruta) { return QDir::toNativeSeparators(trucos::rutaQt(ruta)); }
