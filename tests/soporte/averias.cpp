// What every system's faults share: averias_posix.cpp and
// averias_windows.cpp make each of them.
#include "averias.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace averias {

Averia::Averia(Estado estado, std::function<bool()> reparacion, std::string porque)
    : estado_(estado), reparacion_(std::move(reparacion)), porque_(std::move(porque))
{
}

Averia::Averia(Averia &&otra) noexcept
    : estado_(std::exchange(otra.estado_, Estado::ninguna)), reparacion_(std::exchange(otra.reparacion_, {})),
      porque_(std::move(otra.porque_))
{
}

Averia &Averia::operator=(Averia &&otra) noexcept
{
    if (this != &otra) {
        reparar();
        estado_ = std::exchange(otra.estado_, Estado::ninguna);
        reparacion_ = std::exchange(otra.reparacion_, {});
        porque_ = std::move(otra.porque_);
    }
    return *this;
}

Averia::~Averia() { reparar(); }

Averia Averia::hechaCon(std::function<bool()> reparacion)
{
    return Averia(Estado::hecha, std::move(reparacion), {});
}

Averia Averia::imposible(std::string porque) { return Averia(Estado::imposible, {}, std::move(porque)); }

Averia Averia::fallida(std::string porque) { return Averia(Estado::fallida, {}, std::move(porque)); }

bool Averia::reparar()
{
    const std::function<bool()> reparacion = std::exchange(reparacion_, {});
    return !reparacion || reparacion();
}

void DiscoPequeno::llenar(const std::filesystem::path &dentro, std::size_t bloque) const
{
    std::ofstream relleno(dentro / "relleno", std::ios::binary);
    const std::string bytes(bloque, 'r');
    while (relleno.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        ;
}

DiscoLleno::DiscoLleno(std::size_t bytes, std::uint64_t limite) : disco_(bytes), limite_(limite) {}

Averia DiscoLleno::llenar(const std::filesystem::path &dentro) const
{
    if (disco_.hecho()) {
        disco_.llenar(dentro);
        return Averia::hechaCon([] { return true; });
    }
    if (!hay(Tipo::limiteDeTamano))
        return Averia::imposible(disco_.porque());
    std::printf("%s: the file-size limit stands in for the full disk\n", disco_.porque().c_str());
    return limiteDeTamano(limite_);
}

} // namespace averias
