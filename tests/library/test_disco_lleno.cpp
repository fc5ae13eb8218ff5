// The library on a full disk: the rewrite keeps the old file, and a rescue
// says it failed, each leaving nothing behind. The disk is a small one of
// the test's own, filled up; where this run gets none, the file-size limit
// makes the writes fail the same way on a system that has one.
#include "categorias.h"
#include "reescritura.h"
#include "sesion.h"

#include "averias.h"
#include "carpeta_temporal.h"
#include "mismos_bytes.h"
#include "otros_lugares.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

using namespace trucos;

namespace {

constexpr std::size_t discoBytes = 256 * 1024;

} // namespace

// A short content stays in QSaveFile's buffer until the commit; a long one
// is written at once.
TEST(ArchivosHostiles, AFullFileSystemKeepsTheOldFile)
{
    for (const std::size_t largo : {2'000u, 120'000u}) {
        SCOPED_TRACE(largo);
        const averias::DiscoLleno disco(discoBytes, 1'000);
        if (!disco.posible())
            GTEST_SKIP() << disco.porque();
        CarpetaTemporal carpeta(disco.carpeta());
        const std::string viejo(40'000, 'v');
        const std::string nuevo(largo, 'n');
        const std::string ruta = carpeta.escribir("f.dat", viejo);
        Resultado<> escrito = Hecho{};
        {
            // Not even the temporary copy fits.
            const averias::Averia lleno = disco.llenar(carpeta.raiz());
            ASSERT_TRUE(lleno.hecha()) << lleno.porque();
            escrito = reescribir(ruta, nuevo);
        }
        EXPECT_FALSE(escrito);
        EXPECT_EQ(escrito.fallo(), (Fallo{FalloArchivo::discoLleno, disco.porLimite() ? EFBIG : ENOSPC}));
        EXPECT_TRUE(mismosBytes(CarpetaTemporal::leer(ruta), viejo));
        EXPECT_EQ(carpeta.cuantos(), disco.porLimite() ? 1u : 2u) << "a temporary file was left behind";
        // With room again the same write goes through.
        std::filesystem::remove(carpeta.ruta("relleno"));
        EXPECT_TRUE(reescribir(ruta, nuevo));
        EXPECT_TRUE(mismosBytes(CarpetaTemporal::leer(ruta), nuevo));
    }
}

namespace {

// A rescue of `texto` from a collection on `disco`, filled up, with no other
// place to take it. What it answered, and the rescue files it left in dat/.
struct RescateEnDiscoLleno {
    RescateEnDiscoLleno(const averias::DiscoLleno &disco, const std::string &texto)
        : copia(Fallo{FalloArchivo::otro, 0})
    {
        const CarpetaTemporal carpeta(disco.carpeta());
        const std::filesystem::path dat = carpeta.raiz() / "dat";
        std::filesystem::create_directory(dat);
        carpeta.escribir("dat/explorer.dat", "[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n");
        Sesion sesion(CarpetaTemporal::texto(carpeta.raiz()));
        sesion.cambiar(categorias[0]);
        {
            // Nowhere else either: what is left of the rescue is dat/'s.
            const SinOtrosLugares ninguno(dat / "explorer.dat");
            const averias::Averia lleno = disco.llenar(dat);
            const PuestaASalvo puesta = sesion.apartar(texto, "20261225-080000");
            copia = puesta.aSalvo() ? Resultado<std::string>(puesta.rescate) : Resultado<std::string>(puesta.falloRescate);
        }
        for (const auto &entrada : std::filesystem::directory_iterator(dat)) {
            const std::string nombre = CarpetaTemporal::texto(entrada.path().filename());
            if (nombre.find(".sin-guardar-") != std::string::npos)
                dejados.push_back(nombre + " (" + std::to_string(entrada.file_size()) + " bytes)");
        }
    }

    Resultado<std::string> copia;
    std::vector<std::string> dejados;
};

const std::string textoCorto = "hola\r\n\xe9";             // stays in Qt's buffer until the flush
const std::string textoLargo(100'000, 'x');                  // written at once

} // namespace

// On a full disk the rescue file can be made, but its bytes never reach it.
// The rescue must then say it failed, never name a file that holds nothing,
// and leave no empty or cut file that would pass for the kept text.
TEST(Sesion, ARescueOnAFullDiskSaysItFailedAndLeavesNoFile)
{
    const averias::DiscoLleno disco(discoBytes, 0);
    if (!disco.posible())
        GTEST_SKIP() << disco.porque();
    for (const std::string &texto : {textoCorto, textoLargo}) {
        SCOPED_TRACE(texto.size());
        const RescateEnDiscoLleno rescate(disco, texto);
        EXPECT_FALSE(rescate.copia) << "the rescue names " << (rescate.copia ? *rescate.copia : std::string());
        EXPECT_EQ(rescate.copia.causa(), FalloArchivo::discoLleno);
    }
    EXPECT_EQ(RescateEnDiscoLleno(disco, textoLargo).dejados, std::vector<std::string>{});
}

// The same for a text short enough to wait in Qt's buffer: QFile::remove()
// would close first, the close flush again and fail, and remove() then give
// up; the rescue removes its file by name.
TEST(Sesion, AShortRescueOnAFullDiskLeavesNoFile)
{
    const averias::DiscoLleno disco(discoBytes, 0);
    if (!disco.posible())
        GTEST_SKIP() << disco.porque();
    EXPECT_EQ(RescateEnDiscoLleno(disco, textoCorto).dejados, std::vector<std::string>{});
}
