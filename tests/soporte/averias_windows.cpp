// The faults on Windows: the read-only attribute, which stops
// administrators too; a handle that shares the file with nobody, or only
// with readers, as programs that lock the file they have open do (Windows
// checks sharing handle by handle, so a handle of this process stands for
// another's); and a small disk that the test runner mounted for this
// program alone (tests/windows/wine.sh.in). A folder that takes no new
// file, or a file nobody may read, needs an access list, which Wine does not
// enforce.
#include "averias.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <io.h>
#include <iterator>

namespace averias {

namespace {

std::string error(const char *que, DWORD codigo = ::GetLastError())
{
    return std::string(que) + " failed with error " + std::to_string(codigo);
}

const char *const sinListas = "Wine does not enforce access lists";

} // namespace

void preparar() {}

bool hay(Tipo tipo)
{
    switch (tipo) {
    case Tipo::archivoSoloLectura:
    case Tipo::retenido:
    case Tipo::discoPequeno:
        return true;
    case Tipo::carpetaSoloLectura:
    case Tipo::discoSoloLectura:
    case Tipo::archivoIlegible:
    case Tipo::limiteDeTamano:
    case Tipo::fifo:
    case Tipo::enlace:
        return false;
    }
    return false;
}

Averia archivoSoloLectura(const std::filesystem::path &archivo)
{
    const DWORD antes = ::GetFileAttributesW(archivo.c_str());
    if (antes == INVALID_FILE_ATTRIBUTES)
        return Averia::fallida(error("GetFileAttributesW"));
    if (!::SetFileAttributesW(archivo.c_str(), antes | FILE_ATTRIBUTE_READONLY))
        return Averia::fallida(error("SetFileAttributesW"));
    return Averia::hechaCon([archivo] {
        const DWORD ahora = ::GetFileAttributesW(archivo.c_str());
        return ahora != INVALID_FILE_ATTRIBUTES &&
               ::SetFileAttributesW(archivo.c_str(), ahora & ~FILE_ATTRIBUTE_READONLY);
    });
}

Averia carpetaSoloLectura(const std::filesystem::path &)
{
    return Averia::imposible(std::string("a folder that takes no new file needs an access list, and ") + sinListas);
}

Averia discoSoloLectura(const std::filesystem::path &)
{
    return Averia::imposible("the test runner mounts no read-only disk");
}

Averia archivoIlegible(const std::filesystem::path &)
{
    return Averia::imposible(std::string("Windows keeps readers out only by an access list, and ") + sinListas +
                             "; a file another program holds is the counterpart");
}

Averia archivoIlegibleParaUnUsuario(const std::filesystem::path &archivo) { return archivoIlegible(archivo); }

bool comoUsuarioCorriente(const std::function<bool()> &prueba) { return prueba(); }

Averia retenido(const std::filesystem::path &archivo, Compartido compartido)
{
    const DWORD modo = compartido == Compartido::conNadie  ? 0
                       : compartido == Compartido::paraLeer ? FILE_SHARE_READ
                                                            : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE asa = ::CreateFileW(archivo.c_str(), GENERIC_READ | GENERIC_WRITE, modo, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (asa == INVALID_HANDLE_VALUE)
        return Averia::fallida(error("CreateFileW"));
    return Averia::hechaCon([asa] { return ::CloseHandle(asa) != 0; });
}

Averia limiteDeTamano(std::uint64_t)
{
    return Averia::imposible("Windows has no limit on the size of the files a process writes");
}

Averia fifoEn(const std::filesystem::path &)
{
    return Averia::imposible("Windows has no FIFO: a named pipe lives only under \\\\.\\pipe\\");
}

Averia enlaceEn(const std::filesystem::path &, const std::filesystem::path &)
{
    return Averia::imposible("Wine only pretends to make a symbolic link");
}

DiscoPequeno::DiscoPequeno(std::size_t bytes)
{
    const wchar_t *ruta = ::_wgetenv(L"QUINDELO_DISCO_PEQUENO");
    if (!ruta || !*ruta) {
        // The test runner's reason (QUINDELO_SIN_DISCO), or that nothing
        // asked it for one.
        const char *razon = std::getenv("QUINDELO_SIN_DISCO");
        averia_ = Averia::imposible(
            std::string("no small disk: ") +
            (razon && *razon ? razon : "the test runner made none (tests/windows/wine.sh, QUINDELO_DISCO_BYTES)"));
        return;
    }
    const char *tamano = std::getenv("QUINDELO_DISCO_BYTES");
    if (tamano && std::strtoull(tamano, nullptr, 10) != bytes) {
        averia_ = Averia::fallida("the test runner's small disk has " + std::string(tamano) + " bytes, not the " +
                                  std::to_string(bytes) +
                                  " the test asks for (QUINDELO_DISCO_BYTES, tests/CMakeLists.txt)");
        return;
    }
    carpeta_ = ruta;
    // The disk is the test runner's, and goes with the program.
    averia_ = Averia::hechaCon([] { return true; });
}

std::string errorEstandarDe(const std::function<void()> &hacer)
{
    wchar_t carpeta[MAX_PATH + 1];
    wchar_t nombre[MAX_PATH + 1];
    if (!::GetTempPathW(MAX_PATH + 1, carpeta) || !::GetTempFileNameW(carpeta, L"qst", 0, nombre))
        return error("GetTempFileNameW");
    const int destino = ::_wopen(nombre, _O_WRONLY | _O_BINARY | _O_TRUNC);
    if (destino < 0) {
        ::DeleteFileW(nombre);
        return error("_wopen", static_cast<DWORD>(errno));
    }
    std::fflush(stderr);
    const int antes = ::_dup(::_fileno(stderr));
    ::_dup2(destino, ::_fileno(stderr));
    hacer();
    std::fflush(stderr);
    ::_dup2(antes, ::_fileno(stderr));
    ::_close(antes);
    ::_close(destino);
    std::ifstream leido(std::filesystem::path(nombre), std::ios::binary);
    std::string dicho{std::istreambuf_iterator<char>(leido), std::istreambuf_iterator<char>()};
    leido.close();
    ::DeleteFileW(nombre);
    return dicho;
}

} // namespace averias
