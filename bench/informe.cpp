#include "informe.h"

#include "coleccion.h"
#include "tabla.h"

#include <algorithm>
#include <limits>

namespace banco {

namespace {

constexpr double metaCarga = 1.5;
constexpr double metaCargaLectura = 2.0;
constexpr double metaMostrar = 1.2;
constexpr double metaCambio = 2.0;
constexpr double metaCambioMs = 100;
constexpr double metaEdicion = 1.3;
constexpr double metaArranque = 1.5;

std::string clave(const char *que, int n) { return std::string(que) + "/" + std::to_string(n); }

double cociente(double a, double b) { return a >= 0 && b > 0 ? a / b : -1; }

class Lector {
public:
    explicit Lector(const Medidas &m) : m_(m) {}
    double ms(const std::string &nombre) const { return escala(nombre, 1e3); }
    double us(const std::string &nombre) const { return escala(nombre, 1e6); }
    double contador(const std::string &nombre, const std::string &clave) const { return m_.contador(nombre, clave); }

private:
    double escala(const std::string &nombre, double factor) const
    {
        const double s = m_.segundos(nombre);
        return s < 0 ? -1 : s * factor;
    }
    const Medidas &m_;
};

void carga(const Lector &l, std::ostream &salida)
{
    salida << "### 1. Index load (leerIndice) against one read + memchr count of line ends, and the read alone\n\n";
    Tabla t({"sections", "MB", "read only ms", "floor ms", "load ms", "load ns/byte", "load faults",
             "load / floor (goal ≤ 1.5)", "load / read (goal ≤ 2)"});
    for (int n : tamanos) {
        const double bytes = static_cast<double>(Coleccion::instancia().bytes(n).size());
        const double lectura = l.ms(clave("carga/lectura", n));
        const double piso = l.ms(clave("carga/piso", n));
        const double indice = l.ms(clave("carga/indice", n));
        t.fila({std::to_string(n), cifra(bytes / 1e6, 2), cifra(lectura, 3), cifra(piso, 3), cifra(indice, 3),
                cifra(indice < 0 ? -1 : indice * 1e6 / bytes, 3),
                cifra(l.contador(clave("carga/indice", n), "faults"), 0), razon(cociente(indice, piso), metaCarga),
                razon(cociente(indice, lectura), metaCargaLectura)});
    }
    t.imprimir(salida);
}

void mostrar(const Lector &l, std::ostream &salida)
{
    salida << "### 2. Show (leerCuerpo) of the first, middle and last section\n\n";
    Tabla t({"sections", "first µs", "middle µs", "last µs"});
    double menor = std::numeric_limits<double>::max();
    double mayor = -1;
    for (int n : tamanos) {
        std::vector<std::string> fila{std::to_string(n)};
        for (const char *donde : {"mostrar/primero", "mostrar/medio", "mostrar/ultimo"}) {
            const double us = l.us(clave(donde, n));
            fila.push_back(cifra(us, 2));
            if (us >= 0) {
                menor = std::min(menor, us);
                mayor = std::max(mayor, us);
            }
        }
        t.fila(fila);
    }
    t.imprimir(salida);
    salida << "Slowest / fastest of all twelve (goal ≤ 1.2): "
           << razon(mayor < 0 ? -1 : mayor / menor, metaMostrar) << "\n\n";
}

void cambio(const Lector &l, std::ostream &salida)
{
    salida << "### 3. Category switch in the window (list filled, first trick shown, painted)\n\n";
    Tabla t({"sections", "switch ms", "handlers only ms", "library load ms", "switch / load (goal ≤ 2)",
             "under 100 ms"});
    for (int n : tamanos) {
        const double c = l.ms(clave("ventana/cambio", n));
        const double indice = l.ms(clave("carga/indice", n));
        t.fila({std::to_string(n), cifra(c, 2), cifra(l.contador(clave("ventana/cambio", n), "handlers_ms"), 2),
                cifra(indice, 3), razon(cociente(c, indice), metaCambio),
                c < 0 ? "-" : (c < metaCambioMs ? "yes" : "NO")});
    }
    // What each section adds, with the fixed cost of hiding, showing and
    // painting taken out: the two ends of the range.
    const int menor = tamanos.front();
    const int mayor = tamanos.back();
    const double c0 = l.ms(clave("ventana/cambio", menor));
    const double c1 = l.ms(clave("ventana/cambio", mayor));
    const double i0 = l.ms(clave("carga/indice", menor));
    const double i1 = l.ms(clave("carga/indice", mayor));
    const bool hay = c0 >= 0 && c1 >= 0 && i0 >= 0 && i1 >= 0;
    const double porMil = 1000.0 / (mayor - menor);
    t.fila({"per 1000 more", hay ? cifra((c1 - c0) * porMil, 3) : "-", "", hay ? cifra((i1 - i0) * porMil, 3) : "-",
            hay ? razon((c1 - c0) / (i1 - i0), metaCambio) : "-", ""});
    t.imprimir(salida);
}

void edicion(const Lector &l, std::ostream &salida)
{
    salida << "### 4. Add, delete, save against one read + one safe write (temp file, fdatasync, rename)\n\n";
    Tabla t({"sections", "floor ms", "add ms", "add / floor", "delete ms", "delete / floor", "save ms",
             "save / floor", "faults per edit (floor)"});
    Tabla v({"sections", "floor ms", "add ms", "add / floor", "delete ms", "delete / floor", "save ms",
             "save / floor", "switch ms"});
    for (int n : tamanos) {
        const double piso = l.ms(clave("edicion/piso", n));
        std::vector<std::string> f{std::to_string(n), cifra(piso, 3)};
        std::vector<std::string> g = f;
        for (const char *op : {"agregar", "borrar", "guardar"}) {
            const double b = l.ms(clave((std::string("edicion/") + op).c_str(), n));
            f.push_back(cifra(b, 3));
            f.push_back(razon(cociente(b, piso), metaEdicion));
            const double w = l.ms(clave((std::string("ventana/") + op).c_str(), n));
            g.push_back(cifra(w, 2));
            g.push_back(cifra(cociente(w, piso), 2));
        }
        g.push_back(cifra(l.ms(clave("ventana/cambio", n)), 2));
        std::string faltas;
        for (const char *op : {"agregar", "borrar", "guardar"})
            faltas += cifra(l.contador(clave((std::string("edicion/") + op).c_str(), n), "faults"), 0) + " ";
        f.push_back(faltas + "(" + cifra(l.contador(clave("edicion/piso", n), "faults"), 0) + ")");
        t.fila(f);
        v.fila(g);
    }
    salida << "Library (leerContenido + splice + reescribir), goal ≤ 1.3:\n\n";
    t.imprimir(salida);
    salida << "Through the window's commands (the same, then the reload of the list and the show; adding to\n"
              "the 32767-section file meets the 32768th header, so that reload ends in the load error box):\n\n";
    v.imprimir(salida);
}

void arranque(const Lector &l, std::ostream &salida)
{
    salida << "### 5. Start-up: construction to the first paint with Explorador's first trick\n\n";
    const double base = l.ms("arranque/base");
    const double frio = l.ms("arranque_frio/base");
    Tabla t({"window", "Explorador's file", "warm ms", "warm / minimal", "cold ms", "cold / minimal (goal ≤ 1.5)",
             "cold process start to paint ms"});
    auto fila = [&](const std::string &ventana, const std::string &archivo, const std::string &caliente,
                    const std::string &enFrio) {
        const double c = caliente.empty() ? -1 : l.ms(caliente);
        const double f = enFrio.empty() ? -1 : l.ms(enFrio);
        t.fila({ventana, archivo, cifra(c, 2), cifra(cociente(c, base), 2), cifra(f, 2),
                enFrio == "arranque_frio/base" ? "1.00" : razon(cociente(f, frio), metaArranque),
                enFrio.empty() ? "-" : cifra(l.contador(enFrio, "process_ms"), 2)});
    };
    fila("minimal QMainWindow, same size", "-", "arranque/base", "arranque_frio/base");
    fila("Frmtrucos", "bundled dat/", "arranque/incluidos", "arranque_frio/incluidos");
    for (int n : tamanos)
        fila("Frmtrucos", std::to_string(n) + " sections", clave("arranque", n),
             n == 32767 ? "arranque_frio/32767" : "");
    t.imprimir(salida);
}

} // namespace

void imprimirInforme(const Medidas &medidas, std::ostream &salida)
{
    const Lector l(medidas);
    salida << "\n## Summary (medians; warm page cache)\n\n";
    carga(l, salida);
    mostrar(l, salida);
    cambio(l, salida);
    edicion(l, salida);
    arranque(l, salida);
}

} // namespace banco
