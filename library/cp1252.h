#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace trucos {

// Data files hold Windows-1252 bytes; the window shows Qt strings. These are
// the only crossings between the two. The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of
// the same value, so every byte survives a round trip.
QString desde1252(std::string_view bytes);

// Whether `c` has a byte of its own in Windows-1252.
bool en1252(char32_t c);

// Characters without a Windows-1252 byte become "?" (one per character,
// surrogate pairs included), so what the user sees is what will be stored.
QString ajustarA1252(const QString &texto);

// Encodes a string that holds only characters for which en1252() is true;
// any other character is written as "?".
std::string hacia1252(const QString &texto);

// The pane shows line ends as its own paragraph breaks: a body's CR LF, lone
// CR and lone LF all start a new line on screen. A line longer than
// `largoMaximo` bytes is cut there and ends with "…".
QString textoParaPanel(std::string_view cuerpo, std::size_t largoMaximo = std::string_view::npos);

// What the pane's raw text stores: every paragraph or line break becomes
// CR LF, the line end of the data files.
std::string textoDelPanel(const QString &textoCrudo);

} // namespace trucos
