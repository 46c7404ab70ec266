// Product search in the catalogue screens' base controller: the selected tab's index, built on a
// worker and shared by keystrokes, the local answer at once and the server's after a pause, scoped
// to the tab's rows, and the tab's lookup of rows by the ids a product is matched under.
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"

#include "app/core/compute/background_compute.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_grouping.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QSet>

#include <optional>

using pos_catalogue_grouping::rowOf;

namespace {

using RowPtr = PosCatalogueRowPtr;

// The text a row is found by: each product's name and code, joined by blanks.
QString rowSearchText(const std::vector<Product::ListingEntry>& entries)
{
    if (entries.size() == 1)
        return pos_search::productSearchText(entries.front());
    QStringList parts;
    for (const Product::ListingEntry& entry : entries)
        parts << pos_search::productSearchText(entry);
    return parts.join(QLatin1Char(' '));
}

using ListingLookup = QHash<QString, RowPtr>;

// Files a row under the ids a product is matched under. `entries` are the row's own: a stored
// row makes them anew on each call, so a caller that needs them twice passes them in.
void addToListingLookup(ListingLookup& lookup, const RowPtr& row, const std::vector<Product::ListingEntry>& entries)
{
    if (!row->isList) {
        const QString id = entries.empty() ? QString() : entries.front().id;
        lookup.insert(id, row);
        // The canonical id is the id itself or a prefix of it: one without options is filed already.
        const QString canonical = pos_line_id::canonicalId(id);
        if (canonical.size() != id.size() && !lookup.contains(canonical))
            lookup.insert(canonical, row);
        return;
    }
    if (entries.empty())
        return;
    for (const Product::ListingEntry& entry : entries)
        lookup.insert(entry.id, row);
    const QString base = pos_line_id::baseProductId(entries.front().id);
    if (!lookup.contains(base))
        lookup.insert(base, row);
}

// The rows of a tab by the ids a product is matched under.
std::shared_ptr<const ListingLookup> buildListingLookup(const std::vector<RowPtr>& tabRows)
{
    auto built = std::make_shared<ListingLookup>();
    built->reserve(qsizetype(tabRows.size()));
    for (const RowPtr& row : tabRows)
        addToListingLookup(*built, row, row->entries());
    return built;
}

// The index of a tab and the row of each of its entries (rows without a search text have none),
// with the tab's listing lookup, both made on a worker when the tab's rows change.
struct BuiltIndex {
    std::shared_ptr<const PosSearchIndex> index;
    std::vector<RowPtr> rows;
    std::shared_ptr<const ListingLookup> lookup;
};

std::shared_ptr<const BuiltIndex> buildIndex(std::vector<RowPtr> tabRows)
{
    // Each row's entries are made once, for its lookup ids and its search text. Making them is a
    // third of an index's time and the rows share nothing, so a large tab makes them in slices
    // on the worker pool; the lookup is then filed on a worker of its own while the index is built
    // here, each reading the same entries in the tab's order.
    struct Read {
        std::vector<RowPtr> rows;
        std::vector<std::vector<Product::ListingEntry>> entries;
    };
    auto read = std::make_shared<Read>();
    read->rows = std::move(tabRows);
    const size_t count = read->rows.size();
    read->entries.resize(count);
    std::vector<QString> texts(count);
    // A long tab's lookup is filed on a worker of its own, beside the index.
    constexpr size_t kLongTab = 8192;
    const bool fileBeside = count >= kLongTab;
    compute::inSlices(count, [&read, &texts](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            read->entries[i] = read->rows[i]->entries();
            texts[i] = rowSearchText(read->entries[i]);
        }
    });

    auto fileLookup = [](std::shared_ptr<const Read> rows) {
        auto lookup = std::make_shared<ListingLookup>();
        lookup->reserve(qsizetype(rows->rows.size()));
        for (size_t i = 0; i < rows->rows.size(); ++i)
            addToListingLookup(*lookup, rows->rows[i], rows->entries[i]);
        return std::shared_ptr<const ListingLookup>(std::move(lookup));
    };
    std::optional<QFuture<std::shared_ptr<const ListingLookup>>> filing;
    auto built = std::make_shared<BuiltIndex>();
    if (!fileBeside)
        built->lookup = fileLookup(read);
    else
        filing = QtConcurrent::run(&fw::workPool(), fw::asWorker(fileLookup), std::shared_ptr<const Read>(read));
    std::vector<size_t> withText; // the rows found by a text, in order: the index's positions
    withText.reserve(count);
    built->rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (texts[i].isEmpty())
            continue;
        withText.push_back(i);
        built->rows.push_back(read->rows[i]);
    }
    // Each text is let go where the index reads it, on that slice's worker.
    built->index = std::make_shared<const PosSearchIndex>(withText.size(), [&texts, &withText](size_t position) {
        return std::exchange(texts[withText[position]], QString());
    });
    if (filing)
        built->lookup = filing->result();
    // The entries are let go in the same slices they were made in: tens of thousands of lists.
    compute::inSlices(count, [&read](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            std::vector<Product::ListingEntry>().swap(read->entries[i]);
    });
    return built;
}

// A filter pass over a built index; the previous pass lets a query that extends it narrow its
// matches instead of searching the whole tab again.
PosSearchFilterData filterPass(const BuiltIndex& built, const QString& query, const QString& previousQuery,
                               const std::vector<int>& previousIndices)
{
    PosSearchFilterData data;
    data.index = built.index;
    data.query = query;
    data.previousQuery = previousQuery;
    data.previousIndices = previousIndices;
    return data;
}

// A pass's matches and their rows in the pass's order: the rows to show, and the same rows once
// more as one list the tiles share with their own workers. A keystroke can match a hundred
// thousand rows and each copy touches every row's count, so both copies are made here, in slices
// on the pool, rather than one after the other between two frames.
struct SearchAnswer {
    std::vector<int> indices;
    std::vector<RowPtr> rows;
    std::shared_ptr<const std::vector<RowPtr>> shared;
};

SearchAnswer answerPass(const BuiltIndex& built, PosSearchFilterData pass)
{
    SearchAnswer answer;
    answer.indices = pos_search::filterPosSearchKeys(std::move(pass)).indices;
    const size_t count = answer.indices.size();
    answer.rows.resize(count);
    auto shared = std::make_shared<std::vector<RowPtr>>(count);
    compute::inSlices(count, [&answer, &built, &shared](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const RowPtr& row = built.rows[static_cast<size_t>(answer.indices[i])];
            answer.rows[i] = row;
            (*shared)[i] = row;
        }
    });
    answer.shared = std::move(shared);
    return answer;
}

QString listingRowKey(const PosCatalogueRow& row)
{
    if (!row.isList)
        return row.frontId();
    const QString canonical = pos_line_id::canonicalId(row.frontId());
    const qsizetype cut = canonical.indexOf(QLatin1Char('_'));
    return cut < 0 ? canonical : canonical.left(cut);
}

} // namespace

// The search index of the selected tab, built once per tab on a worker; keystrokes share it.
struct PointOfSaleSelectItemsListingBaseController::IndexedTab {
    uint64_t version = 0;
    // What the index was built over, shared with the worker that builds it (no second copy of a
    // tab's tens of thousands of rows on this thread).
    std::shared_ptr<const std::vector<RowPtr>> rows;
    fw::SharedTask<std::shared_ptr<const BuiltIndex>> build;
    std::shared_ptr<const BuiltIndex> ready;
};

void PointOfSaleSelectItemsListingBaseController::showRows(std::vector<RowPtr> rows)
{
    // The tab's own rows are the list its index was built over: shared, not copied for the tiles.
    std::shared_ptr<const std::vector<RowPtr>> shared;
    if (m_indexed && *m_indexed->rows == rows)
        shared = m_indexed->rows;
    showRows(std::move(rows), std::move(shared));
}

void PointOfSaleSelectItemsListingBaseController::showRows(std::vector<RowPtr> rows,
                                                           std::shared_ptr<const std::vector<RowPtr>> shared)
{
    if (visibleRows.value() == rows) // the same rows shown again announce nothing
        return;
    // The rows shown before (a whole tab of a large catalogue) are let go on a worker: each one's
    // count is touched as it goes, too long a wait between a keystroke and its frame. Both lists
    // of them go in one piece, after the tiles let go of theirs: two workers letting go of the
    // same rows at once wait on each other's counts.
    struct Shown {
        std::vector<RowPtr> rows;
        std::shared_ptr<const std::vector<RowPtr>> shared;
    } previous{{}, std::exchange(m_sharedVisibleRows, std::move(shared))};
    visibleRows.update([&previous, &rows](std::vector<RowPtr>& shown) {
        previous.rows.swap(shown);
        shown = std::move(rows);
    });
    compute::releaseInBackground(std::move(previous));
}

void PointOfSaleSelectItemsListingBaseController::clearSearchCache()
{
    m_lastQuery.clear();
    m_lastResultIndices.clear();
}

void PointOfSaleSelectItemsListingBaseController::rebuildSearchIndex()
{
    // A local answer over the previous rows must not land on these.
    ++m_localSearchGeneration;
    const uint64_t version = m_tabVersion;
    clearSearchCache();
    if (m_indexed && *m_indexed->rows == tabRows) {
        // Rows never change once built, so the same rows (a pass over an unchanged catalogue, the
        // same tab chosen again) keep their index.
        m_indexed->version = version;
        return;
    }
    auto indexed = std::make_shared<IndexedTab>();
    indexed->version = version;
    indexed->rows = std::make_shared<const std::vector<RowPtr>>(tabRows);
    const int count = static_cast<int>(tabRows.size());
    auto indexOf = [](std::shared_ptr<const std::vector<RowPtr>> rows) { return buildIndex(*rows); };
    indexed->build =
        fw::SharedTask<std::shared_ptr<const BuiltIndex>>(compute::runInBackgroundCompute(indexOf, indexed->rows, count));
    m_indexed = indexed;
    fw::spawn(keepBuiltIndex(indexed), QStringLiteral("pos.search.index"));
}

QCoro::Task<> PointOfSaleSelectItemsListingBaseController::keepBuiltIndex(std::shared_ptr<IndexedTab> indexed)
{
    const fw::LifeToken life = lifeToken();
    auto waiting = indexed->build.get();
    std::shared_ptr<const BuiltIndex> built = co_await fw::guarded(life, std::move(waiting));
    indexed->ready = std::move(built);
}

void PointOfSaleSelectItemsListingBaseController::invalidatePendingSearch()
{
    m_searchDebounce.cancel();
    if (m_remoteSearchToken)
        m_remoteSearchToken->cancel(QStringLiteral("cancelled"));
    ++m_localSearchGeneration;
    ++m_remoteSearchGeneration;
}

void PointOfSaleSelectItemsListingBaseController::onCategoryListingScopeChanged()
{
    invalidatePendingSearch();
    clearSearchCache();
}

void PointOfSaleSelectItemsListingBaseController::filterList(const QString& text)
{
    m_searchDebounce.cancel();
    const QString query = text.trimmed();
    if (query.isEmpty()) {
        invalidatePendingSearch();
        clearSearchCache();
        isRemoteSearching.set(false);
        showRows(tabRows);
        return;
    }
    fw::spawn(performSearch(query), QStringLiteral("pos.search.local"));
    m_searchDebounce = fw::Clock::instance().singleShot(
        kSearchDebounce, nullptr, [this, query] { fw::spawn(performRemoteSearch(query), QStringLiteral("pos.search.remote")); });
}

QCoro::Task<> PointOfSaleSelectItemsListingBaseController::performSearch(QString query)
{
    if (query.isEmpty()) {
        showRows(tabRows);
        clearSearchCache();
        co_return;
    }
    if (m_lastQuery.compare(query, Qt::CaseInsensitive) == 0)
        co_return;
    if (tabRows.empty()) {
        showRows({});
        m_lastQuery = query;
        co_return;
    }
    if (!m_indexed || m_indexed->version != m_tabVersion)
        rebuildSearchIndex();
    const uint64_t generation = ++m_localSearchGeneration;
    const fw::LifeToken life = lifeToken();
    const std::shared_ptr<IndexedTab> indexed = m_indexed;
    ++m_localSearchesRunning;
    struct Running {
        fw::LifeToken life;
        int* count;
        ~Running()
        {
            if (life.alive())
                --*count;
        }
    } running{life, &m_localSearchesRunning};
    bool failed = false;
    std::optional<SearchAnswer> answer;
    try {
        auto waiting = indexed->build.get();
        std::shared_ptr<const BuiltIndex> built = co_await fw::guarded(life, std::move(waiting));
        if (generation != m_localSearchGeneration)
            co_return;
        indexed->ready = built;
        auto answering =
            compute::runInBackgroundCompute([built](PosSearchFilterData pass) { return answerPass(*built, std::move(pass)); },
                                            filterPass(*built, query, m_lastQuery, m_lastResultIndices), built->index->size());
        answer = co_await fw::guarded(life, std::move(answering));
    } catch (const fw::OwnerGone&) {
        throw;
    } catch (...) {
        failed = true;
    }
    if (!life.alive() || generation != m_localSearchGeneration)
        co_return;
    if (failed || !indexed->ready) {
        qCWarning(lcUi) << "POS search: the background filter failed; searching on the UI thread";
        performSearchInline(query);
        co_return;
    }
    m_lastResultIndices = std::move(answer->indices);
    m_lastQuery = query;
    showRows(std::move(answer->rows), std::move(answer->shared));
}

void PointOfSaleSelectItemsListingBaseController::performSearchInline(const QString& query)
{
    std::shared_ptr<const BuiltIndex> built = m_indexed && m_indexed->ready ? m_indexed->ready : buildIndex(tabRows);
    SearchAnswer answer = answerPass(*built, filterPass(*built, query, m_lastQuery, m_lastResultIndices));
    m_lastResultIndices = std::move(answer.indices);
    m_lastQuery = query;
    showRows(std::move(answer.rows), std::move(answer.shared));
}

QCoro::Task<> PointOfSaleSelectItemsListingBaseController::performRemoteSearch(QString query)
{
    const uint64_t generation = ++m_remoteSearchGeneration;
    if (m_remoteSearchToken)
        m_remoteSearchToken->cancel(QStringLiteral("cancelled"));
    m_remoteSearchToken = remote::CancelToken();
    const QString businessId = session_view::defaultBusinessId();
    if (businessId.isEmpty()) {
        isRemoteSearching.set(false);
        co_return;
    }
    isRemoteSearching.set(true);
    const fw::LifeToken life = lifeToken();
    auto running = m_source->searchRemote(businessId, *m_remoteSearchToken, query);
    PosCatalogueSource::ProductsResult result = co_await fw::guarded(life, std::move(running));
    if (generation != m_remoteSearchGeneration)
        co_return;
    isRemoteSearching.set(false);
    if (result.isFailure())
        co_return; // the local answer stays
    std::vector<Product> sellable;
    for (const Product& p : result.data().value_or(std::vector<Product>{}))
        if (p.isSellableInCatalogNow(BusinessDateTime::defaultBusinessZone()))
            sellable.push_back(p);
    std::vector<RowPtr> rows;
    for (auto& [baseId, group] : Product::splitAllVariantsIntoListPutIntoMap(sellable, true))
        if (!group.empty())
            rows.push_back(rowOf(baseId, std::move(group)));
    showRows(scopeSearchResultsToCategoryListing(rows));
    m_lastQuery = query;
    m_lastResultIndices.clear();
}

const QHash<QString, RowPtr>& PointOfSaleSelectItemsListingBaseController::categoryListingLookup() const
{
    // Every tap of a product not yet in the sale asks for it: built once per tab's rows, not once
    // per tap over tens of thousands of rows.
    if (m_listingLookup && m_listingLookup->rows == tabRows)
        return *m_listingLookup->lookup;
    auto cached = std::make_shared<ListingLookupOf>();
    cached->rows = tabRows;
    // The tab's index made it on a worker already, unless a tap came first.
    const bool indexed = m_indexed && m_indexed->ready && *m_indexed->rows == tabRows;
    cached->lookup = indexed ? m_indexed->ready->lookup : buildListingLookup(tabRows);
    compute::releaseInBackground(std::exchange(m_listingLookup, std::move(cached)));
    return *m_listingLookup->lookup;
}

RowPtr PointOfSaleSelectItemsListingBaseController::matchRowToCategoryListing(const QHash<QString, RowPtr>& lookup,
                                                                              const PosCatalogueRow& row) const
{
    const QString id = row.frontId();
    if (RowPtr hit = lookup.value(id))
        return hit;
    if (RowPtr hit = lookup.value(pos_line_id::canonicalId(id)))
        return hit;
    if (id.contains(QLatin1Char('_')) && !id.contains(QLatin1String("_opt_")))
        return lookup.value(pos_line_id::baseProductId(id));
    return nullptr;
}

std::vector<RowPtr>
PointOfSaleSelectItemsListingBaseController::scopeSearchResultsToCategoryListing(const std::vector<RowPtr>& rows) const
{
    if (rows.empty() || tabRows.empty())
        return rows;
    const QHash<QString, RowPtr>& lookup = categoryListingLookup();
    std::vector<RowPtr> out;
    QSet<QString> seen;
    for (const RowPtr& row : rows) {
        RowPtr match = matchRowToCategoryListing(lookup, *row);
        if (!match)
            continue;
        const QString key = listingRowKey(*match);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out.push_back(std::move(match));
    }
    return out;
}
