#pragma once

#include <utility>
#include <variant>

namespace trucos {

// Why a data file could not be read or replaced, as far as the user can act
// on it.
enum class FalloArchivo {
    ninguno,
    noExiste,     // the file or its folder is gone
    soloLectura,  // no permission, or a read-only file system
    discoLleno,   // no space, quota or file-size limit
    enUso,        // another program holds the file and lets nobody at it
    cambiado,     // the file no longer holds what its index, read earlier, says
    carpeta,      // a folder stands where the file should
    noEsArchivo,  // a device, a FIFO or a pipe stands there
    demasiadoGrande,  // larger than the program can read whole
    otro,
};

// The cause of a failed system call, from its errno.
FalloArchivo clasificar(int error);

// A failure the system names by a code of its own that no errno means
// (Windows has thousands): kept with its number, above every errno value.
inline constexpr int marcaCodigoDelSistema = 1 << 24;
inline constexpr int codigoDelSistema(unsigned long codigo)
{
    return marcaCodigoDelSistema | static_cast<int>(codigo & (marcaCodigoDelSistema - 1));
}

// A failure as the library reports it: its cause, and the errno of the call
// that failed (0 where no call stands behind it, as for `cambiado`).
struct Fallo {
    FalloArchivo causa = FalloArchivo::otro;
    int error = 0;

    static Fallo deError(int error) { return {clasificar(error), error}; }
    // The system's own code, when no errno stood for it; 0 otherwise.
    int codigoPropio() const { return error & marcaCodigoDelSistema ? error & (marcaCodigoDelSistema - 1) : 0; }
    bool operator==(const Fallo &) const = default;
};

// What an operation without a value of its own gives back when it succeeds.
struct Hecho {
    bool operator==(const Hecho &) const = default;
};

// The one way the library's file operations answer: a value, or the failure
// that stopped them.
template <typename T = Hecho>
class [[nodiscard]] Resultado {
public:
    Resultado(T valor) : contenido_(std::in_place_index<0>, std::move(valor)) {}
    Resultado(Fallo fallo) : contenido_(std::in_place_index<1>, fallo) {}

    bool ok() const { return contenido_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T &operator*() & { return std::get<0>(contenido_); }
    const T &operator*() const & { return std::get<0>(contenido_); }
    T &&operator*() && { return std::get<0>(std::move(contenido_)); }
    T *operator->() { return &std::get<0>(contenido_); }
    const T *operator->() const { return &std::get<0>(contenido_); }
    // The failure; {ninguno, 0} when there was none.
    Fallo fallo() const { return ok() ? Fallo{FalloArchivo::ninguno, 0} : std::get<1>(contenido_); }
    FalloArchivo causa() const { return fallo().causa; }

    friend bool operator==(const Resultado &r, const T &valor) { return r.ok() && *r == valor; }

private:
    std::variant<T, Fallo> contenido_;
};

} // namespace trucos
