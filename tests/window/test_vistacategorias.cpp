#include "vistacategorias.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

// The window's twelve rows as the program was designed with them, written
// out again by hand: a wrong cell, a swapped row or a hint with a blank too
// few shows here, where a look-up of a row by its own key would still find it.
TEST(VistaCategorias, TheTwelveRowsCellByCell)
{
    const VistaCategoria esperadas[] = {
        {1, "explorer", "cmdexplo", "mnuExplo", 5, "Explorador", "  EXPLORADOR  ", false},
        {2, "multimedia", "cmdmulti", "mnuMulti", 10, "Multimedia", "  MULTIMEDIA  ", true},
        {3, "curioso", "cmdcurio", "mnuVarios", 12, "Varios", "  VARIOS  ", true},
        {4, "dos", "cmddos", "mnuDos", 3, "D.O.S.", "  D.O.S.  ", true},
        {5, "sistema", "cmdsystem", "mnuSystem", 11, "Sistema", "  SISTEMA  ", true},
        {6, "accesorios", "cmdacce", "mnuAcce", 1, "Accesorios", "  ACCESORIOS  ", true},
        {7, "internet", "cmdinternet", "mnuInter", 6, "Internet", "  INTERNET Y CORREO  ", true},
        {8, "escritorio", "cmdescri", "mnuEscri", 4, "Escritorio", "  ESCRITORIO  ", true},
        {9, "carpeta", "cmdcarpe", "mnuCarpe", 2, "Carpetas y Archivos", "  CARPETAS Y ARCHIVOS ", true},
        {10, "word", "cmdword", "mnuWord", 9, "Microsoft Word", "  WORD  ", true},
        {11, "excel", "cmdexcel", "mnuExcel", 8, "Microsoft Excel", "  EXCEL  ", true},
        {12, "access", "cmdaccess", "mnuAccess", 7, "Microsoft Access", "  ACCESS  ", true},
    };
    ASSERT_EQ(std::size(esperadas), vistasCategorias.size());
    for (std::size_t i = 0; i < vistasCategorias.size(); ++i) {
        const VistaCategoria &c = vistasCategorias[i];
        const VistaCategoria &e = esperadas[i];
        SCOPED_TRACE(e.lista);
        EXPECT_EQ(c.franja, e.franja);
        EXPECT_EQ(c.lista, e.lista);
        EXPECT_EQ(c.boton, e.boton);
        EXPECT_EQ(c.menu, e.menu);
        EXPECT_EQ(c.posicionMenu, e.posicionMenu);
        EXPECT_EQ(c.textoMenu, e.textoMenu);
        EXPECT_EQ(c.pista, e.pista);
        EXPECT_EQ(c.tomaFoco, e.tomaFoco);
        EXPECT_EQ(&vistaDe(trucos::categorias[i]), &c);
    }
    EXPECT_EQ(vistasCategorias[8].pista.size(), 22u);
}

TEST(VistaCategorias, MenuListsCaptionsAlphabetically)
{
    std::set<int> posiciones;
    for (const VistaCategoria &c : vistasCategorias)
        posiciones.insert(c.posicionMenu);
    EXPECT_EQ(posiciones.size(), 12u);
    EXPECT_EQ(*posiciones.begin(), 1);
    EXPECT_EQ(*posiciones.rbegin(), 12);
    for (const VistaCategoria &a : vistasCategorias) {
        for (const VistaCategoria &b : vistasCategorias) {
            if (a.posicionMenu < b.posicionMenu) {
                EXPECT_LT(a.textoMenu, b.textoMenu);
            }
        }
    }
}
