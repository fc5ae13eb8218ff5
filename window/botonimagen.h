#pragma once

#include <QLabel>

// A transparent label over one icon of the picture strip: it draws nothing
// but takes the mouse over its whole rectangle and acts as a button.
class BotonImagen : public QLabel {
    Q_OBJECT
public:
    explicit BotonImagen(QWidget *padre = nullptr);

signals:
    void click();
    void movimiento();

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
};
