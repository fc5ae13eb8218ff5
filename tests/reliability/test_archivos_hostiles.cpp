// Whatever bytes stand in a data file, and wherever it stands, the library
// reads them as the plain scan of escaneo.h does, fails only through its
// own failure values, and never changes a byte it was not asked to.
#include "escaneo.h"
#include "mismos_bytes.h"

#include "archivosecuencial.h"
#include "cp1252.h"
#include "edicion.h"
#include "unir.h"
#include "recorte.h"
#include "indice.h"
#include "reescritura.h"

#include "averias.h"
#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace trucos;

namespace {

std::string azar(std::size_t largo, unsigned semilla)
{
    std::mt19937 generador(semilla);
    std::string bytes(largo, '\0');
    for (char &b : bytes)
        b = static_cast<char>(generador());
    return bytes;
}

constexpr std::size_t cincuentaMegas = 50u << 20;

struct Hostil {
    const char *nombre;
    std::string bytes;
};

std::vector<Hostil> hostiles()
{
    return {
        {"random binary bytes", azar(1 << 20, 7)},
        {"random bytes with many headers", [] {
             std::string b = azar(1 << 18, 8);
             for (std::size_t i = 0; i + 1 < b.size(); i += 97)
                 b.replace(i, 2, "\r[");
             return b;
         }()},
        {"NUL bytes in titles and bodies", std::string("[a\0b]\r\nx\0y\r\n\0\r\n[\0]\r\n\0", 21)},
        {"only NUL bytes", std::string(1 << 16, '\0')},
        {"a single 50 MB line", std::string(cincuentaMegas, 'x')},
        {"a 50 MB header line", "[" + std::string(cincuentaMegas, 't') + "]\r\ncuerpo\r\n"},
        {"a 50 MB body line", "[a]\r\n" + std::string(cincuentaMegas, 'c') + "\r\n[b]\r\n"},
        {"only CRs", std::string(1 << 20, '\r')},
        {"a header, then only CRs", "[a]\r" + std::string(1 << 20, '\r')},
        {"bytes Windows-1252 leaves undefined", "[\x81\x8d\x8f\x90\x9d]\r\n\x81\x8d\x8f\x90\x9d\r\n"},
    };
}

} // namespace

TEST(ArchivosHostiles, ReadExactlyAsThePlainScanReadsThem)
{
    CarpetaTemporal carpeta;
    for (const Hostil &caso : hostiles()) {
        SCOPED_TRACE(caso.nombre);
        const std::string ruta = carpeta.escribir("f.dat", caso.bytes);
        const auto cabeceras = escaneo::cabeceras(caso.bytes);
        const Indice indice = leerIndice(ruta);
        const Indice esperado = escaneo::indice(caso.bytes, cabeceras);
        EXPECT_EQ(indice.carga, esperado.carga);
        ASSERT_EQ(indice.secciones.size(), esperado.secciones.size());
        ASSERT_TRUE(indice.secciones == esperado.secciones);
        for (std::size_t i = 0; i < indice.listadas(); ++i) {
            const std::string cuerpo = *leerCuerpo(ruta, indice.secciones[i].posicion);
            ASSERT_TRUE(mismosBytes(cuerpo, escaneo::cuerpo(caso.bytes, cabeceras[i]))) << "entry " << i;
            (void)textoParaPanel(cuerpo);
        }
        EXPECT_TRUE(mismosBytes(leerContenido(ruta).ok() ? *leerContenido(ruta) : "(unreadable)", caso.bytes));
        EXPECT_TRUE(mismosBytes(CarpetaTemporal::leer(ruta), caso.bytes)) << "reading changed the file";
        EXPECT_EQ(numeroLibre(), 1) << "a file was left open";
    }
}

TEST(ArchivosHostiles, UndefinedWindows1252BytesSurviveShowAndSave)
{
    const std::string indefinidos = "\x81\x8d\x8f\x90\x9d";
    const QString enPantalla = desde1252(indefinidos);
    ASSERT_EQ(enPantalla.size(), 5);
    for (qsizetype i = 0; i < enPantalla.size(); ++i)
        EXPECT_EQ(enPantalla[i].unicode(), static_cast<unsigned char>(indefinidos[static_cast<std::size_t>(i)]));
    EXPECT_EQ(hacia1252(ajustarA1252(enPantalla)), indefinidos);
    const std::string cuerpo = indefinidos + "\r\n\0\r\n";
    EXPECT_EQ(textoDelPanel(textoParaPanel(cuerpo)), cuerpo);
}

TEST(ArchivosHostiles, ADirectoryIsNoDataFile)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.ruta("f.dat");
    std::filesystem::create_directory(ruta);
    carpeta.escribir("f.dat/dentro", "x");
    EXPECT_EQ(leerIndice(ruta).carga, FalloCarga::apertura);
    EXPECT_FALSE(leerContenido(ruta));
    EXPECT_FALSE(leerCuerpo(ruta, 1));
    EXPECT_FALSE(reescribir(ruta, "[a]\r\n"));
    EXPECT_TRUE(std::filesystem::is_directory(ruta));
    EXPECT_EQ(CarpetaTemporal::leer(ruta + "/dentro"), "x");
    EXPECT_EQ(carpeta.cuantos(), 1u);
    EXPECT_EQ(numeroLibre(), 1);
}

// Read as an ordinary user reads it: root reads any file.
TEST(ArchivosHostiles, AFileWithoutReadPermission)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "[a]\r\nx\r\n");
    averias::Averia ilegible = averias::archivoIlegibleParaUnUsuario(CarpetaTemporal::camino(ruta));
    AVERIA_HECHA_GTEST(ilegible);
    EXPECT_TRUE(averias::comoUsuarioCorriente([&] { return leerIndice(ruta).carga == FalloCarga::apertura; }));
    EXPECT_TRUE(averias::comoUsuarioCorriente([&] { return !leerContenido(ruta); }));
    EXPECT_TRUE(averias::comoUsuarioCorriente([&] { return !leerCuerpo(ruta, 6); }));
    EXPECT_TRUE(ilegible.reparar());
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "[a]\r\nx\r\n");
}

// Root and administrators too.
TEST(ArchivosHostiles, AReadOnlyFileIsNotReplaced)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "[a]\r\nx\r\n");
    averias::Averia soloLectura = averias::archivoSoloLectura(CarpetaTemporal::camino(ruta));
    AVERIA_HECHA_GTEST(soloLectura);
    EXPECT_FALSE(reescribir(ruta, "[b]\r\n"));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "[a]\r\nx\r\n");
    EXPECT_EQ(carpeta.cuantos(), 1u);
    EXPECT_TRUE(soloLectura.reparar());
}

TEST(ArchivosHostiles, FileDeletedOrReplacedAfterTheLoad)
{
    CarpetaTemporal carpeta;
    const std::string antes = "[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n";
    const std::string ruta = carpeta.escribir("f.dat", antes);
    const std::vector<Seccion> indice = leerIndice(ruta).secciones;
    ASSERT_EQ(indice.size(), 2u);

    std::filesystem::remove(ruta);
    EXPECT_FALSE(leerCuerpo(ruta, indice[1].posicion));
    EXPECT_FALSE(leerContenido(ruta));
    EXPECT_EQ(numeroLibre(), 1);

    // The show seeks where the old index says and reads what stands there.
    const std::string corto = "[X]\r\n";
    carpeta.escribir("f.dat", corto);
    EXPECT_EQ(leerCuerpo(ruta, indice[1].posicion), "");
    const std::string otro = "[Uno]\r\nmas texto, 1\r\n[Dos]\r\notro\r\n";
    carpeta.escribir("f.dat", otro);
    EXPECT_EQ(leerCuerpo(ruta, indice[1].posicion), "os]\r\notro\r\n");
    // An edit with the old index touches nothing.
    EXPECT_FALSE(borrarTruco(otro, indice, 1));
    EXPECT_FALSE(guardarTruco(otro, indice, 1, "x"));
    EXPECT_FALSE(borrarTruco(corto, indice, 0));
}
