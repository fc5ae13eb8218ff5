#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trucos {

// Why a data file could not be read or replaced, as far as the user can act
// on it.
enum class FalloArchivo {
    ninguno,
    noExiste,     // the file or its folder is gone
    soloLectura,  // no permission, or a read-only file system
    discoLleno,   // no space, quota or file-size limit
    otro,
};

// The cause of a failed system call, from its errno.
FalloArchivo clasificar(int error);

// The whole content of a data file, or nothing when it cannot be read.
// `nroarchivo`, when given, receives the file number used; `fallo`, the cause.
std::optional<std::string> leerContenido(const std::string &ruta, int *nroarchivo = nullptr,
                                         FalloArchivo *fallo = nullptr);

// Replaces the file's content with `contenido` so that, whatever happens,
// the file holds either all its old bytes or all its new ones: the bytes go
// to a temporary file in the same folder, are flushed to disk, and the
// temporary file is renamed over the data file, keeping its permissions,
// owner and group; then the folder is synced, so the new name survives a
// power cut. Only when the folder takes no new file but the file itself is
// writable are the bytes written in place (see escribirEnSuSitio).
// False when the file could not be replaced; then it is as it was, and
// `fallo`, when given, says why.
bool reescribir(const std::string &ruta, std::string_view contenido, int *nroarchivo = nullptr,
                FalloArchivo *fallo = nullptr);
// The same, with the new content given as pieces written one after another.
bool reescribir(const std::string &ruta, const std::vector<std::string_view> &piezas,
                int *nroarchivo = nullptr, FalloArchivo *fallo = nullptr);

} // namespace trucos
