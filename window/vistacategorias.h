#pragma once

#include "categorias.h"

#include <array>
#include <string_view>

// How the window shows each category: the objectNames of its title list, of
// its transparent picture button and of its "&Trucos" menu item, that item's
// place and caption, the button's hint, and whether a switch to it takes the
// keyboard focus. One row per category, in the library's order.
struct VistaCategoria {
    int franja;                  // the library row this one shows
    std::string_view lista;
    std::string_view boton;
    std::string_view menu;
    int posicionMenu;            // 1 = top of the "&Trucos" submenu
    std::string_view textoMenu;
    std::string_view pista;      // blanks included
    bool tomaFoco;
};

inline constexpr std::array<VistaCategoria, trucos::cantidadCategorias> vistasCategorias{{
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
}};

constexpr bool filasAlineadas()
{
    for (std::size_t i = 0; i < vistasCategorias.size(); ++i) {
        if (vistasCategorias[i].franja != trucos::categorias[i].franja)
            return false;
    }
    return true;
}
static_assert(filasAlineadas(), "one window row per library row, in the same order");

inline const VistaCategoria &vistaDe(const trucos::Categoria &categoria)
{
    return vistasCategorias[static_cast<std::size_t>(categoria.franja - 1)];
}

// The categories in the order of the "&Trucos" submenu, top first; the
// search lists what it finds in the same order.
inline std::array<const trucos::Categoria *, trucos::cantidadCategorias> ordenDelMenu()
{
    std::array<const trucos::Categoria *, trucos::cantidadCategorias> orden{};
    for (const trucos::Categoria &c : trucos::categorias)
        orden[static_cast<std::size_t>(vistaDe(c).posicionMenu - 1)] = &c;
    return orden;
}
