#pragma once

#include <array>

// Pixel extent of one category icon on the 1x strip, inclusive on every side.
// The window's invisible buttons are laid over these very rectangles, so an
// icon that strays outside its box would poke out from under its button.
struct IconBox {
    int left, right, top, bottom;
    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
};

inline constexpr int kStripWidth = 487;
inline constexpr int kStripHeight = 59;

inline constexpr std::array<IconBox, 12> kIconBoxes = {{
    {20, 48, 2, 33},    // Explorador
    {57, 86, 5, 34},    // Multimedia
    {92, 121, 4, 32},   // Varios
    {129, 156, 6, 35},  // D.O.S.
    {169, 200, 4, 36},  // Sistema
    {211, 230, 7, 33},  // Accesorios
    {241, 270, 5, 34},  // Internet
    {281, 311, 4, 33},  // Escritorio
    {320, 350, 4, 36},  // Carpeta
    {360, 388, 4, 36},  // Microsoft Word
    {397, 425, 4, 36},  // Microsoft Excel
    {437, 466, 5, 37},  // Microsoft Access
}};
