#include "fallo.h"

#include <cerrno>

namespace trucos {

FalloArchivo clasificar(int error)
{
    switch (error) {
    case 0:
        return FalloArchivo::ninguno;
    case ENOENT:
    case ENOTDIR:
        return FalloArchivo::noExiste;
    case EACCES:
    case EPERM:
    case EROFS:
        return FalloArchivo::soloLectura;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FalloArchivo::discoLleno;
    default:
        return FalloArchivo::otro;
    }
}

} // namespace trucos
