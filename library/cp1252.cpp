#include "cp1252.h"

#include <algorithm>
#include <array>

namespace trucos {

namespace {

// 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> alto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for `c`, or -1 when Windows-1252 has none.
int byteDe(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < alto.size(); ++i) {
        if (alto[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

template <typename Hacer>
void porCaracter(const QString &texto, Hacer hacer)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            hacer(QChar::surrogateToUcs4(c, texto[i + 1]));
            ++i;
        } else {
            hacer(static_cast<char32_t>(c.unicode()));
        }
    }
}

} // namespace

QString desde1252(std::string_view bytes)
{
    QString texto(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *destino = texto.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *destino++ = QChar(u >= 0x80 && u < 0xA0 ? alto[u - 0x80] : char16_t(u));
    }
    return texto;
}

bool en1252(char32_t c) { return byteDe(c) >= 0; }

QString ajustarA1252(const QString &texto)
{
    QString ajustado;
    ajustado.reserve(texto.size());
    // An accent sent as a combining mark after its letter ("e" and U+0301,
    // as some input methods send it) is the precomposed letter Windows-1252
    // holds. Text of Windows-1252 characters alone is left as it is.
    porCaracter(texto.normalized(QString::NormalizationForm_C), [&](char32_t c) {
        if (en1252(c))
            ajustado.append(QChar(static_cast<char16_t>(c)));
        else
            ajustado.append(QLatin1Char('?'));
    });
    return ajustado;
}

std::string hacia1252(const QString &texto)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(texto.size()));
    porCaracter(texto, [&](char32_t c) {
        const int b = byteDe(c);
        bytes.push_back(b < 0 ? '?' : static_cast<char>(b));
    });
    return bytes;
}

} // namespace trucos
