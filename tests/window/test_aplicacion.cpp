// What the program shows outside its own controls: Qt's boxes, menus and
// tooltips speak Spanish and use the window's sans-serif face, whatever the
// locale and whatever the system's generic families resolve to.
#include "aplicacion.h"
#include "dialogos.h"
#include "panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QToolTip>

namespace {

QStringList textos(const QList<QAction *> &acciones)
{
    QStringList lista;
    for (const QAction *a : acciones) {
        if (!a->isSeparator())
            lista.append(a->text().section(QLatin1Char('\t'), 0, 0));
    }
    return lista;
}

QString boton(QDialogButtonBox *caja, QDialogButtonBox::StandardButton cual)
{
    return caja && caja->button(cual) ? caja->button(cual)->text().remove(QLatin1Char('&')) : QString();
}

} // namespace

class TestAplicacion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(prepararAplicacion(*qApp)); }

    void boxesSaySpanish()
    {
        QMessageBox mensaje;
        mensaje.setStandardButtons(QMessageBox::Ok);
        QCOMPARE(mensaje.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("Aceptar"));

        QInputDialog entrada;
        entrada.setInputMode(QInputDialog::TextInput);
        entrada.show();
        QDialogButtonBox *botones = entrada.findChild<QDialogButtonBox *>();
        QCOMPARE(boton(botones, QDialogButtonBox::Ok), QStringLiteral("Aceptar"));
        QCOMPARE(boton(botones, QDialogButtonBox::Cancel), QStringLiteral("Cancelar"));
    }

    // The title box, as the window shows it: its size fixed, its field the one
    // that takes the keys.
    void theTitleBoxCannotBeResized()
    {
        QSize menor, mayor;
        QTimer::singleShot(0, [&] {
            QWidget *caja = QApplication::activeModalWidget();
            QVERIFY(caja);
            menor = caja->minimumSize();
            mayor = caja->maximumSize();
            caja->close();
        });
        DialogosQt().entrada(nullptr, QStringLiteral("agregue titulo al truco"), QStringLiteral("Quindelo"));
        QVERIFY(!menor.isEmpty());
        QCOMPARE(mayor, menor);
    }

    void thePanesContextMenuSaysSpanish()
    {
        Panel texto;
        texto.bloquear(false);
        texto.setPlainText(QStringLiteral("algo"));
        const std::unique_ptr<QMenu> menu(texto.createStandardContextMenu());
        const QStringList dichos = textos(menu->actions());
        for (const char *ingles : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
            QVERIFY2(!dichos.contains(QLatin1String(ingles)), qPrintable(dichos.join(u'|')));
        QVERIFY2(dichos.contains(QStringLiteral("&Deshacer")), qPrintable(dichos.join(u'|')));
    }

    // Menus, tooltips and boxes are top-level windows that do not take the
    // window's font; they get the same named face from the application.
    void everythingOutsideTheWindowUsesItsFace()
    {
        QMenu menu;
        menu.addAction(QStringLiteral("Agregar Truco"));
        QCOMPARE(QFontInfo(menu.font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(QToolTip::font()).family(), QStringLiteral("Liberation Sans"));
        QMessageBox mensaje(QMessageBox::Information, QStringLiteral("Quindelo"), QStringLiteral("QUINDELO"));
        mensaje.show();
        const QLabel *etiqueta = mensaje.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(etiqueta);
        QCOMPARE(QFontInfo(etiqueta->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(mensaje.button(QMessageBox::Ok)->font()).family(), QStringLiteral("Liberation Sans"));
        QInputDialog entrada;
        entrada.show();
        QCOMPARE(QFontInfo(entrada.font()).family(), QStringLiteral("Liberation Sans"));
    }

    // The box that asks after a failed save whether to keep the typed text.
    // Whoever backs out of it, by Escape or by its close button, or presses
    // Return, keeps the text: only its other button throws the text away.
    // Its buttons speak Spanish.
    void theQuestionBoxKeepsTheTextUnlessToldOtherwise_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("conservar");
        QTest::newRow("Escape") << "Escape" << true;
        QTest::newRow("close button") << "close" << true;
        QTest::newRow("Return") << "Return" << true;
        QTest::newRow("the other button") << "other" << false;
    }

    void theQuestionBoxKeepsTheTextUnlessToldOtherwise()
    {
        QFETCH(QString, como);
        QFETCH(bool, conservar);
        QStringList botones;
        bool respondida = false;
        QTimer::singleShot(0, [&] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(caja);
            for (const QAbstractButton *b : caja->buttons())
                botones.append(b->text().remove(QLatin1Char('&')));
            // Keys go where the user's keys go: to the button with the focus.
            QWidget *foco = caja->focusWidget() ? caja->focusWidget() : caja;
            if (como == QLatin1String("Escape")) {
                QTest::keyClick(foco, Qt::Key_Escape);
            } else if (como == QLatin1String("Return")) {
                QTest::keyClick(foco, Qt::Key_Return);
            } else if (como == QLatin1String("close")) {
                caja->close();
            } else {
                for (QAbstractButton *b : caja->buttons()) {
                    if (b != caja->defaultButton()) {
                        b->click();
                        break;
                    }
                }
            }
            respondida = !caja->isVisible();
            if (!respondida)
                caja->done(0);  // the test goes on, and fails below
        });
        QWidget ventana;
        ventana.show();
        const bool si = DialogosQt().pregunta(
            &ventana, QStringLiteral("No se pudo guardar el texto escrito: el disco est\u00e1 lleno."),
            QStringLiteral("Quindelo"));
        QVERIFY2(respondida, "the box did not close");
        QCOMPARE(si, conservar);
        botones.sort();
        QCOMPARE(botones, QStringList({QStringLiteral("No"), QStringLiteral("S\u00ed")}));
    }
};

QTEST_MAIN(TestAplicacion)
#include "test_aplicacion.moc"
