// A title list on its own, headless: it shows whole rows, never scrolls
// sideways, and shows where the keyboard focus is.
#include "lista.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace {

std::vector<trucos::Seccion> secciones(const QStringList &titulos)
{
    std::vector<trucos::Seccion> lista;
    for (const QString &t : titulos)
        lista.push_back({"[" + t.toStdString() + "]", 1});
    return lista;
}

QStringList numerados(int n, const QString &ultimo = {})
{
    QStringList titulos;
    for (int i = 1; i <= n; ++i)
        titulos.append(QStringLiteral("Truco %1").arg(i));
    if (!ultimo.isEmpty())
        titulos.append(ultimo);
    return titulos;
}

// A list and a line edit in one active window, so that the focus can be
// put in the list and taken out of it.
struct Ventana {
    QWidget marco;
    Lista *lista = nullptr;
    QLineEdit *otro = nullptr;

    Ventana(const QStringList &titulos, QRect lugar = QRect(6, 47, 470, 116))
    {
        lista = new Lista(&marco);
        lista->setGeometry(lugar);
        otro = new QLineEdit(&marco);
        otro->setGeometry(6, 200, 470, 24);
        marco.resize(483, 240);
        const auto todo = secciones(titulos);
        lista->llenar(todo, todo.size());
        marco.show();
        marco.activateWindow();
        if (!QTest::qWaitForWindowActive(&marco))
            qWarning("the window did not become active");
    }
};

int alturaDeFila(const Lista &l) { return l.rectanguloDe(0).height(); }

// The pixels where two pictures of the same size differ.
QRegion diferencias(const QImage &a, const QImage &b)
{
    QRegion distintos;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                distintos += QRect(x, y, 1, 1);
    return distintos;
}

QImage foto(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

class TestLista : public QObject {
    Q_OBJECT
private slots:
    // The height rounds down to whole rows plus the frame; top, left and
    // width stay as asked. A list too low for one row keeps its height.
    void showsWholeRows_data()
    {
        QTest::addColumn<int>("filasMas");  // the height asked, in rows and...
        QTest::addColumn<int>("pixeles");   // ...pixels more, frame included
        QTest::addColumn<int>("filas");     // whole rows shown
        QTest::newRow("exactly seven") << 7 << 0 << 7;
        QTest::newRow("seven and a half") << 7 << 7 << 7;
        QTest::newRow("one pixel short of eight") << 8 << -1 << 7;
        QTest::newRow("one") << 1 << 0 << 1;
        QTest::newRow("one and a bit") << 1 << 3 << 1;
    }
    void showsWholeRows()
    {
        QFETCH(int, filasMas);
        QFETCH(int, pixeles);
        QFETCH(int, filas);
        Ventana muestra(numerados(20));
        const int fila = alturaDeFila(*muestra.lista);
        const int marco = muestra.lista->height() - muestra.lista->viewport()->height();
        QVERIFY(fila > 0 && marco > 0);

        const QRect pedido(6, 47, 470, marco + filasMas * fila + pixeles);
        Ventana v(numerados(20), pedido);
        Lista *l = v.lista;
        QCOMPARE(l->geometry(), QRect(pedido.topLeft(), QSize(pedido.width(), marco + filas * fila)));
        QCOMPARE(l->viewport()->height(), filas * fila);
        QCOMPARE(l->height() - l->viewport()->height(), 2 * l->frameWidth());
        // Scrolled to the end, the last title is whole at the bottom.
        l->seleccionar(l->count() - 1);
        QCOMPARE(l->rectanguloDe(l->count() - 1).bottom(), l->viewport()->height() - 1);
        QCOMPARE(l->rectanguloDe(l->count() - filas).top(), 0);
    }

    void aListTooLowForOneRowKeepsItsHeight()
    {
        Ventana muestra(numerados(3));
        const int alto = muestra.lista->height() - muestra.lista->viewport()->height() + alturaDeFila(*muestra.lista) - 1;
        Ventana v(numerados(3), QRect(6, 47, 470, alto));
        QCOMPARE(v.lista->height(), alto);
    }

    // A list placed while hidden and shown later, and an empty one, round
    // the same way; another font rounds the height asked, not the last one.
    void roundsHiddenEmptyAndRefontedListsFromTheHeightAsked()
    {
        Ventana v(numerados(20));
        const QRect pedido(6, 47, 470, 116);
        const int alto = v.lista->height();
        QVERIFY(alto < 116);

        auto *oculta = new Lista(&v.marco);
        oculta->hide();
        oculta->setGeometry(pedido);
        oculta->show();
        QCOMPARE(oculta->geometry(), v.lista->geometry());
        auto *vacia = new Lista(&v.marco);
        vacia->setGeometry(pedido);
        vacia->show();
        QCOMPARE(vacia->geometry(), v.lista->geometry());

        // Each font rounds the 116 pixels asked for; rounding the height
        // the last font left would give fewer rows for some of them.
        const int marco = v.lista->height() - v.lista->viewport()->height();
        const QFont normal = v.lista->font();
        bool otroQueElUltimo = false;
        for (double factor : {2.5, 2.0, 1.7, 1.5, 1.3}) {
            const int antes = v.lista->height();
            QFont grande = normal;
            grande.setPointSizeF(normal.pointSizeF() * factor);
            v.lista->setFont(grande);
            const int fila = alturaDeFila(*v.lista);
            QCOMPARE(v.lista->height(), marco + (116 - marco) / fila * fila);
            QCOMPARE(v.lista->viewport()->height() % fila, 0);
            otroQueElUltimo = otroQueElUltimo || v.lista->height() != marco + (antes - marco) / fila * fila;
        }
        QVERIFY(otroQueElUltimo);
        v.lista->setFont(normal);
        QCOMPARE(v.lista->height(), alto);
    }

    // A title wider than the list ends at the list's edge: no horizontal
    // scroll bar, whether the wide title is the last (as right after an add)
    // or not, and nothing the user does moves the view sideways.
    void neverScrollsSideways_data()
    {
        const QString largo = QStringLiteral("Un titulo mucho mas ancho que la lista ").repeated(6);
        QTest::addColumn<QStringList>("titulos");
        QTest::newRow("the wide title last") << numerados(3, largo);
        QTest::newRow("the wide title first") << (QStringList{largo} + numerados(3));
        QTest::newRow("many, the wide title last") << numerados(40, largo);
    }
    void neverScrollsSideways()
    {
        QFETCH(QStringList, titulos);
        Ventana v(titulos);
        Lista *l = v.lista;
        const int ancho = l->viewport()->width();
        const auto sinDesplazar = [&] {
            QVERIFY(!l->horizontalScrollBar()->isVisible());
            QCOMPARE(l->horizontalScrollBar()->value(), 0);
            for (int fila = 0; fila < l->count(); ++fila) {
                const QRect r = l->rectanguloDe(fila);
                QCOMPARE(QList<int>({r.left(), r.width()}), QList<int>({0, ancho}));
            }
        };
        l->seleccionar(0);
        l->seleccionar(l->count() - 1);
        sinDesplazar();
        l->setFocus();
        for (Qt::Key tecla : {Qt::Key_Right, Qt::Key_End, Qt::Key_Left, Qt::Key_Home, Qt::Key_Right})
            QTest::keyClick(l, tecla);
        sinDesplazar();
        QWheelEvent rueda(QPointF(10, 10), l->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(-120, 0),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(l->viewport(), &rueda);
        sinDesplazar();
    }

    // The focus shows as a dotted rectangle around the current row, or
    // around the first row's place when no row is current; the rest of the
    // list looks the same with and without the focus.
    void theFocusCanBeSeen_data()
    {
        QTest::addColumn<int>("actual");
        QTest::addColumn<int>("marcada");
        QTest::newRow("a current row") << 2 << 2;
        QTest::newRow("the first row current") << 0 << 0;
        QTest::newRow("no current row") << -1 << 0;
    }
    void theFocusCanBeSeen()
    {
        QFETCH(int, actual);
        QFETCH(int, marcada);
        Ventana v(numerados(10));
        Lista *l = v.lista;
        if (actual >= 0)
            l->seleccionar(actual);
        v.otro->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return v.otro->hasFocus(); }));
        const QImage sinFoco = foto(l->viewport());
        l->setFocus(Qt::TabFocusReason);
        QVERIFY(l->hasFocus());
        QCOMPARE(l->currentRow(), actual);
        const QImage conFoco = foto(l->viewport());

        const QRect fila = l->rectanguloDe(marcada);
        const QRegion distintos = diferencias(sinFoco, conFoco);
        QVERIFY2(!distintos.isEmpty(), "the list looks the same with the focus as without it");
        QCOMPARE(distintos.boundingRect(), fila);
        // Dotted: every other pixel along each edge of the rectangle, in the
        // colour the row's text is drawn in, so that it stands out as the
        // text does.
        const QPalette &p = l->palette();
        const QRgb tinta = (actual == marcada ? p.color(QPalette::HighlightedText) : p.color(QPalette::Text)).rgb();
        const auto punteado = [&](QPoint desde, QPoint paso, int largo) {
            for (int i = 0; i < largo; ++i) {
                const QPoint a = desde + i * paso;
                const bool punto = conFoco.pixel(a) == tinta;
                if (i > 0 && punto == (conFoco.pixel(a - paso) == tinta))
                    return false;
            }
            return true;
        };
        QVERIFY(punteado(fila.topLeft(), QPoint(1, 0), fila.width()));
        QVERIFY(punteado(fila.bottomLeft(), QPoint(1, 0), fila.width()));
        QVERIFY(punteado(fila.topLeft(), QPoint(0, 1), fila.height()));
        QVERIFY(punteado(fila.topRight(), QPoint(0, 1), fila.height()));

        // Leaving takes the mark away again.
        v.otro->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return v.otro->hasFocus(); }));
        QCOMPARE(foto(l->viewport()), sinFoco);
    }

    void theMarkFollowsTheCurrentRow()
    {
        Ventana v(numerados(10));
        Lista *l = v.lista;
        l->seleccionar(1);
        l->setFocus(Qt::TabFocusReason);
        const QImage antes = foto(l->viewport());
        QTest::keyClick(l, Qt::Key_Down);
        QCOMPARE(l->currentRow(), 2);
        const QImage despues = foto(l->viewport());
        QCOMPARE(diferencias(antes, despues).boundingRect(), l->rectanguloDe(1).united(l->rectanguloDe(2)));
    }
};

QTEST_MAIN(TestLista)
#include "test_lista.moc"
