#include "indice.h"

#include "archivosecuencial.h"

#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace trucos;

namespace {

struct Caso {
    const char *nombre;
    std::string bytes;
    std::vector<Seccion> secciones;
    std::vector<std::string> lista;
    FalloCarga fallo = FalloCarga::ninguno;
};

std::vector<std::string> textos(const Indice &indice)
{
    std::vector<std::string> lista;
    for (std::size_t i = 0; i < indice.listadas(); ++i)
        lista.emplace_back(textoDeLista(indice.secciones[i].titulo));
    return lista;
}

const std::vector<Caso> casos = {
    {"prolog of 7, headers of 5",
     "prolog!\r\n[Uno]\r\nlinea 1\r\n\r\nlinea 3\r\n[Dos]\r\ncuerpo\r\n",
     {{"[Uno]", 17}, {"[Dos]", 44}}, {"Uno", "Dos"}},
    {"lone CR after a header", "[a]\rcuerpo\r\n[b]\r", {{"[a]", 5}, {"[b]", 17}}, {"a", "b"}},
    {"lone LF joins the next text to the header", "[a]\nmas\r\nx\r\n", {{"[a]\nmas", 10}}, {"a]\nma"}},
    {"CR CR LF after a header", "[a]\r\r\nb\r\n", {{"[a]", 5}}, {"a"}},
    {"header ends the file without a terminator", "[a]\r\nx\r\n[b]", {{"[a]", 6}, {"[b]", 12}}, {"a", "b"}},
    {"two-character header lists empty", "[]\r\nx\r\n", {{"[]", 5}}, {""}},
    {"no closing bracket loses the last character", "[abc\r\n", {{"[abc", 7}}, {"ab"}},
    {"blanks after the bracket stay but the last", "[a] \r\n", {{"[a] ", 7}}, {"a]"}},
    {"indented bracket is body", " [no]\r\n[si]\r\n", {{"[si]", 14}}, {"si"}},
    {"a bracket after a lone LF at the start is body", "\n[no]\r\n[si]\r\n", {{"[si]", 14}}, {"si"}},
    {"duplicate titles", "[a]\r\n1\r\n[a]\r\n2\r\n", {{"[a]", 6}, {"[a]", 14}}, {"a", "a"}},
    {"prolog only", "uno\r\ndos\r\n", {}, {}},
    {"empty file", "", {}, {}},
    {"one-character header after two sections",
     "[a]\r\n[b]\r\n[\r\n[c]\r\n",
     {{"[a]", 6}, {"[b]", 11}, {"[", 14}}, {"a", "b"}, FalloCarga::cabeceraCorta},
};

} // namespace

TEST(Indice, LoadsHeaderLinesAndPositions)
{
    CarpetaTemporal carpeta;
    for (const Caso &caso : casos) {
        const Indice indice = leerIndice(carpeta.escribir("f.dat", caso.bytes));
        EXPECT_EQ(indice.secciones, caso.secciones) << caso.nombre;
        EXPECT_EQ(textos(indice), caso.lista) << caso.nombre;
        EXPECT_EQ(indice.carga, caso.fallo) << caso.nombre;
        // The checked show finds every header of a fresh index in its place.
        for (const Seccion &seccion : indice.secciones)
            EXPECT_EQ(leerCuerpo(carpeta.ruta("f.dat"), seccion), *leerCuerpo(carpeta.ruta("f.dat"), seccion.posicion))
                << caso.nombre << " " << seccion.titulo;
    }
}

TEST(Indice, StopsAtThe32768thHeader)
{
    CarpetaTemporal carpeta;
    std::string bytes;
    for (int i = 0; i < 32768; ++i)
        bytes += "[t" + std::to_string(i) + "]\r\nx\r\n";
    const Indice indice = leerIndice(carpeta.escribir("f.dat", bytes));
    EXPECT_EQ(indice.carga, FalloCarga::demasiadasSecciones);
    ASSERT_EQ(indice.secciones.size(), 32767u);
    EXPECT_EQ(indice.listadas(), 32767u);
    EXPECT_EQ(indice.secciones.back().titulo, "[t32766]");

    bytes.resize(bytes.size() - std::string("[t32767]\r\nx\r\n").size());
    EXPECT_EQ(leerIndice(carpeta.escribir("f.dat", bytes)).carga, FalloCarga::ninguno);
    // A one-character header there meets the full index first.
    const Indice corta = leerIndice(carpeta.escribir("f.dat", bytes + "[\r\n"));
    EXPECT_EQ(corta.carga, FalloCarga::demasiadasSecciones);
    EXPECT_EQ(corta.secciones.size(), 32767u);
}

TEST(Indice, MissingFileOrFolderFailsToOpen)
{
    CarpetaTemporal carpeta;
    EXPECT_EQ(leerIndice(carpeta.ruta("no.dat")).carga, FalloCarga::apertura);
    EXPECT_EQ(leerIndice(carpeta.ruta("dat/no.dat")).carga, FalloCarga::apertura);
    EXPECT_TRUE(leerIndice(carpeta.ruta("no.dat")).secciones.empty());
}

TEST(Indice, BodyIsReadFromItsPositionToTheNextHeader)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir(
        "f.dat", "prolog!\r\n[Uno]\r\nlinea 1\r\n\r\nlinea 3\r\n[Dos]\r\nsin fin\r\r\nx\n y");
    EXPECT_EQ(leerCuerpo(ruta, 17), "linea 1\r\n\r\nlinea 3\r\n");
    // CR CR LF shows as a line end and an empty line; the last line gets CR LF.
    EXPECT_EQ(leerCuerpo(ruta, 44), "sin fin\r\n\r\nx\n y\r\n");
    const std::string soloCabecera = carpeta.escribir("g.dat", "[a]\r\nx\r\n[b]");
    EXPECT_EQ(leerCuerpo(soloCabecera, 12), "");
    EXPECT_EQ(leerCuerpo(carpeta.ruta("no.dat"), 1).fallo(), (Fallo{FalloArchivo::noExiste, ENOENT}));
}

// Another program changed the file after the load: the show must not read
// a fragment from where the body used to begin.
TEST(Indice, CheckedShowRefusesAHeaderThatMoved)
{
    CarpetaTemporal carpeta;
    const std::string antes = "[Uno]\r\nuno\r\n[Dos]\r\ndos\r\n";
    const Indice indice = leerIndice(carpeta.escribir("f.dat", antes));
    ASSERT_EQ(indice.secciones.size(), 2u);
    const struct {
        const char *nombre;
        std::string despues;
    } cambios[] = {
        {"a byte inserted before", "x" + antes},
        {"the first body grew", "[Uno]\r\nuno mas\r\n[Dos]\r\ndos\r\n"},
        {"the header renamed", "[Uno]\r\nuno\r\n[Dis]\r\ndos\r\n"},
        {"the header no longer begins a line", "[Uno]\r\nuno \n[Dos]\r\ndos\r\n"},
        {"the file cut short", "[Uno]\r\nuno\r\n"},
        {"the header glued to the line before", "[Uno]\r\nuno\r\nx[Dos]\r\ndos\r\n"},
    };
    for (const auto &cambio : cambios) {
        const std::string ruta = carpeta.escribir("f.dat", cambio.despues);
        EXPECT_EQ(leerCuerpo(ruta, indice.secciones[1]).causa(), FalloArchivo::cambiado) << cambio.nombre;
    }
    // A change elsewhere that leaves the header in place shows the body.
    const std::string ruta = carpeta.escribir("f.dat", "[Uno]\r\nunu\r\n[Dos]\r\ndos\r\nmas\r\n");
    EXPECT_EQ(leerCuerpo(ruta, indice.secciones[1]), "dos\r\nmas\r\n");
    EXPECT_EQ(leerCuerpo(ruta, indice.secciones[0]), "unu\r\n");
}

// A title is kept inside its entry up to a length and on the heap past it:
// both kinds must read back whole, survive the index being copied, moved and
// assigned, and compare by their bytes alone.
TEST(Indice, TitlesOfEveryLengthSurviveCopiesAndMoves)
{
    CarpetaTemporal carpeta;
    const std::size_t enSuSitio = Titulo::enSuSitio;
    std::string bytes;
    std::vector<std::string> esperados;
    for (std::size_t largo : {std::size_t{2}, enSuSitio - 1, enSuSitio, enSuSitio + 1, std::size_t{70000}}) {
        esperados.push_back("[" + std::string(largo - 2, static_cast<char>('a' + esperados.size())) + "]");
        bytes += esperados.back() + "\r\ncuerpo\r\n";
    }
    const Indice indice = leerIndice(carpeta.escribir("f.dat", bytes));
    ASSERT_EQ(indice.secciones.size(), esperados.size());
    std::int32_t posicion = 1;
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        posicion += static_cast<std::int32_t>(esperados[i].size() + 2);
        EXPECT_EQ(indice.secciones[i], (Seccion{esperados[i], posicion})) << esperados[i].size();
        posicion += 8;
    }

    std::vector<Seccion> copia = indice.secciones;
    std::vector<Seccion> movida = std::move(copia);
    EXPECT_EQ(movida, indice.secciones);
    // Each kind assigned over each kind, and a title over itself.
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        for (std::size_t j = 0; j < esperados.size(); ++j) {
            Titulo t = movida[i].titulo;
            t = movida[j].titulo;
            EXPECT_EQ(t, esperados[j]);
            Titulo u = esperados[i];
            u = Titulo(esperados[j]);
            EXPECT_EQ(std::string_view(u), esperados[j]);
        }
        Titulo &mismo = movida[i].titulo;
        mismo = movida[i].titulo;
        EXPECT_EQ(mismo, esperados[i]);
    }
    EXPECT_NE(Titulo("[a]"), Titulo("[a] "));
}

namespace {

// The index as a plain line-by-line read finds it, for comparison.
Indice indicePorLineas(const std::string &ruta)
{
    Indice indice;
    ArchivoSecuencial archivo(4096);
    archivo.abrir(ruta);
    while (!archivo.fin()) {
        const std::string linea(archivo.leerLinea());
        if (linea.empty() || linea.front() != '[')
            continue;
        if (indice.secciones.size() == static_cast<std::size_t>(maximoSecciones)) {
            indice.carga = FalloCarga::demasiadasSecciones;
            break;
        }
        indice.secciones.push_back({linea, static_cast<std::int32_t>(archivo.posicion())});
        if (linea.size() < 2) {
            indice.carga = FalloCarga::cabeceraCorta;
            break;
        }
    }
    return indice;
}

void esperarIgual(const Indice &hallado, const Indice &esperado, const std::string &donde)
{
    EXPECT_EQ(hallado.carga, esperado.carga) << donde;
    EXPECT_EQ(hallado.secciones, esperado.secciones) << donde;
}

} // namespace

// A large file: headers of every length, some kept on the heap, across
// the buffer's ends, as a line-by-line read finds them.
TEST(Indice, ALargeFileLoadsAsALineByLineReadReadsIt)
{
    CarpetaTemporal carpeta;
    std::mt19937 azar(1252);
    std::string bytes = "prolog\r\n";
    while (bytes.size() < 5 * 1024 * 1024) {
        bytes += "[" + std::string(azar() % 90, static_cast<char>('a' + azar() % 26)) + "]";
        bytes += azar() % 4 == 0 ? "\r" : "\r\n";
        bytes += std::string(azar() % 400, 'c') + (azar() % 8 == 0 ? "\n[no]\r\n" : "\r\n");
    }
    const std::string ruta = carpeta.escribir("f.dat", bytes);
    const Indice esperado = indicePorLineas(ruta);
    ASSERT_EQ(esperado.carga, FalloCarga::ninguno);
    for (int vez = 0; vez < 3; ++vez)
        esperarIgual(leerIndice(ruta), esperado, "load " + std::to_string(vez));
}

// A trick found in an older index, by its row and header line: the row while
// it still holds that header, else the nearest entry that does.
TEST(Indice, FindsAnEntryByItsTitleNearestItsOldRow)
{
    Indice indice;
    for (const char *titulo : {"[a]", "[b]", "[a]", "[c]", "[d]", "[a]", "["})
        indice.secciones.push_back({titulo, 1});
    indice.carga = FalloCarga::cabeceraCorta;  // "[" is no entry
    struct Caso {
        const char *titulo;
        std::size_t antes;
        std::optional<std::size_t> fila;
    };
    const Caso casos[] = {
        {"[a]", 2, 2},             // still there
        {"[a]", 3, 2},             // moved up one: 2 is nearer than 5
        {"[a]", 4, 5},             // 5 is nearer than 2
        {"[a]", 1, 0},             // 0 and 2 are as near: the first
        {"[a]", 40, 5},            // beyond the list
        {"[d]", 0, 4},
        {"[e]", 0, std::nullopt},  // gone
        {"[", 6, std::nullopt},    // the short header is not listed
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.titulo) + " from " + std::to_string(caso.antes));
        EXPECT_EQ(indice.filaDe(caso.titulo, caso.antes), caso.fila);
    }
}
