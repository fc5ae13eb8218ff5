#pragma once

#include <QString>

#include <string_view>

// Qt lays out a very long line slowly, more than linearly: a line of a
// megabyte would freeze the window for minutes. The window shows at most
// this many characters of any one line, then "\u2026". Only the view is cut:
// the file and the index keep every byte, and a trick that is shown is never
// written back from the pane.
inline constexpr std::size_t largoVisibleMaximo = 4096;

// A hint is laid out in lines of at most this many characters, and at most
// this many lines: a title of thousands of characters would otherwise cover
// the screen.
inline constexpr qsizetype anchoPista = 80;
inline constexpr qsizetype lineasPista = 4;

// A title's list text as the list shows it: one line, whatever lone LFs it
// holds (each shows as trucos::marcaLf), so every row keeps one height.
QString tituloVisible(std::string_view textoDeLista);

// A title as its hint shows it: the text as the list shows it, broken into
// lines at blanks where it can, the last line ending in "\u2026" when the
// title does not fit.
QString pistaVisible(const QString &titulo);
