#include "textofallo.h"

namespace trucos {

QString textoDeFallo(const Fallo &fallo, bool escribiendo, const QString &ruta)
{
    switch (fallo.causa) {
    case FalloArchivo::noExiste:
        return QStringLiteral("el archivo %1 ya no existe").arg(ruta);
    case FalloArchivo::soloLectura:
        return escribiendo ? QStringLiteral("el archivo %1 o su carpeta son de solo lectura").arg(ruta)
                           : QStringLiteral("no hay permiso para leer el archivo %1").arg(ruta);
    case FalloArchivo::discoLleno:
        return QStringLiteral("el disco est\u00e1 lleno");
    case FalloArchivo::enUso:
        return QStringLiteral("el archivo %1 est\u00e1 abierto en otro programa").arg(ruta);
    case FalloArchivo::ninguno:
    case FalloArchivo::cambiado:
    case FalloArchivo::carpeta:
    case FalloArchivo::noEsArchivo:
    case FalloArchivo::demasiadoGrande:
    case FalloArchivo::otro:
        break;
    }
    const QString texto = escribiendo ? QStringLiteral("no se puede escribir el archivo %1").arg(ruta)
                                      : QStringLiteral("no se puede leer el archivo %1").arg(ruta);
    // A cause the program does not know by name keeps the system's number,
    // for whoever helps the user.
    if (const int codigo = fallo.codigoPropio())
        return texto + QStringLiteral(" (error %1 del sistema)").arg(codigo);
    return texto;
}

QString textoDeFalloCarpeta(const Fallo &fallo)
{
    switch (fallo.causa) {
    case FalloArchivo::noExiste:
        return QStringLiteral("una de las carpetas de su ruta no existe o no es una carpeta");
    case FalloArchivo::soloLectura:
        return QStringLiteral("no hay permiso para escribir all\u00ed");
    case FalloArchivo::discoLleno:
        return QStringLiteral("el disco est\u00e1 lleno");
    case FalloArchivo::enUso:
        return QStringLiteral("otro programa la tiene abierta");
    case FalloArchivo::ninguno:
    case FalloArchivo::cambiado:
    case FalloArchivo::carpeta:
    case FalloArchivo::noEsArchivo:
    case FalloArchivo::demasiadoGrande:
    case FalloArchivo::otro:
        break;
    }
    // Here the number is all there is to tell: the system's own code, or
    // the errno.
    const int codigo = fallo.codigoPropio() ? fallo.codigoPropio() : fallo.error;
    return QStringLiteral("error %1 del sistema").arg(codigo);
}

QString textoDeFalloBreve(const Fallo &fallo)
{
    switch (fallo.causa) {
    case FalloArchivo::noExiste:
        return QStringLiteral("no existe");
    case FalloArchivo::soloLectura:
        return QStringLiteral("no hay permiso para leerlo");
    case FalloArchivo::carpeta:
        return QStringLiteral("es una carpeta");
    case FalloArchivo::noEsArchivo:
        return QStringLiteral("no es un archivo de datos");
    case FalloArchivo::enUso:
        return QStringLiteral("est\u00e1 abierto en otro programa");
    case FalloArchivo::demasiadoGrande:
        return QStringLiteral("es demasiado grande");
    case FalloArchivo::ninguno:
    case FalloArchivo::discoLleno:
    case FalloArchivo::cambiado:
    case FalloArchivo::otro:
        break;
    }
    return QStringLiteral("fall\u00f3 la lectura");
}

} // namespace trucos
