#pragma once

#include "indice.h"
#include "ventana_prueba.h"

#include <memory>
#include <vector>

#include <QFont>
#include <QSize>

class QListView;

namespace banco {

// The least a list of titles costs in Qt: a stock QListView of uniform
// rows, in a window of its own of the program's list's size and face, over
// a model that holds the loaded index as it is and makes a row's text only
// when the view asks for it. What the program's switch does beyond loading
// the index and this, it does on its own account.
class ListaDesnuda {
public:
    ListaDesnuda(QSize tamano, const QFont &fuente);
    ~ListaDesnuda();
    ListaDesnuda(const ListaDesnuda &) = delete;
    ListaDesnuda &operator=(const ListaDesnuda &) = delete;

    // The rows become the index's titles, the old ones go; the view
    // paints them when the event loop next runs.
    void llenar(std::vector<trucos::Seccion> secciones);
    int filas() const;
    // The paints of the list's rows.
    const ContadorDePinturas &pinturas() const { return contador_; }

private:
    class Modelo;
    ContadorDePinturas contador_;
    std::unique_ptr<QListView> vista_;
    Modelo *modelo_;
};

} // namespace banco
