// The editing commands: add, delete and save. Each reads the whole data
// file, writes it back with one splice from the trick library, and reloads.
#include "frmtrucos.h"

#include "cp1252.h"
#include "dialogos.h"
#include "edicion.h"
#include "lista.h"
#include "panel.h"
#include "reescritura.h"
#include "textoqt.h"

#include <QPushButton>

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

void Frmtrucos::agregarTruco()
{
    // A text typed into the trick just added is stored before another is added.
    if (!guardarTruco())
        return;
    const QString respuesta = dialogos.entrada(this, QStringLiteral("agregue titulo al truco"));
    const std::string titulo = trucos::limpiarTitulo(trucos::hacia1252(respuesta));
    if (titulo.empty())
        return;
    // Any failure ends the add quietly, and the add never creates a file.
    const auto contenido = trucos::leerContenido(ruta, &nroarchivo);
    if (!contenido || !trucos::reescribir(ruta, trucos::empalmeAgregar(*contenido, titulo), &nroarchivo))
        return;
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
    const auto contenido = trucos::leerContenido(ruta, &nroarchivo);
    if (!contenido) {
        avisar(QStringLiteral("No se pudo borrar el truco: no se puede leer el archivo %1.").arg(aQt(ruta)));
        return;
    }
    const auto nuevo = trucos::empalmeBorrar(*contenido, secciones, static_cast<std::size_t>(actual));
    if (!nuevo) {
        rechazarIndiceViejo(QStringLiteral("No se borr\u00f3 nada: el archivo %1 cambi\u00f3 desde que "
                                           "se carg\u00f3 la lista. La lista se vuelve a cargar.")
                                .arg(aQt(ruta)));
        return;
    }
    if (!trucos::reescribir(ruta, *nuevo, &nroarchivo)) {
        avisar(QStringLiteral("No se pudo borrar el truco: no se puede escribir el archivo %1.").arg(aQt(ruta)));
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
    const QString escrito = texto->document()->toRawText();
    const QString sinGuardar = QStringLiteral(" El texto escrito sigue en el panel.");
    if (!haySeleccion()) {
        avisar(QStringLiteral("No se pudo guardar el texto: no hay ning\u00fan truco seleccionado.") + sinGuardar);
        modificado = false;
        return false;
    }
    const auto contenido = trucos::leerContenido(ruta, &nroarchivo);
    if (!contenido) {
        avisar(QStringLiteral("No se pudo guardar el truco: no se puede leer el archivo %1.").arg(aQt(ruta)) +
               sinGuardar);
        return false;
    }
    const std::string bytes = trucos::textoDelPanel(escrito);
    const auto nuevo = trucos::empalmeGuardar(*contenido, secciones, static_cast<std::size_t>(actual), bytes);
    if (!nuevo) {
        // The reload shows a trick of the fresh index; the typed text goes
        // back into the pane, locked and not pending, for the user to copy:
        // saving it into whatever trick the fresh index selected would be worse.
        rechazarIndiceViejo(QStringLiteral("No se guard\u00f3 el texto: el archivo %1 cambi\u00f3 desde "
                                           "que se carg\u00f3 la lista. La lista se vuelve a cargar.")
                                .arg(aQt(ruta)) + sinGuardar);
        texto->setPlainText(QString(escrito).replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
        modificado = false;
        return false;
    }
    if (!trucos::reescribir(ruta, *nuevo, &nroarchivo)) {
        avisar(QStringLiteral("No se pudo guardar el truco: no se puede escribir el archivo %1 "
                              "(puede ser de solo lectura, o el disco estar lleno).")
                   .arg(aQt(ruta)) + sinGuardar);
        return false;
    }
    modificado = false;
    recargar();
    return true;
}
