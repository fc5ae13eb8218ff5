#include "etiquetaauto.h"

void EtiquetaAuto::ponerTexto(const QString &texto)
{
    setText(texto);
    resize(sizeHint().width(), height());
}
