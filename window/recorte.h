#pragma once

#include <QString>

#include <string_view>

// Qt lays out a very long line slowly, more than linearly: a line of a
// megabyte would freeze the window for minutes. The window shows at most
// this many characters of any one line, then "\u2026". Only the view is cut:
// the file and the index keep every byte, and a trick that is shown is never
// written back from the pane.
inline constexpr std::size_t largoVisibleMaximo = 4096;

// A title's list text as the list shows it.
QString tituloVisible(std::string_view textoDeLista);
