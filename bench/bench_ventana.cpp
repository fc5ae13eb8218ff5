// The window with real widgets on the offscreen platform: the category
// switch, the editing commands and the start-up, each next to the figure it
// is judged against.
#include "coleccion.h"
#include "registro.h"
#include "ventana_prueba.h"

#include "lista.h"
#include "panel.h"
#include "reescritura.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <functional>

namespace banco {

namespace {

using Reloj = std::chrono::steady_clock;

double desde(Reloj::time_point inicio) { return std::chrono::duration<double>(Reloj::now() - inicio).count(); }

// What the user waits for includes the layout and paint that Qt posts.
void terminarEventos() { QCoreApplication::processEvents(); }

std::string rutaExplorador(int secciones) { return Coleccion::instancia().carpeta(secciones) + "/dat/explorer.dat"; }

// The window must show the whole file and have asked the user nothing.
void comprobar(benchmark::State &estado, VentanaDePrueba &prueba, int secciones)
{
    Frmtrucos &v = prueba.ventana();
    if (v.cantidad() != secciones || v.listaVisible()->count() != secciones || v.texto->toPlainText().isEmpty())
        estado.SkipWithError("the window does not show the file");
    else if (!prueba.dialogos.mensajes.isEmpty())
        estado.SkipWithError(qPrintable(prueba.dialogos.mensajes.first().texto));
}

// Explorador and Multimedia hold the same file, so every iteration is a
// real switch that empties one list and fills it again. The time runs to
// the first paint; the counter is the part before Qt's posted layout and
// paint, the window's own handlers alone.
void cambio(benchmark::State &estado, int secciones)
{
    VentanaDePrueba prueba(Coleccion::instancia().carpeta(secciones));
    Frmtrucos &v = prueba.ventana();
    std::size_t i = 0;
    double manejadores = 0;
    for (auto _ : estado) {
        const auto inicio = Reloj::now();
        v.cambiarCategoria(trucos::categorias[++i % 2]);
        manejadores += desde(inicio);
        terminarEventos();
        estado.SetIterationTime(desde(inicio));
    }
    estado.counters["handlers_ms"] = manejadores * 1e3 / static_cast<double>(estado.iterations());
    comprobar(estado, prueba, secciones);
}

// One command through the window: `antes` sets the window up, the command
// is timed, and the file and the window are put back outside the time.
// Adding to a file that already holds 32767 sections makes the reload meet
// the 32768th header: the window then shows its load error, as it must.
void comando(benchmark::State &estado, int secciones, const std::function<void(VentanaDePrueba &)> &antes,
             const std::function<void(Frmtrucos &)> &orden, bool rehacer, bool llena = false)
{
    VentanaDePrueba prueba(Coleccion::instancia().carpeta(secciones));
    Frmtrucos &v = prueba.ventana();
    const std::string ruta = rutaExplorador(secciones);
    const std::string &original = Coleccion::instancia().bytes(secciones);
    for (auto _ : estado) {
        antes(prueba);
        terminarEventos();
        const auto inicio = Reloj::now();
        orden(v);
        terminarEventos();
        estado.SetIterationTime(desde(inicio));
        if (llena) {
            if (prueba.dialogos.mensajes.size() != 1 || prueba.dialogos.mensajes.front().titulo != "ERROR !!!") {
                estado.SkipWithError("the full file did not give the load error");
                break;
            }
            prueba.dialogos.mensajes.clear();
        }
        if (rehacer) {
            if (!trucos::reescribir(ruta, original)) {
                estado.SkipWithError("cannot put the file back");
                break;
            }
            v.recargar();
            terminarEventos();
        }
    }
    if (trucos::leerContenido(ruta) != original) {
        estado.SkipWithError("the file was left changed");
        trucos::reescribir(ruta, original);
        return;
    }
    comprobar(estado, prueba, secciones);
}

void agregar(benchmark::State &estado, int secciones)
{
    comando(
        estado, secciones,
        [](VentanaDePrueba &p) { p.dialogos.respuestas = {QStringLiteral("Truco agregado para medir")}; },
        [](Frmtrucos &v) { v.agregarTruco(); }, true, secciones == trucos::maximoSecciones);
}

void borrar(benchmark::State &estado, int secciones)
{
    comando(
        estado, secciones,
        [secciones](VentanaDePrueba &p) { p.ventana().listaVisible()->seleccionar(secciones / 2); },
        [](Frmtrucos &v) { v.borrarTruco(); }, true);
}

// The shown body saved back as it is: the same bytes every time.
void guardar(benchmark::State &estado, int secciones)
{
    comando(
        estado, secciones,
        [secciones](VentanaDePrueba &p) {
            p.ventana().listaVisible()->seleccionar(secciones / 2);
            p.ventana().modificado = true;
        },
        [](Frmtrucos &v) { v.guardarTruco(); }, false);
}

} // namespace

// The window's own size, so the baseline paints as many pixels.
QSize tamanoVentana()
{
    static const QSize tamano = [] {
        VentanaDePrueba prueba(Coleccion::instancia().carpeta(tamanos.front()));
        return prueba.ventana().size();
    }();
    return tamano;
}

namespace {

// Construction to the first paint, with the window gone between iterations.
void arrancar(benchmark::State &estado, const std::function<std::unique_ptr<QWidget>()> &crear)
{
    for (auto _ : estado) {
        const auto inicio = Reloj::now();
        std::unique_ptr<QWidget> ventana = crear();
        mostrarYEsperar(*ventana);
        estado.SetIterationTime(desde(inicio));
        ventana.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void arranqueBase(benchmark::State &estado)
{
    const QSize tamano = tamanoVentana();
    arrancar(estado, [tamano] { return ventanaMinima(tamano); });
}

void arranqueVentana(benchmark::State &estado, const std::string &carpeta)
{
    if (carpeta.empty()) {
        estado.SkipWithError("the bundled dat/ is not there");
        return;
    }
    tamanoVentana();
    QDir::setCurrent(QString::fromStdString(carpeta));
    DialogosGrabados dialogos;
    arrancar(estado, [&] {
        auto ventana = std::make_unique<Frmtrucos>(dialogos);
        ventana->alCargar();
        return ventana;
    });
    if (!dialogos.mensajes.isEmpty())
        estado.SkipWithError(qPrintable(dialogos.mensajes.first().texto));
}

std::string nombre(const char *que, int secciones) { return std::string(que) + "/" + std::to_string(secciones); }

} // namespace

void registrarVentana()
{
    for (int n : tamanos)
        benchmark::RegisterBenchmark(nombre("ventana/cambio", n).c_str(), cambio, n)->Unit(benchmark::kMillisecond);
    for (int n : tamanos) {
        benchmark::RegisterBenchmark(nombre("ventana/agregar", n).c_str(), agregar, n)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(nombre("ventana/borrar", n).c_str(), borrar, n)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(nombre("ventana/guardar", n).c_str(), guardar, n)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("arranque/base", arranqueBase)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("arranque/incluidos", [](benchmark::State &e) {
        arranqueVentana(e, Coleccion::instancia().incluidos());
    })->UseManualTime()->Unit(benchmark::kMillisecond);
    for (int n : tamanos)
        benchmark::RegisterBenchmark(nombre("arranque", n).c_str(), [n](benchmark::State &e) {
            arranqueVentana(e, Coleccion::instancia().carpeta(n));
        })->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace banco
