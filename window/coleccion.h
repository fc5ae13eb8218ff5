#pragma once

#include <QString>

// Where the program finds the collection it works on, on Windows, as the
// Linux launcher (packaging/quindelo.sh) decides it there:
// - a folder that holds dat\ with trick files, the one it was started in
//   or its own (the zip, unpacked anywhere), is used as it stands;
// - otherwise the user's own copy in the application data folder, made on
//   the first start from the collection the installer put beside the
//   program (coleccion\dat\), and never replaced afterwards, so updates and
//   the uninstaller leave the user's tricks alone;
// - a program that is not installed and finds no collection works on the
//   folder it was started in, whose missing dat\ its window then names.
namespace coleccion {

struct Lugares {
    QString actual;        // the folder the program was started in
    QString programa;      // the folder of its own file
    QString datosUsuario;  // the user's data folder for it: ...\AppData\Roaming\Quindelo
};

struct Eleccion {
    QString carpeta;  // the folder that holds the dat\ to use; empty on failure
    QString error;    // why there is none, as the end of "Quindelo no puede empezar: "
};

// Whether `carpeta` holds dat\ with at least one trick file in it.
bool tieneColeccion(const QString &carpeta);

// The folder to work on, the user's copy made first where it is missing.
// A copy cut short (a full disk) never leaves a dat\ that looks complete.
Eleccion elegir(const Lugares &lugares);

} // namespace coleccion
