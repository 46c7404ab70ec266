#include "app/modules/inventory/shared/controllers/inventory_movements_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

InventoryMovementsController::InventoryMovementsController(Business business, std::optional<InventoryInfoData> item)
    : listing(this, [this](fw::ListingQuery query, fw::CancelToken token) { return fetchPage(std::move(query), std::move(token)); },
              {.pageSize = 10, .clearOnFailure = true, .tag = QStringLiteral("inventory.movements.load")}),
      m_business(std::move(business)),
      m_item(std::move(item))
{
    screenTitle.set(m_item ? m_item->productName : QStringLiteral("History"));
    // The last 180 days: from 00:00:59 of the first day to the end of today, on the business's
    // clock; both ends are kept as the moments they name.
    const QDate today = BusinessDateTime::today();
    fromDate.set(BusinessDateTime::fromBusinessLocal(today.addDays(-180), QTime(0, 0, 59)));
    toDate.set(BusinessDateTime::fromBusinessLocal(today, QTime(23, 59, 59, 999)));
}

void InventoryMovementsController::onReady()
{
    BaseController::onReady();
    fw::spawn(fetch(), QStringLiteral("inventory.movements.load"));
}

void InventoryMovementsController::onClose()
{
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
    const int skip = searching ? 0 : query.page * query.pageSize;
    const QString productId = m_item ? m_item->productId.trimmed() : QString();
    auto request = InventoryReadsApi::inventoryHistoryInDateRange(m_business.id, fromDate.value().toUTC(), toDate.value().toUTC(),
                                                                  limit, token, productId, {}, skip);
    auto reply = co_await std::move(request);
    // The listing drops a superseded reply; this part only reads the reply and, while the
    // request is current, the screen's own cache of what was fetched.
    fw::ListingPage<InventoryHistory> result;
    if (token.isCancelled())
        co_return result;
    if (reply.isFailure()) {
        m_fetched.clear();
        result.error = reply.error()->userMessage().isEmpty() ? reply.error()->message() : reply.error()->userMessage();
        fw::toastError(result.error);
        co_return result;
    }
    if (!reply.data()) {
        m_fetched.clear();
        result.total = 0;
        co_return result;
    }
    m_fetched = InventoryReadsApi::inventoryHistoryFromPayload(*reply.data());
    result.total = int(m_fetched.size());
    if (const auto* meta = reply.data()->get().if_contains("Meta"); meta && meta->is_object())
        result.total = int(jsonio::coerceToInt(meta->get_object().if_contains("total"), result.total));
    if (searching)
        result.rows = matching(query.search);
    else
        result.rows = m_fetched;
    co_return result;
}

std::vector<InventoryHistory> InventoryMovementsController::matching(const QString& search) const
{
    const QString needle = search.trimmed();
    std::vector<InventoryHistory> kept;
    for (const auto& h : m_fetched)
        if (h.productName.contains(needle, Qt::CaseInsensitive))
            kept.push_back(h);
    return kept;
}

void InventoryMovementsController::showSearch()
{
    rows.set(matching(searchText.value()));
}

void InventoryMovementsController::setPage(int index)
{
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
    if (searchText.value().trimmed().isEmpty())
        fw::spawn(fetch(), QStringLiteral("inventory.movements.size"));
}

void InventoryMovementsController::onSearchChanged(const QString& text)
{
    searchText.set(text);
    m_searchDelay.run([this, text] {
        if (!text.trimmed().isEmpty() && !m_fetched.empty() && int(m_fetched.size()) >= total.value()) {
            showSearch();
            return;
        }
        page.set(0);
        fw::spawn(fetch(), QStringLiteral("inventory.movements.search"));
    });
}

bool InventoryMovementsController::applyRange(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid() || to < from) {
        fw::toastError(kEndBeforeStart);
        return false;
    }
    fromDate.set(BusinessDateTime::fromBusinessLocal(from, QTime(0, 0, 59)));
    toDate.set(BusinessDateTime::fromBusinessLocal(to, QTime(23, 59, 59)));
    page.set(0);
    fw::spawn(fetch(), QStringLiteral("inventory.movements.range"));
    return true;
}
