#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <initializer_list>
#include <string_view>

// Every icon painter works in the icon's own 1x pixel grid; the painter's
// transform decides whether that grid lands on 1 or 2 device pixels.
int deviceScale(const QPainter &p);
inline bool fineScale(const QPainter &p) { return deviceScale(p) > 1; }

void fill(QPainter &p, qreal x, qreal y, qreal w, qreal h, const QColor &c);

// Classic raised edge: light along the top and left, dark along the bottom
// and right, `t` logical pixels thick, drawn just inside `r`.
void bevel(QPainter &p, const QRectF &r, const QColor &light, const QColor &dark, qreal t = 1);

struct PixelKey {
    char key;
    QColor colour;
};

// Hand-placed pixels for details that a rasteriser cannot get right at 1x.
// One character per logical pixel; '.' and ' ' leave the pixel alone.
void pixels(QPainter &p, int x, int y, std::initializer_list<std::string_view> rows,
            std::initializer_list<PixelKey> keys);

void polygon(QPainter &p, std::initializer_list<QPointF> points, const QBrush &brush,
             const QPen &pen = Qt::NoPen);

namespace ink {
inline const QColor black{0, 0, 0};
inline const QColor white{255, 255, 255};
inline const QColor silver{192, 192, 192};
inline const QColor grey{128, 128, 128};
inline const QColor darkGrey{64, 64, 64};
inline const QColor navy{0, 0, 128};
inline const QColor blue{0, 0, 255};
inline const QColor teal{0, 128, 128};
inline const QColor green{0, 128, 0};
inline const QColor lime{0, 255, 0};
inline const QColor red{255, 0, 0};
inline const QColor maroon{128, 0, 0};
inline const QColor yellow{255, 255, 0};
inline const QColor olive{128, 128, 0};
inline const QColor purple{128, 0, 128};
inline const QColor fuchsia{255, 0, 255};
inline const QColor aqua{0, 255, 255};
}  // namespace ink
