#include "recorte.h"

#include "cp1252.h"

#include <QStringList>
#include <QTextDocument>

QString tituloVisible(std::string_view textoDeLista)
{
    const bool largo = textoDeLista.size() > largoVisibleMaximo;
    QString texto = trucos::desde1252(largo ? textoDeLista.substr(0, largoVisibleMaximo) : textoDeLista);
    texto.replace(QLatin1Char('\n'), QChar(trucos::marcaLf));
    if (largo)
        texto += QChar(0x2026);
    return texto;
}

QString pistaVisible(const QString &titulo)
{
    // A tooltip that looks like markup ("<b>...") is drawn as markup; a
    // title is shown as it is written.
    const auto comoTexto = [](const QString &pista) {
        return Qt::mightBeRichText(pista) ? Qt::convertFromPlainText(pista, Qt::WhiteSpaceNormal) : pista;
    };
    if (titulo.size() <= anchoPista)
        return comoTexto(titulo);
    QStringList lineas;
    qsizetype i = 0;
    while (i < titulo.size() && lineas.size() < lineasPista) {
        qsizetype largo = std::min(anchoPista, titulo.size() - i);
        if (i + largo < titulo.size()) {
            // Break after the last blank of the line, unless that leaves
            // the line less than half full.
            const qsizetype blanco = titulo.lastIndexOf(QLatin1Char(' '), i + largo - 1);
            if (blanco >= i + anchoPista / 2)
                largo = blanco + 1 - i;
        }
        lineas.append(titulo.mid(i, largo));
        i += largo;
    }
    if (i < titulo.size()) {
        QString &ultima = lineas.last();
        if (ultima.size() >= anchoPista)
            ultima.chop(1);
        ultima += QChar(0x2026);
    }
    return comoTexto(lineas.join(QLatin1Char('\n')));
}
