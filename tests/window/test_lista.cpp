// A title list on its own, headless: it never scrolls sideways.
#include "lista.h"

#include <QApplication>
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

} // namespace

class TestLista : public QObject {
    Q_OBJECT
private slots:
    // A title wider than the list is cut at the list's edge: no horizontal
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

};

QTEST_MAIN(TestLista)
#include "test_lista.moc"
