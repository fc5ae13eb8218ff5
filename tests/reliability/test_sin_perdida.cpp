// Nothing typed is asked for in vain, and nothing rescued is left unseen:
// an add that the file cannot take is refused before the title box, and a
// start names the rescue files an earlier session left.
#include "averias.h"
#include "entorno_ventana.h"

#include <QAction>
#include <QFile>
#include <QTest>

#include <optional>

namespace {

const QByteArray base = "[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n";
const QByteArray deWord = "[Macros]\r\ngrabar\r\n";

// Each system makes those it can (averias::hay).
enum class Estorbo { enlaceRoto, fifo, carpetaSoloLectura, discoLleno, archivoSoloLectura, retenido, carpeta };

} // namespace

Q_DECLARE_METATYPE(Estorbo)

class TestSinPerdida : public QObject {
    Q_OBJECT

private slots:
    void anAddTheFileCannotTakeIsRefusedBeforeTheTitle_data()
    {
        QTest::addColumn<Estorbo>("estorbo");
        QTest::addColumn<QString>("porque");
        using averias::Tipo;
        if (averias::hay(Tipo::enlace))
            QTest::newRow("dangling link") << Estorbo::enlaceRoto << "el archivo dat/explorer.dat ya no existe";
        if (averias::hay(Tipo::fifo))
            QTest::newRow("FIFO") << Estorbo::fifo << "no se puede escribir el archivo dat/explorer.dat";
        if (averias::hay(Tipo::carpetaSoloLectura))
            QTest::newRow("read-only folder") << Estorbo::carpetaSoloLectura
                                              << "el archivo dat/explorer.dat o su carpeta son de solo lectura";
        QTest::newRow("read-only file") << Estorbo::archivoSoloLectura
                                        << "el archivo dat/explorer.dat o su carpeta son de solo lectura";
        if (averias::hay(Tipo::retenido))
            QTest::newRow("held by another program")
                << Estorbo::retenido << "el archivo dat/explorer.dat est\u00e1 abierto en otro programa";
        QTest::newRow("a folder in its place")
            << Estorbo::carpeta << "no se puede escribir el archivo dat/explorer.dat";
        QTest::newRow("no room") << Estorbo::discoLleno << "el disco est\u00e1 lleno";
    }

    void anAddTheFileCannotTakeIsRefusedBeforeTheTitle()
    {
        QFETCH(Estorbo, estorbo);
        QFETCH(QString, porque);
        // No room: the collection on a small disk.
        std::optional<averias::DiscoPequeno> disco;
        if (estorbo == Estorbo::discoLleno) {
            disco.emplace(64 * 1024);
            AVERIA_HECHA_QT(disco->averia());
        }
        EntornoVentana entorno({{"word.dat", deWord}}, disco ? rutaDe(disco->carpeta()) : QString());
        entorno.escribir("explorer.dat", base);
        Frmtrucos &v = entorno.abrir();
        const std::filesystem::path archivo = entorno.camino("explorer.dat");
        averias::Averia averia;
        switch (estorbo) {
        case Estorbo::enlaceRoto:
            QFile::remove(entorno.ruta("explorer.dat"));
            averia = averias::enlaceEn(archivo, entorno.camino("no-esta.dat"));
            QVERIFY2(averia.hecha(), averia.porque().c_str());
            break;
        case Estorbo::fifo:
            QFile::remove(entorno.ruta("explorer.dat"));
            averia = averias::fifoEn(archivo);
            QVERIFY2(averia.hecha(), averia.porque().c_str());
            break;
        case Estorbo::carpetaSoloLectura:
            averia = averias::carpetaSoloLectura(entorno.camino());
            AVERIA_HECHA_QT(averia);
            break;
        case Estorbo::archivoSoloLectura:
            averia = averias::archivoSoloLectura(archivo);
            AVERIA_HECHA_QT(averia);
            break;
        case Estorbo::retenido:
            averia = averias::retenido(archivo);
            QVERIFY2(averia.hecha(), averia.porque().c_str());
            break;
        case Estorbo::carpeta:
            QVERIFY(QFile::remove(entorno.ruta("explorer.dat")));
            QVERIFY(QDir(entorno.carpeta.path()).mkpath("dat/explorer.dat"));
            break;
        case Estorbo::discoLleno:
            disco->llenar(entorno.camino(), 1024);
            break;
        }
        const auto antes = entorno.dialogos.mensajes.size();
        entorno.dialogos.respuestas = {"Nuevo"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QVERIFY(entorno.dialogos.preguntas.isEmpty());  // no title asked
        QCOMPARE(entorno.dialogos.mensajes.size(), antes + 1);
        QCOMPARE(entorno.dialogos.mensajes.last().texto,
                 "No se pudo agregar el truco: " + comoEnLasCajas(porque) + ".");
        QCOMPARE(entorno.dialogos.mensajes.last().icono, Icono::critico);
        // The file stays as it was, where it stays.
        QVERIFY(averia.reparar());
        if (estorbo == Estorbo::discoLleno || estorbo == Estorbo::archivoSoloLectura ||
            estorbo == Estorbo::carpetaSoloLectura || estorbo == Estorbo::retenido)
            QCOMPARE(entorno.leer("explorer.dat"), base);
    }

    void theDeleteActsOnlyOnTheRowShownSelected()
    {
        EntornoVentana entorno({{"explorer.dat", base}, {"word.dat", deWord}});
        Frmtrucos &v = entorno.abrir();
        Lista *l = listaVisible(v);
        clicEnTitulo(l, 1);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, l->rectanguloDe(1).center());
        QCOMPARE(l->filaSeleccionada(), 1);
        QCOMPARE(l->selectionModel()->selectedIndexes().size(), 1);
        const QPoint debajo(l->rectanguloDe(1).center().x(), l->rectanguloDe(1).bottom() + 20);
        QVERIFY(debajo.y() < l->viewport()->height());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, debajo);
        QCOMPARE(l->filaSeleccionada(), 1);
        QTest::keyClick(l, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(l->filaSeleccionada(), 1);
        QCOMPARE(textoDe(v), QStringLiteral("texto dos\n"));
        accion(v, "mnuBorrar")->trigger();
        QCOMPARE(entorno.leer("explorer.dat"), QByteArray("[Uno]\r\nlinea 1\r\n"));

        // Nothing selected (a load that stopped part-way selects nothing):
        // the delete says so and changes nothing.
        entorno.escribir("excel.dat", "[a]\r\nuno\r\n[\r\n[c]\r\n");
        accion(v, "mnuExcel")->trigger();
        QCOMPARE(listaVisible(v)->filaSeleccionada(), -1);
        accion(v, "mnuBorrar")->trigger();
        QCOMPARE(entorno.dialogos.mensajes.last().texto,
                 QStringLiteral("No hay ning\u00fan truco seleccionado para borrar."));
        QCOMPARE(entorno.leer("excel.dat"), QByteArray("[a]\r\nuno\r\n[\r\n[c]\r\n"));
    }

    // A delete refused because the file changed reloads the list: a text
    // typed into the new trick is saved first, where that trick now stands.
    void aRefusedDeleteSavesTheTypedTextBeforeItsReload()
    {
        EntornoVentana entorno({{"explorer.dat", base}, {"word.dat", deWord}});
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Tres"};
        accion(v, "mnuAgregar")->trigger();
        QTest::keyClicks(panel(v), "hola");
        const QByteArray otro = "[Cero]\r\n0\r\n" + base + "\r\n \r\n[Tres]\r\n";
        entorno.escribir("explorer.dat", otro);
        accion(v, "mnuBorrar")->trigger();
        QVERIFY(entorno.dialogos.mensajes.last().texto.startsWith(
            comoEnLasCajas("No se borr\u00f3 nada: el archivo dat/explorer.dat cambi")));
        QCOMPARE(entorno.leer("explorer.dat"), otro + "hola");
        QVERIFY(entorno.dialogos.cuestiones.isEmpty());
        QCOMPARE(entorno.titulos(listaVisible(v)), QStringList({"Cero", "Uno", "Dos", "Tres"}));
    }

    // Texts an earlier session could not save are named at the next start,
    // with where they are.
    void aStartNamesTheRescuedTexts()
    {
        EntornoVentana entorno({{"explorer.dat", base}, {"word.dat", deWord}});
        entorno.escribir("explorer.dat.sin-guardar-20261224-101010.txt", "Quindelo: texto sin guardar\r\n[a]\r\nx");
        entorno.escribir("word.dat.sin-guardar-20261224-111111.txt", "Quindelo: texto sin guardar\r\n[b]\r\ny");
        entorno.escribir("otro.txt", "nada");
        entorno.abrir();
        QCOMPARE(entorno.dialogos.mensajes.size(), 1);
        const auto &m = entorno.dialogos.mensajes.first();
        QCOMPARE(m.icono, Icono::informacion);
        QCOMPARE(m.texto,
                 QStringLiteral("Hay textos escritos que no se pudieron guardar; cada archivo empieza con su "
                                "categor\u00eda y su t\u00edtulo:\n\n%1\n%2")
                     .arg(QDir::toNativeSeparators(entorno.ruta("explorer.dat.sin-guardar-20261224-101010.txt")),
                          QDir::toNativeSeparators(entorno.ruta("word.dat.sin-guardar-20261224-111111.txt"))));
    }
};

int main(int argc, char **argv)
{
    // Before Qt starts any thread: the mounts of these tests stay private.
    averias::preparar();
    QApplication aplicacion(argc, argv);
    TestSinPerdida prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_sin_perdida.moc"
