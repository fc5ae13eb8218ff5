#include "reescritura.h"

#include "archivosecuencial.h"

#include <QFile>
#include <QSaveFile>

namespace trucos {

std::optional<std::string> leerContenido(const std::string &ruta, int *nroarchivo)
{
    try {
        ArchivoSecuencial archivo;
        archivo.abrir(ruta);
        if (nroarchivo)
            *nroarchivo = archivo.numero();
        return archivo.leerTodo();
    } catch (const ErrorArchivo &) {
        return std::nullopt;
    }
}

bool reescribir(const std::string &ruta, std::string_view contenido, int *nroarchivo)
{
    if (nroarchivo)
        *nroarchivo = numeroLibre();
    QSaveFile archivo(QFile::decodeName(ruta.c_str()));
    if (!archivo.open(QIODevice::WriteOnly))
        return false;
    const auto largo = static_cast<qint64>(contenido.size());
    if (archivo.write(contenido.data(), largo) != largo) {
        archivo.cancelWriting();
        return false;
    }
    // commit() removes the temporary file itself when it fails.
    return archivo.commit();
}

} // namespace trucos
