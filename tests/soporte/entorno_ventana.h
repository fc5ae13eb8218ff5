#pragma once

#include "dialogos_grabados.h"
#include "etiquetaauto.h"
#include "frmtrucos.h"
#include "lista.h"
#include "otros_lugares.h"
#include "panel.h"
#include "rutas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

// The window's controls, found as a user's tools find them: by objectName.
inline Panel *panel(const QWidget &v) { return v.findChild<Panel *>(QStringLiteral("texto")); }
// The pane's text.
inline QString textoDe(const QWidget &v) { return panel(v)->toPlainText(); }
inline Lista *listaVisible(const QWidget &v)
{
    for (Lista *l : v.findChildren<Lista *>()) {
        if (!l->isHidden())
            return l;
    }
    return nullptr;
}
inline EtiquetaAuto *etiqueta(const QWidget &v, const char *nombre)
{
    return v.findChild<EtiquetaAuto *>(QString::fromLatin1(nombre));
}
inline QString tituloDeCategoria(const QWidget &v) { return etiqueta(v, "lbltitulo")->text(); }
inline QMenu *menu(const QWidget &v, const char *nombre) { return v.findChild<QMenu *>(QString::fromLatin1(nombre)); }
inline QAction *accion(const QWidget &v, const char *nombre)
{
    return v.findChild<QAction *>(QString::fromLatin1(nombre));
}

// Types text that QTest's key clicks cannot spell (beyond ASCII).
inline void teclear(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsada);
    }
}

// A click on a row of a list, as the mouse makes it.
inline void clicEnTitulo(Lista *l, int fila)
{
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->rectanguloDe(fila).center());
}

// A text that names a data file, as the window's boxes name it: the
// table's backslash on Windows ("dat\explorer.dat"), a slash elsewhere.
inline QString comoEnLasCajas(QString texto)
{
    return texto.replace(QStringLiteral("dat/"), QString::fromStdString(rutas::nativa("dat/")));
}

// A program's file name as the boxes give it: with its ".exe" on Windows.
inline QString archivoDelPrograma(const QString &nombre)
{
    return QString::fromStdString(rutas::programa(nombre.toStdString()));
}

// A path as Qt names it, for the system's calls, and back.
inline std::filesystem::path caminoDe(const QString &ruta) { return std::filesystem::path(ruta.toStdU16String()); }
inline QString rutaDe(const std::filesystem::path &camino) { return QString::fromStdU16String(camino.u16string()); }

// A folder with a dat/ of the given files, and the window started on it as
// the program starts it. The folder is a temporary one, inside `dentroDe`
// when given. Its name holds letters beyond ASCII, one of them in no
// Windows-1252 (the Greek omega), so that every path the window shows or
// opens is one a user's folder may have.
class EntornoVentana {
public:
    explicit EntornoVentana(const std::map<QString, QByteArray> &archivos, const QString &dentroDe = QString())
        : carpeta((dentroDe.isEmpty() ? QDir::tempPath() : dentroDe) + QStringLiteral("/quindelo-\u00f1\u03a9-XXXXXX")),
          propia(QDir::tempPath() + QStringLiteral("/quindelo-propia-XXXXXX"))
    {
        QDir(carpeta.path()).mkdir(QStringLiteral("dat"));
        for (const auto &[nombre, bytes] : archivos)
            escribir(nombre, bytes);
        // The user's own folder is the test's, never on a small disk the
        // folder above may be on.
        variables.poner(rutas::variablePropia(), propia.path().toStdString());
    }

    // The program's folder inside the user's own.
    QString carpetaPropia() const
    {
        return propia.path() + QLatin1Char('/') + QString::fromLatin1(rutas::subcarpetaPropia());
    }

    // The rescue files of explorer.dat, beside it and in the user's own
    // folder, by full path.
    QStringList rescates() const
    {
        QStringList rutas;
        for (const QString &lugar : {carpeta.path() + QStringLiteral("/dat"), carpetaPropia()}) {
            for (const QString &nombre :
                 QDir(lugar).entryList({QStringLiteral("explorer.dat.sin-guardar-*.txt")}, QDir::Files))
                rutas.append(lugar + QLatin1Char('/') + nombre);
        }
        return rutas;
    }
    static QByteArray leerRuta(const QString &ruta)
    {
        QFile archivo(ruta);
        archivo.open(QIODevice::ReadOnly);
        return archivo.readAll();
    }

    Frmtrucos &abrir()
    {
        ventana = std::make_unique<Frmtrucos>(dialogos, carpeta.path());
        ventana->show();
        ventana->activateWindow();
        if (!QTest::qWaitForWindowActive(ventana.get()))
            qWarning("the window did not become active");
        return *ventana;
    }

    QString ruta(const QString &nombre) const { return carpeta.path() + QStringLiteral("/dat/") + nombre; }
    // dat/, or a file in it, for the system's calls.
    std::filesystem::path camino(const QString &nombre = QString()) const
    {
        const std::filesystem::path dat = caminoDe(carpeta.path() + QStringLiteral("/dat"));
        return nombre.isEmpty() ? dat : dat / caminoDe(nombre);
    }

    void escribir(const QString &nombre, const QByteArray &bytes) const
    {
        QFile archivo(ruta(nombre));
        archivo.open(QIODevice::WriteOnly);
        archivo.write(bytes);
    }

    // A file that is not there holds no bytes (and is not read: Qt would
    // warn of a read on a file it could not open).
    QByteArray leer(const QString &nombre) const
    {
        QFile archivo(ruta(nombre));
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    }

    // Whether a typed text is still pending while its save keeps failing:
    // a close then asks again, and the answer "keep" keeps the window open.
    bool cierreVuelveAPreguntar()
    {
        const qsizetype antes = dialogos.cuestiones.size();
        dialogos.siNo.prepend(true);
        const bool cerrada = ventana->close();
        return !cerrada && dialogos.cuestiones.size() == antes + 1;
    }

    QStringList titulos(const Lista *lista) const
    {
        QStringList textos;
        for (int i = 0; i < lista->count(); ++i)
            textos.append(lista->texto(i));
        return textos;
    }

    QTemporaryDir carpeta;
    QTemporaryDir propia;
    // Given back once the window, which comes after it, has gone.
    Variables variables;
    DialogosGrabados dialogos;
    std::unique_ptr<Frmtrucos> ventana;
};
