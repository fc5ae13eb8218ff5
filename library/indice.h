#pragma once

#include "fallo.h"
#include "titulo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trucos {

// One header line of a data file: the line as read (its "[" included, its
// terminator not) and the 1-based position of the first byte after its
// terminator, where the section's body begins.
struct Seccion {
    Titulo titulo;
    std::int32_t posicion = 0;

    bool operator==(const Seccion &) const = default;
};

// The index keeps its count in 16 bits, as the list keeps its positions.
inline constexpr std::int16_t maximoSecciones = 32767;

enum class FalloCarga {
    ninguno,
    apertura,             // missing file or folder, or not a readable file
    lectura,              // a read failed part-way
    cabeceraCorta,        // a header line of the single character "["
    demasiadasSecciones,  // the 32768th header line
};

// A load's result is partial by nature: what was read before a failure is
// kept, and `carga` says where the reading stopped.
struct Indice {
    std::vector<Seccion> secciones;
    FalloCarga carga = FalloCarga::ninguno;

    // How many entries have a title: a one-character header joins the
    // index before its title fails, so the list then has one entry less.
    std::size_t listadas() const
    {
        return carga == FalloCarga::cabeceraCorta ? secciones.size() - 1 : secciones.size();
    }

    // The list row of the entry with the header line `titulo`, found at row
    // `antes` when the index was older: that row when it still has it, else
    // the entry with it nearest there, the first of two as near; none when
    // no entry has it.
    std::optional<std::size_t> filaDe(const Titulo &titulo, std::size_t antes) const;
};

// A header line's title, as the list shows it: the line without its first
// and its last character, whatever they are; empty for the one-character
// header, which has none.
inline std::string_view textoDeLista(std::string_view titulo)
{
    return titulo.size() < 2 ? std::string_view() : titulo.substr(1, titulo.size() - 2);
}

// One sequential pass over the file, recording every header line and the
// position after it. What was read before a failure stays in the result.
Indice leerIndice(const std::string &ruta);

// The body of the section whose body starts at `posicion`: its lines up to
// the next header line or the end of the file, each followed by CR LF.
// One seek and the reading of that one section.
Resultado<std::string> leerCuerpo(const std::string &ruta, std::int32_t posicion);
// The same, after checking that the section's header line still stands
// whole right before its body, at the start of a line: FalloArchivo::cambiado
// when another program changed the file there since the index was read.
Resultado<std::string> leerCuerpo(const std::string &ruta, const Seccion &seccion);

} // namespace trucos
