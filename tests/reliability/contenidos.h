#pragma once

// The two contents the killed writer alternates between: whole data files
// of about 11 MB, different in every section and in length, so that any mix
// of the two, or a cut of either, is told apart from both.

#include <string>

inline std::string contenidoAlterno(int cual)
{
    const char marca = cual == 0 ? 'a' : 'b';
    const std::string linea = std::string(72, marca) + "\r\n";
    std::string texto;
    texto.reserve(11'600'000);
    for (int truco = 0; texto.size() < 11'000'000u + static_cast<std::size_t>(cual) * 4099; ++truco) {
        texto.append("[Truco ").append(std::to_string(truco)).push_back(marca);
        texto.append("]\r\n");
        for (int i = 0; i < 40; ++i)
            texto.append(linea);
    }
    return texto;
}
