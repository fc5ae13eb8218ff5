#include "recorte.h"

#include "cp1252.h"

#include <QStringList>
#include <QTextDocument>

#include <algorithm>

QString tituloVisible(std::string_view textoDeLista)
{
    const bool largo = textoDeLista.size() > largoVisibleMaximo;
    QString texto = trucos::desde1252(largo ? textoDeLista.substr(0, largoVisibleMaximo) : textoDeLista);
    texto.replace(QLatin1Char('\n'), QChar(marcaLf));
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

QString textoParaPanel(std::string_view cuerpo, std::size_t largoMaximo)
{
    QString texto;
    texto.reserve(static_cast<qsizetype>(std::min(cuerpo.size(), std::size_t(1) << 20)));
    std::size_t i = 0;
    while (i < cuerpo.size()) {
        // One line: up to a CR, as the reader ends it.
        std::size_t fin = cuerpo.find('\r', i);
        if (fin == std::string_view::npos)
            fin = cuerpo.size();
        const std::string_view linea = cuerpo.substr(i, fin - i);
        const qsizetype desde = texto.size();
        if (linea.size() > largoMaximo) {
            texto += trucos::desde1252(linea.substr(0, largoMaximo));
            texto += QChar(0x2026);
        } else {
            texto += trucos::desde1252(linea);
        }
        for (qsizetype k = desde; k < texto.size(); ++k) {
            if (texto[k] == QLatin1Char('\n'))
                texto[k] = QChar(marcaLf);
        }
        if (fin == cuerpo.size())
            break;
        texto += QLatin1Char('\n');
        i = fin + (cuerpo.compare(fin, 2, "\r\n") == 0 ? 2 : 1);
    }
    return texto;
}

std::string textoDelPanel(const QString &textoCrudo)
{
    QString texto = textoCrudo;
    texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    texto.replace(QChar::LineSeparator, QLatin1Char('\n'));
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    texto.replace(QChar(marcaLf), QLatin1Char('\n'));
    return trucos::hacia1252(texto);
}
