#include "glyphs.h"

#include "paint.h"

#include <QPainterPath>
#include <QPolygonF>
#include <array>

namespace {

struct Glyph {
    char letter;
    int width;
    std::array<std::string_view, kGlyphHeight> rows;
};

constexpr std::array<Glyph, 6> kGlyphs = {{
    {'M', 7, {"##...##", "###.###", "#######", "##.#.##", "##...##",
              "##...##", "##...##", "##...##", "##...##"}},
    {'S', 6, {".####.", "##..##", "##....", "###...", ".####.",
              "...###", "....##", "##..##", ".####."}},
    {'D', 6, {"#####.", "##..##", "##..##", "##..##", "##..##",
              "##..##", "##..##", "##..##", "#####."}},
    {'O', 6, {".####.", "##..##", "##..##", "##..##", "##..##",
              "##..##", "##..##", "##..##", ".####."}},
    {'W', 10, {"##......##", "##......##", "##......##", "##..##..##", "##..##..##",
               "##.####.##", "##########", ".###..###.", ".##....##."}},
    {'X', 9, {"##.....##", "##.....##", ".##...##.", "..##.##..", "...###...",
              "..##.##..", ".##...##.", "##.....##", "##.....##"}},
}};

const Glyph *find(char letter)
{
    for (const Glyph &g : kGlyphs)
        if (g.letter == letter)
            return &g;
    return nullptr;
}

QPainterPath outline(char letter)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    auto poly = [&path](std::initializer_list<QPointF> pts) {
        path.addPolygon(QPolygonF(QList<QPointF>(pts)));
        path.closeSubpath();
    };
    switch (letter) {
    case 'M':
        poly({{0, 9}, {0, 0}, {2, 0}, {3.5, 3}, {5, 0}, {7, 0}, {7, 9}, {5, 9},
              {5, 3.6}, {3.5, 6.6}, {2, 3.6}, {2, 9}});
        break;
    case 'S': {
        QPainterPath centre;
        centre.moveTo(5.1, 2.0);
        centre.cubicTo(4.6, 1.2, 3.8, 1.0, 3.0, 1.0);
        centre.cubicTo(1.8, 1.0, 1.0, 1.6, 1.0, 2.6);
        centre.cubicTo(1.0, 4.6, 5.0, 4.2, 5.0, 6.4);
        centre.cubicTo(5.0, 7.4, 4.2, 8.0, 3.0, 8.0);
        centre.cubicTo(2.1, 8.0, 1.3, 7.7, 0.9, 7.0);
        QPainterPathStroker stroker;
        stroker.setWidth(2.0);
        stroker.setCapStyle(Qt::FlatCap);
        path = stroker.createStroke(centre);
        break;
    }
    case 'D':
        path.setFillRule(Qt::OddEvenFill);
        path.moveTo(0, 0);
        path.lineTo(3, 0);
        path.cubicTo(5.2, 0, 6, 1.8, 6, 4.5);
        path.cubicTo(6, 7.2, 5.2, 9, 3, 9);
        path.lineTo(0, 9);
        path.closeSubpath();
        path.moveTo(2, 2);
        path.lineTo(3, 2);
        path.cubicTo(3.7, 2, 4, 3, 4, 4.5);
        path.cubicTo(4, 6, 3.7, 7, 3, 7);
        path.lineTo(2, 7);
        path.closeSubpath();
        break;
    case 'O':
        path.setFillRule(Qt::OddEvenFill);
        path.addRoundedRect(QRectF(0, 0, 6, 9), 3, 3.2);
        path.addRoundedRect(QRectF(2, 2, 2, 5), 1, 1.4);
        break;
    case 'W':
        poly({{0, 0}, {2, 0}, {3, 6}, {4.2, 2}, {5.8, 2}, {7, 6}, {8, 0}, {10, 0},
              {8.3, 9}, {6.3, 9}, {5, 4.8}, {3.7, 9}, {1.7, 9}});
        break;
    case 'X':
        poly({{0, 0}, {2.3, 0}, {9, 9}, {6.7, 9}});
        poly({{6.7, 0}, {9, 0}, {2.3, 9}, {0, 9}});
        break;
    }
    return path;
}

}  // namespace

int glyphWidth(char letter)
{
    const Glyph *g = find(letter);
    return g ? g->width : 0;
}

int textWidth(std::string_view text, int gap)
{
    int w = 0;
    for (char c : text)
        w += glyphWidth(c);
    return text.empty() ? 0 : w + gap * int(text.size() - 1);
}

void drawText(QPainter &p, qreal x, qreal y, std::string_view text, int gap, const QColor &colour)
{
    for (char c : text) {
        const Glyph *g = find(c);
        if (!g)
            continue;
        if (fineScale(p)) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(x, y);
            p.fillPath(outline(c), colour);
            p.restore();
        } else {
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int col = 0; col < g->width; ++col)
                    if (g->rows[row][col] == '#')
                        fill(p, x + col, y + row, 1, 1, colour);
        }
        x += g->width + gap;
    }
}
