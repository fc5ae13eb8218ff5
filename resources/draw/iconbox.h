#pragma once

#include <array>

// The one description of the picture strip: its size and where each icon
// lies on it. The generator draws into these boxes, the pictures test checks
// the committed strips against them, and the window shows the strip at this
// size. Plain C++, so each of them can include it.

// Pixel extent of one category icon on the 1x strip, inclusive on every side.
// The window's invisible buttons are laid over these very rectangles, so an
// icon that strays outside its box would poke out from under its button.
struct IconBox {
    const char *name;
    int left, right, top, bottom;
    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
};

inline constexpr int kStripWidth = 487;
inline constexpr int kStripHeight = 59;

inline constexpr std::array<IconBox, 12> kIconBoxes = {{
    {"Explorador", 20, 48, 2, 33},
    {"Multimedia", 57, 86, 5, 34},
    {"Varios", 92, 121, 4, 32},
    {"D.O.S.", 129, 156, 6, 35},
    {"Sistema", 169, 200, 4, 36},
    {"Accesorios", 211, 230, 7, 33},
    {"Internet", 241, 270, 5, 34},
    {"Escritorio", 281, 311, 4, 33},
    {"Carpeta", 320, 350, 4, 36},
    {"Microsoft Word", 360, 388, 4, 36},
    {"Microsoft Excel", 397, 425, 4, 36},
    {"Microsoft Access", 437, 466, 5, 37},
}};
