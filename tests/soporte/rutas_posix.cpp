// Names and paths on POSIX.
#include "rutas.h"

#include <cstdlib>

namespace rutas {

std::string nativa(std::string ruta) { return ruta; }

std::string programa(std::string nombre) { return nombre; }

const char *variablePropia() { return "XDG_STATE_HOME"; }

const char *subcarpetaPropia() { return "quindelo"; }

std::vector<const char *> variablesTemporales() { return {"TMPDIR"}; }

std::filesystem::path carpetaNueva(const std::filesystem::path &dentro)
{
    std::string plantilla = (dentro / "quindelo-XXXXXX").string();
    return ::mkdtemp(plantilla.data());
}

std::string texto(const std::filesystem::path &p) { return p.string(); }

std::filesystem::path camino(std::string_view ruta) { return std::filesystem::path(ruta); }

} // namespace rutas
