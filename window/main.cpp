#include "aplicacion.h"
#include "dialogos.h"
#include "fin.h"
#include "frmtrucos.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(tituloAplicacion);
    if (!prepararAplicacion(aplicacion))
        qWarning("Qt's Spanish translation (qtbase_es.qm) was not found: its boxes will say OK and Cancel");
    DialogosQt dialogos;
    // The collection is dat/ below the folder the program is started in.
    Frmtrucos ventana(dialogos, QDir::currentPath());
    atenderElFin(ventana);
    ventana.alCargar();
    ventana.show();
    // Without a window manager nobody else gives the window the keyboard.
    ventana.activateWindow();
    return QApplication::exec();
}
