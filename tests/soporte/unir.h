#pragma once

#include "edicion.h"

#include <optional>
#include <string>

// An edit's pieces joined into the new file's bytes, to compare them whole.
inline std::string unir(const trucos::Empalme &empalme)
{
    std::string bytes;
    for (const std::string_view pieza : empalme)
        bytes.append(pieza);
    return bytes;
}

inline std::optional<std::string> unir(const std::optional<trucos::Empalme> &empalme)
{
    if (!empalme)
        return std::nullopt;
    return unir(*empalme);
}

// The three edits as the new file's bytes, as a test compares them.
namespace trucos {

inline std::string agregarTruco(std::string_view contenido, std::string_view titulo)
{
    return unir(empalmeAgregar(contenido, titulo));
}

inline std::optional<std::string> borrarTruco(std::string_view contenido, const std::vector<Seccion> &secciones,
                                              std::size_t k)
{
    return unir(empalmeBorrar(contenido, secciones, k));
}

inline std::optional<std::string> guardarTruco(std::string_view contenido, const std::vector<Seccion> &secciones,
                                               std::size_t k, std::string_view texto)
{
    return unir(empalmeGuardar(contenido, secciones, k, texto));
}

} // namespace trucos
