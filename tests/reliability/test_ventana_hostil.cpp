// The window on hostile files and places: whatever stands in dat/, the
// program shows its box, or one of its own where the behaviour is open,
// changes no byte it was not asked to, and stays usable afterwards.
#include "averias.h"
#include "entorno_ventana.h"
#include "recorte.h"
#include "escaneo.h"

#include "cp1252.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <random>

namespace {

const QByteArray base = "[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n";
const QByteArray conTres = base + "\r\n \r\n[Tres]\r\n";
// Word's file is always good: switching to it shows the program still works.
const QByteArray deWord = "[Macros]\r\ngrabar\r\n[Tablas]\r\ninsertar\r\n";

// It names the folder the program looked in, the collection's.
QString textoErrorCarga(const EntornoVentana &entorno)
{
    return QStringLiteral("Se ha producido un error, archivo no encontrado o archivo corrupto - verifique que la "
                          "carpeta dat se encuentra dentro de la carpeta %1, con la que trabaja el "
                          "archivo %2")
        .arg(QDir::toNativeSeparators(entorno.carpeta.path()), archivoDelPrograma(QStringLiteral("test_ventana_hostil")));
}

enum class Caja { ninguna, sinSecciones, error };

QByteArray azar(int largo, unsigned semilla)
{
    std::mt19937 generador(semilla);
    QByteArray bytes(largo, '\0');
    for (char &b : bytes)
        b = static_cast<char>(generador());
    // Some header lines among the noise, so there are titles to show.
    for (int i = 0; i + 1 < bytes.size(); i += 251)
        bytes.replace(i, 2, "\r[");
    return bytes;
}

std::string_view vista(const QByteArray &b) { return {b.constData(), static_cast<std::size_t>(b.size())}; }

} // namespace

class TestVentanaHostil : public QObject {
    Q_OBJECT

    // A switch to Word loads and shows as on any good file.
    void sigueUsable(EntornoVentana &entorno, Frmtrucos &v)
    {
        const auto antes = entorno.dialogos.mensajes.size();
        v.findChild<QAction *>("mnuWord")->trigger();
        QCOMPARE(entorno.dialogos.mensajes.size(), antes);
        QCOMPARE(entorno.titulos(listaVisible(v)), QStringList({"Macros", "Tablas"}));
        QCOMPARE(textoDe(v), QStringLiteral("grabar\n"));
        QCOMPARE(entorno.leer("word.dat"), deWord);
    }

    void esperarCaja(const EntornoVentana &entorno, Caja caja, const QString &ruta = "dat/explorer.dat")
    {
        const auto &m = entorno.dialogos.mensajes;
        if (caja == Caja::ninguna) {
            QCOMPARE(m.size(), 0);
            return;
        }
        QCOMPARE(m.size(), 1);
        if (caja == Caja::sinSecciones) {
            QCOMPARE(m.first().texto, QStringLiteral("No hay secciones en el fichero: ") + comoEnLasCajas(ruta));
            QCOMPARE(m.first().icono, Icono::ninguno);
            QCOMPARE(m.first().titulo, QStringLiteral("Quindelo"));
        } else {
            QCOMPARE(m.first().texto, textoErrorCarga(entorno));
            QCOMPARE(m.first().icono, Icono::critico);
            QCOMPARE(m.first().titulo, QStringLiteral("ERROR !!!"));
        }
    }

    // Whether the last box was a critical one that begins with `empieza`;
    // a caller checks it with QVERIFY, so that a missing box stops the test
    // function instead of the whole program.
    static bool ultimoAviso(const EntornoVentana &entorno, const QString &dicho)
    {
        const QString empieza = comoEnLasCajas(dicho);
        if (entorno.dialogos.mensajes.isEmpty()) {
            qWarning("no box was shown; expected one that begins \"%s\"", qPrintable(empieza));
            return false;
        }
        const auto &m = entorno.dialogos.mensajes.last();
        if (!m.texto.startsWith(empieza) || m.icono != Icono::critico) {
            qWarning("the last box says \"%s\"; expected a critical one that begins \"%s\"", qPrintable(m.texto),
                     qPrintable(empieza));
            return false;
        }
        return true;
    }

    static bool ultimaCuestion(const EntornoVentana &entorno, const QString &dicha)
    {
        const QString empieza = comoEnLasCajas(dicha);
        if (entorno.dialogos.cuestiones.isEmpty() || !entorno.dialogos.cuestiones.last().startsWith(empieza)) {
            qWarning("expected a question that begins \"%s\"; asked: %s", qPrintable(empieza),
                     qPrintable(entorno.dialogos.cuestiones.join(" / ")));
            return false;
        }
        return true;
    }

    Frmtrucos &agregarTresYTeclear(EntornoVentana &entorno, const QString &tecleado)
    {
        Frmtrucos &v = entorno.abrir();

        entorno.dialogos.respuestas = {"Tres"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QTest::keyClicks(panel(v), tecleado);
        return v;
    }

private slots:
    void hostileBytesAreShownAndLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("random binary bytes") << azar(1 << 16, 11);
        QTest::newRow("NUL bytes") << QByteArray("[a\0b]\r\nx\0y\r\n[\0]\r\n\0", 18);
        QTest::newRow("only NUL bytes") << QByteArray(1 << 16, '\0');
        QTest::newRow("a single 50 MB line") << QByteArray(50 << 20, 'x');
        // The window shows such lines cut (docs/reliability.md); the file keeps them.
        QTest::newRow("a 50 MB title") << "[" + QByteArray(50 << 20, 't') + "]\r\ncuerpo\r\n";
        QTest::newRow("a 50 MB body line") << "[a]\r\n" + QByteArray(50 << 20, 'c') + "\r\n[b]\r\n";
        QTest::newRow("only CRs") << QByteArray(1 << 20, '\r');
        QTest::newRow("a trick of only CRs") << "[a]\r" + QByteArray(10000, '\r') + "[b]\r\n";
        QTest::newRow("bytes Windows-1252 leaves undefined")
            << QByteArray("[\x81\x8d]\r\n\x8f\x90\x9d\r\n[\x9d]\r\n");
    }

    // The list and the pane show what the plain scan finds; the boxes are
    // the load's own; the file is never written.
    void hostileBytesAreShownAndLeftAlone()
    {
        QFETCH(QByteArray, bytes);
        EntornoVentana entorno({{"explorer.dat", bytes}, {"word.dat", deWord}});
        QElapsedTimer reloj;
        reloj.start();
        Frmtrucos &v = entorno.abrir();
        qInfo("loaded and shown in %lld ms", static_cast<long long>(reloj.elapsed()));

        const auto cabeceras = escaneo::cabeceras(vista(bytes));
        const trucos::Indice esperado = escaneo::indice(vista(bytes), cabeceras);
        const std::size_t listadas = esperado.listadas();
        esperarCaja(entorno, esperado.carga != trucos::FalloCarga::ninguno ? Caja::error
                             : listadas == 0                              ? Caja::sinSecciones
                                                                          : Caja::ninguna);
        if (QTest::currentTestFailed())
            return;
        QStringList titulos;
        for (std::size_t i = 0; i < listadas; ++i)
            titulos.append(tituloVisible(trucos::textoDeLista(esperado.secciones[i].titulo)));
        QCOMPARE(entorno.titulos(listaVisible(v)), titulos);
        const bool seleccion = listadas > 0 && esperado.carga == trucos::FalloCarga::ninguno;
        QCOMPARE(listaVisible(v)->currentRow(), seleccion ? 0 : -1);
        QCOMPARE(textoDe(v), seleccion ? textoParaPanel(escaneo::cuerpo(vista(bytes), cabeceras[0]), largoVisibleMaximo)
                                     : QString());
        QVERIFY(panel(v)->bloqueado());

        sigueUsable(entorno, v);
        if (QTest::currentTestFailed())
            return;
        v.close();
        QVERIFY(entorno.leer("explorer.dat") == bytes);
    }

    // Bytes the program does not change survive an edit elsewhere.
    void undefinedBytesSurviveAnEdit()
    {
        const QByteArray raro("[\x81\x8d]\r\n\x8f\x90\x9d\r\n[\x9d]\r\n\x81\r\n");
        EntornoVentana entorno({{"explorer.dat", raro}});
        Frmtrucos &v = agregarTresYTeclear(entorno, "hola");
        QCOMPARE(entorno.titulos(listaVisible(v)).first(), QString::fromUtf16(u"\u0081\u008d"));
        QTest::keyClick(panel(v), Qt::Key_Tab);
        QCOMPARE(entorno.leer("explorer.dat"), raro + "\r\n \r\n[Tres]\r\nhola");
        QCOMPARE(textoDe(v), QString::fromUtf16(u"\u008f\u0090\u009d\n"));
    }

    void aDataFileThatIsADirectory()
    {
        EntornoVentana entorno({{"word.dat", deWord}});
        QDir(entorno.carpeta.path()).mkpath("dat/explorer.dat");
        entorno.escribir("explorer.dat/dentro", "no es un truco");
        Frmtrucos &v = entorno.abrir();
        esperarCaja(entorno, Caja::error);
        QCOMPARE(listaVisible(v)->count(), 0);
        // The add finds no file it could write and says so, before it asks
        // for a title.
        entorno.dialogos.respuestas = {"Nuevo"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QCOMPARE(entorno.dialogos.mensajes.size(), 2);
        QVERIFY(entorno.dialogos.preguntas.isEmpty());
        QVERIFY(ultimoAviso(entorno, "No se pudo agregar el truco: no se puede escribir el archivo dat/explorer.dat."));
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QCOMPARE(entorno.dialogos.mensajes.last().icono, Icono::informacion);
        QVERIFY(QFileInfo(entorno.ruta("explorer.dat")).isDir());
        QCOMPARE(entorno.leer("explorer.dat/dentro"), QByteArray("no es un truco"));
        sigueUsable(entorno, v);
    }

    void aFileWithoutReadPermission()
    {
        EntornoVentana entorno({{"explorer.dat", base}, {"word.dat", deWord}});
        averias::Averia ilegible = averias::archivoIlegible(entorno.camino("explorer.dat"));
        AVERIA_HECHA_QT(ilegible);
        Frmtrucos &v = entorno.abrir();
        esperarCaja(entorno, Caja::error);
        QCOMPARE(listaVisible(v)->count(), 0);
        sigueUsable(entorno, v);
        QVERIFY(ilegible.reparar());
        QCOMPARE(entorno.leer("explorer.dat"), base);
    }

    // The save reports, keeps the typed text pending, and saves once it can.
    void aReadOnlyFileKeepsTheTypedText()
    {
        EntornoVentana entorno({{"explorer.dat", base}, {"word.dat", deWord}});
        Frmtrucos &v = agregarTresYTeclear(entorno, "hola");
        averias::Averia soloLectura = averias::archivoSoloLectura(entorno.camino("explorer.dat"));
        AVERIA_HECHA_QT(soloLectura);

        QTest::keyClick(panel(v), Qt::Key_Tab);
        QVERIFY(ultimaCuestion(entorno, "No se pudo guardar el texto escrito: el archivo dat/explorer.dat o su "
                                        "carpeta son de solo lectura."));
        QCOMPARE(textoDe(v), QStringLiteral("hola"));
        QCOMPARE(entorno.leer("explorer.dat"), conTres);
        // A delete cannot write either; the file stays as it is.
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QVERIFY(ultimoAviso(entorno, "No se pudo borrar el truco: el archivo dat/explorer.dat o su carpeta son de "
                                     "solo lectura."));
        QCOMPARE(entorno.leer("explorer.dat"), conTres);

        QVERIFY(soloLectura.reparar());
        v.findChild<QAction *>("mnuExplo")->trigger();
        QCOMPARE(entorno.leer("explorer.dat"), conTres + "hola");
        sigueUsable(entorno, v);
    }

    void fileDeletedBetweenTheLoadAndAShow()
    {
        EntornoVentana entorno({{"explorer.dat", base}, {"word.dat", deWord}});
        Frmtrucos &v = entorno.abrir();
        QFile::remove(entorno.ruta("explorer.dat"));
        listaVisible(v)->seleccionar(1);
        QVERIFY(ultimoAviso(entorno, "No se pudo leer el truco: el archivo dat/explorer.dat no se encuentra"));
        QCOMPARE(textoDe(v), QString());
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QVERIFY(ultimoAviso(entorno, "No se pudo borrar el truco: el archivo dat/explorer.dat ya no existe."));
        QVERIFY(!QFile::exists(entorno.ruta("explorer.dat")));
        // Once the file is back, the same list shows its tricks again.
        entorno.escribir("explorer.dat", base);
        listaVisible(v)->seleccionar(0);
        QCOMPARE(textoDe(v), QStringLiteral("linea 1\n"));
        sigueUsable(entorno, v);
    }

    // The show seeks where the old index says and shows what stands there;
    // an edit with the old index refuses and reloads.
    void fileReplacedBetweenTheLoadAndAShowOrAnEdit()
    {
        EntornoVentana entorno({{"explorer.dat", base}, {"word.dat", deWord}});
        Frmtrucos &v = entorno.abrir();
        const QByteArray otro = "[Uno]\r\nmas texto, 1\r\n[Dos]\r\notro\r\n";
        entorno.escribir("explorer.dat", otro);
        // The show finds its header moved: the list is read again and the
        // same title shown, never a fragment from the old place.
        listaVisible(v)->seleccionar(1);
        QCOMPARE(textoDe(v), QStringLiteral("otro\n"));
        QCOMPARE(listaVisible(v)->currentRow(), 1);
        QCOMPARE(entorno.dialogos.mensajes.size(), 0);
        const QByteArray tercero = "[Uno]\r\nmas texto, 11\r\n[Dos]\r\notro\r\n";
        entorno.escribir("explorer.dat", tercero);
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QVERIFY(ultimoAviso(entorno, "No se borr\u00f3 nada: el archivo dat/explorer.dat cambi\u00f3"));
        QCOMPARE(entorno.leer("explorer.dat"), tercero);
        QCOMPARE(entorno.titulos(listaVisible(v)), QStringList({"Uno", "Dos"}));
        QCOMPARE(textoDe(v), QStringLiteral("mas texto, 11\n"));
        sigueUsable(entorno, v);
    }

    void missingDatFolder()
    {
        EntornoVentana entorno({});
        QDir(entorno.carpeta.path()).rmdir("dat");
        Frmtrucos &v = entorno.abrir();
        esperarCaja(entorno, Caja::error);
        entorno.dialogos.respuestas = {"Nuevo"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QVERIFY(ultimoAviso(entorno, "No se pudo agregar el truco: el archivo dat/explorer.dat ya no existe."));
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QCOMPARE(entorno.dialogos.mensajes.size(), 3);
        QCOMPARE(entorno.dialogos.mensajes.last().icono, Icono::informacion);
        QVERIFY(!QDir(entorno.carpeta.path() + "/dat").exists());
        v.findChild<QAction *>("mnuWord")->trigger();
        QCOMPARE(entorno.dialogos.mensajes.size(), 4);
        QCOMPARE(entorno.dialogos.mensajes.last().texto, textoErrorCarga(entorno));
        // The folder put back while the program runs is read from then on.
        QDir(entorno.carpeta.path()).mkdir("dat");
        entorno.escribir("word.dat", deWord);
        sigueUsable(entorno, v);
    }

    // A small disk for the collection, of a few pages, filled up before the
    // save; where this run gets none, a file-size limit makes the write fail
    // instead.
    void fullFileSystemDuringASave()
    {
        const averias::DiscoLleno disco(256 * 1024, 1000);
        if (!disco.posible())
            QSKIP(disco.porque().c_str());
        EntornoVentana entorno({}, rutaDe(disco.carpeta()));
        entorno.escribir("explorer.dat", base);
        entorno.escribir("word.dat", deWord);
        const QString tecleado(2000, QLatin1Char('h'));
        Frmtrucos &v = agregarTresYTeclear(entorno, tecleado);
        {
            const averias::Averia lleno = disco.llenar(entorno.camino());
            QVERIFY2(lleno.hecha(), lleno.porque().c_str());
            QTest::keyClick(panel(v), Qt::Key_Tab);
        }

        QVERIFY(ultimaCuestion(entorno, "No se pudo guardar el texto escrito: el disco est\u00e1 lleno."));
        QCOMPARE(textoDe(v), tecleado);
        QCOMPARE(entorno.leer("explorer.dat"), conTres);
        const QStringList quedan = QDir(entorno.carpeta.path() + "/dat").entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(quedan, disco.porLimite() ? QStringList({"explorer.dat", "word.dat"})
                                           : QStringList({"explorer.dat", "relleno", "word.dat"}));

        QFile::remove(entorno.ruta("relleno"));
        panel(v)->setFocus();
        QTest::keyClick(panel(v), Qt::Key_Tab);
        QCOMPARE(entorno.leer("explorer.dat"), conTres + tecleado.toLatin1());
        sigueUsable(entorno, v);
        v.close();
        entorno.ventana.reset();
    }

    // Another program holds the file open and lets nobody at it: the load
    // gets its box at once, a save says who has the file and keeps the typed
    // text, and once the file is let go the same save goes through.
    void aFileAnotherProgramHolds()
    {
        EntornoVentana entorno({{"explorer.dat", base}, {"word.dat", deWord}});
        {
            const averias::Averia retenido = averias::retenido(entorno.camino("explorer.dat"));
            AVERIA_HECHA_QT(retenido);
            Frmtrucos &v = entorno.abrir();
            esperarCaja(entorno, Caja::error);
            QCOMPARE(listaVisible(v)->count(), 0);
        }
        entorno.ventana.reset();
        entorno.dialogos.mensajes.clear();
        Frmtrucos &v = agregarTresYTeclear(entorno, "hola");
        averias::Averia retenido = averias::retenido(entorno.camino("explorer.dat"));
        QVERIFY2(retenido.hecha(), retenido.porque().c_str());
        QTest::keyClick(panel(v), Qt::Key_Tab);
        QVERIFY(ultimaCuestion(entorno, "No se pudo guardar el texto escrito: el archivo dat/explorer.dat est\u00e1 "
                                        "abierto en otro programa."));
        QCOMPARE(textoDe(v), QStringLiteral("hola"));
        QVERIFY(retenido.reparar());
        QCOMPARE(entorno.leer("explorer.dat"), conTres);
        QCOMPARE(QDir(entorno.carpeta.path() + "/dat").entryList(QDir::Files | QDir::Hidden),
                 QStringList({"explorer.dat", "word.dat"}));
        panel(v)->setFocus();
        QTest::keyClick(panel(v), Qt::Key_Tab);
        QCOMPARE(entorno.leer("explorer.dat"), conTres + "hola");
        sigueUsable(entorno, v);
    }

    // A FIFO would block the load in open() and a link to /dev/zero would
    // read forever: only regular files are read, and the rest get the
    // load's box at once.
    void aFifoOrADeviceInsteadOfAFile_data()
    {
        QTest::addColumn<QString>("que");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to /dev/zero") << "/dev/zero";
        QTest::newRow("link to /dev/null") << "/dev/null";
    }

    void aFifoOrADeviceInsteadOfAFile()
    {
        QFETCH(QString, que);
        EntornoVentana entorno({{"word.dat", deWord}});
        const std::filesystem::path archivo = entorno.camino("explorer.dat");
        const averias::Averia enSuLugar =
            que == "fifo" ? averias::fifoEn(archivo) : averias::enlaceEn(archivo, caminoDe(que));
        AVERIA_HECHA_QT(enSuLugar);
        QElapsedTimer reloj;
        reloj.start();
        Frmtrucos &v = entorno.abrir();
        qInfo("answered in %lld ms", static_cast<long long>(reloj.elapsed()));
        esperarCaja(entorno, Caja::error);
        QCOMPARE(listaVisible(v)->count(), 0);
        entorno.dialogos.respuestas = {"Nuevo"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QVERIFY(ultimoAviso(entorno, "No se pudo agregar el truco: "));
        sigueUsable(entorno, v);
        QCOMPARE(QFileInfo(entorno.ruta("explorer.dat")).isSymLink(), que != "fifo");
    }

    // A file written with LF line ends reads as one long line, so its one
    // "trick" is the whole file: deleting it would empty the file.
    void lfOnlyFileIsNotCutByADelete()
    {
        const QByteArray soloLf = "[Uno]\nlinea 1\n[Dos]\ntexto dos\n";
        EntornoVentana entorno({{"explorer.dat", soloLf}, {"word.dat", deWord}});
        Frmtrucos &v = entorno.abrir();
        QCOMPARE(listaVisible(v)->count(), 1);
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QVERIFY(ultimoAviso(entorno, "No se borr\u00f3 nada: las l\u00edneas del archivo dat/explorer.dat no "
                                     "terminan como las del programa (CR LF)"));
        QCOMPARE(entorno.leer("explorer.dat"), soloLf);
        // A trick added to it has a header of its own, and takes its text.
        entorno.dialogos.respuestas = {"Tres"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QTest::keyClicks(panel(v), "hola");
        QTest::keyClick(panel(v), Qt::Key_Tab);
        QCOMPARE(entorno.leer("explorer.dat"), soloLf + "\r\n \r\n[Tres]\r\nhola");
    }

    // One header more than a load can list would make every later load of
    // the category fail: the add is refused before it asks for a title,
    // also when another program filled the file after the load.
    void anAddToAFullFileIsRefused()
    {
        QByteArray lleno;
        for (int i = 0; i < 32767; ++i)
            lleno += "[" + QByteArray::number(i) + "]\r\nx\r\n";
        const QByteArray casiLleno = lleno.left(lleno.lastIndexOf("[32766]"));
        const QString aviso = comoEnLasCajas(QStringLiteral("No se puede agregar otro truco: el archivo "
                                                            "dat/explorer.dat ya tiene 32767, el m\u00e1ximo."));
        for (const QByteArray &bytes : {lleno, lleno + "[32767]\r\ny\r\n"}) {
            EntornoVentana entorno({{"explorer.dat", bytes}, {"word.dat", deWord}});
            Frmtrucos &v = entorno.abrir();
            const auto antes = entorno.dialogos.mensajes.size();
            entorno.dialogos.respuestas = {"Nuevo"};
            v.findChild<QAction *>("mnuAgregar")->trigger();
            QVERIFY(entorno.dialogos.preguntas.isEmpty());
            QCOMPARE(entorno.dialogos.mensajes.size(), antes + 1);
            QCOMPARE(entorno.dialogos.mensajes.last().texto, aviso);
            QCOMPARE(entorno.dialogos.mensajes.last().icono, Icono::informacion);
            QVERIFY(entorno.leer("explorer.dat") == bytes);
        }
        EntornoVentana entorno({{"explorer.dat", casiLleno}, {"word.dat", deWord}});
        Frmtrucos &v = entorno.abrir();
        entorno.escribir("explorer.dat", lleno);
        entorno.dialogos.respuestas = {"Nuevo"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QCOMPARE(entorno.dialogos.preguntas.size(), 1);
        QCOMPARE(entorno.dialogos.mensajes.last().texto, aviso);
        QVERIFY(entorno.leer("explorer.dat") == lleno);
    }

    // A load that stops at the 32768th header lists 32767 titles; deleting
    // the last of them removes that trick only, not what the list missed.
    void deleteAfterALoadThatStoppedEarly()
    {
        QByteArray antes, detras;
        for (int i = 0; i < 32766; ++i)
            antes += "[" + QByteArray::number(i) + "]\r\nx\r\n";
        const QByteArray ultimaListada = "[32766]\r\nsu cuerpo\r\n";
        for (int i = 32767; i < 32770; ++i)
            detras += "[" + QByteArray::number(i) + "]\r\ny\r\n";
        EntornoVentana entorno({{"explorer.dat", antes + ultimaListada + detras}, {"word.dat", deWord}});
        Frmtrucos &v = entorno.abrir();
        // The load's own box, then one that says what is true: the file is
        // only longer than a list can be.
        const QString demasiados = comoEnLasCajas(QStringLiteral("El archivo dat/explorer.dat tiene m\u00e1s de 32767 "
                                                                 "trucos, los que caben en la lista: se muestran los "
                                                                 "primeros 32767."));
        QCOMPARE(entorno.dialogos.mensajes.size(), 2);
        QCOMPARE(entorno.dialogos.mensajes.first().texto, textoErrorCarga(entorno));
        QCOMPARE(entorno.dialogos.mensajes.last().texto, demasiados);
        QCOMPARE(entorno.dialogos.mensajes.last().icono, Icono::informacion);
        QCOMPARE(listaVisible(v)->count(), 32767);
        listaVisible(v)->seleccionar(32766);
        QCOMPARE(textoDe(v), QStringLiteral("su cuerpo\n"));
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QVERIFY(entorno.leer("explorer.dat") == antes + detras);
        // The reload stops at the 32768th header again.
        QCOMPARE(entorno.dialogos.mensajes.size(), 4);
        QCOMPARE(entorno.dialogos.mensajes[2].texto, textoErrorCarga(entorno));
        QCOMPARE(entorno.dialogos.mensajes.last().texto, demasiados);
        QCOMPARE(listaVisible(v)->texto(32766), QStringLiteral("32767"));
    }
};

int main(int argc, char **argv)
{
    // Before Qt starts any thread: the mounts of these tests stay private.
    averias::preparar();
    QApplication aplicacion(argc, argv);
    TestVentanaHostil pruebas;
    return QTest::qExec(&pruebas, argc, argv);
}

#include "test_ventana_hostil.moc"
