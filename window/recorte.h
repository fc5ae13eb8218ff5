#pragma once

#include <QString>

#include <string>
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
// holds (each shows as marcaLf), so every row keeps one height.
QString tituloVisible(std::string_view textoDeLista);

// A title as its hint shows it: the text as the list shows it, broken into
// lines at blanks where it can, the last line ending in "\u2026" when the
// title does not fit.
QString pistaVisible(const QString &titulo);

// How the window shows a lone LF, an ordinary character inside a line: as a
// mark, not as a line break, so the line stays one line on screen. No
// Windows-1252 byte decodes to the mark and trucos::ajustarA1252() turns it into
// "?", so a text the user typed never holds it.
inline constexpr char16_t marcaLf = 0x2193;  // "\u2193", a downwards arrow

// The pane shows the body's lines as its own paragraphs: CR LF and a lone CR
// end a line, a lone LF shows as marcaLf. A line longer than `largoMaximo`
// bytes is cut there and ends with "\u2026".
QString textoParaPanel(std::string_view cuerpo, std::size_t largoMaximo = std::string_view::npos);

// What the pane's raw text stores: every paragraph or line break becomes
// CR LF, the line end of the data files, and marcaLf the lone LF it stands for.
std::string textoDelPanel(const QString &textoCrudo);
