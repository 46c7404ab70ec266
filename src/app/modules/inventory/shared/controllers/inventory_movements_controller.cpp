/*
 * Lists stock movements a page at a time and narrows them by product name. A new range, page or
 * page size, or an emptied search, sets its observables first and then spawns fetch(), which
 * reloads the listing; the listing calls back into fetchPage() with a query and a cancel token.
 * fetchPage() keeps the unfiltered rows in m_fetched, so typing can narrow them through matching()
 * without a request.
 */
#include "app/modules/inventory/shared/controllers/inventory_movements_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/modules/inventory/shared/controllers/inventory_history_range.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>


InventoryMovementsController::InventoryMovementsController(Business business, std::optional<InventoryInfoData> item)
    : listing(this,
              [this](fw::ListingQuery query, fw::CancelToken token) { return fetchPage(std::move(query), std::move(token)); },
              {.pageSize = 10, .clearOnFailure = true, .tag = QStringLiteral("inventory.movements.load")}),
      m_business(std::move(business)),
      m_item(std::move(item))
{
    // Reads the member, because the parameter has already been moved from.
    screenTitle.set(m_item ? m_item->productName : QStringLiteral("History"));
    const InventoryHistoryRange range = InventoryHistoryRange::byDefault();
    fromDate.set(range.from);
    toDate.set(range.to);
}

void InventoryMovementsController::onReady()
{
    BaseController::onReady();
    fw::spawn(fetch(), QStringLiteral("inventory.movements.load"));
}

void InventoryMovementsController::onClose()
{
    // A search still waiting out its delay would otherwise run performSearch() on a closed screen.
    m_searchDelay.cancel();
    BaseController::onClose();
}

QCoro::Task<void> InventoryMovementsController::fetch()
{
    return listing.reload();
}

QCoro::Task<fw::ListingPage<InventoryHistory>> InventoryMovementsController::fetchPage(fw::ListingQuery query,
                                                                                       fw::CancelToken token)
{
    const bool searching = !query.search.trimmed().isEmpty();
    const int limit = searching ? kSearchLimit : query.pageSize;
    // Page 2 at 10 rows skips 20 and takes 10; a search starts at 0 and takes up to kSearchLimit,
    // so it also reaches rows of other pages.
    const int skip = searching ? 0 : query.page * query.pageSize;
    const QString productId = m_item ? m_item->productId.trimmed() : QString();
    auto request = InventoryReadsApi::inventoryHistoryInDateRange(m_business.id, fromDate.value().toUTC(), toDate.value().toUTC(),
                                                                  limit, token, productId, {}, skip);
    auto reply = co_await std::move(request);
    // The listing drops a superseded reply; this part only reads the reply and, while the
    // request is current, the screen's own cache of what was fetched.
    fw::ListingPage<InventoryHistory> result;
    // Returns before touching m_fetched, which may already hold the rows of a newer fetch.
    if (token.isCancelled() || (reply.isFailure() && reply.error()->code() == QLatin1String("REQUEST_CANCELLED")))
        co_return result;
    if (reply.isFailure()) {
        // The cache goes too, or a later search would bring back rows fetched before the failure.
        m_fetched.clear();
        result.error = reply.error()->userMessage().isEmpty() ? reply.error()->message() : reply.error()->userMessage();
        qCDebug(lcBusiness).noquote() << "Error fetching inventory history: " + result.error;
        co_return result;
    }
    if (!reply.data()) {
        m_fetched.clear();
        result.total = 0;
        co_return result;
    }
    m_fetched = InventoryReadsApi::inventoryHistoryFromPayload(*reply.data());
    // The row count stands in when the reply has no Meta total; 10 rows with a total of 42 give
    // 42.
    result.total = int(m_fetched.size());
    if (const auto* meta = reply.data()->get().if_contains("Meta"); meta && meta->is_object())
        result.total = int(jsonio::coerceToInt(meta->get_object().if_contains("total"), result.total));
    // Only the shown rows are narrowed; m_fetched stays whole, so a shortened search can bring
    // rows back.
    if (searching)
        result.rows = matching(query.search);
    else
        result.rows = m_fetched;
    co_return result;
}

std::vector<InventoryHistory> InventoryMovementsController::matching(const QString& search) const
{
    const QString needle = search.toLower();
    std::vector<InventoryHistory> kept;
    for (const auto& h : m_fetched)
        if (h.productName.toLower().contains(needle))
            kept.push_back(h);
    return kept;
}

void InventoryMovementsController::performSearch(const QString& text)
{
    if (!text.trimmed().isEmpty()) {
        rows.set(matching(text));
        return;
    }
    page.set(0);
    fw::spawn(fetch(), QStringLiteral("inventory.movements.search"));
}

void InventoryMovementsController::setPage(int index)
{
    if (!searchText.value().trimmed().isEmpty())
        return;
    // With 3 pages, indexes 0 to 2 pass; while the page count is 0 there is no upper bound.
    if (index < 0 || index == page.value() || (pageCount() > 0 && index >= pageCount()))
        return;
    page.set(index);
    fw::spawn(fetch(), QStringLiteral("inventory.movements.page"));
}

void InventoryMovementsController::setRowsPerPage(int count)
{
    if (count < 1)
        return;
    rowsPerPage.set(count);
    page.set(0);
    // A search fetch does not use the page size, so during a search the new size is only stored.
    if (searchText.value().trimmed().isEmpty())
        fw::spawn(fetch(), QStringLiteral("inventory.movements.size"));
}

void InventoryMovementsController::onSearchChanged(const QString& text)
{
    // Set ahead of the delay, so showsPager() and setPage() already treat the search as on while
    // the narrowing waits.
    searchText.set(text);
    m_searchDelay.run([this, text] { performSearch(text); });
}

bool InventoryMovementsController::applyRange(const QDate& from, const QDate& to)
{
    // A single day (both dates equal) passes; an invalid date is refused with the same toast.
    if (!from.isValid() || !to.isValid() || to < from) {
        fw::toastError(kEndBeforeStart);
        return false;
    }
    fromDate.set(InventoryHistoryRange::dayStart(from));
    toDate.set(InventoryHistoryRange::dayEnd(to));
    // The old page may lie past the end of the new range.
    page.set(0);
    fw::spawn(fetch(), QStringLiteral("inventory.movements.range"));
    return true;
}
