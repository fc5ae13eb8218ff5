// The icons of things found around a desk: the box of odds and ends, the
// filing cabinet, the lamp over the desk pad and the drawer of hanging
// folders.
#include "stripicons.h"

#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

using namespace ink;

void drawBoxIcon(QPainter &p)
{
    const QColor card{216, 168, 96};
    const QColor cardLight{236, 200, 136};
    const QColor cardMid{184, 128, 64};
    const QColor cardSide{148, 96, 48};
    const QColor inside{96, 56, 16};

    p.setRenderHint(QPainter::Antialiasing);
    // Back flap standing up, then the dark inside of the box.
    polygon(p, {{9, 13}, {26, 13}, {27.5, 7.5}, {10.5, 7.5}}, cardSide);
    polygon(p, {{4, 17}, {21, 17}, {26, 13}, {9, 13}}, inside);

    // The shapes inside: a green pyramid, a blue cube, a red ball, a star.
    polygon(p, {{16, 15}, {28.5, 15}, {23, 3.5}}, QColor(0, 200, 0));
    polygon(p, {{23, 3.5}, {28.5, 15}, {24.5, 15}}, QColor(0, 120, 0));
    polygon(p, {{11, 8}, {18, 8}, {18, 16}, {11, 16}}, blue);
    polygon(p, {{11, 8}, {18, 8}, {20.5, 5.5}, {13.5, 5.5}}, QColor(96, 96, 255));
    polygon(p, {{18, 8}, {20.5, 5.5}, {20.5, 13.5}, {18, 16}}, navy);
    QRadialGradient ball(QPointF(9, 12.5), 5, QPointF(7.5, 11));
    ball.setColorAt(0, QColor(255, 160, 160));
    ball.setColorAt(0.5, red);
    ball.setColorAt(1, maroon);
    p.setPen(Qt::NoPen);
    p.setBrush(ball);
    p.drawEllipse(QPointF(9, 12.5), 4.5, 4.5);
    p.save();
    p.translate(5, 0);
    p.scale(1.15, 1.15);
    polygon(p, {{0, 0}, {1, 2.2}, {3.4, 2.4}, {1.6, 3.9}, {2.2, 6.4}, {0, 5}, {-2.2, 6.4},
                {-1.6, 3.9}, {-3.4, 2.4}, {-1, 2.2}},
            yellow);
    p.restore();

    // Front and side of the box; the side flaps fold out, the front one down.
    fill(p, 4, 17, 17, 12, cardMid);
    polygon(p, {{21, 17}, {26, 13}, {26, 24}, {21, 29}}, cardSide);
    polygon(p, {{4, 17}, {9, 13}, {4, 11}, {0, 14.5}}, card);
    polygon(p, {{21, 17}, {26, 13}, {30, 15.5}, {25.5, 20}}, card);
    polygon(p, {{4, 17}, {21, 17}, {22.5, 21}, {2.5, 21}}, cardLight);
    polygon(p, {{4, 17}, {21, 17}, {21.3, 18}, {3.6, 18}}, card);
}

void drawCabinetIcon(QPainter &p)
{
    const QColor steel{176, 184, 196};
    const QColor steelLight{232, 236, 244};
    const QColor steelDark{96, 104, 120};

    fill(p, 0, 0, 20, 25, steel);
    bevel(p, QRectF(0, 0, 20, 25), steelLight, steelDark);
    fill(p, 1, 1, 18, 2, steelLight);
    for (int drawer = 0; drawer < 2; ++drawer) {
        const int top = 3 + drawer * 11;
        const QRectF front(2, top, 16, 10);
        fill(p, front.x(), front.y(), front.width(), front.height(), steel);
        bevel(p, front, steelLight, steelDark);
        // Label card in its frame, and the pull handle under it.
        fill(p, 7, top + 2, 6, 3, steelDark);
        fill(p, 8, top + 3, 4, 1, drawer == 0 ? QColor(255, 255, 200) : QColor(200, 255, 255));
        fill(p, 6, top + 6, 8, 2, steelDark);
        fill(p, 6, top + 6, 8, 1, steelLight);
    }
    // Plinth and feet.
    fill(p, 1, 25, 18, 1, steelDark);
    fill(p, 1, 26, 3, 1, steelDark);
    fill(p, 16, 26, 3, 1, steelDark);
}

void drawDeskIcon(QPainter &p)
{
    const QColor pad{0, 136, 64};
    const QColor padLight{64, 192, 112};
    const QColor leather{120, 64, 24};
    const QColor lamp{208, 0, 0};
    const QColor lampDark{128, 0, 0};
    const QColor arm{200, 200, 208};

    p.setRenderHint(QPainter::Antialiasing);
    // Desk pad in perspective, leather corners.
    polygon(p, {{4, 21}, {27, 21}, {31, 30}, {0, 30}}, pad);
    polygon(p, {{4, 21}, {27, 21}, {27.4, 22}, {3.6, 22}}, padLight);
    polygon(p, {{0, 30}, {4, 21}, {8, 21}, {5, 30}}, leather);
    polygon(p, {{31, 30}, {27, 21}, {23, 21}, {26, 30}}, leather);

    // The pool of light on the pad.
    QRadialGradient light(QPointF(20, 25), 9);
    light.setColorAt(0, QColor(255, 255, 160, 200));
    light.setColorAt(1, QColor(255, 255, 160, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(QPointF(20, 25), 9, 4);

    // Lamp: base, two arms, and a shade pointing down to the right.
    p.setBrush(lampDark);
    p.drawEllipse(QRectF(3, 22, 9, 4));
    p.setBrush(lamp);
    p.drawEllipse(QRectF(3, 21, 9, 3.5));
    QPen armPen(arm, 1.6);
    armPen.setCapStyle(Qt::RoundCap);
    p.setPen(armPen);
    p.drawLine(QPointF(7.5, 22), QPointF(5.5, 10));
    p.drawLine(QPointF(5.5, 10), QPointF(16, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(lampDark);
    p.drawEllipse(QPointF(5.5, 10), 1.5, 1.5);

    polygon(p, {{15, 2}, {19, 0}, {29, 9}, {22, 14}}, lamp);
    polygon(p, {{15, 2}, {19, 0}, {21, 1.5}, {17, 4}}, QColor(255, 96, 96));
    polygon(p, {{22, 14}, {29, 9}, {27.5, 12.5}, {24.5, 14.5}}, QColor(255, 255, 128));
}

void drawFoldersIcon(QPainter &p)
{
    const QColor manila{240, 212, 128};
    const QColor manilaDark{184, 148, 64};
    const QColor hanging{0, 160, 96};
    const QColor hangingDark{0, 96, 56};
    const QColor wood{176, 112, 48};
    const QColor woodLight{216, 160, 88};
    const QColor woodDark{112, 64, 24};
    const QColor tabs[4] = {red, yellow, QColor(64, 128, 255), white};

    // The inside of the open drawer, narrowing towards the back.
    polygon(p, {{3, 9}, {28, 9}, {31, 21}, {0, 21}}, woodDark);
    // Four hanging folders, the back one highest and narrowest, each with its
    // coloured tab and the hooks that hang it on the drawer's rails.
    for (int i = 0; i < 4; ++i) {
        const int top = 3 + i * 4;
        const int inset = 3 - i;
        const int left = 2 + inset, right = 29 - inset;
        const int tabX = 4 + i * 6;
        const QColor body = i % 2 ? manila : hanging;
        const QColor edge = i % 2 ? manilaDark : hangingDark;
        fill(p, tabX, top - 3, 6, 3, tabs[i]);
        fill(p, tabX, top - 3, 6, 1, tabs[i].lighter(130));
        fill(p, tabX, top - 1, 6, 1, tabs[i].darker(130));
        fill(p, left, top, right - left, 21 - top, body);
        fill(p, left, top, right - left, 1, body.lighter(125));
        fill(p, left, top + 1, right - left, 1, edge);
        fill(p, left - 2, top, 2, 1, silver);
        fill(p, right, top, 2, 1, silver);
    }
    // Front of the drawer, with its handle and label.
    fill(p, 0, 20, 31, 13, wood);
    bevel(p, QRectF(0, 20, 31, 13), woodLight, woodDark);
    fill(p, 11, 23, 9, 4, white);
    fill(p, 11, 26, 9, 1, silver);
    fill(p, 10, 28, 11, 2, silver);
    fill(p, 10, 29, 11, 1, grey);
}
