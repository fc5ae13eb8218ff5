#pragma once

#include <QString>

// Where the program finds the collection it works on, the same on every
// system once each has said where its places are (sistema_*.cpp):
// - a folder that holds dat/ with trick files is used as it stands: the one
//   the program was started in (a source tree, a folder of the user's), or
//   on Windows its own (the zip, unpacked anywhere);
// - otherwise the user's own copy in the user's data folder, made on the
//   first start from the collection installed with the program, and never
//   replaced afterwards, so updates, package removal and the uninstaller
//   leave the user's tricks alone;
// - a program that is not installed and finds no collection works on the
//   folder it was started in, whose missing dat/ its window then names.
namespace trucos::coleccion {

struct Lugares {
    QString actual;     // the folder the program was started in
    QString programa;   // the folder of its own file where a collection beside it counts (Windows); else empty
    QString instalada;  // the collection installed with the program: coleccion\dat beside it on Windows,
                        // <prefix>/share/quindelo/dat for <prefix>/bin/quindelo on Linux;
                        // empty where the program cannot tell where its own file is
    QString datosUsuario;     // the user's data folder for it, which gets the copy's dat; empty when unknown
    QString sinDatosUsuario;  // why it is unknown, as the end of "Quindelo no puede empezar: "
};

struct Eleccion {
    QString carpeta;  // the folder that holds the dat/ to use; empty on failure
    QString error;    // why there is none, as the end of "Quindelo no puede empezar: "
};

// Whether `carpeta` holds dat/ with at least one trick file in it.
bool tieneColeccion(const QString &carpeta);

// The folder to work on, the user's copy made first where it is missing.
// A copy cut short (a full disk, a crash) never leaves a dat/ that looks
// complete.
Eleccion elegir(const Lugares &lugares);

// The user's data folder for the program on Linux, as the XDG base
// directories define it: $XDG_DATA_HOME/quindelo where that is an absolute
// path (a relative or empty one does not count), else
// $HOME/.local/share/quindelo; empty without an absolute HOME. The rescue
// folder ($XDG_STATE_HOME) follows the same rule.
QString datosXdg(const QString &xdgDataHome, const QString &home);

} // namespace trucos::coleccion
