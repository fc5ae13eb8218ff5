// Where the program finds its collection: a folder that holds one, or the
// user's own copy, made once from the installed collection and never
// replaced. The rules are plain Qt Core and run on every platform, with the
// places each system gives them: the program's folder and coleccion\dat
// beside it on Windows, only the start folder and <prefix>/share/quindelo/dat
// on Linux.
#include "coleccion.h"

#include "averias.h"
#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
namespace coleccion = trucos::coleccion;

namespace {

QString q(const fs::path &p) { return QString::fromStdString(CarpetaTemporal::texto(p)); }
// A path as a message names it.
QString n(const fs::path &p) { return QDir::toNativeSeparators(q(p)); }

const QString sinDatos = QStringLiteral("no se sabe d\u00f3nde");

// The bytes of the data files as they ship: Windows-1252, CR LF.
const std::string explorador = "[Abrir el Explorador]\r\nPulse Windows+E.\r\n";
const std::string sistema = "[Memoria]\r\nM\xe1s r\xe1pido\r\n \r\n";

std::set<std::string> nombres(const fs::path &carpeta)
{
    std::set<std::string> vistos;
    for (const auto &entrada : fs::directory_iterator(carpeta))
        vistos.insert(CarpetaTemporal::texto(entrada.path().filename()));
    return vistos;
}

// A program folder as the installer leaves it, an empty folder to start in,
// and the user's data folder, not made yet.
struct Instalacion {
    Instalacion()
    {
        fs::create_directories(raiz.raiz() / "programa" / "coleccion" / "dat");
        fs::create_directories(raiz.raiz() / "inicio");
        raiz.escribir("programa/coleccion/dat/explorer.dat", explorador);
        raiz.escribir("programa/coleccion/dat/sistema.dat", sistema);
    }
    coleccion::Lugares lugares() const
    {
        return {q(raiz.raiz() / "inicio"), q(raiz.raiz() / "programa"), q(raiz.raiz() / "programa" / "coleccion" / "dat"),
                q(usuario), sinDatos};
    }

    CarpetaTemporal raiz;
    fs::path usuario = raiz.raiz() / "AppData" / "Quindelo";
};

} // namespace

TEST(Coleccion, AFolderThatHoldsACollectionIsUsedAsItStands)
{
    Instalacion i;
    i.raiz.escribir("programa/coleccion/dat/x", "");
    // Started in a folder with dat\: that folder.
    fs::create_directories(i.raiz.raiz() / "inicio" / "dat");
    i.raiz.escribir("inicio/dat/explorer.dat", "[Propio]\r\n");
    EXPECT_EQ(coleccion::elegir(i.lugares()).carpeta, q(i.raiz.raiz() / "inicio"));
    // A dat\ without trick files is none; the program's own folder (the zip
    // unpacked) comes next.
    fs::remove(i.raiz.raiz() / "inicio" / "dat" / "explorer.dat");
    fs::create_directories(i.raiz.raiz() / "programa" / "dat");
    i.raiz.escribir("programa/dat/word.dat", "[Macros]\r\n");
    EXPECT_EQ(coleccion::elegir(i.lugares()).carpeta, q(i.raiz.raiz() / "programa"));
    // Both hold one: the start folder's comes first.
    i.raiz.escribir("inicio/dat/explorer.dat", "[Propio]\r\n");
    EXPECT_EQ(coleccion::elegir(i.lugares()).carpeta, q(i.raiz.raiz() / "inicio"));
    EXPECT_FALSE(fs::exists(i.usuario));
}

TEST(Coleccion, TheFirstStartCopiesTheInstalledCollectionByteForByte)
{
    Instalacion i;
    const coleccion::Eleccion eleccion = coleccion::elegir(i.lugares());
    ASSERT_EQ(eleccion.error, QString());
    EXPECT_EQ(eleccion.carpeta, q(i.usuario));
    EXPECT_EQ(nombres(i.usuario), (std::set<std::string>{"dat"}));  // no half copy beside it
    EXPECT_EQ(nombres(i.usuario / "dat"), (std::set<std::string>{"explorer.dat", "sistema.dat"}));
    EXPECT_EQ(CarpetaTemporal::leer(CarpetaTemporal::texto(i.usuario / "dat" / "explorer.dat")), explorador);
    EXPECT_EQ(CarpetaTemporal::leer(CarpetaTemporal::texto(i.usuario / "dat" / "sistema.dat")), sistema);
}

// The user's tricks are theirs: a later start, after an update of the
// installed collection, keeps them as they are.
TEST(Coleccion, TheUsersCopyIsNeverReplaced)
{
    Instalacion i;
    ASSERT_EQ(coleccion::elegir(i.lugares()).error, QString());
    const std::string suyo = explorador + "\r\n \r\n[M\xedo]\r\nescrito por el usuario";
    std::ofstream(i.usuario / "dat" / "explorer.dat", std::ios::binary) << suyo;
    i.raiz.escribir("programa/coleccion/dat/explorer.dat", "[Nuevo]\r\n");
    i.raiz.escribir("programa/coleccion/dat/word.dat", "[Macros]\r\n");

    EXPECT_EQ(coleccion::elegir(i.lugares()).carpeta, q(i.usuario));
    EXPECT_EQ(CarpetaTemporal::leer(CarpetaTemporal::texto(i.usuario / "dat" / "explorer.dat")), suyo);
    EXPECT_EQ(nombres(i.usuario / "dat"), (std::set<std::string>{"explorer.dat", "sistema.dat"}));
}

TEST(Coleccion, WhatCannotBeUsedIsSaidAndLeftAlone)
{
    {
        Instalacion i;
        fs::create_directories(i.usuario);
        std::ofstream(i.usuario / "dat", std::ios::binary) << "no es una carpeta";
        const coleccion::Eleccion eleccion = coleccion::elegir(i.lugares());
        EXPECT_EQ(eleccion.carpeta, QString());
        EXPECT_TRUE(eleccion.error.endsWith(QStringLiteral(" existe pero no es una carpeta; no se toca")))
            << eleccion.error.toStdString();
        EXPECT_EQ(CarpetaTemporal::leer(CarpetaTemporal::texto(i.usuario / "dat")), "no es una carpeta");
    }
    {
        // coleccion\dat is a file: the installed collection cannot be read.
        Instalacion i;
        fs::remove_all(i.raiz.raiz() / "programa" / "coleccion");
        fs::create_directories(i.raiz.raiz() / "programa" / "coleccion");
        i.raiz.escribir("programa/coleccion/dat", "no es una carpeta");
        const coleccion::Eleccion eleccion = coleccion::elegir(i.lugares());
        EXPECT_EQ(eleccion.carpeta, QString());
        EXPECT_TRUE(eleccion.error.startsWith(QStringLiteral("no se encuentra la colecci\u00f3n instalada en ")))
            << eleccion.error.toStdString();
        EXPECT_FALSE(fs::exists(i.usuario / "dat"));
    }
    {
        // The user's data folder lies below a file: nothing can be made.
        Instalacion i;
        i.raiz.escribir("archivo", "no es una carpeta");
        coleccion::Lugares lugares = i.lugares();
        lugares.datosUsuario = q(i.raiz.raiz() / "archivo" / "datos" / "quindelo");
        const coleccion::Eleccion eleccion = coleccion::elegir(lugares);
        EXPECT_EQ(eleccion.carpeta, QString());
        EXPECT_EQ(eleccion.error, QStringLiteral("no se puede crear la carpeta %1: una de las carpetas de su ruta no "
                                                 "existe o no es una carpeta")
                                      .arg(n(i.raiz.raiz() / "archivo" / "datos" / "quindelo")));
        EXPECT_EQ(CarpetaTemporal::leer(CarpetaTemporal::texto(i.raiz.raiz() / "archivo")), "no es una carpeta");
    }
    {
        // The system names no data folder for the user: its reason is the
        // message, once the start folder holds no collection.
        Instalacion i;
        coleccion::Lugares lugares = i.lugares();
        lugares.datosUsuario.clear();
        EXPECT_EQ(coleccion::elegir(lugares).error, sinDatos);
        fs::create_directories(i.raiz.raiz() / "inicio" / "dat");
        i.raiz.escribir("inicio/dat/explorer.dat", "[Propio]\r\n");
        EXPECT_EQ(coleccion::elegir(lugares).carpeta, q(i.raiz.raiz() / "inicio"));
    }
}

// The program's file alone, copied somewhere without a collection and not
// installed: it works on the folder it was started in, as the window does
// anywhere, and its load box names that folder; no user's copy is made.
TEST(Coleccion, AProgramNotInstalledWorksOnItsStartFolder)
{
    Instalacion i;
    fs::remove_all(i.raiz.raiz() / "programa" / "coleccion");
    const coleccion::Eleccion eleccion = coleccion::elegir(i.lugares());
    EXPECT_EQ(eleccion.error, QString());
    EXPECT_EQ(eleccion.carpeta, q(i.raiz.raiz() / "inicio"));
    EXPECT_FALSE(fs::exists(i.usuario));
    // The same where the system names no data folder for the user.
    coleccion::Lugares sinCarpeta = i.lugares();
    sinCarpeta.datosUsuario.clear();
    EXPECT_EQ(coleccion::elegir(sinCarpeta).carpeta, q(i.raiz.raiz() / "inicio"));
}

// A copy cut short by a full disk leaves no dat\ that would look complete
// on the next start, and no half copy beside it.
TEST(Coleccion, AFullDiskLeavesNoHalfCopy)
{
    Instalacion i;
    i.raiz.escribir("programa/coleccion/dat/grande.dat", std::string(200'000, 'g'));
    const averias::DiscoPequeno pequeno(256 * 1024);
    AVERIA_HECHA_GTEST(pequeno.averia());
    const fs::path &disco = pequeno.carpeta();
    const fs::path usuario = disco / "Quindelo";
    fs::create_directories(usuario);
    std::ofstream relleno(disco / "relleno", std::ios::binary);
    relleno << std::string(100'000, 'r');
    relleno.close();

    coleccion::Lugares lugares = i.lugares();
    lugares.datosUsuario = q(usuario);
    const coleccion::Eleccion eleccion = coleccion::elegir(lugares);
    EXPECT_EQ(eleccion.carpeta, QString());
    EXPECT_TRUE(eleccion.error.startsWith(QStringLiteral("no se pudo copiar la colecci\u00f3n de trucos en %1: ")
                                              .arg(n(usuario / "dat"))))
        << eleccion.error.toStdString();
    EXPECT_TRUE(eleccion.error.endsWith(
        QStringLiteral(": el disco est\u00e1 lleno (\u00bfdisco lleno?); no queda ninguna copia a medias")))
        << eleccion.error.toStdString();
    EXPECT_TRUE(nombres(usuario).empty());
    fs::remove_all(usuario);
    fs::remove(disco / "relleno");
}

// Linux: the program lies in <prefix>/bin, whose folder is no place for a
// collection, and the package's collection in <prefix>/share/quindelo/dat;
// the copy goes to the XDG data folder.
struct InstalacionLinux {
    InstalacionLinux()
    {
        fs::create_directories(raiz.raiz() / "usr" / "share" / "quindelo" / "dat");
        fs::create_directories(raiz.raiz() / "inicio");
        raiz.escribir("usr/share/quindelo/dat/explorer.dat", explorador);
        raiz.escribir("usr/share/quindelo/dat/sistema.dat", sistema);
    }
    coleccion::Lugares lugares() const
    {
        return {q(raiz.raiz() / "inicio"), {}, q(raiz.raiz() / "usr" / "share" / "quindelo" / "dat"), q(usuario),
                sinDatos};
    }

    CarpetaTemporal raiz;
    fs::path usuario = raiz.raiz() / "casa" / ".local" / "share" / "quindelo";
};

TEST(Coleccion, OnLinuxThePackagesCollectionIsCopiedIntoTheDataFolder)
{
    InstalacionLinux i;
    // A dat/ beside the program does not count there.
    fs::create_directories(i.raiz.raiz() / "usr" / "bin" / "dat");
    i.raiz.escribir("usr/bin/dat/word.dat", "[Macros]\r\n");
    const coleccion::Eleccion eleccion = coleccion::elegir(i.lugares());
    ASSERT_EQ(eleccion.error, QString());
    EXPECT_EQ(eleccion.carpeta, q(i.usuario));
    EXPECT_EQ(nombres(i.usuario), (std::set<std::string>{"dat"}));
    EXPECT_EQ(nombres(i.usuario / "dat"), (std::set<std::string>{"explorer.dat", "sistema.dat"}));
    EXPECT_EQ(CarpetaTemporal::leer(CarpetaTemporal::texto(i.usuario / "dat" / "explorer.dat")), explorador);
    EXPECT_EQ(CarpetaTemporal::leer(CarpetaTemporal::texto(i.usuario / "dat" / "sistema.dat")), sistema);

    // Started in a folder with dat/, that one; the copy stays as it is.
    fs::create_directories(i.raiz.raiz() / "inicio" / "dat");
    i.raiz.escribir("inicio/dat/explorer.dat", "[Propio]\r\n");
    EXPECT_EQ(coleccion::elegir(i.lugares()).carpeta, q(i.raiz.raiz() / "inicio"));
    EXPECT_EQ(CarpetaTemporal::leer(CarpetaTemporal::texto(i.usuario / "dat" / "explorer.dat")), explorador);
}

TEST(Coleccion, TheXdgDataFolder)
{
    struct Caso {
        const char *xdg, *home, *carpeta;
    };
    const Caso casos[] = {
        {"/datos", "/casa", "/datos/quindelo"},
        {"/datos", "", "/datos/quindelo"},
        {"", "/casa", "/casa/.local/share/quindelo"},
        // The base directories take only an absolute path.
        {"relativa/datos", "/casa", "/casa/.local/share/quindelo"},
        {"relativa/datos", "", ""},
        {"", "", ""},
        {"", "relativa", ""},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(coleccion::datosXdg(QString::fromUtf8(caso.xdg), QString::fromUtf8(caso.home)),
                  QString::fromUtf8(caso.carpeta))
            << "XDG_DATA_HOME=" << caso.xdg << " HOME=" << caso.home;
}

// POSIX's own: the modes of files and folders, and a read-only disk, which
// the Windows test runner does not mount.
#ifndef _WIN32
#include <sys/stat.h>

// The copy is the user's like any folder of theirs: the modes their umask
// gives new files and folders, not the private ones of a temporary folder.
TEST(Coleccion, TheCopyGetsTheModesOfTheUsersUmask)
{
    InstalacionLinux i;
    const mode_t antes = ::umask(027);
    const coleccion::Eleccion eleccion = coleccion::elegir(i.lugares());
    ::umask(antes);
    ASSERT_EQ(eleccion.error, QString());
    const auto modo = [](const fs::path &p) { return fs::status(p).permissions() & fs::perms::all; };
    using fs::perms;
    const perms carpeta = perms::owner_all | perms::group_read | perms::group_exec;
    EXPECT_EQ(modo(i.raiz.raiz() / "casa" / ".local"), carpeta);
    EXPECT_EQ(modo(i.usuario), carpeta);
    EXPECT_EQ(modo(i.usuario / "dat"), carpeta);
    EXPECT_EQ(modo(i.usuario / "dat" / "explorer.dat"), perms::owner_read | perms::owner_write | perms::group_read);
}

// A data folder that takes nothing new, for root too: said, and left empty.
TEST(Coleccion, AReadOnlyDataFolderIsSaid)
{
    InstalacionLinux i;
    fs::create_directories(i.usuario);
    averias::Averia soloLectura = averias::discoSoloLectura(i.usuario);
    AVERIA_HECHA_GTEST(soloLectura);
    const coleccion::Eleccion eleccion = coleccion::elegir(i.lugares());
    ASSERT_TRUE(soloLectura.reparar());
    EXPECT_EQ(eleccion.carpeta, QString());
    EXPECT_EQ(eleccion.error,
              QStringLiteral("no se puede escribir en la carpeta %1: no hay permiso para escribir all\u00ed").arg(n(i.usuario)));
    EXPECT_TRUE(nombres(i.usuario).empty());
}
#endif
