#pragma once

// How each system names what the tests name, without any fault: paths and
// their separator, the program's file, the variables that name the user's
// own folder and the temporary one. rutas_posix.cpp and rutas_windows.cpp
// each give all of it; the build takes one (tests/soporte/CMakeLists.txt).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rutas {

// A relative path written with '/', as the system writes it: with its own
// separator ("dat\explorer.dat" on Windows).
std::string nativa(std::string ruta);

// The program's file name for `nombre`: with ".exe" on Windows.
std::string programa(std::string nombre);

// The variable that names the user's own folder (XDG_STATE_HOME,
// LOCALAPPDATA), the program's folder inside it, and the variables that
// name the temporary folder (TMPDIR; TMP and TEMP).
const char *variablePropia();
const char *subcarpetaPropia();
std::vector<const char *> variablesTemporales();

// A new empty folder inside `dentro`, for this process alone where the
// system has owners.
std::filesystem::path carpetaNueva(const std::filesystem::path &dentro);

// A path as the library takes it, and back: the system's bytes on POSIX,
// UTF-8 on Windows.
std::string texto(const std::filesystem::path &p);
std::filesystem::path camino(std::string_view ruta);

} // namespace rutas
