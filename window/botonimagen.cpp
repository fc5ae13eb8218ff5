#include "botonimagen.h"

#include <QMouseEvent>

BotonImagen::BotonImagen(QWidget *padre) : QLabel(padre)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

// Taking the press makes the release, and so the click, come here too.
void BotonImagen::mousePressEvent(QMouseEvent *evento) { evento->accept(); }

void BotonImagen::mouseReleaseEvent(QMouseEvent *evento)
{
    QLabel::mouseReleaseEvent(evento);
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit click();
}

void BotonImagen::mouseMoveEvent(QMouseEvent *evento)
{
    QLabel::mouseMoveEvent(evento);
    emit movimiento();
}
