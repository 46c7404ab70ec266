#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"

#include "app/models/offline_order_util.h"

#include <algorithm>

PosCatalogueTileModel::PosCatalogueTileModel(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                             QObject* parent)
    : QAbstractListModel(parent),
      m_controller(std::move(controller)),
      m_rows(m_controller->visibleRows.value())
{
    m_rowsChanged = m_controller->visibleRows.subscribe([this](const std::vector<PosCatalogueRowPtr>& rows) {
        beginResetModel();
        m_rows = rows;
        m_rowsByKey.reset();
        endResetModel();
    });
    m_cartChanged = m_controller->cartChanged.connect([this](const QString& lineId) { lineChanged(lineId); });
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
    if (!m_rowsByKey) {
        // Built at the first change after a reset, so a tap looks its tiles up instead of reading
        // every product of a 50,000-product list.
        m_rowsByKey.emplace();
        for (size_t i = 0; i < m_rows.size(); ++i) {
            for (const Product& p : m_rows[i]->products) {
                m_rowsByKey->byId[p.id].push_back(int(i));
                m_rowsByKey->byBase[pos_line_id::baseProductId(p.id)].push_back(int(i));
            }
        }
    }
    const QString canonical = pos_line_id::canonicalId(lineId);
    const QString base = pos_line_id::baseProductId(canonical);
    std::vector<int> rows;
    auto take = [&rows](const QHash<QString, std::vector<int>>& keys, const QString& key) {
        if (const auto found = keys.constFind(key); found != keys.constEnd())
            rows.insert(rows.end(), found->begin(), found->end());
    };
    take(m_rowsByKey->byId, lineId);
    take(m_rowsByKey->byId, canonical);
    take(m_rowsByKey->byId, base);
    take(m_rowsByKey->byBase, base);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at, {QuantityRole});
    }
}
