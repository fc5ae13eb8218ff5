#include "categorias.h"

#include "rutas.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

using namespace trucos;

// The twelve rows as the program was designed with them, written out again
// by hand: a wrong cell or a swapped row shows here.
TEST(Categorias, TheTwelveRowsCellByCell)
{
    const Categoria esperadas[] = {
        {1, "Explorador", "dat\\explorer.dat"},
        {2, "Multimedia", "dat\\multimedia.dat"},
        {3, "Varios", "dat\\varios.dat"},
        {4, "D.O.S.", "dat\\dos.dat"},
        {5, "Sistema", "dat\\sistema.dat"},
        {6, "Accesorios", "dat\\accesorios.dat"},
        {7, "Internet", "dat\\internet.dat"},
        {8, "Escritorio", "dat\\escritorio.dat"},
        {9, "Carpeta", "dat\\carpeta.dat"},
        {10, "Microsoft Word", "dat\\word.dat"},
        {11, "Microsoft Excel", "dat\\excel.dat"},
        {12, "Microsoft Access", "dat\\access.dat"},
    };
    ASSERT_EQ(std::size(esperadas), categorias.size());
    std::set<std::string_view> titulos, archivos;
    for (std::size_t i = 0; i < categorias.size(); ++i) {
        const Categoria &c = categorias[i];
        const Categoria &e = esperadas[i];
        SCOPED_TRACE(e.titulo);
        EXPECT_EQ(c.franja, e.franja);
        EXPECT_EQ(c.titulo, e.titulo);
        EXPECT_EQ(c.archivo, e.archivo);
        titulos.insert(c.titulo);
        archivos.insert(c.archivo);
    }
    EXPECT_EQ(titulos.size(), 12u);
    EXPECT_EQ(archivos.size(), 12u);
}

TEST(Categorias, HostPathsUseSlashes)
{
    EXPECT_EQ(rutaLocal("dat\\explorer.dat"), rutas::nativa("dat/explorer.dat"));
}
