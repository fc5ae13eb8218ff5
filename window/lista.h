#pragma once

#include <QListWidget>

// A category's list of titles. Its click() comes whenever the selected entry
// changes, by the user or by seleccionar(), and runs before seleccionar()
// returns; emptying the list or giving it the focus never raises it.
class Lista : public QListWidget {
    Q_OBJECT
public:
    explicit Lista(QWidget *padre = nullptr);

    void limpiar();
    void seleccionar(int fila);

signals:
    void click();
    // The pointer moved over the list (position in the list's pixels).
    void movimiento(QPoint posicion, Qt::MouseButtons botones);

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
};
