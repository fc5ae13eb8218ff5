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

    QStringDecoder sistema("windows-1252");
    ASSERT_TRUE(sistema.isValid());
    const QString delSistema = sistema.decode(QByteArrayView(todos.data(), qsizetype(todos.size())));
    ASSERT_FALSE(sistema.hasError());
    ASSERT_EQ(delSistema.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(texto[b].unicode(), delSistema[b].unicode()) << "byte 0x" << std::hex << b;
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

TEST(Cp1252, PaneLineEnds)
{
    // CR LF and a lone CR end a line; a lone LF stays in it, as a mark.
    const QString marca{QChar(marcaLf)};
    EXPECT_EQ(textoParaPanel("a\r\nb\rc\nd\r\n"), "a\nb\nc" + marca + "d\n");
    EXPECT_EQ(textoParaPanel("\n\n\r\n"), marca + marca + "\n");
    const QString crudo = QString("uno") + QChar(QChar::ParagraphSeparator) + "dos" +
                          QChar(QChar::LineSeparator) + "tres\n";
    EXPECT_EQ(textoDelPanel(crudo), "uno\r\ndos\r\ntres\r\n");
    EXPECT_EQ(textoDelPanel(QString()), "");
    // Only the view of a very long line is cut.
    EXPECT_EQ(textoParaPanel("abcdef\r\nab\nabcd", 4), "abcd" + QString(QChar(0x2026)) + "\nab" + marca + "a" + QChar(0x2026));
}

// A shown body stored again keeps its bytes, the lone LFs included; the
// mark is nothing a user can type, it becomes "?" like any other character
// without a byte.
TEST(Cp1252, ALoneLfSurvivesShowAndStore)
{
    const std::string cuerpo = "uno\ndos\r\n\n\r\nfin";
    EXPECT_EQ(textoDelPanel(textoParaPanel(cuerpo)), cuerpo);
    EXPECT_EQ(ajustarA1252(QString(QChar(marcaLf))), QStringLiteral("?"));
    EXPECT_FALSE(en1252(marcaLf));
}
