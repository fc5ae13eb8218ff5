#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace banco {

// A Markdown table padded to line up on a terminal too, so a run's summary
// can be pasted as it is.
class Tabla {
public:
    explicit Tabla(std::vector<std::string> cabeceras);
    void fila(std::vector<std::string> celdas);
    void imprimir(std::ostream &salida) const;

private:
    std::vector<std::vector<std::string>> filas_;
};

// A figure with `decimales` places; "-" for one that was not measured.
std::string cifra(double valor, int decimales);
// A ratio, followed by "ok" or "MISSED" against its goal.
std::string razon(double valor, double meta);

} // namespace banco
