// A rewrite killed at any moment leaves the data file whole: a real process
// rewrites an 11 MB file in a loop and is killed with SIGKILL at random
// moments, 200 times. Afterwards the file always holds all of one of the two
// contents, never a mix or a cut, and leftover copies do not pile up.
//
// reescribir writes through QSaveFile. Where the file system has O_TMPFILE
// (ext4, xfs, btrfs, tmpfs) the new bytes go to a file without a name, which
// dies with the process; only after they are synced does it get a name
// beside the data file, for the rename over it. So a kill can leave a stray
// "<name>.XXXXXX" only in the instant between that link and the rename, and
// such a stray is a complete copy of the new content. The program opens the
// twelve data file names only, so a stray is never read as data, and it
// deletes none: a user's own file may have the same shape of name.
#include "contenidos.h"

#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

using Reloj = std::chrono::steady_clock;

// The writer as a child process, its standard output on a pipe.
class Escritor {
public:
    // `primero` is the content the writer writes first: the one the file does not hold.
    Escritor(const std::string &ruta, int primero)
    {
        int tubo[2];
        if (::pipe2(tubo, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
        std::string cual = std::to_string(primero);
        char *argumentos[] = {const_cast<char *>(ESCRITOR), const_cast<char *>(ruta.c_str()), cual.data(), nullptr};
        const int error = ::posix_spawn(&pid_, ESCRITOR, &acciones, nullptr, argumentos, environ);
        posix_spawn_file_actions_destroy(&acciones);
        ::close(tubo[1]);
        lectura_ = tubo[0];
        if (error != 0)
            throw std::runtime_error("posix_spawn " ESCRITOR);
    }
    ~Escritor()
    {
        matar();
        ::close(lectura_);
    }

    // Waits for the writer to say `c`; false when it ended or took too long.
    bool esperar(char c)
    {
        for (;;) {
            pollfd p{lectura_, POLLIN, 0};
            if (::poll(&p, 1, 60'000) != 1)
                return false;
            char leido;
            if (::read(lectura_, &leido, 1) != 1)
                return false;
            ultimo_ = leido;
            if (leido == c)
                return true;
        }
    }

    // SIGKILL, then the last thing the writer said before it died.
    char matar()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int estado = 0;
            ::waitpid(pid_, &estado, 0);
            pid_ = -1;
            char leido;
            while (::read(lectura_, &leido, 1) == 1)
                ultimo_ = leido;
        }
        return ultimo_;
    }

private:
    pid_t pid_ = -1;
    int lectura_ = -1;
    char ultimo_ = 0;
};

std::string leer(const std::string &ruta)
{
    std::string bytes;
    if (FILE *f = std::fopen(ruta.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(std::ftell(f)));
        std::rewind(f);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    return bytes;
}

std::vector<std::string> extranos(const CarpetaTemporal &carpeta)
{
    std::vector<std::string> nombres;
    for (const auto &entrada : std::filesystem::directory_iterator(carpeta.raiz())) {
        if (entrada.path().filename() != "f.dat")
            nombres.push_back(entrada.path().string());
    }
    return nombres;
}

} // namespace

TEST(EscrituraMatada, TheFileIsAlwaysAllOldOrAllNew)
{
    const std::string contenidos[] = {contenidoAlterno(0), contenidoAlterno(1)};
    ASSERT_NE(contenidos[0].size(), contenidos[1].size());
    ASSERT_GT(contenidos[0].size(), 11'000'000u);
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", contenidos[0]);

    // How long one rewrite takes here, so the kills spread over whole ones.
    Reloj::duration ciclo;
    {
        Escritor escritor(ruta, 1);
        ASSERT_TRUE(escritor.esperar('r'));
        ASSERT_TRUE(escritor.esperar('c'));
        const auto desde = Reloj::now();
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(escritor.esperar('c'));
        ciclo = (Reloj::now() - desde) / 3;
        escritor.matar();
    }
    int actual = leer(ruta) == contenidos[0] ? 0 : 1;
    std::mt19937 azar(20240611);
    std::uniform_int_distribution<std::int64_t> espera(
        0, 2 * std::chrono::duration_cast<std::chrono::microseconds>(ciclo).count());

    constexpr int veces = 200;
    int enMedio = 0;  // kills that came while a rewrite was under way
    int viejoNuevo[2] = {0, 0};
    std::size_t maximoExtranos = 0;
    for (int vez = 0; vez < veces; ++vez) {
        Escritor escritor(ruta, 1 - actual);
        ASSERT_TRUE(escritor.esperar('r')) << "the writer did not start, kill " << vez;
        std::this_thread::sleep_for(std::chrono::microseconds(espera(azar)));
        if (escritor.matar() == 'w')
            ++enMedio;

        const std::string ahora = leer(ruta);
        const bool esViejo = ahora == contenidos[actual];
        const bool esNuevo = ahora == contenidos[1 - actual];
        ASSERT_TRUE(esViejo || esNuevo) << "kill " << vez << " left " << ahora.size() << " bytes of neither content";
        ++viejoNuevo[esNuevo ? 1 : 0];
        if (esNuevo)
            actual = 1 - actual;

        // A stray, if any, is a whole copy of one content: nothing is lost in it either.
        const auto sueltos = extranos(carpeta);
        for (const std::string &suelto : sueltos) {
            const std::string copia = leer(suelto);
            EXPECT_TRUE(copia == contenidos[0] || copia == contenidos[1]) << suelto;
        }
        maximoExtranos = std::max(maximoExtranos, sueltos.size());
        ASSERT_LE(sueltos.size(), static_cast<std::size_t>(veces / 20)) << "leftovers pile up, kill " << vez;
    }
    // Most kills land inside a rewrite, and both contents are seen.
    EXPECT_GE(enMedio, veces / 2);
    EXPECT_GT(viejoNuevo[0], 0);
    EXPECT_GT(viejoNuevo[1], 0);
    std::printf("one rewrite: %lld ms; %d kills, %d inside a rewrite; old bytes %d times, new %d; "
                "at most %zu leftovers\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(ciclo).count()), veces,
                enMedio, viejoNuevo[0], viejoNuevo[1], maximoExtranos);
}
