#include "lista_desnuda.h"

#include "recorte.h"

#include <QAbstractListModel>
#include <QListView>

namespace banco {

class ListaDesnuda::Modelo : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void poner(std::vector<trucos::Seccion> secciones)
    {
        beginResetModel();
        secciones_ = std::move(secciones);
        endResetModel();
    }
    int rowCount(const QModelIndex &padre = QModelIndex()) const override
    {
        return padre.isValid() ? 0 : static_cast<int>(secciones_.size());
    }
    // The row's text as the program's list shows it.
    QVariant data(const QModelIndex &indice, int rol) const override
    {
        if (rol != Qt::DisplayRole || !indice.isValid())
            return {};
        return tituloVisible(trucos::textoDeLista(secciones_[static_cast<std::size_t>(indice.row())].titulo));
    }

private:
    std::vector<trucos::Seccion> secciones_;
};

ListaDesnuda::ListaDesnuda(QSize tamano, const QFont &fuente)
    : vista_(std::make_unique<QListView>()), modelo_(new Modelo(vista_.get()))
{
    vista_->setUniformItemSizes(true);
    vista_->setModel(modelo_);
    vista_->setFont(fuente);
    vista_->resize(tamano);
    contador_.vigilar(*vista_->viewport());
    mostrarYEsperar(*vista_);
}

ListaDesnuda::~ListaDesnuda() = default;

void ListaDesnuda::llenar(std::vector<trucos::Seccion> secciones) { modelo_->poner(std::move(secciones)); }

int ListaDesnuda::filas() const { return modelo_->rowCount(); }

} // namespace banco
