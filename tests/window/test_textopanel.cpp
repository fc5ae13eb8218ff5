// How the pane shows a body and how its text is stored again.
#include "cp1252.h"
#include "recorte.h"

#include <gtest/gtest.h>

using trucos::ajustarA1252;
using trucos::en1252;

TEST(TextoDelPanel, LineEnds)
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
TEST(TextoDelPanel, ALoneLfSurvivesShowAndStore)
{
    const std::string cuerpo = "uno\ndos\r\n\n\r\nfin";
    EXPECT_EQ(textoDelPanel(textoParaPanel(cuerpo)), cuerpo);
    EXPECT_EQ(ajustarA1252(QString(QChar(marcaLf))), QStringLiteral("?"));
    EXPECT_FALSE(en1252(marcaLf));
}
