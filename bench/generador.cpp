#include "generador.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace banco {

namespace {

// splitmix64: tiny, and the same sequence on every compiler and library.
class Azar {
public:
    explicit Azar(std::uint64_t semilla) : estado_(semilla) {}
    std::uint64_t siguiente()
    {
        std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [desde, hasta].
    int entre(int desde, int hasta)
    {
        return desde + static_cast<int>(siguiente() % static_cast<std::uint64_t>(hasta - desde + 1));
    }

private:
    std::uint64_t estado_;
};

// Windows-1252 bytes: á é í ó ú ñ ¿ ¡ “ ” € – among plain words.
constexpr std::array<std::string_view, 32> palabras = {
    "configurar", "men\xFA",     "pesta\xF1" "a", "rat\xF3n",   "archivo",   "carpeta",
    "\xBF" "c\xF3mo", "\xA1" "atenci\xF3n!", "\x93" "Inicio\x94", "opci\xF3n", "teclado", "pantalla",
    "el",          "la",         "de",        "en",         "con",       "para",
    "sistema",     "m\xE1s",     "r\xE1pido", "acceso",     "directo",   "bot\xF3n",
    "derecho",     "unidad",     "\x80" "10", "versi\xF3n", "\x96",      "impresi\xF3n",
    "copia",       "v\xEDnculo",
};

// Words separated by blanks, cut to exactly `largo` bytes.
void frase(Azar &azar, std::string &destino, int largo)
{
    const std::size_t inicio = destino.size();
    const std::size_t fin = inicio + static_cast<std::size_t>(largo);
    while (destino.size() < fin) {
        if (destino.size() > inicio)
            destino.push_back(' ');
        destino.append(palabras[azar.siguiente() % palabras.size()]);
    }
    destino.resize(fin);
}

} // namespace

void generar(int secciones, const std::function<void(std::string_view)> &salida)
{
    Azar azar(0x51'17'DE'10ULL + static_cast<std::uint64_t>(secciones));
    std::string trozo = "Trucos de prueba para medir el programa.\r\n\r\n";
    for (int s = 0; s < secciones; ++s) {
        trozo.push_back('[');
        frase(azar, trozo, azar.entre(20, 60));
        trozo.append("]\r\n");
        const int lineas = azar.entre(3, 10);
        for (int l = 0; l < lineas; ++l) {
            // A body line never starts with "[" and here never with a blank.
            frase(azar, trozo, azar.entre(15, 70));
            trozo.append("\r\n");
        }
        if (trozo.size() >= 64 * 1024) {
            salida(trozo);
            trozo.clear();
        }
    }
    salida(trozo);
}

std::string generarArchivo(int secciones)
{
    std::string contenido;
    generar(secciones, [&](std::string_view trozo) { contenido.append(trozo); });
    return contenido;
}

void escribirArchivo(const std::string &ruta, int secciones)
{
    std::FILE *archivo = std::fopen(ruta.c_str(), "wb");
    if (!archivo)
        throw std::runtime_error("cannot create " + ruta);
    bool bien = true;
    generar(secciones, [&](std::string_view trozo) {
        bien = bien && std::fwrite(trozo.data(), 1, trozo.size(), archivo) == trozo.size();
    });
    if (std::fclose(archivo) != 0 || !bien)
        throw std::runtime_error("cannot write " + ruta);
}

} // namespace banco
