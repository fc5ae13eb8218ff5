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

QRect Twips::aPixeles(const disposicion::Rect &rect) const
{
    return {aPixeles(rect.izquierda), aPixeles(rect.arriba), aPixeles(rect.ancho),
            aPixeles(rect.alto)};
}
