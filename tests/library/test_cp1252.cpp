#include "cp1252.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace trucos;

// Every byte decodes as the system's own Windows-1252 codec decodes it
// (ICU, which also gives the five undefined bytes their own value), and
// comes back unchanged.
TEST(Cp1252, EveryByteAsTheSystemCodecReadsItAndBack)
{
    std::string todos;
    for (int b = 0; b < 256; ++b)
        todos.push_back(static_cast<char>(b));
    const QString texto = desde1252(todos);
    ASSERT_EQ(texto.size(), 256);
    EXPECT_EQ(hacia1252(texto), todos);

#ifndef _WIN32
    // Only ICU knows the codec by name, and the Windows build's Qt has none.
    QStringDecoder sistema("windows-1252");
    ASSERT_TRUE(sistema.isValid());
    const QString delSistema = sistema.decode(QByteArrayView(todos.data(), qsizetype(todos.size())));
    ASSERT_FALSE(sistema.hasError());
    ASSERT_EQ(delSistema.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(texto[b].unicode(), delSistema[b].unicode()) << "byte 0x" << std::hex << b;
#endif
    for (int b = 0; b < 256; ++b)
        EXPECT_TRUE(en1252(texto[b].unicode())) << "byte 0x" << std::hex << b;
    EXPECT_EQ(texto[0x80], QChar(0x20AC));
    EXPECT_EQ(texto[0xF1], QChar(0x00F1));  // ñ
    EXPECT_EQ(texto[0x81], QChar(0x0081));  // undefined bytes keep their value
    EXPECT_EQ(texto[0x9D], QChar(0x009D));
}

TEST(Cp1252, CharactersWithoutAByteShowAsQuestionMarks)
{
    const QString mezcla = QString::fromUtf8("a\u00f1\u2192\u20ac") + QString::fromUcs4(U"\U0001F600") + "z";
    EXPECT_EQ(ajustarA1252(mezcla), QString::fromUtf8("a\u00f1?\u20ac?z"));
    EXPECT_EQ(hacia1252(ajustarA1252(mezcla)), "a\xF1?\x80?z");
    EXPECT_FALSE(en1252(0x0100));
    EXPECT_TRUE(en1252(0x0178));
}

// Composition only joins a letter and its mark. It never rewrites a
// character the file can hold into look-alikes: "nº" stays "nº", not "no",
// and "½" stays one character, not "1?2". Every one of the 256, alone and
// together, comes back as it went in.
TEST(Cp1252, EveryCharacterWithAByteIsKeptAsTyped)
{
    std::string todos;
    for (int b = 0; b < 256; ++b)
        todos.push_back(static_cast<char>(b));
    const QString texto = desde1252(todos);
    for (int b = 0; b < 256; ++b) {
        const QString uno(texto[b]);
        EXPECT_EQ(ajustarA1252(uno), uno) << "byte 0x" << std::hex << b;
    }
    EXPECT_EQ(hacia1252(ajustarA1252(texto)), todos);

    const QString escrito = QString::fromUtf8("n\u00ba 1, 2\u00aa, x\u00b2, 5 \u00b5m, \u00bd, \u2026, \u2122");
    EXPECT_EQ(hacia1252(ajustarA1252(escrito)), "n\xBA 1, 2\xAA, x\xB2, 5 \xB5m, \xBD, \x85, \x99");
}
