#pragma once

#include <array>
#include <string_view>

// The window's layout as designed, in twips (1440 to the inch, 15 to the
// pixel at 96 dots per inch), measured from the top-left corner of the
// client area, below the menu bar.
namespace disposicion {

struct Rect {
    int izquierda, arriba, ancho, alto;
};

inline constexpr int anchoCliente = 7245;
inline constexpr int altoCliente = 5940;

inline constexpr Rect imagen{-30, 50, 7305, 885};
inline constexpr int altoImagenArrancada = 650;  // ends where the lists begin
inline constexpr Rect listas{90, 700, 7050, 1740};
inline constexpr Rect texto{90, 2520, 7050, 2385};
inline constexpr Rect barraInferior{90, 4980, 7095, 345};
inline constexpr Rect fecha{1440, 5025, 75, 240};
inline constexpr Rect titulo{3825, 5025, 105, 240};
inline constexpr Rect hora{5820, 5025, 405, 240};
inline constexpr Rect ojo{90, 5400, 7095, 495};
inline constexpr Rect agregar{3030, 2670, 1245, 525};
inline constexpr Rect borrar{4020, 720, 765, 525};
inline constexpr Rect guardar{1890, 1710, 1635, 435};

// The picture buttons over the strip's icons, in strip order (row 1 first).
inline constexpr std::array<Rect, 12> botones{{
    {150, 60, 615, 585},  {720, 0, 615, 675},   {1260, 60, 585, 585}, {1800, 0, 585, 675},
    {2430, 60, 585, 585}, {2970, 60, 585, 585}, {3510, 60, 615, 585}, {4110, 60, 615, 615},
    {4710, 60, 585, 585}, {5310, 60, 585, 585}, {5880, 60, 585, 585}, {6480, 60, 555, 585},
}};

// The controls that draw no window of their own, from the front-most to the
// rearmost; the mouse goes to the front-most one under the pointer.
inline constexpr std::array<std::string_view, 18> deAdelanteAAtras{
    "cmddos",  "cmdescri",  "cmdexcel",  "cmdexplo", "cmdword", "cmdsystem",
    "cmdmulti", "cmdinternet", "cmdcurio", "cmdcarpe", "cmdaccess", "cmdacce",
    "lblOjo",  "lblBarra_inferior", "lbldate", "lbltime", "lbltitulo", "Image1",
};

// The controls that can take the focus, in tab order.
inline constexpr std::array<std::string_view, 13> ordenTab{
    "multimedia", "texto", "sistema", "accesorios", "internet", "explorer", "escritorio",
    "carpeta",    "curioso", "dos",   "word",       "excel",    "access",
};

inline constexpr std::string_view textoOjo =
    "El autor no se responsabiliza por los da\u00f1os que pueda ocacionarle la puesta en "
    "pr\u00e1ctica de los trucos descriptos.  Tenga especial cuidado con el Registro de "
    "Windows, la Bios y el D.O.S.";

} // namespace disposicion
