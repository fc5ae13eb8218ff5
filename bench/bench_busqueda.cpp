// The search by words over twelve files, each query timed in turn with its
// floor (one read of the twelve files and one scan of their bytes for the
// folded words) and with grep, the tool a user would take instead.
#include "coleccion.h"
#include "faltas.h"
#include "pisos.h"
#include "registro.h"

#include "busqueda.h"
#include "vistacategorias.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char **environ;

namespace fs = std::filesystem;

namespace banco {

namespace {

using Reloj = std::chrono::steady_clock;

double desde(Reloj::time_point inicio) { return std::chrono::duration<double>(Reloj::now() - inicio).count(); }

// A collection whose twelve files are each the generated file of
// `secciones` sections, copies of their own (not links: each has its own
// pages in the cache, as twelve real files do).
std::string doceArchivos(int secciones)
{
    static std::map<int, std::string> hechas;
    if (const auto it = hechas.find(secciones); it != hechas.end())
        return it->second;
    const fs::path carpeta = fs::path(Coleccion::instancia().carpeta(secciones)) / "doce";
    fs::create_directories(carpeta / "dat");
    for (const trucos::Categoria &c : trucos::categorias)
        fs::copy_file(Coleccion::instancia().lectura(secciones), carpeta / trucos::rutaLocal(c.archivo),
                      fs::copy_options::overwrite_existing);
    return hechas[secciones] = carpeta.string();
}

std::vector<std::string> rutasDe(const std::string &carpeta)
{
    std::vector<std::string> rutas;
    for (const trucos::Categoria &c : trucos::categorias)
        rutas.push_back(carpeta + "/" + trucos::rutaLocal(c.archivo));
    return rutas;
}

// grep -c -i -F with each word, over the twelve files, in a UTF-8 locale as
// a user's shell has. The seconds from its start
// to its end; negative when it could not run. Its counts go to `salida`.
double conGrep(const std::vector<std::string> &rutas, const QStringList &palabras, const std::string &salida)
{
    std::vector<std::string> argumentos = {"grep", "-c", "-i", "-F"};
    for (const QString &p : palabras) {
        argumentos.push_back("-e");
        argumentos.push_back(p.toStdString());
    }
    argumentos.insert(argumentos.end(), rutas.begin(), rutas.end());
    std::vector<char *> argv;
    for (std::string &a : argumentos)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> entorno = {"LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
    std::vector<char *> envp;
    for (std::string &e : entorno)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    // A file, not /dev/null: GNU grep writing to /dev/null stops at the
    // first line that matches, as -q does.
    posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto inicio = Reloj::now();
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, "grep", &acciones, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    if (error != 0)
        return -1;
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    const double segundos = desde(inicio);
    // 0: found, 1: none found; 2 is trouble.
    return WIFEXITED(estado) && WEXITSTATUS(estado) <= 1 ? segundos : -1;
}

// The queries: the first key typed, one letter nearly every trick holds;
// a word most tricks hold once its "n" finds "ñ"; a word no trick holds,
// so every byte is looked at; three words together; eight words together.
const std::vector<std::pair<std::string, QString>> consultas = {
    {"letra", QStringLiteral("a")},
    {"comun", QStringLiteral("pestana")},
    {"ausente", QStringLiteral("contrasena")},
    {"tres", QStringLiteral("raton teclado impresion")},
    {"ocho", QStringLiteral("configurar pestana raton archivo carpeta opcion teclado pantalla")},
};

void buscar(benchmark::State &estado, std::string carpeta, QString texto)
{
    const trucos::Consulta consulta = trucos::consultaDe(texto);
    const std::vector<std::string> rutas = rutasDe(carpeta);
    const QStringList palabras = texto.split(QLatin1Char(' '));
    const auto orden = ordenDelMenu();
    trucos::Buscador buscador(carpeta);
    // Warmed once outside the time, as the window's is after its first search.
    const trucos::Resultados primera = buscador.buscar(consulta, orden);
    if (!primera.fallos.empty()) {
        estado.SkipWithError("a file could not be read");
        return;
    }
    std::size_t hallados = primera.total;
    double enPiso = 0;
    double enGrep = 0;
    double enBusqueda = 0;
    std::int64_t vuelta = 0;
    const Faltas faltas;
    for (auto _ : estado) {
        double piso = 0;
        double grep = 0;
        double busqueda = 0;
        // The three in turn, each first once in three iterations.
        for (int paso = 0; paso < 3; ++paso) {
            switch ((vuelta + paso) % 3) {
            case 0: {
                const auto inicio = Reloj::now();
                std::size_t cuantas = 0;
                for (const std::string &ruta : rutas)
                    cuantas += contarPalabras(ruta, consulta.palabras);
                piso = desde(inicio);
                benchmark::DoNotOptimize(cuantas);
                break;
            }
            case 1: {
                const auto inicio = Reloj::now();
                const trucos::Resultados r = buscador.buscar(consulta, orden);
                busqueda = desde(inicio);
                if (r.total != hallados)
                    estado.SkipWithError("the search found another count");
                break;
            }
            case 2:
                grep = conGrep(rutas, palabras, carpeta + "/grep.txt");
                break;
            }
        }
        ++vuelta;
        if (estado.error_occurred())
            break;
        if (grep < 0) {
            estado.SkipWithError("grep did not run");
            break;
        }
        enPiso += piso;
        enGrep += grep;
        enBusqueda += busqueda;
        estado.SetIterationTime(busqueda);
    }
    if (estado.error_occurred() || enPiso <= 0)
        return;
    const auto n = static_cast<double>(estado.iterations());
    estado.counters["floor_ms"] = benchmark::Counter(enPiso * 1e3 / n);
    estado.counters["x_floor"] = benchmark::Counter(enBusqueda / enPiso);
    estado.counters["grep_ms"] = benchmark::Counter(enGrep * 1e3 / n);
    estado.counters["x_grep"] = benchmark::Counter(enBusqueda / enGrep);
    estado.counters["found"] = benchmark::Counter(static_cast<double>(hallados));
    faltas.anotar(estado);
}

} // namespace

void registrarBusqueda()
{
    for (const auto &[nombre, texto] : consultas) {
        // The bundled collection, as the program ships.
        const std::string incluidos = Coleccion::instancia().incluidos();
        if (!incluidos.empty())
            benchmark::RegisterBenchmark(("busqueda/" + nombre + "/incluidos").c_str(), buscar, incluidos, texto)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        for (int n : tamanos) {
            if (n < 1000)
                continue;
            benchmark::RegisterBenchmark(("busqueda/" + nombre + "/" + std::to_string(n)).c_str(),
                                         [n, texto](benchmark::State &estado) { buscar(estado, doceArchivos(n), texto); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace banco
