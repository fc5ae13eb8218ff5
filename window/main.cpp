#include "aplicacion.h"
#include "dialogos.h"
#include "fin.h"
#include "frmtrucos.h"
#include "sistema.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(tituloAplicacion);
    // Where the collection lives is settled before Qt opens the display, so
    // that a start that cannot begin says why where there is none as well.
    const trucos::coleccion::Eleccion eleccion = sistema::coleccionAlEmpezar();
    if (eleccion.carpeta.isEmpty()) {
        std::fprintf(stderr, "quindelo: %s\n", eleccion.error.toLocal8Bit().constData());
        if (!sistema::hayPantalla())
            return 1;
    }
    QApplication aplicacion(argc, argv);
    if (!prepararAplicacion(aplicacion))
        qWarning("Qt's Spanish translation (qtbase_es.qm) was not found: its boxes will say OK and Cancel");
    DialogosQt dialogos;
    // Started from the desktop's menu, nobody reads standard error.
    if (eleccion.carpeta.isEmpty()) {
        dialogos.mensaje(nullptr, QStringLiteral("Quindelo no puede empezar: ") + eleccion.error, Icono::critico,
                         tituloAplicacion);
        return 1;
    }
    Frmtrucos ventana(dialogos, eleccion.carpeta);
    atenderElFin(ventana);
    ventana.show();
    // Without a window manager nobody else gives the window the keyboard.
    ventana.activateWindow();
    return QApplication::exec();
}
