#pragma once

#include "fallo.h"

#include <string>
#include <string_view>
#include <vector>

namespace trucos {

// The whole content of a data file, or why it cannot be read.
Resultado<std::string> leerContenido(const std::string &ruta);

// Whether reescribir() could replace the file now with about as many bytes
// as it holds: it is a regular file (a link is followed), the folder takes
// a new file or the file itself can be written, and the disk has room for
// the copy. A check before asking the user for anything; the write itself
// still reports its own failures.
Resultado<> puedeReescribir(const std::string &ruta);

// Replaces the file's content with `contenido` so that, whatever happens,
// the file holds either all its old bytes or all its new ones
// (plataforma::reemplazar: a temporary file in the same folder, flushed,
// then renamed over the data file, which keeps what it had besides its
// bytes). Only when the folder takes no new file but the file itself is
// writable are the bytes written in place. When the file could not be
// replaced it is as it was, and the failure says why.
Resultado<> reescribir(const std::string &ruta, std::string_view contenido);
// The same, with the new content given as pieces written one after another.
Resultado<> reescribir(const std::string &ruta, const std::vector<std::string_view> &piezas);

} // namespace trucos
