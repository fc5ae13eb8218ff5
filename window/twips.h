#pragma once

#include "disposicion.h"

#include <QRect>

class QWidget;

// Converts the layout's twips to the pixels of the screen the window is on.
class Twips {
public:
    // From the screen's logical resolution: 15 twips to the pixel at 96 DPI.
    explicit Twips(const QWidget *ventana);
    explicit Twips(double twipsPorPixel) : porPixel(twipsPorPixel) {}

    int aPixeles(int twips) const;
    QRect aPixeles(const disposicion::Rect &rect) const;

    double porPixel;
};
