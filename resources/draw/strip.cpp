#include "strip.h"

#include "iconbox.h"
#include "stripicons.h"

#include <QPainter>
#include <QRect>
#include <array>

namespace {

using IconPainter = void (*)(QPainter &);

constexpr std::array<IconPainter, 12> kPainters = {
    drawExplorerIcon, drawDiscIcon,    drawBoxIcon,   drawDosIcon,
    drawComputerIcon, drawCabinetIcon, drawGlobeIcon, drawDeskIcon,
    drawFoldersIcon,  drawWordIcon,    drawExcelIcon, drawAccessIcon,
};

QRect scaledBox(const IconBox &b, int scale)
{
    return QRect(b.left * scale, b.top * scale, b.width() * scale, b.height() * scale);
}

bool isBlack(const QImage &img, int x, int y)
{
    return (img.pixel(x, y) & 0xffffff) == 0;
}

}  // namespace

QImage renderStrip(int scale)
{
    QImage canvas(kStripWidth * scale, kStripHeight * scale, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter p(&canvas);
    for (std::size_t i = 0; i < kIconBoxes.size(); ++i) {
        const IconBox &b = kIconBoxes[i];
        p.save();
        p.scale(scale, scale);
        p.translate(b.left, b.top);
        p.setClipRect(QRectF(0, 0, b.width(), b.height()));
        kPainters[i](p);
        p.restore();
    }
    p.end();
    return canvas.convertToFormat(QImage::Format_RGB888);
}

QStringList checkStrip(const QImage &strip, int scale)
{
    QStringList problems;
    QImage covered(strip.size(), QImage::Format_Mono);
    covered.fill(0);
    for (std::size_t i = 0; i < kIconBoxes.size(); ++i) {
        const QRect box = scaledBox(kIconBoxes[i], scale);
        QRect inked;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                covered.setPixel(x, y, 1);
                if (!isBlack(strip, x, y))
                    inked |= QRect(x, y, 1, 1);
            }
        if (inked != box)
            problems << QStringLiteral("icon %1 at %2x: inked %3,%4 %5x%6, box %7,%8 %9x%10")
                            .arg(i + 1).arg(scale)
                            .arg(inked.x()).arg(inked.y()).arg(inked.width()).arg(inked.height())
                            .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    }
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (!covered.pixelIndex(x, y) && !isBlack(strip, x, y))
                problems << QStringLiteral("stray pixel at %1,%2 (%3x)").arg(x).arg(y).arg(scale);
    return problems;
}
