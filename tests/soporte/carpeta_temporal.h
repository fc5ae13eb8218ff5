#pragma once

#include "rutas.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// A fresh folder for one test's data files, removed afterwards; inside
// `dentro` when given, else in the temporary folder.
class CarpetaTemporal {
public:
    explicit CarpetaTemporal(const std::filesystem::path &dentro = {})
        : raiz_(rutas::carpetaNueva(dentro.empty() ? std::filesystem::temp_directory_path() : dentro))
    {
    }
    ~CarpetaTemporal()
    {
        std::error_code ignorado;
        std::filesystem::permissions(raiz_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignorado);
        std::filesystem::remove_all(raiz_, ignorado);
    }
    CarpetaTemporal(const CarpetaTemporal &) = delete;
    CarpetaTemporal &operator=(const CarpetaTemporal &) = delete;

    const std::filesystem::path &raiz() const { return raiz_; }
    // On Windows with its own separator throughout, as the library joins them.
    std::string ruta(std::string_view nombre) const { return texto((raiz_ / camino(nombre)).make_preferred()); }

    std::string escribir(std::string_view nombre, std::string_view bytes) const
    {
        const std::string destino = ruta(nombre);
        std::ofstream(camino(destino), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return destino;
    }

    // A path as the library takes it, and back: the system's bytes on
    // POSIX, UTF-8 on Windows.
    static std::string texto(const std::filesystem::path &p) { return rutas::texto(p); }
    static std::filesystem::path camino(std::string_view ruta) { return rutas::camino(ruta); }

    static std::string leer(const std::string &ruta)
    {
        std::ifstream entrada(camino(ruta), std::ios::binary);
        return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
    }

    // Names in the folder, to catch temporary files left behind.
    std::size_t cuantos() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(raiz_),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path raiz_;
};
