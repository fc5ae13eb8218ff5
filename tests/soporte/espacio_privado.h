#pragma once

// A mount namespace of this test process's own, so that a test can put a
// tiny file system under a data folder, or make a folder read-only, without
// anyone outside seeing it, and without root's power to write anything.
// Where that is not permitted (no CAP_SYS_ADMIN), disponible() is false and
// the tests take their fallbacks.
//
// In a chroot the root is a plain folder, not a mount, so it cannot be made
// private as a whole; then each mount that can be seen from here is made
// private instead, and only folders on one of those take a mount: a mount on
// the hidden one the root lies on could still reach the host's.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

namespace espacio {

namespace detalle {
// -1 not tried yet, 0 refused, 1 inside with every mount private, 2 inside
// with the mounts of montajes() private (a chroot).
inline int &estado()
{
    static int valor = -1;
    return valor;
}

struct Montaje {
    std::string punto;
    dev_t dispositivo;
};

inline std::vector<Montaje> &montajes()
{
    static std::vector<Montaje> lista;
    return lista;
}

// mountinfo writes a blank, a tab, a newline and a backslash as \ooo.
inline std::string sinEscapes(const std::string &campo)
{
    std::string texto;
    for (std::size_t i = 0; i < campo.size(); ++i) {
        if (campo[i] == '\\' && i + 3 < campo.size()) {
            texto += static_cast<char>(std::stoi(campo.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            texto += campo[i];
        }
    }
    return texto;
}

// Makes every mount that /proc/self/mountinfo lists private, one by one.
inline bool privarLosVisibles()
{
    std::ifstream info("/proc/self/mountinfo");
    std::string linea;
    while (std::getline(info, linea)) {
        std::istringstream campos(linea);
        std::string id, padre, mayorMenor, raiz, punto;
        if (!(campos >> id >> padre >> mayorMenor >> raiz >> punto))
            return false;
        unsigned mayor = 0, menor = 0;
        if (std::sscanf(mayorMenor.c_str(), "%u:%u", &mayor, &menor) != 2)
            return false;
        punto = sinEscapes(punto);
        if (::mount("none", punto.c_str(), nullptr, MS_PRIVATE, nullptr) != 0)
            return false;
        montajes().push_back({punto, makedev(mayor, menor)});
    }
    return !montajes().empty();
}

// Whether `carpeta` lies on one of the mounts made private: the deepest
// mount point above it that holds its device.
inline bool sobreUnoPrivado(const std::string &ruta)
{
    struct stat datos {};
    char *real = ::realpath(ruta.c_str(), nullptr);
    if (!real)
        return false;
    const std::string carpeta = real;
    std::free(real);
    if (::stat(carpeta.c_str(), &datos) != 0)
        return false;
    const Montaje *elegido = nullptr;
    for (const Montaje &m : montajes()) {
        const bool debajo = m.punto == "/" || carpeta == m.punto ||
                            (carpeta.starts_with(m.punto) && carpeta[m.punto.size()] == '/');
        if (debajo && (!elegido || m.punto.size() >= elegido->punto.size()))
            elegido = &m;
    }
    return elegido && elegido->dispositivo == datos.st_dev;
}
} // namespace detalle

// Call before the process starts a thread: only the calling thread moves.
inline bool entrar()
{
    int &estado = detalle::estado();
    if (estado < 0) {
        estado = 0;
        if (::unshare(CLONE_NEWNS) == 0) {
            // Nothing mounted here propagates back to the host.
            if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
                estado = 1;
            else if (errno == EINVAL && detalle::privarLosVisibles())
                estado = 2;
        }
    }
    return estado > 0;
}

inline bool disponible() { return entrar(); }

namespace detalle {
inline bool sePuedeMontarEn(const std::string &carpeta)
{
    return entrar() && (estado() == 1 || sobreUnoPrivado(carpeta));
}
} // namespace detalle

// A tmpfs of `bytes` bytes over `carpeta`.
inline bool montarTmpfs(const std::string &carpeta, std::size_t bytes)
{
    const std::string opciones = "size=" + std::to_string(bytes) + ",mode=0755";
    return detalle::sePuedeMontarEn(carpeta) &&
           ::mount("tmpfs", carpeta.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opciones.c_str()) == 0;
}

// `carpeta` over itself, read-only: every write below it fails with EROFS,
// for root too.
inline bool soloLectura(const std::string &carpeta)
{
    return detalle::sePuedeMontarEn(carpeta) &&
           ::mount(carpeta.c_str(), carpeta.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, carpeta.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

inline bool desmontar(const std::string &carpeta) { return ::umount2(carpeta.c_str(), MNT_DETACH) == 0; }

// A full disk for as long as it lives: the tmpfs mounted over `carpeta`
// (montarTmpfs) filled up with a file `relleno` in it; without that tmpfs,
// a file-size limit of `limite` bytes stands in for it.
class DiscoLleno {
public:
    DiscoLleno(const std::string &carpeta, bool tmpfs, rlim_t limite) : tmpfs_(tmpfs)
    {
        ::getrlimit(RLIMIT_FSIZE, &antes_);
        if (tmpfs_) {
            std::ofstream relleno(carpeta + "/relleno", std::ios::binary);
            const std::string bloque(4096, 'r');
            while (relleno.write(bloque.data(), bloque.size()))
                ;
            return;
        }
        std::printf("no mount namespace here: the file-size limit stands in for the full disk\n");
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limitado = antes_;
        limitado.rlim_cur = limite;
        limitado_ = ::setrlimit(RLIMIT_FSIZE, &limitado) == 0;
    }
    ~DiscoLleno() { ::setrlimit(RLIMIT_FSIZE, &antes_); }
    DiscoLleno(const DiscoLleno &) = delete;
    DiscoLleno &operator=(const DiscoLleno &) = delete;

    bool hecho() const { return tmpfs_ || limitado_; }

private:
    bool tmpfs_;
    bool limitado_ = false;
    rlimit antes_{};
};

} // namespace espacio
