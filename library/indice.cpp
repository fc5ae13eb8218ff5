#include "indice.h"

#include "archivosecuencial.h"

#include <algorithm>
#include <limits>

namespace trucos {

namespace {

// The program's sections run to a few hundred bytes each; guessing a little
// short of that from the file's length lets a large index be sized once
// instead of being moved entry by entry as it grows.
constexpr std::int64_t bytesPorSeccionSupuestos = 256;

std::size_t seccionesSupuestas(std::int64_t bytes)
{
    return static_cast<std::size_t>(std::min<std::int64_t>(bytes / bytesPorSeccionSupuestos + 1, maximoSecciones));
}

} // namespace

std::optional<std::size_t> Indice::filaDe(const Titulo &titulo, std::size_t antes) const
{
    const std::size_t filas = listadas();
    if (antes < filas && secciones[antes].titulo == titulo)
        return antes;
    std::optional<std::size_t> fila;
    const auto distancia = [antes](std::size_t k) { return k > antes ? k - antes : antes - k; };
    for (std::size_t k = 0; k < filas; ++k) {
        if (secciones[k].titulo == titulo && (!fila || distancia(k) < distancia(*fila)))
            fila = k;
    }
    return fila;
}

Indice leerIndice(const std::string &ruta)
{
    Indice indice;
    ArchivoSecuencial archivo;
    try {
        archivo.abrir(ruta);
    } catch (const ErrorArchivo &) {
        indice.carga = FalloCarga::apertura;
        return indice;
    }
    indice.secciones.reserve(seccionesSupuestas(archivo.tamanoAlAbrir()));
    try {
        // Only header lines are gathered; the body lines between them are
        // passed over in the buffer.
        while (const auto cabecera = archivo.leerLineaQueEmpiece('[')) {
            const std::string_view linea = *cabecera;
            const std::int64_t posicion = archivo.posicion();
            if (indice.secciones.size() == static_cast<std::size_t>(maximoSecciones)) {
                indice.carga = FalloCarga::demasiadasSecciones;
                break;
            }
            if (posicion > std::numeric_limits<std::int32_t>::max()) {
                indice.carga = FalloCarga::lectura;
                break;
            }
            indice.secciones.push_back({linea, static_cast<std::int32_t>(posicion)});
            if (linea.size() < 2) {
                indice.carga = FalloCarga::cabeceraCorta;
                break;
            }
        }
    } catch (const ErrorArchivo &) {
        indice.carga = FalloCarga::lectura;
    }
    // A file of long sections, or of none, keeps no room it will not use.
    if (indice.secciones.capacity() > 2 * indice.secciones.size() + 16)
        indice.secciones.shrink_to_fit();
    return indice;
}

namespace {

std::string cuerpoDesde(ArchivoSecuencial &archivo)
{
    std::string cuerpo;
    while (!archivo.fin()) {
        const std::string_view linea = archivo.leerLinea();
        if (!linea.empty() && linea.front() == '[')
            break;
        cuerpo.append(linea);
        cuerpo.append("\r\n");
    }
    return cuerpo;
}

// Whether the header line of `seccion` still ends right where its body
// begins, read from a few bytes before it: the bytes before the header end
// the line before it, so the header is whole and begins a line. A header
// ends in CR LF, a lone CR or the end of the file, so it begins between 2
// and 4 bytes past the first byte read.
bool cabeceraEnSuSitio(ArchivoSecuencial &archivo, const Seccion &seccion)
{
    const auto largo = static_cast<std::int64_t>(seccion.titulo.size());
    const std::int64_t desde = std::max<std::int64_t>(1, seccion.posicion - largo - 4);
    archivo.fijarPosicion(desde);
    bool primera = true;
    while (archivo.posicion() < seccion.posicion && !archivo.fin()) {
        const bool alPrincipio = archivo.posicion() == 1;
        const std::string_view linea = archivo.leerLinea();
        if (archivo.posicion() >= seccion.posicion)
            return archivo.posicion() == seccion.posicion && linea == seccion.titulo && (alPrincipio || !primera);
        primera = false;
    }
    return false;
}

} // namespace

Resultado<std::string> leerCuerpo(const std::string &ruta, std::int32_t posicion)
{
    try {
        // A section is short: a small buffer keeps the show at one short read.
        ArchivoSecuencial archivo(8 * 1024);
        archivo.abrir(ruta);
        archivo.fijarPosicion(posicion);
        return cuerpoDesde(archivo);
    } catch (const ErrorArchivo &error) {
        return Fallo::deError(error.error());
    }
}

Resultado<std::string> leerCuerpo(const std::string &ruta, const Seccion &seccion)
{
    try {
        ArchivoSecuencial archivo(8 * 1024);
        archivo.abrir(ruta);
        if (!cabeceraEnSuSitio(archivo, seccion))
            return Fallo{FalloArchivo::cambiado, 0};
        return cuerpoDesde(archivo);
    } catch (const ErrorArchivo &error) {
        return Fallo::deError(error.error());
    }
}

} // namespace trucos
