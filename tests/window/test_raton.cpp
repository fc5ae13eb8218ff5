// Hover hints, the About box, and the pane's clipboard guard within the
// program, headless.
#include "entorno_ventana.h"

#include "botonimagen.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>

namespace {

QByteArray muchos(int n)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes += "[Truco numero " + QByteArray::number(i) + " con un titulo largo]\r\nx\r\n";
    return bytes;
}

void moverSobre(QWidget *w, QPoint punto, Qt::MouseButtons botones = Qt::NoButton)
{
    QMouseEvent mover(QEvent::MouseMove, punto, w->mapToGlobal(punto), Qt::NoButton, botones, Qt::NoModifier);
    QApplication::sendEvent(w, &mover);
}

} // namespace

class TestRaton : public QObject {
    Q_OBJECT
private slots:
    void buttonHintsKeepTheirBlanks()
    {
        EntornoVentana entorno({{"explorer.dat", muchos(2)}});
        Frmtrucos &v = entorno.abrir();
        const std::pair<const char *, QString> filas[] = {
            {"cmdinternet", "  INTERNET Y CORREO  "},
            {"cmdcarpe", "  CARPETAS Y ARCHIVOS "},
            {"cmddos", "  D.O.S.  "},
        };
        for (const auto &[nombre, pista] : filas) {
            auto *boton = v.findChild<BotonImagen *>(nombre);
            QCOMPARE(boton->toolTip(), QString());
            moverSobre(boton, QPoint(5, 5));
            QCOMPARE(boton->toolTip(), pista);
        }
        QCOMPARE(v.findChild<BotonImagen *>("cmdcarpe")->toolTip().size(), 22);
    }

    void listHintIsTheEntryUnderThePointer()
    {
        EntornoVentana entorno({{"explorer.dat", muchos(30)}, {"word.dat", "solo prologo\r\n"}});
        Frmtrucos &v = entorno.abrir();
        Lista *l = listaVisible(v);
        QWidget *area = l->viewport();
        const QPoint tercero = l->rectanguloDe(2).center();
        moverSobre(area, tercero);
        QCOMPARE(l->toolTip(), QStringLiteral("Truco numero 3 con un titulo largo"));

        // With a button down the hint stays as it was.
        moverSobre(area, l->rectanguloDe(0).center(), Qt::LeftButton);
        QCOMPARE(l->toolTip(), QStringLiteral("Truco numero 3 con un titulo largo"));

        // Scrolled so that entry 10 is the first one shown.
        l->verticalScrollBar()->setValue(9);
        moverSobre(area, QPoint(10, 3));
        QCOMPARE(l->toolTip(), QStringLiteral("Truco numero 10 con un titulo largo"));
    }

    void noHintOffTheEntries()
    {
        EntornoVentana entorno({{"explorer.dat", muchos(2)}, {"word.dat", "solo prologo\r\n"}});
        Frmtrucos &v = entorno.abrir();
        Lista *l = listaVisible(v);
        moverSobre(l->viewport(), l->rectanguloDe(0).center());
        QVERIFY(!l->toolTip().isEmpty());
        const QPoint debajo(10, l->viewport()->height() - 2);
        moverSobre(l->viewport(), debajo);
        QCOMPARE(l->toolTip(), QString());
        // The list-box message's answer: the nearest entry, marked as off it.
        QCOMPARE(l->elementoDesdePunto(debajo.x() + debajo.y() * 65536), 0x10000 | 1);

        v.findChild<QAction *>("mnuWord")->trigger();
        Lista *vacia = listaVisible(v);
        moverSobre(vacia->viewport(), QPoint(10, 5));
        QCOMPARE(vacia->toolTip(), QString());
        QCOMPARE(vacia->elementoDesdePunto(10 + 5 * 65536), 0x10000);
    }

    void mouseOverThePaneEmptiesTheClipboard()
    {
        EntornoVentana entorno({{"explorer.dat", muchos(2)}});
        Frmtrucos &v = entorno.abrir();
        QClipboard *portapapeles = QGuiApplication::clipboard();
        for (auto hacer : {+[](QWidget *w) { moverSobre(w, QPoint(20, 20)); },
                           +[](QWidget *w) { QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 20)); },
                           +[](QWidget *w) { QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(20, 20)); }}) {
            portapapeles->setText(QStringLiteral("secreto"));
            QCOMPARE(portapapeles->text(), QStringLiteral("secreto"));
            hacer(panel(v)->viewport());
            QCOMPARE(portapapeles->text(), QString());
        }
        // Locked or not makes no difference.
        panel(v)->bloquear(false);
        portapapeles->setText(QStringLiteral("secreto"));
        QTest::mouseClick(panel(v)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(portapapeles->text(), QString());
    }

    void aboutBox()
    {
        EntornoVentana entorno({{"explorer.dat", muchos(2)}});
        Frmtrucos &v = entorno.abrir();
        const QString antes = panel(v)->toPlainText();
        v.findChild<QAction *>("mnuHelp")->trigger();
        QCOMPARE(entorno.dialogos.mensajes.size(), 1);
        const auto &m = entorno.dialogos.mensajes.first();
        QCOMPARE(m.icono, Icono::informacion);
        QCOMPARE(m.titulo, QStringLiteral("Quindelo"));
        QCOMPARE(m.texto.count(QStringLiteral("\r\n")), 13);
        const QStringList lineas = m.texto.split(QStringLiteral("\r\n"));
        QCOMPARE(lineas.size(), 14);
        QCOMPARE(lineas.first(), QStringLiteral("QUINDELO"));
        QVERIFY(lineas[3].startsWith("http://"));
        QCOMPARE(lineas[4], QString());
        for (int i = 0; i < 14; ++i) {
            QCOMPARE(lineas[i].isEmpty(), i == 4);
            QCOMPARE(lineas[i].contains('\r') || lineas[i].contains('\n'), false);
            if (i >= 5)
                QCOMPARE(lineas[i], lineas[i].toUpper());
        }
        QVERIFY(!m.texto.endsWith('\n'));
        // The box leaves the window as it was.
        QCOMPARE(tituloDeCategoria(v), QStringLiteral("Explorador"));
        QCOMPARE(panel(v)->toPlainText(), antes);
        QCOMPARE(listaVisible(v)->currentRow(), 0);
    }
};

QTEST_MAIN(TestRaton)
#include "test_raton.moc"
