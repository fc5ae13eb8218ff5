// The three document icons: a page with a folded corner, marked with the
// sign of the program that made it.
#include "stripicons.h"

#include "glyphs.h"
#include "paint.h"

#include <QPainterPath>

using namespace ink;

namespace {

constexpr int kFold = 6;

// A portrait page `w` wide at column x, `h` high, its top-right corner
// folded down.
void page(QPainter &p, int x, int w, int h)
{
    const int r = x + w;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, fineScale(p));
    polygon(p, {{qreal(x), 0}, {qreal(r - kFold), 0}, {qreal(r), qreal(kFold)}, {qreal(r), qreal(h)},
                {qreal(x), qreal(h)}},
            grey);
    polygon(p, {{x + 1.0, 1}, {r - kFold - 0.4, 1}, {r - 1.0, kFold + 0.4}, {r - 1.0, h - 1.0},
                {x + 1.0, h - 1.0}},
            white);
    polygon(p, {{qreal(r - kFold), 0}, {qreal(r), qreal(kFold)}, {qreal(r - kFold), qreal(kFold)}},
            silver);
    p.restore();
    fill(p, r - kFold, 0, 1, kFold + 1, grey);
    fill(p, r - kFold, kFold, kFold + 1, 1, grey);
}

void badge(QPainter &p, qreal x, qreal y, const QColor &face, char letter)
{
    fill(p, x, y, 14, 14, face);
    bevel(p, QRectF(x, y, 14, 14), face.lighter(160), face.darker(170));
    const int w = glyphWidth(letter);
    drawText(p, x + (14 - w) / 2, y + 3, std::string_view(&letter, 1), 0, white);
}

void textLines(QPainter &p, int x0, int x1, int fromY, int toY, const QColor &c)
{
    for (int y = fromY; y <= toY; y += 3)
        fill(p, x0, y, x1 - x0, 1, c);
}

}  // namespace

void drawWordIcon(QPainter &p)
{
    page(p, 5, 24, 33);
    const QColor ink{96, 96, 160};
    fill(p, 8, 4, 14, 1, ink);
    textLines(p, 8, 26, 8, 17, ink);
    textLines(p, 16, 26, 20, 30, ink);
    badge(p, 0, 19, QColor(0, 64, 200), 'W');
}

void drawExcelIcon(QPainter &p)
{
    page(p, 5, 24, 33);
    const QColor gridLine{144, 200, 144};
    const QColor header{208, 240, 208};
    fill(p, 8, 8, 18, 3, header);
    for (int y = 8; y <= 29; y += 3)
        fill(p, 8, y, 18, 1, gridLine);
    for (int x = 8; x <= 26; x += 6)
        fill(p, x, 8, 1, 22, gridLine);
    fill(p, 8, 4, 11, 1, QColor(0, 128, 0));
    badge(p, 0, 19, QColor(0, 136, 0), 'X');
}

void drawAccessIcon(QPainter &p)
{
    page(p, 6, 24, 33);
    // A small form: a title bar and field boxes.
    const QColor form{128, 0, 64};
    fill(p, 9, 4, 12, 2, form);
    for (int y = 9; y <= 25; y += 4) {
        fill(p, 9, y, 5, 1, QColor(160, 160, 176));
        fill(p, 15, y - 1, 12, 3, QColor(176, 176, 192));
        fill(p, 16, y, 10, 1, white);
    }

    // A brass key lying across the lower-left corner.
    const QColor brass{232, 184, 32};
    const QColor brassLight{255, 240, 150};
    const QColor brassDark{150, 100, 0};
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(5.2, 27.6);
    p.rotate(-38);
    QPainterPath key;
    key.setFillRule(Qt::OddEvenFill);
    key.addEllipse(QPointF(0, 0), 5.2, 5.2);
    key.addEllipse(QPointF(-1, 0), 1.8, 1.8);
    QPainterPath shaft;
    shaft.addRect(QRectF(4, -1.5, 16, 3));
    shaft.addRect(QRectF(13, 1.5, 2.5, 3));
    shaft.addRect(QRectF(17, 1.5, 2.5, 4));
    key = key.united(shaft);
    p.fillPath(key, brassDark);
    p.translate(-0.4, -0.4);
    p.scale(0.93, 0.93);
    p.fillPath(key, brass);
    p.setPen(QPen(brassLight, 1));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-4, -4, 8, 8), 60 * 16, 120 * 16);
    p.drawLine(QPointF(5, -0.6), QPointF(19, -0.6));
    p.restore();
}
