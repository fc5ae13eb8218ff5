// The window with real widgets on the offscreen platform, driven as a user
// drives it: the category switch, the editing commands and the start-up,
// each next to the figure it is judged against.
#include "coleccion.h"
#include "faltas.h"
#include "lista_desnuda.h"
#include "pareja.h"
#include "pisos.h"
#include "registro.h"
#include "ventana_prueba.h"

#include "edicion.h"
#include "unir.h"
#include "indice.h"
#include "reescritura.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

namespace banco {

namespace {

using Reloj = std::chrono::steady_clock;

double desde(Reloj::time_point inicio) { return std::chrono::duration<double>(Reloj::now() - inicio).count(); }

const trucos::Categoria &explorador = trucos::categorias[0];
const trucos::Categoria &multimedia = trucos::categorias[1];

std::string rutaExplorador(int secciones) { return Coleccion::instancia().carpeta(secciones) + "/dat/explorer.dat"; }

// The program's window and list as they come up, measured once: the
// baselines are given the same size and face.
struct Aspecto {
    QSize ventana;
    QSize lista;
    QFont fuente;
};

const Aspecto &aspecto()
{
    static const Aspecto medido = [] {
        VentanaDePrueba prueba(Coleccion::instancia().carpeta(tamanos.front()));
        const QListView &lista = prueba.lista(explorador);
        return Aspecto{prueba.ventana().size(), lista.size(), lista.font()};
    }();
    return medido;
}

// The window must show the whole file and have asked the user nothing.
void comprobar(benchmark::State &estado, const VentanaDePrueba &prueba, int secciones)
{
    if (prueba.filasVisibles() != secciones || prueba.panel().toPlainText().isEmpty())
        estado.SkipWithError("the window does not show the file");
    else if (!prueba.dialogos.mensajes.isEmpty())
        estado.SkipWithError(qPrintable(prueba.dialogos.mensajes.first().texto));
}

// The floors of the switch and of the window's edits, one step: the
// library's load of `ruta` into a bare list that shows its titles, to its
// first paint; for the edits (`reemplazar`), the edit's floor first, the
// file replaced durably with its own bytes.
double pasoDesnudo(benchmark::State &estado, ListaDesnuda &lista, const std::string &ruta, int secciones,
                   bool reemplazar)
{
    const int pintadas = lista.pinturas().pintadas();
    const auto inicio = Reloj::now();
    if (reemplazar)
        leerYReescribir(ruta);
    lista.llenar(trucos::leerIndice(ruta).secciones);
    esperarPintura(lista.pinturas(), pintadas);
    const double segundos = desde(inicio);
    asentar(lista.pinturas());
    if (lista.filas() != secciones) {
        estado.SkipWithError("the bare list does not show the file");
        return -1;
    }
    return segundos;
}

// Explorador and Multimedia hold the same file, so every click on the
// other's picture is a real switch that empties one list and fills another.
// The time runs to the list's first paint, in which Qt paints whatever else
// of the window changed; the counter is the part before Qt's posted layout
// and paint, the window's own handlers alone. Each switch is timed in turn
// with the switch's floor.
void cambio(benchmark::State &estado, int secciones)
{
    // Measured first: measuring opens a window in another folder. The
    // program's window comes last, so it is the active one.
    const Aspecto &forma = aspecto();
    ListaDesnuda lista(forma.lista, forma.fuente);
    VentanaDePrueba prueba(Coleccion::instancia().carpeta(secciones));
    const std::string ruta = Coleccion::instancia().lectura(secciones);
    std::size_t i = 0;
    double manejadores = 0;
    const Faltas faltas;
    aPares(
        estado, [&] { return pasoDesnudo(estado, lista, ruta, secciones, false); },
        [&] {
            const int pintadas = prueba.pinturas().pintadas();
            const auto inicio = Reloj::now();
            prueba.pulsar(++i % 2 ? multimedia : explorador);
            manejadores += desde(inicio);
            esperarPintura(prueba.pinturas(), pintadas);
            const double segundos = desde(inicio);
            asentar(prueba.pinturas());
            return segundos;
        });
    faltas.anotar(estado);  // the floor's included
    estado.counters["handlers_ms"] = manejadores * 1e3 / static_cast<double>(estado.iterations());
    comprobar(estado, prueba, secciones);
}

const std::string tituloNuevo = "Truco agregado para medir";
const std::string textoEscrito = "Texto escrito para medir";

// The generated file without its last section: the add brings it back to
// its size. The window refuses to add to a file that holds the most
// sections the index can, and only a trick just added takes typing.
std::string sinLaUltima(int secciones)
{
    const std::string &bytes = Coleccion::instancia().bytes(secciones);
    const trucos::Indice indice = trucos::leerIndice(Coleccion::instancia().lectura(secciones));
    const auto sin = trucos::borrarTruco(bytes, indice.secciones, indice.secciones.size() - 1);
    if (!sin)
        throw std::runtime_error("cannot take the last section out of the generated file");
    return *sin;
}

// One command as the user gives it.
struct Orden {
    std::string inicial;                              // the file before each command
    std::function<bool(VentanaDePrueba &)> preparar;  // takes the window to where the user starts
    std::function<void(VentanaDePrueba &)> dar;       // what the user does
    int filas;                                        // the titles listed after it
    std::string escrito;                              // the file after it
};

// The command is timed to the list's first paint, in turn with the window
// edits' floor on a file of the same size; then the file is given back its
// starting bytes and the window shown it again with a click on its picture,
// outside the time. After the first command the file is checked byte for
// byte, and after every one the list and the boxes.
void comando(benchmark::State &estado, int secciones, const Orden &orden)
{
    const Aspecto &forma = aspecto();
    ListaDesnuda lista(forma.lista, forma.fuente);
    VentanaDePrueba prueba(Coleccion::instancia().carpeta(secciones));
    const std::string ruta = rutaExplorador(secciones);
    const std::string piso = Coleccion::instancia().piso(secciones);
    const auto empezar = [&] {
        if (!trucos::reescribir(ruta, orden.inicial))
            return false;
        prueba.pulsar(explorador);
        asentar(prueba.pinturas());
        return true;
    };
    bool bien = empezar();
    bool visto = false;
    const auto fallar = [&](const char *porque) {
        estado.SkipWithError(porque);
        return -1.0;
    };
    const Faltas faltas;
    aPares(
        estado, [&] { return pasoDesnudo(estado, lista, piso, secciones, true); },
        [&] {
            if (!bien || !orden.preparar(prueba))
                return fallar("the window cannot be set up for the command");
            asentar(prueba.pinturas());
            const int pintadas = prueba.pinturas().pintadas();
            const auto inicio = Reloj::now();
            orden.dar(prueba);
            esperarPintura(prueba.pinturas(), pintadas);
            const double segundos = desde(inicio);
            if (!prueba.dialogos.mensajes.isEmpty())
                return fallar(qPrintable(prueba.dialogos.mensajes.first().texto));
            if (prueba.filasVisibles() != orden.filas)
                return fallar("the command did not change the list as it should");
            if (!visto && trucos::leerContenido(ruta) != orden.escrito)
                return fallar("the command did not write the file it should");
            visto = true;
            bien = empezar();
            return segundos;
        });
    faltas.anotar(estado);  // the floor, the setting up and the putting back included
    if (!trucos::reescribir(ruta, Coleccion::instancia().bytes(secciones)))
        estado.SkipWithError("cannot put the file back");
}

// "Agregar Truco" on a file one section short of its size.
void agregar(benchmark::State &estado, int secciones)
{
    std::string inicial = sinLaUltima(secciones);
    std::string escrito = trucos::agregarTruco(inicial, tituloNuevo);
    comando(estado, secciones,
            {std::move(inicial),
             [](VentanaDePrueba &p) {
                 p.dialogos.respuestas = {QString::fromStdString(tituloNuevo)};
                 return true;
             },
             [](VentanaDePrueba &p) { p.agregar(); }, secciones, std::move(escrito)});
}

// "Borrar Truco" on the middle title, chosen with a click.
void borrar(benchmark::State &estado, int secciones)
{
    const std::string &bytes = Coleccion::instancia().bytes(secciones);
    const trucos::Indice indice = trucos::leerIndice(Coleccion::instancia().lectura(secciones));
    const auto medio = static_cast<std::size_t>(secciones / 2);
    comando(estado, secciones,
            {bytes, [medio](VentanaDePrueba &p) { return p.elegir(static_cast<int>(medio)); },
             [](VentanaDePrueba &p) { p.borrar(); }, secciones - 1,
             trucos::borrarTruco(bytes, indice.secciones, medio).value_or(std::string())});
}

// What the library makes of a save of `texto` into the last trick of
// `contenido`, found through the index of a scratch copy.
std::string guardadoAlFinal(int secciones, const std::string &contenido, const std::string &texto)
{
    const std::string ruta = Coleccion::instancia().carpeta(secciones) + "/guardado.dat";
    if (!trucos::reescribir(ruta, contenido))
        throw std::runtime_error("cannot write " + ruta);
    const trucos::Indice indice = trucos::leerIndice(ruta);
    return trucos::guardarTruco(contenido, indice.secciones, indice.secciones.size() - 1, texto).value_or(std::string());
}

// The user's only way to write a trick's text: add it, type into the pane,
// and leave the pane (here with Tab, to the list), which saves. The file
// starts a section short, so the save writes a file of its size.
void guardar(benchmark::State &estado, int secciones)
{
    std::string inicial = sinLaUltima(secciones);
    std::string escrito = guardadoAlFinal(secciones, trucos::agregarTruco(inicial, tituloNuevo), textoEscrito);
    comando(estado, secciones,
            {std::move(inicial),
             [](VentanaDePrueba &p) {
                 p.dialogos.respuestas = {QString::fromStdString(tituloNuevo)};
                 p.agregar();
                 if (!p.dialogos.mensajes.isEmpty() || !p.panel().hasFocus() || p.panel().isReadOnly())
                     return false;
                 QTest::keyClicks(&p.panel(), QString::fromStdString(textoEscrito));
                 return p.panel().toPlainText().toStdString() == textoEscrito;
             },
             [](VentanaDePrueba &p) { QTest::keyClick(&p.panel(), Qt::Key_Tab); }, secciones, std::move(escrito)});
}

} // namespace

// The window's own size, so the baseline paints as many pixels.
QSize tamanoVentana() { return aspecto().ventana; }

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
    DialogosGrabados dialogos;
    arrancar(estado, [&]() -> std::unique_ptr<QWidget> { return abrirVentana(dialogos, QString::fromStdString(carpeta)); });
    if (!dialogos.mensajes.isEmpty())
        estado.SkipWithError(qPrintable(dialogos.mensajes.first().texto));
}

std::string nombre(const char *que, int secciones) { return std::string(que) + "/" + std::to_string(secciones); }

} // namespace

void registrarVentana()
{
    for (int n : tamanos) {
        benchmark::RegisterBenchmark(nombre("ventana/cambio", n).c_str(), cambio, n)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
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
