// The rewrite on POSIX: permission bits, owners and groups, a folder that
// takes no new file, and the file-size limit standing in for a full disk.
#include "reescritura.h"

#include "averias.h"
#include "carpeta_temporal.h"
#include "otro_usuario.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace trucos;

TEST(ReescrituraPosix, KeepsThePermissions)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "viejo");
    ::chmod(ruta.c_str(), 0640);
    ASSERT_TRUE(reescribir(ruta, "nuevo"));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "nuevo");
    struct stat info {};
    ::stat(ruta.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ReescrituraPosix, FailsOnAReadOnlyFileAndSaysWhy)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "viejo");
    ::chmod(carpeta.raiz().c_str(), 0777);
    ::chmod(ruta.c_str(), 0444);
    EXPECT_TRUE(averias::comoUsuarioCorriente([&] {
        return reescribir(ruta, "nuevo").causa() == FalloArchivo::soloLectura;
    }));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "viejo");
    EXPECT_EQ(carpeta.cuantos(), 1u);
}

// A shared collection: the folder takes no new file, the file is writable.
// The bytes go into the file itself, and a full disk (the file-size limit
// stands in for it) fails before anything is overwritten.
TEST(ReescrituraPosix, WritesInPlaceWhereTheFolderTakesNoNewFile)
{
    CarpetaTemporal carpeta;
    const std::string viejo(4096, 'v');
    const std::string ruta = carpeta.escribir("f.dat", viejo);
    ::chmod(ruta.c_str(), 0666);
    ::chmod(carpeta.raiz().c_str(), 0555);
    struct stat antes {};
    ::stat(ruta.c_str(), &antes);
    // The check before an add asks what the write in place needs, not a
    // folder that takes a new file.
    EXPECT_TRUE(averias::comoUsuarioCorriente([&] { return puedeReescribir(ruta).ok(); }));

    EXPECT_TRUE(averias::comoUsuarioCorriente([&] {
        averias::Averia limite = averias::limiteDeTamano(4096 + 1000);
        const FalloArchivo porque = reescribir(ruta, std::string(100000, 'n')).causa();
        return limite.hecha() && limite.reparar() && porque == FalloArchivo::discoLleno;
    }));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), viejo);

    EXPECT_TRUE(averias::comoUsuarioCorriente([&] { return reescribir(ruta, std::vector<std::string_view>{"cor", "to"}).ok(); }));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "corto");
    struct stat despues {};
    ::stat(ruta.c_str(), &despues);
    EXPECT_EQ(despues.st_ino, antes.st_ino);
    EXPECT_EQ(carpeta.cuantos(), 1u);
}

TEST(ReescrituraPosix, KeepsTheOwnerAndGroupOfAnotherUsersFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may write a file of another user and give it back";
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "viejo");
    // An owner and a group that differ, so that neither can pass for the other.
    ASSERT_EQ(::chown(ruta.c_str(), 1000, 2000), 0);
    ASSERT_TRUE(reescribir(ruta, "nuevo"));
    struct stat info {};
    ::stat(ruta.c_str(), &info);
    EXPECT_EQ(info.st_uid, 1000u);
    EXPECT_EQ(info.st_gid, 2000u);
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "nuevo");
}

// A write that fails half-way (the file-size limit stands in for a full
// disk) leaves the old bytes whole and no temporary file behind.
TEST(ReescrituraPosix, AFailedWriteLeavesTheOldFileWhole)
{
    CarpetaTemporal carpeta;
    const std::string viejo(4096, 'v');
    const std::string ruta = carpeta.escribir("f.dat", viejo);

    averias::Averia limite = averias::limiteDeTamano(1000);
    ASSERT_TRUE(limite.hecha()) << limite.porque();
    const Resultado<> escrito = reescribir(ruta, std::string(100000, 'n'));
    ASSERT_TRUE(limite.reparar());

    EXPECT_FALSE(escrito);
    EXPECT_EQ(escrito.fallo(), (Fallo{FalloArchivo::discoLleno, EFBIG}));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), viejo);
    EXPECT_EQ(carpeta.cuantos(), 1u);
}

// Anyone but root cannot give the new copy the owner of a colleague's file,
// but keeps its group when they belong to it: those who share a collection
// through a group still write it after one of them has edited it.
TEST(ReescrituraPosix, AnOrdinaryUserKeepsTheGroupOfAColleaguesFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a colleague's file and become a member of its group";
    constexpr uid_t colega = 1000;
    constexpr uid_t usuario = 65534;
    constexpr gid_t propio = 65534;     // the user's own group
    constexpr gid_t compartido = 2000;  // the group the collection is shared through
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "viejo");
    ASSERT_EQ(::chown(ruta.c_str(), colega, compartido), 0);
    ASSERT_EQ(::chmod(ruta.c_str(), 0664), 0);
    ASSERT_EQ(::chmod(carpeta.raiz().c_str(), 0777), 0);  // a copy may be made beside the file

    EXPECT_TRUE(comoUsuario(usuario, propio, {compartido}, [&] { return reescribir(ruta, "nuevo").ok(); }));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "nuevo");
    struct stat info {};
    ::stat(ruta.c_str(), &info);
    EXPECT_EQ(info.st_gid, compartido);
    EXPECT_EQ(info.st_uid, usuario);  // only root could have given it back
    EXPECT_EQ(info.st_mode & 0777, 0664u);
    EXPECT_EQ(carpeta.cuantos(), 1u);
}
