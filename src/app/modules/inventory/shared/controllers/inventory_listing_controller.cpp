#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/core/navigation/role_based_permissions.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"

#include <boost/json.hpp>

namespace {

QString listingErrorText(const remote::ApiError& e)
{
    return e.userMessage().isEmpty() ? e.message() : e.userMessage();
}

} // namespace

InventoryListingController::InventoryListingController(Business business, QString initialStockFilter)
    : m_business(std::move(business))
{
    if (!initialStockFilter.trimmed().isEmpty()) {
        m_routeFilter = InventoryStockTab::normalizeFilterKey(initialStockFilter);
        selectedTab.set(m_routeFilter == QLatin1String("STOCK_ALERTS")
                            ? QStringLiteral("LOW_STOCK")
                            : InventoryStockTab::tabDefForFilterKey(m_routeFilter).first);
    }
}

InventoryListingController::~InventoryListingController() = default;

void InventoryListingController::onReady()
{
    BaseController::onReady();
    fw::spawn(refresh(), QStringLiteral("inventory.listing.load"));
}

QString InventoryListingController::stockFilter() const
{
    return m_routeFilter.isEmpty() ? InventoryStockTab::normalizeFilterKey(selectedTab.value()) : m_routeFilter;
}

int InventoryListingController::effectiveRowsPerPage() const
{
    const int n = rowsPerPage.value();
    return (n == 5 || n == 10 || n == 20 || n == 50) ? n : 10;
}

QCoro::Task<void> InventoryListingController::refresh()
{
    auto alertsLoad = loadAlerts();
    auto listingLoad = loadListing();
    co_await fw::guarded(lifeToken(), std::move(listingLoad));
    co_await fw::guarded(lifeToken(), std::move(alertsLoad));
}

QCoro::Task<void> InventoryListingController::loadListing()
{
    auto ticket = m_listing.next();
    isLoading.set(true);
    const int limit = effectiveRowsPerPage();
    auto request = InventoryReadsApi::inventoryTableRows(m_business.id, ticket.token, limit, page.value() + 1,
                                                         search.text.value().trimmed(), stockFilter());
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    if (reply.isFailure()) {
        loadError.set(listingErrorText(*reply.error()));
        fw::toastError(loadError.value());
        co_return;
    }
    const jsonio::JsonMap payload = reply.data() ? *reply.data() : jsonio::JsonMap();
    const auto found = InventoryReadsApi::inventoryTableRowsFromPayload(payload);
    const auto paging = InventoryReadsApi::paginationFromTableRowsPayload(payload);
    // A page past the end (the list shrank meanwhile): show the last page instead.
    if (found.empty() && paging.total > 0 && page.value() > 0) {
        page.set(std::max(0, (paging.total - 1) / limit));
        auto again = loadListing();
        co_await fw::guarded(lifeToken(), std::move(again));
        co_return;
    }
    loadError.set(QString());
    totalRows.set(paging.total);
    totalPages.set(paging.totalPages);
    rows.set(found);
    hasNoProducts.set(paging.total == 0 && search.text.value().trimmed().isEmpty() && stockFilter() == QLatin1String("ALL"));
}

QCoro::Task<void> InventoryListingController::loadAlerts()
{
    auto ticket = m_alerts.next();
    auto request = InventoryReadsApi::lowStockSummary(m_business.id);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    if (reply.isFailure()) {
        alerts.set(std::nullopt);
        alertsError.set(listingErrorText(*reply.error()));
        co_return;
    }
    const jsonio::Object data = reply.data() ? reply.data()->get() : jsonio::Object();
    LowStockSummary summary;
    summary.lowStockCount = jsonio::coerceToInt(data.if_contains("lowStockCount"), 0);
    summary.outOfStockCount = jsonio::coerceToInt(data.if_contains("outOfStockCount"), 0);
    if (const auto* preview = data.if_contains("preview"); preview && preview->is_array()) {
        jsonio::ReadStatus status;
        for (const auto& row : preview->get_array())
            if (const auto* m = row.if_object())
                summary.preview.push_back(InventoryInfoData::fromMap(*m, status));
    }
    alertsError.set(QString());
    alerts.set(summary);
}

void InventoryListingController::onTabClicked(const QString& tabId)
{
    // A tab the user picks replaces the filter the screen was opened with.
    m_routeFilter.clear();
    selectedTab.set(InventoryStockTab::tabDefForFilterKey(tabId).first);
    page.set(0);
    fw::spawn(loadListing(), QStringLiteral("inventory.listing.tab"));
}

void InventoryListingController::setPage(int pageIndex)
{
    page.set(std::max(0, pageIndex));
    fw::spawn(loadListing(), QStringLiteral("inventory.listing.page"));
}

void InventoryListingController::setRowsPerPage(int count)
{
    rowsPerPage.set(count);
    page.set(0);
    fw::spawn(loadListing(), QStringLiteral("inventory.listing.rows"));
}

void InventoryListingController::filter(const QString& text)
{
    search.text.set(text);
    m_searchDelay.run([this] {
        page.set(0);
        fw::spawn(loadListing(), QStringLiteral("inventory.listing.search"));
    });
}

QCoro::Task<void> InventoryListingController::selectItem(InventoryInfoData item)
{
    auto ticket = m_history.next();
    selectedItem.set(item);
    isHistoryLoading.set(true);
    const QDate today = BusinessDateTime::today();
    const QDateTime from = BusinessDateTime::fromBusinessLocal(today.addDays(-180), QTime(0, 0, 59));
    const QDateTime to = BusinessDateTime::fromBusinessLocal(today, QTime(23, 59, 59, 999));
    auto request =
        InventoryReadsApi::inventoryHistoryInDateRange(m_business.id, from.toUTC(), to.toUTC(), 50, ticket.token, item.productId);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    isHistoryLoading.set(false);
    if (reply.isFailure()) {
        historyError.set(listingErrorText(*reply.error()));
        history.clear();
        co_return;
    }
    const jsonio::JsonMap payload = reply.data() ? *reply.data() : jsonio::JsonMap();
    historyError.set(QString());
    history.set(InventoryReadsApi::inventoryHistoryFromPayload(payload));
    int total = int(history.value().size());
    if (const auto* meta = payload.get().if_contains("Meta"); meta && meta->is_object())
        total = int(jsonio::coerceToInt(meta->get_object().if_contains("total"), total));
    historyTotal.set(total);
}

void InventoryListingController::clearSelection()
{
    (void)m_history.next();
    selectedItem.set(InventoryInfoData::empty());
    isHistoryLoading.set(false);
    historyError.set(QString());
    history.clear();
}

QCoro::Task<void> InventoryListingController::addNewInventory()
{
    if (!RoleBasedPermissions::canCreate(kMenu, m_business)) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        co_return;
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    auto opened = navigator->toNamed(stockInRoute.isEmpty() ? Routes::ADD_NEW_INVENTORY_ADD_SUPPLIER_DESKTOP : stockInRoute);
    co_await fw::guarded(lifeToken(), std::move(opened));
    auto reload = refresh();
    co_await fw::guarded(lifeToken(), std::move(reload));
    if (!selectedItem.value().productId.isEmpty()) {
        auto again = selectItem(selectedItem.value());
        co_await fw::guarded(lifeToken(), std::move(again));
    }
}
