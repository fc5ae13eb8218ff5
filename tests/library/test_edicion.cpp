#include "edicion.h"
#include "unir.h"

#include "carpeta_temporal.h"

#include <gtest/gtest.h>

using namespace trucos;

namespace {

// The index exactly as a load of `contenido` builds it.
std::vector<Seccion> indexar(const std::string &contenido)
{
    CarpetaTemporal carpeta;
    return leerIndice(carpeta.escribir("f.dat", contenido)).secciones;
}

std::string borrar(const std::string &contenido, std::size_t k)
{
    return borrarTruco(contenido, indexar(contenido), k).value();
}

std::string guardar(const std::string &contenido, std::size_t k, std::string_view texto)
{
    return guardarTruco(contenido, indexar(contenido), k, texto).value();
}

} // namespace

TEST(Edicion, WorkedExample)
{
    std::string archivo = "[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n";
    ASSERT_EQ(archivo.size(), 34u);
    EXPECT_EQ(indexar(archivo), (std::vector<Seccion>{{"[Uno]", 8}, {"[Dos]", 24}}));

    archivo = agregarTruco(archivo, "Tres");
    EXPECT_EQ(archivo, "[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n\r\n \r\n[Tres]\r\n");
    EXPECT_EQ(archivo.size(), 47u);
    EXPECT_EQ(indexar(archivo).back(), (Seccion{"[Tres]", 48}));

    archivo = guardar(archivo, 2, "hola");
    EXPECT_EQ(archivo, "[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n\r\n \r\n[Tres]\r\nhola");
    EXPECT_EQ(archivo.size(), 51u);

    archivo = borrar(archivo, 1);
    EXPECT_EQ(archivo, "[Uno]\r\nlinea 1\r\n[Tres]\r\nhola");
    EXPECT_EQ(archivo.size(), 28u);
}

TEST(Edicion, AddWritesTheTitleExactlyAsTyped)
{
    struct Caso {
        std::string antes, titulo, despues;
    } casos[] = {
        {"", "Nuevo", "\r\n \r\n[Nuevo]\r\n"},
        {"[a]\r\nsin fin", "b", "[a]\r\nsin fin\r\n \r\n[b]\r\n"},
        {"x\r\n", "a]b", "x\r\n\r\n \r\n[a]b]\r\n"},
        {"x\r\n", "[x", "x\r\n\r\n \r\n[[x]\r\n"},
        {"x\r\n", " ", "x\r\n\r\n \r\n[ ]\r\n"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(agregarTruco(c.antes, c.titulo), c.despues) << c.titulo;
    EXPECT_EQ(agregarTruco("", "Nuevo").size(), 14u);
    EXPECT_EQ(indexar(agregarTruco("x\r\n", "[x")).back().titulo, "[[x]");
}

TEST(Edicion, AddThenDeleteLeavesFiveBytes)
{
    const std::string antes = "[a]\r\nuno\r\n[b]\r\ndos\r\n";
    const std::string agregado = agregarTruco(antes, "Nuevo");
    EXPECT_EQ(borrar(agregado, 2), antes + "\r\n \r\n");
}

TEST(Edicion, DeleteKeepsEverythingOutsideTheSection)
{
    const std::string archivo = "prologo\r\n[a]\r\nuno\r\n[b]\r\ndos\r\n\r\n \r\n[c]\r\ntres\r\n";
    EXPECT_EQ(borrar(archivo, 0), "prologo\r\n[b]\r\ndos\r\n\r\n \r\n[c]\r\ntres\r\n");
    EXPECT_EQ(borrar(archivo, 1), "prologo\r\n[a]\r\nuno\r\n[c]\r\ntres\r\n");
    EXPECT_EQ(borrar(archivo, 2), "prologo\r\n[a]\r\nuno\r\n[b]\r\ndos\r\n\r\n \r\n");
    EXPECT_EQ(borrar("[solo]\r\nx\r\n", 0), "");
    EXPECT_EQ(borrar("pro\r\n[solo]\r\nx\r\n", 0), "pro\r\n");
}

TEST(Edicion, SaveIntoTheLastTrick)
{
    const std::string archivo = "[a]\r\nuno\r\n[b]\r\n";
    EXPECT_EQ(guardar(archivo, 1, "hola"), "[a]\r\nuno\r\n[b]\r\nhola");
    EXPECT_EQ(guardar(archivo, 1, "hola\r\nmundo\r\n"), "[a]\r\nuno\r\n[b]\r\nhola\r\nmundo\r\n");
    EXPECT_EQ(guardar(archivo, 1, ""), "[a]\r\nuno\r\n[b]\r\n");
    EXPECT_EQ(guardar("[a]\r\nviejo", 0, "nuevo"), "[a]\r\nnuevo");
}

TEST(Edicion, SaveIntoATrickThatIsNotTheLast)
{
    const std::string archivo = "[a]\r\nuno\r\n[b]\r\ndos\r\n";
    EXPECT_EQ(guardar(archivo, 0, ""), "[a]\r\n\r\n \r\n[b]\r\ndos\r\n");
    EXPECT_EQ(guardar(archivo, 0, "nuevo\r\n"), "[a]\r\nnuevo\r\n[b]\r\ndos\r\n");
    // The next header must still begin a line.
    EXPECT_EQ(guardar(archivo, 0, "nuevo"), "[a]\r\nnuevo\r\n[b]\r\ndos\r\n");
    // A typed line beginning with "[" is a trick of its own on the next load.
    const std::string partido = guardar(archivo, 0, "x\r\n[otro]\r\ny\r\n");
    EXPECT_EQ(indexar(partido).size(), 3u);
    EXPECT_EQ(indexar(partido)[1].titulo, "[otro]");
}

TEST(Edicion, HeadersNotEndedByCrLf)
{
    // A lone CR after the header: the header starts where it really is.
    const std::string cr = "[a]\runo\r\n[b]\rdos\r\n[c]\r\n";
    EXPECT_EQ(borrar(cr, 1), "[a]\runo\r\n[c]\r\n");
    EXPECT_EQ(borrar(cr, 0), "[b]\rdos\r\n[c]\r\n");
    EXPECT_EQ(guardar(cr, 1, "DOS\r\n"), "[a]\runo\r\n[b]\rDOS\r\n[c]\r\n");
    // A header that ends the file without a line end.
    const std::string sinFin = "[a]\r\nuno\r\n[b]";
    EXPECT_EQ(borrar(sinFin, 1), "[a]\r\nuno\r\n");
    EXPECT_EQ(guardar(sinFin, 1, "dos"), "[a]\r\nuno\r\n[b]\r\ndos");
    EXPECT_EQ(guardar(sinFin, 1, ""), sinFin);
}

TEST(Edicion, StaleIndexChangesNothing)
{
    const std::string archivo = "[a]\r\nuno\r\n[b]\r\ndos\r\n";
    const auto indice = indexar(archivo);
    const std::string cambiado = "[a]\r\nuno largo\r\n[b]\r\ndos\r\n";
    EXPECT_FALSE(borrarTruco(cambiado, indice, 0));  // entry 2 moved
    EXPECT_FALSE(borrarTruco(cambiado, indice, 1));
    EXPECT_FALSE(guardarTruco(cambiado, indice, 0, "x"));
    EXPECT_FALSE(guardarTruco("", indice, 1, "x"));
    EXPECT_FALSE(borrarTruco(archivo, indice, 2));  // no such entry
    EXPECT_FALSE(borrarTruco(archivo, {}, 0));
    // The title is found, but not at the start of a line.
    EXPECT_FALSE(borrarTruco("x[a]\r\n", {{"[a]", 7}}, 0));
    // Another category's index.
    EXPECT_FALSE(borrarTruco(archivo, {{"[z]", 6}}, 0));
}

TEST(Edicion, TitlesLoseTheirLineBreaks)
{
    EXPECT_EQ(limpiarTitulo("uno\r\ndos\n"), "unodos");
    EXPECT_EQ(limpiarTitulo("\r\n"), "");
    EXPECT_EQ(limpiarTitulo(" a]b "), " a]b ");
}
