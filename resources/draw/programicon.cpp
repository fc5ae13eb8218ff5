#include "programicon.h"

#include "palette16.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <string_view>

namespace {

// Pixel art of the small icons, one picture per size: a hat scaled down
// from a larger one loses its stars and its outline, so each size is placed
// pixel by pixel. Each letter names a colour of palette16.h; '.' is
// transparent.
constexpr std::array<std::string_view, 32> kArt32 = {
    "................................",
    ".............k..............r...",
    "............knk.................",
    "............knk.......r.......f.",
    "............knk...........y..fff",
    "...........kbnk....y......y...f.",
    "...........kbnnk........yywyy...",
    "...........kbnnk..........y.....",
    "..........kbnnnk.....c....y.....",
    "..........kbynnk....ccc.........",
    "..........kywynk.....c.........w",
    ".........kbnynnnk.......l....ws.",
    ".........kbnnnnnk......lll...ws.",
    "........kbbnnnynk.......l...ws..",
    "........kbbnnnnnk...........dk..",
    "........kbbnnnnnk......f....dk..",
    ".......kbbynnnnnnk.........dk...",
    ".......kbywynnnnnk.........dk...",
    ".......kbbynnnnnnk........dk....",
    "......kbbnnnnnnnnk........dk....",
    "......kbbnnnnnynnk........dk....",
    "....kkkbbnnnnnnnnnkk.....dk.....",
    ".kkknkbbnnnnnnnnnnknkkk..dk.....",
    "kbnnnkbbnnnnnnnnnnknnnnk.dk.....",
    "kbbnnnkkbnnnnnnnkknnnnnkdk......",
    "kbbbnnnnkkkkkkkknnnnnnnkdk......",
    ".kkkbnnnnnnnnnnnnnnnkkkdk.......",
    "....kkkkkkkkkkkkkkkk...dk.......",
    ".......................dk.......",
    "......................ws........",
    "......................ws........",
    "................................",
};

constexpr std::array<std::string_view, 16> kArt16 = {
    ".....k........r.",
    "....knk...y.....",
    "....knk..yyy...f",
    "...kbnk...y...ws",
    "...kbnnk......ws",
    "...kbynk.c...dk.",
    "..kbywynk....dk.",
    "..kbbynnk...dk..",
    "..kbnnnnk...dk..",
    ".kbbnnnnnk.dk...",
    ".kbnnnynnk.dk...",
    "kkbbnnnnnkkdk...",
    "kbnkkkkkknkdk...",
    ".kkkkkkkkkdk....",
    "..........ws....",
    "..........ws....",
};

constexpr std::array<std::string_view, 24> kArt24 = {
    "........................",
    "..........k.........r...",
    ".........knk............",
    ".........knk.......y...f",
    "........kbnk......yyy...",
    "........kbnnk......y....",
    "........kbynk...........",
    ".......kbywynk..c.....ws",
    ".......kbbynnk........ws",
    ".......kbnnnnk.......dk.",
    "......kbbnnnnnk......dk.",
    "......kbbnnnynk..l..dk..",
    "......kbnnnnnnk.....dk..",
    ".....kbbynnnnnnk...dk...",
    ".....kbywynnnnnk...dk...",
    "....kbbbynnnnnnnk.dk....",
    "...kkbbnnnnnnnnnkkdk....",
    ".kkknkbbnnnnnnnnknkdk...",
    "kbnnnkkbnnnnnnkknnkdk...",
    "kbbnnnnkkkkkkkknnnndk...",
    ".kkkbnnnnnnnnnnnnkdk....",
    "....kkkkkkkkkkkkk.dk....",
    ".................ws.....",
    ".................ws.....",
};

template <std::size_t N>
constexpr bool isSquare(const std::array<std::string_view, N> &art)
{
    for (std::string_view row : art)
        if (row.size() != N)
            return false;
    return true;
}
static_assert(isSquare(kArt16) && isSquare(kArt24) && isSquare(kArt32));

int paletteIndex(char c)
{
    constexpr std::string_view keys = "kmgonptsdrlybfcw";
    const auto at = keys.find(c);
    return at == std::string_view::npos ? -1 : int(at);
}

QPainterPath star(QPointF centre, qreal outer, qreal inner, int points, qreal turn = 0)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = turn + M_PI * i / points - M_PI / 2;
        const QPointF pt = centre + QPointF(r * std::cos(a), r * std::sin(a));
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    return path;
}

template <std::size_t N>
QImage fromArt(const std::array<std::string_view, N> &art)
{
    const int n = int(N);
    QImage img(n, n, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int i = paletteIndex(art[y][x]);
            if (i >= 0)
                img.setPixel(x, y, kPalette16[i]);
        }
    return img;
}

// Straight alpha, channel by channel in integers. QImage::convertToFormat()
// divides by alpha through the processor's approximate reciprocal where it
// has SSE4.1, and that estimate's last bits differ from one processor to
// another: a channel lying exactly halfway between two values came out one
// higher on one machine than on another, and the committed icons could not
// be drawn again. qUnpremultiply() gives the same bytes everywhere.
QImage unpremultiplied(const QImage &premultiplied)
{
    QImage straight(premultiplied.size(), QImage::Format_ARGB32);
    for (int y = 0; y < straight.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(straight.scanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            out[x] = qUnpremultiply(in[x]);
    }
    return straight;
}

}  // namespace

QImage programIcon16() { return fromArt(kArt16); }

QImage programIcon24() { return fromArt(kArt24); }

QImage programIcon32() { return fromArt(kArt32); }

QImage programIcon64() { return programIconPainted(64); }

QImage programIconPainted(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Laid out in the pixels of the 64 x 64 picture; the painter draws the
    // same curves at the size asked for, so every size is rendered, none scaled.
    p.scale(size / 64.0, size / 64.0);
    const QColor outline(0, 0, 24);

    // Brim, back half.
    QLinearGradient brimShade(0, 42, 0, 58);
    brimShade.setColorAt(0, QColor(40, 60, 200));
    brimShade.setColorAt(1, QColor(0, 0, 96));
    p.setPen(QPen(outline, 1.6));
    p.setBrush(brimShade);
    p.drawEllipse(QRectF(1, 42, 47, 15));

    // Cone, lit from the left.
    QPainterPath cone;
    cone.moveTo(27, 2.5);
    cone.cubicTo(24, 12, 16, 30, 10.5, 48);
    cone.cubicTo(18, 51.5, 30, 51.5, 37.5, 48);
    cone.cubicTo(35, 34, 32, 16, 27, 2.5);
    QLinearGradient coneShade(10, 0, 38, 0);
    coneShade.setColorAt(0, QColor(48, 72, 230));
    coneShade.setColorAt(0.35, QColor(0, 0, 150));
    coneShade.setColorAt(1, QColor(0, 0, 80));
    p.setBrush(coneShade);
    p.drawPath(cone);

    // Stars on the hat.
    p.setPen(QPen(QColor(160, 120, 0), 0.8));
    p.setBrush(QColor(255, 240, 0));
    p.drawPath(star({24.5, 21}, 4.2, 1.8, 5));
    p.drawPath(star({20, 36}, 3.6, 1.5, 5, 0.3));
    p.drawPath(star({30, 29}, 2.4, 1.0, 5, 0.2));
    p.drawPath(star({27.5, 42}, 2.2, 0.9, 5));

    // Brim, front lip in front of the cone's foot.
    QPainterPath lip;
    lip.moveTo(1.8, 49.5);
    lip.cubicTo(6, 58, 43, 58, 47.2, 49.5);
    lip.cubicTo(43, 54, 6, 54, 1.8, 49.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 110, 255, 160));
    p.drawPath(lip);
    p.setPen(QPen(outline, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(10.5, 44, 27, 8), 180 * 16, 180 * 16);

    // The wand: black with white tips.
    const QPointF foot(45, 61), tip(59, 23);
    QPen wand(QColor(16, 16, 16), 4.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(wand);
    p.drawLine(foot, tip);
    const QPointF dir = (tip - foot) / std::hypot(tip.x() - foot.x(), tip.y() - foot.y());
    wand.setColor(Qt::white);
    wand.setWidth(3);
    p.setPen(wand);
    p.drawLine(tip - dir * 4.5, tip);
    p.drawLine(foot, foot + dir * 3.5);
    p.setPen(QPen(QColor(140, 140, 140), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot + dir * 5 + QPointF(-1, -0.4), tip - dir * 6 + QPointF(-1, -0.4));

    // Sparks from the tip: a glow, then stars and dots of every colour.
    QRadialGradient glow(tip, 9);
    glow.setColorAt(0, QColor(255, 255, 200, 220));
    glow.setColorAt(1, QColor(255, 255, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(tip, 9, 9);
    struct Spark {
        QPointF at;
        qreal size;
        QColor colour;
    };
    const Spark sparks[] = {
        {{52, 12}, 5.5, QColor(255, 255, 0)},  {{61, 8}, 3.5, QColor(255, 0, 255)},
        {{42, 18}, 3.5, QColor(0, 255, 255)},  {{48, 25}, 3.0, QColor(0, 255, 0)},
        {{44, 6}, 2.5, QColor(255, 64, 64)},   {{57, 2.5}, 2.2, QColor(255, 128, 0)},
        {{38, 9}, 2.0, QColor(255, 255, 255)}, {{62, 30}, 2.2, QColor(255, 255, 0)},
    };
    for (const Spark &s : sparks) {
        p.setBrush(s.colour);
        p.drawPath(star(s.at, s.size, s.size * 0.28, 4));
    }
    const Spark dots[] = {
        {{47, 31}, 1.0, QColor(255, 0, 255)}, {{36, 14}, 0.9, QColor(255, 255, 0)},
        {{55, 17}, 1.0, QColor(255, 255, 255)}, {{49, 3}, 0.9, QColor(0, 255, 255)},
        {{63, 17}, 0.9, QColor(0, 255, 0)},
    };
    for (const Spark &d : dots) {
        p.setBrush(d.colour);
        p.drawEllipse(d.at, d.size, d.size);
    }
    p.end();
    return unpremultiplied(img);
}

QImage themeIcon(int size)
{
    switch (size) {
    case 16: return programIcon16();
    case 24: return programIcon24();
    case 32: return programIcon32();
    default: return programIconPainted(size);
    }
}
