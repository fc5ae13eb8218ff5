#pragma once

#include <QString>

#include <string_view>

// The program's own constant texts and host paths, which are UTF-8, as Qt
// strings. Data-file bytes go through the Windows-1252 conversion instead.
inline QString aQt(std::string_view texto)
{
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}
