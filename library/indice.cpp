#include "indice.h"

#include "archivosecuencial.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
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

// How a stretch of the file ended: at its end, or at something that stops
// the whole load.
enum class Final {
    fin,
    lectura,     // a read failed
    desbordada,  // a header whose body begins past what a position holds
    corta,       // a one-character header, taken
    llena,       // one header more than the index holds
};

// Each stretch's state on a cache line of its own: the threads write them
// side by side.
struct alignas(64) Tramo {
    std::vector<Seccion> secciones;
    Final final = Final::fin;
    std::exception_ptr error;
    std::atomic<bool> leido{false};
};

// The header lines that begin in [desde, hasta) of the open file `fd`
// (hasta < 0: to the end of the file, however long it grew), found the way
// a line-by-line read finds them: a "[" begins a line at the file's start,
// after a CR, or after an LF that follows a CR (a lone LF is an ordinary
// character). A header that begins in the stretch is read to its end
// wherever that is. Reads go through one buffer of `tamano` bytes with
// pread, so stretches of one file can be read side by side.
class LectorDeTramo {
public:
    // Reads through the calling thread's buffer of `tamano` bytes.
    LectorDeTramo(int fd, std::size_t tamano) : fd_(fd), tamano_(std::max<std::size_t>(tamano, 1))
    {
        // Each thread keeps its buffer from one load to the next: a fresh
        // one would be fresh memory, a page fault every 4 KiB.
        thread_local std::unique_ptr<char, Liberar> memoria;
        thread_local std::size_t tamanoDeMemoria = 0;
        if (tamanoDeMemoria != tamano_) {
            memoria.reset();
            memoria.reset(static_cast<char *>(::operator new(pagina + tamano_, std::align_val_t{pagina})));
            tamanoDeMemoria = tamano_;
        }
        buffer_ = memoria.get() + pagina;
    }
    LectorDeTramo(const LectorDeTramo &) = delete;
    LectorDeTramo &operator=(const LectorDeTramo &) = delete;

    Final leer(std::int64_t desde, std::int64_t hasta, std::vector<Seccion> &secciones)
    {
        hasta_ = hasta;
        try {
            return recorrer(desde, secciones);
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
    // What is left of a header past the stretch is read in small pieces
    // rather than a whole buffer of the next stretch.
    static constexpr std::size_t chico = 4096;

    std::int64_t siguiente() const { return base_ + static_cast<std::int64_t>(n_); }

    // The next read's length: the rest of the stretch, a buffer at most.
    std::size_t pieza() const
    {
        if (hasta_ < 0)
            return tamano_;
        const std::int64_t quedan = hasta_ - siguiente();
        return quedan > 0 ? static_cast<std::size_t>(std::min<std::int64_t>(quedan, static_cast<std::int64_t>(tamano_)))
                          : std::min(chico, tamano_);
    }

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
        const std::size_t cuanto = pieza();
        for (;;) {
            const ssize_t leidos = ::pread(fd_, buffer_, cuanto, static_cast<off_t>(base_));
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

    Final recorrer(std::int64_t desde, std::vector<Seccion> &secciones)
    {
        base_ = desde;
        n_ = 0;
        // The bytes before the stretch; none before the file's first.
        char delante[2] = {0, 0};
        const std::int64_t hayDelante = std::min<std::int64_t>(desde, 2);
        for (std::int64_t hay = 0; hay < hayDelante;) {
            const ssize_t leidos = ::pread(fd_, delante + 2 - hayDelante + hay, static_cast<std::size_t>(hayDelante - hay),
                                           static_cast<off_t>(desde - hayDelante + hay));
            if (leidos < 0 && errno == EINTR)
                continue;
            if (leidos < 0)
                return Final::lectura;
            if (leidos == 0)
                return Final::fin;
            hay += leidos;
        }
        buffer_[-2] = delante[0];
        buffer_[-1] = delante[1];
        if (hasta_ >= 0 && desde >= hasta_)
            return Final::fin;
        if (!rellenar())
            return Final::fin;
        std::size_t p = 0;
        std::string larga;
        for (;;) {
            // Only a "[" that begins in the stretch counts.
            std::size_t limite = n_;
            if (hasta_ >= 0 && hasta_ - base_ < static_cast<std::int64_t>(n_))
                limite = static_cast<std::size_t>(std::max<std::int64_t>(hasta_ - base_, 0));
            const char *k = p < limite ? buscar(buffer_ + p, buffer_ + limite, '[') : nullptr;
            if (k == nullptr) {
                if (hasta_ >= 0 && siguiente() >= hasta_)
                    return Final::fin;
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
    std::int64_t hasta_ = -1;
    std::int64_t base_ = 0;  // file offset of buffer_[0]
    std::size_t n_ = 0;      // bytes of buffer_ that hold file data
};

// The stretches put back together, one after the other as they are read,
// as one pass over the file would have read them: in order, up to the
// first stop. The first stretch's entries have room for all.
class Juntador {
public:
    explicit Juntador(Indice &indice) : indice_(indice) {}

    // False once the load stops in `tramo`: no later stretch counts.
    bool agregar(Tramo &tramo)
    {
        std::vector<Seccion> &secciones = indice_.secciones;
        if (primero_) {
            secciones = std::move(tramo.secciones);
            primero_ = false;
        } else {
            const std::size_t caben = static_cast<std::size_t>(maximoSecciones) - secciones.size();
            const std::size_t tomadas = std::min(caben, tramo.secciones.size());
            secciones.insert(secciones.end(), std::make_move_iterator(tramo.secciones.begin()),
                             std::make_move_iterator(tramo.secciones.begin() + static_cast<std::ptrdiff_t>(tomadas)));
            const bool sobran = tomadas < tramo.secciones.size();
            // Given back at once, so the load never holds two copies of much.
            tramo.secciones = std::vector<Seccion>();
            if (sobran) {
                indice_.fallo = FalloCarga::demasiadasSecciones;
                return false;
            }
        }
        const bool lleno = secciones.size() == static_cast<std::size_t>(maximoSecciones);
        switch (tramo.final) {
        case Final::fin:
            return true;
        case Final::lectura:
            indice_.fallo = FalloCarga::lectura;
            return false;
        case Final::desbordada:
            // The index being full is what a single pass would meet first.
            indice_.fallo = lleno ? FalloCarga::demasiadasSecciones : FalloCarga::lectura;
            return false;
        case Final::corta:
            indice_.fallo = FalloCarga::cabeceraCorta;
            return false;
        case Final::llena:
            indice_.fallo = FalloCarga::demasiadasSecciones;
            return false;
        }
        return false;
    }

private:
    Indice &indice_;
    bool primero_ = true;
};

// A few threads that wait for the stretches of large loads, started by the
// first such load and leaving once no load has come for a while: a process
// with threads pays for every system call on a file a little more than one
// without. The loading thread takes stretches too, one after the other, so
// a helper that wakes late only finds less to do, and a load never waits
// for a helper that has not started one.
class Ayudantes {
public:
    static Ayudantes &todos()
    {
        // Never destroyed: the helpers wait for work until the process ends.
        static Ayudantes *const ayudantes = new Ayudantes;
        return *ayudantes;
    }

    // Runs trabajo(0) ... trabajo(n - 1), here and on the helpers, and
    // despues(0), despues(1) ... here, in order, each once listo(i) holds,
    // until one returns false; returns when every trabajo started is done.
    // While the next trabajo is not done, this thread starts one nobody has
    // started rather than wait. None of the three may throw.
    void repartir(std::size_t n, const std::function<void(std::size_t)> &trabajo,
                  const std::function<bool(std::size_t)> &listo, const std::function<bool(std::size_t)> &despues)
    {
        std::unique_lock<std::mutex> turno(turno_, std::try_to_lock);
        if (turno.owns_lock())
            llamar();
        if (!turno.owns_lock()) {
            // Another load is sharing the helpers out: this one reads alone.
            for (std::size_t i = 0; i < n; ++i) {
                trabajo(i);
                if (!despues(i))
                    return;
            }
            return;
        }
        const auto ronda = std::make_shared<Ronda>();
        ronda->trabajo = &trabajo;
        ronda->n = n;
        {
            const std::lock_guard<std::mutex> guarda(estado_);
            actual_ = ronda;
            ++numeroDeRonda_;
        }
        hayTrabajo_.notify_all();
        for (std::size_t i = 0; i < n; ++i) {
            while (!listo(i) && tomarUno(*ronda)) {
            }
            if (!despues(i)) {
                // Nothing after it counts: what has not started never will.
                ronda->parar.store(true);
                while (tomarUno(*ronda)) {
                }
                break;
            }
        }
        // Every trabajo has been taken by now; wait for those still running.
        std::unique_lock<std::mutex> espera(estado_);
        terminada_.wait(espera, [&] { return ronda->hechos.load() == n; });
        actual_.reset();
    }

private:
    struct Ronda {
        const std::function<void(std::size_t)> *trabajo = nullptr;
        std::size_t n = 0;
        std::atomic<std::size_t> siguiente{0};
        std::atomic<bool> parar{false};  // taken from now on, skipped
        std::atomic<std::size_t> hechos{0};
    };

    Ayudantes() : deseados_(std::min(std::max(1u, std::thread::hardware_concurrency()) - 1, maximoHilos)) {}

    // Starts the helpers that have left or never came.
    void llamar()
    {
        unsigned faltan = 0;
        {
            const std::lock_guard<std::mutex> guarda(estado_);
            faltan = deseados_ - std::min(hilos_, deseados_);
            hilos_ += faltan;
        }
        for (; faltan > 0; --faltan) {
            try {
                std::thread(&Ayudantes::esperar, this).detach();
            } catch (const std::system_error &) {
                const std::lock_guard<std::mutex> guarda(estado_);
                hilos_ -= faltan;
                return;
            }
        }
    }

    // Takes the next trabajo nobody has taken and runs it, unless the round
    // was stopped; false when none is left.
    bool tomarUno(Ronda &ronda)
    {
        const std::size_t i = ronda.siguiente.fetch_add(1);
        if (i >= ronda.n)
            return false;
        if (!ronda.parar.load())
            (*ronda.trabajo)(i);
        ronda.hechos.fetch_add(1);
        const std::lock_guard<std::mutex> guarda(estado_);
        terminada_.notify_all();
        return true;
    }

    void esperar()
    {
        std::uint64_t vista = 0;
        {
            // A round under way when the helper starts is still its to help.
            const std::lock_guard<std::mutex> guarda(estado_);
            vista = actual_ ? numeroDeRonda_ - 1 : numeroDeRonda_;
        }
        for (;;) {
            std::shared_ptr<Ronda> ronda;
            {
                std::unique_lock<std::mutex> espera(estado_);
                if (!hayTrabajo_.wait_for(espera, reposo, [&] { return numeroDeRonda_ != vista; })) {
                    --hilos_;
                    return;
                }
                vista = numeroDeRonda_;
                ronda = actual_;
            }
            while (ronda && tomarUno(*ronda)) {
            }
        }
    }

    static constexpr unsigned maximoHilos = 5;
    // How long a helper waits for the next load before it leaves.
    static constexpr std::chrono::milliseconds reposo{50};
    const unsigned deseados_;
    unsigned hilos_ = 0;  // started and not left
    std::mutex turno_;  // one load at a time shares the helpers out
    std::mutex estado_;
    std::condition_variable hayTrabajo_;
    std::condition_variable terminada_;
    std::shared_ptr<Ronda> actual_;
    std::uint64_t numeroDeRonda_ = 0;
};

// A large file is read in stretches of a quarter of a megabyte by the loading
// thread and the helpers at once, so the copies out of the page cache and
// the searches share the time. Below two megabytes waking the helpers
// costs more than it saves.
constexpr std::int64_t bytesPorTramo = 256 * 1024;
constexpr std::int64_t menorRepartido = 2048 * 1024;
constexpr std::int64_t maximoTramos = 64;
constexpr std::size_t bufferDeTramo = 64 * 1024;

std::vector<std::int64_t> cortesPara(std::int64_t bytes)
{
    std::vector<std::int64_t> cortes;
    if (bytes < menorRepartido)
        return cortes;
    const std::int64_t tramos = std::clamp<std::int64_t>(bytes / bytesPorTramo, 1, maximoTramos);
    // Cut at page boundaries, so that every stretch reads whole pages.
    for (std::int64_t i = 1; i < tramos; ++i)
        cortes.push_back(bytes * i / tramos / 4096 * 4096);
    return cortes;
}

Indice cargar(const std::string &ruta, const std::vector<std::int64_t> *cortesDados, std::size_t tamanoBuffer,
              int *nroarchivo)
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
    const std::int64_t bytes = archivo.tamanoAlAbrir();
    const std::vector<std::int64_t> cortes = cortesDados ? *cortesDados : cortesPara(bytes);
    std::vector<Tramo> tramos(cortes.size() + 1);
    // The first stretch's entries have room for the whole index; the
    // others are moved in after it. All are sized here: a helper's first
    // allocation would set up a heap of its own, memory held for good.
    tramos[0].secciones.reserve(seccionesSupuestas(bytes));
    for (std::size_t i = 1; i < tramos.size(); ++i) {
        const std::int64_t hasta = i < cortes.size() ? cortes[i] : bytes;
        tramos[i].secciones.reserve(seccionesSupuestas(std::max<std::int64_t>(hasta - cortes[i - 1], 0)));
    }
    // A stretch is short, and every helper keeps its buffer: a smaller one
    // costs a few more reads and leaves less memory held.
    const std::size_t buffer = tramos.size() == 1 ? tamanoBuffer : std::min(tamanoBuffer, bufferDeTramo);
    const std::function<void(std::size_t)> leerTramo = [&](std::size_t i) {
        Tramo &tramo = tramos[i];
        try {
            const std::int64_t desde = i == 0 ? 0 : cortes[i - 1];
            const std::int64_t hasta = i < cortes.size() ? cortes[i] : -1;
            tramo.final = LectorDeTramo(archivo.descriptor(), buffer).leer(desde, hasta, tramo.secciones);
        } catch (...) {
            tramo.error = std::current_exception();
        }
        tramo.leido.store(true, std::memory_order_release);
        tramo.leido.notify_one();
    };
    Juntador juntador(indice);
    std::exception_ptr error;
    const std::function<bool(std::size_t)> juntar = [&](std::size_t i) {
        Tramo &tramo = tramos[i];
        tramo.leido.wait(false, std::memory_order_acquire);
        if (tramo.error) {
            error = tramo.error;
            return false;
        }
        return juntador.agregar(tramo);
    };
    if (tramos.size() == 1) {
        leerTramo(0);
        juntar(0);
    } else {
        Ayudantes::todos().repartir(
            tramos.size(), leerTramo, [&](std::size_t i) { return tramos[i].leido.load(std::memory_order_acquire); },
            juntar);
    }
    if (error)
        std::rethrow_exception(error);
    // A file of long sections, or of none, keeps no room it will not use.
    if (indice.secciones.capacity() > 2 * indice.secciones.size() + 16)
        indice.secciones.shrink_to_fit();
    return indice;
}

} // namespace

Indice leerIndice(const std::string &ruta, int *nroarchivo)
{
    return cargar(ruta, nullptr, 256 * 1024, nroarchivo);
}

Indice leerIndicePorTramos(const std::string &ruta, const std::vector<std::int64_t> &cortes, std::size_t tamanoBuffer)
{
    return cargar(ruta, &cortes, tamanoBuffer, nullptr);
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
