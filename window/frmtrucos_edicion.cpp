// The editing commands as the window shows them: the session adds, deletes
// and saves; here its answers become the list, the pane and the boxes.
// Text the user typed leaves the pane into its file, into a rescue file
// beside it, by a delete of its trick, or, when not even a rescue file can
// be written, by the user's choice.
#include "frmtrucos.h"

#include "cp1252.h"
#include "dialogos.h"
#include "edicion.h"
#include "lista.h"
#include "panel.h"
#include "recorte.h"
#include "rutavisible.h"
#include "textofallo.h"
#include "textoqt.h"

#include <cstdio>

using trucos::FalloArchivo;
using trucos::Rechazo;
using trucos::ResultadoEdicion;

QString Frmtrucos::porque(const ResultadoEdicion &resultado) const
{
    const QString ruta = aQt(sesion.ruta());
    switch (resultado.rechazo) {
    case Rechazo::ninguno:
    case Rechazo::lleno:
        break;
    case Rechazo::sinSeleccion:
        return QStringLiteral("no hay ning\u00fan truco seleccionado");
    case Rechazo::finesAjenos:
        return QStringLiteral("las l\u00edneas del archivo %1 no terminan como las del programa (CR LF), "
                              "y la secci\u00f3n llegar\u00eda hasta el final del archivo")
            .arg(ruta);
    case Rechazo::cambiado:
        return QStringLiteral("el archivo %1 cambi\u00f3 desde que se carg\u00f3 la lista, y el truco "
                              "\u00ab%2\u00bb ya no est\u00e1 en \u00e9l")
            .arg(ruta, trucos::desde1252(sesion.tituloActual()));
    case Rechazo::conflicto:
        return QStringLiteral("el archivo %1 cambi\u00f3 desde que se carg\u00f3 la lista, y el truco "
                              "\u00ab%2\u00bb tiene en \u00e9l un texto que esta ventana no mostr\u00f3")
            .arg(ruta, trucos::desde1252(sesion.tituloActual()));
    case Rechazo::nadaQueDeshacer:
        return QStringLiteral("no hay ning\u00fan truco borrado en esta categor\u00eda");
    case Rechazo::otroContenido:
        return QStringLiteral("el archivo %1 cambi\u00f3 despu\u00e9s de borrar el truco \u00ab%2\u00bb")
            .arg(ruta, trucos::desde1252(sesion.tituloBorrado()));
    case Rechazo::archivo:
        break;
    }
    return trucos::textoDeFallo(resultado.fallo, resultado.escribiendo, ruta);
}

namespace {

QString textoArchivoLleno(const std::string &ruta)
{
    return QStringLiteral("No se puede agregar otro truco: el archivo %1 ya tiene %2, el m\u00e1ximo.")
        .arg(aQt(ruta))
        .arg(trucos::maximoSecciones);
}

} // namespace

void Frmtrucos::agregarTruco()
{
    // A text typed into the trick just added is stored before another is added.
    if (!guardarPendiente())
        return;
    if (const ResultadoEdicion posible = sesion.puedeAgregar(); !posible) {
        if (posible.rechazo == Rechazo::lleno)
            dialogos.mensaje(this, textoArchivoLleno(sesion.ruta()), Icono::informacion);
        else
            avisar(QStringLiteral("No se pudo agregar el truco: %1.").arg(porque(posible)));
        return;
    }
    const QString respuesta = dialogos.entrada(this, QStringLiteral("agregue titulo al truco"));
    const std::string titulo = trucos::limpiarTitulo(trucos::hacia1252(respuesta));
    if (titulo.empty())
        return;
    const ResultadoEdicion hecho = sesion.agregar(titulo);
    if (hecho.rechazo == Rechazo::lleno) {
        dialogos.mensaje(this, textoArchivoLleno(sesion.ruta()), Icono::informacion);
        return;
    }
    if (!hecho) {
        avisar(QStringLiteral("No se pudo agregar el truco: %1.").arg(porque(hecho)));
        return;
    }
    // The pane opens for typing only over the new trick, shown.
    if (!mostrarCarga(true) || filaSeleccionada() != static_cast<int>(sesion.secciones().size()) - 1)
        return;
    texto->setFocus(Qt::OtherFocusReason);
    texto->bloquear(false);
}

void Frmtrucos::borrarTruco()
{
    const ResultadoEdicion hecho = sesion.borrar(filaSeleccionada());
    switch (hecho.rechazo) {
    case Rechazo::ninguno:
        actualizarDeshacer();
        mostrarCarga();
        return;
    case Rechazo::sinSeleccion:
        dialogos.mensaje(this, QStringLiteral("No hay ning\u00fan truco seleccionado para borrar."),
                         Icono::informacion);
        return;
    case Rechazo::finesAjenos:
        avisar(QStringLiteral("No se borr\u00f3 nada: %1.").arg(porque(hecho)));
        return;
    case Rechazo::cambiado:
        avisar(QStringLiteral("No se borr\u00f3 nada: el archivo %1 cambi\u00f3 desde que "
                              "se carg\u00f3 la lista. La lista se vuelve a cargar.")
                   .arg(aQt(sesion.ruta())));
        // The reload replaces the pane: a text typed there is dealt with first.
        if (guardarPendiente())
            recargar();
        return;
    case Rechazo::archivo:
    case Rechazo::lleno:
    case Rechazo::conflicto:
    case Rechazo::nadaQueDeshacer:
    case Rechazo::otroContenido:
        avisar(QStringLiteral("No se pudo borrar el truco: %1.").arg(porque(hecho)));
        return;
    }
}

void Frmtrucos::descartarTexto()
{
    sesion.descartar();
    // The pane shows what the file holds for the trick, never the dropped text.
    texto->mostrar(textoParaPanel(sesion.releerMostrado(), largoVisibleMaximo));
    texto->bloquear(true);
}

bool Frmtrucos::guardarPendiente()
{
    if (!sesion.pendiente())
        return true;
    texto->bloquear(true);
    const std::string bytes = textoDelPanel(texto->document()->toRawText());
    const ResultadoEdicion hecho = sesion.guardar(bytes, filaSeleccionada());
    if (hecho) {
        mostrarCarga();
        return true;
    }
    // Kept, the text stays as editable as it was, so the user can finish it
    // once the fault is gone; set aside, it is in a file of its own before
    // it leaves the pane. Only when no place at all can hold it may it be
    // lost, and only by the user's second choice.
    const bool conservar = dialogos.pregunta(
        this, QStringLiteral("No se pudo guardar el texto escrito: %1.\n\n"
                             "\u00bfConservarlo en el panel? Si responde No, el texto se guarda aparte, "
                             "en un archivo junto a %2 o, si all\u00ed no se puede, en otra carpeta, "
                             "y se quita del panel.")
                  .arg(porque(hecho), aQt(sesion.ruta())));
    // The box ran events: an end from outside may have dealt with the text.
    if (!sesion.pendiente())
        return true;
    if (conservar) {
        texto->bloquear(false);
        return false;
    }
    const trucos::PuestaASalvo puesta = sesion.apartar(bytes, trucos::marcaDeTiempo(), hecho);
    if (puesta.aSalvo()) {
        descartarTexto();
        dialogos.mensaje(this,
                         QStringLiteral("El texto escrito queda en el archivo %1.").arg(rutaVisible(puesta.rescate)),
                         Icono::informacion);
        return true;
    }
    const bool conservarAun = dialogos.pregunta(
        this, QStringLiteral("Tampoco se pudo guardar aparte: %1.\n\n"
                             "\u00bfConservarlo en el panel? Si responde No, el texto se pierde.")
                  .arg(trucos::textoDeFallo(puesta.falloRescate, true, aQt(sesion.ruta()))));
    if (!sesion.pendiente())
        return true;
    if (conservarAun) {
        texto->bloquear(false);
        return false;
    }
    descartarTexto();
    return true;
}

bool Frmtrucos::guardarSinPreguntar(Final final)
{
    if (!sesion.pendiente())
        return true;
    const bool ventana = final == Final::conVentana;
    const std::string bytes = textoDelPanel(texto->document()->toRawText());
    const trucos::PuestaASalvo puesta = sesion.ponerASalvo(bytes, filaSeleccionada(), trucos::marcaDeTiempo());
    using Destino = trucos::PuestaASalvo::Destino;
    if (puesta.destino == Destino::archivo) {
        if (ventana)
            mostrarCarga();
        return true;
    }
    std::fprintf(stderr, "quindelo: no se pudo guardar el texto escrito: %s.\n",
                 porque(puesta.guardado).toLocal8Bit().constData());
    if (puesta.destino == Destino::rescate) {
        // Nobody is asked or told now: the next start names the file.
        std::fprintf(stderr, "quindelo: el texto queda en %s\n", rutaVisible(puesta.rescate).toLocal8Bit().constData());
        if (ventana)
            descartarTexto();
        return true;
    }
    // Nowhere but here: it stays pending, and as editable as after an add,
    // in a window that lives on; a later end tries again.
    std::fprintf(stderr, "quindelo: tampoco se pudo guardar aparte (%s); es este (Windows-1252):\n",
                 trucos::textoDeFallo(puesta.falloRescate, true, aQt(sesion.ruta())).toLocal8Bit().constData());
    const std::string rescate = sesion.textoRescatado(bytes);
    std::fwrite(rescate.data(), 1, rescate.size(), stderr);
    std::fputc('\n', stderr);
    if (ventana)
        texto->bloquear(false);
    return false;
}

void Frmtrucos::deshacerBorrado()
{
    const trucos::Categoria *categoria = sesion.categoriaBorrada();
    if (!categoria) {
        dialogos.mensaje(this, QStringLiteral("No hay ning\u00fan truco borrado que volver a poner."),
                         Icono::informacion);
        return;
    }
    // The undo works on the deleted trick's own category, as its menu item
    // would show it.
    if (categoria != sesion.categoria()) {
        cambiarCategoria(*categoria);
        if (categoria != sesion.categoria())
            return;
    } else if (!guardarPendiente()) {
        return;
    }
    std::size_t fila = 0;
    const ResultadoEdicion hecho = sesion.deshacerBorrar(fila);
    if (!hecho) {
        avisar(QStringLiteral("No se pudo volver a poner el truco: %1.").arg(porque(hecho)));
        return;
    }
    actualizarDeshacer();
    if (mostrarCarga() && static_cast<int>(fila) < listaVisible()->count())
        listaVisible()->seleccionar(static_cast<int>(fila));
}
