#pragma once

#include "indice.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trucos {

// Where a header line of the index stands in a file's content, 0-based.
struct Cabecera {
    std::size_t inicio;      // the "[" that begins the line
    std::size_t finTitulo;   // first byte after the line's own characters
    std::size_t finLinea;    // first byte after its terminator (posicion - 1)
};

// Finds entry `seccion` in `contenido` from the line end the file really has
// after it (CR LF, a lone CR, or none at the end of the file), and checks
// that the header line is still there, whole and at the start of a line.
// Nothing when the content no longer matches the index.
std::optional<Cabecera> ubicarCabecera(std::string_view contenido, const Seccion &seccion);

// The answer of the title box as it becomes a header: exactly as typed,
// but for line breaks, which would split the header line.
std::string limpiarTitulo(std::string_view respuesta);

// An edit's new file as the pieces it is made of, in order: slices of the
// content that was read, the typed text and title, and fixed line ends. It
// is written piece by piece, so a large file is never copied in memory; the
// pieces point into their sources, which must outlive it.
using Empalme = std::vector<std::string_view>;

// The file after adding a trick titled `titulo` at its end: the content, an
// empty line, a line of one space, and the header.
Empalme empalmeAgregar(std::string_view contenido, std::string_view titulo);

// The file without the section of entry `k` (0-based). Nothing when the
// index does not describe `contenido` at the entries it needs.
std::optional<Empalme> empalmeBorrar(std::string_view contenido,
                                     const std::vector<Seccion> &secciones, std::size_t k);

// The file with `texto` as the body of entry `k` (0-based). Nothing when the
// index does not describe `contenido` at the entries it needs.
std::optional<Empalme> empalmeGuardar(std::string_view contenido,
                                      const std::vector<Seccion> &secciones, std::size_t k,
                                      std::string_view texto);

// The body of the section whose header is `cabecera`, read as a show reads
// it: its lines up to the next header line or the end, each followed by CR LF.
std::string cuerpoEn(std::string_view contenido, const Cabecera &cabecera);

// How many header lines `contenido` holds, counted as a load counts them.
std::size_t contarCabeceras(std::string_view contenido);

// The entry whose header line is exactly `titulo`, when exactly one is.
std::optional<std::size_t> buscarUnica(const std::vector<Seccion> &secciones, std::string_view titulo);

// A header line that holds an LF and runs to the end of the file without a
// line end comes from a file whose lines end in LF alone, which this
// program reads as one long line: its section is the rest of the file, and
// cutting it would cut everything. A header that holds an LF but ends in
// CR LF, or in a lone CR, has a section like any other.
bool finesDeLineaAjenos(std::string_view contenido, const Seccion &seccion);

} // namespace trucos
