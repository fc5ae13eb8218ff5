#pragma once

#include "categorias.h"
#include "fallo.h"
#include "indice.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trucos {

// What names a rescue file: "<data file>.sin-guardar-<date>-<time>.txt",
// or "…-<time>-2.txt" and on for a second one of the same second.
inline constexpr char marcaRescate[] = ".sin-guardar-";
// What names the copy a delete keeps of the section it removed.
inline constexpr char marcaBorrado[] = ".borrado-";

// The date and time such a file's name holds: "20261225-080000".
std::string marcaDeTiempo();

// Why an edit of the current category's file did not happen, beyond the
// file's own failures (FalloArchivo).
enum class Rechazo {
    ninguno,
    archivo,       // reading or writing the file failed: see `fallo`
    sinSeleccion,  // no listed trick is selected and shown
    finesAjenos,   // the trick's header line is not where a splice can find it exactly
    lleno,         // the file already holds as many tricks as an index can
    cambiado,      // the file changed since the list was loaded, and the trick is no longer in it
    conflicto,     // the trick's section holds a text this window never showed
    nadaQueDeshacer,  // no delete of this session to undo
    otroContenido,    // the file no longer holds what it held right after the delete
};

// What an edit gives back: nothing when it was done, or why not.
struct ResultadoEdicion {
    Rechazo rechazo = Rechazo::ninguno;
    Fallo fallo{FalloArchivo::ninguno, 0};  // for Rechazo::archivo
    bool escribiendo = false;               // the failure came while writing, not reading

    bool ok() const { return rechazo == Rechazo::ninguno; }
    explicit operator bool() const { return ok(); }
};

// What a show of a list row gives back.
struct Muestra {
    enum class Estado {
        nada,      // the row is no entry of the index: nothing to show
        cuerpo,    // the trick's body, in `cuerpo`
        recargar,  // the file changed: reload the list, then select filaReubicada()
        fallo,     // the body could not be read: see `fallo`
    };
    Estado estado = Estado::nada;
    std::string cuerpo;
    Fallo fallo{FalloArchivo::ninguno, 0};
};

// Where a typed text went when it had to leave the pane.
struct PuestaASalvo {
    enum class Destino {
        archivo,  // into its trick, in its data file
        rescate,  // into a rescue file of its own: `rescate`
        ninguno,  // nowhere: it is still pending; `falloRescate` says why
    };
    Destino destino = Destino::archivo;
    ResultadoEdicion guardado;           // why it is not in its data file
    std::string rescate;                 // the rescue file's full path
    Fallo falloRescate{FalloArchivo::ninguno, 0};  // the first place's failure

    bool aSalvo() const { return destino != Destino::ninguno; }
};

// One editing session over a collection: the folder that holds its dat/,
// the current category, its index, the trick last shown, and whether the
// user typed a text that is not in its file yet. The edit rules live here,
// without a window: the window shows what this decides and asks the user
// what only the user can decide.
class Sesion {
public:
    explicit Sesion(std::string carpeta);

    const std::string &carpeta() const { return carpeta_; }
    const Categoria *categoria() const { return categoria_; }
    // The current data file as the program names it to the user, relative
    // to the collection's folder ("dat/explorer.dat"); empty before the
    // first switch.
    const std::string &ruta() const { return ruta_; }
    // The same file as it is opened.
    std::string rutaCompleta() const;

    const Indice &indice() const { return indice_; }
    const std::vector<Seccion> &secciones() const { return indice_.secciones; }
    // How many entries the list shows.
    std::size_t listadas() const { return indice_.listadas(); }
    // 0-based list row of the trick last shown since the last load; -1
    // when none is.
    std::int32_t actual() const { return actual_; }

    // Makes `categoria` current and loads its index. Nothing typed is
    // pending afterwards: a switch empties the pane.
    const Indice &cambiar(const Categoria &categoria);
    // Reads the current category's index again. A pending text stays
    // pending; no trick counts as shown until the next show.
    const Indice &cargar();

    // Shows list row `fila`: it becomes the trick last shown, and what the
    // file holds for it is what the pane shows, so nothing is pending.
    // When another program moved its header since the load, the answer is
    // Estado::recargar, once: reload, then select filaReubicada().
    Muestra mostrar(std::int32_t fila);
    // After a reload that a show asked for: the row where the trick that
    // was to be shown now stands, when its title is there exactly once.
    std::optional<std::size_t> filaReubicada();

    // The user changed the pane's text.
    void escribio() { pendiente_ = true; }
    bool pendiente() const { return pendiente_; }
    // The user chose to drop the typed text.
    void descartar() { pendiente_ = false; }

    // Whether an add may start: the index has room for one more header and
    // the file can be rewritten now.
    ResultadoEdicion puedeAgregar() const;
    // Adds a trick titled `titulo` (header bytes, without the brackets) at
    // the end of the file, and reloads. The new trick is the last entry.
    ResultadoEdicion agregar(std::string_view titulo);
    // Deletes the trick shown at list row `seleccionada`, and reloads.
    ResultadoEdicion borrar(std::int32_t seleccionada);
    // Writes `texto` (the pane's text as the file stores it) as the body of
    // the trick shown at list row `seleccionada`, and reloads. When the
    // file changed since the load, the text goes where that trick's header
    // now stands, if it stands there exactly once. Never over a text this
    // window did not show: the section must still hold the body last shown
    // for the trick (empty for one just added).
    ResultadoEdicion guardar(std::string_view texto, std::int32_t seleccionada);

    // Puts a typed text somewhere safe: into its trick (as guardar()), else
    // into a rescue file (as apartar()), else nowhere. Saved or rescued,
    // nothing is pending any more; nowhere, it still is.
    PuestaASalvo ponerASalvo(std::string_view texto, std::int32_t seleccionada, std::string_view marcaDeTiempo);
    // Puts a typed text that could not be saved (`guardado` says why) into
    // a rescue file, in the first of the places that takes it: beside its
    // data file, the user's own folder ($XDG_STATE_HOME/quindelo or
    // ~/.local/state/quindelo; %LOCALAPPDATA%\Quindelo on Windows),
    // the system's temporary folder. Rescued, nothing is pending any more.
    PuestaASalvo apartar(std::string_view texto, std::string_view marcaDeTiempo, ResultadoEdicion guardado = {});
    // The bytes of a rescue file: a line naming the category and its data
    // file by its full path, the trick's header line, then the text in the
    // bytes the file would have held, so that the section can be put back
    // by hand. The program never reads such a file back.
    std::string textoRescatado(std::string_view texto) const;
    // The rescue files waiting for this collection, by name: every one in
    // its dat/, and those of the other places whose first line names one
    // of its data files.
    std::vector<std::string> rescatesPendientes() const;
    // Where rescue files may go besides dat/, in the order they are tried.
    static std::vector<std::string> otrosLugaresDeRescate();

    // Whether a delete of this session can be undone, and in which category.
    const Categoria *categoriaBorrada() const { return borrado_ ? borrado_->categoria : nullptr; }
    std::string_view tituloBorrado() const;
    // Puts the section the last delete removed back where it was, byte for
    // byte, when that delete was in the current category and its file still
    // holds exactly what the delete left; reloads, and `fila` is then the
    // restored trick's list row. Rechazo::otroContenido: the file changed
    // since; Rechazo::nadaQueDeshacer: no delete of this category to undo.
    ResultadoEdicion deshacerBorrar(std::size_t &fila);
    // Where the last delete kept a copy of the section it removed; empty when
    // no place took it.
    const std::string &copiaBorrado() const { return copiaBorrado_; }
    // Reads again what the file holds now for the trick last shown, and
    // takes it as the body shown: what the pane shows once the user drops a
    // typed text. Empty when it cannot be read.
    std::string releerMostrado();

    // The title of the trick last shown, as its list shows it; empty when
    // none is.
    std::string_view tituloActual() const;

private:
    bool haySeleccion(std::int32_t seleccionada) const;
    // Keeps a copy of a removed section in the user's own folder.
    void guardarCopiaBorrado(std::string_view seccion);
    // The transaction every edit is: read the whole file, splice it, write
    // it back, reload the index. `empalmar(contenido, motivo)` gives the
    // new file's pieces, or nothing and why (Rechazo::cambiado unless it
    // says otherwise).
    template <typename Empalmar>
    ResultadoEdicion editar(Empalmar empalmar);
    // The same for the trick shown at list row `seleccionada`:
    // `empalmar(contenido, k, motivo)` splices entry k; done, nothing typed
    // is pending any more.
    template <typename Empalmar>
    ResultadoEdicion editarSeleccionada(std::int32_t seleccionada, Empalmar empalmar);

    std::string carpeta_;
    const Categoria *categoria_ = nullptr;
    std::string ruta_;
    Indice indice_;
    std::int32_t actual_ = -1;
    bool pendiente_ = false;
    std::optional<std::string> porReubicar_;  // the title a show asked to find after its reload
    std::string mostrado_;                    // the body the last show read
    // The last delete: its category, the section it removed and where it
    // began, and what the file held right after it (its length and hash).
    struct Borrado {
        const Categoria *categoria = nullptr;
        std::string seccion;
        std::size_t inicio = 0;
        std::size_t largo = 0;
        std::string huella;
    };
    std::optional<Borrado> borrado_;
    std::string copiaBorrado_;
};

} // namespace trucos
