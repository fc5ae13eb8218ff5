// Names and paths on Windows.
#include "rutas.h"

#include <algorithm>
#include <random>

namespace rutas {

std::string nativa(std::string ruta)
{
    std::replace(ruta.begin(), ruta.end(), '/', '\\');
    return ruta;
}

std::string programa(std::string nombre) { return nombre + ".exe"; }

const char *variablePropia() { return "LOCALAPPDATA"; }

const char *subcarpetaPropia() { return "Quindelo"; }

std::vector<const char *> variablesTemporales() { return {"TMP", "TEMP"}; }

std::filesystem::path carpetaNueva(const std::filesystem::path &dentro)
{
    // No mkdtemp: a random name, until one is free.
    std::mt19937 azar{std::random_device{}()};
    std::filesystem::path carpeta;
    do {
        carpeta = dentro / ("quindelo-" + std::to_string(azar()));
    } while (!std::filesystem::create_directory(carpeta));
    return carpeta;
}

std::string texto(const std::filesystem::path &p)
{
    const std::u8string u8 = p.u8string();
    return {u8.begin(), u8.end()};
}

std::filesystem::path camino(std::string_view ruta)
{
    return std::filesystem::path(std::u8string(ruta.begin(), ruta.end()));
}

} // namespace rutas
