#include "coleccion.h"

#include "generador.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace banco {

namespace {

std::size_t lugar(int secciones)
{
    const auto it = std::find(tamanos.begin(), tamanos.end(), secciones);
    if (it == tamanos.end())
        throw std::invalid_argument("no generated file of that size");
    return static_cast<std::size_t>(it - tamanos.begin());
}

void escribir(const fs::path &ruta, const std::string &bytes)
{
    std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
    salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!salida.flush())
        throw std::runtime_error("cannot write " + ruta.string());
}

} // namespace

Coleccion &Coleccion::instancia()
{
    static Coleccion coleccion;
    return coleccion;
}

Coleccion::Coleccion()
{
    std::string plantilla = (fs::temp_directory_path() / "quindelo-bench-XXXXXX").string();
    if (!::mkdtemp(plantilla.data()))
        throw std::runtime_error("cannot create a temporary folder");
    raiz_ = plantilla;
}

Coleccion::~Coleccion()
{
    std::error_code ignorado;
    fs::remove_all(raiz_, ignorado);
}

void Coleccion::preparar(int secciones)
{
    std::string &bytes = bytes_[lugar(secciones)];
    if (!bytes.empty())
        return;
    bytes = generarArchivo(secciones);
    const fs::path carpeta = fs::path(raiz_) / std::to_string(secciones);
    fs::create_directories(carpeta / "dat");
    for (const char *nombre : {"dat/explorer.dat", "dat/multimedia.dat", "lectura.dat", "edicion.dat", "piso.dat"})
        escribir(carpeta / nombre, bytes);
}

std::string Coleccion::carpeta(int secciones)
{
    preparar(secciones);
    return (fs::path(raiz_) / std::to_string(secciones)).string();
}

std::string Coleccion::lectura(int secciones) { return carpeta(secciones) + "/lectura.dat"; }

std::string Coleccion::edicion(int secciones) { return carpeta(secciones) + "/edicion.dat"; }

std::string Coleccion::piso(int secciones) { return carpeta(secciones) + "/piso.dat"; }

const std::string &Coleccion::bytes(int secciones)
{
    preparar(secciones);
    return bytes_[lugar(secciones)];
}

std::string Coleccion::incluidos()
{
    const fs::path destino = fs::path(raiz_) / "incluidos";
    if (!incluidosCopiados_) {
        incluidosCopiados_ = true;
        const fs::path origen = fs::path(QUINDELO_FUENTES) / "dat";
        if (!fs::is_directory(origen))
            return {};
        fs::create_directories(destino);
        fs::copy(origen, destino / "dat", fs::copy_options::recursive);
    }
    return fs::is_directory(destino / "dat") ? destino.string() : std::string();
}

} // namespace banco
