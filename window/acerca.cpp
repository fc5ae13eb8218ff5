#include "acerca.h"

#include <QStringList>

QString textoAcerca()
{
    return QStringList{
        QStringLiteral("QUINDELO"),
        QStringLiteral("Recopilaci\u00f3n y programa: el equipo de Quindelo"),
        QStringLiteral("Hecho en Espa\u00f1a, 2001 - 2026"),
        QStringLiteral("http://www.example.com/quindelo"),
        QString(),
        QStringLiteral("AGENDITA"),
        QStringLiteral("CALCUL\u00cdN"),
        QStringLiteral("RECETARIO"),
        QStringLiteral("FOTOMURAL"),
        QStringLiteral("NOTAS R\u00c1PIDAS"),
        QStringLiteral("DICCIONARIO DE INFORM\u00c1TICA"),
        QStringLiteral("ATAJOS DE TECLADO"),
        QStringLiteral("MI BIBLIOTECA"),
        QStringLiteral("CONTROL DE GASTOS"),
    }
        .join(QStringLiteral("\r\n"));
}
