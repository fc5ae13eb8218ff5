// Shows the launcher's failure message in a box, for a user who started the
// program from the desktop's menu and will never see its standard error.
//   quindelo-aviso TEXT
#include "aplicacion.h"
#include "dialogos.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(tituloAplicacion);
    if (argc != 2)
        return 2;
    prepararAplicacion(aplicacion);
    QMessageBox::critical(nullptr, tituloAplicacion, QString::fromLocal8Bit(argv[1]));
    return 0;
}
