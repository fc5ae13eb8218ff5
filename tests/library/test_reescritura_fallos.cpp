// The rewrite when the system calls that make it safe fail: this program
// puts its own rename and fdatasync in front of the C library's, so one
// call can be made to fail on demand.
#include "reescritura.h"

#include "carpeta_temporal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
int fallarRename = 0;     // errno for the next rename, 0 for none
int fallarSync = 0;       // errno for the next fdatasync
int renombres = 0;        // renames seen, to show the fault was reached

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
    if (fallar(fallarRename))
        return -1;
    return original<int (*)(const char *, const char *)>("rename")(viejo, nuevo);
}

extern "C" int renameat(int d1, const char *viejo, int d2, const char *nuevo)
{
    ++renombres;
    if (fallar(fallarRename))
        return -1;
    return original<int (*)(int, const char *, int, const char *)>("renameat")(d1, viejo, d2, nuevo);
}

extern "C" int renameat2(int d1, const char *viejo, int d2, const char *nuevo, unsigned banderas)
{
    ++renombres;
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

using namespace trucos;

struct Averia {
    const char *nombre;
    int *llamada;
    int error;
    FalloArchivo causa;
};

// GoogleTest names the case by it in its own output, not by its bytes.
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
