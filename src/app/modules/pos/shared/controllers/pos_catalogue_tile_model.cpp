#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"

#include "app/core/compute/background_compute.h"
#include "app/models/offline_order_util.h"
#include "framework/async.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

PosCatalogueTileModel::PosCatalogueTileModel(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                             QObject* parent)
    : QAbstractListModel(parent),
      m_controller(std::move(controller)),
      m_rows(std::make_shared<const std::vector<PosCatalogueRowPtr>>(m_controller->visibleRows.value()))
{
    m_rowsChanged = m_controller->visibleRows.subscribe([this](const std::vector<PosCatalogueRowPtr>& rows) {
        beginResetModel();
        // A search's rows and the tab's own rows come with a shared list of them; any other list
        // is copied here.
        std::shared_ptr<const std::vector<PosCatalogueRowPtr>> shown = m_controller->sharedVisibleRows();
        if (!shown || *shown != rows)
            shown = std::make_shared<const std::vector<PosCatalogueRowPtr>>(rows);
        // Tens of thousands of rows and keys are let go on a worker, not between two frames.
        compute::releaseInBackground(std::exchange(m_rows, std::move(shown)));
        ++m_version;
        compute::releaseInBackground(std::exchange(m_rowsByKey, nullptr));
        m_indexing = false;
        const bool ofTab = !m_rows->empty() && *m_rows == m_controller->tabRows;
        // The tab's index is kept while a search's results are shown: its rows come back when the
        // search is cleared, and letting go of the keys of tens of thousands of rows at the first
        // keystroke, to build them again after the last, kept the workers busy for both.
        if (m_tabIndex.rows && !(ofTab ? *m_tabIndex.rows == *m_rows : *m_tabIndex.rows == m_controller->tabRows))
            compute::releaseInBackground(std::exchange(m_tabIndex, {}));
        if (ofTab && m_tabIndex.rows)
            m_rowsByKey = m_tabIndex.byKey;
        endResetModel();
        // A tab's whole list stays while the cashier taps: it is indexed on a worker at once, so
        // the first tap finds the index. A search's results come and go with each keystroke and
        // are indexed when first tapped (a tap before an index compares the rows in place).
        if (ofTab && !m_rowsByKey) {
            m_indexing = true;
            fw::spawn(indexInBackground(this, m_version, m_rows, true), QStringLiteral("pos.tiles.index"));
        }
    });
    m_cartChanged = m_controller->cartChanged.connect([this](const QString& lineId) { lineChanged(lineId); });
}

PosCatalogueTileModel::~PosCatalogueTileModel()
{
    // A closed till's tiles and their index (tens of thousands of rows and keys) go to a worker
    // in one piece.
    struct Held {
        std::shared_ptr<const std::vector<PosCatalogueRowPtr>> rows;
        std::shared_ptr<const RowsByKey> rowsByKey;
        TabIndex tabIndex;
    };
    // An empty list stays for whatever asks while the model is taken down.
    compute::releaseInBackground(Held{std::exchange(m_rows, std::make_shared<const std::vector<PosCatalogueRowPtr>>()),
                                      std::move(m_rowsByKey), std::move(m_tabIndex)});
}

PosCatalogueRowPtr PosCatalogueTileModel::rowAt(int row) const
{
    return row >= 0 && size_t(row) < m_rows->size() ? (*m_rows)[size_t(row)] : nullptr;
}

int PosCatalogueTileModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows->size());
}

QVariant PosCatalogueTileModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PosCatalogueRow& row = *(*m_rows)[static_cast<size_t>(index.row())];
    const Product& first = row.front();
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

namespace {

// Positions of the rows holding a product id (`byBase`: of those whose products share a base id).
QHash<QString, std::vector<int>> positionsBy(const std::vector<PosCatalogueRowPtr>& rows, bool byBase)
{
    QHash<QString, std::vector<int>> positions;
    // Nearly every row holds one product whose id is its own base: one key per row, and no
    // rehash of tens of thousands of keys while they are inserted.
    positions.reserve(qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->anyProductId([&](QStringView id) {
            const QString key = id.toString();
            positions[byBase ? pos_line_id::baseProductId(key) : key].push_back(int(i));
            return false;
        });
    }
    return positions;
}

// Both tables of a list; a long list's two are filed side by side, the base ids on a worker of
// their own.
std::shared_ptr<const PosCatalogueTileModel::RowsByKey> indexRows(std::shared_ptr<const std::vector<PosCatalogueRowPtr>> rows)
{
    constexpr size_t kSideBySide = 4096;
    auto index = std::make_shared<PosCatalogueTileModel::RowsByKey>();
    if (rows->size() < kSideBySide) {
        index->byId = positionsBy(*rows, false);
        index->byBase = positionsBy(*rows, true);
        return index;
    }
    QFuture<QHash<QString, std::vector<int>>> bases =
        QtConcurrent::run(&fw::workPool(), fw::asWorker([rows] { return positionsBy(*rows, true); }));
    index->byId = positionsBy(*rows, false);
    index->byBase = bases.result();
    return index;
}

} // namespace

QCoro::Task<> PosCatalogueTileModel::indexInBackground(QPointer<PosCatalogueTileModel> self, uint64_t version,
                                                       std::shared_ptr<const std::vector<PosCatalogueRowPtr>> rows, bool ofTab)
{
    // The worker reads the model's own list, shared: a new list replaces it rather than change it.
    const int count = int(rows->size());
    auto indexOf = [](std::shared_ptr<const std::vector<PosCatalogueRowPtr>> shown) { return indexRows(std::move(shown)); };
    auto building = compute::runInBackgroundCompute(indexOf, rows, count);
    std::shared_ptr<const RowsByKey> built = co_await std::move(building);
    if (self && self->m_version == version) {
        if (ofTab)
            compute::releaseInBackground(std::exchange(self->m_tabIndex, TabIndex{rows, built}));
        self->m_rowsByKey = std::move(built);
    }
    else
        compute::releaseInBackground(std::move(built)); // a newer list took over
}

void PosCatalogueTileModel::lineChanged(const QString& lineId)
{
    // A line counts on the tile of its product: its own id, its options' base, or its variants'
    // parent.
    const QString canonical = pos_line_id::canonicalId(lineId);
    const QString base = pos_line_id::baseProductId(canonical);
    std::vector<int> rows;
    if (m_rowsByKey) {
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
    } else {
        // A change before the worker's index arrives compares the rows' ids in place (no product
        // is made); the index is asked for here too when the list came without one.
        const auto counts = [&](QStringView id) {
            // An id's base is a prefix of it, so most ids are passed over before their base is read.
            return id == lineId || id == canonical || (id.startsWith(base) && pos_line_id::baseProductIdView(id) == base);
        };
        for (size_t i = 0; i < m_rows->size(); ++i)
            if ((*m_rows)[i]->anyProductId(counts))
                rows.push_back(int(i));
        if (!m_indexing) {
            m_indexing = true;
            fw::spawn(indexInBackground(this, m_version, m_rows, false), QStringLiteral("pos.tiles.index"));
        }
    }
    for (int row : rows) {
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at, {QuantityRole});
    }
}
