#pragma once

// The faults the tests make on files, folders and disks, named for what a
// test wants of them; each system makes them its own way, in a file of its
// own that the build takes (tests/soporte/CMakeLists.txt):
// averias_posix.cpp with permission bits and, for root, whom those do not
// stop, with mounts in a mount namespace of the process's own, a tmpfs for a
// small disk and the file-size limit; averias_windows.cpp with the read-only
// attribute, a handle that shares the file with nobody, and the small disk
// the test runner mounts (tests/windows/wine.sh.in).
//
// A fault lasts as long as its Averia, or until reparar(). One that could
// not be made says why: imposible() when this system or this run cannot make
// it at all (the test skips, with porque() as its reason), otherwise making
// it went wrong (the test fails); AVERIA_HECHA_QT and AVERIA_HECHA_GTEST, at
// the end, do both.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace averias {

// Called first in main(), before any thread starts: on POSIX the process
// moves into a mount namespace of its own (only the calling thread would
// move later), so that the mounts its faults make are seen by nobody else.
// A program that does not call it moves on its first mount.
void preparar();

class Averia {
public:
    // No fault at all.
    Averia() = default;
    Averia(Averia &&otra) noexcept;
    Averia &operator=(Averia &&otra) noexcept;
    Averia(const Averia &) = delete;
    Averia &operator=(const Averia &) = delete;
    ~Averia();

    // For the system's files: a fault made, which `reparacion` undoes (true
    // when it could); one this system or this run cannot make; one whose
    // making went wrong.
    static Averia hechaCon(std::function<bool()> reparacion);
    static Averia imposible(std::string porque);
    static Averia fallida(std::string porque);

    bool hecha() const { return estado_ == Estado::hecha; }
    bool imposible() const { return estado_ == Estado::imposible; }
    // Why it was not made; empty when it was.
    const std::string &porque() const { return porque_; }
    // Undoes it, once: true when it is undone, or there was nothing to undo.
    bool reparar();

private:
    enum class Estado { ninguna, hecha, imposible, fallida };
    Averia(Estado estado, std::function<bool()> reparacion, std::string porque);

    Estado estado_ = Estado::ninguna;
    std::function<bool()> reparacion_;
    std::string porque_;
};

// The kinds of fault, to ask whether this system can make them at all: a
// table of cases leaves out the rows of those it cannot.
enum class Tipo {
    archivoSoloLectura,
    carpetaSoloLectura,
    discoSoloLectura,
    archivoIlegible,
    retenido,
    discoPequeno,
    limiteDeTamano,
    fifo,
    enlace,
};
bool hay(Tipo tipo);

// A file that takes no write from this program, run by root or an
// administrator too; it still reads.
Averia archivoSoloLectura(const std::filesystem::path &archivo);

// A folder that takes no new file, and whose files take no write, from
// anyone.
Averia carpetaSoloLectura(const std::filesystem::path &carpeta);

// The folder on a read-only disk: nothing below it takes a write, from
// anyone, and the failure says the disk is read-only, not a permission.
Averia discoSoloLectura(const std::filesystem::path &carpeta);

// A file this program cannot read.
Averia archivoIlegible(const std::filesystem::path &archivo);

// A file an ordinary user cannot read, though they reach its folder: what
// the prueba of comoUsuarioCorriente meets, in a run as root too.
Averia archivoIlegibleParaUnUsuario(const std::filesystem::path &archivo);

// Runs `prueba` as an ordinary user: as root, in a child process that has
// become "nobody", since root reads and writes through every permission
// bit; as anyone else, and on Windows, right here. Its answer is the
// prueba's.
bool comoUsuarioCorriente(const std::function<bool()> &prueba);

// The file held open as another program holds it, sharing it with nobody,
// only with readers, or with everyone (an indexer, a backup).
enum class Compartido { conNadie, paraLeer, conTodos };
Averia retenido(const std::filesystem::path &archivo, Compartido compartido = Compartido::conNadie);

// A limit of `bytes` on the size of any file the process writes: a write
// past it fails (EFBIG), on any disk.
Averia limiteDeTamano(std::uint64_t bytes);

// Where a data file should be: a FIFO, which would block whoever opens it
// for reading; a symbolic link to `destino`.
Averia fifoEn(const std::filesystem::path &ruta);
Averia enlaceEn(const std::filesystem::path &ruta, const std::filesystem::path &destino);

// A folder on a small disk of its own, of `bytes` bytes, for as long as it
// lives: on POSIX a tmpfs mounted for this process alone, on Windows the
// disk the test runner mounted for this program, whose size the test's entry
// gives it (QUINDELO_DISCO_BYTES, tests/CMakeLists.txt) and must be `bytes`.
class DiscoPequeno {
public:
    explicit DiscoPequeno(std::size_t bytes);

    bool hecho() const { return averia_.hecha(); }
    bool imposible() const { return averia_.imposible(); }
    const std::string &porque() const { return averia_.porque(); }
    // The folder on it; empty when there is none.
    const std::filesystem::path &carpeta() const { return carpeta_; }
    // The disk as a fault, for AVERIA_HECHA_QT and AVERIA_HECHA_GTEST.
    const Averia &averia() const { return averia_; }

    // Fills what is left of the disk: a file "relleno" in `dentro`, a folder
    // on the disk, written in blocks of `bloque` bytes until no more fit.
    void llenar(const std::filesystem::path &dentro, std::size_t bloque = 4096) const;

private:
    std::filesystem::path carpeta_;
    Averia averia_;
};

// A full disk: a small disk for the files, filled when asked. Where this
// run gets no small disk, a file-size limit of `limite` bytes stands in on a
// system that has one (POSIX), which stops every write of the process past
// it, not only those on the disk.
class DiscoLleno {
public:
    DiscoLleno(std::size_t bytes, std::uint64_t limite);

    // Whether it can be made here, and why not.
    bool posible() const { return disco_.hecho() || hay(Tipo::limiteDeTamano); }
    const std::string &porque() const { return disco_.porque(); }
    // Whether the file-size limit stands in.
    bool porLimite() const { return !disco_.hecho(); }
    // Where the files go: a folder on the small disk; empty where the limit
    // stands in (anywhere will do).
    const std::filesystem::path &carpeta() const { return disco_.carpeta(); }

    // The disk filled, "relleno" in `dentro`, or the limit set. Repaired,
    // the limit goes; the filled disk stays full until "relleno" is
    // removed, so that a test may first look at what else the disk holds.
    Averia llenar(const std::filesystem::path &dentro) const;

private:
    DiscoPequeno disco_;
    std::uint64_t limite_;
};

// What the process writes to standard error while `hacer` runs: through a
// pipe on POSIX, which the file-size limit does not stop; into a file of the
// temporary folder on Windows, on another disk than the small one.
std::string errorEstandarDe(const std::function<void()> &hacer);

} // namespace averias

// In a test function, QtTest's or GoogleTest's: goes on only where `averia`
// (an averias::Averia that lives on) was made; the test skips where it
// cannot be made here, and fails where making it went wrong.
#define AVERIA_HECHA_QT(averia)                                              \
    do {                                                                     \
        const averias::Averia *const hecha_ = &(averia);                     \
        if (!hecha_->hecha()) {                                              \
            QVERIFY2(hecha_->imposible(), hecha_->porque().c_str());         \
            QSKIP(hecha_->porque().c_str());                                 \
        }                                                                    \
    } while (false)
#define AVERIA_HECHA_GTEST(averia)                                           \
    do {                                                                     \
        const averias::Averia *const hecha_ = &(averia);                     \
        if (!hecha_->hecha()) {                                              \
            ASSERT_TRUE(hecha_->imposible()) << hecha_->porque();            \
            GTEST_SKIP() << hecha_->porque();                                \
        }                                                                    \
    } while (false)
