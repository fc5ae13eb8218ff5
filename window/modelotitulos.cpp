#include "modelotitulos.h"

#include "recorte.h"

#include <cstring>

int ModeloTitulos::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(inicios_.size());
}

QModelIndex ModeloTitulos::index(int fila, int columna, const QModelIndex &padre) const
{
    if (columna != 0 || padre.isValid() || fila < 0 || static_cast<std::size_t>(fila) >= inicios_.size())
        return {};
    return createIndex(fila, 0);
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
    // Sized first and then written in place: a list of thousands of titles
    // costs one pass to measure and one copy, with no growing on the way.
    inicios_.resize(cuantas);
    std::size_t total = 0;
    for (std::size_t i = 0; i < cuantas; ++i) {
        inicios_[i] = static_cast<std::uint32_t>(total);
        total += trucos::textoDeLista(secciones[i].titulo).size();
    }
    bytes_.resize(total);
    char *destino = bytes_.data();
    for (std::size_t i = 0; i < cuantas; ++i) {
        const std::string_view texto = trucos::textoDeLista(secciones[i].titulo);
        std::memcpy(destino + inicios_[i], texto.data(), texto.size());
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
