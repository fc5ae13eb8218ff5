// Typed text and the saves that fail under it: every way the user can leave
// the text, against every way the file can refuse it. Keeping the text
// leaves it in the pane and the window as it was; discarding it lets the
// action go on; once the fault is gone, the same action saves the text.
#include "averias.h"
#include "entorno_ventana.h"
#include "otros_lugares.h"

#include "botonimagen.h"
#include "fin.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <map>
#include <optional>
#ifdef _WIN32
// A console and its Ctrl+C (aConsoleCtrlCSavesThePendingText).
#include <windows.h>

#include <atomic>
#endif

namespace {

const QByteArray base = "[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n";
const QByteArray conTres = base + "\r\n \r\n[Tres]\r\n";
const QByteArray deWord = "[Macros]\r\ngrabar\r\n";
// The file as another program left it: "Tres" is gone.
const QByteArray sinTres = base + "\r\n \r\n[Cuatro]\r\n";

enum class Disparo { tab, otroTitulo, boton, menu, agregar, salir, cerrar, senal };
// Each system makes those it can (averias::hay).
enum class Fallo { carpetaSoloLectura, archivoSoloLectura, discoLleno, archivoBorrado, archivoCambiado, archivoRetenido };

// The file as it must stand while the fault lasts.
QByteArray mientras(Fallo fallo)
{
    return fallo == Fallo::archivoCambiado ? sinTres : fallo == Fallo::archivoBorrado ? QByteArray() : conTres;
}

// A collection for a running window, and one fault made and undone under
// it. A full disk puts the collection on a small disk from the start; where
// this run gets none, a file-size limit of `limite` bytes stands in on a
// system that has one (it stops every write of the program, not only
// dat/'s).
class ConFallo {
public:
    explicit ConFallo(Fallo fallo, const std::map<QString, QByteArray> &archivos = {}, std::uint64_t limite = 16)
        : fallo_(fallo),
          disco_(fallo == Fallo::discoLleno ? std::optional<averias::DiscoLleno>(std::in_place, 256 * 1024, limite)
                                            : std::nullopt),
          entorno(archivos, disco_ ? rutaDe(disco_->carpeta()) : QString())
    {
    }
    ~ConFallo() { reparar(); }
    ConFallo(const ConFallo &) = delete;
    ConFallo &operator=(const ConFallo &) = delete;

    // Whether the fault can be made here at all, before the window opens
    // (only a full disk may not), and why not.
    bool posible() const { return !disco_ || disco_->posible(); }
    const std::string &porque() const { return disco_->porque(); }

    // Whether the fault stops every write of the program, not only dat/'s:
    // the file-size limit that stands in for a full disk does.
    bool todoLleno() const { return disco_ && disco_->porLimite(); }

    // The fault made, or why it is not.
    const averias::Averia &romper()
    {
        const std::filesystem::path archivo = entorno.camino("explorer.dat");
        switch (fallo_) {
        case Fallo::carpetaSoloLectura:
            averia_ = averias::carpetaSoloLectura(entorno.camino());
            break;
        case Fallo::archivoSoloLectura:
            averia_ = averias::archivoSoloLectura(archivo);
            break;
        case Fallo::discoLleno:
            averia_ = disco_->llenar(entorno.camino());
            break;
        case Fallo::archivoBorrado:
            averia_ = QFile::remove(entorno.ruta("explorer.dat")) ? deshechaAlReparar()
                                                                 : averias::Averia::fallida("the file stays");
            break;
        case Fallo::archivoCambiado:
            entorno.escribir("explorer.dat", sinTres);
            averia_ = deshechaAlReparar();
            break;
        case Fallo::archivoRetenido:
            // It lets others read, so the test sees the file stay as it was.
            averia_ = averias::retenido(archivo, averias::Compartido::paraLeer);
            break;
        }
        return averia_;
    }

    void reparar()
    {
        averia_.reparar();
        QFile::remove(entorno.ruta("relleno"));
        if (fallo_ == Fallo::archivoBorrado || fallo_ == Fallo::archivoCambiado)
            entorno.escribir("explorer.dat", conTres);
    }

private:
    // A fault that reparar() undoes by writing the file back.
    static averias::Averia deshechaAlReparar()
    {
        return averias::Averia::hechaCon([] { return true; });
    }

    Fallo fallo_;
    // Before the collection, which may lie on it, and gone after it.
    std::optional<averias::DiscoLleno> disco_;

public:
    EntornoVentana entorno;

private:
    // Undone before the collection goes.
    averias::Averia averia_;
};

// The bytes of a rescue file of the Explorador trick "Tres".
// A rescue file's bytes: its first line names the data file by its full path.
QByteArray rescate(const EntornoVentana &entorno, const char *texto)
{
    return QByteArray("Quindelo: texto sin guardar, categor\xed" "a Explorador (") +
           QDir::toNativeSeparators(entorno.ruta("explorer.dat")).toUtf8() + ")\r\n[Tres]\r\n" + texto;
}

// The action, done as the user does it.
void disparar(Disparo disparo, Frmtrucos &v)
{
    switch (disparo) {
    case Disparo::tab:
        QTest::keyClick(panel(v), Qt::Key_Tab);
        break;
    case Disparo::otroTitulo: {
        Lista *l = listaVisible(v);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->rectanguloDe(0).center());
        break;
    }
    case Disparo::boton:
        QTest::mouseClick(v.findChild<BotonImagen *>("cmdword"), Qt::LeftButton);
        break;
    case Disparo::menu:
        v.findChild<QAction *>("mnuWord")->trigger();
        break;
    case Disparo::agregar:
        v.findChild<QAction *>("mnuAgregar")->trigger();
        break;
    case Disparo::salir:
        v.findChild<QAction *>("mnuSalir")->trigger();
        break;
    case Disparo::cerrar:
        v.close();
        break;
    case Disparo::senal:
        v.guardarSinPreguntar(Frmtrucos::Final::conVentana);
        break;
    }
}

} // namespace

class TestGuardadoFallido : public QObject {
    Q_OBJECT

private slots:
    void aFailedSaveAsksAndKeepsOrDiscards_data()
    {
        QTest::addColumn<Disparo>("disparo");
        QTest::addColumn<Fallo>("fallo");
        QTest::addColumn<bool>("conservar");
        const std::pair<const char *, Disparo> disparos[] = {
            {"Tab", Disparo::tab},          {"another title", Disparo::otroTitulo},
            {"picture button", Disparo::boton}, {"menu item", Disparo::menu},
            {"add", Disparo::agregar},      {"Salir", Disparo::salir},
            {"close button", Disparo::cerrar},
        };
        // The faults this system makes.
        std::vector<std::pair<const char *, Fallo>> fallos;
        if (averias::hay(averias::Tipo::carpetaSoloLectura))
            fallos.push_back({"read-only folder", Fallo::carpetaSoloLectura});
        fallos.insert(fallos.end(), {{"read-only file", Fallo::archivoSoloLectura},
                                     {"full disk", Fallo::discoLleno},
                                     {"file removed", Fallo::archivoBorrado},
                                     {"file changed", Fallo::archivoCambiado}});
        if (averias::hay(averias::Tipo::retenido))
            fallos.push_back({"file held by another program", Fallo::archivoRetenido});
        for (const auto &[nombreDisparo, disparo] : disparos) {
            for (const auto &[nombreFallo, fallo] : fallos) {
                for (const bool conservar : {true, false}) {
                    QTest::addRow("%s, %s, %s", nombreDisparo, nombreFallo, conservar ? "keep" : "discard")
                        << disparo << fallo << conservar;
                }
            }
        }
    }

    void aFailedSaveAsksAndKeepsOrDiscards()
    {
        QFETCH(Disparo, disparo);
        QFETCH(Fallo, fallo);
        QFETCH(bool, conservar);
        ConFallo averia(fallo);
        if (!averia.posible())
            QSKIP(averia.porque().c_str());
        EntornoVentana &entorno = averia.entorno;
        entorno.escribir("explorer.dat", base);
        entorno.escribir("word.dat", deWord);
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Tres"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QCOMPARE(entorno.leer("explorer.dat"), conTres);
        QTest::keyClicks(panel(v), "hola");
        AVERIA_HECHA_QT(averia.romper());

        // Set aside, the text goes to a file of its own beside the data
        // file, where the folder takes one, else into the user's own
        // folder: one question.
        if (!conservar && averia.todoLleno())
            QSKIP("the full disk here is the file-size limit (no mount namespace for a small disk), which stops "
                  "the rescue in every other place too");
        entorno.dialogos.siNo = {conservar, false};
        const auto entradas = entorno.dialogos.preguntas.size();
        disparar(disparo, v);
        QCOMPARE(entorno.dialogos.cuestiones.size(), 1);
        QVERIFY2(entorno.dialogos.cuestiones.first().startsWith("No se pudo guardar el texto escrito: "),
                 qPrintable(entorno.dialogos.cuestiones.first()));
        QVERIFY(entorno.dialogos.cuestiones.first().contains(
            comoEnLasCajas("\u00bfConservarlo en el panel? Si responde No, el texto se guarda aparte, en un archivo "
                           "junto a dat/explorer.dat o, si all\u00ed no se puede, en otra carpeta, y se quita del "
                           "panel.")));
        QCOMPARE(entorno.leer("explorer.dat"), mientras(fallo));
        const QStringList copias = entorno.rescates();

        if (conservar) {
            QCOMPARE(textoDe(v), QStringLiteral("hola"));
            QVERIFY(copias.isEmpty());
            // Kept, it can still be finished.
            QVERIFY(!panel(v)->bloqueado());
            QTest::keyClicks(panel(v), "!");
            QCOMPARE(textoDe(v), QStringLiteral("hola!"));
            QVERIFY(v.isVisible());
            QCOMPARE(tituloDeCategoria(v), QStringLiteral("Explorador"));
            QCOMPARE(listaVisible(v)->currentRow(), 2);
            QCOMPARE(entorno.dialogos.preguntas.size(), entradas);  // no add went on
            if (disparo == Disparo::tab)
                QVERIFY(panel(v)->hasFocus());
            // The fault gone, the same action saves the text, byte for byte.
            averia.reparar();
            panel(v)->setFocus();
            disparar(disparo, v);
            QCOMPARE(entorno.leer("explorer.dat"), conTres + "hola!");
            QCOMPARE(entorno.dialogos.cuestiones.size(), 1);
            return;
        }
        // Set aside: the action went on, and the file is as the fault left it.
        QVERIFY(panel(v)->bloqueado());
        QCOMPARE(copias.size(), 1);
        // Beside the data file where its folder takes a file.
        const bool alLado = fallo != Fallo::carpetaSoloLectura && fallo != Fallo::discoLleno;
        QCOMPARE(copias.first().startsWith(entorno.carpetaPropia()), !alLado);
        QCOMPARE(EntornoVentana::leerRuta(copias.first()), rescate(entorno, "hola"));
        QVERIFY(std::any_of(entorno.dialogos.mensajes.begin(), entorno.dialogos.mensajes.end(),
                            [&](const DialogosGrabados::Mensaje &m) {
                                return m.texto == "El texto escrito queda en el archivo " +
                                                      QDir::toNativeSeparators(copias.first()) + ".";
                            }));
        switch (disparo) {
        case Disparo::tab:
            QVERIFY(listaVisible(v)->hasFocus());
            // The pane shows what the file holds for the trick, not the text.
            QVERIFY(textoDe(v).isEmpty());
            break;
        case Disparo::otroTitulo:
            QCOMPARE(listaVisible(v)->currentRow(), 0);
            break;
        case Disparo::boton:
        case Disparo::menu:
            QCOMPARE(tituloDeCategoria(v), QStringLiteral("Microsoft Word"));
            QCOMPARE(textoDe(v), QStringLiteral("grabar\n"));
            break;
        case Disparo::agregar:
            // The title is asked only of a file that can take the add.
            QCOMPARE(entorno.dialogos.preguntas.size(), entradas + (fallo == Fallo::archivoCambiado ? 1 : 0));
            QVERIFY(textoDe(v).isEmpty());
            break;
        case Disparo::salir:
        case Disparo::cerrar:
            QVERIFY(!v.isVisible());
            break;
        case Disparo::senal:
            break;
        }
        averia.reparar();
        QCOMPARE(entorno.leer("explorer.dat"), conTres);
    }

    // Ended from outside nobody is asked: the text goes into its file, or,
    // when that fails, into a file of its own beside it, or, where that
    // folder takes none, in the user's own folder.
    void endedFromOutsideTheTextIsSavedOrKeptBeside_data()
    {
        QTest::addColumn<Fallo>("fallo");
        QTest::addColumn<bool>("alLado");
        QTest::newRow("read-only file") << Fallo::archivoSoloLectura << true;
        QTest::newRow("file removed") << Fallo::archivoBorrado << true;
        QTest::newRow("file changed") << Fallo::archivoCambiado << true;
        if (averias::hay(averias::Tipo::retenido))
            QTest::newRow("file held by another program") << Fallo::archivoRetenido << true;
        if (averias::hay(averias::Tipo::carpetaSoloLectura))
            QTest::newRow("read-only folder") << Fallo::carpetaSoloLectura << false;
    }

    void endedFromOutsideTheTextIsSavedOrKeptBeside()
    {
        QFETCH(Fallo, fallo);
        QFETCH(bool, alLado);
        ConFallo averia(fallo, {{"explorer.dat", base}, {"word.dat", deWord}});
        EntornoVentana &entorno = averia.entorno;
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Tres"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QTest::keyClicks(panel(v), "hola");
        AVERIA_HECHA_QT(averia.romper());
        const auto mensajes = entorno.dialogos.mensajes.size();
        QVERIFY(v.guardarSinPreguntar(Frmtrucos::Final::conVentana));
        // Nobody is asked or told: the next start names the rescue.
        QCOMPARE(entorno.dialogos.cuestiones.size(), 0);
        QCOMPARE(entorno.dialogos.mensajes.size(), mensajes);
        QCOMPARE(entorno.leer("explorer.dat"), mientras(fallo));
        const QStringList copias = entorno.rescates();
        QCOMPARE(copias.size(), 1);
        QCOMPARE(copias.first().startsWith(entorno.carpetaPropia()), !alLado);
        QCOMPARE(EntornoVentana::leerRuta(copias.first()), rescate(entorno, "hola"));
    }

#ifdef _WIN32
    // A console's Ctrl+C reaches the window from the system's own thread for
    // it, and saves before the handler returns.
    void aConsoleCtrlCSavesThePendingText()
    {
        // Started by the test runner the program has no console of its own
        // to press Ctrl+C in: it gets one, before the handler is set.
        ::FreeConsole();
        if (!::AllocConsole())
            QSKIP("no console can be made here to press Ctrl+C in");
        // Reached only when the program's handler lets the event go on to
        // the system's, which would end the process then and there (with
        // status 0 under Wine, as if the tests had passed): it says so, and
        // keeps the process.
        static std::atomic<bool> sinAtender;
        sinAtender = false;
        const auto detras = [](DWORD) -> BOOL {
            sinAtender = true;
            return TRUE;
        };
        ::SetConsoleCtrlHandler(detras, TRUE);
        EntornoVentana entorno({{"explorer.dat", base}, {"word.dat", deWord}});
        Frmtrucos &v = entorno.abrir();
        atenderElFin(v);
        entorno.dialogos.respuestas = {"Tres"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QTest::keyClicks(panel(v), "hola");
        QVERIFY(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
        QTRY_VERIFY(sinAtender || entorno.leer("explorer.dat") == conTres + "hola");
        ::SetConsoleCtrlHandler(detras, FALSE);
        QVERIFY2(!sinAtender, "the program let the event end it");
        QCOMPARE(entorno.leer("explorer.dat"), conTres + "hola");
        QCOMPARE(QDir(entorno.carpeta.path() + "/dat").count(), 4u);  // ., .., and the two files
    }
#else
    // A real signal reaches the window through the event loop and saves:
    // SIGTERM, as a logout or `kill` sends it; SIGHUP, when the terminal the
    // program was started from is closed; SIGINT, Ctrl+C in that terminal.
    // One the program did not catch would end it at once, test and all.
    void aSignalSavesThePendingText_data()
    {
        QTest::addColumn<int>("senal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void aSignalSavesThePendingText()
    {
        QFETCH(int, senal);
        EntornoVentana entorno({{"explorer.dat", base}, {"word.dat", deWord}});
        Frmtrucos &v = entorno.abrir();
        atenderElFin(v);
        entorno.dialogos.respuestas = {"Tres"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QTest::keyClicks(panel(v), "hola");
        QCOMPARE(::raise(senal), 0);
        QTRY_COMPARE(entorno.leer("explorer.dat"), conTres + "hola");
        QCOMPARE(QDir(entorno.carpeta.path() + "/dat").count(), 4u);  // ., .., and the two files
    }
#endif

    // Ended from outside on a full disk where no other place takes a file
    // either: the text fits neither its file nor a rescue file. Standard
    // error must then carry the text itself, and never name a rescue file
    // that holds nothing, nor may one stay behind; the text stays in the
    // pane, open for typing, and a later end, the fault gone, saves it.
    // A short text waits in Qt's buffer, so only its flush meets the full
    // disk; a long one is written at once. Without a mount namespace a
    // file-size limit of nothing at all stands in for the full disk.
    void endedFromOutsideOnAFullDiskTheTextGoesToStandardError_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::newRow("short text") << QStringLiteral("hola");
        QTest::newRow("long text") << QString(20000, QLatin1Char('x'));
    }

    void endedFromOutsideOnAFullDiskTheTextGoesToStandardError()
    {
        QFETCH(QString, escrito);
        const averias::DiscoLleno disco(256 * 1024, 0);
        if (!disco.posible())
            QSKIP(disco.porque().c_str());
        EntornoVentana entorno({}, rutaDe(disco.carpeta()));
        entorno.escribir("explorer.dat", base);
        entorno.escribir("word.dat", deWord);
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Tres"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QApplication::clipboard()->setText(escrito);
        QTest::keySequence(panel(v), QKeySequence::Paste);
        QCOMPARE(textoDe(v), escrito);
        // A look at the menu meanwhile has locked the pane.
        emit menu(v, "mnuArchivo")->aboutToShow();
        QVERIFY(panel(v)->bloqueado());
        std::optional<SinOtrosLugares> sinOtros;
        bool aSalvo = true;
        QByteArray dicho;
        {
            const averias::Averia lleno = disco.llenar(entorno.camino());
            QVERIFY2(lleno.hecha(), lleno.porque().c_str());
            dicho = QByteArray::fromStdString(averias::errorEstandarDe([&] {
                sinOtros.emplace(entorno.camino("word.dat"));
                aSalvo = v.guardarSinPreguntar(Frmtrucos::Final::conVentana);
            }));
        }

        // Not safe: the program must not end.
        QVERIFY(!aSalvo);
        QCOMPARE(entorno.dialogos.cuestiones.size(), 0);
        QCOMPARE(entorno.leer("explorer.dat"), conTres);
        QVERIFY2(!dicho.contains("el texto queda en"), dicho.left(300).constData());
        QVERIFY2(dicho.startsWith("quindelo: no se pudo guardar el texto escrito: "), dicho.left(300).constData());
        QVERIFY2(dicho.contains("tampoco se pudo guardar aparte"), dicho.left(300).constData());
        QVERIFY2(dicho.contains(escrito.toLatin1()), dicho.left(300).constData());
        QCOMPARE(entorno.rescates(), QStringList());
        QCOMPARE(textoDe(v), escrito);
        QVERIFY(!panel(v)->bloqueado());

        // The fault gone, the next end saves it.
        QFile::remove(entorno.ruta("relleno"));
        sinOtros.reset();
        QVERIFY(v.guardarSinPreguntar(Frmtrucos::Final::conVentana));
        QCOMPARE(entorno.leer("explorer.dat"), conTres + escrito.toLatin1());
    }

    // Set aside where no place takes a rescue file (the trick gone from its
    // file, the folder read-only, no other place): a second question says
    // why the rescue failed. Kept, the text stays open for typing; dropped,
    // it is gone from the pane and nothing is left anywhere.
    void whenNoPlaceTakesTheTextASecondQuestionSaysWhy_data()
    {
        QTest::addColumn<bool>("conservar");
        QTest::newRow("keep") << true;
        QTest::newRow("drop") << false;
    }

    void whenNoPlaceTakesTheTextASecondQuestionSaysWhy()
    {
        QFETCH(bool, conservar);
        ConFallo averia(Fallo::carpetaSoloLectura, {{"explorer.dat", base}, {"word.dat", deWord}});
        EntornoVentana &entorno = averia.entorno;
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Tres"};
        accion(v, "mnuAgregar")->trigger();
        QTest::keyClicks(panel(v), "hola");
        entorno.escribir("explorer.dat", sinTres);
        AVERIA_HECHA_QT(averia.romper());
        const SinOtrosLugares sinOtros(entorno.camino("word.dat"));
        entorno.dialogos.siNo = {false, conservar};
        QTest::keyClick(panel(v), Qt::Key_Tab);
        QCOMPARE(entorno.dialogos.cuestiones.size(), 2);
        QCOMPARE(entorno.dialogos.cuestiones.last(),
                 comoEnLasCajas("Tampoco se pudo guardar aparte: el archivo dat/explorer.dat o su carpeta son de "
                                "solo lectura.\n\n\u00bfConservarlo en el panel? Si responde No, el texto se "
                                "pierde.|Quindelo"));
        QCOMPARE(entorno.leer("explorer.dat"), sinTres);
        QCOMPARE(entorno.rescates(), QStringList());
        if (conservar) {
            QCOMPARE(textoDe(v), QStringLiteral("hola"));
            QVERIFY(!panel(v)->bloqueado());
            QVERIFY(panel(v)->hasFocus());
        } else {
            QVERIFY(textoDe(v).isEmpty());
            QVERIFY(panel(v)->bloqueado());
            QVERIFY(listaVisible(v)->hasFocus());
        }
    }

    // Gone from outside, the window shows nothing more: a save whose reload
    // finds that the file no longer loads whole (the typed text ends in a
    // header of one character) opens no box, which nobody could see or
    // answer.
    void aWindowGoneOpensNoBox()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Tres"};
        accion(v, "mnuAgregar")->trigger();
        QTest::keyClicks(panel(v), "hola");
        QTest::keyClick(panel(v), Qt::Key_Return);
        QTest::keyClicks(panel(v), "[");
        const auto mensajes = entorno.dialogos.mensajes.size();
        QVERIFY(v.guardarSinPreguntar(Frmtrucos::Final::sinVentana));
        QCOMPARE(entorno.leer("explorer.dat"), conTres + "hola\r\n[");
        QCOMPARE(entorno.dialogos.mensajes.size(), mensajes);
    }
};

int main(int argc, char **argv)
{
    // Before Qt starts any thread: the mounts of these tests stay private.
    averias::preparar();
    QApplication aplicacion(argc, argv);
    TestGuardadoFallido pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_guardado_fallido.moc"
