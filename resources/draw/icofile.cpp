#include "icofile.h"

#include "palette16.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

void u8(QByteArray &out, int v) { out.append(char(v & 0xff)); }
void u16(QByteArray &out, int v)
{
    u8(out, v);
    u8(out, v >> 8);
}
void u32(QByteArray &out, std::uint32_t v)
{
    u16(out, int(v & 0xffff));
    u16(out, int(v >> 16));
}

int rowBytes(int bits) { return (bits + 31) / 32 * 4; }

// BITMAPINFOHEADER of an icon entry: the height counts the colour bitmap and
// the AND mask stacked, hence twice the icon's height.
void infoHeader(QByteArray &out, int size, int bpp, std::uint32_t imageBytes, int colours)
{
    u32(out, 40);
    u32(out, std::uint32_t(size));
    u32(out, std::uint32_t(size * 2));
    u16(out, 1);
    u16(out, bpp);
    u32(out, 0);
    u32(out, imageBytes);
    u32(out, 0);
    u32(out, 0);
    u32(out, std::uint32_t(colours));
    u32(out, 0);
}

// Rows bottom-up, a set bit where the icon is transparent.
void andMask(QByteArray &out, const QImage &img)
{
    const int stride = rowBytes(img.width());
    for (int y = img.height() - 1; y >= 0; --y) {
        QByteArray row(stride, 0);
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
}

QByteArray entry4bpp(const QImage &img)
{
    const int size = img.width();
    const int xorStride = rowBytes(size * 4);
    QByteArray out;
    infoHeader(out, size, 4, std::uint32_t((xorStride + rowBytes(size)) * size), 16);
    for (QRgb c : kPalette16) {
        u8(out, qBlue(c));
        u8(out, qGreen(c));
        u8(out, qRed(c));
        u8(out, 0);
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(xorStride, 0);
        for (int x = 0; x < size; ++x) {
            const QRgb px = img.pixel(x, y);
            int index = 0;  // transparent pixels keep black under the mask
            if (qAlpha(px) == 255) {
                const auto at = std::find(kPalette16.begin(), kPalette16.end(), px | 0xff000000);
                if (at == kPalette16.end())
                    throw std::invalid_argument("icon colour outside the 16-colour palette");
                index = int(at - kPalette16.begin());
            } else if (qAlpha(px) != 0) {
                throw std::invalid_argument("icon pixel neither opaque nor transparent");
            }
            row[x / 2] = char(row[x / 2] | (x % 2 ? index : index << 4));
        }
        out.append(row);
    }
    andMask(out, img);
    return out;
}

QByteArray entry32bpp(const QImage &source)
{
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int size = img.width();
    QByteArray out;
    infoHeader(out, size, 32, std::uint32_t((size * 4 + rowBytes(size)) * size), 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const QRgb px = img.pixel(x, y);
            u8(out, qBlue(px));
            u8(out, qGreen(px));
            u8(out, qRed(px));
            u8(out, qAlpha(px));
        }
    andMask(out, img);
    return out;
}

void dirEntry(QByteArray &out, int size, int colours, int bpp, const QByteArray &data, int offset)
{
    u8(out, size >= 256 ? 0 : size);
    u8(out, size >= 256 ? 0 : size);
    u8(out, colours);
    u8(out, 0);
    u16(out, 1);
    u16(out, bpp);
    u32(out, std::uint32_t(data.size()));
    u32(out, std::uint32_t(offset));
}

}  // namespace

QByteArray icoFile(const QImage &icon32, const QImage &icon64)
{
    const QByteArray small = entry4bpp(icon32.convertToFormat(QImage::Format_ARGB32));
    const QByteArray large = entry32bpp(icon64);
    constexpr int headerBytes = 6 + 2 * 16;
    QByteArray out;
    u16(out, 0);
    u16(out, 1);
    u16(out, 2);
    dirEntry(out, icon32.width(), 16, 4, small, headerBytes);
    dirEntry(out, icon64.width(), 0, 32, large, headerBytes + int(small.size()));
    out.append(small);
    out.append(large);
    return out;
}
