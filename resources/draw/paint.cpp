#include "paint.h"

#include <QPolygonF>
#include <cmath>

int deviceScale(const QPainter &p)
{
    return int(std::lround(p.transform().m11()));
}

void fill(QPainter &p, qreal x, qreal y, qreal w, qreal h, const QColor &c)
{
    p.fillRect(QRectF(x, y, w, h), c);
}

void bevel(QPainter &p, const QRectF &r, const QColor &light, const QColor &dark, qreal t)
{
    fill(p, r.left(), r.top(), r.width(), t, light);
    fill(p, r.left(), r.top(), t, r.height(), light);
    fill(p, r.left(), r.bottom() - t, r.width(), t, dark);
    fill(p, r.right() - t, r.top(), t, r.height(), dark);
}

void pixels(QPainter &p, int x, int y, std::initializer_list<std::string_view> rows,
            std::initializer_list<PixelKey> keys)
{
    int row = 0;
    for (std::string_view line : rows) {
        for (int col = 0; col < int(line.size()); ++col) {
            for (const PixelKey &k : keys) {
                if (k.key == line[col]) {
                    fill(p, x + col, y + row, 1, 1, k.colour);
                    break;
                }
            }
        }
        ++row;
    }
}

void polygon(QPainter &p, std::initializer_list<QPointF> points, const QBrush &brush,
             const QPen &pen)
{
    p.save();
    p.setBrush(brush);
    p.setPen(pen);
    p.drawPolygon(QPolygonF(QList<QPointF>(points)));
    p.restore();
}
