#include "indice.h"

#include "archivosecuencial.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trucos {

namespace {

// The program's sections run to a few hundred bytes each; guessing a little
// short of that from the file's length lets a large index be sized once
// instead of being moved entry by entry as it grows.
constexpr std::int64_t bytesPorSeccionSupuestos = 256;

std::size_t seccionesSupuestas(std::int64_t bytes)
{
    return static_cast<std::size_t>(std::min<std::int64_t>(bytes / bytesPorSeccionSupuestos + 1, maximoSecciones));
}

// The first `c` in [p, fin), or nullptr. The first 64 bytes are looked at
// here in one step, which is where a header's CR nearly always is; past
// them the C library's memchr takes over, with the widest vectors the
// processor has.
inline const char *buscar(const char *p, const char *fin, char c)
{
#if defined(__SSE2__)
    if (fin - p >= 64) {
        const __m128i v = _mm_set1_epi8(c);
        const __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), v);
        const __m128i b = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16)), v);
        const __m128i d = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 32)), v);
        const __m128i e = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 48)), v);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(d, e))) != 0) {
            const std::uint64_t mascara = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(a))) |
                                          static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(b))) << 16 |
                                          static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(d))) << 32 |
                                          static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(e))) << 48;
            return p + std::countr_zero(mascara);
        }
        p += 64;
    }
#endif
    return p < fin ? static_cast<const char *>(std::memchr(p, c, static_cast<std::size_t>(fin - p))) : nullptr;
}

// How the pass ended: at the file's end, or at something that stops the load.
enum class Final {
    fin,
    lectura,     // a read failed
    desbordada,  // a header whose body begins past what a position holds
    corta,       // a one-character header, taken
    llena,       // one header more than the index holds
};

// The header lines of the open file `fd`, in one pass from its start, found
// the way a line-by-line read finds them: a "[" begins a line at the file's
// start, after a CR, or after an LF that follows a CR (a lone LF is an
// ordinary character). Only the "[" are searched for; a line is taken whole
// only when it is a header.
class LectorDeCabeceras {
public:
    LectorDeCabeceras(int fd, std::size_t tamano) : fd_(fd), tamano_(std::max<std::size_t>(tamano, 1))
    {
        // The buffer is kept from one load to the next: a fresh one would be
        // fresh memory, a page fault every 4 KiB.
        static std::unique_ptr<char, Liberar> memoria;
        static std::size_t tamanoDeMemoria = 0;
        if (tamanoDeMemoria != tamano_) {
            memoria.reset();
            memoria.reset(static_cast<char *>(::operator new(pagina + tamano_, std::align_val_t{pagina})));
            tamanoDeMemoria = tamano_;
        }
        buffer_ = memoria.get() + pagina;
        // Nothing stands before the file's first byte.
        buffer_[-2] = 0;
        buffer_[-1] = 0;
    }
    LectorDeCabeceras(const LectorDeCabeceras &) = delete;
    LectorDeCabeceras &operator=(const LectorDeCabeceras &) = delete;

    Final leer(std::vector<Seccion> &secciones)
    {
        try {
            return recorrer(secciones);
        } catch (const ErrorArchivo &) {
            return Final::lectura;
        }
    }

private:
    // The buffer begins a page: the kernel copies a read fastest when the
    // file's bytes land at the same offset in a page as they sit in the page
    // cache (a copy a few bytes off that took up to nine times as long was
    // measured). The two bytes before buffer_[0] hold the two bytes of the
    // file before it, so the bytes before a "[" are always at hand.
    static constexpr std::size_t pagina = 4096;
    struct Liberar {
        void operator()(char *p) const { ::operator delete(p, std::align_val_t{pagina}); }
    };

    std::int64_t siguiente() const { return base_ + static_cast<std::int64_t>(n_); }

    // The next piece of the file into the buffer; false at its end.
    bool rellenar()
    {
        if (n_ > 0) {
            const char a = buffer_[static_cast<std::ptrdiff_t>(n_) - 2];
            const char b = buffer_[n_ - 1];
            buffer_[-2] = a;
            buffer_[-1] = b;
        }
        base_ = siguiente();
        n_ = 0;
        for (;;) {
            const ssize_t leidos = ::pread(fd_, buffer_, tamano_, static_cast<off_t>(base_));
            if (leidos >= 0) {
                n_ = static_cast<std::size_t>(leidos);
                return n_ > 0;
            }
            if (errno != EINTR)
                throw ErrorArchivo(std::string("read: ") + std::strerror(errno));
        }
    }

    // The rest of a header line that crossed the buffer's end, after what
    // `linea` holds: leaves p at the start of the next line. The line's
    // terminator may itself cross the end.
    void terminarLinea(std::string &linea, std::size_t &p)
    {
        for (;;) {
            if (!rellenar()) {
                p = 0;
                return;
            }
            const char *cr = buscar(buffer_, buffer_ + n_, '\r');
            if (cr == nullptr) {
                linea.append(buffer_, n_);
                continue;
            }
            linea.append(buffer_, static_cast<std::size_t>(cr - buffer_));
            p = static_cast<std::size_t>(cr - buffer_) + 1;
            if (p < n_) {
                if (buffer_[p] == '\n')
                    ++p;
                return;
            }
            // The CR ends the buffer: an LF right after it is the terminator's.
            p = rellenar() && buffer_[0] == '\n' ? 1 : 0;
            return;
        }
    }

    Final recorrer(std::vector<Seccion> &secciones)
    {
        base_ = 0;
        n_ = 0;
        if (!rellenar())
            return Final::fin;
        std::size_t p = 0;
        std::string larga;
        for (;;) {
            const char *k = p < n_ ? buscar(buffer_ + p, buffer_ + n_, '[') : nullptr;
            if (k == nullptr) {
                if (!rellenar())
                    return Final::fin;
                p = 0;
                continue;
            }
            const bool alPrincipio = k == buffer_ && base_ == 0;  // the file's first byte
            if (!(k[-1] == '\r' || (k[-1] == '\n' && k[-2] == '\r') || alPrincipio)) {
                p = static_cast<std::size_t>(k - buffer_) + 1;
                continue;
            }
            if (secciones.size() == static_cast<std::size_t>(maximoSecciones))
                return Final::llena;
            const char *cr = buscar(k, buffer_ + n_, '\r');
            std::string_view linea;
            if (cr != nullptr && cr + 1 < buffer_ + n_) {
                linea = std::string_view(k, static_cast<std::size_t>(cr - k));
                p = static_cast<std::size_t>(cr - buffer_) + (cr[1] == '\n' ? 2 : 1);
            } else {
                // The line or its terminator crosses the buffer's end.
                larga.assign(k, static_cast<std::size_t>((cr != nullptr ? cr : buffer_ + n_) - k));
                if (cr != nullptr)
                    p = rellenar() && buffer_[0] == '\n' ? 1 : 0;
                else
                    terminarLinea(larga, p);
                linea = larga;
            }
            const std::int64_t posicion = base_ + static_cast<std::int64_t>(p) + 1;
            if (posicion > std::numeric_limits<std::int32_t>::max())
                return Final::desbordada;
            secciones.push_back({Titulo(linea), static_cast<std::int32_t>(posicion)});
            if (linea.size() < 2)
                return Final::corta;
        }
    }

    int fd_;
    std::size_t tamano_;
    char *buffer_;
    std::int64_t base_ = 0;  // file offset of buffer_[0]
    std::size_t n_ = 0;      // bytes of buffer_ that hold file data
};

FalloCarga falloDe(Final final)
{
    switch (final) {
    case Final::fin:
        return FalloCarga::ninguno;
    case Final::lectura:
    case Final::desbordada:
        return FalloCarga::lectura;
    case Final::corta:
        return FalloCarga::cabeceraCorta;
    case Final::llena:
        return FalloCarga::demasiadasSecciones;
    }
    return FalloCarga::lectura;
}

Indice cargar(const std::string &ruta, std::size_t tamanoBuffer, int *nroarchivo)
{
    Indice indice;
    ArchivoSecuencial archivo(0);
    try {
        if (nroarchivo)
            *nroarchivo = numeroLibre();
        archivo.abrir(ruta);
    } catch (const ErrorArchivo &) {
        indice.fallo = FalloCarga::apertura;
        return indice;
    }
    indice.secciones.reserve(seccionesSupuestas(archivo.tamanoAlAbrir()));
    indice.fallo = falloDe(LectorDeCabeceras(archivo.descriptor(), tamanoBuffer).leer(indice.secciones));
    // A file of long sections, or of none, keeps no room it will not use.
    if (indice.secciones.capacity() > 2 * indice.secciones.size() + 16)
        indice.secciones.shrink_to_fit();
    return indice;
}

} // namespace

Indice leerIndice(const std::string &ruta, int *nroarchivo)
{
    return cargar(ruta, 256 * 1024, nroarchivo);
}

Indice leerIndiceConBuffer(const std::string &ruta, std::size_t tamanoBuffer)
{
    return cargar(ruta, tamanoBuffer, nullptr);
}

namespace {

std::string cuerpoDesde(ArchivoSecuencial &archivo)
{
    std::string cuerpo;
    while (!archivo.fin()) {
        const std::string_view linea = archivo.leerLinea();
        if (!linea.empty() && linea.front() == '[')
            break;
        cuerpo.append(linea);
        cuerpo.append("\r\n");
    }
    return cuerpo;
}

// Whether the header line of `seccion` still ends right where its body
// begins, read from a few bytes before it: the bytes before the header end
// the line before it, so the header is whole and begins a line. A header
// ends in CR LF, a lone CR or the end of the file, so it begins between 2
// and 4 bytes past the first byte read.
bool cabeceraEnSuSitio(ArchivoSecuencial &archivo, const Seccion &seccion)
{
    const auto largo = static_cast<std::int64_t>(seccion.titulo.size());
    const std::int64_t desde = std::max<std::int64_t>(1, seccion.posicion - largo - 4);
    archivo.fijarPosicion(desde);
    bool primera = true;
    while (archivo.posicion() < seccion.posicion && !archivo.fin()) {
        const bool alPrincipio = archivo.posicion() == 1;
        const std::string_view linea = archivo.leerLinea();
        if (archivo.posicion() >= seccion.posicion)
            return archivo.posicion() == seccion.posicion && linea == seccion.titulo && (alPrincipio || !primera);
        primera = false;
    }
    return false;
}

} // namespace

std::string leerCuerpo(const std::string &ruta, std::int32_t posicion, int *nroarchivo)
{
    // A section is short: a small buffer keeps the show at one short read.
    ArchivoSecuencial archivo(8 * 1024);
    archivo.abrir(ruta);
    if (nroarchivo)
        *nroarchivo = archivo.numero();
    archivo.fijarPosicion(posicion);
    return cuerpoDesde(archivo);
}

std::optional<std::string> leerCuerpo(const std::string &ruta, const Seccion &seccion, int *nroarchivo)
{
    ArchivoSecuencial archivo(8 * 1024);
    archivo.abrir(ruta);
    if (nroarchivo)
        *nroarchivo = archivo.numero();
    if (!cabeceraEnSuSitio(archivo, seccion))
        return std::nullopt;
    return cuerpoDesde(archivo);
}

} // namespace trucos
