// Why a file could not be read or written, as every box of the window
// words it: one text for each cause the library tells from an errno.
#include "textofallo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <utility>

using trucos::Fallo;
using trucos::textoDeFallo;
using trucos::textoDeFalloBreve;

TEST(TextoDeFallo, OneWordingForEachCause)
{
    struct Caso {
        Fallo fallo;
        bool escribiendo;
        const char *texto;  // UTF-8
    };
    const Caso casos[] = {
        {Fallo::deError(ENOENT), true, "el archivo dat/explorer.dat ya no existe"},
        {Fallo::deError(EACCES), true, "el archivo dat/explorer.dat o su carpeta son de solo lectura"},
        {Fallo::deError(EROFS), false, "no hay permiso para leer el archivo dat/explorer.dat"},
        {Fallo::deError(ENOSPC), true, "el disco est\u00e1 lleno"},
        // Another program holds it: Windows's sharing violation, or on
        // POSIX a running program's own file.
        {Fallo::deError(ETXTBSY), true, "el archivo dat/explorer.dat est\u00e1 abierto en otro programa"},
        // A mount point or a busy device is nothing the user can close.
        {Fallo::deError(EBUSY), true, "no se puede escribir el archivo dat/explorer.dat"},
        {Fallo::deError(EIO), false, "no se puede leer el archivo dat/explorer.dat"},
        // What stands in the file's place says no more in a box than any
        // other failed read.
        {Fallo::deError(EISDIR), false, "no se puede leer el archivo dat/explorer.dat"},
        {Fallo::deError(EINVAL), false, "no se puede leer el archivo dat/explorer.dat"},
        {Fallo::deError(ENOMEM), true, "no se puede escribir el archivo dat/explorer.dat"},
        // A code of the system's own that no errno means keeps its number.
        {Fallo::deError(trucos::codigoDelSistema(1392)), true,
         "no se puede escribir el archivo dat/explorer.dat (error 1392 del sistema)"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(textoDeFallo(caso.fallo, caso.escribiendo, QStringLiteral("dat/explorer.dat")).toStdString(),
                  caso.texto);
    }
}

// The search's list of the files it could not read: a few words each.
TEST(TextoDeFallo, BriefWordingOfAFileThatCouldNotBeRead)
{
    const std::pair<Fallo, const char *> casos[] = {
        {Fallo::deError(ENOENT), "no existe"},
        {Fallo::deError(ENOTDIR), "no existe"},
        {Fallo::deError(EACCES), "no hay permiso para leerlo"},
        {Fallo::deError(EISDIR), "es una carpeta"},
        {Fallo::deError(EINVAL), "no es un archivo de datos"},
        {Fallo::deError(ETXTBSY), "est\u00e1 abierto en otro programa"},
        {Fallo::deError(EOVERFLOW), "es demasiado grande"},
        {{trucos::FalloArchivo::demasiadoGrande, EFBIG}, "es demasiado grande"},
        {Fallo::deError(EIO), "fall\u00f3 la lectura"},
        {Fallo::deError(trucos::codigoDelSistema(1392)), "fall\u00f3 la lectura"},
    };
    for (const auto &[fallo, texto] : casos) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(textoDeFalloBreve(fallo).toStdString(), texto);
    }
}
