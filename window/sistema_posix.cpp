#include "sistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/auxv.h>

namespace sistema {

namespace {

// The program's own file, its links followed, as the system started it:
// installed, <prefix>/bin/quindelo. Asked of the kernel's word to the
// process (the path it was started by), which needs neither /proc nor Qt.
QString archivoDelPrograma()
{
    const auto *ruta = reinterpret_cast<const char *>(::getauxval(AT_EXECFN));
    return ruta ? QFileInfo(QFile::decodeName(ruta)).canonicalFilePath() : QString();
}

QString variable(const char *nombre) { return QFile::decodeName(qgetenv(nombre)); }

} // namespace

Qt::WindowFlags marcoFijo() { return {}; }

bool hayPantalla()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Started in a folder that holds a collection, the program works there;
// installed and started from anywhere else, on the user's own copy in the
// XDG data folder, made from the collection the package put in
// <prefix>/share/quindelo/dat. Only the start folder can hold a collection
// of its own: the program's is bin/.
trucos::coleccion::Eleccion coleccionAlEmpezar()
{
    trucos::coleccion::Lugares lugares;
    lugares.actual = QDir::currentPath();
    // Where the program's own file cannot be told, nothing installed can be
    // found either: the start folder and the user's copy still count.
    if (const QString programa = archivoDelPrograma(); !programa.isEmpty()) {
        const QDir prefijo(QFileInfo(QFileInfo(programa).path()).path());
        lugares.instalada = prefijo.filePath(QStringLiteral("share/quindelo/dat"));
    }
    const QString casa = variable("HOME");
    lugares.datosUsuario = trucos::coleccion::datosXdg(variable("XDG_DATA_HOME"), casa);
    const QString sinCasa = QStringLiteral("no se sabe cu\u00e1l es la carpeta personal: ");
    lugares.sinDatosUsuario = casa.isEmpty() ? sinCasa + QStringLiteral("HOME no est\u00e1 definida")
                                             : sinCasa + QStringLiteral("HOME (%1) no es una ruta absoluta").arg(casa);
    return trucos::coleccion::elegir(lugares);
}

} // namespace sistema
