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
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return FalloArchivo::discoLleno;
#ifdef _WIN32
    // Only a sharing violation gives it there (see plataforma_windows.cpp);
    // on POSIX it is a mount point or a busy device, nothing a user can close.
    case EBUSY:
        return FalloArchivo::enUso;
#endif
    default:
        return FalloArchivo::otro;
    }
}

} // namespace trucos
