// The edit rules, without a window: what the session reads, writes and
// refuses, checked by the bytes of the files it leaves.
#include "carpeta_temporal.h"
#ifndef _WIN32
#include "espacio_privado.h"
#endif
#include "sesion.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include <sys/resource.h>
#endif

using namespace trucos;

namespace {

const std::string base = "[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n";
const std::string conTres = base + "\r\n \r\n[Tres]\r\n";
const Categoria &explorador = categorias[0];

// A session on a collection whose explorer.dat holds `bytes`.
struct Coleccion {
    explicit Coleccion(const std::string &bytes)
    {
        std::filesystem::create_directory(carpeta.raiz() / "dat");
        carpeta.escribir("dat/explorer.dat", bytes);
        sesion.cambiar(explorador);
    }
    std::string archivo() const { return CarpetaTemporal::leer(carpeta.ruta("dat/explorer.dat")); }
    void escribir(const std::string &bytes) { carpeta.escribir("dat/explorer.dat", bytes); }

    CarpetaTemporal carpeta;
    Sesion sesion{carpeta.raiz().string()};
};

} // namespace

TEST(Sesion, ASwitchLoadsTheCategoryFromItsFolderAndLeavesNothingPending)
{
    Coleccion c(base);
    c.sesion.escribio();
    c.sesion.cambiar(explorador);
    EXPECT_EQ(c.sesion.categoria(), &explorador);
#ifdef _WIN32
    EXPECT_EQ(c.sesion.ruta(), "dat\\explorer.dat");  // as the boxes name it
#else
    EXPECT_EQ(c.sesion.ruta(), "dat/explorer.dat");  // as the boxes name it
#endif
    EXPECT_EQ(c.sesion.rutaCompleta(), c.carpeta.ruta("dat/explorer.dat"));
    EXPECT_EQ(c.sesion.listadas(), 2u);
    EXPECT_FALSE(c.sesion.pendiente());

    // A category whose file is missing: the load fails, nothing is pending.
    c.sesion.escribio();
    EXPECT_EQ(c.sesion.cambiar(categorias[1]).fallo, FalloCarga::apertura);
    EXPECT_FALSE(c.sesion.pendiente());
}

TEST(Sesion, AShowClearsThePendingTextOnlyForARealEntry)
{
    Coleccion c(base);
    c.sesion.escribio();
    const Muestra dos = c.sesion.mostrar(1);
    EXPECT_EQ(dos.estado, Muestra::Estado::cuerpo);
    EXPECT_EQ(dos.cuerpo, "texto dos\r\n");
    EXPECT_EQ(c.sesion.actual(), 1);
    EXPECT_FALSE(c.sesion.pendiente());
    EXPECT_EQ(c.sesion.tituloActual(), "Dos");

    c.sesion.escribio();
    EXPECT_EQ(c.sesion.mostrar(-1).estado, Muestra::Estado::nada);
    EXPECT_EQ(c.sesion.mostrar(2).estado, Muestra::Estado::nada);
    EXPECT_TRUE(c.sesion.pendiente());
    EXPECT_EQ(c.sesion.tituloActual(), "");
}

TEST(Sesion, AddWritesTheHeaderAtTheEndAndNeverCreatesAFile)
{
    Coleccion c(base);
    ASSERT_TRUE(c.sesion.agregar("Tres"));
    EXPECT_EQ(c.archivo(), conTres);
    ASSERT_EQ(c.sesion.secciones().size(), 3u);
    EXPECT_EQ(c.sesion.secciones().back().titulo, "[Tres]");

    std::filesystem::remove(c.carpeta.ruta("dat/explorer.dat"));
    const ResultadoEdicion sinArchivo = c.sesion.agregar("Cuatro");
    EXPECT_EQ(sinArchivo.rechazo, Rechazo::archivo);
    EXPECT_EQ(sinArchivo.fallo, (Fallo{FalloArchivo::noExiste, ENOENT}));
    EXPECT_FALSE(sinArchivo.escribiendo);
    EXPECT_FALSE(std::filesystem::exists(c.carpeta.ruta("dat/explorer.dat")));
}

// An index holds 32,767 headers: the add refuses before it asks for a title
// when the list is full, and again when the file grew full since the load.
TEST(Sesion, AddRefusesAFullFile)
{
    std::string lleno;
    for (int i = 0; i < maximoSecciones; ++i)
        lleno += "[t]\r\n";
    Coleccion c(lleno);
    EXPECT_EQ(c.sesion.puedeAgregar().rechazo, Rechazo::lleno);

    Coleccion creciente(base);
    EXPECT_TRUE(creciente.sesion.puedeAgregar());
    creciente.escribir(lleno);
    EXPECT_EQ(creciente.sesion.agregar("Nuevo").rechazo, Rechazo::lleno);
    EXPECT_EQ(creciente.archivo(), lleno);
}

TEST(Sesion, DeleteAndSaveActOnlyOnTheTrickShownAndSelected)
{
    Coleccion c(conTres);
    c.sesion.mostrar(1);
    for (const std::int32_t seleccionada : {-1, 0, 2}) {
        EXPECT_EQ(c.sesion.borrar(seleccionada).rechazo, Rechazo::sinSeleccion) << seleccionada;
        EXPECT_EQ(c.sesion.guardar("x", seleccionada).rechazo, Rechazo::sinSeleccion) << seleccionada;
    }
    EXPECT_EQ(c.archivo(), conTres);

    c.sesion.escribio();
    ASSERT_TRUE(c.sesion.borrar(1));
    EXPECT_EQ(c.archivo(), "[Uno]\r\nlinea 1\r\n[Tres]\r\n");
    EXPECT_FALSE(c.sesion.pendiente());
    EXPECT_EQ(c.sesion.listadas(), 2u);

    c.sesion.mostrar(1);
    c.sesion.escribio();
    ASSERT_TRUE(c.sesion.guardar("hola", 1));
    EXPECT_EQ(c.archivo(), "[Uno]\r\nlinea 1\r\n[Tres]\r\nhola");
    EXPECT_FALSE(c.sesion.pendiente());
}

// The file changed since the load: a delete never guesses; a save goes into
// the trick's header where it now stands, when it stands there once.
TEST(Sesion, AStaleIndex)
{
    Coleccion c(conTres);
    c.sesion.mostrar(2);
    const std::string movido = "[Cero]\r\n0\r\n" + conTres;
    c.escribir(movido);
    EXPECT_EQ(c.sesion.borrar(2).rechazo, Rechazo::cambiado);
    EXPECT_EQ(c.archivo(), movido);

    ASSERT_TRUE(c.sesion.guardar("hola", 2));
    EXPECT_EQ(c.archivo(), movido + "hola");

    c.sesion.mostrar(3);
    c.escribir(base + "[Tres]\r\n[Tres]\r\n");
    const ResultadoEdicion dosVeces = c.sesion.guardar("x", 3);
    EXPECT_EQ(dosVeces.rechazo, Rechazo::cambiado);
    EXPECT_EQ(c.archivo(), base + "[Tres]\r\n[Tres]\r\n");
}

// A header that holds a lone LF is edited like any other where its line
// ends in CR LF; in a file of LF line ends it is the rest of the file, and
// cutting it would cut everything.
// Another window, or a restored copy, wrote a trick of the same title with
// a text of its own: a save never writes over a text it never showed.
TEST(Sesion, ASaveNeverWritesOverATextItDidNotShow)
{
    struct Caso {
        const char *nombre;
        std::string despues;  // the file as another program left it
    };
    const Caso casos[] = {
        {"deleted and added again with a body", base + "\r\n \r\n[Tres]\r\nde la otra ventana\r\n"},
        {"moved, with a body", "[Cero]\r\n" + conTres + "otro texto"},
        {"in its place, with a body", conTres + "ajeno\r\n"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Coleccion c(base);
        ASSERT_TRUE(c.sesion.agregar("Tres"));
        c.sesion.mostrar(2);  // the add's reload shows the new, empty trick
        c.sesion.escribio();
        c.escribir(caso.despues);
        EXPECT_EQ(c.sesion.guardar("mio", 2).rechazo, Rechazo::conflicto);
        EXPECT_EQ(c.archivo(), caso.despues);
        EXPECT_TRUE(c.sesion.pendiente());
    }
    // The trick's own text unchanged, only moved: the save goes through.
    Coleccion movido(base);
    ASSERT_TRUE(movido.sesion.agregar("Tres"));
    movido.sesion.mostrar(2);
    movido.escribir("[Cero]\r\n" + conTres);
    ASSERT_TRUE(movido.sesion.guardar("mio", 2));
    EXPECT_EQ(movido.archivo(), "[Cero]\r\n" + conTres + "mio");
}

// After a load, no trick counts as shown: an edit needs a show first, so it
// never acts on a row of the index before (the save that moved into the
// trick's new place reloads; its row now names another trick).
TEST(Sesion, AfterALoadAnEditNeedsAShow)
{
    Coleccion c("[A]\r\n[B]\r\n");
    c.sesion.mostrar(1);
    c.escribir("[Z]\r\n[A]\r\n[B]\r\n");
    ASSERT_TRUE(c.sesion.guardar("uno", 1));
    EXPECT_EQ(c.archivo(), "[Z]\r\n[A]\r\n[B]\r\nuno");
    EXPECT_EQ(c.sesion.actual(), -1);
    EXPECT_EQ(c.sesion.guardar("dos", 1).rechazo, Rechazo::sinSeleccion);
    EXPECT_EQ(c.sesion.borrar(1).rechazo, Rechazo::sinSeleccion);
    EXPECT_EQ(c.archivo(), "[Z]\r\n[A]\r\n[B]\r\nuno");
    // A reload keeps a pending text pending.
    c.sesion.escribio();
    c.sesion.cargar();
    EXPECT_TRUE(c.sesion.pendiente());
}

TEST(Sesion, ALoneLfInAHeaderBlocksOnlyTheSpliceThatWouldReachTheEnd)
{
    const std::string crLf = "[x\ny]\r\nbody\r\n[Otro]\r\nz\r\n";
    Coleccion c(crLf);
    c.sesion.mostrar(0);
    ASSERT_TRUE(c.sesion.guardar("nuevo\r\n", 0));
    EXPECT_EQ(c.archivo(), "[x\ny]\r\nnuevo\r\n[Otro]\r\nz\r\n");
    c.sesion.mostrar(0);
    ASSERT_TRUE(c.sesion.borrar(0));
    EXPECT_EQ(c.archivo(), "[Otro]\r\nz\r\n");

    const std::string soloLf = "[a]\nuno\n[b]\ndos\n";
    Coleccion lf(soloLf);
    lf.sesion.mostrar(0);
    EXPECT_EQ(lf.sesion.borrar(0).rechazo, Rechazo::finesAjenos);
    EXPECT_EQ(lf.sesion.guardar("x", 0).rechazo, Rechazo::finesAjenos);
    EXPECT_EQ(lf.archivo(), soloLf);
}

TEST(Sesion, AFailedWriteSaysSoAndKeepsTheTextPending)
{
    Coleccion c(conTres);
    c.sesion.mostrar(2);
    c.sesion.escribio();
    std::filesystem::remove(c.carpeta.ruta("dat/explorer.dat"));
    const ResultadoEdicion leido = c.sesion.guardar("hola", 2);
    EXPECT_EQ(leido.rechazo, Rechazo::archivo);
    EXPECT_EQ(leido.fallo.causa, FalloArchivo::noExiste);
    EXPECT_FALSE(leido.escribiendo);
    EXPECT_TRUE(c.sesion.pendiente());
    c.sesion.descartar();
    EXPECT_FALSE(c.sesion.pendiente());
}

// A show whose header another program moved asks for one reload, and then
// names the row where the same title now stands.
TEST(Sesion, AShowOfAMovedHeaderAsksForOneReload)
{
    Coleccion c(conTres);
    c.escribir("[Cero]\r\n0\r\n" + conTres);
    EXPECT_EQ(c.sesion.mostrar(1).estado, Muestra::Estado::recargar);
    c.sesion.cargar();
    // Inside that reload a header that moved again shows nothing, and asks
    // for no reload of its own.
    c.escribir("[X]\r\n[Cero]\r\n0\r\n" + conTres);
    EXPECT_EQ(c.sesion.mostrar(0).estado, Muestra::Estado::nada);
    EXPECT_EQ(c.sesion.filaReubicada(), std::optional<std::size_t>(2));  // "[Dos]" in the reloaded index
    EXPECT_EQ(c.sesion.filaReubicada(), std::nullopt);                   // asked once
    // The next show that finds its header moved asks again.
    EXPECT_EQ(c.sesion.mostrar(1).estado, Muestra::Estado::recargar);
}

TEST(Sesion, ARescueKeepsTheBytesBesideTheFileOrLeavesNothing)
{
    Coleccion c(base);
    c.sesion.mostrar(1);
    const auto copia = c.sesion.rescatar("hola\r\n\xe9", "20261225-080000");
    ASSERT_TRUE(copia);
    EXPECT_EQ(*copia, c.carpeta.ruta("dat/explorer.dat.sin-guardar-20261225-080000.txt"));
    // The category and the trick's header first, so that the section can be
    // put back by hand.
#ifdef _WIN32
    EXPECT_EQ(CarpetaTemporal::leer(*copia), "Quindelo: texto sin guardar, categor\xed" "a Explorador (dat\\explorer.dat)\r\n"
                                             "[Dos]\r\nhola\r\n\xe9");
#else
    EXPECT_EQ(CarpetaTemporal::leer(*copia), "Quindelo: texto sin guardar, categor\xed" "a Explorador (dat/explorer.dat)\r\n"
                                             "[Dos]\r\nhola\r\n\xe9");
#endif
    // The same name again is never written over.
    const auto otra = c.sesion.rescatar("otro", "20261225-080000");
    ASSERT_TRUE(otra);
    EXPECT_EQ(*otra, c.carpeta.ruta("dat/explorer.dat.sin-guardar-20261225-080000-2.txt"));
    EXPECT_EQ(c.sesion.rescatesPendientes(), (std::vector<std::string>{*otra, *copia}));  // by name

    std::filesystem::remove_all(c.carpeta.raiz() / "dat");
    const auto sinCarpeta = c.sesion.rescatar("hola", "20261225-080001");
    EXPECT_EQ(sinCarpeta.causa(), FalloArchivo::noExiste);
}

// Mounts and file-size limits are POSIX's; the Windows rescue on a full disk
// is in tests/reliability/test_archivos_hostiles_windows.cpp, whose program
// gets a small disk.
#ifndef _WIN32
namespace {

// A rescue of `texto` on a full disk: a tmpfs of the test's own filled up
// where it may mount one, else the file-size limit. What it answered, and
// the rescue files it left in dat/.
struct RescateEnDiscoLleno {
    explicit RescateEnDiscoLleno(const std::string &texto) : copia(Fallo{FalloArchivo::otro, 0})
    {
        Coleccion c(base);
        const std::string dat = c.carpeta.ruta("dat");
        const bool tmpfs = espacio::montarTmpfs(dat, 64 * 1024);
        {
            const espacio::DiscoLleno lleno(dat, tmpfs, 0);
            copia = c.sesion.rescatar(texto, "20261225-080000");
        }
        for (const auto &entrada : std::filesystem::directory_iterator(dat)) {
            const std::string nombre = entrada.path().filename().string();
            if (nombre.find(".sin-guardar-") != std::string::npos)
                dejados.push_back(nombre + " (" + std::to_string(entrada.file_size()) + " bytes)");
        }
        if (tmpfs)
            espacio::desmontar(dat);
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
    for (const std::string &texto : {textoCorto, textoLargo}) {
        SCOPED_TRACE(texto.size());
        const RescateEnDiscoLleno rescate(texto);
        EXPECT_FALSE(rescate.copia) << "the rescue names " << (rescate.copia ? *rescate.copia : std::string());
        EXPECT_EQ(rescate.copia.causa(), FalloArchivo::discoLleno);
    }
    EXPECT_EQ(RescateEnDiscoLleno(textoLargo).dejados, std::vector<std::string>{});
}

// The same for a text short enough to wait in Qt's buffer: QFile::remove()
// would close first, the close flush again and fail, and remove() then give
// up; the rescue removes its file by name.
TEST(Sesion, AShortRescueOnAFullDiskLeavesNoFile)
{
    EXPECT_EQ(RescateEnDiscoLleno(textoCorto).dejados, std::vector<std::string>{});
}
#endif
