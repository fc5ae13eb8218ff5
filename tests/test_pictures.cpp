// Checks the committed pictures in resources/: the window's picture strip
// (1x and @2x) and the program icon (.png, @2x.png, .ico). The window lays
// its invisible category buttons over fixed pixel rectangles of the strip,
// so an icon that leaves its rectangle, or a strip of the wrong size, breaks
// the window even though it still "looks fine".
#include "draw/iconbox.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

namespace {

QString picturePath(const char *name)
{
    return QStringLiteral(PICTURES_DIR "/") + QString::fromLatin1(name);
}

QByteArray readBytes(const char *name)
{
    QFile f(picturePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QImage loadImage(const char *name)
{
    return QImage(picturePath(name));
}

std::uint32_t le32(const QByteArray &b, qsizetype at)
{
    auto u = [&](qsizetype i) { return std::uint32_t(std::uint8_t(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

std::uint16_t le16(const QByteArray &b, qsizetype at)
{
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

std::uint32_t be32(const QByteArray &b, qsizetype at)
{
    auto u = [&](qsizetype i) { return std::uint32_t(std::uint8_t(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

// The fields of a PNG's IHDR chunk, which must come first.
struct PngHeader {
    bool valid = false;
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
};

PngHeader pngHeader(const QByteArray &file)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    PngHeader h;
    if (file.size() < 33 || !file.startsWith(signature) || file.mid(12, 4) != "IHDR")
        return h;
    h.valid = true;
    h.width = be32(file, 16);
    h.height = be32(file, 20);
    h.bitDepth = std::uint8_t(file[24]);
    h.colourType = std::uint8_t(file[25]);
    return h;
}

QRect scaled(const IconBox &r, int scale)
{
    return QRect(r.left * scale, r.top * scale, r.width() * scale, r.height() * scale);
}

// The first row below every icon; from there down the strip is all black.
constexpr int kBelowTheIcons = [] {
    int bottom = 0;
    for (const IconBox &b : kIconBoxes)
        bottom = std::max(bottom, b.bottom);
    return bottom + 1;
}();

bool isBlack(const QImage &img, int x, int y)
{
    return (img.pixel(x, y) & 0xffffff) == 0;
}

// Bounding box of the non-black pixels inside `area`; empty when all black.
QRect inkedIn(const QImage &img, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!isBlack(img, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

struct StripFile {
    const char *name;
    int scale;
};

constexpr StripFile kStrips[] = {{"strip.png", 1}, {"strip@2x.png", 2}};

void PrintTo(const StripFile &s, std::ostream *os)
{
    *os << s.name;
}

class StripTest : public testing::TestWithParam<StripFile> {
protected:
    QImage strip = loadImage(GetParam().name);
    int scale = GetParam().scale;
};

TEST_P(StripTest, IsEightBitRgbWithoutAlpha)
{
    const PngHeader h = pngHeader(readBytes(GetParam().name));
    ASSERT_TRUE(h.valid);
    EXPECT_EQ(h.width, std::uint32_t(kStripWidth * scale));
    EXPECT_EQ(h.height, std::uint32_t(kStripHeight * scale));
    EXPECT_EQ(h.bitDepth, 8);
    EXPECT_EQ(h.colourType, 2);  // truecolour, no alpha channel
}

TEST_P(StripTest, IsBlackOutsideEveryIcon)
{
    ASSERT_EQ(strip.size(), QSize(kStripWidth * scale, kStripHeight * scale));
    for (int y = kBelowTheIcons * scale; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            ASSERT_TRUE(isBlack(strip, x, y)) << "below the icons at " << x << "," << y;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            bool inIcon = false;
            for (const IconBox &r : kIconBoxes)
                inIcon = inIcon || scaled(r, scale).contains(x, y);
            if (!inIcon) {
                ASSERT_TRUE(isBlack(strip, x, y)) << "stray pixel at " << x << "," << y;
            }
        }
}

// Every icon must reach all four sides of its rectangle and stay inside it:
// the rectangle is where its button catches the mouse.
TEST_P(StripTest, EachIconFillsExactlyItsRectangle)
{
    ASSERT_EQ(strip.size(), QSize(kStripWidth * scale, kStripHeight * scale));
    for (const IconBox &r : kIconBoxes) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(inkedIn(strip, scaled(r, scale)), scaled(r, scale));
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, StripTest, testing::ValuesIn(kStrips),
                         [](const testing::TestParamInfo<StripFile> &info) {
                             return "x" + std::to_string(info.param.scale);
                         });

// The @2x strip is drawn again at twice the size, not blown up from the 1x
// one, yet each icon is still the same picture.
TEST(Strip2x, IsRedrawnRatherThanUpscaled)
{
    const QImage small = loadImage("strip.png");
    const QImage large = loadImage("strip@2x.png");
    ASSERT_EQ(large.size(), small.size() * 2);
    const QImage upscaled = small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differing = 0;
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            differing += large.pixel(x, y) != upscaled.pixel(x, y);
    EXPECT_GT(differing, large.width() * large.height() / 50);
}

TEST(Strip2x, EachIconKeepsTheColoursOfItsSmallVersion)
{
    const QImage small = loadImage("strip.png");
    const QImage large = loadImage("strip@2x.png");
    ASSERT_EQ(large.size(), small.size() * 2);
    auto mean = [](const QImage &img, const QRect &area) {
        std::array<double, 3> sum{};
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = img.pixel(x, y);
                sum[0] += qRed(c);
                sum[1] += qGreen(c);
                sum[2] += qBlue(c);
            }
        for (double &s : sum)
            s /= area.width() * area.height();
        return sum;
    };
    for (const IconBox &r : kIconBoxes) {
        SCOPED_TRACE(r.name);
        const auto a = mean(small, scaled(r, 1));
        const auto b = mean(large, scaled(r, 2));
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(a[ch], b[ch], 12.0) << "channel " << ch;
    }
}

constexpr std::array<QRgb, 16> kPalette16 = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
    0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
    0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};

bool inPalette(QRgb c)
{
    for (QRgb p : kPalette16)
        if (p == (c | 0xff000000))
            return true;
    return false;
}

TEST(ProgramIcon, Is32By32InSixteenColoursWithAOneBitMask)
{
    const QImage icon = loadImage("quindelo.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    std::set<QRgb> colours;
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = icon.pixel(x, y);
            const int alpha = qAlpha(c);
            ASSERT_TRUE(alpha == 0 || alpha == 255) << "partly transparent at " << x << "," << y;
            if (alpha == 255) {
                ++opaque;
                EXPECT_TRUE(inPalette(c)) << "colour " << std::hex << c << " at " << std::dec << x
                                          << "," << y;
                colours.insert(c);
            }
        }
    EXPECT_LE(colours.size(), 16u);
    // The mask is really used: the picture is a shape, not a filled square.
    EXPECT_GT(opaque, 32 * 32 / 4);
    EXPECT_LT(opaque, 32 * 32 * 3 / 4);
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(31, 31)), 0);
}

TEST(ProgramIcon, HasA64By64VersionWithAlpha)
{
    const QImage icon = loadImage("quindelo@2x.png");
    ASSERT_EQ(icon.size(), QSize(64, 64));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 63)), 0);
}

// The .ico is parsed by hand, so the test sees the bytes that Windows sees.
class IcoFile : public testing::Test {
protected:
    QByteArray ico = readBytes("quindelo.ico");

    int count() const { return le16(ico, 4); }
    qsizetype entry(int i) const { return 6 + 16 * i; }
    qsizetype dataOf(int i) const { return le32(ico, entry(i) + 12); }
    qsizetype sizeOf(int i) const { return le32(ico, entry(i) + 8); }
};

TEST_F(IcoFile, FirstEntryIsA32By32SixteenColourIcon)
{
    ASSERT_GE(ico.size(), 6 + 16);
    EXPECT_EQ(ico.left(4), QByteArray("\0\0\1\0", 4));  // reserved, type 1 = icon
    ASSERT_GE(count(), 1);
    ASSERT_LE(count(), 2);
    // width, height, colour count, reserved, planes, bits per pixel
    EXPECT_EQ(ico.mid(entry(0), 8), QByteArray("\x20\x20\x10\x00\x01\x00\x04\x00", 8));
    // header 40 + palette 64 + colour rows 32 x 16 + mask rows 32 x 4
    EXPECT_EQ(sizeOf(0), 744);
    EXPECT_EQ(dataOf(0), 6 + 16 * count());
}

TEST_F(IcoFile, EntriesFillTheFileExactly)
{
    ASSERT_GE(ico.size(), 6 + 16);
    qsizetype end = 6 + 16 * count();
    for (int i = 0; i < count(); ++i) {
        EXPECT_EQ(dataOf(i), end) << "entry " << i;
        end = dataOf(i) + sizeOf(i);
    }
    EXPECT_EQ(end, ico.size());
}

TEST_F(IcoFile, FourBitBitmapHeaderAndPalette)
{
    ASSERT_GE(ico.size(), dataOf(0) + 40 + 64);
    const qsizetype at = dataOf(0);
    EXPECT_EQ(le32(ico, at), 40u);       // BITMAPINFOHEADER
    EXPECT_EQ(le32(ico, at + 4), 32u);   // width
    EXPECT_EQ(le32(ico, at + 8), 64u);   // colour bitmap and mask stacked
    EXPECT_EQ(le16(ico, at + 12), 1u);   // planes
    EXPECT_EQ(le16(ico, at + 14), 4u);   // bits per pixel
    EXPECT_EQ(le32(ico, at + 16), 0u);   // uncompressed
    EXPECT_EQ(le32(ico, at + 20), 640u); // 512 colour bytes + 128 mask bytes
    for (int i = 0; i < 16; ++i) {
        const qsizetype c = at + 40 + 4 * i;
        const QRgb expected = kPalette16[i];
        const char bgr0[4] = {char(qBlue(expected)), char(qGreen(expected)),
                              char(qRed(expected)), 0};
        EXPECT_EQ(ico.mid(c, 4), QByteArray(bgr0, 4)) << "palette entry " << i;
    }
}

// Decoding the 4-bit entry (rows bottom-up, high nibble first, AND bit set
// for transparent) must give back quindelo.png pixel for pixel.
TEST_F(IcoFile, FourBitEntryShowsTheSamePictureAsThePng)
{
    ASSERT_GE(ico.size(), dataOf(0) + 744);
    const QImage png = loadImage("quindelo.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), QSize(32, 32));
    const qsizetype pixels = dataOf(0) + 40 + 64;
    const qsizetype mask = pixels + 32 * 16;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int row = 31 - y;
            const int nibbles = std::uint8_t(ico[pixels + row * 16 + x / 2]);
            const int index = x % 2 ? nibbles & 0x0f : nibbles >> 4;
            const bool clear = std::uint8_t(ico[mask + row * 4 + x / 8]) & (0x80 >> (x % 8));
            const QRgb want = png.pixel(x, y);
            ASSERT_EQ(clear, qAlpha(want) == 0) << "mask at " << x << "," << y;
            if (!clear) {
                ASSERT_EQ(kPalette16[index], want) << "colour at " << x << "," << y;
            }
        }
}

// The high-DPI picture travels in the .ico too; a file with only the 4-bit
// entry is a regression, not a variant.
TEST_F(IcoFile, SecondEntryIsThe64By64Picture)
{
    ASSERT_GE(ico.size(), 6 + 16);
    ASSERT_EQ(count(), 2) << "the 32 x 32 entry and the 64 x 64 one";
    ASSERT_GE(ico.size(), 6 + 16 * 2);
    EXPECT_EQ(ico.mid(entry(1), 8), QByteArray("\x40\x40\x00\x00\x01\x00\x20\x00", 8));
    const qsizetype at = dataOf(1);
    ASSERT_GE(ico.size(), at + 40 + 64 * 64 * 4);
    EXPECT_EQ(le32(ico, at + 4), 64u);
    EXPECT_EQ(le32(ico, at + 8), 128u);
    EXPECT_EQ(le16(ico, at + 14), 32u);
    const QImage png = loadImage("quindelo@2x.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), QSize(64, 64));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const qsizetype p = at + 40 + ((63 - y) * 64 + x) * 4;
            const QRgb got = qRgba(std::uint8_t(ico[p + 2]), std::uint8_t(ico[p + 1]),
                                   std::uint8_t(ico[p]), std::uint8_t(ico[p + 3]));
            ASSERT_EQ(got, png.pixel(x, y)) << "at " << x << "," << y;
        }
}

}  // namespace
