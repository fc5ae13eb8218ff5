#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

// The start-up arithmetic and the status-bar texts, kept apart from the
// widgets so they can be checked without a display.
namespace arranque {

// Where the window goes on a screen of `anchoPantalla` x `altoPantalla`
// twips when it is `ancho` x `alto` twips from frame to frame: centred
// across, and 150 twips above centre down the screen. A coordinate that
// does not fit a 16-bit signed number stays 0.
struct Colocacion {
    int izquierda = 0;
    int arriba = 0;
};
Colocacion colocar(double anchoPantalla, double altoPantalla, double ancho, double alto);

// "dd - mmm - yyyy", the month's short name in the locale's language.
QString textoFecha(const QDate &fecha, const QLocale &idioma = QLocale::system());
// The time in the locale's own format, with seconds.
QString textoHora(const QTime &hora, const QLocale &idioma = QLocale::system());
// "Quindelo v.1.0.3", from the program's version numbers.
QString textoTitulo();

} // namespace arranque
