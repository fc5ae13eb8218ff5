// Hostile files and places the Windows way: what test_archivos_hostiles.cpp
// does with FIFOs, /dev and permission bits, here with device names, pipes
// and a file another program holds.
#include "archivosecuencial.h"
#include "indice.h"
#include "reescritura.h"

#include "averias.h"
#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>

using namespace trucos;

namespace {

// Every way in reads nothing and fails at once: the load, the whole-file
// read, the show, and the rewrite.
void nadaSeLee(const std::string &ruta)
{
    const auto desde = std::chrono::steady_clock::now();
    EXPECT_EQ(leerIndice(ruta).carga, FalloCarga::apertura);
    EXPECT_FALSE(leerContenido(ruta));
    EXPECT_FALSE(leerCuerpo(ruta, 1));
    EXPECT_LT(std::chrono::steady_clock::now() - desde, std::chrono::seconds(2));
    EXPECT_EQ(numeroLibre(), 1);
}

} // namespace

// A device name is a device wherever it stands, in any folder and with any
// extension: it opens, and would be read for ever (CON waits for the
// keyboard) or give nothing (NUL).
TEST(ArchivosHostilesWindows, ADeviceNameIsNoDataFile)
{
    CarpetaTemporal carpeta;
    for (const std::string &ruta : {std::string("NUL"), std::string("CON"), std::string("AUX"),
                                   carpeta.ruta("NUL.dat"), carpeta.ruta("con"), std::string("\\\\.\\NUL")}) {
        SCOPED_TRACE(ruta);
        nadaSeLee(ruta);
        EXPECT_FALSE(reescribir(ruta, "[a]\r\n"));
    }
    EXPECT_EQ(carpeta.cuantos(), 0u);
}

// A pipe would wait for its writer: it is refused before anything is read.
TEST(ArchivosHostilesWindows, APipeIsNoDataFile)
{
    const std::wstring nombre = L"\\\\.\\pipe\\quindelo-prueba-" + std::to_wstring(::GetCurrentProcessId());
    const HANDLE servidor = ::CreateNamedPipeW(nombre.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                                              PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    ASSERT_NE(servidor, INVALID_HANDLE_VALUE);
    nadaSeLee(CarpetaTemporal::texto(nombre));
    ::CloseHandle(servidor);
}

// A pipe whose one instance another program has taken: Windows says so by
// a code of its own that no errno means (ERROR_PIPE_BUSY). It is kept with
// its number, for the box to name, never taken for another cause.
TEST(ArchivosHostilesWindows, ACodeNoErrnoMeansKeepsItsNumber)
{
    const std::wstring nombre = L"\\\\.\\pipe\\quindelo-ocupado-" + std::to_wstring(::GetCurrentProcessId());
    const HANDLE servidor = ::CreateNamedPipeW(nombre.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                              4096, 4096, 0, nullptr);
    ASSERT_NE(servidor, INVALID_HANDLE_VALUE);
    const HANDLE otro = ::CreateFileW(nombre.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(otro, INVALID_HANDLE_VALUE);
    const Fallo fallo = leerContenido(CarpetaTemporal::texto(nombre)).fallo();
    EXPECT_EQ(fallo, (Fallo{FalloArchivo::otro, codigoDelSistema(ERROR_PIPE_BUSY)}));
    EXPECT_EQ(fallo.codigoPropio(), static_cast<int>(ERROR_PIPE_BUSY));
    ::CloseHandle(otro);
    ::CloseHandle(servidor);
}

// A file another program holds open without sharing it is neither read nor
// replaced; the box says who has it, and once it is let go all works.
TEST(ArchivosHostilesWindows, AFileAnotherProgramHoldsIsLeftAlone)
{
    CarpetaTemporal carpeta;
    const std::string viejo = "[Uno]\r\nlinea 1\r\n";
    const std::string ruta = carpeta.escribir("f.dat", viejo);
    const std::vector<Seccion> indice = leerIndice(ruta).secciones;
    ASSERT_EQ(indice.size(), 1u);
    averias::Averia retenido = averias::retenido(CarpetaTemporal::camino(ruta));
    ASSERT_TRUE(retenido.hecha()) << retenido.porque();

    nadaSeLee(ruta);
    EXPECT_EQ(leerContenido(ruta).fallo(), (Fallo{FalloArchivo::enUso, ETXTBSY}));
    const Resultado<> escrito = reescribir(ruta, "[Dos]\r\n");
    EXPECT_EQ(escrito.fallo(), (Fallo{FalloArchivo::enUso, ETXTBSY}));
    EXPECT_EQ(carpeta.cuantos(), 1u) << "a temporary file was left behind";

    EXPECT_TRUE(retenido.reparar());
    EXPECT_EQ(CarpetaTemporal::leer(ruta), viejo);
    EXPECT_EQ(leerCuerpo(ruta, indice[0]), "linea 1\r\n");
    EXPECT_TRUE(reescribir(ruta, "[Dos]\r\n"));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "[Dos]\r\n");
}

// A program that keeps the file open and shares it with everyone (an
// indexer, a backup) lets it be read, and Windows may still refuse to
// replace it: then the failure says the file is in use, not read-only, and
// the old bytes stay. Where the system replaces it, the new bytes are there.
TEST(ArchivosHostilesWindows, AFileSharedOpenByAnotherProgramIsReplacedOrSaidToBeInUse)
{
    CarpetaTemporal carpeta;
    const std::string viejo = "[Uno]\r\nlinea 1\r\n";
    const std::string ruta = carpeta.escribir("f.dat", viejo);
    const averias::Averia retenido = averias::retenido(CarpetaTemporal::camino(ruta), averias::Compartido::conTodos);
    ASSERT_TRUE(retenido.hecha()) << retenido.porque();

    EXPECT_EQ(leerContenido(ruta), viejo);
    const Resultado<> escrito = reescribir(ruta, "[Dos]\r\n");
    if (escrito) {
        EXPECT_EQ(CarpetaTemporal::leer(ruta), "[Dos]\r\n");
    } else {
        EXPECT_EQ(escrito.fallo(), (Fallo{FalloArchivo::enUso, ETXTBSY}));
        EXPECT_EQ(CarpetaTemporal::leer(ruta), viejo);
    }
    EXPECT_EQ(carpeta.cuantos(), 1u) << "a temporary file was left behind";
}
