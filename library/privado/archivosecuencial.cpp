#include "archivosecuencial.h"

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstring>
#include <new>

namespace trucos {

namespace {

constexpr std::align_val_t pagina{4096};

constexpr int maximoNumeros = 511;
std::bitset<maximoNumeros + 1> numerosEnUso;

// `error` is passed by value, taken before anything else can change errno.
[[noreturn]] void fallar(const std::string &que, int error)
{
    throw ErrorArchivo(que + ": " + std::strerror(error), error);
}

} // namespace

int numeroLibre()
{
    for (int n = 1; n <= maximoNumeros; ++n) {
        if (!numerosEnUso.test(static_cast<std::size_t>(n)))
            return n;
    }
    throw ErrorArchivo("no free file number", EMFILE);
}

void ArchivoSecuencial::LiberarPagina::operator()(char *p) const { ::operator delete[](p, pagina); }

namespace {

// The buffer of the last file read, kept for the next one: a fresh buffer
// of this size is fresh memory, a page fault every 4 KiB of it, which costs
// a small file's load several times over.
std::unique_ptr<char[], ArchivoSecuencial::LiberarPagina> guardado;
std::size_t tamanoGuardado = 0;

} // namespace

ArchivoSecuencial::ArchivoSecuencial(std::size_t tamanoBuffer) : tamano_(tamanoBuffer)
{
    if (guardado && tamanoGuardado == tamanoBuffer)
        buffer_ = std::move(guardado);
    else
        buffer_.reset(static_cast<char *>(::operator new[](tamanoBuffer, pagina)));
}

ArchivoSecuencial::~ArchivoSecuencial()
{
    cerrar();
    guardado = std::move(buffer_);
    tamanoGuardado = tamano_;
}

void ArchivoSecuencial::abrir(const std::string &ruta)
{
    cerrar();
    const int numero = numeroLibre();
    // Only a regular file is read, and whatever stands in for one fails at
    // once: a FIFO would hang the window, a device never end.
    if (const int error = archivo_.abrirLectura(ruta); error != 0)
        fallar(ruta, error);
    numero_ = numero;
    numerosEnUso.set(static_cast<std::size_t>(numero));
    inicio_ = fin_ = 0;
    base_ = 0;
    tamanoAlAbrir_ = std::max<std::int64_t>(archivo_.tamano(), 0);
}

void ArchivoSecuencial::cerrar()
{
    if (!archivo_.abierto())
        return;
    archivo_.cerrar();
    numerosEnUso.reset(static_cast<std::size_t>(numero_));
    numero_ = 0;
}

void ArchivoSecuencial::rellenar()
{
    base_ += static_cast<std::int64_t>(fin_);
    inicio_ = fin_ = 0;
    const std::int64_t leidos = archivo_.leer(buffer_.get(), tamano_);
    if (leidos < 0)
        fallar("read", errno);
    fin_ = static_cast<std::size_t>(leidos);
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
        const char *desde = buffer_.get() + inicio_;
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

// A header is rare among body lines, so the search looks for the byte
// itself rather than for every line end: a `primero` begins a line when a CR
// comes right before it, or a CR LF does, counting only bytes from the line
// the search started at (a lone LF is an ordinary character).
std::optional<std::string_view> ArchivoSecuencial::leerLineaQueEmpiece(char primero)
{
    if (fin())
        return std::nullopt;
    if (buffer_[inicio_] == primero)
        return leerLinea();
    constexpr int ninguno = -1;  // a byte before the line the search started at
    // Offsets into buffer_; `desde` goes negative once the buffer moves on.
    std::int64_t desde = static_cast<std::int64_t>(inicio_);
    int antes1 = ninguno;  // the byte at offset -1, from the previous buffer
    int antes2 = ninguno;  // the byte at offset -2
    auto byte = [&](std::int64_t i) -> int {
        if (i < desde)
            return ninguno;
        if (i >= 0)
            return static_cast<unsigned char>(buffer_[static_cast<std::size_t>(i)]);
        return i == -1 ? antes1 : antes2;
    };
    std::size_t j = inicio_ + 1;
    for (;;) {
        while (j < fin_) {
            const auto *p = static_cast<const char *>(std::memchr(buffer_.get() + j, primero, fin_ - j));
            if (p == nullptr)
                break;
            const auto k = static_cast<std::int64_t>(p - buffer_.get());
            const int b1 = byte(k - 1);
            if (b1 == '\r' || (b1 == '\n' && byte(k - 2) == '\r')) {
                inicio_ = static_cast<std::size_t>(k);
                // A header whose terminator lies inside the buffer, as most
                // do, is taken from it here; leerLinea() reads the rest.
                const auto *cr = static_cast<const char *>(std::memchr(p, '\r', fin_ - inicio_));
                if (cr == nullptr || cr + 1 == buffer_.get() + fin_)
                    return leerLinea();
                inicio_ = static_cast<std::size_t>(cr - buffer_.get()) + (cr[1] == '\n' ? 2 : 1);
                return std::string_view(p, static_cast<std::size_t>(cr - p));
            }
            j = static_cast<std::size_t>(k) + 1;
        }
        const auto ultimo = static_cast<std::int64_t>(fin_) - 1;
        const int nuevo1 = byte(ultimo);
        antes2 = byte(ultimo - 1);
        antes1 = nuevo1;
        desde -= static_cast<std::int64_t>(fin_);
        rellenar();
        if (fin_ == 0)
            return std::nullopt;
        j = 0;
    }
}

void ArchivoSecuencial::fijarPosicion(std::int64_t posicion)
{
    if (posicion < 1)
        throw ErrorArchivo("bad file position", EINVAL);
    if (const int error = archivo_.posicionar(posicion - 1); error != 0)
        fallar("seek", error);
    base_ = posicion - 1;
    inicio_ = fin_ = 0;
}

std::string ArchivoSecuencial::leerTodo()
{
    std::string contenido(buffer_.get() + inicio_, fin_ - inicio_);
    base_ += static_cast<std::int64_t>(fin_);
    inicio_ = fin_ = 0;
    // The string is sized once from the file's length and the bytes are read
    // straight into it: growing it as the reads go would copy a large file
    // again and touch twice its memory.
    std::size_t hecho = contenido.size();
    if (const std::int64_t largo = archivo_.tamano(); largo > base_)
        contenido.resize(hecho + static_cast<std::size_t>(largo - base_));
    while (hecho < contenido.size()) {
        const std::int64_t leidos = archivo_.leer(contenido.data() + hecho, contenido.size() - hecho);
        if (leidos < 0)
            fallar("read", errno);
        if (leidos == 0)
            break;
        hecho += static_cast<std::size_t>(leidos);
        base_ += leidos;
    }
    contenido.resize(hecho);
    // A file that grew since fstat is still read to its end.
    for (;;) {
        rellenar();
        if (fin_ == 0)
            return contenido;
        contenido.append(buffer_.get(), fin_);
    }
}

} // namespace trucos
