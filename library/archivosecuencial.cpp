#include "archivosecuencial.h"

#include <bitset>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trucos {

namespace {

constexpr int maximoNumeros = 511;
std::bitset<maximoNumeros + 1> numerosEnUso;

std::string describir(const std::string &ruta, int error)
{
    return ruta + ": " + std::strerror(error);
}

} // namespace

int numeroLibre()
{
    for (int n = 1; n <= maximoNumeros; ++n) {
        if (!numerosEnUso.test(static_cast<std::size_t>(n)))
            return n;
    }
    throw ErrorArchivo("no free file number");
}

ArchivoSecuencial::ArchivoSecuencial(std::size_t tamanoBuffer) : buffer_(tamanoBuffer) {}

ArchivoSecuencial::~ArchivoSecuencial() { cerrar(); }

void ArchivoSecuencial::abrir(const std::string &ruta)
{
    cerrar();
    const int numero = numeroLibre();
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ErrorArchivo(describir(ruta, errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw ErrorArchivo(describir(ruta, EISDIR));
    }
    descriptor_ = fd;
    numero_ = numero;
    numerosEnUso.set(static_cast<std::size_t>(numero));
    inicio_ = fin_ = 0;
    base_ = 0;
}

void ArchivoSecuencial::cerrar()
{
    if (descriptor_ < 0)
        return;
    ::close(descriptor_);
    numerosEnUso.reset(static_cast<std::size_t>(numero_));
    descriptor_ = -1;
    numero_ = 0;
}

void ArchivoSecuencial::rellenar()
{
    base_ += static_cast<std::int64_t>(fin_);
    inicio_ = fin_ = 0;
    for (;;) {
        const ssize_t leidos = ::read(descriptor_, buffer_.data(), buffer_.size());
        if (leidos >= 0) {
            fin_ = static_cast<std::size_t>(leidos);
            return;
        }
        if (errno != EINTR)
            throw ErrorArchivo(std::string("read: ") + std::strerror(errno));
    }
}

bool ArchivoSecuencial::fin()
{
    if (inicio_ < fin_)
        return false;
    rellenar();
    return fin_ == 0;
}

std::string_view ArchivoSecuencial::leerLinea()
{
    bool copiada = false;  // whether the line is being gathered in linea_
    linea_.clear();
    for (;;) {
        if (inicio_ == fin_) {
            rellenar();
            if (fin_ == 0)  // end of file: the line ends without a terminator
                return linea_;
        }
        const char *desde = buffer_.data() + inicio_;
        const std::size_t quedan = fin_ - inicio_;
        const auto *cr = static_cast<const char *>(std::memchr(desde, '\r', quedan));
        if (cr == nullptr) {
            linea_.append(desde, quedan);
            copiada = true;
            inicio_ = fin_;
            continue;
        }
        const auto largo = static_cast<std::size_t>(cr - desde);
        inicio_ += largo + 1;
        if (inicio_ == fin_) {
            // The LF that may follow lies beyond the buffer: keep the line
            // before the buffer is refilled under it.
            if (!copiada) {
                linea_.assign(desde, largo);
                copiada = true;
            } else {
                linea_.append(desde, largo);
            }
            rellenar();
            if (inicio_ < fin_ && buffer_[inicio_] == '\n')
                ++inicio_;
            return linea_;
        }
        if (buffer_[inicio_] == '\n')
            ++inicio_;
        if (copiada) {
            linea_.append(desde, largo);
            return linea_;
        }
        return {desde, largo};
    }
}

void ArchivoSecuencial::fijarPosicion(std::int64_t posicion)
{
    if (posicion < 1)
        throw ErrorArchivo("bad file position");
    if (::lseek(descriptor_, static_cast<off_t>(posicion - 1), SEEK_SET) < 0)
        throw ErrorArchivo(std::string("seek: ") + std::strerror(errno));
    base_ = posicion - 1;
    inicio_ = fin_ = 0;
}

std::string ArchivoSecuencial::leerTodo()
{
    std::string contenido(buffer_.data() + inicio_, fin_ - inicio_);
    base_ += static_cast<std::int64_t>(fin_);
    inicio_ = fin_ = 0;
    struct stat info {};
    if (::fstat(descriptor_, &info) == 0 && info.st_size > base_)
        contenido.reserve(contenido.size() + static_cast<std::size_t>(info.st_size - base_));
    // Read straight into the string, in large steps, until the end.
    for (;;) {
        const std::size_t antes = contenido.size();
        const std::size_t paso = std::max<std::size_t>(contenido.capacity() - antes, 1 << 20);
        contenido.resize(antes + paso);
        const ssize_t leidos = ::read(descriptor_, contenido.data() + antes, paso);
        if (leidos < 0) {
            contenido.resize(antes);
            if (errno == EINTR)
                continue;
            throw ErrorArchivo(std::string("read: ") + std::strerror(errno));
        }
        contenido.resize(antes + static_cast<std::size_t>(leidos));
        base_ += static_cast<std::int64_t>(leidos);
        if (leidos == 0)
            return contenido;
    }
}

} // namespace trucos
