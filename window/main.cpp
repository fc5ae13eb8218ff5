#include "dialogos.h"
#include "frmtrucos.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(tituloAplicacion);
    DialogosQt dialogos;
    Frmtrucos ventana(dialogos);
    ventana.alCargar();
    ventana.show();
    return QApplication::exec();
}
