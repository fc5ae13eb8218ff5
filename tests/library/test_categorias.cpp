#include "categorias.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

using namespace trucos;

// The twelve rows as the program was designed with them, written out again
// by hand: a wrong cell, a swapped row or a hint with a blank too few shows
// here, where a look-up of a row by its own key would still find it.
TEST(Categorias, TheTwelveRowsCellByCell)
{
    struct Fila {
        int franja;
        const char *lista, *boton, *menu;
        int posicionMenu;
        const char *textoMenu, *titulo, *archivo, *pista;
        bool tomaFoco;
    };
    const Fila esperadas[] = {
        {1, "explorer", "cmdexplo", "mnuExplo", 5, "Explorador", "Explorador", "dat\\explorer.dat", "  EXPLORADOR  ", false},
        {2, "multimedia", "cmdmulti", "mnuMulti", 10, "Multimedia", "Multimedia", "dat\\multimedia.dat", "  MULTIMEDIA  ", true},
        {3, "curioso", "cmdcurio", "mnuVarios", 12, "Varios", "Varios", "dat\\varios.dat", "  VARIOS  ", true},
        {4, "dos", "cmddos", "mnuDos", 3, "D.O.S.", "D.O.S.", "dat\\dos.dat", "  D.O.S.  ", true},
        {5, "sistema", "cmdsystem", "mnuSystem", 11, "Sistema", "Sistema", "dat\\sistema.dat", "  SISTEMA  ", true},
        {6, "accesorios", "cmdacce", "mnuAcce", 1, "Accesorios", "Accesorios", "dat\\accesorios.dat", "  ACCESORIOS  ", true},
        {7, "internet", "cmdinternet", "mnuInter", 6, "Internet", "Internet", "dat\\internet.dat", "  INTERNET Y CORREO  ", true},
        {8, "escritorio", "cmdescri", "mnuEscri", 4, "Escritorio", "Escritorio", "dat\\escritorio.dat", "  ESCRITORIO  ", true},
        {9, "carpeta", "cmdcarpe", "mnuCarpe", 2, "Carpetas y Archivos", "Carpeta", "dat\\carpeta.dat", "  CARPETAS Y ARCHIVOS ", true},
        {10, "word", "cmdword", "mnuWord", 9, "Microsoft Word", "Microsoft Word", "dat\\word.dat", "  WORD  ", true},
        {11, "excel", "cmdexcel", "mnuExcel", 8, "Microsoft Excel", "Microsoft Excel", "dat\\excel.dat", "  EXCEL  ", true},
        {12, "access", "cmdaccess", "mnuAccess", 7, "Microsoft Access", "Microsoft Access", "dat\\access.dat", "  ACCESS  ", true},
    };
    ASSERT_EQ(std::size(esperadas), categorias.size());
    for (std::size_t i = 0; i < categorias.size(); ++i) {
        const Categoria &c = categorias[i];
        const Fila &e = esperadas[i];
        SCOPED_TRACE(e.titulo);
        EXPECT_EQ(c.franja, e.franja);
        EXPECT_EQ(c.lista, e.lista);
        EXPECT_EQ(c.boton, e.boton);
        EXPECT_EQ(c.menu, e.menu);
        EXPECT_EQ(c.posicionMenu, e.posicionMenu);
        EXPECT_EQ(c.textoMenu, e.textoMenu);
        EXPECT_EQ(c.titulo, e.titulo);
        EXPECT_EQ(c.archivo, e.archivo);
        EXPECT_EQ(c.pista, e.pista);
        EXPECT_EQ(c.tomaFoco, e.tomaFoco);

        // Every look-up leads to this same row.
        EXPECT_EQ(porFranja(e.franja), &c);
        EXPECT_EQ(porTitulo(e.titulo), &c);
        EXPECT_EQ(porLista(e.lista), &c);
        EXPECT_EQ(porBoton(e.boton), &c);
        EXPECT_EQ(porMenu(e.menu), &c);
    }
    EXPECT_EQ(porFranja(0), nullptr);
    EXPECT_EQ(porFranja(13), nullptr);
    EXPECT_EQ(porLista("cmdexplo"), nullptr);
    EXPECT_EQ(porMenu("Explorador"), nullptr);
}

TEST(Categorias, TitleLookUpIsExact)
{
    EXPECT_EQ(porTitulo("microsoft word"), nullptr);
    EXPECT_EQ(porTitulo("Carpetas y Archivos"), nullptr);
    EXPECT_EQ(porTitulo(" Carpeta"), nullptr);
    ASSERT_NE(porTitulo("Carpeta"), nullptr);
    EXPECT_EQ(porTitulo("Carpeta")->franja, 9);
    EXPECT_EQ(porMenu("mnuVarios")->lista, "curioso");
}

TEST(Categorias, IrregularRowsKeepTheirText)
{
    EXPECT_EQ(porFranja(9)->pista, "  CARPETAS Y ARCHIVOS ");
    EXPECT_EQ(porFranja(9)->pista.size(), 22u);
    EXPECT_EQ(porFranja(7)->pista, "  INTERNET Y CORREO  ");
    EXPECT_EQ(porFranja(3)->archivo, "dat\\varios.dat");
    EXPECT_FALSE(porFranja(1)->tomaFoco);
    for (int f = 2; f <= 12; ++f)
        EXPECT_TRUE(porFranja(f)->tomaFoco) << f;
}

TEST(Categorias, MenuListsCaptionsAlphabetically)
{
    std::set<int> posiciones;
    std::set<std::string_view> titulos;
    for (const Categoria &c : categorias) {
        posiciones.insert(c.posicionMenu);
        titulos.insert(c.titulo);
    }
    EXPECT_EQ(posiciones.size(), 12u);
    EXPECT_EQ(*posiciones.begin(), 1);
    EXPECT_EQ(*posiciones.rbegin(), 12);
    EXPECT_EQ(titulos.size(), 12u);
    for (const Categoria &a : categorias) {
        for (const Categoria &b : categorias) {
            if (a.posicionMenu < b.posicionMenu) {
                EXPECT_LT(a.textoMenu, b.textoMenu);
            }
        }
    }
}

TEST(Categorias, HostPathsUseSlashes)
{
    EXPECT_EQ(rutaLocal("dat\\explorer.dat"), "dat/explorer.dat");
}
