// The editing flows as the user meets them: add, type, and whatever ends
// the typing; each checks the exact bytes the data file holds afterwards.
#include "entorno_ventana.h"

#include "botonimagen.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QByteArray base = "[Uno]\r\nlinea 1\r\n[Dos]\r\ntexto dos\r\n";
const QByteArray conTres = base + "\r\n \r\n[Tres]\r\n";

QString panel(const Frmtrucos &v) { return v.texto->toPlainText(); }

void clicEnTitulo(Lista *l, int fila)
{
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->rectanguloDe(fila).center());
}

// Types text that QTest's key clicks cannot spell (beyond ASCII).
void teclear(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsada);
    }
}

} // namespace

class TestEdicionVentana : public QObject {
    Q_OBJECT

    // Starts on `base` and adds the trick "Tres", as the menu does.
    Frmtrucos &agregarTres(EntornoVentana &entorno)
    {
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Tres"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        return v;
    }

private slots:
    void addAsksAndLeavesThePaneOpen()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = agregarTres(entorno);
        QCOMPARE(entorno.dialogos.preguntas, QStringList({"agregue titulo al truco|Quindelo"}));
        QCOMPARE(entorno.leer("explorer.dat"), conTres);
        QCOMPARE(entorno.titulos(v.listaVisible()), QStringList({"Uno", "Dos", "Tres"}));
        QCOMPARE(v.listaVisible()->currentRow(), 2);
        QCOMPARE(v.actual, 2);
        QCOMPARE(panel(v), QString());
        QVERIFY(!v.texto->bloqueado());
        QVERIFY(!v.modificado);
        QCOMPARE(QApplication::focusWidget(), v.texto);
    }

    void cancelOrEmptyAnswerChangesNothing()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = entorno.abrir();
        // A change made behind the window's back shows whether it reloaded.
        entorno.escribir("explorer.dat", base + "[Otro]\r\n");
        entorno.dialogos.respuestas = {""};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        entorno.dialogos.respuestas = {"\r\n"};  // only a line break: empty once cleaned
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QCOMPARE(entorno.dialogos.preguntas.size(), 2);
        QCOMPARE(entorno.leer("explorer.dat"), base + "[Otro]\r\n");
        QCOMPARE(v.listaVisible()->count(), 2);
        QVERIFY(v.texto->bloqueado());
    }

    void typedTextIsSavedWhenTheFocusLeaves()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = agregarTres(entorno);
        QTest::keyClicks(v.texto, "hola");
        QVERIFY(v.modificado);
        QTest::keyClick(v.texto, Qt::Key_Tab);
        QCOMPARE(entorno.leer("explorer.dat"), conTres + "hola");
        QVERIFY(!v.modificado);
        QCOMPARE(v.listaVisible()->currentRow(), 0);
        QCOMPARE(panel(v), QStringLiteral("linea 1\n"));
        QVERIFY(v.texto->bloqueado());
    }

    void typedLinesEndWithCrLf()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = agregarTres(entorno);
        QTest::keyClicks(v.texto, "uno");
        QTest::keyClick(v.texto, Qt::Key_Return);
        teclear(v.texto, QString::fromUtf8("a\u00f1o \u2192"));  // the arrow has no byte
        QCOMPARE(panel(v), QString::fromUtf8("uno\na\u00f1o ?"));
        v.listaVisible()->setFocus(Qt::MouseFocusReason);
        QCOMPARE(entorno.leer("explorer.dat"), conTres + "uno\r\na\xF1o ?");
    }

    void openingTheMenuLocksButKeepsTheEdit()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = agregarTres(entorno);
        QTest::keyClicks(v.texto, "hola");
        v.mnuArchivo->popup(v.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(v.mnuArchivo));
        QVERIFY(v.texto->bloqueado());
        v.mnuArchivo->close();
        QTest::qWait(10);
        QVERIFY(v.modificado);
        QCOMPARE(entorno.leer("explorer.dat"), conTres);  // the popup took no save
        QTest::keyClicks(v.texto, "!");                    // locked: nothing typed
        QCOMPARE(panel(v), QStringLiteral("hola"));
        v.close();
        QCOMPARE(entorno.leer("explorer.dat"), conTres + "hola");
    }

    void clickingAnotherTitleSavesFirst()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = agregarTres(entorno);
        QTest::keyClicks(v.texto, "hola");
        clicEnTitulo(v.listaVisible(), 1);
        QCOMPARE(entorno.leer("explorer.dat"), conTres + "hola");
        QCOMPARE(v.listaVisible()->currentRow(), 1);
        QCOMPARE(panel(v), QStringLiteral("texto dos\n\n \n"));
        QVERIFY(!v.modificado);
    }

    void switchingCategorySavesFirst()
    {
        EntornoVentana entorno({{"explorer.dat", base}, {"word.dat", "[w]\r\nx\r\n"}});
        Frmtrucos &v = agregarTres(entorno);
        QTest::keyClicks(v.texto, "hola");
        QTest::mouseClick(v.findChild<BotonImagen *>("cmdword"), Qt::LeftButton);
        QCOMPARE(entorno.leer("explorer.dat"), conTres + "hola");
        QCOMPARE(entorno.leer("word.dat"), QByteArray("[w]\r\nx\r\n"));
        QCOMPARE(v.lbltitulo->text(), QStringLiteral("Microsoft Word"));
        QCOMPARE(panel(v), QStringLiteral("x\n"));
        QVERIFY(entorno.dialogos.mensajes.isEmpty());
    }

    void addingAgainSavesFirst()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = agregarTres(entorno);
        QTest::keyClicks(v.texto, "hola");
        entorno.dialogos.respuestas = {"Cuatro"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QCOMPARE(entorno.leer("explorer.dat"), conTres + "hola\r\n \r\n[Cuatro]\r\n");
    }

    void deleteRemovesTheSelectedTrick()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = entorno.abrir();
        clicEnTitulo(v.listaVisible(), 1);
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QCOMPARE(entorno.leer("explorer.dat"), QByteArray("[Uno]\r\nlinea 1\r\n"));
        QCOMPARE(entorno.titulos(v.listaVisible()), QStringList({"Uno"}));
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QCOMPARE(entorno.leer("explorer.dat"), QByteArray());
        QCOMPARE(entorno.dialogos.mensajes.last().texto,
                 QStringLiteral("No hay secciones en el fichero: dat/explorer.dat"));
        QCOMPARE(panel(v), QStringLiteral("linea 1\n"));  // the deleted trick still shows
        // Nothing left to select: the file stays as it is.
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QCOMPARE(entorno.leer("explorer.dat"), QByteArray());
        QCOMPARE(entorno.dialogos.mensajes.last().texto,
                 QStringLiteral("No hay ning\u00fan truco seleccionado para borrar."));
        QCOMPARE(entorno.dialogos.mensajes.last().icono, Icono::informacion);
    }

    void deleteAfterAFailedLoadWritesNothing()
    {
        const QByteArray roto = "[a]\r\nuno\r\n[\r\n";
        EntornoVentana entorno({{"explorer.dat", base}, {"dos.dat", roto}});
        Frmtrucos &v = entorno.abrir();
        v.findChild<QAction *>("mnuDos")->trigger();
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QCOMPARE(entorno.leer("dos.dat"), roto);
        v.close();  // nothing pending after the failed switch
        QCOMPARE(entorno.leer("dos.dat"), roto);
        QCOMPARE(entorno.leer("explorer.dat"), base);
    }

    // Another program changed the file while the user typed: where the
    // trick being typed is still in it, once, the text goes into it there.
    void staleIndexSavesWhereTheTrickNowIs()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = agregarTres(entorno);
        QTest::keyClicks(v.texto, "hola");
        const QByteArray otro = "[Uno]\r\nlinea 1 cambiada\r\n[Dos]\r\ntexto dos\r\n\r\n \r\n[Tres]\r\n";
        entorno.escribir("explorer.dat", otro);
        v.close();
        QCOMPARE(entorno.leer("explorer.dat"), otro + "hola");
        QVERIFY(entorno.dialogos.cuestiones.isEmpty());
        QVERIFY(!v.isVisible());
    }

    // Not there, or there twice: the save fails, and the user who keeps the
    // text keeps the window open with it.
    void staleIndexWithoutTheTrickAsks()
    {
        const QByteArray dosVeces = base + "[Tres]\r\nuno\r\n[Tres]\r\ndos\r\n";
        for (const QByteArray &otro : {base, dosVeces}) {
            EntornoVentana entorno({{"explorer.dat", base}});
            Frmtrucos &v = agregarTres(entorno);
            QTest::keyClicks(v.texto, "hola");
            entorno.escribir("explorer.dat", otro);
            v.close();
            QCOMPARE(entorno.leer("explorer.dat"), otro);
            QCOMPARE(entorno.dialogos.cuestiones,
                     QStringList({"No se pudo guardar el texto escrito: el archivo dat/explorer.dat cambi\u00f3 "
                                  "desde que se carg\u00f3 la lista, y el truco \u00abTres\u00bb ya no est\u00e1 "
                                  "en \u00e9l.\n\n\u00bfConservarlo en el panel? Si responde No, el texto se "
                                  "pierde.|Quindelo"}));
            QVERIFY(v.isVisible());
            QCOMPARE(panel(v), QStringLiteral("hola"));
            QVERIFY(v.modificado);
        }
    }

    void failedSaveKeepsTheText()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = agregarTres(entorno);
        QTest::keyClicks(v.texto, "hola");
        QFile::remove(entorno.ruta("explorer.dat"));
        QTest::keyClick(v.texto, Qt::Key_Tab);
        QVERIFY(!QFile::exists(entorno.ruta("explorer.dat")));
        QCOMPARE(entorno.dialogos.cuestiones.size(), 1);
        QVERIFY(entorno.dialogos.cuestiones.last().startsWith(
            "No se pudo guardar el texto escrito: el archivo dat/explorer.dat ya no existe."));
        QCOMPARE(panel(v), QStringLiteral("hola"));
        QVERIFY(v.modificado);
        QVERIFY(v.texto->bloqueado());
        QVERIFY(v.texto->hasFocus());
        // A switch that cannot save first asks again, and keeps the text.
        QTest::mouseClick(v.findChild<BotonImagen *>("cmdword"), Qt::LeftButton);
        QCOMPARE(entorno.dialogos.cuestiones.size(), 2);
        QCOMPARE(v.lbltitulo->text(), QStringLiteral("Explorador"));
        QCOMPARE(panel(v), QStringLiteral("hola"));
        // Once the file is back, leaving the pane again saves.
        entorno.escribir("explorer.dat", conTres);
        QTest::keyClick(v.texto, Qt::Key_Tab);
        QCOMPARE(entorno.leer("explorer.dat"), conTres + "hola");
        QCOMPARE(entorno.dialogos.cuestiones.size(), 2);
    }

    // A save with nothing selected is a failed save too: the text is not
    // dropped without a word.
    void saveWithNothingSelectedAsks()
    {
        EntornoVentana entorno({{"explorer.dat", base}});
        Frmtrucos &v = agregarTres(entorno);
        QTest::keyClicks(v.texto, "hola");
        v.listaVisible()->volverA(-1);
        v.close();
        QCOMPARE(entorno.dialogos.cuestiones.size(), 1);
        QVERIFY(entorno.dialogos.cuestiones.last().startsWith(
            "No se pudo guardar el texto escrito: no hay ning\u00fan truco seleccionado."));
        QVERIFY(v.isVisible());
        QVERIFY(v.modificado);
        QCOMPARE(entorno.leer("explorer.dat"), conTres);
    }

    // The user clicks another title while typing, in a list scrolled to its
    // end: the save reloads the list, and the title clicked is the one shown.
    void clickWhileTypingShowsTheClickedTitle()
    {
        QByteArray muchos;
        for (int i = 0; i < 60; ++i)
            muchos += "[T" + QByteArray::number(i) + "]\r\ncuerpo " + QByteArray::number(i) + "\r\n";
        EntornoVentana entorno({{"explorer.dat", muchos}});
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Nuevo"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        QTest::keyClicks(v.texto, "hola");
        Lista *l = v.listaVisible();
        l->scrollToBottom();
        const int fila = 55;
        const QRect lugar = l->rectanguloDe(fila);
        QVERIFY(l->viewport()->rect().contains(lugar.center()));
        const int desplazamiento = l->verticalScrollBar()->value();
        QVERIFY(desplazamiento > 0);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, lugar.center());
        QCOMPARE(entorno.leer("explorer.dat"), muchos + "\r\n \r\n[Nuevo]\r\nhola");
        QCOMPARE(l->currentRow(), fila);
        QCOMPARE(panel(v), QStringLiteral("cuerpo 55\n"));
        QCOMPARE(l->verticalScrollBar()->value(), desplazamiento);
    }
};

QTEST_MAIN(TestEdicionVentana)
#include "test_edicion_ventana.moc"
