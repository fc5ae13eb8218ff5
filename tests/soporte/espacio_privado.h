#pragma once

// A mount namespace of this test process's own, so that a test can put a
// tiny file system under a data folder, or make a folder read-only, without
// anyone outside seeing it, and without root's power to write anything.
// Where that is not permitted (no CAP_SYS_ADMIN), disponible() is false and
// the tests take their fallbacks.

#include <sched.h>
#include <string>
#include <sys/mount.h>

namespace espacio {

namespace detalle {
inline int &estado()
{
    static int valor = -1;  // -1 not tried yet, 0 refused, 1 inside
    return valor;
}
} // namespace detalle

// Call before the process starts a thread: only the calling thread moves.
inline bool entrar()
{
    int &estado = detalle::estado();
    if (estado < 0) {
        estado = ::unshare(CLONE_NEWNS) == 0 &&
                 // Nothing mounted here propagates back to the host.
                 ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }
    return estado == 1;
}

inline bool disponible() { return entrar(); }

// A tmpfs of `bytes` bytes over `carpeta`.
inline bool montarTmpfs(const std::string &carpeta, std::size_t bytes)
{
    const std::string opciones = "size=" + std::to_string(bytes) + ",mode=0755";
    return disponible() && ::mount("tmpfs", carpeta.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opciones.c_str()) == 0;
}

// `carpeta` over itself, read-only: every write below it fails with EROFS,
// for root too.
inline bool soloLectura(const std::string &carpeta)
{
    return disponible() && ::mount(carpeta.c_str(), carpeta.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, carpeta.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

inline bool desmontar(const std::string &carpeta) { return ::umount2(carpeta.c_str(), MNT_DETACH) == 0; }

} // namespace espacio
