#include "validador1252.h"

#include "cp1252.h"

QValidator::State Validador1252::validate(QString &texto, int &posicion) const
{
    QString ajustado = trucos::ajustarA1252(texto);
    ajustado.remove(QLatin1Char('\r'));
    ajustado.remove(QLatin1Char('\n'));
    if (ajustado != texto) {
        texto = ajustado;
        posicion = std::min(posicion, static_cast<int>(texto.size()));
    }
    return Acceptable;
}
