#pragma once

#include "indice.h"

#include <QAbstractListModel>

#include <cstdint>
#include <string>
#include <vector>

// The entries of a title list. They are kept as the file's own bytes, one
// block for the whole list, and a row becomes a QString only when the view
// asks for it, which it does for the rows on screen: a list of thousands of
// titles fills without making thousands of strings.
class ModeloTitulos : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &padre = QModelIndex()) const override;
    // The view lays out a list by asking for every row's index; answered
    // here without the two virtual calls of the general check.
    QModelIndex index(int fila, int columna = 0, const QModelIndex &padre = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;

    QString texto(int fila) const;
    // The list texts of the first `cuantas` entries of the index.
    void llenar(const std::vector<trucos::Seccion> &secciones, std::size_t cuantas);
    void limpiar();

private:
    std::string bytes_;
    std::vector<std::uint32_t> inicios_;  // row i runs from inicios_[i] to the next start
};
