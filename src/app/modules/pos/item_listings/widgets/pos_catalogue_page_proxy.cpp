/*
 * Presents a window of the tile model as a flat model whose rows start at 0. A page row is the
 * source row minus m_first, so no mapping table is kept, and every column maps to source column 0.
 * A new slice and a source reset both reach the views as a full reset, which drops their current
 * item. shownRows clips the window, and the index, the row count and the forwarded changes all
 * rely on it.
 */
#include "app/modules/pos/item_listings/widgets/pos_catalogue_page_proxy.h"

#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"

#include <algorithm>

PosCataloguePageProxy::PosCataloguePageProxy(PosCatalogueTileModel* tiles, QStringList headers, QObject* parent)
    : QAbstractProxyModel(parent),
      m_tiles(tiles),
      m_headers(std::move(headers))
{
    QAbstractProxyModel::setSourceModel(tiles);
    connect(tiles, &QAbstractItemModel::dataChanged, this, &PosCataloguePageProxy::sourceDataChanged);
    // The tile model only resets (a new row list); the owner sets the slice again after it.
    connect(tiles, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(tiles, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
}

void PosCataloguePageProxy::setSlice(int first, int end)
{
    // An unchanged slice causes no reset, so the view keeps its current item.
    if (first == m_first && end == m_end)
        return;
    beginResetModel();
    m_first = first;
    m_end = end;
    endResetModel();
}

PosCatalogueRowPtr PosCataloguePageProxy::rowOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    return m_tiles->rowAt(mapToSource(index).row());
}

int PosCataloguePageProxy::shownRows() const
{
    // A slice past the tile model's end (rows went away before the owner re-sliced) shows what is there.
    const int available = m_tiles->rowCount();
    // For a slice of 40 to 60, 45 available rows give 45 - 40 = 5, and 30 available rows give 30 -
    // 30 = 0.
    return std::max(0, std::min(m_end, available) - std::min(m_first, available));
}

QModelIndex PosCataloguePageProxy::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= shownRows() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex PosCataloguePageProxy::parent(const QModelIndex&) const
{
    return {};
}

int PosCataloguePageProxy::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows();
}

int PosCataloguePageProxy::columnCount(const QModelIndex& parent) const
{
    // Without headers there is still one column, or the page would have no cells.
    return parent.isValid() ? 0 : std::max<int>(1, int(m_headers.size()));
}

QModelIndex PosCataloguePageProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid())
        return {};
    // The row is not checked against the slice here; index() hands out only rows on the page.
    return m_tiles->index(proxyIndex.row() + m_first, 0);
}

QModelIndex PosCataloguePageProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    // A source row before the slice gives a negative row and one after it a row too large; index()
    // answers both with an invalid index.
    return index(sourceIndex.row() - m_first, 0);
}

QVariant PosCataloguePageProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers.at(section);
    return {};
}

Qt::ItemFlags PosCataloguePageProxy::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void PosCataloguePageProxy::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // For a full slice of 20 to 40, a change of source rows 10 to 25 becomes page rows 0 to 5. A
    // change of rows 50 to 60 gives first 30 and last 19 and is dropped, as is any change while
    // the page is empty.
    const int first = std::max(topLeft.row(), m_first) - m_first;
    const int last = std::min(bottomRight.row(), m_first + shownRows() - 1) - m_first;
    if (first > last)
        return;
    Q_EMIT dataChanged(index(first, 0), index(last, columnCount() - 1), roles);
}
