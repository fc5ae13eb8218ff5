// The editing commands: add, delete and save. Each reads the whole data
// file, writes it back with one splice from the trick library, and reloads.
// Text the user typed leaves the pane only into its file, or when the user,
// told that it could not be saved, chooses to discard it.
#include "frmtrucos.h"

#include "cp1252.h"
#include "dialogos.h"
#include "edicion.h"
#include "lista.h"
#include "panel.h"
#include "reescritura.h"
#include "textoqt.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>

using trucos::FalloArchivo;

namespace {

// Why a data file could not be read or written, as the end of a sentence.
QString porque(FalloArchivo fallo, const std::string &ruta, bool escribiendo)
{
    switch (fallo) {
    case FalloArchivo::noExiste:
        return QStringLiteral("el archivo %1 ya no existe").arg(aQt(ruta));
    case FalloArchivo::soloLectura:
        return escribiendo ? QStringLiteral("el archivo %1 o su carpeta son de solo lectura").arg(aQt(ruta))
                           : QStringLiteral("no hay permiso para leer el archivo %1").arg(aQt(ruta));
    case FalloArchivo::discoLleno:
        return QStringLiteral("el disco est\u00e1 lleno");
    case FalloArchivo::ninguno:
    case FalloArchivo::otro:
        break;
    }
    return escribiendo ? QStringLiteral("no se puede escribir el archivo %1").arg(aQt(ruta))
                       : QStringLiteral("no se puede leer el archivo %1").arg(aQt(ruta));
}

QString finesAjenos(const std::string &ruta)
{
    return QStringLiteral("las l\u00edneas del archivo %1 no terminan como las del programa (CR LF), "
                          "y la secci\u00f3n llegar\u00eda hasta el final del archivo")
        .arg(aQt(ruta));
}

} // namespace

bool Frmtrucos::haySeleccion() const
{
    const Lista *visible = listaVisible();
    return visible && visible->currentRow() >= 0 && visible->currentRow() == actual &&
           static_cast<std::size_t>(actual) < secciones.size();
}

void Frmtrucos::rechazarIndiceViejo(const QString &texto)
{
    avisar(texto);
    recargar();
}

void Frmtrucos::avisarArchivoLleno()
{
    dialogos.mensaje(this,
                     QStringLiteral("No se puede agregar otro truco: el archivo %1 ya tiene %2, el m\u00e1ximo.")
                         .arg(aQt(ruta))
                         .arg(trucos::maximoSecciones),
                     Icono::informacion);
}

void Frmtrucos::agregarTruco()
{
    // A text typed into the trick just added is stored before another is added.
    if (!guardarTruco())
        return;
    // One more header than the index can hold would make every later load
    // of this category fail.
    if (secciones.size() >= static_cast<std::size_t>(trucos::maximoSecciones)) {
        avisarArchivoLleno();
        return;
    }
    const QString respuesta = dialogos.entrada(this, QStringLiteral("agregue titulo al truco"));
    const std::string titulo = trucos::limpiarTitulo(trucos::hacia1252(respuesta));
    if (titulo.empty())
        return;
    // The add never creates a file: it reads the file first.
    FalloArchivo fallo = FalloArchivo::ninguno;
    const auto contenido = trucos::leerContenido(ruta, &nroarchivo, &fallo);
    if (!contenido) {
        avisar(QStringLiteral("No se pudo agregar el truco: %1.").arg(porque(fallo, ruta, false)));
        return;
    }
    if (trucos::contarCabeceras(*contenido) >= static_cast<std::size_t>(trucos::maximoSecciones)) {
        avisarArchivoLleno();
        return;
    }
    if (!trucos::reescribir(ruta, trucos::empalmeAgregar(*contenido, titulo), &nroarchivo, &fallo)) {
        avisar(QStringLiteral("No se pudo agregar el truco: %1.").arg(porque(fallo, ruta, true)));
        return;
    }
    agregado = true;
    recargar();
    texto->setFocus(Qt::OtherFocusReason);
    texto->bloquear(false);
}

void Frmtrucos::borrarTruco()
{
    if (!haySeleccion()) {
        dialogos.mensaje(this, QStringLiteral("No hay ning\u00fan truco seleccionado para borrar."),
                         Icono::informacion);
        return;
    }
    const trucos::Seccion &seccion = secciones[static_cast<std::size_t>(actual)];
    if (trucos::finesDeLineaAjenos(seccion)) {
        avisar(QStringLiteral("No se borr\u00f3 nada: %1.").arg(finesAjenos(ruta)));
        return;
    }
    FalloArchivo fallo = FalloArchivo::ninguno;
    const auto contenido = trucos::leerContenido(ruta, &nroarchivo, &fallo);
    if (!contenido) {
        avisar(QStringLiteral("No se pudo borrar el truco: %1.").arg(porque(fallo, ruta, false)));
        return;
    }
    const auto nuevo = trucos::empalmeBorrar(*contenido, secciones, static_cast<std::size_t>(actual));
    if (!nuevo) {
        rechazarIndiceViejo(QStringLiteral("No se borr\u00f3 nada: el archivo %1 cambi\u00f3 desde que "
                                           "se carg\u00f3 la lista. La lista se vuelve a cargar.")
                                .arg(aQt(ruta)));
        return;
    }
    if (!trucos::reescribir(ruta, *nuevo, &nroarchivo, &fallo)) {
        avisar(QStringLiteral("No se pudo borrar el truco: %1.").arg(porque(fallo, ruta, true)));
        return;
    }
    modificado = false;
    recargar();
}

bool Frmtrucos::guardarTruco()
{
    if (!modificado)
        return true;
    texto->bloquear(true);
    const std::optional<QString> fallo = grabarTexto();
    if (!fallo)
        return true;
    const bool conservar = dialogos.pregunta(
        this, QStringLiteral("No se pudo guardar el texto escrito: %1.\n\n"
                             "\u00bfConservarlo en el panel? Si responde No, el texto se pierde.")
                  .arg(*fallo));
    if (conservar)
        return false;
    modificado = false;
    return true;
}

std::optional<QString> Frmtrucos::grabarTexto()
{
    if (!haySeleccion())
        return QStringLiteral("no hay ning\u00fan truco seleccionado");
    const trucos::Seccion seccion = secciones[static_cast<std::size_t>(actual)];
    if (trucos::finesDeLineaAjenos(seccion))
        return finesAjenos(ruta);
    FalloArchivo fallo = FalloArchivo::ninguno;
    const auto contenido = trucos::leerContenido(ruta, &nroarchivo, &fallo);
    if (!contenido)
        return porque(fallo, ruta, false);
    const std::string bytes = trucos::textoDelPanel(texto->document()->toRawText());
    auto nuevo = trucos::empalmeGuardar(*contenido, secciones, static_cast<std::size_t>(actual), bytes);
    if (!nuevo) {
        // Another program changed the file since the list was loaded. Where
        // the trick being typed is still in it, once, the text goes there.
        const trucos::Indice fresco = trucos::leerIndice(ruta, &nroarchivo);
        if (const auto k = trucos::buscarUnica(fresco.secciones, seccion.titulo))
            nuevo = trucos::empalmeGuardar(*contenido, fresco.secciones, *k, bytes);
        if (!nuevo)
            return QStringLiteral("el archivo %1 cambi\u00f3 desde que se carg\u00f3 la lista, y el truco "
                                  "\u00ab%2\u00bb ya no est\u00e1 en \u00e9l")
                .arg(aQt(ruta), trucos::desde1252(trucos::textoDeLista(seccion.titulo)));
    }
    if (!trucos::reescribir(ruta, *nuevo, &nroarchivo, &fallo))
        return porque(fallo, ruta, true);
    modificado = false;
    recargar();
    return std::nullopt;
}

void Frmtrucos::guardarSinPreguntar()
{
    if (!modificado)
        return;
    texto->bloquear(true);
    const std::optional<QString> fallo = grabarTexto();
    if (!fallo)
        return;
    // Kept beside its data file, in the bytes the file would have held; the
    // program never reads such a file back.
    const std::string bytes = trucos::textoDelPanel(texto->document()->toRawText());
    const QString copia = aQt(ruta) + QStringLiteral(".sin-guardar-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                          QStringLiteral(".txt");
    QFile archivo(copia);
    const bool abierta = archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    const bool guardada = abierta &&
                          archivo.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                              static_cast<qint64>(bytes.size()) &&
                          archivo.flush();
    std::fprintf(stderr, "quindelo: no se pudo guardar el texto escrito: %s.\n", fallo->toLocal8Bit().constData());
    if (guardada) {
        std::fprintf(stderr, "quindelo: el texto queda en %s\n", QFile::encodeName(copia).constData());
    } else {
        if (abierta)
            archivo.remove();
        std::fprintf(stderr, "quindelo: tampoco se pudo dejar en su carpeta; es este (Windows-1252):\n");
        std::fwrite(bytes.data(), 1, bytes.size(), stderr);
        std::fputc('\n', stderr);
    }
    modificado = false;
}
