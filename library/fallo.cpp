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
    // Windows's sharing violation (plataforma_windows.cpp), and on POSIX a
    // running program's own file: another program has it. (EBUSY, a mount
    // point or a busy device on POSIX, is nothing a user can close.)
    case ETXTBSY:
        return FalloArchivo::enUso;
    // What the platform's open says of anything but a regular file.
    case EISDIR:
        return FalloArchivo::carpeta;
    case EINVAL:
        return FalloArchivo::noEsArchivo;
    case EOVERFLOW:
    case ENOMEM:
        return FalloArchivo::demasiadoGrande;
    default:
        return FalloArchivo::otro;
    }
}

} // namespace trucos
