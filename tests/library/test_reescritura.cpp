// The rewrite on every system: the exact bytes, one file left, and the
// reason of a failure. test_reescritura_posix.cpp and
// test_reescritura_windows.cpp check what each system keeps of the file.
#include "reescritura.h"

#include "carpeta_temporal.h"

#include <gtest/gtest.h>

using namespace trucos;

TEST(Reescritura, ReplacesTheContentWithTheExactBytes)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "viejo");
    ASSERT_TRUE(reescribir(ruta, std::string("nuevo\r\n\0x", 9)));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), std::string("nuevo\r\n\0x", 9));
    EXPECT_EQ(carpeta.cuantos(), 1u);
    EXPECT_EQ(leerContenido(ruta), std::string("nuevo\r\n\0x", 9));
}

TEST(Reescritura, FailsOnAMissingFolderOrFileAndSaysWhy)
{
    CarpetaTemporal carpeta;
    const Resultado<> escrito = reescribir(carpeta.ruta("dat/no.dat"), "x");
    EXPECT_FALSE(escrito);
    EXPECT_EQ(escrito.causa(), FalloArchivo::noExiste);
    EXPECT_EQ(escrito.fallo().error, ENOENT);
    const Resultado<std::string> leido = leerContenido(carpeta.ruta("no.dat"));
    EXPECT_FALSE(leido);
    EXPECT_EQ(leido.causa(), FalloArchivo::noExiste);
    EXPECT_EQ(leido.fallo().error, ENOENT);
    EXPECT_EQ(carpeta.cuantos(), 0u);
}
