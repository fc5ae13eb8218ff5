// The faults on POSIX. Permission bits stop anyone but root; root, who
// writes through them, gets mounts instead: a folder or a file mounted over
// itself read-only, a tmpfs of a few pages for a small disk. They go into a
// mount namespace of the test process's own, so that nobody outside sees
// them; where that is not permitted (no CAP_SYS_ADMIN) the faults that need
// a mount cannot be made, and say so.
//
// In a chroot the root is a plain folder, not a mount, so it cannot be made
// private as a whole; then each mount that can be seen from here is made
// private instead, and only folders on one of those take a mount: a mount on
// the hidden one the root lies on could still reach the host's.
#include "averias.h"
#include "otro_usuario.h"
#include "rutas.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace averias {

namespace {

// -1 not tried yet, 0 refused, 1 inside with every mount private, 2 inside
// with the mounts of montajes() private (a chroot).
int &estado()
{
    static int valor = -1;
    return valor;
}

// Why the namespace was refused.
std::string &porqueSinEspacio()
{
    static std::string texto;
    return texto;
}

struct Montaje {
    std::string punto;
    dev_t dispositivo;
};

std::vector<Montaje> &montajes()
{
    static std::vector<Montaje> lista;
    return lista;
}

std::string error(const char *que) { return std::string(que) + ": " + std::strerror(errno); }

// mountinfo writes a blank, a tab, a newline and a backslash as \ooo.
std::string sinEscapes(const std::string &campo)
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
bool privarLosVisibles()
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
        if (::mount("none", punto.c_str(), nullptr, MS_PRIVATE, nullptr) != 0) {
            porqueSinEspacio() = "in a chroot (/ is no mount point), and the mount on " + punto +
                                 " could not be made private (" + error("mount --make-private") + ")";
            return false;
        }
        montajes().push_back({punto, makedev(mayor, menor)});
    }
    return !montajes().empty();
}

// Whether `carpeta` lies on one of the mounts made private: the deepest
// mount point above it that holds its device.
bool sobreUnoPrivado(const std::string &ruta)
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

// Into the namespace, once: before the process starts a thread, since only
// the calling thread moves.
bool entrar()
{
    int &estado = averias::estado();
    if (estado < 0) {
        estado = 0;
        if (::unshare(CLONE_NEWNS) != 0) {
            porqueSinEspacio() = "no mount namespace here (" + error("unshare") + ")";
        } else if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
            // Nothing mounted here propagates back to the host.
            estado = 1;
        } else if (errno != EINVAL) {
            porqueSinEspacio() = error("mount --make-rprivate /");
        } else if (privarLosVisibles()) {
            estado = 2;
        } else if (porqueSinEspacio().empty()) {
            porqueSinEspacio() = "in a chroot (/ is no mount point), and no mount it sees could be made private";
        }
    }
    return estado > 0;
}

// Why nothing may be mounted on `carpeta`; empty when it may.
std::string sinMontaje(const std::string &carpeta)
{
    if (!entrar())
        return porqueSinEspacio();
    if (estado() == 2 && !sobreUnoPrivado(carpeta))
        return "in a chroot (/ is no mount point), and " + carpeta +
               " lies on no mount it sees, which could be made private";
    return {};
}

// `ruta` (a folder or a file) over itself, read-only: every write below it
// fails with EROFS, for root too.
Averia montadoSoloLectura(const std::string &ruta, const std::string &para)
{
    if (const std::string porque = sinMontaje(ruta); !porque.empty())
        return Averia::imposible(para + porque);
    if (::mount(ruta.c_str(), ruta.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return Averia::imposible(para + error("mount --bind"));
    if (::mount(nullptr, ruta.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        const std::string porque = error("mount -o remount,bind,ro");
        ::umount2(ruta.c_str(), MNT_DETACH);
        return Averia::imposible(para + porque);
    }
    return Averia::hechaCon([ruta] { return ::umount2(ruta.c_str(), MNT_DETACH) == 0; });
}

// A path's permission bits without those of `quitados`, with those of
// `anadidos`.
struct Permisos {
    std::string ruta;
    mode_t quitados;
    mode_t anadidos = 0;
};

// The permission bits of each path changed, given back when repaired.
Averia conPermisos(const std::vector<Permisos> &cambios)
{
    std::vector<std::pair<std::string, mode_t>> antes;
    const auto devolver = [](const std::vector<std::pair<std::string, mode_t>> &modos) {
        bool bien = true;
        for (auto it = modos.rbegin(); it != modos.rend(); ++it)
            bien = ::chmod(it->first.c_str(), it->second) == 0 && bien;
        return bien;
    };
    for (const auto &[ruta, quitados, anadidos] : cambios) {
        struct stat datos {};
        if (::stat(ruta.c_str(), &datos) != 0 ||
            ::chmod(ruta.c_str(), ((datos.st_mode & 07777) & ~quitados) | anadidos) != 0) {
            const std::string porque = error("chmod") + " (" + ruta + ")";
            devolver(antes);
            return Averia::fallida(porque);
        }
        antes.emplace_back(ruta, datos.st_mode & 07777);
    }
    return Averia::hechaCon([antes, devolver] { return devolver(antes); });
}

// The permission bits of `rutas` without those of `quitados`.
Averia sinPermisos(const std::vector<std::string> &rutas, mode_t quitados)
{
    std::vector<Permisos> cambios;
    for (const std::string &ruta : rutas)
        cambios.push_back({ruta, quitados});
    return conPermisos(cambios);
}

// Made, with nothing to undo: the folder it lies in goes with the test.
Averia sinNadaQueDeshacer() { return Averia::hechaCon([] { return true; }); }

} // namespace

void preparar() { entrar(); }

bool hay(Tipo tipo) { return tipo != Tipo::retenido; }

Averia archivoSoloLectura(const std::filesystem::path &archivo)
{
    if (::geteuid() != 0)
        return sinPermisos({archivo.string()}, 0222);
    // Root writes any file: a read-only mount of the file alone.
    return montadoSoloLectura(archivo.string(), "running as root, whom permission bits do not stop, a read-only file "
                                                "needs a mount: ");
}

Averia carpetaSoloLectura(const std::filesystem::path &carpeta)
{
    if (::geteuid() == 0)
        return montadoSoloLectura(carpeta.string(), "running as root, whom permission bits do not stop, a read-only "
                                                    "folder needs a mount: ");
    std::vector<std::string> rutas{carpeta.string()};
    std::error_code ignorado;
    for (const auto &entrada : std::filesystem::directory_iterator(carpeta, ignorado)) {
        if (entrada.is_regular_file(ignorado))
            rutas.push_back(entrada.path().string());
    }
    return sinPermisos(rutas, 0222);
}

Averia discoSoloLectura(const std::filesystem::path &carpeta)
{
    return montadoSoloLectura(carpeta.string(), "a read-only disk needs a mount: ");
}

Averia archivoIlegible(const std::filesystem::path &archivo)
{
    if (::geteuid() == 0)
        return Averia::imposible("running as root, which reads a file whatever its permission bits say");
    return sinPermisos({archivo.string()}, 0444);
}

Averia archivoIlegibleParaUnUsuario(const std::filesystem::path &archivo)
{
    if (::geteuid() != 0)
        return archivoIlegible(archivo);
    // Root's folder is its own alone: nobody, whom comoUsuarioCorriente
    // becomes, must reach the file for its bits to be what stops them.
    return conPermisos({{archivo.parent_path().string(), 0, 0011}, {archivo.string(), 0444}});
}

bool comoUsuarioCorriente(const std::function<bool()> &prueba)
{
    // Nobody, in no group of root's.
    return ::geteuid() == 0 ? comoUsuario(65534, 65534, {}, prueba) : prueba();
}

Averia retenido(const std::filesystem::path &, Compartido)
{
    return Averia::imposible("POSIX locks bind only the programs that ask for them: no program keeps another from a "
                             "file it holds");
}

Averia limiteDeTamano(std::uint64_t bytes)
{
    // A write past the limit would otherwise end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit antes {};
    if (::getrlimit(RLIMIT_FSIZE, &antes) != 0)
        return Averia::fallida(error("getrlimit"));
    rlimit limitado = antes;
    limitado.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limitado) != 0)
        return Averia::fallida(error("setrlimit"));
    return Averia::hechaCon([antes] { return ::setrlimit(RLIMIT_FSIZE, &antes) == 0; });
}

Averia fifoEn(const std::filesystem::path &ruta)
{
    return ::mkfifo(ruta.c_str(), 0644) == 0 ? sinNadaQueDeshacer() : Averia::fallida(error("mkfifo"));
}

Averia enlaceEn(const std::filesystem::path &ruta, const std::filesystem::path &destino)
{
    return ::symlink(destino.c_str(), ruta.c_str()) == 0 ? sinNadaQueDeshacer() : Averia::fallida(error("symlink"));
}

DiscoPequeno::DiscoPequeno(std::size_t bytes)
{
    const std::filesystem::path carpeta = rutas::carpetaNueva(std::filesystem::temp_directory_path());
    const auto quitar = [carpeta] {
        std::error_code ignorado;
        return std::filesystem::remove(carpeta, ignorado);
    };
    if (const std::string porque = sinMontaje(carpeta.string()); !porque.empty()) {
        quitar();
        averia_ = Averia::imposible("no small disk: " + porque);
        return;
    }
    const std::string opciones = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", carpeta.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opciones.c_str()) != 0) {
        averia_ = Averia::imposible("no small disk: " + error("mount -t tmpfs"));
        quitar();
        return;
    }
    carpeta_ = carpeta;
    averia_ = Averia::hechaCon([carpeta, quitar] { return ::umount2(carpeta.c_str(), MNT_DETACH) == 0 && quitar(); });
}

std::string errorEstandarDe(const std::function<void()> &hacer)
{
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return error("pipe2");
    // Room for all of it: it is read only once `hacer` is done.
    ::fcntl(tubo[1], F_SETPIPE_SZ, 1 << 20);
    std::fflush(stderr);
    const int antes = ::dup(STDERR_FILENO);
    ::dup2(tubo[1], STDERR_FILENO);
    hacer();
    std::fflush(stderr);
    ::dup2(antes, STDERR_FILENO);
    ::close(antes);
    ::close(tubo[1]);
    std::string dicho;
    char trozo[4096];
    for (ssize_t leidos; (leidos = ::read(tubo[0], trozo, sizeof trozo)) > 0;)
        dicho.append(trozo, static_cast<std::size_t>(leidos));
    ::close(tubo[0]);
    return dicho;
}

} // namespace averias
