#pragma once

// The cold start-up: each sample is a fresh process of this same binary,
// which builds one window, waits for its first paint and reports the time
// on its standard output. Fonts, styles and pictures load for the first
// time there, as they do when a user starts the program.
namespace banco {

// The first argument that makes this binary a child: `marca modo carpeta
// ancho alto`, with modo "base" or "ventana".
inline constexpr const char *marcaHijo = "--arranque-en-frio";

// The child's whole run; returns the exit status.
int arranqueEnFrio(int argc, char **argv);

} // namespace banco
