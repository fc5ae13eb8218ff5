// The edit rules, without a window: what the session reads, writes and
// refuses, checked by the bytes of the files it leaves.
#include "carpeta_temporal.h"
#include "otros_lugares.h"
#include "rutas.h"
#include "sesion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

using namespace trucos;

namespace {

const std::string base = "[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n";
const std::string conTres = base + "\r\n \r\n[Tres]\r\n";
const Categoria &explorador = categorias[0];

// A session on a collection whose explorer.dat holds `bytes`, in a folder
// inside `dentro` when given.
struct Coleccion {
    explicit Coleccion(const std::string &bytes, const std::filesystem::path &dentro = {}) : carpeta(dentro)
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
    EXPECT_EQ(c.sesion.ruta(), rutas::nativa("dat/explorer.dat"));  // as the boxes name it
    EXPECT_EQ(c.sesion.rutaCompleta(), c.carpeta.ruta("dat/explorer.dat"));
    EXPECT_EQ(c.sesion.listadas(), 2u);
    EXPECT_FALSE(c.sesion.pendiente());

    // A category whose file is missing: the load fails, nothing is pending.
    c.sesion.escribio();
    EXPECT_EQ(c.sesion.cambiar(categorias[1]).carga, FalloCarga::apertura);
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

namespace {

// A file of the user's own folder, raiz/estado, as the session names it.
std::string enCarpetaPropia(const CarpetaTemporal &raiz, const std::string &nombre)
{
    return raiz.ruta("estado/" + std::string(rutas::subcarpetaPropia()) + "/" + nombre);
}

std::string cabeceraDeRescate(const Coleccion &c)
{
    return "Quindelo: texto sin guardar, categor\xed" "a Explorador (" + c.carpeta.ruta("dat/explorer.dat") + ")\r\n";
}

} // namespace

// A text that could not be saved goes beside its data file; where that
// folder takes no file, into the user's own folder, made for it; else into
// the temporary folder; and only when none takes it, nowhere.
TEST(Sesion, ARescueGoesToTheFirstPlaceThatTakesIt)
{
    Coleccion c(base);
    CarpetaTemporal otros;
    const std::string propia = otros.ruta("estado");
    otros.escribir("archivo", "no es una carpeta");
    std::filesystem::create_directory(otros.raiz() / "tmp");
    const OtrosLugares lugares(propia, otros.ruta("tmp"));
    c.sesion.mostrar(1);

    const std::string bytes = cabeceraDeRescate(c) + "[Dos]\r\nhola\r\n\xe9";
    c.sesion.escribio();
    const PuestaASalvo junto = c.sesion.apartar("hola\r\n\xe9", "20261225-080000");
    ASSERT_EQ(junto.destino, PuestaASalvo::Destino::rescate);
    EXPECT_EQ(junto.rescate, c.carpeta.ruta("dat/explorer.dat.sin-guardar-20261225-080000.txt"));
    EXPECT_EQ(CarpetaTemporal::leer(junto.rescate), bytes);
    EXPECT_FALSE(c.sesion.pendiente());
    // The same name again is never written over.
    const PuestaASalvo otra = c.sesion.apartar("otro", "20261225-080000");
    EXPECT_EQ(otra.rescate, c.carpeta.ruta("dat/explorer.dat.sin-guardar-20261225-080000-2.txt"));

    // dat/ gone: the user's own folder, made on the way.
    const std::string guardados = c.carpeta.ruta("guardados");
    std::filesystem::rename(c.carpeta.raiz() / "dat", guardados);
    c.sesion.escribio();
    const PuestaASalvo propio = c.sesion.apartar("hola\r\n\xe9", "20261225-080001");
    ASSERT_EQ(propio.destino, PuestaASalvo::Destino::rescate);
    EXPECT_EQ(propio.rescate, enCarpetaPropia(otros, "explorer.dat.sin-guardar-20261225-080001.txt"));
    EXPECT_EQ(CarpetaTemporal::leer(propio.rescate), bytes);
#ifndef _WIN32
    // Made for the user alone: a rescued text is nobody else's to read.
    for (const char *hecha : {"estado", "estado/quindelo"}) {
        EXPECT_EQ(std::filesystem::status(otros.ruta(hecha)).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all)
            << hecha;
    }
#endif

    {
        // No own folder can be made: the temporary folder.
        const OtrosLugares sinPropia(otros.ruta("archivo/estado"), otros.ruta("tmp"));
        const PuestaASalvo temporal = c.sesion.apartar("hola\r\n\xe9", "20261225-080002");
        ASSERT_EQ(temporal.destino, PuestaASalvo::Destino::rescate);
        EXPECT_EQ(std::filesystem::path(temporal.rescate).parent_path(), otros.raiz() / "tmp");
        EXPECT_EQ(CarpetaTemporal::leer(temporal.rescate), bytes);
    }
    {
        // Nowhere: the text stays pending, and the failure told is the one
        // beside the data file.
        const OtrosLugares ninguno(otros.ruta("archivo/estado"), otros.ruta("archivo/tmp"));
        c.sesion.escribio();
        const PuestaASalvo nada = c.sesion.apartar("hola", "20261225-080003");
        EXPECT_EQ(nada.destino, PuestaASalvo::Destino::ninguno);
        EXPECT_EQ(nada.falloRescate.causa, FalloArchivo::noExiste);
        EXPECT_TRUE(c.sesion.pendiente());
    }

    // The next start names every rescue of this collection, wherever it
    // lies, of whichever category, and none of another's.
    std::filesystem::rename(guardados, c.carpeta.raiz() / "dat");
    otros.escribir("tmp/explorer.dat.sin-guardar-20261225-090000.txt",
                   "Quindelo: texto sin guardar, categor\xed" "a Explorador (/otra/coleccion/dat/explorer.dat)\r\n[X]\r\n");
    otros.escribir("tmp/word.dat.sin-guardar-20261225-090001.txt",
                   "Quindelo: texto sin guardar, categor\xed" "a Microsoft Word (" + c.carpeta.ruta("dat/word.dat") +
                       ")\r\n[W]\r\n");
    std::vector<std::string> nombres;
    for (const std::string &ruta : c.sesion.rescatesPendientes())
        nombres.push_back(std::filesystem::path(ruta).filename().string());
    EXPECT_EQ(nombres, (std::vector<std::string>{"explorer.dat.sin-guardar-20261225-080000-2.txt",
                                                 "explorer.dat.sin-guardar-20261225-080000.txt",
                                                 "explorer.dat.sin-guardar-20261225-080001.txt",
                                                 "explorer.dat.sin-guardar-20261225-080002.txt",
                                                 "word.dat.sin-guardar-20261225-090001.txt"}));

    // The temporary folder may be dat/ itself: each rescue is named once.
    const OtrosLugares enDat(propia, c.carpeta.ruta("dat"));
    nombres.clear();
    for (const std::string &ruta : c.sesion.rescatesPendientes())
        nombres.push_back(std::filesystem::path(ruta).filename().string());
    EXPECT_EQ(nombres, (std::vector<std::string>{"explorer.dat.sin-guardar-20261225-080000-2.txt",
                                                 "explorer.dat.sin-guardar-20261225-080000.txt",
                                                 "explorer.dat.sin-guardar-20261225-080001.txt"}));
}

// Where a rescue goes when dat/ takes none: the user's own folder, as the
// system names it, then the temporary folder. On POSIX only an absolute
// XDG_STATE_HOME counts, else ~/.local/state, and nothing without an
// absolute HOME either.
TEST(Sesion, TheOtherRescuePlacesAreTheUsersOwnFolderThenTheTemporaryOne)
{
    CarpetaTemporal temporal;
    const std::string tmp = CarpetaTemporal::texto(temporal.raiz());
    struct Caso {
        std::optional<std::string> propia;  // XDG_STATE_HOME, or LOCALAPPDATA
        std::optional<std::string> casa;    // HOME, which counts on POSIX only
        std::string esperada;               // the user's own folder; empty: none
    };
#ifdef _WIN32
    const Caso casos[] = {
        {"C:\\Usuarios\\ana\\AppData\\Local", {}, "C:\\Usuarios\\ana\\AppData\\Local\\Quindelo"},
        {std::nullopt, {}, ""},
    };
#else
    const Caso casos[] = {
        {"/var/estado", "/home/ana", "/var/estado/quindelo"},
        {"estado", "/home/ana", "/home/ana/.local/state/quindelo"},
        {"", "/home/ana", "/home/ana/.local/state/quindelo"},
        {std::nullopt, "/home/ana", "/home/ana/.local/state/quindelo"},
        {std::nullopt, "ana", ""},
        {std::nullopt, std::nullopt, ""},
    };
#endif
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.propia.value_or("(unset)") + ", HOME " + caso.casa.value_or("(unset)"));
        Variables variables;
        variables.poner(rutas::variablePropia(), caso.propia);
        variables.poner("HOME", caso.casa);
        for (const char *nombre : rutas::variablesTemporales())
            variables.poner(nombre, tmp);
        const std::vector<std::string> lugares = Sesion::otrosLugaresDeRescate();
        ASSERT_EQ(lugares.size(), caso.esperada.empty() ? 1u : 2u);
        if (!caso.esperada.empty()) {
            EXPECT_EQ(lugares.front(), caso.esperada);
        }
        EXPECT_TRUE(std::filesystem::equivalent(CarpetaTemporal::camino(lugares.back()), temporal.raiz()))
            << lugares.back();
    }
}

// Put somewhere safe: saved when the file takes it, else rescued.
TEST(Sesion, PuttingATextSomewhereSafeSavesFirst)
{
    Coleccion c(conTres);
    c.sesion.mostrar(2);
    c.sesion.escribio();
    EXPECT_EQ(c.sesion.ponerASalvo("hola", 2, "20261225-080000").destino, PuestaASalvo::Destino::archivo);
    EXPECT_EQ(c.archivo(), conTres + "hola");
    EXPECT_FALSE(c.sesion.pendiente());

    c.sesion.mostrar(2);
    c.sesion.escribio();
    c.escribir(conTres + "ajeno");
    const PuestaASalvo puesta = c.sesion.ponerASalvo("mio", 2, "20261225-080000");
    ASSERT_EQ(puesta.destino, PuestaASalvo::Destino::rescate);
    EXPECT_EQ(puesta.guardado.rechazo, Rechazo::conflicto);
    EXPECT_EQ(CarpetaTemporal::leer(puesta.rescate), cabeceraDeRescate(c) + "[Tres]\r\nmio");
    EXPECT_EQ(c.archivo(), conTres + "ajeno");
    EXPECT_FALSE(c.sesion.pendiente());
}

// What an add leaves after the last trick, and an empty save leaves in a
// trick, is no one's text: a save into a trick that differs from what this
// window showed only by those lines goes in. Any other text still refuses.
TEST(Sesion, TheLinesAnAddLeavesAreNoConflict)
{
    struct Caso {
        const char *nombre;
        std::string antes;    // the file when this window showed "[Tres]"
        std::string despues;  // the file as another window left it
        std::string guardado; // the file after this window saves "mio"; empty: refused
    };
    const std::string masX = "\r\n \r\n[X]\r\n";
    const Caso casos[] = {
        {"another window added after it", conTres, conTres + masX, conTres + "mio\r\n[X]\r\n"},
        {"added twice, the first deleted", conTres, conTres + "\r\n \r\n" + masX, conTres + "mio\r\n[X]\r\n"},
        {"added after a last line without its end", conTres + "hola", conTres + "hola" + masX,
         conTres + "mio\r\n[X]\r\n"},
        {"an empty save into it", conTres + "[Cuatro]\r\n", conTres + "\r\n \r\n[Cuatro]\r\n",
         conTres + "mio\r\n[Cuatro]\r\n"},
        {"added after a header without its line end", base + "\r\n \r\n[Tres]", base + "\r\n \r\n[Tres]" + masX,
         conTres + "mio\r\n[X]\r\n"},
        {"another text after it", conTres, conTres + "ajeno\r\n" + masX, ""},
        {"another text as long as the one shown, then an add's lines", conTres + "uno\r\n", conTres + "dos\r\n" + masX,
         ""},
        {"a line of one space alone", conTres, conTres + " \r\n \r\n[X]\r\n", ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Coleccion c(caso.antes);
        ASSERT_EQ(c.sesion.mostrar(2).estado, Muestra::Estado::cuerpo);
        c.sesion.escribio();
        c.escribir(caso.despues);
        const ResultadoEdicion hecho = c.sesion.guardar("mio", 2);
        if (caso.guardado.empty()) {
            EXPECT_EQ(hecho.rechazo, Rechazo::conflicto);
            EXPECT_EQ(c.archivo(), caso.despues);
        } else {
            EXPECT_TRUE(hecho) << static_cast<int>(hecho.rechazo);
            EXPECT_EQ(c.archivo(), caso.guardado);
        }
    }
}

// Two windows on one file: each adds a trick, the first types into its own.
TEST(Sesion, TwoWindowsAddingNeverRefuseEachOther)
{
    Coleccion a(base);
    Sesion b{a.carpeta.raiz().string()};
    b.cambiar(explorador);
    ASSERT_TRUE(a.sesion.agregar("X-A"));
    a.sesion.mostrar(2);
    a.sesion.escribio();
    ASSERT_TRUE(b.agregar("Y-B"));
    ASSERT_TRUE(a.sesion.guardar("texto A", 2));
    EXPECT_EQ(a.archivo(), base + "\r\n \r\n[X-A]\r\ntexto A\r\n[Y-B]\r\n");
}

// After a refused save and No, the pane shows what the other program wrote,
// and the next save of this window goes over that text, now shown.
TEST(Sesion, TheBodyReadAgainIsTheOneShown)
{
    Coleccion c(base);
    c.sesion.mostrar(1);
    c.sesion.escribio();
    c.escribir("[Uno]\r\nlinea 1\r\n[Dos]\r\nde otro programa\r\n");
    EXPECT_EQ(c.sesion.guardar("mio\r\n", 1).rechazo, Rechazo::conflicto);
    c.sesion.descartar();
    EXPECT_EQ(c.sesion.releerMostrado(), "de otro programa\r\n");
    c.sesion.escribio();
    ASSERT_TRUE(c.sesion.guardar("mio\r\n", 1));
    EXPECT_EQ(c.archivo(), "[Uno]\r\nlinea 1\r\n[Dos]\r\nmio\r\n");
}

// A delete can be undone, byte for byte, while the file holds what the
// delete left; it keeps a copy of the section in the user's own folder.
TEST(Sesion, UndoingADeletePutsTheSectionBackExactly)
{
    const std::string tres = "pr\xf3logo\r\n" + base + "\r\n \r\n[Tres]\r\ncuerpo 3";
    struct Caso {
        std::int32_t fila;
        std::string sinElla;  // the file after the delete
        std::string quitado;  // the section it took away
    };
    const Caso casos[] = {
        {0, "pr\xf3logo\r\n[Dos]\r\ntexto dos\r\n\r\n \r\n[Tres]\r\ncuerpo 3", "[Uno]\r\nlinea 1\r\n"},
        {1, "pr\xf3logo\r\n[Uno]\r\nlinea 1\r\n[Tres]\r\ncuerpo 3", "[Dos]\r\ntexto dos\r\n\r\n \r\n"},
        {2, "pr\xf3logo\r\n" + base + "\r\n \r\n", "[Tres]\r\ncuerpo 3"},
    };
    CarpetaTemporal propia;
    const OtrosLugares lugares(propia.ruta("estado"), CarpetaTemporal::texto(std::filesystem::temp_directory_path()));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.fila);
        Coleccion c(tres);
        EXPECT_EQ(c.sesion.categoriaBorrada(), nullptr);
        c.sesion.mostrar(caso.fila);
        ASSERT_TRUE(c.sesion.borrar(caso.fila));
        ASSERT_EQ(c.archivo(), caso.sinElla);
        EXPECT_EQ(c.sesion.categoriaBorrada(), &explorador);
        // Its copy, in the user's own folder: a line naming the category and
        // its file, then the section. No text typed: no start names it.
        ASSERT_FALSE(c.sesion.copiaBorrado().empty());
        EXPECT_EQ(CarpetaTemporal::leer(c.sesion.copiaBorrado()),
                  "Quindelo: truco borrado, categor\xed" "a Explorador (" + c.carpeta.ruta("dat/explorer.dat") + ")\r\n" + caso.quitado);
        EXPECT_TRUE(std::filesystem::equivalent(CarpetaTemporal::camino(c.sesion.copiaBorrado()).parent_path(),
                                                CarpetaTemporal::camino(Sesion::otrosLugaresDeRescate().front())));
        EXPECT_EQ(c.sesion.rescatesPendientes(), std::vector<std::string>{});
        // A delete refused keeps the undo of the one before.
        EXPECT_EQ(c.sesion.borrar(-1).rechazo, Rechazo::sinSeleccion);
        EXPECT_EQ(c.sesion.categoriaBorrada(), &explorador);
        std::size_t fila = 99;
        ASSERT_TRUE(c.sesion.deshacerBorrar(fila));
        EXPECT_EQ(c.archivo(), tres);
        EXPECT_EQ(fila, static_cast<std::size_t>(caso.fila));
        // Once.
        EXPECT_EQ(c.sesion.deshacerBorrar(fila).rechazo, Rechazo::nadaQueDeshacer);
        EXPECT_EQ(c.archivo(), tres);
    }

    // The file changed since, in its length or only in its bytes: nothing
    // is put back, and the undo waits.
    Coleccion c(tres);
    c.sesion.mostrar(1);
    ASSERT_TRUE(c.sesion.borrar(1));
    std::size_t fila = 0;
    for (const std::string otro : {"pr\xf3logo\r\n[Uno]\r\nlinea 1\r\n[Tres]\r\ncuerpo 3!",
                                   "pr\xf3logo\r\n[Uno]\r\nlinea 1\r\n[Tres]\r\ncuerpo 4"}) {
        SCOPED_TRACE(otro);
        c.escribir(otro);
        EXPECT_EQ(c.sesion.deshacerBorrar(fila).rechazo, Rechazo::otroContenido);
        EXPECT_EQ(c.archivo(), otro);
    }
    EXPECT_EQ(c.sesion.tituloBorrado(), "Dos");
    // Another category current: not there.
    std::filesystem::copy_file(c.carpeta.ruta("dat/explorer.dat"), c.carpeta.ruta("dat/multimedia.dat"));
    c.escribir("pr\xf3logo\r\n[Uno]\r\nlinea 1\r\n[Tres]\r\ncuerpo 3");
    c.sesion.cambiar(categorias[1]);
    EXPECT_EQ(c.sesion.deshacerBorrar(fila).rechazo, Rechazo::nadaQueDeshacer);
    c.sesion.cambiar(explorador);
    ASSERT_TRUE(c.sesion.deshacerBorrar(fila));
    EXPECT_EQ(c.archivo(), tres);
}
