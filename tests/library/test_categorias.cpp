#include "categorias.h"

#include <gtest/gtest.h>

#include <set>

using namespace trucos;

TEST(Categorias, LookUpsFindTheirRow)
{
    for (const Categoria &c : categorias) {
        EXPECT_EQ(porFranja(c.franja), &c);
        EXPECT_EQ(porTitulo(c.titulo), &c);
        EXPECT_EQ(porLista(c.lista), &c);
        EXPECT_EQ(porBoton(c.boton), &c);
        EXPECT_EQ(porMenu(c.menu), &c);
    }
    EXPECT_EQ(porFranja(0), nullptr);
    EXPECT_EQ(porFranja(13), nullptr);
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
            if (a.posicionMenu < b.posicionMenu)
                EXPECT_LT(a.textoMenu, b.textoMenu);
        }
    }
}

TEST(Categorias, HostPathsUseSlashes)
{
    EXPECT_EQ(rutaLocal("dat\\explorer.dat"), "dat/explorer.dat");
}
