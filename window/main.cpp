#include "aplicacion.h"
#include "dialogos.h"
#include "fin.h"
#include "frmtrucos.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(tituloAplicacion);
    if (!prepararAplicacion(aplicacion))
        qWarning("Qt's Spanish translation (qtbase_es.qm) was not found: its boxes will say OK and Cancel");
    DialogosQt dialogos;
    Frmtrucos ventana(dialogos);
    atenderElFin(ventana);
    ventana.alCargar();
    ventana.show();
    // Without a window manager nobody else gives the window the keyboard.
    ventana.activateWindow();
    return QApplication::exec();
}
