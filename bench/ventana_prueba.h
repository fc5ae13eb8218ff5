#pragma once

#include "categorias.h"
#include "dialogos_grabados.h"

#include <array>
#include <memory>
#include <string>

#include <QObject>
#include <QSize>

class QAction;
class QListView;
class QMainWindow;
class QPlainTextEdit;
class QWidget;

namespace banco {

// The offscreen platform warns on every fixed-size window that it cannot
// pass size hints on; that line would bury the figures, so it is dropped.
void callarAvisoDeTamano();

// Shows a window and waits, spinning the event loop without sleeping, until
// the platform has exposed it and its first paint is done.
void mostrarYEsperar(QWidget &ventana);

// Counts the paints of the widgets it watches.
class ContadorDePinturas : public QObject {
public:
    void vigilar(QWidget &control);
    int pintadas() const { return pintadas_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    int pintadas_ = 0;
};

// Spins the event loop without sleeping until `contador` has counted a
// paint since it stood at `antes`: what the user waits for after a click
// includes the layout and the paint that Qt posts.
void esperarPintura(const ContadorDePinturas &contador, int antes);

// Spins the event loop until two turns in a row paint nothing: what one
// step posted is done before the next step is timed, so its paint is never
// taken for the next one's.
void asentar(const ContadorDePinturas &contador);

// The baseline window: a main window holding one label, of the given size.
std::unique_ptr<QWidget> ventanaMinima(QSize tamano);

// The program's window, built as the program's main() builds it, on the
// collection in `carpeta`; not shown yet (its first show loads it). The one
// place the benchmarks start it.
std::unique_ptr<QMainWindow> abrirVentana(Dialogos &dialogos, const QString &carpeta);

// The program's window, shown, in a folder whose dat/ it reads, and driven
// only as a user drives it: through its controls, found by their object
// names, and the events they take. The boxes are answered by the recording
// fake.
class VentanaDePrueba {
public:
    explicit VentanaDePrueba(const std::string &carpeta);
    ~VentanaDePrueba();
    VentanaDePrueba(const VentanaDePrueba &) = delete;
    VentanaDePrueba &operator=(const VentanaDePrueba &) = delete;

    QMainWindow &ventana() { return *ventana_; }
    QListView &lista(const trucos::Categoria &categoria) const;
    // The one list on show; nullptr when none is.
    QListView *listaVisible() const;
    int filasVisibles() const;
    QPlainTextEdit &panel() const { return *panel_; }
    // The paints of the title lists.
    const ContadorDePinturas &pinturas() const { return pinturas_; }

    // A click on the category's picture button.
    void pulsar(const trucos::Categoria &categoria) const;
    // The menu items "Agregar Truco" and "Borrar Truco".
    void agregar() const;
    void borrar() const;
    // A click on row `fila` of the list on show, scrolled into view first.
    // False when the click did not make it the current row.
    bool elegir(int fila) const;

    DialogosGrabados dialogos;

private:
    std::unique_ptr<QMainWindow> ventana_;
    std::array<QWidget *, trucos::cantidadCategorias> botones_{};
    std::array<QListView *, trucos::cantidadCategorias> listas_{};
    QPlainTextEdit *panel_ = nullptr;
    QAction *agregar_ = nullptr;
    QAction *borrar_ = nullptr;
    ContadorDePinturas pinturas_;
};

} // namespace banco
