// The icons that show a screen of some kind: a program window, the DOS
// prompt and the desktop computer.
#include "stripicons.h"

#include "glyphs.h"
#include "paint.h"

#include <QLinearGradient>

using namespace ink;

namespace {

const QColor titleEnd{16, 132, 208};
const QColor folderYellow{255, 224, 96};
const QColor folderShade{192, 152, 32};

void titleBar(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, navy);
    g.setColorAt(1, titleEnd);
    p.fillRect(r, g);
}

void smallFolder(QPainter &p, qreal x, qreal y)
{
    fill(p, x, y, 2, 1, folderShade);
    fill(p, x, y + 1, 4, 2, folderYellow);
    fill(p, x, y + 2, 4, 1, folderShade);
}

void arrowCursor(QPainter &p, qreal x, qreal y)
{
    if (fineScale(p)) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(x, y);
        QPen pen(black, 1.0);
        pen.setJoinStyle(Qt::MiterJoin);
        polygon(p, {{0.5, 0.5}, {11.5, 11.5}, {7.5, 11.5}, {10.6, 18.6}, {8.6, 19.8},
                    {5.6, 12.9}, {0.5, 16.8}},
                white, pen);
        p.restore();
        return;
    }
    pixels(p, int(x), int(y),
           {"B...........",
            "BB..........",
            "BWB.........",
            "BWWB........",
            "BWWWB.......",
            "BWWWWB......",
            "BWWWWWB.....",
            "BWWWWWWB....",
            "BWWWWWWWB...",
            "BWWWWWWWWB..",
            "BWWWWWWWWWB.",
            "BWWWWWWBBBBB",
            "BWWWBWWB....",
            "BWWBBWWB....",
            "BWB..BWWB...",
            "BB...BWWB...",
            "B.....BWWB..",
            "......BWWB..",
            ".......BWWB.",
            "........BB.."},
           {{'B', black}, {'W', white}});
}

}  // namespace

void drawExplorerIcon(QPainter &p)
{
    // The window: raised grey frame, title bar, menu line, sunken two-pane
    // client area like the file explorer's tree and contents.
    fill(p, 0, 0, 29, 23, silver);
    bevel(p, QRectF(0, 0, 29, 23), white, grey);
    titleBar(p, QRectF(2, 2, 25, 5));
    fill(p, 3, 3, 3, 3, folderYellow);
    fill(p, 22, 3, 4, 3, silver);
    if (fineScale(p)) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(black, 0.5));
        p.drawLine(QPointF(23.0, 3.5), QPointF(25.0, 5.5));
        p.drawLine(QPointF(25.0, 3.5), QPointF(23.0, 5.5));
        p.restore();
    } else {
        fill(p, 23, 4, 2, 1, black);
    }
    fill(p, 3, 8, 3, 1, darkGrey);
    fill(p, 8, 8, 4, 1, darkGrey);
    fill(p, 14, 8, 3, 1, darkGrey);

    fill(p, 2, 10, 25, 11, white);
    fill(p, 2, 10, 25, 1, grey);
    fill(p, 2, 10, 1, 11, grey);
    fill(p, 10, 11, 1, 10, silver);
    // Tree pane: a drive with its folders hanging off a dotted line.
    fill(p, 3, 11, 5, 2, silver);
    fill(p, 4, 12, 1, 1, lime);
    for (int y = 13; y < 19; y += 2)
        fill(p, 4, y, 1, 1, grey);
    fill(p, 5, 15, 1, 1, grey);
    fill(p, 5, 18, 1, 1, grey);
    smallFolder(p, 6, 14);
    smallFolder(p, 6, 17);
    // Contents pane: a list of folders and files.
    for (int row = 0; row < 3; ++row) {
        const int y = 12 + row * 3;
        fill(p, 12, y, 3, 2, row == 2 ? silver : folderYellow);
        fill(p, 16, y, 8, 1, row == 0 ? navy : grey);
    }

    arrowCursor(p, 16, 13);
}

void drawDosIcon(QPainter &p)
{
    // A DOS box: grey frame, title bar, and the name in the console's colours.
    fill(p, 0, 0, 28, 30, silver);
    bevel(p, QRectF(0, 0, 28, 30), white, grey);
    titleBar(p, QRectF(2, 2, 24, 4));
    fill(p, 3, 3, 2, 2, silver);
    fill(p, 2, 7, 24, 21, black);
    drawText(p, (28 - textWidth("MS", 2)) / 2, 8, "MS", 2, white);
    drawText(p, (28 - textWidth("DOS", 2)) / 2, 18, "DOS", 2, yellow);
}

void drawComputerIcon(QPainter &p)
{
    const QColor beige{224, 216, 184};
    const QColor beigeLight{248, 244, 228};
    const QColor beigeDark{150, 140, 110};
    const QColor screen{0, 128, 128};

    // Monitor.
    fill(p, 4, 0, 24, 20, beige);
    bevel(p, QRectF(4, 0, 24, 20), beigeLight, beigeDark);
    fill(p, 7, 3, 18, 13, beigeDark);
    fill(p, 8, 4, 17, 12, screen);
    // A tiny window on the screen's desktop.
    fill(p, 10, 6, 9, 6, silver);
    fill(p, 10, 6, 9, 1, navy);
    fill(p, 11, 8, 7, 3, white);
    fill(p, 8, 15, 17, 1, QColor(0, 96, 96));
    fill(p, 24, 17, 2, 1, lime);
    // Neck.
    fill(p, 12, 20, 8, 2, beigeDark);
    // System unit.
    fill(p, 0, 22, 32, 8, beige);
    bevel(p, QRectF(0, 22, 32, 8), beigeLight, beigeDark);
    fill(p, 3, 24, 9, 1, darkGrey);
    fill(p, 3, 26, 9, 1, darkGrey);
    fill(p, 22, 25, 3, 2, beigeDark);
    fill(p, 27, 25, 2, 1, lime);
    // Keyboard.
    fill(p, 2, 30, 28, 3, beigeLight);
    fill(p, 2, 32, 28, 1, beigeDark);
    for (int x = 4; x < 28; x += 2)
        fill(p, x, 31, 1, 1, grey);
}
