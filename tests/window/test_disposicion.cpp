// The window as designed, at 96 dots per inch: places, stacking, focus
// order, menus and the start-up placement.
#include "entorno_ventana.h"

#include "botonimagen.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <map>

namespace {

const QByteArray unTruco = "[Uno]\r\nlinea 1\r\n[Dos]\r\ndos\r\n";

struct Lugar {
    const char *nombre;
    int izquierda, arriba, ancho, alto;  // twips; ancho -1: sized to its text
};

const Lugar lugares[] = {
    {"Image1", -30, 50, 7305, 650},  // trimmed at start-up
    {"texto", 90, 2520, 7050, 2385},
    {"lblBarra_inferior", 90, 4980, 7095, 345},
    {"lbldate", 1440, 5025, -1, 240},
    {"lbltitulo", 3825, 5025, -1, 240},
    {"lbltime", 5820, 5025, -1, 240},
    {"lblOjo", 90, 5400, 7095, 495},
    {"cmdAgregar", 3030, 2670, 1245, 525},
    {"cmdBorrar", 4020, 720, 765, 525},
    {"Command1", 1890, 1710, 1635, 435},
    {"cmdexplo", 150, 60, 615, 585},
    {"cmdmulti", 720, 0, 615, 675},
    {"cmdcurio", 1260, 60, 585, 585},
    {"cmddos", 1800, 0, 585, 675},
    {"cmdsystem", 2430, 60, 585, 585},
    {"cmdacce", 2970, 60, 585, 585},
    {"cmdinternet", 3510, 60, 615, 585},
    {"cmdescri", 4110, 60, 615, 615},
    {"cmdcarpe", 4710, 60, 585, 585},
    {"cmdword", 5310, 60, 585, 585},
    {"cmdexcel", 5880, 60, 585, 585},
    {"cmdaccess", 6480, 60, 555, 585},
};

int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QWidget *enTwips(const Frmtrucos &v, int x, int y) { return v.centralWidget()->childAt(px(x), px(y)); }

} // namespace

class TestDisposicion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0); }

    void everyControlWhereDesigned()
    {
        EntornoVentana entorno({{"explorer.dat", unTruco}});
        Frmtrucos &v = entorno.abrir();
        QCOMPARE(v.centralWidget()->size(), QSize(483, 396));
        for (const Lugar &l : lugares) {
            const QWidget *c = v.centralWidget()->findChild<QWidget *>(l.nombre);
            QVERIFY2(c, l.nombre);
            const QRect r = c->geometry();
            QCOMPARE(QList<int>({r.x(), r.y(), r.height()}),
                     QList<int>({px(l.izquierda), px(l.arriba), px(l.arriba + l.alto) - px(l.arriba)}));
            if (l.ancho >= 0)
                QCOMPARE(r.width(), px(l.izquierda + l.ancho) - px(l.izquierda));
        }
        // The lists' 1740 twips (116 px) round down to whole rows, as list
        // boxes do: seven rows of 15 px in a frame of 1 px, the hidden lists
        // as the shown one.
        for (const Lista *l : v.findChildren<Lista *>()) {
            QCOMPARE(l->geometry(), QRect(px(90), px(700), px(7050), 107));
            const int marco = 2 * l->frameWidth();
            QCOMPARE(QList<int>({marco, l->alturaFila()}), QList<int>({2, 15}));
            QCOMPARE((l->height() - marco) % l->alturaFila(), 0);
            QVERIFY(px(700 + 1740) - px(700) - l->height() < l->alturaFila());
        }
        const Lista *l = listaVisible(v);
        QCOMPARE(l->viewport()->height(), 7 * l->rectanguloDe(0).height());
        // Status labels fit their text, the left edge fixed.
        QCOMPARE(etiqueta(v, "lbltitulo")->width(), etiqueta(v, "lbltitulo")->sizeHint().width());
        QVERIFY(etiqueta(v, "lbltitulo")->width() > px(105));
        QCOMPARE(v.findChild<QLabel *>("Image1")->geometry().bottom() + 1, px(700));  // the strip ends where the lists begin
    }

    void theStripHitsTheFrontMostButton()
    {
        EntornoVentana entorno({{"explorer.dat", unTruco}});
        Frmtrucos &v = entorno.abrir();
        QCOMPARE(enTwips(v, 1300, 300)->objectName(), QStringLiteral("cmdmulti"));
        QCOMPARE(enTwips(v, 2400, 300), v.findChild<QLabel *>("Image1"));  // the gap between cmddos and cmdsystem
        QCOMPARE(enTwips(v, 740, 300)->objectName(), QStringLiteral("cmdexplo"));
        QCOMPARE(enTwips(v, 1820, 300)->objectName(), QStringLiteral("cmddos"));
        QCOMPARE(enTwips(v, 4715, 300)->objectName(), QStringLiteral("cmdescri"));
        QCOMPARE(enTwips(v, 5300, 300), v.findChild<QLabel *>("Image1"));
        QCOMPARE(enTwips(v, 5890, 300)->objectName(), QStringLiteral("cmdexcel"));
        // A click on a gap does nothing.
        QTest::mouseClick(v.centralWidget(), Qt::LeftButton, {}, QPoint(px(2400), px(300)));
        QCOMPARE(tituloDeCategoria(v), QStringLiteral("Explorador"));
    }

    void focusOrderAndHiddenButtons()
    {
        EntornoVentana entorno({{"explorer.dat", unTruco}, {"multimedia.dat", unTruco}});
        Frmtrucos &v = entorno.abrir();
        QCOMPARE(QApplication::focusWidget(), panel(v));
        QStringList cadena;
        QWidget *w = panel(v);
        do {
            cadena.append(w->objectName());
            w = w->nextInFocusChain();
        } while (w != panel(v) && cadena.size() < 100);
        QStringList enfocables;
        for (const QString &nombre : cadena) {
            const QWidget *c = v.findChild<QWidget *>(nombre);
            if (c && c->isVisible() && c->focusPolicy() != Qt::NoFocus)
                enfocables.append(nombre);
        }
        QCOMPARE(enfocables, QStringList({"texto", "explorer"}));
        v.findChild<QAction *>("mnuMulti")->trigger();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel(v));
        for (const char *nombre : {"cmdAgregar", "cmdBorrar", "Command1"}) {
            const QWidget *b = v.findChild<QWidget *>(nombre);
            QVERIFY(b->isHidden());
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        }
    }

    void menuTree()
    {
        EntornoVentana entorno({{"explorer.dat", unTruco}});
        Frmtrucos &v = entorno.abrir();
        QStringList barra;
        for (const QAction *a : v.menuBar()->actions())
            barra.append(a->text());
        QCOMPARE(barra, QStringList({"&Archivo", "&Autor"}));
        QVERIFY(!v.menuBar()->actions().last()->menu());
        // No item has a shortcut but this program's additions: Ctrl+Z for
        // "Deshacer Borrar", Ctrl+B for "&Buscar Truco..." and F3 for its
        // next result.
        const std::map<QString, QKeySequence> atajos{{"mnuDeshacer", QKeySequence(QKeySequence::Undo)},
                                                     {"mnuBuscar", QKeySequence(Qt::CTRL | Qt::Key_B)},
                                                     {"accSiguiente", QKeySequence(Qt::Key_F3)}};
        for (QAction *a : v.findChildren<QAction *>()) {
            const auto atajo = atajos.find(a->objectName());
            QCOMPARE(a->shortcut(), atajo == atajos.end() ? QKeySequence() : atajo->second);
            QVERIFY(!a->isCheckable());
            // Nothing to undo yet.
            QCOMPARE(a->isEnabled(), a->objectName() != QStringLiteral("mnuDeshacer"));
        }
    }

    void startUpPlacementCaptionAndFrame()
    {
        EntornoVentana entorno({{"explorer.dat", unTruco}});
        Frmtrucos &v = entorno.abrir();
        QCOMPARE(v.windowTitle(), QStringLiteral("Quindelo v.1.0.3"));
        QVERIFY(!(v.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(v.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(v.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(v.minimumSize(), v.maximumSize());
        // The outer window, frame included, centred across and 150 twips
        // (10 pixels) above centre down the screen; within the half pixel
        // that halving and the twips' rounding may take.
        const QRect pantalla = v.screen()->geometry();
        const QRect marco = v.frameGeometry();
        QVERIFY2(marco.height() > v.height(), "the platform draws no frame: the rule cannot be told apart");
        QVERIFY2(qAbs(marco.left() - (pantalla.width() - marco.width()) / 2.0) < 1,
                 qPrintable(QString::number(marco.left())));
        QVERIFY2(qAbs(marco.top() - ((pantalla.height() - marco.height()) / 2.0 - 10)) < 1,
                 qPrintable(QString::number(marco.top())));
        QVERIFY(v.findChild<QTimer *>("Timer1")->isActive());
        QCOMPARE(v.findChild<QTimer *>("Timer1")->interval(), 1000);
        QVERIFY(!etiqueta(v, "lbldate")->text().isEmpty());
        QVERIFY(!etiqueta(v, "lbltime")->text().isEmpty());
    }

    void minimisedStartKeepsTheDesign()
    {
        EntornoVentana entorno({{"explorer.dat", unTruco}});
        Frmtrucos v(entorno.dialogos, entorno.carpeta.path());
        v.setWindowState(Qt::WindowMinimized);
        v.show();
        QCOMPARE(v.windowTitle(), QStringLiteral("Q"));
        QCOMPARE(v.findChild<QLabel *>("Image1")->height(), px(50 + 885) - px(50));
        QCOMPARE(tituloDeCategoria(v), QStringLiteral("Explorador"));
    }

    void accessibleNames()
    {
        EntornoVentana entorno({{"explorer.dat", unTruco}});
        Frmtrucos &v = entorno.abrir();
        QCOMPARE(v.findChild<QWidget *>("cmdcarpe")->accessibleName(), QStringLiteral("Carpeta"));
        QCOMPARE(v.findChild<QWidget *>("word")->accessibleName(), QStringLiteral("Trucos de Microsoft Word"));
        QVERIFY(!panel(v)->accessibleName().isEmpty());
    }
};

QTEST_MAIN(TestDisposicion)
#include "test_disposicion.moc"
