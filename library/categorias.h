#pragma once

#include <array>
#include <string>
#include <string_view>

namespace trucos {

// One of the twelve fixed categories: its data file and every window item
// that leads to it. The window builds its lists, picture buttons and menu
// items from this table, so a category is described in exactly one place.
struct Categoria {
    int franja;                  // 1..12, left to right on the picture strip
    std::string_view lista;      // objectName of its title list
    std::string_view boton;      // objectName of its transparent picture button
    std::string_view menu;       // objectName of its "&Trucos" menu item
    int posicionMenu;            // 1 = top of the "&Trucos" submenu
    std::string_view textoMenu;  // caption of that menu item
    std::string_view titulo;     // status-bar title; the key of recargar()
    std::string_view archivo;    // data file, as the program has always named it
    std::string_view pista;      // tooltip of the picture button, blanks included
    std::string_view icono;      // what the strip shows for it
    bool tomaFoco;               // whether a switch to it focuses its list
};

inline constexpr std::size_t cantidadCategorias = 12;

extern const std::array<Categoria, cantidadCategorias> categorias;

// franja 1..12; anything else gives nullptr.
const Categoria *porFranja(int franja);
// Exact, case-sensitive comparison, no trimming.
const Categoria *porTitulo(std::string_view titulo);
const Categoria *porLista(std::string_view nombre);
const Categoria *porBoton(std::string_view nombre);
const Categoria *porMenu(std::string_view nombre);

// The table writes paths the Windows way ("dat\explorer.dat"); on this host
// the same file is "dat/explorer.dat" below the current directory.
std::string rutaLocal(std::string_view archivo);

} // namespace trucos
