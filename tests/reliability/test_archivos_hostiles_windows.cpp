// Hostile files and places the Windows way: what test_archivos_hostiles.cpp
// does with FIFOs, /dev, permission bits and tmpfs mounts, here with device
// names, pipes, a file another program holds, and a disk that is full.
#include "archivosecuencial.h"
#include "categorias.h"
#include "indice.h"
#include "reescritura.h"
#include "sesion.h"

#include "averias.h"
#include "carpeta_temporal.h"
#include "mismos_bytes.h"
#include "otros_lugares.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>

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

// A full disk: the new bytes never fit beside the old ones, the old file
// stays whole and nothing is left behind; with room again the same write
// goes through. A short content and a long one.
TEST(ArchivosHostilesWindows, AFullDiskKeepsTheOldFile)
{
    const averias::DiscoPequeno pequeno(256 * 1024);
    AVERIA_HECHA_GTEST(pequeno.averia());
    const std::filesystem::path &disco = pequeno.carpeta();
    for (const std::size_t largo : {2'000u, 120'000u}) {
        SCOPED_TRACE(largo);
        const std::string viejo(40'000, 'v');
        const std::string nuevo(largo, 'n');
        const std::string ruta = CarpetaTemporal::texto(disco / "f.dat");
        std::ofstream(disco / "f.dat", std::ios::binary).write(viejo.data(), static_cast<std::streamsize>(viejo.size()));
        pequeno.llenar(disco);

        const Resultado<> escrito = reescribir(ruta, nuevo);
        EXPECT_EQ(escrito.fallo(), (Fallo{FalloArchivo::discoLleno, ENOSPC}));
        EXPECT_TRUE(mismosBytes(CarpetaTemporal::leer(ruta), viejo));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disco), std::filesystem::directory_iterator()), 2)
            << "a temporary file was left behind";

        std::filesystem::remove(disco / "relleno");
        EXPECT_TRUE(reescribir(ruta, nuevo));
        EXPECT_TRUE(mismosBytes(CarpetaTemporal::leer(ruta), nuevo));
        std::filesystem::remove(disco / "f.dat");
    }
}

// A rescue on a full disk: the rescue file can be made, but its bytes never
// reach it. The rescue says it failed and leaves no empty or cut file that
// would pass for the kept text; a short text and a long one.
TEST(ArchivosHostilesWindows, ARescueOnAFullDiskSaysItFailedAndLeavesNoFile)
{
    const averias::DiscoPequeno pequeno(256 * 1024);
    AVERIA_HECHA_GTEST(pequeno.averia());
    const std::filesystem::path &disco = pequeno.carpeta();
    for (const std::string &texto : {std::string("hola\r\n\xe9"), std::string(100'000, 'x')}) {
        SCOPED_TRACE(texto.size());
        std::filesystem::create_directories(disco / "dat");
        std::ofstream(disco / "dat" / "explorer.dat", std::ios::binary) << "[Uno]\r\nlinea 1\r\n";
        Sesion sesion(CarpetaTemporal::texto(disco));
        sesion.cambiar(categorias[0]);
        pequeno.llenar(disco / "dat");
        const PuestaASalvo puesta = [&] {
            // Nowhere else either.
            const SinOtrosLugares ninguno(disco / "dat" / "explorer.dat");
            return sesion.apartar(texto, "20261225-080000");
        }();
        EXPECT_FALSE(puesta.aSalvo()) << "the rescue names " << puesta.rescate;
        EXPECT_EQ(puesta.falloRescate.causa, FalloArchivo::discoLleno);
        for (const auto &entrada : std::filesystem::directory_iterator(disco / "dat"))
            EXPECT_EQ(CarpetaTemporal::texto(entrada.path().filename()).find(".sin-guardar-"), std::string::npos)
                << "left " << CarpetaTemporal::texto(entrada.path().filename());
        std::filesystem::remove_all(disco / "dat");
    }
}
