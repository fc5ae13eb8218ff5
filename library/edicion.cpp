#include "edicion.h"

#include <algorithm>

namespace trucos {

namespace {

constexpr std::string_view finDeLinea = "\r\n";
// What an add leaves at the end of the trick before the new one, and what
// an emptied trick that is not the last keeps, so the file never holds two
// headers back to back.
constexpr std::string_view lineaVaciaYEspacio = "\r\n \r\n";

bool empiezaLinea(std::string_view contenido, std::size_t i)
{
    return i == 0 || contenido[i - 1] == '\r' ||
           (contenido[i - 1] == '\n' && i >= 2 && contenido[i - 2] == '\r');
}

bool terminaLinea(std::string_view texto)
{
    return texto.ends_with('\r') || texto.ends_with(finDeLinea);
}

} // namespace

std::optional<Cabecera> ubicarCabecera(std::string_view contenido, const Seccion &seccion)
{
    if (seccion.posicion < 1 || static_cast<std::size_t>(seccion.posicion) - 1 > contenido.size())
        return std::nullopt;
    const std::size_t finLinea = static_cast<std::size_t>(seccion.posicion) - 1;
    // A header line never holds a CR, so the bytes before finLinea tell its
    // terminator apart from its own last characters.
    std::size_t terminador = 0;
    if (finLinea >= 2 && contenido.substr(finLinea - 2, 2) == finDeLinea)
        terminador = 2;
    else if (finLinea >= 1 && contenido[finLinea - 1] == '\r')
        terminador = 1;
    else if (finLinea != contenido.size())
        return std::nullopt;  // an unterminated header can only end the file
    const std::size_t largo = seccion.titulo.size();
    if (finLinea < terminador + largo)
        return std::nullopt;
    const std::size_t inicio = finLinea - terminador - largo;
    if (contenido.substr(inicio, largo) != seccion.titulo || !empiezaLinea(contenido, inicio))
        return std::nullopt;
    return Cabecera{inicio, inicio + largo, finLinea};
}

std::string limpiarTitulo(std::string_view respuesta)
{
    std::string titulo(respuesta);
    std::erase_if(titulo, [](char c) { return c == '\r' || c == '\n'; });
    return titulo;
}

std::string agregarTruco(std::string_view contenido, std::string_view titulo)
{
    std::string nuevo;
    nuevo.reserve(contenido.size() + titulo.size() + 9);
    nuevo.append(contenido);
    nuevo.append(lineaVaciaYEspacio);
    nuevo.append("[").append(titulo).append("]").append(finDeLinea);
    return nuevo;
}

namespace {

// Entry k's section in the content: its header and, unless it is the last
// entry, the header that ends it. Nothing when either is not where the
// index says.
struct Tramo {
    Cabecera esta;
    std::optional<Cabecera> siguiente;
};

std::optional<Tramo> ubicarTramo(std::string_view contenido, const std::vector<Seccion> &secciones,
                                 std::size_t k)
{
    if (k >= secciones.size())
        return std::nullopt;
    const auto esta = ubicarCabecera(contenido, secciones[k]);
    if (!esta)
        return std::nullopt;
    if (k + 1 == secciones.size())
        return Tramo{*esta, std::nullopt};
    const auto siguiente = ubicarCabecera(contenido, secciones[k + 1]);
    if (!siguiente || siguiente->inicio < esta->finLinea)
        return std::nullopt;
    return Tramo{*esta, siguiente};
}

} // namespace

std::optional<std::string> borrarTruco(std::string_view contenido,
                                       const std::vector<Seccion> &secciones, std::size_t k)
{
    const auto tramo = ubicarTramo(contenido, secciones, k);
    if (!tramo)
        return std::nullopt;
    std::string nuevo(contenido.substr(0, tramo->esta.inicio));
    if (tramo->siguiente)
        nuevo.append(contenido.substr(tramo->siguiente->inicio));
    return nuevo;
}

std::optional<std::string> guardarTruco(std::string_view contenido,
                                        const std::vector<Seccion> &secciones, std::size_t k,
                                        std::string_view texto)
{
    const auto tramo = ubicarTramo(contenido, secciones, k);
    if (!tramo)
        return std::nullopt;
    const Cabecera &esta = tramo->esta;
    std::string nuevo(contenido.substr(0, esta.finLinea));
    // A header that ends the file without a line end would swallow the
    // text's first line into the title.
    if (esta.finLinea == esta.finTitulo && !texto.empty())
        nuevo.append(finDeLinea);
    if (!tramo->siguiente) {
        nuevo.append(texto);
        return nuevo;
    }
    if (texto.empty()) {
        nuevo.append(lineaVaciaYEspacio);
    } else {
        nuevo.append(texto);
        // The next header must still begin a line.
        if (!terminaLinea(texto))
            nuevo.append(finDeLinea);
    }
    nuevo.append(contenido.substr(tramo->siguiente->inicio));
    return nuevo;
}

} // namespace trucos
