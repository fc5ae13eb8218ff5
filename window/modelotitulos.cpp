#include "modelotitulos.h"

#include "recorte.h"

int ModeloTitulos::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(inicios_.size());
}

QVariant ModeloTitulos::data(const QModelIndex &indice, int rol) const
{
    if (rol != Qt::DisplayRole || !indice.isValid() || indice.row() >= rowCount())
        return {};
    return texto(indice.row());
}

QString ModeloTitulos::texto(int fila) const
{
    const auto i = static_cast<std::size_t>(fila);
    const std::size_t fin = i + 1 < inicios_.size() ? inicios_[i + 1] : bytes_.size();
    return tituloVisible(std::string_view(bytes_).substr(inicios_[i], fin - inicios_[i]));
}

void ModeloTitulos::llenar(const std::vector<trucos::Seccion> &secciones, std::size_t cuantas)
{
    beginResetModel();
    std::size_t total = 0;
    for (std::size_t i = 0; i < cuantas; ++i)
        total += trucos::textoDeLista(secciones[i].titulo).size();
    bytes_.clear();
    bytes_.reserve(total);
    inicios_.clear();
    inicios_.reserve(cuantas);
    for (std::size_t i = 0; i < cuantas; ++i) {
        inicios_.push_back(static_cast<std::uint32_t>(bytes_.size()));
        bytes_.append(trucos::textoDeLista(secciones[i].titulo));
    }
    endResetModel();
}

void ModeloTitulos::limpiar()
{
    beginResetModel();
    // Give the memory of a large list back rather than keep it for the next.
    bytes_ = std::string();
    inicios_ = std::vector<std::uint32_t>();
    endResetModel();
}
