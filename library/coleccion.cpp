#include "coleccion.h"

#include "plataforma.h"
#include "reescritura.h"
#include "textofallo.h"
#include "xdg.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

namespace trucos::coleccion {

namespace {

QString nativa(const QString &ruta) { return QDir::toNativeSeparators(ruta); }
std::string delSistema(const QString &ruta) { return rutaDeQt(ruta); }

// `carpeta` and the folders above it where they are missing, each with what
// any new folder gets. 0, or an errno: ENOTDIR where a file stands in the way.
int crearCarpetas(const QString &carpeta)
{
    if (QFileInfo(carpeta).isDir())
        return 0;
    const QString arriba = QFileInfo(carpeta).path();
    if (arriba != carpeta) {
        if (const int error = crearCarpetas(arriba); error != 0)
            return error;
    }
    const int error = plataforma::crearCarpetaNueva(delSistema(carpeta));
    if (error == EEXIST)
        return QFileInfo(carpeta).isDir() ? 0 : ENOTDIR;
    return error;
}

// Every file of `origen` into `destino`, new files each, on the disk, and
// read back: the copy holds exactly the installed bytes or is no copy. Why
// not, as the end of a sentence; empty when it is.
QString copiarArchivos(const QDir &origen, const QDir &destino)
{
    for (const QFileInfo &archivo : origen.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString nueva = destino.filePath(archivo.fileName());
        const std::string hacia = delSistema(nueva);
        const Resultado<std::string> bytes = leerContenido(delSistema(archivo.filePath()));
        if (!bytes)
            return textoDeFallo(bytes.fallo(), false, nativa(archivo.filePath()));
        int error = plataforma::crearNuevo(hacia, *bytes);
        if (error == 0) {
            plataforma::Archivo escrito;
            error = escrito.abrirEscritura(hacia);
            if (error == 0)
                error = escrito.sincronizar();
        }
        if (error != 0)
            return textoDeFallo(Fallo::deError(error), true, nativa(nueva));
        if (leerContenido(hacia) != *bytes)
            return QStringLiteral("la copia no es igual al original");
    }
    // The files' names are in the folder, on the disk too.
    if (const int error = plataforma::sincronizarCarpeta(delSistema(destino.path())); error != 0)
        return textoDeFalloCarpeta(Fallo::deError(error));
    return {};
}

// A hidden folder beside the user's dat/ that nothing uses yet.
Resultado<QString> carpetaNueva(const QDir &dentro)
{
    int error = EEXIST;
    for (int intento = 0; intento < 100 && error == EEXIST; ++intento) {
        const QString nueva = dentro.filePath(
            QStringLiteral(".dat.%1").arg(QRandomGenerator::global()->generate() % 1000000, 6, 10, QLatin1Char('0')));
        error = plataforma::crearCarpetaNueva(delSistema(nueva));
        if (error == 0)
            return nueva;
    }
    return Fallo::deError(error);
}

Eleccion fallo(const QString &texto) { return {{}, texto}; }

Eleccion copiar(const QString &instalada, const QString &carpeta, const QString &propia)
{
    if (!QFileInfo(instalada).isDir())
        return fallo(QStringLiteral("no se encuentra la colecci\u00f3n instalada en %1").arg(nativa(instalada)));
    if (const int error = crearCarpetas(carpeta); error != 0)
        return fallo(QStringLiteral("no se puede crear la carpeta %1: %2")
                         .arg(nativa(carpeta), textoDeFalloCarpeta(Fallo::deError(error))));
    // The copy is made beside the user's dat/ and takes its name only once
    // every byte is on the disk.
    const Resultado<QString> temporal = carpetaNueva(QDir(carpeta));
    if (!temporal)
        return fallo(QStringLiteral("no se puede escribir en la carpeta %1: %2")
                         .arg(nativa(carpeta), textoDeFalloCarpeta(temporal.fallo())));
    if (const QString error = copiarArchivos(QDir(instalada), QDir(*temporal)); !error.isEmpty()) {
        QDir(*temporal).removeRecursively();
        return fallo(QStringLiteral("no se pudo copiar la colecci\u00f3n de trucos en %1: %2 (\u00bfdisco lleno?); "
                                    "no queda ninguna copia a medias")
                         .arg(nativa(propia), error));
    }
    // Should another start have put dat/ in place meanwhile, the rename
    // fails and that copy is used.
    if (const int error = plataforma::renombrarCarpeta(delSistema(*temporal), delSistema(propia)); error != 0) {
        QDir(*temporal).removeRecursively();
        if (!QFileInfo(propia).isDir())
            return fallo(QStringLiteral("no se pudo poner la copia de la colecci\u00f3n en %1: %2")
                             .arg(nativa(propia), textoDeFalloCarpeta(Fallo::deError(error))));
    }
    static_cast<void>(plataforma::sincronizarCarpeta(delSistema(carpeta)));
    return {carpeta, {}};
}

} // namespace

bool tieneColeccion(const QString &carpeta)
{
    const QDir dat(QDir(carpeta).filePath(QStringLiteral("dat")));
    return !carpeta.isEmpty() && !dat.entryList({QStringLiteral("*.dat")}, QDir::Files | QDir::Hidden).isEmpty();
}

Eleccion elegir(const Lugares &lugares)
{
    for (const QString &carpeta : {lugares.actual, lugares.programa}) {
        if (tieneColeccion(carpeta))
            return {carpeta, {}};
    }
    // Not installed either (the program's file copied on its own, a build
    // tree): the start folder, as anywhere else, and the window's box says
    // what is missing there.
    const bool instalada = !lugares.instalada.isEmpty() && QFileInfo(lugares.instalada).exists();
    if (lugares.datosUsuario.isEmpty())
        return instalada ? fallo(lugares.sinDatosUsuario) : Eleccion{lugares.actual, {}};
    const QString propia = QDir(lugares.datosUsuario).filePath(QStringLiteral("dat"));
    const QFileInfo info(propia);
    if (info.exists() || info.isSymLink()) {
        if (!info.isDir())
            return fallo(QStringLiteral("%1 existe pero no es una carpeta; no se toca").arg(nativa(propia)));
        return {lugares.datosUsuario, {}};
    }
    if (!instalada)
        return {lugares.actual, {}};
    return copiar(lugares.instalada, lugares.datosUsuario, propia);
}

QString datosXdg(const QString &xdgDataHome, const QString &home)
{
    return QString::fromStdString(carpetaXdg(xdgDataHome.toStdString(), home.toStdString(), "/.local/share"));
}

} // namespace trucos::coleccion
