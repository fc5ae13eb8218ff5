#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

Twips::Twips(const QWidget *ventana) : porPixel(15.0)
{
    const QScreen *pantalla = ventana && ventana->screen() ? ventana->screen()
                                                           : QGuiApplication::primaryScreen();
    if (pantalla && pantalla->logicalDotsPerInchX() > 0)
        porPixel = 1440.0 / pantalla->logicalDotsPerInchX();
}

int Twips::aPixeles(int twips) const { return static_cast<int>(std::lround(twips / porPixel)); }

// Edges are converted, not sizes, so controls that meet in twips still
// meet in pixels.
QRect Twips::aPixeles(const disposicion::Rect &rect) const
{
    const int izquierda = aPixeles(rect.izquierda);
    const int arriba = aPixeles(rect.arriba);
    return {izquierda, arriba, aPixeles(rect.izquierda + rect.ancho) - izquierda,
            aPixeles(rect.arriba + rect.alto) - arriba};
}
