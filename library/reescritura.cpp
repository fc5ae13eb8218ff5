#include "reescritura.h"

#include "archivosecuencial.h"

#include <QFile>
#include <QSaveFile>

#include <unistd.h>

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
    return reescribir(ruta, std::vector<std::string_view>{contenido}, nroarchivo);
}

bool reescribir(const std::string &ruta, const std::vector<std::string_view> &piezas, int *nroarchivo)
{
    if (nroarchivo)
        *nroarchivo = numeroLibre();
    QSaveFile archivo(QFile::decodeName(ruta.c_str()));
    if (!archivo.open(QIODevice::WriteOnly))
        return false;
    bool escrito = true;
    for (const std::string_view pieza : piezas) {
        const auto largo = static_cast<qint64>(pieza.size());
        if (archivo.write(pieza.data(), largo) != largo) {
            escrito = false;
            break;
        }
    }
    // commit() renames the copy over the file even when the flush of its
    // buffer failed, or when the bytes would not reach the disk: on a full
    // disk the file would be left empty or cut. So the copy is flushed and
    // synced here, and any failure gives up before the rename.
    if (!escrito || !archivo.flush() || ::fdatasync(archivo.handle()) != 0) {
        archivo.cancelWriting();
        return false;
    }
    // commit() removes the temporary file itself when it fails.
    return archivo.commit();
}

} // namespace trucos
