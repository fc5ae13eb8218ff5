#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace banco {

// Made-up data files as a user's collection looks: a short prolog, then
// `secciones` sections, each a header of a 20-to-60-character title and a
// body of 3 to 10 lines of up to 70 characters, Windows-1252 text with
// accents and typographic quotes, every line ended by CR LF. The bytes
// depend on the count alone, so every run measures the same files.
void generar(int secciones, const std::function<void(std::string_view)> &salida);

std::string generarArchivo(int secciones);

// Writes the file piece by piece, never holding it whole in memory.
void escribirArchivo(const std::string &ruta, int secciones);

} // namespace banco
