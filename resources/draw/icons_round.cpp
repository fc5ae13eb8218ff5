// The round icons: the compact disc and the globe.
#include "stripicons.h"

#include "paint.h"

#include <QConicalGradient>
#include <QPainterPath>
#include <QRadialGradient>

using namespace ink;

void drawDiscIcon(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(15, 15);

    // The rainbow sheen of a pressed disc: two opposite bands of colour
    // on silver.
    QConicalGradient sheen(c, 40);
    const QColor base{212, 212, 220};
    const QColor dim{168, 168, 180};
    sheen.setColorAt(0.00, base);
    sheen.setColorAt(0.06, QColor(128, 255, 255));
    sheen.setColorAt(0.11, QColor(255, 255, 128));
    sheen.setColorAt(0.16, QColor(255, 128, 255));
    sheen.setColorAt(0.24, base);
    sheen.setColorAt(0.38, dim);
    sheen.setColorAt(0.50, base);
    sheen.setColorAt(0.56, QColor(128, 255, 255));
    sheen.setColorAt(0.61, QColor(255, 255, 128));
    sheen.setColorAt(0.66, QColor(255, 128, 255));
    sheen.setColorAt(0.74, base);
    sheen.setColorAt(0.88, dim);
    sheen.setColorAt(1.00, base);
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawEllipse(QRectF(0, 0, 30, 30));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 120, 132), 1));
    p.drawEllipse(QRectF(0.5, 0.5, 29, 29));

    // Clear plastic hub and the hole through which the background shows.
    p.setPen(QPen(QColor(150, 150, 160), 1));
    p.setBrush(QColor(236, 240, 248));
    p.drawEllipse(c, 6.5, 6.5);
    p.setPen(QPen(QColor(190, 190, 200), 1));
    p.setBrush(QColor(200, 204, 214));
    p.drawEllipse(c, 4.0, 4.0);
    p.setPen(QPen(grey, 1));
    p.setBrush(black);
    p.drawEllipse(c, 2.5, 2.5);
}

void drawGlobeIcon(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ball(0, 0, 30, 30);
    const QPointF c(15, 15);

    QRadialGradient sea(c, 15, QPointF(10, 9));
    sea.setColorAt(0.0, QColor(120, 200, 255));
    sea.setColorAt(0.55, QColor(0, 96, 224));
    sea.setColorAt(1.0, QColor(0, 24, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(ball);

    p.save();
    QPainterPath clip;
    clip.addEllipse(ball);
    p.setClipPath(clip, Qt::IntersectClip);

    QRadialGradient land(c, 15, QPointF(10, 9));
    land.setColorAt(0.0, QColor(144, 240, 96));
    land.setColorAt(0.6, QColor(32, 176, 32));
    land.setColorAt(1.0, QColor(0, 96, 0));
    const QBrush g(land);
    // North and South America, Greenland, Europe and Africa.
    polygon(p, {{4, 8}, {8, 5}, {14, 4.5}, {17, 6}, {16.5, 9}, {14, 10.5}, {12.5, 13}, {13.5, 15},
                {11, 14.5}, {9, 12}, {6, 11}, {4, 12}},
            g);
    polygon(p, {{13, 16}, {16.5, 16.5}, {19.5, 19}, {18.5, 22}, {16, 25}, {15, 28.5}, {14, 24.5},
                {12.5, 20}},
            g);
    polygon(p, {{16, 2.5}, {19.5, 1.5}, {21, 3.5}, {18.5, 5}}, g);
    polygon(p, {{22, 7}, {25, 5}, {28.5, 7}, {27, 10}, {24, 11}, {22.5, 10}}, g);
    polygon(p, {{22.5, 12.5}, {27, 12}, {30, 15}, {29, 20}, {26.5, 25}, {25, 22}, {24, 17.5},
                {22, 15.5}},
            g);

    // Lines of latitude and longitude.
    p.setBrush(Qt::NoBrush);
    const qreal hair = fineScale(p) ? 0.5 : 1.0;
    p.setPen(QPen(QColor(255, 255, 255, fineScale(p) ? 80 : 48), hair));
    p.drawEllipse(c, 7.5, 15);
    p.drawLine(QPointF(15, 0), QPointF(15, 30));
    p.drawLine(QPointF(0, 15), QPointF(30, 15));
    p.drawEllipse(QRectF(2, 6, 26, 3));
    p.drawEllipse(QRectF(2, 21, 26, 3));

    // Shine.
    QRadialGradient shine(QPointF(9.5, 8.5), 6);
    shine.setColorAt(0, QColor(255, 255, 255, 170));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(9.5, 8.5), 6, 6);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 32, 96), 1));
    p.drawEllipse(QRectF(0.5, 0.5, 29, 29));
}
