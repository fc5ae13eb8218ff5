#include "indice.h"

#include "archivosecuencial.h"

#include <limits>

namespace trucos {

std::string_view textoDeLista(std::string_view titulo)
{
    return titulo.substr(1, titulo.size() - 2);
}

Indice leerIndice(const std::string &ruta, int *nroarchivo)
{
    Indice indice;
    ArchivoSecuencial archivo;
    try {
        if (nroarchivo)
            *nroarchivo = numeroLibre();
        archivo.abrir(ruta);
    } catch (const ErrorArchivo &) {
        indice.fallo = FalloCarga::apertura;
        return indice;
    }
    try {
        // Only header lines are gathered; the body lines between them are
        // passed over in the buffer.
        while (const auto cabecera = archivo.leerLineaQueEmpiece('[')) {
            const std::string_view linea = *cabecera;
            const std::int64_t posicion = archivo.posicion();
            if (indice.secciones.size() == static_cast<std::size_t>(maximoSecciones)) {
                indice.fallo = FalloCarga::demasiadasSecciones;
                break;
            }
            if (posicion > std::numeric_limits<std::int32_t>::max()) {
                indice.fallo = FalloCarga::lectura;
                break;
            }
            indice.secciones.push_back({std::string(linea), static_cast<std::int32_t>(posicion)});
            if (linea.size() < 2) {
                indice.fallo = FalloCarga::cabeceraCorta;
                break;
            }
        }
    } catch (const ErrorArchivo &) {
        indice.fallo = FalloCarga::lectura;
    }
    return indice;
}

std::string leerCuerpo(const std::string &ruta, std::int32_t posicion, int *nroarchivo)
{
    // A section is short: a small buffer keeps the show at one short read.
    ArchivoSecuencial archivo(8 * 1024);
    archivo.abrir(ruta);
    if (nroarchivo)
        *nroarchivo = archivo.numero();
    archivo.fijarPosicion(posicion);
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

} // namespace trucos
