// The window's core: start-up, the category switch, the index load and the
// show, driven through the real widgets.
#include "entorno_ventana.h"

#include "botonimagen.h"
#include "textoqt.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {

const QByteArray dosTrucos = "[Uno]\r\nlinea 1\r\n\r\nlinea 3\r\n[Dos]\r\ntexto dos\r\n";
const QByteArray tresTrucos = "[a]\r\nuno\r\n[b]\r\ndos\r\n[c]\r\ntres\r\n";

QString panel(const Frmtrucos &v) { return v.texto->toPlainText(); }

// What a category switch leaves behind, to compare two ways of switching.
struct Estado {
    QString titulo;
    std::string ruta;
    QString visible;
    QStringList lista;
    int fila;
    QString texto;
    QString foco;
    bool operator==(const Estado &) const = default;
};

Estado estado(const Frmtrucos &v)
{
    const QWidget *foco = QApplication::focusWidget();
    QStringList lista;
    for (int i = 0; i < v.listaVisible()->count(); ++i)
        lista.append(v.listaVisible()->texto(i));
    return {v.lbltitulo->text(), v.ruta,  v.listaVisible()->objectName(), lista,
            v.listaVisible()->currentRow(), panel(v), foco ? foco->objectName() : QString()};
}

} // namespace

class TestFrmtrucos : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsExplorador()
    {
        EntornoVentana entorno({{"explorer.dat", "prologo\r\n" + dosTrucos}});
        Frmtrucos &v = entorno.abrir();
        QCOMPARE(v.lbltitulo->text(), QStringLiteral("Explorador"));
        QCOMPARE(v.ruta, std::string("dat/explorer.dat"));
        QCOMPARE(v.listaVisible(), v.findChild<Lista *>("explorer"));
        for (const Lista *l : v.listas)
            QCOMPARE(l->isVisible(), l->objectName() == "explorer");
        QCOMPARE(entorno.titulos(v.listaVisible()), QStringList({"Uno", "Dos"}));
        QCOMPARE(v.listaVisible()->currentRow(), 0);
        QCOMPARE(panel(v), QStringLiteral("linea 1\n\nlinea 3\n"));
        QCOMPARE(v.actual, 0);
        QCOMPARE(v.cantidad(), 2);
        QCOMPARE(v.secciones[1].posicion, 44);
        QVERIFY(!v.modificado);
        QVERIFY(v.texto->bloqueado());
        QCOMPARE(QApplication::focusWidget(), v.texto);
        QVERIFY(entorno.dialogos.mensajes.isEmpty());
    }

    void selectingATitleShowsItsTrick()
    {
        EntornoVentana entorno({{"explorer.dat", dosTrucos}});
        Frmtrucos &v = entorno.abrir();
        Lista *l = v.listaVisible();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->rectanguloDe(1).center());
        QCOMPARE(v.actual, 1);
        QCOMPARE(panel(v), QStringLiteral("texto dos\n"));
        QCOMPARE(QApplication::focusWidget(), l);
        QTest::keyClick(l, Qt::Key_Up);
        QCOMPARE(v.actual, 0);
        QCOMPARE(panel(v), QStringLiteral("linea 1\n\nlinea 3\n"));
    }

    void buttonAndMenuItemSwitchAlike()
    {
        const std::map<QString, QByteArray> archivos{{"explorer.dat", dosTrucos}, {"multimedia.dat", tresTrucos}};
        Estado porBoton, porMenu;
        {
            EntornoVentana entorno(archivos);
            Frmtrucos &v = entorno.abrir();
            QTest::mouseClick(v.findChild<BotonImagen *>("cmdmulti"), Qt::LeftButton);
            porBoton = estado(v);
        }
        {
            EntornoVentana entorno(archivos);
            Frmtrucos &v = entorno.abrir();
            v.findChild<QAction *>("mnuMulti")->trigger();
            porMenu = estado(v);
        }
        QCOMPARE(porBoton.titulo, QStringLiteral("Multimedia"));
        QCOMPARE(porBoton.lista, QStringList({"a", "b", "c"}));
        QCOMPARE(porBoton.texto, QStringLiteral("uno\n"));
        QCOMPARE(porBoton.foco, QStringLiteral("multimedia"));
        QVERIFY(porBoton == porMenu);
    }

    void explorerSwitchKeepsTheFocus()
    {
        EntornoVentana entorno({{"explorer.dat", dosTrucos}, {"dos.dat", tresTrucos}});
        Frmtrucos &v = entorno.abrir();
        v.findChild<QAction *>("mnuDos")->trigger();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dos"));
        v.texto->setFocus();
        v.findChild<QAction *>("mnuExplo")->trigger();
        QCOMPARE(QApplication::focusWidget(), v.texto);
        QCOMPARE(v.lbltitulo->text(), QStringLiteral("Explorador"));
        // The current category's button rebuilds its list from the file.
        entorno.escribir("explorer.dat", tresTrucos);
        QTest::mouseClick(v.findChild<BotonImagen *>("cmdexplo"), Qt::LeftButton);
        QCOMPARE(entorno.titulos(v.listaVisible()), QStringList({"a", "b", "c"}));
    }

    void tabMovesBetweenTheVisibleListAndThePane()
    {
        EntornoVentana entorno({{"explorer.dat", dosTrucos}});
        Frmtrucos &v = entorno.abrir();
        QCOMPARE(QApplication::focusWidget(), v.texto);
        QTest::keyClick(v.texto, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("explorer"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), v.texto);
        QTest::keyClick(v.texto, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("explorer"));
        QCOMPARE(panel(v), QStringLiteral("linea 1\n\nlinea 3\n"));  // no tab typed
    }

    void fileWithoutSections()
    {
        EntornoVentana entorno({{"explorer.dat", dosTrucos}, {"word.dat", "solo prologo\r\n"}});
        Frmtrucos &v = entorno.abrir();
        v.findChild<QAction *>("mnuWord")->trigger();
        QCOMPARE(entorno.dialogos.mensajes.size(), 1);
        const auto &m = entorno.dialogos.mensajes.first();
        QCOMPARE(m.texto, QStringLiteral("No hay secciones en el fichero: dat/word.dat"));
        QCOMPARE(m.icono, Icono::ninguno);
        QCOMPARE(m.titulo, QStringLiteral("Quindelo"));
        QCOMPARE(v.listaVisible()->count(), 0);
        QCOMPARE(v.lbltitulo->text(), QStringLiteral("Microsoft Word"));
        QCOMPARE(panel(v), QString());
        QVERIFY(!v.modificado);
    }

    void missingFileOrFolder()
    {
        for (bool sinCarpeta : {false, true}) {
            EntornoVentana entorno({});
            if (sinCarpeta)
                QDir(entorno.carpeta.path()).rmdir("dat");
            Frmtrucos &v = entorno.abrir();
            QCOMPARE(entorno.dialogos.mensajes.size(), 1);
            const auto &m = entorno.dialogos.mensajes.first();
            // The folder it looked in and the program's own file, as they are here.
            QCOMPARE(m.texto, QStringLiteral("Se ha producido un error, archivo no encontrado o archivo corrupto - "
                                             "verifique que la carpeta dat se encuentra dentro de la carpeta "
                                             "%1, desde la que se ejecut\u00f3 el archivo test_frmtrucos")
                                  .arg(QDir(entorno.carpeta.path()).canonicalPath()));
            QCOMPARE(m.icono, Icono::critico);
            QCOMPARE(m.titulo, QStringLiteral("ERROR !!!"));
            QCOMPARE(v.listaVisible()->count(), 0);
            QCOMPARE(v.cantidad(), 0);
            QCOMPARE(panel(v), QString());
        }
    }

    void oneCharacterHeaderStopsTheLoad()
    {
        EntornoVentana entorno({{"explorer.dat", dosTrucos}, {"excel.dat", "[a]\r\nuno\r\n[b]\r\n[\r\n[c]\r\n"}});
        Frmtrucos &v = entorno.abrir();
        v.findChild<QAction *>("mnuExcel")->trigger();
        QCOMPARE(entorno.dialogos.mensajes.size(), 1);
        QCOMPARE(entorno.dialogos.mensajes.first().titulo, QStringLiteral("ERROR !!!"));
        QCOMPARE(entorno.titulos(v.listaVisible()), QStringList({"a", "b"}));
        QCOMPARE(v.cantidad(), 3);
        // The list took the focus, and that selected nothing.
        QCOMPARE(QApplication::focusWidget(), v.listaVisible());
        QCOMPARE(v.listaVisible()->currentRow(), -1);
        QCOMPARE(panel(v), QString());
        QVERIFY(!v.modificado);
    }

    void loadAfterAnAddSelectsTheLastTitle()
    {
        EntornoVentana entorno({{"explorer.dat", tresTrucos}});
        Frmtrucos &v = entorno.abrir();
        v.agregado = true;
        v.recargar();
        QCOMPARE(v.actual, 2);
        QCOMPARE(v.listaVisible()->currentRow(), 2);
        QCOMPARE(panel(v), QStringLiteral("tres\n"));
        QVERIFY(!v.agregado);
    }

    void reloadWithAnUnknownCaptionDoesNothing()
    {
        EntornoVentana entorno({{"explorer.dat", dosTrucos}});
        Frmtrucos &v = entorno.abrir();
        entorno.escribir("explorer.dat", tresTrucos);
        v.lbltitulo->setText("Carpetas y Archivos");
        v.recargar();
        QCOMPARE(entorno.titulos(v.listaVisible()), QStringList({"Uno", "Dos"}));
        v.lbltitulo->setText("Explorador");
        v.recargar();
        QCOMPARE(entorno.titulos(v.listaVisible()), QStringList({"a", "b", "c"}));
    }

    void minimiseAndExit()
    {
        EntornoVentana entorno({{"explorer.dat", dosTrucos}});
        Frmtrucos &v = entorno.abrir();
        v.findChild<QAction *>("mnuMinimizar")->trigger();
        QVERIFY(v.windowState() & Qt::WindowMinimized);
        v.findChild<QAction *>("mnuSalir")->trigger();
        QVERIFY(!v.isVisible());
    }

    void veryLongLinesAreShownCut()
    {
        const QByteArray titulo(100000, 't');
        const QByteArray linea(1000000, 'x');
        const QByteArray bytes = "[" + titulo + "]\r\ncorta\r\n" + linea + "\r\n[b]\r\n";
        EntornoVentana entorno({{"explorer.dat", bytes}});
        Frmtrucos &v = entorno.abrir();
        const QString listado = v.listaVisible()->texto(0);
        QCOMPARE(listado.size(), 4097);
        QVERIFY(listado.endsWith(QChar(0x2026)));
        const QStringList lineas = panel(v).split('\n');
        QCOMPARE(lineas[0], QStringLiteral("corta"));
        QCOMPARE(lineas[1], QString(4096, 'x') + QChar(0x2026));
        QCOMPARE(v.secciones[0].titulo.size(), std::size_t(100002));  // the index keeps it whole
        QCOMPARE(entorno.leer("explorer.dat"), bytes);
    }

    // "&Archivo" and "&Autor" share the access key: every Alt+A, from
    // whichever control, opens the menu with "&Trucos" highlighted, and
    // never the About box.
    void altAOpensTheMenuEveryTime()
    {
        EntornoVentana entorno({{"explorer.dat", dosTrucos}});
        Frmtrucos &v = entorno.abrir();
        QWidget *const controles[] = {v.texto, v.listaVisible(), v.texto, v.texto, v.listaVisible()};
        for (QWidget *control : controles) {
            control->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(control, Qt::Key_A, Qt::AltModifier);
            QTRY_COMPARE(QApplication::activePopupWidget(), v.mnuArchivo);
            QCOMPARE(v.mnuArchivo->activeAction(), v.mnuTrucos->menuAction());
            QVERIFY(entorno.dialogos.mensajes.isEmpty());
            // Escape closes the menu, and a second one leaves the menu bar.
            QTest::keyClick(v.mnuArchivo, Qt::Key_Escape);
            QTRY_VERIFY(!v.mnuArchivo->isVisible());
            QTest::keyClick(v.menuBar(), Qt::Key_Escape);
            QTRY_COMPARE(QApplication::focusWidget(), control);
        }
        // After Escape the bar keeps the keyboard; a letter there is no shortcut.
        QTest::keyClick(v.texto, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), v.mnuArchivo);
        QTest::keyClick(v.mnuArchivo, Qt::Key_Escape);
        QTRY_VERIFY(!v.mnuArchivo->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        QVERIFY(entorno.dialogos.mensajes.isEmpty());
    }

    void autorIsReachedWithTheArrowKeys()
    {
        EntornoVentana entorno({{"explorer.dat", dosTrucos}});
        Frmtrucos &v = entorno.abrir();
        QTest::keyClick(v.texto, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), v.mnuArchivo);
        QTest::keyClick(v.mnuArchivo, Qt::Key_Escape);
        QTRY_VERIFY(!v.mnuArchivo->isVisible());
        QVERIFY(entorno.dialogos.mensajes.isEmpty());
        QTest::keyClick(v.menuBar(), Qt::Key_Right);
        QCOMPARE(v.menuBar()->activeAction(), v.findChild<QAction *>("mnuHelp"));
        QVERIFY(entorno.dialogos.mensajes.isEmpty());
        QTest::keyClick(v.menuBar(), Qt::Key_Return);
        QTRY_COMPARE(entorno.dialogos.mensajes.size(), 1);
        QCOMPARE(entorno.dialogos.mensajes.first().icono, Icono::informacion);
        QVERIFY(entorno.dialogos.mensajes.first().texto.startsWith(QStringLiteral("QUINDELO\r\n")));
    }

    // Alt+A while typing a new trick is no loss of the pane's focus: nothing
    // is saved or reloaded, so the next menu command still acts on the trick
    // the user is writing.
    void altAWhileTypingSavesNothing()
    {
        EntornoVentana entorno({{"explorer.dat", dosTrucos}});
        Frmtrucos &v = entorno.abrir();
        entorno.dialogos.respuestas = {"Tres"};
        v.findChild<QAction *>("mnuAgregar")->trigger();
        const QByteArray conTres = entorno.leer("explorer.dat");
        QCOMPARE(v.listaVisible()->currentRow(), 2);
        QTest::keyClicks(v.texto, "hola");
        QVERIFY(v.modificado);
        QTest::keyClick(v.texto, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), v.mnuArchivo);
        QCOMPARE(entorno.leer("explorer.dat"), conTres);
        QVERIFY(v.modificado);
        QCOMPARE(v.listaVisible()->currentRow(), 2);
        QCOMPARE(v.texto->toPlainText(), QStringLiteral("hola"));
        QTest::keyClick(v.mnuArchivo, Qt::Key_Escape);
        QTRY_VERIFY(!v.mnuArchivo->isVisible());
        QCOMPARE(entorno.leer("explorer.dat"), conTres);
        QVERIFY(v.modificado);
    }

    void objectNamesAndMenuOrder()
    {
        EntornoVentana entorno({{"explorer.dat", dosTrucos}});
        Frmtrucos &v = entorno.abrir();
        for (const trucos::Categoria &c : trucos::categorias) {
            QVERIFY(v.findChild<Lista *>(aQt(c.lista)));
            QVERIFY(v.findChild<BotonImagen *>(aQt(c.boton)));
        }
        QStringList trucos;
        for (const QAction *a : v.mnuTrucos->actions())
            trucos.append(a->text());
        QCOMPARE(trucos, QStringList({"Accesorios", "Carpetas y Archivos", "D.O.S.", "Escritorio",
                                      "Explorador", "Internet", "Microsoft Access", "Microsoft Excel",
                                      "Microsoft Word", "Multimedia", "Sistema", "Varios"}));
        QStringList archivo;
        for (const QAction *a : v.mnuArchivo->actions())
            archivo.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(archivo, QStringList({"&Trucos", "-", "Agregar Truco", "Borrar Truco", "-", "&Minimizar", "&Salir"}));
        for (const char *nombre : {"cmdAgregar", "cmdBorrar", "Command1"})
            QVERIFY(!v.findChild<QWidget *>(nombre)->isVisible());
    }
};

QTEST_MAIN(TestFrmtrucos)
#include "test_frmtrucos.moc"
