#include "tabla.h"

#include <algorithm>
#include <cstdio>

namespace banco {

namespace {

// Display width: the cells hold UTF-8 only in "×" and "≤".
std::size_t ancho(const std::string &texto)
{
    return static_cast<std::size_t>(
        std::count_if(texto.begin(), texto.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

Tabla::Tabla(std::vector<std::string> cabeceras) { filas_.push_back(std::move(cabeceras)); }

void Tabla::fila(std::vector<std::string> celdas)
{
    celdas.resize(filas_.front().size());
    filas_.push_back(std::move(celdas));
}

void Tabla::imprimir(std::ostream &salida) const
{
    std::vector<std::size_t> anchos(filas_.front().size(), 3);
    for (const auto &f : filas_)
        for (std::size_t i = 0; i < f.size(); ++i)
            anchos[i] = std::max(anchos[i], ancho(f[i]));
    auto linea = [&](const std::vector<std::string> &f) {
        salida << '|';
        for (std::size_t i = 0; i < f.size(); ++i)
            salida << ' ' << f[i] << std::string(anchos[i] - ancho(f[i]), ' ') << " |";
        salida << '\n';
    };
    linea(filas_.front());
    salida << '|';
    for (std::size_t a : anchos)
        salida << std::string(a + 2, '-') << '|';
    salida << '\n';
    for (std::size_t i = 1; i < filas_.size(); ++i)
        linea(filas_[i]);
    salida << '\n';
}

std::string cifra(double valor, int decimales)
{
    if (!(valor >= 0))
        return "-";
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.*f", decimales, valor);
    return texto;
}

std::string razon(double valor, double meta)
{
    if (!(valor >= 0))
        return "-";
    return cifra(valor, 2) + (valor <= meta ? " ok" : " MISSED");
}

} // namespace banco
