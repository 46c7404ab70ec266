#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"

#include "app/models/offline_order_util.h"

PosCatalogueTileModel::PosCatalogueTileModel(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                             QObject* parent)
    : QAbstractListModel(parent),
      m_controller(std::move(controller)),
      m_rows(m_controller->visibleRows.value())
{
    m_rowsChanged = m_controller->visibleRows.subscribe([this](const std::vector<PosCatalogueRowPtr>& rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    });
    m_cartChanged = m_controller->cartChanged.connect([this](const QString& lineId) { lineChanged(lineId); });
    // A pill shown or hidden changes how the tile's quantity is drawn, not the quantity itself.
    m_pillChanged = m_controller->pillVisible.onChange([this](const fw::MapChange<QString, bool>& change) {
        if (change.key)
            lineChanged(*change.key);
        else if (!m_rows.empty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {QuantityRole});
    });
}

PosCatalogueRowPtr PosCatalogueTileModel::rowAt(int row) const
{
    return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)] : nullptr;
}

int PosCatalogueTileModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant PosCatalogueTileModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PosCatalogueRow& row = *m_rows[static_cast<size_t>(index.row())];
    const Product& first = row.products.front();
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return first.baseCatalogProductName.trimmed().isEmpty() ? first.productName : first.baseCatalogProductName.trimmed();
    case PriceRole: return QVariant::fromValue<qlonglong>(first.sellingPrice);
    case QuantityRole: return QVariant::fromValue<qlonglong>(m_controller->getItemCartCount(first));
    case IsListRole: return row.isList;
    default: return {};
    }
}

QHash<int, QByteArray> PosCatalogueTileModel::roleNames() const
{
    return {{NameRole, "name"}, {PriceRole, "price"}, {QuantityRole, "quantity"}, {IsListRole, "isList"}};
}

void PosCatalogueTileModel::lineChanged(const QString& lineId)
{
    // A line counts on the tile of its product: its own id, its options' base, or its variants' parent.
    const QString canonical = pos_line_id::canonicalId(lineId);
    const QString base = pos_line_id::baseProductId(canonical);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        for (const Product& p : m_rows[i]->products) {
            if (p.id == lineId || p.id == canonical || p.id == base || pos_line_id::baseProductId(p.id) == base) {
                const QModelIndex at = index(static_cast<int>(i));
                Q_EMIT dataChanged(at, at, {QuantityRole});
                break;
            }
        }
    }
}
