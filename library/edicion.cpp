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
    else if (finLinea >= 1 && contenido[finLinea - 1] == '\r' &&
             (finLinea == contenido.size() || contenido[finLinea] != '\n'))
        terminador = 1;  // a CR that an LF follows ends the line only with the LF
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

Empalme empalmeAgregar(std::string_view contenido, std::string_view titulo)
{
    return {contenido, lineaVaciaYEspacio, "[", titulo, "]", finDeLinea};
}

namespace {

// Where the section whose body begins at `cuerpo`, a line start, ends: at
// the file's next header line, or at its end. The index cannot say: a load
// that stopped early (a read failure, the 32768th header) keeps fewer
// entries than the file has sections, so its last entry need not be the
// file's last section.
std::size_t finDeSeccion(std::string_view contenido, std::size_t cuerpo)
{
    std::size_t i = cuerpo;
    while (i < contenido.size() && contenido[i] != '[') {
        i = contenido.find('\r', i);
        if (i == std::string_view::npos)
            return contenido.size();
        ++i;
        if (i < contenido.size() && contenido[i] == '\n')
            ++i;
    }
    return i;
}

// Entry k's section in the content: its header and where the section ends,
// at the next header line (`siguiente`) or at the end of the file (nothing).
// Nothing at all when entry k is not where the index says, or when the index
// has an entry k + 1 and that header is not the one that ends the section:
// then the file changed since the load.
struct Tramo {
    Cabecera esta;
    std::optional<std::size_t> siguiente;
};

std::optional<Tramo> ubicarTramo(std::string_view contenido, const std::vector<Seccion> &secciones,
                                 std::size_t k)
{
    if (k >= secciones.size())
        return std::nullopt;
    const auto esta = ubicarCabecera(contenido, secciones[k]);
    if (!esta)
        return std::nullopt;
    const std::size_t fin = finDeSeccion(contenido, esta->finLinea);
    if (k + 1 < secciones.size()) {
        const auto siguiente = ubicarCabecera(contenido, secciones[k + 1]);
        if (!siguiente || siguiente->inicio != fin)
            return std::nullopt;
    }
    if (fin == contenido.size())
        return Tramo{*esta, std::nullopt};
    return Tramo{*esta, fin};
}

} // namespace

std::optional<Empalme> empalmeBorrar(std::string_view contenido,
                                     const std::vector<Seccion> &secciones, std::size_t k)
{
    const auto tramo = ubicarTramo(contenido, secciones, k);
    if (!tramo)
        return std::nullopt;
    Empalme empalme{contenido.substr(0, tramo->esta.inicio)};
    if (tramo->siguiente)
        empalme.push_back(contenido.substr(*tramo->siguiente));
    return empalme;
}

std::optional<Empalme> empalmeGuardar(std::string_view contenido,
                                      const std::vector<Seccion> &secciones, std::size_t k,
                                      std::string_view texto)
{
    const auto tramo = ubicarTramo(contenido, secciones, k);
    if (!tramo)
        return std::nullopt;
    const Cabecera &esta = tramo->esta;
    Empalme empalme{contenido.substr(0, esta.finLinea)};
    // A header that ends the file without a line end would swallow the
    // text's first line into the title.
    if (esta.finLinea == esta.finTitulo && !texto.empty())
        empalme.push_back(finDeLinea);
    if (!tramo->siguiente) {
        empalme.push_back(texto);
        return empalme;
    }
    if (texto.empty()) {
        empalme.push_back(lineaVaciaYEspacio);
    } else {
        empalme.push_back(texto);
        // The next header must still begin a line.
        if (!terminaLinea(texto))
            empalme.push_back(finDeLinea);
    }
    empalme.push_back(contenido.substr(*tramo->siguiente));
    return empalme;
}

std::string cuerpoEn(std::string_view contenido, const Cabecera &cabecera)
{
    std::string cuerpo;
    std::size_t i = cabecera.finLinea;
    while (i < contenido.size() && contenido[i] != '[') {
        std::size_t fin = contenido.find('\r', i);
        if (fin == std::string_view::npos)
            fin = contenido.size();
        cuerpo.append(contenido.substr(i, fin - i));
        cuerpo.append(finDeLinea);
        i = fin + (contenido.compare(fin, 2, finDeLinea) == 0 ? 2 : 1);
    }
    return cuerpo;
}

std::size_t contarCabeceras(std::string_view contenido)
{
    std::size_t cuantas = 0;
    for (std::size_t i = contenido.find('['); i != std::string_view::npos; i = contenido.find('[', i + 1)) {
        if (empiezaLinea(contenido, i))
            ++cuantas;
    }
    return cuantas;
}

std::optional<std::size_t> buscarUnica(const std::vector<Seccion> &secciones, std::string_view titulo)
{
    std::optional<std::size_t> hallada;
    for (std::size_t k = 0; k < secciones.size(); ++k) {
        if (secciones[k].titulo != titulo)
            continue;
        if (hallada)
            return std::nullopt;
        hallada = k;
    }
    return hallada;
}

bool finesDeLineaAjenos(std::string_view contenido, const Seccion &seccion)
{
    if (seccion.titulo.find('\n') == std::string::npos)
        return false;
    const auto cabecera = ubicarCabecera(contenido, seccion);
    return cabecera && cabecera->finLinea == cabecera->finTitulo;
}

} // namespace trucos
