#pragma once

#include "plataforma.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trucos {

// Any failure of the reader: a missing file or folder, a read error, a
// position that does not fit. It carries the errno of the call that failed,
// taken when it happened, so nothing that runs while it is thrown can
// change it. The library's functions turn it into a Resultado.
class ErrorArchivo : public std::runtime_error {
public:
    ErrorArchivo(const std::string &que, int error) : std::runtime_error(que), error_(error) {}
    int error() const { return error_; }

private:
    int error_;
};

// A data file read as the program reads every data file, line by line:
// a line ends at CR LF or at a lone CR (neither belongs to the line), a lone
// LF is an ordinary character, the last line may lack its terminator, and
// positions count bytes from 1. Reads go through one buffer, so reading a
// line costs no system call of its own.
class ArchivoSecuencial {
public:
    // Frees a buffer that begins a page.
    struct LiberarPagina {
        void operator()(char *p) const;
    };

    explicit ArchivoSecuencial(std::size_t tamanoBuffer = 256 * 1024);
    ~ArchivoSecuencial();
    ArchivoSecuencial(const ArchivoSecuencial &) = delete;
    ArchivoSecuencial &operator=(const ArchivoSecuencial &) = delete;

    // Takes the lowest free file number and opens `ruta` for reading.
    void abrir(const std::string &ruta);
    void cerrar();
    bool abierto() const { return archivo_.abierto(); }
    // The file number held while open; 0 when closed.
    int numero() const { return numero_; }
    // The file's length in bytes when it was opened: a guide for sizing
    // what is read from it, never a limit on the reading.
    std::int64_t tamanoAlAbrir() const { return tamanoAlAbrir_; }

    // True when no unread byte is left.
    bool fin();
    // The next line without its terminator. The view stays valid until the
    // next call on this file.
    std::string_view leerLinea();
    // The next line whose first byte is `primero`, as leerLinea() reads it;
    // the lines before it are passed over without being gathered. Nothing
    // when the file ends first, and then fin() is true.
    std::optional<std::string_view> leerLineaQueEmpiece(char primero);
    // 1-based position of the next unread byte.
    std::int64_t posicion() const { return base_ + static_cast<std::int64_t>(inicio_) + 1; }
    // The next read starts at the 1-based `posicion`; length + 1 is the end.
    void fijarPosicion(std::int64_t posicion);
    // Everything from the read position to the end.
    std::string leerTodo();

private:
    void rellenar();

    plataforma::Archivo archivo_;
    int numero_ = 0;
    // The kernel copies a read fastest into a buffer that begins a page,
    // where the file's bytes begin theirs in the page cache: a plain `new`
    // of this size lands a few bytes past a page, and a large file then took
    // up to nine times as long to read. Left uninitialised: only bytes read
    // from the file are ever looked at.
    std::unique_ptr<char[], LiberarPagina> buffer_;
    std::size_t tamano_;
    std::size_t inicio_ = 0;  // next unread byte in buffer_
    std::size_t fin_ = 0;     // bytes of buffer_ that hold file data
    std::int64_t base_ = 0;   // file offset of buffer_[0]
    std::int64_t tamanoAlAbrir_ = 0;
    std::string linea_;       // a line that crossed the end of the buffer
};

// The lowest file number that no open file holds, as handed out by abrir().
int numeroLibre();

} // namespace trucos
