// Draws the window's picture strip and the program icon, and writes them to
// the folder given on the command line:
//   strip.png, strip@2x.png, quindelo.png, quindelo@2x.png, quindelo.ico,
//   and the desktop's icon theme sizes as icons/hicolor/NxN/apps/quindelo.png
// The output depends on nothing but this code, so running it again gives the
// same bytes and the committed pictures can always be regenerated.
#include "icofile.h"
#include "palette16.h"
#include "programicon.h"
#include "strip.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

bool writePng(const QImage &img, const QDir &dir, const QString &name)
{
    if (img.save(dir.filePath(name), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

// The 16-colour icon goes out as a palette image: the sixteen colours plus
// one fully transparent entry.
QImage indexed16(const QImage &icon)
{
    QList<QRgb> table(kPalette16.begin(), kPalette16.end());
    const int clear = int(table.size());
    table.append(qRgba(0, 0, 0, 0));
    QImage out(icon.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb px = icon.pixel(x, y);
            const auto at = std::find(kPalette16.begin(), kPalette16.end(), px);
            out.setPixel(x, y, qAlpha(px) == 0 ? clear : int(at - kPalette16.begin()));
        }
    return out;
}

// The sizes the desktop's icon theme looks for, laid out as the theme is,
// so the install copies the folder as it stands.
bool writeThemeIcons(const QDir &dir)
{
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString sub = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        if (!dir.mkpath(sub)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(dir.filePath(sub)));
            return false;
        }
        if (!writePng(themeIcon(size), dir, sub + QStringLiteral("/quindelo.png")))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return 2;
    }

    const QImage strip1 = renderStrip(1);
    const QImage strip2 = renderStrip(2);
    const QStringList problems = checkStrip(strip1, 1) + checkStrip(strip2, 2);
    for (const QString &p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (!problems.isEmpty())
        return 1;

    const QImage icon32 = programIcon32();
    const QImage icon64 = programIcon64();
    QByteArray ico;
    try {
        ico = icoFile(icon32, icon64);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quindelo.ico: %s\n", e.what());
        return 1;
    }

    bool ok = writePng(strip1, dir, "strip.png") && writePng(strip2, dir, "strip@2x.png")
              && writePng(indexed16(icon32), dir, "quindelo.png")
              && writePng(icon64, dir, "quindelo@2x.png");
    QFile icoOut(dir.filePath("quindelo.ico"));
    if (ok && !(icoOut.open(QIODevice::WriteOnly) && icoOut.write(ico) == ico.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(icoOut.fileName()));
        ok = false;
    }
    return ok && writeThemeIcons(dir) ? 0 : 1;
}
