#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trucos {

// The whole content of a data file, or nothing when it cannot be read.
// `nroarchivo`, when given, receives the file number used.
std::optional<std::string> leerContenido(const std::string &ruta, int *nroarchivo = nullptr);

// Replaces the file's content with `contenido` so that, whatever happens,
// the file holds either all its old bytes or all its new ones: the bytes go
// to a temporary file in the same folder, are flushed to disk, and the
// temporary file is renamed over the data file, keeping its permissions.
// False when the file could not be replaced; then it is as it was.
bool reescribir(const std::string &ruta, std::string_view contenido, int *nroarchivo = nullptr);
// The same, with the new content given as pieces written one after another.
bool reescribir(const std::string &ruta, const std::vector<std::string_view> &piezas,
                int *nroarchivo = nullptr);

} // namespace trucos
