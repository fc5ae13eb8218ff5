// Start-up arithmetic and status-bar texts, without a display.
#include "arranque.h"

#include <gtest/gtest.h>

using arranque::colocar;

TEST(Arranque, PlacementCentresAcrossAndRaisesBy150Twips)
{
    struct Caso {
        double anchoPantalla, altoPantalla, ancho, alto;
        int izquierda, arriba;
    } casos[] = {
        {15360, 11520, 7335, 6735, 4012, 2242},     // free width 8025, free height 4485
        {4000, 3000, 7335, 6735, -1667, -2017},     // smaller screen: halved towards zero
        {7335, 6735 + 301, 7335, 6735, 0, 0},       // 1 left: halving drops the half, no rounding up
        {7335, 6735 + 299, 7335, 6735, 0, 0},       // -1: halved towards zero, not down to -1
        {7335, 6735 + 303, 7335, 6735, 0, 1},       // 3 left: halved to 1, not rounded to 2
        {7335 + 65536, 11520, 7335, 6735, 0, 2242}, // a left beyond 16 bits stays 0
        {7335 + 65534, 11520, 7335, 6735, 32767, 2242},
        {15360, 6735 + 300 - 65538, 7335, 6735, 4012, 0},  // a top below -32768 stays 0
        {15360, 11520.5, 7335, 6735, 4012, 2243},   // 4485.5 rounds to the even 4486
    };
    for (const Caso &c : casos) {
        const auto lugar = colocar(c.anchoPantalla, c.altoPantalla, c.ancho, c.alto);
        EXPECT_EQ(lugar.izquierda, c.izquierda) << c.anchoPantalla << " x " << c.altoPantalla;
        EXPECT_EQ(lugar.arriba, c.arriba) << c.anchoPantalla << " x " << c.altoPantalla;
    }
    EXPECT_EQ(colocar(15360, 11520 + 3, 7335, 6735).arriba, 2244);  // 4488 / 2
}

TEST(Arranque, DateTimeAndCaption)
{
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    const QString fecha = arranque::textoFecha(QDate(2026, 12, 3), espanol);
    EXPECT_TRUE(fecha.startsWith("03 - dic")) << fecha.toStdString();
    EXPECT_TRUE(fecha.endsWith(" - 2026")) << fecha.toStdString();
    EXPECT_EQ(arranque::textoFecha(QDate(2026, 1, 9), QLocale::c()), QString("09 - Jan - 2026"));
    EXPECT_EQ(arranque::textoHora(QTime(7, 5, 9), espanol), QString("7:05:09"));
    EXPECT_EQ(arranque::textoTitulo(), QString("Quindelo v.1.0.3"));
}
