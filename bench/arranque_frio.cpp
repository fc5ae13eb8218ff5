#include "arranque_frio.h"

#include "coleccion.h"
#include "registro.h"
#include "ventana_prueba.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace banco {

namespace {

using Reloj = std::chrono::steady_clock;

struct Muestra {
    double ventana = -1;  // construction to first paint, inside the child
    double proceso = -1;  // from the start of the process to the same paint
};

// Starts the child and reads its one line, "<window seconds>".
Muestra lanzar(const char *programa, const std::vector<std::string> &argumentos)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return {};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acciones, tubo[0]);
    std::vector<char *> argv{const_cast<char *>(programa)};
    for (const std::string &a : argumentos)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const auto inicio = Reloj::now();
    pid_t hijo = 0;
    const int error = posix_spawn(&hijo, programa, &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    ::close(tubo[1]);
    Muestra muestra;
    if (error == 0) {
        char linea[64] = {};
        std::size_t leidos = 0;
        while (leidos + 1 < sizeof linea) {
            const ssize_t n = ::read(tubo[0], linea + leidos, sizeof linea - 1 - leidos);
            if (n <= 0)
                break;
            leidos += static_cast<std::size_t>(n);
            if (std::memchr(linea, '\n', leidos))
                break;
        }
        if (std::memchr(linea, '\n', leidos)) {
            muestra.proceso = std::chrono::duration<double>(Reloj::now() - inicio).count();
            muestra.ventana = std::strtod(linea, nullptr);
        }
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
            muestra = {};
    }
    ::close(tubo[0]);
    return muestra;
}

void enFrio(benchmark::State &estado, const char *programa, const std::string &modo, const std::string &carpeta)
{
    if (carpeta.empty()) {
        estado.SkipWithError("the bundled dat/ is not there");
        return;
    }
    const QSize tamano = tamanoVentana();
    const std::vector<std::string> argumentos{marcaHijo, modo, carpeta, std::to_string(tamano.width()),
                                              std::to_string(tamano.height())};
    double proceso = 0;
    for (auto _ : estado) {
        const Muestra m = lanzar(programa, argumentos);
        if (m.ventana < 0) {
            estado.SkipWithError("the child process failed");
            return;
        }
        estado.SetIterationTime(m.ventana);
        proceso += m.proceso;
    }
    estado.counters["process_ms"] =
        benchmark::Counter(proceso * 1e3 / static_cast<double>(estado.iterations()));
}

} // namespace

int arranqueEnFrio(int argc, char **argv)
{
    if (argc < 6)
        return 2;
    const std::string modo = argv[2];
    QApplication aplicacion(argc, argv);
    callarAvisoDeTamano();
    DialogosGrabados dialogos;
    const auto inicio = Reloj::now();
    std::unique_ptr<QWidget> ventana;
    if (modo == "base") {
        ventana = ventanaMinima(QSize(std::atoi(argv[4]), std::atoi(argv[5])));
    } else {
        ventana = abrirVentana(dialogos, QString::fromLocal8Bit(argv[3]));
    }
    mostrarYEsperar(*ventana);
    const double segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
    std::printf("%.9f\n", segundos);
    std::fflush(stdout);
    return dialogos.mensajes.isEmpty() ? 0 : 1;
}

void registrarArranqueEnFrio(const char *programa)
{
    // Twenty fresh processes per figure: enough for a steady median.
    const auto registrar = [&](const char *nombre, std::string modo, auto carpeta) {
        benchmark::RegisterBenchmark(nombre, [programa, modo, carpeta](benchmark::State &e) {
            enFrio(e, programa, modo, carpeta());
        })->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
    };
    registrar("arranque_frio/base", "base", [] { return Coleccion::instancia().carpeta(tamanos.front()); });
    registrar("arranque_frio/incluidos", "ventana", [] { return Coleccion::instancia().incluidos(); });
    registrar("arranque_frio/32767", "ventana", [] { return Coleccion::instancia().carpeta(32767); });
}

} // namespace banco
