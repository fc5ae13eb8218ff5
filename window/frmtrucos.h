#pragma once

#include "categorias.h"
#include "indice.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class BotonImagen;
class Dialogos;
class EtiquetaAuto;
class Lista;
class Panel;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

// The program's one window. It owns all the program's state; its handlers
// are thin and leave the reading and the splicing of the data files to the
// trick library.
class Frmtrucos : public QMainWindow {
    Q_OBJECT
public:
    explicit Frmtrucos(Dialogos &dialogos, QWidget *padre = nullptr);
    ~Frmtrucos() override;

    // Runs once, after every control exists and before the window is shown.
    void alCargar();

    Lista *lista(const trucos::Categoria &categoria) const;
    Lista *listaVisible() const;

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
    QPushButton *cmdAgregar = nullptr;
    QPushButton *cmdBorrar = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;
    QMenu *mnuArchivo = nullptr;
    QMenu *mnuTrucos = nullptr;

    // Window state.
    std::string ruta;                        // the current category's data file
    std::vector<trucos::Seccion> secciones;  // its header lines, in file order
    int nroarchivo = 0;                      // file number of the last file operation
    bool agregado = false;                   // the next load selects the last title
    std::int32_t actual = 0;                 // list position of the trick last shown
    bool modificado = false;                 // the pane's text changed since the last show
    std::int16_t cantidad() const { return static_cast<std::int16_t>(secciones.size()); }

    // The category switch that a picture button or a menu item starts.
    void cambiarCategoria(const trucos::Categoria &categoria);
    void ocultarListas();
    // False when the file could not be read through.
    bool cargarSecciones(Lista *lista);
    void mostrarTruco(Lista *lista);
    void recargar();

    // The editing commands, the Click handlers of the hidden buttons.
    void agregarTruco();
    void borrarTruco();
    // The one decision about typed text, taken before anything that would
    // replace or drop it (leaving the pane, another title, a switch, an add,
    // the close): true when the caller may go on, because nothing was
    // pending, the text is now in its file, or the save failed and the user
    // chose to discard it; false when the user keeps it in the pane.
    bool guardarTruco();
    // The program is being ended from outside (a signal, the end of the
    // desktop session) and nobody can be asked: a pending text is saved, or
    // when that fails kept beside its data file or written to standard error.
    void guardarSinPreguntar();

    // Mouse handlers.
    void pistaDeBoton(BotonImagen *boton, const trucos::Categoria &categoria);
    void pistaDeLista(Lista *lista, Qt::MouseButtons botones, double xTwips, double yTwips);
    void vaciarPortapapeles();
    void mostrarAcerca();

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    void crearControles();
    void crearMenu();
    void ponerReloj();
    void colocarEnPantalla();
    void avisar(const QString &texto);
    bool haySeleccion() const;
    void rechazarIndiceViejo(const QString &texto);
    // Saves the pane's text into the trick being typed; why it failed, or
    // nothing when the text is in the file.
    std::optional<QString> grabarTexto();
    void avisarArchivoLleno();

    bool recargando = false;  // a show found its file changed and reloads it

    Dialogos &dialogos;
};
