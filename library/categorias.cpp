#include "categorias.h"

#include <algorithm>

namespace trucos {

std::string rutaLocal(std::string_view archivo)
{
    std::string ruta(archivo);
    std::replace(ruta.begin(), ruta.end(), '\\', '/');
    return ruta;
}

} // namespace trucos
