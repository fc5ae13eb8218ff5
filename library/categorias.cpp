#include "categorias.h"

#include <algorithm>

namespace trucos {

const std::array<Categoria, cantidadCategorias> categorias = {{
    {1, "explorer", "cmdexplo", "mnuExplo", 5, "Explorador", "Explorador", "dat\\explorer.dat",
     "  EXPLORADOR  ", "a program window with a mouse arrow", false},
    {2, "multimedia", "cmdmulti", "mnuMulti", 10, "Multimedia", "Multimedia", "dat\\multimedia.dat",
     "  MULTIMEDIA  ", "a compact disc", true},
    {3, "curioso", "cmdcurio", "mnuVarios", 12, "Varios", "Varios", "dat\\varios.dat",
     "  VARIOS  ", "an open box with coloured shapes", true},
    {4, "dos", "cmddos", "mnuDos", 3, "D.O.S.", "D.O.S.", "dat\\dos.dat",
     "  D.O.S.  ", "the letters MS DOS", true},
    {5, "sistema", "cmdsystem", "mnuSystem", 11, "Sistema", "Sistema", "dat\\sistema.dat",
     "  SISTEMA  ", "a desktop computer", true},
    {6, "accesorios", "cmdacce", "mnuAcce", 1, "Accesorios", "Accesorios", "dat\\accesorios.dat",
     "  ACCESORIOS  ", "a two-drawer filing cabinet", true},
    {7, "internet", "cmdinternet", "mnuInter", 6, "Internet", "Internet", "dat\\internet.dat",
     "  INTERNET Y CORREO  ", "a globe", true},
    {8, "escritorio", "cmdescri", "mnuEscri", 4, "Escritorio", "Escritorio", "dat\\escritorio.dat",
     "  ESCRITORIO  ", "a desk lamp over a desk pad", true},
    {9, "carpeta", "cmdcarpe", "mnuCarpe", 2, "Carpetas y Archivos", "Carpeta", "dat\\carpeta.dat",
     "  CARPETAS Y ARCHIVOS ", "a cabinet of hanging folders", true},
    {10, "word", "cmdword", "mnuWord", 9, "Microsoft Word", "Microsoft Word", "dat\\word.dat",
     "  WORD  ", "a document marked W", true},
    {11, "excel", "cmdexcel", "mnuExcel", 8, "Microsoft Excel", "Microsoft Excel", "dat\\excel.dat",
     "  EXCEL  ", "a document marked X", true},
    {12, "access", "cmdaccess", "mnuAccess", 7, "Microsoft Access", "Microsoft Access", "dat\\access.dat",
     "  ACCESS  ", "a document with a key", true},
}};

namespace {

template <typename Campo>
const Categoria *buscar(Campo campo, std::string_view valor)
{
    const auto it = std::find_if(categorias.begin(), categorias.end(),
                                 [&](const Categoria &c) { return c.*campo == valor; });
    return it == categorias.end() ? nullptr : &*it;
}

} // namespace

const Categoria *porFranja(int franja)
{
    if (franja < 1 || franja > static_cast<int>(cantidadCategorias))
        return nullptr;
    return &categorias[static_cast<std::size_t>(franja - 1)];
}

const Categoria *porTitulo(std::string_view titulo) { return buscar(&Categoria::titulo, titulo); }
const Categoria *porLista(std::string_view nombre) { return buscar(&Categoria::lista, nombre); }
const Categoria *porBoton(std::string_view nombre) { return buscar(&Categoria::boton, nombre); }
const Categoria *porMenu(std::string_view nombre) { return buscar(&Categoria::menu, nombre); }

std::string rutaLocal(std::string_view archivo)
{
    std::string ruta(archivo);
    std::replace(ruta.begin(), ruta.end(), '\\', '/');
    return ruta;
}

} // namespace trucos
