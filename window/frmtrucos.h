#pragma once

#include "categorias.h"
#include "sesion.h"

#include <QMainWindow>

#include <array>

class BotonImagen;
class Dialogos;
class EtiquetaAuto;
class Lista;
class Panel;
class QLabel;
class QAction;
class QMenu;
class QPushButton;
class QTimer;
namespace trucos {
struct Consulta;
}

// The program's one window. It builds its controls, forwards their events
// to the editing session, which keeps the program's state and its rules,
// and shows what the session answers, in its controls and in boxes.
class Frmtrucos : public QMainWindow {
    Q_OBJECT
public:
    // `carpeta` is the folder that holds the collection's dat/.
    Frmtrucos(Dialogos &dialogos, const QString &carpeta, QWidget *padre = nullptr);
    ~Frmtrucos() override;

    // The one decision about typed text, taken before anything that would
    // replace it (leaving the pane, another title, a switch, an add, a
    // refused delete's reload, an undone delete, a trick the search shows,
    // the close, a logout that may still ask): true
    // when the caller may go on, because nothing was pending, the text is
    // now in its file, or it is set aside in a rescue file (or, when not
    // even that can be written, the user chose to drop it); false when the
    // user keeps it in the pane.
    bool guardarPendiente();

    // How the program is being ended from outside, where nobody can be asked.
    enum class Final {
        conVentana,  // a signal, or a session's end: the window is still there
        sinVentana,  // the window or the display is gone: nothing may be shown or changed
    };
    // Puts a pending text somewhere safe without asking or showing a box:
    // into its trick, else into a rescue file, else, when no place takes
    // one, onto standard error. True when nothing is pending any more, so
    // the program may end; false when the text is still only in the pane,
    // which then (unless `final` is sinVentana) stays open for typing.
    bool guardarSinPreguntar(Final final);

    // What the search window (buscar.cpp) asks of this one.
    // How showing a trick it found ended.
    enum class Ida {
        retenida,      // the user kept a typed text: nothing changed
        sinCambio,     // the category did not become current
        ausente,       // its file has no trick with that title any more
        elegida,       // its entry is selected; the words are marked when the pane shows it
    };
    // Shows the trick the search found at list row `fila` of `categoria`,
    // with the header line `titulo`, as choosing the category from the menu
    // and then its entry does; by its title when the file changed since.
    // Once the pane shows it, the words of `palabras` are marked there.
    Ida irATruco(const trucos::Categoria &categoria, const trucos::Titulo &titulo, std::int32_t fila,
                 const trucos::Consulta &palabras);
    // What opening the search does here: the typed text's decision, then
    // the pane locked, as opening the menu locks it. False when the user
    // keeps the text in the pane.
    bool antesDeBuscar();

    // The first show loads the window before it appears: the clock, the
    // first category and its first trick, the rescue notice, the place on
    // the screen.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    // What the first show does before the window appears.
    void alCargar();

    // Building the window (frmtrucos_controles.cpp).
    void crearControles();
    void crearCategorias(QWidget *cliente);
    void crearPanel(QWidget *cliente);
    void crearBarraInferior(QWidget *cliente);
    void crearOcultos(QWidget *cliente);
    // The stacking and the tab order of the window's design.
    void ordenar(QWidget *cliente);
    void crearMenu();
    void ponerReloj();
    void colocarEnPantalla();

    // The category switch that a picture button or a menu item starts.
    void cambiarCategoria(const trucos::Categoria &categoria);
    void ocultarListas();
    Lista *lista(const trucos::Categoria &categoria) const;
    Lista *listaVisible() const;
    int filaSeleccionada() const;
    // Fills the current list from the session's index, just loaded, and
    // selects its first title, or its last one. False when the load failed.
    bool mostrarCarga(bool seleccionarUltimo = false);
    void recargar();
    void mostrarTruco(Lista *lista);
    // Names the rescue files an earlier session left in dat/.
    void avisarRescates();

    // The editing commands (frmtrucos_edicion.cpp).
    void agregarTruco();
    void borrarTruco();
    void deshacerBorrado();
    // Whether "Deshacer Borrar" has a delete to undo.
    void actualizarDeshacer();
    // Why an edit failed, as the end of a sentence.
    QString porque(const trucos::ResultadoEdicion &resultado) const;
    // The user dropped the typed text.
    void descartarTexto();
    void avisar(const QString &texto);

    // Mouse handlers (frmtrucos_raton.cpp).
    void pistaDeLista(Lista *lista, Qt::MouseButtons botones, double xTwips, double yTwips);
    void vaciarPortapapeles();
    void mostrarAcerca();

    Dialogos &dialogos;
    trucos::Sesion sesion;
    bool cargada = false;

    // Controls, named as their objectName.
    std::array<Lista *, trucos::cantidadCategorias> listas{};
    std::array<BotonImagen *, trucos::cantidadCategorias> botones{};
    Panel *texto = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lblBarra_inferior = nullptr;
    EtiquetaAuto *lbldate = nullptr;
    EtiquetaAuto *lbltitulo = nullptr;
    EtiquetaAuto *lbltime = nullptr;
    QLabel *lblOjo = nullptr;
    // Never shown; they stand for the editing commands among the controls
    // and run the same handlers as the menu.
    QPushButton *cmdAgregar = nullptr;
    QPushButton *cmdBorrar = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;
    QMenu *mnuArchivo = nullptr;
    QMenu *mnuTrucos = nullptr;
    QAction *mnuDeshacer = nullptr;
};
