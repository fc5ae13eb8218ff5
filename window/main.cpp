#include "aplicacion.h"
#include "dialogos.h"
#include "fin.h"
#include "frmtrucos.h"

#include <QApplication>
#include <QDir>

#if defined(Q_OS_WIN)
#include "coleccion.h"

#include <QStandardPaths>
#endif

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(tituloAplicacion);
    if (!prepararAplicacion(aplicacion))
        qWarning("Qt's Spanish translation (qtbase_es.qm) was not found: its boxes will say OK and Cancel");
    DialogosQt dialogos;
#if defined(Q_OS_WIN)
    // Started from the Start menu the program works on the user's own copy
    // of the collection; from a folder that holds one, on that folder.
    const coleccion::Eleccion eleccion = coleccion::elegir(
        {QDir::currentPath(), QCoreApplication::applicationDirPath(),
         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)});
    if (eleccion.carpeta.isEmpty()) {
        dialogos.mensaje(nullptr, QStringLiteral("Quindelo no puede empezar: ") + eleccion.error, Icono::critico,
                         tituloAplicacion);
        return 1;
    }
    Frmtrucos ventana(dialogos, eleccion.carpeta);
#else
    // The collection is dat/ below the folder the program is started in.
    Frmtrucos ventana(dialogos, QDir::currentPath());
#endif
    atenderElFin(ventana);
    ventana.alCargar();
    ventana.show();
    // Without a window manager nobody else gives the window the keyboard.
    ventana.activateWindow();
    return QApplication::exec();
}
