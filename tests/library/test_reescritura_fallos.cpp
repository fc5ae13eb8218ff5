// The rewrite when the system calls that make it safe fail: this program
// puts its own rename, fdatasync and fsync in front of the C library's, so
// one call can be made to fail on demand, and the calls can be recorded in
// the order they are made.
#include "reescritura.h"

#include "averias.h"
#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
int fallarRename = 0;     // errno for the next rename, 0 for none
int fallarSync = 0;       // errno for the next fdatasync
int renombres = 0;        // renames seen, to show the fault was reached
bool grabando = false;    // whether the calls below are recorded
std::vector<std::string> llamadas;  // "rename", "fsync PATH", in order

// What a descriptor is open on, as the kernel names it.
std::string rutaDe(int fd)
{
    char ruta[PATH_MAX] = {};
    const std::string enlace = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t largo = ::readlink(enlace.c_str(), ruta, sizeof ruta - 1);
    return largo > 0 ? std::string(ruta, static_cast<std::size_t>(largo)) : "?";
}

void grabar(std::string llamada)
{
    if (grabando)
        llamadas.push_back(std::move(llamada));
}

template <typename F> F original(const char *nombre) { return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nombre)); }

bool fallar(int &error)
{
    if (error == 0)
        return false;
    errno = error;
    error = 0;
    return true;
}
} // namespace

extern "C" int rename(const char *viejo, const char *nuevo)
{
    ++renombres;
    grabar("rename");
    if (fallar(fallarRename))
        return -1;
    return original<int (*)(const char *, const char *)>("rename")(viejo, nuevo);
}

extern "C" int renameat(int d1, const char *viejo, int d2, const char *nuevo)
{
    ++renombres;
    grabar("rename");
    if (fallar(fallarRename))
        return -1;
    return original<int (*)(int, const char *, int, const char *)>("renameat")(d1, viejo, d2, nuevo);
}

extern "C" int renameat2(int d1, const char *viejo, int d2, const char *nuevo, unsigned banderas)
{
    ++renombres;
    grabar("rename");
    if (fallar(fallarRename))
        return -1;
    return original<int (*)(int, const char *, int, const char *, unsigned)>("renameat2")(d1, viejo, d2, nuevo,
                                                                                       banderas);
}

extern "C" int fdatasync(int fd)
{
    if (fallar(fallarSync))
        return -1;
    return original<int (*)(int)>("fdatasync")(fd);
}

extern "C" int fsync(int fd)
{
    grabar("fsync " + rutaDe(fd));
    return original<int (*)(int)>("fsync")(fd);
}

using namespace trucos;

struct Averia {
    const char *nombre;
    int *llamada;
    int error;
    FalloArchivo causa;
};

// A row is named by its fault, not by its bytes.
void PrintTo(const Averia &averia, std::ostream *salida) { *salida << averia.nombre; }

class ReescrituraConFallos : public testing::TestWithParam<Averia> {};

// A rename refused after the bytes are written, or a sync that reports an
// I/O error, is no save: the old bytes stay and no copy is left.
TEST_P(ReescrituraConFallos, LeavesTheOldFileAndReportsTheFailure)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "viejo\r\n");
    *GetParam().llamada = GetParam().error;
    renombres = 0;
    const Resultado<> escrito = reescribir(ruta, "nuevo\r\n");
    EXPECT_FALSE(escrito);
    EXPECT_EQ(*GetParam().llamada, 0) << "the fault was never reached";
    // The cause, and the errno the failing call set, whatever ran after it.
    EXPECT_EQ(escrito.fallo(), (Fallo{GetParam().causa, GetParam().error}));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "viejo\r\n");
    EXPECT_EQ(carpeta.cuantos(), 1u);

    // The next try, with nothing failing, saves.
    EXPECT_TRUE(reescribir(ruta, "nuevo\r\n"));
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "nuevo\r\n");
    EXPECT_GT(renombres, 0);
}

INSTANTIATE_TEST_SUITE_P(, ReescrituraConFallos,
                         testing::Values(Averia{"renameBusy", &fallarRename, EBUSY, FalloArchivo::otro},
                                         Averia{"renameReadOnly", &fallarRename, EROFS, FalloArchivo::soloLectura},
                                         Averia{"syncIoError", &fallarSync, EIO, FalloArchivo::otro},
                                         Averia{"syncNoSpace", &fallarSync, ENOSPC, FalloArchivo::discoLleno}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// Where the folder takes no new file the bytes go into the file itself; a
// sync that fails there is no save either, and is reported as one that
// fails on the copy is. The folder is read-only to an ordinary user only,
// so the rewrite runs as one.
class EnSuSitioConFallos : public testing::TestWithParam<Averia> {};

TEST_P(EnSuSitioConFallos, ReportsTheFailure)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "viejo\r\n");
    ASSERT_EQ(::chmod(ruta.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(carpeta.raiz().c_str(), 0555), 0);
    struct stat antes {};
    ::stat(ruta.c_str(), &antes);
    EXPECT_TRUE(averias::comoUsuarioCorriente([&] {
        *GetParam().llamada = GetParam().error;
        renombres = 0;
        const Resultado<> escrito = reescribir(ruta, "nuevo\r\n");
        const bool alcanzado = *GetParam().llamada == 0;
        *GetParam().llamada = 0;
        return !escrito && alcanzado && renombres == 0 &&
               escrito.fallo() == Fallo{GetParam().causa, GetParam().error};
    }));
    struct stat despues {};
    ::stat(ruta.c_str(), &despues);
    EXPECT_EQ(despues.st_ino, antes.st_ino) << "the bytes did not go into the file itself";
    EXPECT_EQ(carpeta.cuantos(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, EnSuSitioConFallos,
                         testing::Values(Averia{"syncIoError", &fallarSync, EIO, FalloArchivo::otro},
                                         Averia{"syncNoSpace", &fallarSync, ENOSPC, FalloArchivo::discoLleno}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// The new name lives in the folder: a power cut before the folder reaches
// the disk can bring the old file back after the save was reported. So the
// folder is synced, after the rename.
TEST(ReescrituraSincronizada, SyncsTheFolderAfterTheRename)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.escribir("f.dat", "viejo\r\n");
    const std::string carpetaReal = std::filesystem::canonical(carpeta.raiz()).string();
    llamadas.clear();
    grabando = true;
    const Resultado<> escrito = reescribir(ruta, "nuevo\r\n");
    grabando = false;
    ASSERT_TRUE(escrito);
    EXPECT_EQ(CarpetaTemporal::leer(ruta), "nuevo\r\n");
    std::string vistas;
    for (const std::string &l : llamadas)
        vistas += l + "; ";
    const auto renombre = std::find(llamadas.begin(), llamadas.end(), "rename");
    ASSERT_TRUE(renombre != llamadas.end()) << "no rename; calls: " << vistas;
    EXPECT_TRUE(std::find(renombre, llamadas.end(), "fsync " + carpetaReal) != llamadas.end())
        << "no fsync of " << carpetaReal << " after the rename; calls: " << vistas;
}
