#include "lista.h"

#include <QMouseEvent>
#include <QSignalBlocker>

Lista::Lista(QWidget *padre) : QListWidget(padre)
{
    // Every title is one line of the same height: Qt then lays out a list
    // of thousands of titles without measuring each one.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    connect(this, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0)
            emit click();
    });
}

void Lista::limpiar()
{
    const QSignalBlocker bloqueo(this);
    clear();
}

void Lista::seleccionar(int fila) { setCurrentRow(fila); }

void Lista::focusInEvent(QFocusEvent *evento)
{
    if (currentRow() >= 0) {
        QListWidget::focusInEvent(evento);
        return;
    }
    // Qt makes the first entry current when a list without one gets the
    // focus; here the focus selects nothing, so undo that quietly.
    const QSignalBlocker bloqueo(selectionModel());
    QListWidget::focusInEvent(evento);
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void Lista::mouseMoveEvent(QMouseEvent *evento)
{
    QListWidget::mouseMoveEvent(evento);
    emit movimiento(evento->position().toPoint(), evento->buttons());
}
