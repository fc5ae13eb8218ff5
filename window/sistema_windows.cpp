#include "sistema.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <vector>

namespace sistema {

namespace {

// The folder of the program's own file, as the system loaded it; asked
// before Qt's application exists, which would otherwise answer.
QString carpetaDelPrograma()
{
    std::vector<wchar_t> ruta(MAX_PATH);
    for (;;) {
        const DWORD largo = ::GetModuleFileNameW(nullptr, ruta.data(), static_cast<DWORD>(ruta.size()));
        if (largo == 0)
            return {};
        if (largo < ruta.size())
            return QFileInfo(QString::fromWCharArray(ruta.data(), static_cast<int>(largo))).path();
        ruta.resize(ruta.size() * 2);
    }
}

} // namespace

Qt::WindowFlags marcoFijo() { return Qt::MSWindowsFixedSizeDialogHint; }

bool hayPantalla() { return true; }

// Started from the Start menu the program works on the user's own copy of
// the collection, in the application data folder (...\AppData\Roaming\Quindelo),
// made from the one the installer put in coleccion\dat beside the program;
// from a folder that holds one, or beside one (the unpacked zip), on that
// folder.
trucos::coleccion::Eleccion coleccionAlEmpezar()
{
    trucos::coleccion::Lugares lugares;
    lugares.actual = QDir::currentPath();
    lugares.programa = carpetaDelPrograma();
    if (!lugares.programa.isEmpty())
        lugares.instalada = QDir(lugares.programa).filePath(QStringLiteral("coleccion/dat"));
    lugares.datosUsuario = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    lugares.sinDatosUsuario = QStringLiteral("no se sabe cu\u00e1l es la carpeta de datos del usuario");
    return trucos::coleccion::elegir(lugares);
}

} // namespace sistema
