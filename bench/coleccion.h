#pragma once

#include <array>
#include <string>

namespace banco {

// The sizes every measurement is taken at: from a small collection up to
// the largest file the index can hold.
inline constexpr std::array<int, 4> tamanos = {100, 1000, 10000, 32767};

// The generated files on disk, made once per process in a temporary folder
// and removed at exit. Each size has its own folder with a dat/ that the
// window reads, and separate copies for the library's reads and for the
// edits, so a measurement that writes never changes what another one reads.
class Coleccion {
public:
    static Coleccion &instancia();

    // Folder that holds dat/explorer.dat and dat/multimedia.dat, both the
    // generated file of `secciones` sections.
    std::string carpeta(int secciones);
    // The generated file, only ever read.
    std::string lectura(int secciones);
    // A copy that edits may change and must put back.
    std::string edicion(int secciones);
    // A copy that the floors of the edits replace with its own bytes.
    std::string piso(int secciones);
    // The file's bytes, as generated.
    const std::string &bytes(int secciones);
    // A copy of the program's bundled dat/, empty when it is not there.
    std::string incluidos();

    ~Coleccion();
    Coleccion(const Coleccion &) = delete;
    Coleccion &operator=(const Coleccion &) = delete;

private:
    Coleccion();
    void preparar(int secciones);

    std::string raiz_;
    std::array<std::string, tamanos.size()> bytes_{};
    bool incluidosCopiados_ = false;
};

} // namespace banco
