#include "reescritura.h"

#include "archivosecuencial.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace trucos {

namespace {

std::string carpetaDe(const std::string &ruta)
{
    const auto barra = ruta.find_last_of('/');
    if (barra == std::string::npos)
        return ".";
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

// Without this a rename that the program already reported as a save could
// be undone by a power cut: the new name lives in the folder.
void sincronizarCarpeta(const std::string &ruta)
{
    const int fd = ::open(carpetaDe(ruta).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::size_t largoDe(const std::vector<std::string_view> &piezas)
{
    std::size_t total = 0;
    for (const std::string_view pieza : piezas)
        total += pieza.size();
    return total;
}

bool escribirTodo(int fd, std::string_view pieza, off_t &donde)
{
    while (!pieza.empty()) {
        const ssize_t escritos = ::pwrite(fd, pieza.data(), pieza.size(), donde);
        if (escritos < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        pieza.remove_prefix(static_cast<std::size_t>(escritos));
        donde += escritos;
    }
    return true;
}

// A shared collection may sit in a folder where the user may change the
// files but not create new ones, so no copy can be made beside the file.
// Then the bytes go into the file itself. This gives up the all-or-nothing
// replacement: a crash or a kill in the middle leaves a file that is part
// new and part old. The space is reserved first and the file is cut to its
// new length last, so a full disk fails before anything is overwritten.
bool escribirEnSuSitio(const std::string &ruta, const std::vector<std::string_view> &piezas, int &error)
{
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool hecho = false;
    struct stat info {};
    const auto total = static_cast<off_t>(largoDe(piezas));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = EINVAL;
    } else if (const int reserva = total > info.st_size ? ::posix_fallocate(fd, 0, total) : 0;
               reserva != 0 && reserva != EOPNOTSUPP && reserva != EINVAL) {
        error = reserva;
    } else {
        off_t donde = 0;
        hecho = true;
        for (const std::string_view pieza : piezas) {
            if (!escribirTodo(fd, pieza, donde)) {
                hecho = false;
                break;
            }
        }
        hecho = hecho && ::ftruncate(fd, total) == 0 && ::fdatasync(fd) == 0;
        if (!hecho)
            error = errno;
    }
    ::close(fd);
    return hecho;
}

bool carpetaSinEscritura(const std::string &ruta)
{
    return ::access(carpetaDe(ruta).c_str(), W_OK) != 0 && errno == EACCES &&
           ::access(ruta.c_str(), W_OK) == 0;
}

bool reemplazar(const std::string &ruta, const std::vector<std::string_view> &piezas, int &error)
{
    struct stat antes {};
    const bool existia = ::stat(ruta.c_str(), &antes) == 0;
    QSaveFile archivo(QFile::decodeName(ruta.c_str()));
    errno = 0;
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = errno ? errno : EACCES;
        return false;
    }
    // The bytes go straight to the copy's descriptor rather than through
    // QSaveFile's buffer: a failing write then tells its cause. commit()
    // would rename the copy over the file even when the bytes did not reach
    // the disk (on a full disk the file would be left empty or cut), so the
    // copy is synced here, and any failure gives up before the rename.
    bool escrito = true;
    off_t donde = 0;
    for (const std::string_view pieza : piezas) {
        if (!escribirTodo(archivo.handle(), pieza, donde)) {
            escrito = false;
            break;
        }
    }
    if (escrito && ::fdatasync(archivo.handle()) != 0)
        escrito = false;
    if (!escrito) {
        error = errno;
        archivo.cancelWriting();
        return false;
    }
    // The copy is a new file, made by whoever runs the program: a file of
    // another user would become theirs. Root may give it back; anyone else
    // keeps at least the group where the system lets them.
    if (existia && ::fchown(archivo.handle(), antes.st_uid, antes.st_gid) != 0)
        static_cast<void>(::fchown(archivo.handle(), static_cast<uid_t>(-1), antes.st_gid));
    // commit() removes the temporary file itself when it fails.
    errno = 0;
    if (!archivo.commit()) {
        error = errno ? errno : EIO;
        return false;
    }
    sincronizarCarpeta(ruta);
    return true;
}

} // namespace

Resultado<std::string> leerContenido(const std::string &ruta)
{
    try {
        ArchivoSecuencial archivo;
        archivo.abrir(ruta);
        return archivo.leerTodo();
    } catch (const ErrorArchivo &error) {
        return Fallo::deError(error.error());
    }
}

Resultado<> puedeReescribir(const std::string &ruta)
{
    struct stat info {};
    if (::stat(ruta.c_str(), &info) != 0)
        return Fallo::deError(errno);
    if (!S_ISREG(info.st_mode))
        return Fallo::deError(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    const bool enSuSitio = carpetaSinEscritura(ruta);
    if (!enSuSitio && ::access(carpetaDe(ruta).c_str(), W_OK) != 0)
        return Fallo::deError(errno);
    if (::access(ruta.c_str(), W_OK) != 0)
        return Fallo::deError(errno);
    // The copy needs the file's room again, writing in place only what an
    // add puts on top; a page stands for both.
    struct statvfs disco {};
    if (::statvfs(carpetaDe(ruta).c_str(), &disco) == 0) {
        const auto libre = static_cast<unsigned long long>(disco.f_bavail) * disco.f_frsize;
        const auto hace = (enSuSitio ? 0ULL : static_cast<unsigned long long>(info.st_size)) + 4096ULL;
        if (libre < hace)
            return Fallo::deError(ENOSPC);
    }
    return Hecho{};
}

Resultado<> reescribir(const std::string &ruta, std::string_view contenido)
{
    return reescribir(ruta, std::vector<std::string_view>{contenido});
}

Resultado<> reescribir(const std::string &ruta, const std::vector<std::string_view> &piezas)
{
    int error = 0;
    const bool hecho = carpetaSinEscritura(ruta) ? escribirEnSuSitio(ruta, piezas, error)
                                                 : reemplazar(ruta, piezas, error);
    if (!hecho)
        return Fallo::deError(error ? error : EIO);
    return Hecho{};
}

} // namespace trucos
