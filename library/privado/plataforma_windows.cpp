#include "plataforma.h"

#include "fallo.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <random>

// A spent disk quota; MinGW's headers lack the name.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

namespace trucos::plataforma {

namespace {

HANDLE manejador(std::intptr_t nativo) { return reinterpret_cast<HANDLE>(nativo); }

// UTF-8 to the wide path the system takes: the ANSI code page of the
// narrow calls cannot write most of the world's folder names.
std::wstring ancho(const std::string &ruta)
{
    if (ruta.empty())
        return {};
    const int largo = ::MultiByteToWideChar(CP_UTF8, 0, ruta.data(), static_cast<int>(ruta.size()), nullptr, 0);
    std::wstring resultado(static_cast<std::size_t>(largo), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, ruta.data(), static_cast<int>(ruta.size()), resultado.data(), largo);
    return resultado;
}

// The system's error code as the errno that means the same to the user.
int comoErrno(DWORD codigo)
{
    switch (codigo) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    // Another program holds the file and lets nobody else at it.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return ETXTBSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        // One no errno means: kept, so that a box can name it.
        return codigoDelSistema(codigo);
    }
}

int ultimoError() { return comoErrno(::GetLastError()); }

// Only a file on a disk is a data file: a device name (CON, NUL, COM1,
// with or without a folder or an extension in front of it) opens a device,
// and a pipe would wait for its writer; a folder never opens as a file at
// all, and says only "access denied".
int abrirRegular(const std::string &ruta, DWORD acceso, DWORD compartir, std::intptr_t &nativo)
{
    const std::wstring nombre = ancho(ruta);
    const HANDLE h = ::CreateFileW(nombre.c_str(), acceso, compartir, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD codigo = ::GetLastError();
        const DWORD atributos = ::GetFileAttributesW(nombre.c_str());
        if (codigo == ERROR_ACCESS_DENIED && atributos != INVALID_FILE_ATTRIBUTES &&
            (atributos & FILE_ATTRIBUTE_DIRECTORY))
            return EISDIR;
        return comoErrno(codigo);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(h);
        return EINVAL;
    }
    nativo = reinterpret_cast<std::intptr_t>(h);
    return 0;
}

// WriteFile takes at most 4 GiB a call; a large piece goes in steps.
constexpr std::size_t pasoMaximo = 1u << 30;

int escribirTodo(HANDLE h, std::string_view pieza, std::int64_t donde)
{
    while (!pieza.empty()) {
        OVERLAPPED lugar{};
        lugar.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(donde) & 0xFFFFFFFFu);
        lugar.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(donde) >> 32);
        DWORD escritos = 0;
        const auto paso = static_cast<DWORD>(std::min(pieza.size(), pasoMaximo));
        if (!::WriteFile(h, pieza.data(), paso, &escritos, &lugar))
            return ultimoError();
        pieza.remove_prefix(escritos);
        donde += escritos;
    }
    return 0;
}

std::wstring carpetaDe(const std::wstring &ruta)
{
    const auto barra = ruta.find_last_of(L"\\/");
    return barra == std::wstring::npos ? std::wstring() : ruta.substr(0, barra + 1);
}

// A name beside `ruta` that nothing uses yet, as QSaveFile makes them.
std::wstring nombreTemporal(const std::wstring &ruta)
{
    static std::mt19937 azar{std::random_device{}()};
    static const wchar_t letras[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::wstring nombre = ruta + L".";
    for (int i = 0; i < 6; ++i)
        nombre += letras[azar() % (sizeof letras / sizeof letras[0] - 1)];
    return nombre;
}

// Attributes a new file may take over from the one it replaces; read-only
// is not among them, as a read-only file is never replaced.
constexpr DWORD atributosConservados = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                       FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Whether the existing file `destino`, with `atributos`, may be replaced
// now: not a folder, not read-only, a file on a disk (a device name has no file to replace, and "NUL.x" beside it would
// be the device again), that no other program keeps from being deleted.
// Windows will not replace a file held open without that sharing, and says
// so; asking before anything is written makes the answer the same wherever
// the rename itself is more lenient. 0 or an errno.
int reemplazable(const std::wstring &destino, DWORD atributos)
{
    if (atributos & FILE_ATTRIBUTE_DIRECTORY)
        return EISDIR;
    if (atributos & FILE_ATTRIBUTE_READONLY)
        return EACCES;
    constexpr DWORD todos = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = ::CreateFileW(destino.c_str(), FILE_READ_ATTRIBUTES, todos, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool enDisco = h != INVALID_HANDLE_VALUE && ::GetFileType(h) == FILE_TYPE_DISK;
    if (h != INVALID_HANDLE_VALUE)
        ::CloseHandle(h);
    if (!enDisco)
        return EINVAL;
    h = ::CreateFileW(destino.c_str(), DELETE, todos, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return ultimoError();
    ::CloseHandle(h);
    return 0;
}

} // namespace

char separador() { return '\\'; }

void Archivo::cerrar()
{
    if (nativo_ == cerrado)
        return;
    ::CloseHandle(manejador(nativo_));
    nativo_ = cerrado;
}

int Archivo::abrirLectura(const std::string &ruta)
{
    cerrar();
    // Others may go on reading, writing and even replacing the file while
    // it is read, as on POSIX.
    return abrirRegular(ruta, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nativo_);
}

int Archivo::abrirEscritura(const std::string &ruta)
{
    cerrar();
    return abrirRegular(ruta, GENERIC_WRITE, FILE_SHARE_READ, nativo_);
}

std::int64_t Archivo::tamano() const
{
    LARGE_INTEGER largo{};
    if (!::GetFileSizeEx(manejador(nativo_), &largo)) {
        errno = ultimoError();
        return -1;
    }
    return largo.QuadPart;
}

std::int64_t Archivo::leer(char *destino, std::size_t largo)
{
    DWORD leidos = 0;
    if (!::ReadFile(manejador(nativo_), destino, static_cast<DWORD>(std::min(largo, pasoMaximo)), &leidos, nullptr)) {
        if (::GetLastError() == ERROR_HANDLE_EOF)
            return 0;
        errno = ultimoError();
        return -1;
    }
    return leidos;
}

int Archivo::posicionar(std::int64_t desde)
{
    LARGE_INTEGER donde{};
    donde.QuadPart = desde;
    return ::SetFilePointerEx(manejador(nativo_), donde, nullptr, FILE_BEGIN) ? 0 : ultimoError();
}

int Archivo::escribirEn(std::string_view bytes, std::int64_t donde)
{
    return escribirTodo(manejador(nativo_), bytes, donde);
}

int Archivo::reservar(std::int64_t total)
{
    if (total <= tamano())
        return 0;
    FILE_ALLOCATION_INFO reserva{};
    reserva.AllocationSize.QuadPart = total;
    if (::SetFileInformationByHandle(manejador(nativo_), FileAllocationInfo, &reserva, sizeof reserva))
        return 0;
    const int error = ultimoError();
    // Where the file system cannot reserve, the writes tell a full disk.
    return error == ENOSPC || error == EFBIG ? error : 0;
}

int Archivo::truncar(std::int64_t total)
{
    FILE_END_OF_FILE_INFO fin{};
    fin.EndOfFile.QuadPart = total;
    return ::SetFileInformationByHandle(manejador(nativo_), FileEndOfFileInfo, &fin, sizeof fin) ? 0 : ultimoError();
}

int Archivo::sincronizar() { return ::FlushFileBuffers(manejador(nativo_)) ? 0 : ultimoError(); }

int reemplazar(const std::string &ruta, const std::vector<std::string_view> &piezas)
{
    const std::wstring destino = ancho(ruta);
    const DWORD antes = ::GetFileAttributesW(destino.c_str());
    const bool existia = antes != INVALID_FILE_ATTRIBUTES;
    if (existia) {
        if (const int error = reemplazable(destino, antes); error != 0)
            return error;
    }

    std::wstring temporal;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int intento = 0; intento < 100 && h == INVALID_HANDLE_VALUE; ++intento) {
        temporal = nombreTemporal(destino);
        h = ::CreateFileW(temporal.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          existia ? (antes & atributosConservados) | FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_NORMAL,
                          nullptr);
        if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            return ultimoError();
    }
    if (h == INVALID_HANDLE_VALUE)
        return EEXIST;
    if (::GetFileType(h) != FILE_TYPE_DISK) {
        ::CloseHandle(h);
        return EINVAL;
    }

    int error = 0;
    std::int64_t donde = 0;
    for (const std::string_view pieza : piezas) {
        if ((error = escribirTodo(h, pieza, donde)) != 0)
            break;
        donde += static_cast<std::int64_t>(pieza.size());
    }
    // Nothing takes the data file's name before every byte is on the disk.
    if (error == 0 && !::FlushFileBuffers(h))
        error = ultimoError();
    ::CloseHandle(h);
    if (error == 0 &&
        !::MoveFileExW(temporal.c_str(), destino.c_str(),
                       (existia ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH)) {
        error = ultimoError();
        // The file may be deleted (reemplazable() asked) and is not
        // read-only, yet it is not replaced: another program has it open,
        // sharing it (an indexer, a backup). Windows says "access denied".
        if (existia && error == EACCES)
            error = ETXTBSY;
    }
    if (error != 0) {
        ::DeleteFileW(temporal.c_str());
        return error;
    }
    return 0;
}

int puedeReemplazar(const std::string &ruta)
{
    const std::wstring destino = ancho(ruta);
    WIN32_FILE_ATTRIBUTE_DATA datos{};
    if (!::GetFileAttributesExW(destino.c_str(), GetFileExInfoStandard, &datos))
        return ultimoError();
    if (const int error = reemplazable(destino, datos.dwFileAttributes); error != 0)
        return error;
    const bool enSuSitio = carpetaSinEscritura(ruta);
    // The copy needs the file's room again, writing in place only what an
    // add puts on top; a page stands for both.
    ULARGE_INTEGER libre{};
    const std::wstring carpeta = carpetaDe(destino);
    if (::GetDiskFreeSpaceExW(carpeta.empty() ? nullptr : carpeta.c_str(), &libre, nullptr, nullptr)) {
        const std::uint64_t largo = (std::uint64_t(datos.nFileSizeHigh) << 32) | datos.nFileSizeLow;
        const std::uint64_t hace = (enSuSitio ? 0 : largo) + 4096;
        if (libre.QuadPart < hace)
            return ENOSPC;
    }
    return 0;
}

int crearNuevo(const std::string &ruta, std::string_view bytes)
{
    const std::wstring nombre = ancho(ruta);
    const HANDLE h =
        ::CreateFileW(nombre.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return ultimoError();
    const bool enDisco = ::GetFileType(h) == FILE_TYPE_DISK;
    int error = enDisco ? escribirTodo(h, bytes, 0) : EINVAL;
    if (error == 0 && !::FlushFileBuffers(h))
        error = ultimoError();
    ::CloseHandle(h);
    if (error != 0 && enDisco)
        ::DeleteFileW(nombre.c_str());
    return error;
}

bool carpetaSinEscritura(const std::string &ruta)
{
    // Windows tells whether a folder takes new files only by trying: its
    // read-only attribute means nothing for folders, its permissions are
    // rules for whole groups of users. The trial file leaves with its handle.
    const std::wstring archivo = ancho(ruta);
    const std::wstring prueba = nombreTemporal(carpetaDe(archivo) + L".quindelo");
    const HANDLE h =
        ::CreateFileW(prueba.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        ::CloseHandle(h);
        return false;
    }
    if (::GetLastError() != ERROR_ACCESS_DENIED)
        return false;
    const HANDLE propio = ::CreateFileW(archivo.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (propio == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(propio);
    return true;
}

std::string carpetaDelUsuario()
{
    const wchar_t *local = ::_wgetenv(L"LOCALAPPDATA");
    if (!local || !*local)
        return {};
    return QDir::toNativeSeparators(QString::fromWCharArray(local) + QStringLiteral("/Quindelo")).toStdString();
}

int crearCarpeta(const std::string &ruta)
{
    if (ruta.empty())
        return ENOENT;
    // Qt makes the folders above too, and reaches the system with wide names.
    return QDir().mkpath(rutaQt(ruta)) ? 0 : EACCES;
}

int crearCarpetaNueva(const std::string &ruta)
{
    return ::CreateDirectoryW(ancho(ruta).c_str(), nullptr) ? 0 : ultimoError();
}

int renombrarCarpeta(const std::string &desde, const std::string &hacia)
{
    return ::MoveFileExW(ancho(desde).c_str(), ancho(hacia).c_str(), 0) ? 0 : ultimoError();
}

int sincronizarCarpeta(const std::string &) { return 0; }

} // namespace trucos::plataforma

namespace trucos {

QString rutaQt(const std::string &ruta) { return QString::fromStdString(ruta); }

std::string rutaDeQt(const QString &ruta) { return QDir::toNativeSeparators(ruta).toStdString(); }

} // namespace trucos
