// What the user sees of odd texts, and what the boxes do with what they
// type: a lone LF inside a line, hints of huge titles, accents typed as
// combining marks, titles pasted over several lines or too long to list,
// and the start-up error box that comes before the window.
#include "entorno_ventana.h"

#include "cp1252.h"
#include "dialogos.h"
#include "recorte.h"
#include "validador1252.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTextDocumentFragment>

namespace {

const QString lf{QChar(marcaLf)};

void moverSobre(QWidget *w, QPoint punto)
{
    QMouseEvent mover(QEvent::MouseMove, punto, w->mapToGlobal(punto), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &mover);
}

// Types text that QTest's key clicks cannot spell, one key event a character.
// Runs `hacer` on the modal box as soon as it is up.
template <typename Caja, typename Hacer>
void alAbrirse(Hacer hacer)
{
    QTimer::singleShot(0, [hacer] {
        auto *caja = qobject_cast<Caja *>(QApplication::activeModalWidget());
        QVERIFY(caja);
        hacer(caja);
    });
}

} // namespace

class TestTextosVisibles : public QObject {
    Q_OBJECT
private slots:
    // A lone LF is an ordinary character of its line: the list, the hint and
    // the pane show one line with a mark for it, every row keeps its height,
    // and the file keeps its bytes.
    void aLoneLfStaysInsideItsLine()
    {
        const QByteArray llano = "[uno]\r\nx\r\n[dos]\r\ny\r\n";
        const QByteArray conLf = "[a\nb]\r\nuno\ndos\r\n\r\n[dos]\r\ny\r\n";
        EntornoVentana entorno({{"explorer.dat", llano}});
        Frmtrucos &v = entorno.abrir();
        Lista *l = listaVisible(v);
        const int alto = l->rectanguloDe(0).height();

        entorno.escribir("explorer.dat", conLf);
        accion(v, "mnuExplo")->trigger();  // a switch to the same category reads it again
        QCOMPARE(entorno.titulos(l), QStringList({"a" + lf + "b", "dos"}));
        QCOMPARE(l->rectanguloDe(0).height(), alto);
        QCOMPARE(l->rectanguloDe(1).height(), alto);
        QCOMPARE(panel(v)->toPlainText(), "uno" + lf + "dos\n\n");
        QCOMPARE(panel(v)->document()->blockCount(), 3);
        moverSobre(l->viewport(), l->rectanguloDe(0).center());
        QCOMPARE(l->toolTip(), "a" + lf + "b");
        QCOMPARE(entorno.leer("explorer.dat"), conLf);

        // An edit of another trick leaves the line's bytes as they were.
        l->seleccionar(1);
        v.findChild<QAction *>("mnuBorrar")->trigger();
        QCOMPARE(entorno.leer("explorer.dat"), QByteArray("[a\nb]\r\nuno\ndos\r\n\r\n"));
    }

    // A hint is cut to a few lines of a sensible width, as long lines are.
    void hintsOfHugeTitlesAreCut()
    {
        const QByteArray lfs(5000, '\n');
        const QByteArray palabras = QByteArray("palabra ").repeated(600);
        EntornoVentana entorno({{"explorer.dat", "[" + lfs + "]\r\n[" + palabras + "]\r\n[corto]\r\n"}});
        Frmtrucos &v = entorno.abrir();
        Lista *l = listaVisible(v);
        for (int fila : {0, 1}) {
            moverSobre(l->viewport(), l->rectanguloDe(fila).center());
            const QStringList lineas = l->toolTip().split(QLatin1Char('\n'));
            QCOMPARE(lineas.size(), lineasPista);
            for (const QString &linea : lineas)
                QVERIFY2(linea.size() <= anchoPista, qPrintable(linea));
            QVERIFY(lineas.last().endsWith(QChar(0x2026)));
        }
        moverSobre(l->viewport(), l->rectanguloDe(0).center());
        QCOMPARE(l->toolTip().split(QLatin1Char('\n')).first(), lf.repeated(anchoPista));
        moverSobre(l->viewport(), l->rectanguloDe(1).center());
        // Broken at blanks: every line but the last is whole words.
        QCOMPARE(l->toolTip().split(QLatin1Char('\n')).first(), QString("palabra ").repeated(10));
        moverSobre(l->viewport(), l->rectanguloDe(2).center());
        QCOMPARE(l->toolTip(), QStringLiteral("corto"));
    }

    // A title that looks like markup is shown as written, not as markup.
    void aHintShowsMarkupAsWritten()
    {
        EntornoVentana entorno({{QStringLiteral("explorer.dat"), QByteArray("[<b>negrita</b> & <i>]\r\n")}});
        Frmtrucos &v = entorno.abrir();
        Lista *l = listaVisible(v);
        moverSobre(l->viewport(), l->rectanguloDe(0).center());
        QCOMPARE(QTextDocumentFragment::fromHtml(l->toolTip()).toPlainText(), QStringLiteral("<b>negrita</b> & <i>"));
    }

    void theTitleBoxKeepsWhatCanBeStored_data()
    {
        QTest::addColumn<QStringList>("pegados");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("accent as a combining mark") << QStringList{"Caf", QString::fromUtf8("e\u0301")}
                                                   << QString::fromUtf8("Caf\u00e9");
        QTest::newRow("the mark on its own, after its letter")
            << QStringList{"Cafe", QString::fromUtf8("\u0301")} << QString::fromUtf8("Caf\u00e9");
        QTest::newRow("two lines joined by a blank") << QStringList{"Linea1\r\nLinea2"} << "Linea1 Linea2";
        QTest::newRow("blank lines are one blank, ends dropped")
            << QStringList{"\nuno\n\n\ndos\r\n"} << "uno dos";
        QTest::newRow("no byte for it") << QStringList{QString::fromUtf8("a\u2192b")} << "a?b";
        QTest::newRow("longer than a list shows") << QStringList{QString(5000, 'x')}
                                                 << QString(int(largoVisibleMaximo), 'x');
        QTest::newRow("ordinals and signs the file holds")
            << QStringList{QString::fromUtf8("n\u00ba 1, 2\u00aa, x\u00b2, \u00bd \u2026 \u2122")}
            << QString::fromUtf8("n\u00ba 1, 2\u00aa, x\u00b2, \u00bd \u2026 \u2122");
    }

    void theTitleBoxKeepsWhatCanBeStored()
    {
        QFETCH(QStringList, pegados);
        QFETCH(QString, titulo);
        int maximo = 0;
        alAbrirse<QInputDialog>([&](QInputDialog *caja) {
            auto *campo = caja->findChild<QLineEdit *>();
            QVERIFY(campo);
            maximo = campo->maxLength();
            for (const QString &pegado : pegados)
                campo->insert(pegado);
            caja->accept();
        });
        DialogosQt dialogos;
        QWidget ventana;
        ventana.show();
        QCOMPARE(dialogos.entrada(&ventana, QStringLiteral("agregue titulo al truco"), tituloAplicacion), titulo);
        QCOMPARE(maximo, int(largoVisibleMaximo));
    }

    // The pane composes an accent typed as a combining mark, in one key
    // event or after its letter, and stores the one byte Windows-1252 has.
    void thePaneComposesCombiningMarks()
    {
        EntornoVentana entorno({{QStringLiteral("explorer.dat"), QByteArray("[Uno]\r\nuno\r\n")}});
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Dos"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        const QByteArray antes = entorno.leer("explorer.dat");
        teclear(panel(v), QString::fromUtf8("cafe\u0301 n\u0303"));
        QKeyEvent junto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(" e\u0301"));
        QApplication::sendEvent(panel(v), &junto);
        QCOMPARE(panel(v)->toPlainText(), QString::fromUtf8("caf\u00e9 \u00f1 \u00e9"));
        listaVisible(v)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(entorno.leer("explorer.dat"), antes + "caf\xE9 \xF1 \xE9");
    }

    // A box that comes before its window is shown (the start-up load's
    // error) stands in the middle of the screen, not where the hidden
    // window was designed to be.
    void aBoxBeforeTheWindowIsCentredOnTheScreen()
    {
        QWidget ventana;
        ventana.setGeometry(155, 98, 483, 420);
        QRect donde;
        alAbrirse<QMessageBox>([&](QMessageBox *caja) {
            donde = caja->frameGeometry();
            caja->accept();
        });
        DialogosQt().mensaje(&ventana, QStringLiteral("ERROR"), Icono::critico, QStringLiteral("ERROR !!!"));
        const QPoint centro = ventana.screen()->availableGeometry().center();
        QVERIFY2((donde.center() - centro).manhattanLength() <= 30,
                 qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                .arg(donde.x())
                                .arg(donde.y())
                                .arg(donde.width())
                                .arg(donde.height())));
    }

    // Characters Windows-1252 holds go into the file as typed or pasted,
    // never as look-alikes: the Spanish ordinals above all ("n\u00ba", "2\u00aa"),
    // and the signs that a compatibility mapping would spell out.
    void charactersTheFileHoldsAreStoredAsTypedOrPasted_data()
    {
        QTest::addColumn<bool>("pegado");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }

    void charactersTheFileHoldsAreStoredAsTypedOrPasted()
    {
        QFETCH(bool, pegado);
        const QString escrito = QString::fromUtf8("n\u00ba 1, 2\u00aa, x\u00b2, 5 \u00b5m, \u00bd, \u2026, \u2122");
        EntornoVentana entorno({{QStringLiteral("explorer.dat"), QByteArray("[Uno]\r\nuno\r\n")}});
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Dos"};
        accion(v, "mnuAgregar")->trigger();
        const QByteArray antes = entorno.leer("explorer.dat");
        if (pegado) {
            QApplication::clipboard()->setText(escrito);
            QTest::keySequence(panel(v), QKeySequence::Paste);
        } else {
            teclear(panel(v), escrito);
        }
        QCOMPARE(panel(v)->toPlainText(), escrito);
        listaVisible(v)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(entorno.leer("explorer.dat"), antes + "n\xBA 1, 2\xAA, x\xB2, 5 \xB5m, \xBD, \x85, \x99");
    }

    // A combining mark at the start of a line has no letter before it: it
    // stands on its own, as the "?" of a character the file cannot hold,
    // and the line break before it stays.
    void aMarkAtTheStartOfALineKeepsTheLineBreak_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("metodoDeEntrada");
        QTest::addColumn<QString>("visto");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("after a line break, as a key") << "uno" << false << "uno\n?dos" << QByteArray("uno\r\n?dos");
        QTest::newRow("after a line break, from an input method")
            << "uno" << true << "uno\n?dos" << QByteArray("uno\r\n?dos");
        QTest::newRow("at the start of the pane") << "" << false << "?dos" << QByteArray("?dos");
    }

    void aMarkAtTheStartOfALineKeepsTheLineBreak()
    {
        QFETCH(QString, antes);
        QFETCH(bool, metodoDeEntrada);
        QFETCH(QString, visto);
        QFETCH(QByteArray, bytes);
        EntornoVentana entorno({{QStringLiteral("explorer.dat"), QByteArray("[Uno]\r\nuno\r\n")}});
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Dos"};
        accion(v, "mnuAgregar")->trigger();
        const QByteArray archivo = entorno.leer("explorer.dat");
        if (!antes.isEmpty()) {
            QTest::keyClicks(panel(v), antes);
            QTest::keyClick(panel(v), Qt::Key_Return);
        }
        const QString marca = QString::fromUtf8("\u0301");
        if (metodoDeEntrada) {
            QInputMethodEvent compuesto;
            compuesto.setCommitString(marca);
            QApplication::sendEvent(panel(v), &compuesto);
        } else {
            teclear(panel(v), marca);
        }
        QTest::keyClicks(panel(v), "dos");
        QCOMPARE(panel(v)->toPlainText(), visto);
        listaVisible(v)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(entorno.leer("explorer.dat"), archivo + bytes);
    }
};

QTEST_MAIN(TestTextosVisibles)
#include "test_textos_visibles.moc"
