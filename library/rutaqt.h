#pragma once

// A path as Qt takes it, and back. The library's paths are std::string: the
// system's bytes on POSIX, UTF-8 with backslashes on Windows (where Qt's own
// encodeName is the ANSI code page, and would lose a folder name it cannot
// write). Each system's side is in its plataforma_*.cpp.

#include <QString>

#include <string>

namespace trucos {

QString rutaQt(const std::string &ruta);
std::string rutaDeQt(const QString &ruta);

} // namespace trucos
