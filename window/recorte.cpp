#include "recorte.h"

#include "cp1252.h"

QString tituloVisible(std::string_view textoDeLista)
{
    if (textoDeLista.size() <= largoVisibleMaximo)
        return trucos::desde1252(textoDeLista);
    return trucos::desde1252(textoDeLista.substr(0, largoVisibleMaximo)) + QChar(0x2026);
}
