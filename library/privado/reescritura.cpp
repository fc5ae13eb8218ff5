#include "reescritura.h"

#include "archivosecuencial.h"
#include "plataforma.h"

#include <cerrno>

namespace trucos {

namespace {

std::size_t largoDe(const std::vector<std::string_view> &piezas)
{
    std::size_t total = 0;
    for (const std::string_view pieza : piezas)
        total += pieza.size();
    return total;
}

// A shared collection may sit in a folder where the user may change the
// files but not create new ones, so no copy can be made beside the file.
// Then the bytes go into the file itself. This gives up the all-or-nothing
// replacement: a crash or a kill in the middle leaves a file that is part
// new and part old. The space is reserved first and the file is cut to its
// new length last, so a full disk fails before anything is overwritten.
bool escribirEnSuSitio(const std::string &ruta, const std::vector<std::string_view> &piezas, int &error)
{
    plataforma::Archivo archivo;
    if ((error = archivo.abrirEscritura(ruta)) != 0)
        return false;
    const auto total = static_cast<std::int64_t>(largoDe(piezas));
    if ((error = archivo.reservar(total)) != 0)
        return false;
    std::int64_t donde = 0;
    for (const std::string_view pieza : piezas) {
        if ((error = archivo.escribirEn(pieza, donde)) != 0)
            return false;
        donde += static_cast<std::int64_t>(pieza.size());
    }
    return (error = archivo.truncar(total)) == 0 && (error = archivo.sincronizar()) == 0;
}

} // namespace

Resultado<std::string> leerContenido(const std::string &ruta)
{
    try {
        ArchivoSecuencial archivo;
        archivo.abrir(ruta);
        return archivo.leerTodo();
    } catch (const ErrorArchivo &error) {
        return Fallo::deError(error.error());
    }
}

Resultado<> puedeReescribir(const std::string &ruta)
{
    if (const int error = plataforma::puedeReemplazar(ruta); error != 0)
        return Fallo::deError(error);
    return Hecho{};
}

Resultado<> reescribir(const std::string &ruta, std::string_view contenido)
{
    return reescribir(ruta, std::vector<std::string_view>{contenido});
}

Resultado<> reescribir(const std::string &ruta, const std::vector<std::string_view> &piezas)
{
    int error = 0;
    const bool hecho = plataforma::carpetaSinEscritura(ruta) ? escribirEnSuSitio(ruta, piezas, error)
                                                             : (error = plataforma::reemplazar(ruta, piezas)) == 0;
    if (!hecho)
        return Fallo::deError(error ? error : EIO);
    return Hecho{};
}

} // namespace trucos
