#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

// A fresh folder for one test's data files, removed afterwards.
class CarpetaTemporal {
public:
    CarpetaTemporal()
    {
#ifdef _WIN32
        // No mkdtemp: a random name, until one is free.
        std::mt19937 azar{std::random_device{}()};
        do {
            raiz_ = std::filesystem::temp_directory_path() / ("quindelo-" + std::to_string(azar()));
        } while (!std::filesystem::create_directory(raiz_));
#else
        std::string plantilla = (std::filesystem::temp_directory_path() / "quindelo-XXXXXX").string();
        raiz_ = ::mkdtemp(plantilla.data());
#endif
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
    static std::string texto(const std::filesystem::path &p)
    {
#ifdef _WIN32
        const std::u8string u8 = p.u8string();
        return {u8.begin(), u8.end()};
#else
        return p.string();
#endif
    }
    static std::filesystem::path camino(std::string_view ruta)
    {
#ifdef _WIN32
        return std::filesystem::path(std::u8string(ruta.begin(), ruta.end()));
#else
        return std::filesystem::path(ruta);
#endif
    }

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
