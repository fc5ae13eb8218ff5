#include "archivosecuencial.h"

#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

using namespace trucos;

namespace {

struct Lectura {
    std::string linea;
    std::int64_t posicionDespues;
    bool operator==(const Lectura &) const = default;
};

std::vector<Lectura> leerTodas(const std::string &ruta, std::size_t buffer)
{
    ArchivoSecuencial archivo(buffer);
    archivo.abrir(ruta);
    std::vector<Lectura> lecturas;
    while (!archivo.fin()) {
        std::string linea(archivo.leerLinea());
        lecturas.push_back({linea, archivo.posicion()});
    }
    return lecturas;
}

struct Caso {
    const char *nombre;
    std::string bytes;
    std::vector<Lectura> esperado;
};

const std::vector<Caso> casos = {
    {"empty", "", {}},
    {"crlf", "ab\r\ncd\r\n", {{"ab", 5}, {"cd", 9}}},
    {"no final line end", "ab\r\ncd", {{"ab", 5}, {"cd", 7}}},
    {"lone CR ends a line", "ab\rcd\r", {{"ab", 4}, {"cd", 7}}},
    {"lone LF stays in the line", "a\nb\r\nc", {{"a\nb", 6}, {"c", 7}}},
    {"CR CR LF is a line end and an empty line", "a\r\r\nb", {{"a", 3}, {"", 5}, {"b", 6}}},
    {"only CRs", "\r\r\r", {{"", 2}, {"", 3}, {"", 4}}},
    {"LF first", "\n\r\n", {{"\n", 4}}},
    {"terminator at the end starts no line", "x\r\n", {{"x", 4}}},
};

} // namespace

// Every case is read through buffers of several sizes, so a CR or CR LF that
// falls on a buffer's edge is read as it is in the middle.
TEST(ArchivoSecuencial, ReadsLinesAndPositionsWhateverTheBuffer)
{
    CarpetaTemporal carpeta;
    for (const Caso &caso : casos) {
        const std::string ruta = carpeta.escribir("f.dat", caso.bytes);
        for (std::size_t buffer : {1u, 2u, 3u, 5u, 4096u})
            EXPECT_EQ(leerTodas(ruta, buffer), caso.esperado) << caso.nombre << ", buffer " << buffer;
    }
}

TEST(ArchivoSecuencial, SeekAndReadWhole)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "[a]\r\nuno\r\n[b]\r\ndos");
    for (std::size_t buffer : {1u, 4u, 4096u}) {
        ArchivoSecuencial archivo(buffer);
        archivo.abrir(ruta);
        archivo.fijarPosicion(11);
        EXPECT_EQ(archivo.leerLinea(), "[b]");
        EXPECT_EQ(archivo.posicion(), 16);
        archivo.fijarPosicion(19);  // length + 1: the end
        EXPECT_TRUE(archivo.fin());
        archivo.fijarPosicion(1);
        EXPECT_EQ(archivo.leerLinea(), "[a]");
        EXPECT_EQ(archivo.leerTodo(), "uno\r\n[b]\r\ndos");
        EXPECT_TRUE(archivo.fin());
        EXPECT_EQ(archivo.posicion(), 19);
    }
}

TEST(ArchivoSecuencial, MissingFileOrFolderFails)
{
    CarpetaTemporal carpeta;
    ArchivoSecuencial archivo;
    EXPECT_THROW(archivo.abrir(carpeta.ruta("no.dat")), ErrorArchivo);
    EXPECT_THROW(archivo.abrir(carpeta.ruta("dat/no.dat")), ErrorArchivo);
    EXPECT_THROW(archivo.abrir(carpeta.raiz().string()), ErrorArchivo);  // a folder
    EXPECT_FALSE(archivo.abierto());
}

TEST(ArchivoSecuencial, FileNumbersAreTakenAndReleased)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "x");
    const int libre = numeroLibre();
    {
        ArchivoSecuencial a;
        a.abrir(ruta);
        EXPECT_EQ(a.numero(), libre);
        ArchivoSecuencial b;
        b.abrir(ruta);
        EXPECT_EQ(b.numero(), libre + 1);
        a.cerrar();
        EXPECT_EQ(numeroLibre(), libre);
    }
    EXPECT_EQ(numeroLibre(), libre);
}

// The index load skips body lines by searching for "[" itself; it must find
// exactly the lines that a line-by-line read finds beginning with "[", at
// the same positions, whatever the buffer's edges cut. Random files over the
// bytes that matter, through several buffer sizes.
TEST(ArchivoSecuencial, HeaderSearchAgreesWithLineByLineReading)
{
    CarpetaTemporal carpeta;
    std::mt19937 azar(1252);
    const char alfabeto[] = {'[', '\r', '\n', 'a', ' ', ']'};
    for (int caso = 0; caso < 3000; ++caso) {
        std::string bytes(azar() % 40, ' ');
        for (char &b : bytes)
            b = alfabeto[azar() % sizeof alfabeto];
        const std::string ruta = carpeta.escribir("f.dat", bytes);
        std::vector<Lectura> esperadas;
        for (const Lectura &l : leerTodas(ruta, 4096)) {
            if (!l.linea.empty() && l.linea.front() == '[')
                esperadas.push_back(l);
        }
        for (std::size_t buffer : {1u, 2u, 3u, 5u, 4096u}) {
            ArchivoSecuencial archivo(buffer);
            archivo.abrir(ruta);
            std::vector<Lectura> halladas;
            while (const auto linea = archivo.leerLineaQueEmpiece('['))
                halladas.push_back({std::string(*linea), archivo.posicion()});
            ASSERT_EQ(halladas, esperadas) << "buffer " << buffer << ", bytes " << ::testing::PrintToString(bytes);
        }
    }
}
