#pragma once

#include "indice.h"

#include <QListView>

#include <cstdint>
#include <vector>

class ModeloTitulos;

// A category's list of titles. Its click() comes whenever the current entry
// changes, by the user or by seleccionar(), and runs before seleccionar()
// returns; emptying the list or giving it the focus never raises it.
//
// It behaves as a Windows list box does: it keeps one selected entry, shows whole
// rows only (its height rounds down to whole rows plus the frame), scrolls
// only up and down (a title wider than the list ends in an ellipsis at its
// edge; the hint shows it whole), and marks the row that has the keyboard
// focus with a dotted rectangle.
class Lista : public QListView {
    Q_OBJECT
public:
    explicit Lista(QWidget *padre = nullptr);

    void limpiar();
    // Empties the list, then lists the first `cuantas` entries of the index.
    void llenar(const std::vector<trucos::Seccion> &secciones, std::size_t cuantas);
    void seleccionar(int fila);
    // Makes `fila` the selected entry again without a click(): for undoing
    // a choice that could not be carried out.
    void volverA(int fila);
    int currentRow() const { return currentIndex().row(); }
    // The entry the list shows as selected; -1 when none is.
    int filaSeleccionada() const;
    int count() const;
    QString texto(int fila) const;
    QRect rectanguloDe(int fila) const;
    // The height of every row, from the list's font alone.
    int alturaFila() const;

    // The entry under a point of the list's client area, asked the way the
    // Windows list-box message LB_ITEMFROMPOINT asks it: `posicion` holds x in its low 16 bits
    // and y in its high 16 bits, in pixels. The low 16 bits of the answer are
    // the entry nearest to the point, counted from the list's first entry
    // whatever it is scrolled to; the high 16 bits are 0 when the point lies
    // on that entry and 1 when it lies on none.
    std::int32_t elementoDesdePunto(std::int32_t posicion) const;

signals:
    void click();
    // The pointer moved over the list; its place in twips.
    void movimiento(Qt::MouseButtons botones, double xTwips, double yTwips);

protected:
    // As a list box, the list keeps its one selected entry: a click on the
    // blank area below the rows, or a Ctrl+click or Ctrl+Space on the
    // selected row, leaves the selection as it is.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &indice,
                                                         const QEvent *evento = nullptr) const override;
    bool event(QEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;

private:
    // Takes the height the list now has as the one asked for, unless it is
    // the rounded height this list gave itself, and rounds it.
    void seguirAltura();
    void redondearAltura();

    ModeloTitulos *modelo;
    int altoPedido = -1;         // the height asked for, before the rounding
    int altoRedondeado = -1;     // the height the rounding gave
    bool callada = false;        // volverA() is moving the selection
    unsigned llenados = 0;       // times the list was emptied or filled
};
