#include "validador1252.h"

#include "cp1252.h"

namespace {

bool esSalto(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

QString ajustar(const QString &texto) { return trucos::ajustarA1252(unaLinea(texto)); }

} // namespace

QString unaLinea(const QString &texto)
{
    QString linea;
    linea.reserve(texto.size());
    bool saltoPendiente = false;
    for (const QChar c : texto) {
        if (esSalto(c)) {
            saltoPendiente = !linea.isEmpty();
            continue;
        }
        if (saltoPendiente)
            linea += QLatin1Char(' ');
        saltoPendiente = false;
        linea += c;
    }
    return linea;
}

QValidator::State Validador1252::validate(QString &texto, int &posicion) const
{
    const QString ajustado = ajustar(texto);
    if (ajustado != texto) {
        // The cursor stays after what stood before it; the letter added
        // after the cut keeps a line break there as the blank it becomes.
        const qsizetype antes = ajustar(texto.left(posicion) + QLatin1Char('x')).size() - 1;
        posicion = static_cast<int>(std::min(antes, ajustado.size()));
        texto = ajustado;
    }
    return Acceptable;
}
