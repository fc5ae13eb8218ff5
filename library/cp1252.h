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

// Letters with combining marks are composed first (Unicode NFC); then
// characters without a Windows-1252 byte become "?" (one per character,
// surrogate pairs included), so what the user sees is what will be stored.
QString ajustarA1252(const QString &texto);

// Encodes a string that holds only characters for which en1252() is true;
// any other character is written as "?".
std::string hacia1252(const QString &texto);

} // namespace trucos
