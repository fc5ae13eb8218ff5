#pragma once

// What reading and rewriting a data file needs from the system, where POSIX
// and Windows do it differently. plataforma_posix.cpp and
// plataforma_windows.cpp each give all of it; the build takes one.
//
// Failures are errno values on both sides, returned: the Windows side turns
// its system's error codes into the errno that means the same to the user
// (ERROR_DISK_FULL into ENOSPC, a sharing violation into ETXTBSY, ...), and
// keeps a code no errno means with its number (codigoDelSistema, fallo.h),
// so the rest of the library tells causes apart in one way. Only the
// functions that answer a count leave their failure in errno.
//
// Paths are std::string: bytes as the system takes them on POSIX, UTF-8 on
// Windows, where they reach the system as wide strings, so a folder whose
// name the ANSI code page cannot write still opens. Each side also gives
// the path conversions of rutaqt.h, the one part of it the window uses.

#include "rutaqt.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trucos::plataforma {

// The separator of the paths the category table writes: the table's own
// backslash on Windows, the slash elsewhere.
char separador();

// An open file; closed when it goes out of scope.
class Archivo {
public:
    Archivo() = default;
    ~Archivo() { cerrar(); }
    Archivo(Archivo &&otro) noexcept : nativo_(otro.nativo_) { otro.nativo_ = cerrado; }
    Archivo &operator=(Archivo &&otro) noexcept
    {
        if (this != &otro) {
            cerrar();
            nativo_ = otro.nativo_;
            otro.nativo_ = cerrado;
        }
        return *this;
    }
    Archivo(const Archivo &) = delete;
    Archivo &operator=(const Archivo &) = delete;

    bool abierto() const { return nativo_ != cerrado; }
    void cerrar();

    // Opens an existing regular file, in binary mode wherever a system has
    // another: for reading, or for writing in place. Anything else standing
    // where the file should be fails at once, without waiting on it: a
    // folder (EISDIR), a device, a FIFO or pipe (EINVAL).
    int abrirLectura(const std::string &ruta);
    int abrirEscritura(const std::string &ruta);

    // The length in bytes; -1 with errno set when it cannot be told.
    std::int64_t tamano() const;
    // Up to `largo` bytes at the read position: how many, 0 at the end, or
    // -1 with errno set.
    std::int64_t leer(char *destino, std::size_t largo);
    // The next read starts at the 0-based byte `desde`. 0 or an errno.
    int posicionar(std::int64_t desde);

    // All of `bytes` at the 0-based byte `donde`. 0 or an errno.
    int escribirEn(std::string_view bytes, std::int64_t donde);
    // Makes room for `total` bytes before anything is overwritten, so that
    // a full disk fails first. 0 also where the system cannot reserve.
    int reservar(std::int64_t total);
    // Cuts or extends the file to `total` bytes. 0 or an errno.
    int truncar(std::int64_t total);
    // Until the bytes are on the disk. 0 or an errno.
    int sincronizar();

private:
    static constexpr std::intptr_t cerrado = -1;
    // A descriptor on POSIX, a HANDLE on Windows.
    std::intptr_t nativo_ = cerrado;
};

// Replaces the file at `ruta`, or makes it, with the bytes of `piezas` in
// order, so that it holds either all its old bytes or all its new ones:
// they go to a new file in the same folder, reach the disk, and only then
// does the new file take the old one's name. The file keeps what it had
// besides its bytes: its permissions, owner and group on POSIX, its
// attributes on Windows. On POSIX the folder is synced too, so the new name
// survives a power cut. 0, or an errno; on failure nothing is left behind.
int reemplazar(const std::string &ruta, const std::vector<std::string_view> &piezas);

// Whether reemplazar() could replace the file at `ruta` now with about as
// many bytes as it holds: it is a regular file, the folder takes a new
// file or the file itself may be written, and the disk has room for the
// copy (a page more stands for what an add puts on top). 0, or the errno
// of what stands in the way.
int puedeReemplazar(const std::string &ruta);

// Makes the file `ruta`, which must not exist yet, holding `bytes`. 0, or an
// errno; a file that could not be written whole is removed again.
int crearNuevo(const std::string &ruta, std::string_view bytes);

// The user's own folder for what the program keeps aside (texts that could
// not be saved, deleted tricks): $XDG_STATE_HOME/quindelo, or
// ~/.local/state/quindelo, on POSIX; %LOCALAPPDATA%\Quindelo on Windows.
// Not made here. Empty when the system names no such place.
std::string carpetaDelUsuario();

// Makes the folder `ruta` and those above it where they are missing, for
// the user alone. 0, or an errno.
int crearCarpeta(const std::string &ruta);

// Makes the one folder `ruta` in a folder that exists, with what any new
// folder gets (on POSIX the permissions the umask leaves). 0, or an errno:
// EEXIST where anything stands at `ruta` already.
int crearCarpetaNueva(const std::string &ruta);

// Gives the folder `desde` the name `hacia` in the same file system; where
// something stands at `hacia` already the rename fails, unless on POSIX it
// is an empty folder, which the rename replaces. 0, or an errno.
int renombrarCarpeta(const std::string &desde, const std::string &hacia);

// Until the names the folder `ruta` holds are on the disk, so that a file
// made or renamed in it survives a power cut. 0, or an errno; 0 on Windows,
// which has no such call for a folder.
int sincronizarCarpeta(const std::string &ruta);

// Whether the folder of `ruta` takes no new file while the file itself may
// be written: then only a write in place can change it.
bool carpetaSinEscritura(const std::string &ruta);

} // namespace trucos::plataforma
