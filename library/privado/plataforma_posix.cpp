#include "plataforma.h"

#include "xdg.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace trucos::plataforma {

namespace {

int descriptor(std::intptr_t nativo) { return static_cast<int>(nativo); }

std::string carpetaDe(const std::string &ruta)
{
    const auto barra = ruta.find_last_of('/');
    if (barra == std::string::npos)
        return ".";
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

int escribirTodo(int fd, std::string_view pieza, off_t donde)
{
    while (!pieza.empty()) {
        const ssize_t escritos = ::pwrite(fd, pieza.data(), pieza.size(), donde);
        if (escritos < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        pieza.remove_prefix(static_cast<std::size_t>(escritos));
        donde += escritos;
    }
    return 0;
}

// Opened without blocking, so that a FIFO standing in for a data file
// cannot hang the window in open(); only a regular file is used: a FIFO or
// a device such as /dev/zero would never end.
int abrirRegular(const std::string &ruta, int modo, std::intptr_t &nativo)
{
    const int fd = ::open(ruta.c_str(), modo | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return error;
    }
    nativo = fd;
    return 0;
}

} // namespace

char separador() { return '/'; }

void Archivo::cerrar()
{
    if (nativo_ == cerrado)
        return;
    ::close(descriptor(nativo_));
    nativo_ = cerrado;
}

int Archivo::abrirLectura(const std::string &ruta)
{
    cerrar();
    return abrirRegular(ruta, O_RDONLY, nativo_);
}

int Archivo::abrirEscritura(const std::string &ruta)
{
    cerrar();
    return abrirRegular(ruta, O_WRONLY, nativo_);
}

std::int64_t Archivo::tamano() const
{
    struct stat info {};
    if (::fstat(descriptor(nativo_), &info) != 0)
        return -1;
    return static_cast<std::int64_t>(info.st_size);
}

std::int64_t Archivo::leer(char *destino, std::size_t largo)
{
    for (;;) {
        const ssize_t leidos = ::read(descriptor(nativo_), destino, largo);
        if (leidos >= 0 || errno != EINTR)
            return leidos;
    }
}

int Archivo::posicionar(std::int64_t desde)
{
    return ::lseek(descriptor(nativo_), static_cast<off_t>(desde), SEEK_SET) < 0 ? errno : 0;
}

int Archivo::escribirEn(std::string_view bytes, std::int64_t donde)
{
    return escribirTodo(descriptor(nativo_), bytes, static_cast<off_t>(donde));
}

int Archivo::reservar(std::int64_t total)
{
    if (total <= tamano())
        return 0;
    const int reserva = ::posix_fallocate(descriptor(nativo_), 0, static_cast<off_t>(total));
    return reserva == EOPNOTSUPP || reserva == EINVAL ? 0 : reserva;
}

int Archivo::truncar(std::int64_t total)
{
    return ::ftruncate(descriptor(nativo_), static_cast<off_t>(total)) == 0 ? 0 : errno;
}

int Archivo::sincronizar() { return ::fdatasync(descriptor(nativo_)) == 0 ? 0 : errno; }

int reemplazar(const std::string &ruta, const std::vector<std::string_view> &piezas)
{
    struct stat antes {};
    const bool existia = ::stat(ruta.c_str(), &antes) == 0;
    QSaveFile archivo(rutaQt(ruta));
    errno = 0;
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return errno ? errno : EACCES;
    // The bytes go straight to the copy's descriptor rather than through
    // QSaveFile's buffer: a failing write then tells its cause. commit()
    // would rename the copy over the file even when the bytes did not reach
    // the disk (on a full disk the file would be left empty or cut), so the
    // copy is synced here, and any failure gives up before the rename.
    int error = 0;
    off_t donde = 0;
    for (const std::string_view pieza : piezas) {
        if ((error = escribirTodo(archivo.handle(), pieza, donde)) != 0)
            break;
        donde += static_cast<off_t>(pieza.size());
    }
    if (error == 0 && ::fdatasync(archivo.handle()) != 0)
        error = errno;
    if (error != 0) {
        archivo.cancelWriting();
        return error;
    }
    // The copy is a new file, made by whoever runs the program: a file of
    // another user would become theirs. Root may give it back; anyone else
    // keeps at least the group where the system lets them.
    if (existia && ::fchown(archivo.handle(), antes.st_uid, antes.st_gid) != 0)
        static_cast<void>(::fchown(archivo.handle(), static_cast<uid_t>(-1), antes.st_gid));
    // commit() removes the temporary file itself when it fails.
    errno = 0;
    if (!archivo.commit())
        return errno ? errno : EIO;
    // Without this a rename that the program already reported as a save
    // could be undone by a power cut: the new name lives in the folder.
    static_cast<void>(sincronizarCarpeta(carpetaDe(ruta)));
    return 0;
}

int puedeReemplazar(const std::string &ruta)
{
    struct stat info {};
    if (::stat(ruta.c_str(), &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    const bool enSuSitio = carpetaSinEscritura(ruta);
    if (!enSuSitio && ::access(carpetaDe(ruta).c_str(), W_OK) != 0)
        return errno;
    if (::access(ruta.c_str(), W_OK) != 0)
        return errno;
    // The copy needs the file's room again, writing in place only what an
    // add puts on top; a page stands for both.
    struct statvfs disco {};
    if (::statvfs(carpetaDe(ruta).c_str(), &disco) == 0) {
        const auto libre = static_cast<unsigned long long>(disco.f_bavail) * disco.f_frsize;
        const auto hace = (enSuSitio ? 0ULL : static_cast<unsigned long long>(info.st_size)) + 4096ULL;
        if (libre < hace)
            return ENOSPC;
    }
    return 0;
}

int crearNuevo(const std::string &ruta, std::string_view bytes)
{
    QFile archivo(rutaQt(ruta));
    errno = 0;
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return errno ? errno : EIO;
    const bool escrito =
        archivo.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        archivo.flush();
    if (!escrito) {
        const int error = errno ? errno : EIO;
        // QFile::remove() leaves a file alone once a write on it failed: the
        // static remove, by the file's name, does it, so no empty file stays
        // to be trusted.
        archivo.close();
        QFile::remove(archivo.fileName());
        return error;
    }
    return 0;
}

std::string carpetaDelUsuario()
{
    const auto variable = [](const char *nombre) {
        const char *valor = std::getenv(nombre);
        return std::string(valor ? valor : "");
    };
    return carpetaXdg(variable("XDG_STATE_HOME"), variable("HOME"), "/.local/state");
}

int crearCarpeta(const std::string &ruta)
{
    if (ruta.empty())
        return ENOENT;
    for (std::size_t fin = ruta.find('/', 1);; fin = ruta.find('/', fin + 1)) {
        const std::string tramo = ruta.substr(0, fin);
        if (::mkdir(tramo.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (fin == std::string::npos)
            break;
    }
    struct stat datos {};
    if (::stat(ruta.c_str(), &datos) != 0)
        return errno;
    return S_ISDIR(datos.st_mode) ? 0 : ENOTDIR;
}

int crearCarpetaNueva(const std::string &ruta) { return ::mkdir(ruta.c_str(), 0777) == 0 ? 0 : errno; }

int renombrarCarpeta(const std::string &desde, const std::string &hacia)
{
    return ::rename(desde.c_str(), hacia.c_str()) == 0 ? 0 : errno;
}

int sincronizarCarpeta(const std::string &ruta)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

bool carpetaSinEscritura(const std::string &ruta)
{
    return ::access(carpetaDe(ruta).c_str(), W_OK) != 0 && errno == EACCES && ::access(ruta.c_str(), W_OK) == 0;
}

} // namespace trucos::plataforma

namespace trucos {

QString rutaQt(const std::string &ruta) { return QFile::decodeName(ruta.c_str()); }

std::string rutaDeQt(const QString &ruta) { return QFile::encodeName(ruta).toStdString(); }

} // namespace trucos
