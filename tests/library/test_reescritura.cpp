#include "reescritura.h"

#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace trucos;

TEST(Reescritura, ReplacesTheContentAndKeepsPermissions)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "viejo");
    ::chmod(ruta.c_str(), 0640);
    ASSERT_TRUE(reescribir(ruta, std::string("nuevo\r\n\0x", 9)));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), std::string("nuevo\r\n\0x", 9));
    struct stat info {};
    ::stat(ruta.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(carpeta.cuantos(), 1u);
    EXPECT_EQ(leerContenido(ruta), std::string("nuevo\r\n\0x", 9));
}

TEST(Reescritura, FailsOnMissingFolderOrReadOnlyFile)
{
    CarpetaTemporal carpeta;
    EXPECT_FALSE(reescribir(carpeta.ruta("dat/no.dat"), "x"));
    EXPECT_FALSE(leerContenido(carpeta.ruta("no.dat")));
    const std::string ruta = carpeta.escribir("f.dat", "viejo");
    ::chmod(ruta.c_str(), 0444);
    if (::geteuid() != 0)  // root may write anything
        EXPECT_FALSE(reescribir(ruta, "nuevo"));
    ::chmod(ruta.c_str(), 0644);
}

// A write that fails half-way (the file-size limit stands in for a full
// disk) leaves the old bytes whole and no temporary file behind.
TEST(Reescritura, AFailedWriteLeavesTheOldFileWhole)
{
    CarpetaTemporal carpeta;
    const std::string viejo(4096, 'v');
    const std::string ruta = carpeta.escribir("f.dat", viejo);

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit antes {};
    ::getrlimit(RLIMIT_FSIZE, &antes);
    rlimit limite = antes;
    limite.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    const bool escrito = reescribir(ruta, std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &antes);

    EXPECT_FALSE(escrito);
    EXPECT_EQ(CarpetaTemporal::leer(ruta), viejo);
    EXPECT_EQ(carpeta.cuantos(), 1u);
}
