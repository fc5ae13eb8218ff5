#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// A fresh folder for one test's data files, removed afterwards.
class CarpetaTemporal {
public:
    CarpetaTemporal()
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / "quindelo-XXXXXX").string();
        raiz_ = ::mkdtemp(plantilla.data());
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
    std::string ruta(std::string_view nombre) const { return (raiz_ / nombre).string(); }

    std::string escribir(std::string_view nombre, std::string_view bytes) const
    {
        const std::string destino = ruta(nombre);
        std::ofstream(destino, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return destino;
    }

    static std::string leer(const std::string &ruta)
    {
        std::ifstream entrada(ruta, std::ios::binary);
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
