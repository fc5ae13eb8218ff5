#pragma once

#include "busqueda.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class Frmtrucos;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QTreeView;
class ModeloResultados;

// The search of the main window: its menu item "&Buscar Truco..." (Ctrl+B),
// F3 for the next result, and the window "Buscar trucos", made the first
// time it is opened. The window is the main window's own, modeless: a
// field, the results and a line of state, found by their objectNames
// (frmbuscar, txtbuscar, lstresultados, lblestado). The results follow
// the typing after a short pause. The files are searched on a thread of
// the search's own, so that typing never waits for them, the newest
// query replacing one still being searched; the results show when they
// are ready, and a Return or a Down that comes before them waits for them.
//
// Showing a result is what the user would do by hand: the category chosen
// from the menu, then the trick's title in its list, so that every rule of
// the main window holds on the way (a typed text is dealt with first, a
// file that cannot be read says so); then the words found are marked in
// the pane, which changes neither its text nor its lock.
class Buscar : public QObject {
    Q_OBJECT
public:
    // Adds the menu item to the end of `archivo` and F3 to `ventana`;
    // searches the collection in the folder `carpeta`.
    Buscar(Frmtrucos &ventana, QMenu &archivo, std::string carpeta);
    ~Buscar() override;

    // Ctrl+B: a typed text is dealt with as before any switch; then the
    // window shows, the field's text selected.
    void abrir();
    // F3: the result after the one shown last, from the first again after
    // the last; the window when there is nothing to go to.
    void siguiente();
    // Searches for what the field holds now, without waiting for the pause.
    void buscarAhora();
    // Whether the results shown are those of the field's text.
    bool listo() const;
    // Shows result `i` in the main window.
    void mostrar(int i);

    // How long the results wait after the last key.
    static constexpr int pausaMs = 150;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Hilo;

    void crearVentana();
    void colocar();
    // The results of request `numero` have come.
    void recibir(std::uint64_t numero, trucos::Resultados nuevos);
    void ponerEstado(const QString &texto);
    QString textoDeResultados() const;

    Frmtrucos &principal;
    const std::string carpeta;
    QAction *mnuBuscar = nullptr;
    QAction *siguienteAccion = nullptr;
    QPointer<QWidget> ventana;  // the main window's child, made on first use
    QLineEdit *campo = nullptr;
    QTreeView *vista = nullptr;
    QLabel *estado = nullptr;
    QTimer *pausa = nullptr;
    ModeloResultados *modelo = nullptr;

    std::unique_ptr<Hilo> hilo;
    std::uint64_t pedida = 0;    // the last request made
    std::uint64_t recibida = 0;  // the request whose results are shown
    trucos::Consulta pedidaConsulta;
    QString pedidoTexto;
    trucos::Consulta consulta;   // what the results shown were found for
    QString buscado;             // the field's text they were found for
    trucos::Resultados resultados;
    int mostrado = -1;           // the result shown last
    // What a key pressed before the results came is to do once they come.
    enum class AlLlegar { nada, mostrarPrimero, bajar } alLlegar = AlLlegar::nada;
    QTimer *buscando = nullptr;  // says "Buscando…" when the results are slow to come
};
