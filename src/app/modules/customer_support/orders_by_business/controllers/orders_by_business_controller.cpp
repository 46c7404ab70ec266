/*
 * Loads every business for the desk, ranks them by the pending online orders held by the realtime
 * listeners, and feeds a searched, paged table. Data flows one way: businesses is filtered into
 * filteredBusinesses, whose subscription pushes it through syncTable into the row source, and
 * tableRevision then tells the view to redraw. Choosing a business starts a second load, which
 * keeps just the fetched orders whose numbers are also in the realtime map. Both loads carry a
 * sequence number, so a late reply cannot overwrite a newer one. start() loads first and attaches
 * the recount afterwards.
 */
#include "app/modules/customer_support/orders_by_business/controllers/orders_by_business_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "app/core/notifications/my_order_realtime_listeners.h"
#include "app/core/services/order_realtime_port.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/order_detail_hydrator.h"
#include "app/modules/customer_support/orders_by_business/controllers/orders_by_business_detail.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/users/users_api.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"
#include "framework/translations.h"
#include "framework/ui_text.h"

#include <boost/json.hpp>

#include <algorithm>

namespace orders_by_business {

// Both loads ask for this task before they touch any state, so a refused user sees no loading flag
// and whatever was shown stays.
const QString kViewTask = QStringLiteral("SA_CS_ORDERS_VIEW");
const QString kMenuId = QStringLiteral("CS_ORDERS_BY_BUSINESS");

int TableDataSource::pagesOf(size_t count, int rowsPerPage)
{
    // Rounds up without floating point: 25 rows at 10 a page give (25 + 9) / 10 = 3 pages, and 20
    // rows give 2. The divisor must be at least 1, which the clamp in updatePagination keeps true.
    return count == 0 ? 0 : int((count + size_t(rowsPerPage) - 1) / size_t(rowsPerPage));
}

int TableDataSource::totalPages() const
{
    return pagesOf(m_data.size(), m_rowsPerPage);
}

void TableDataSource::updateData(std::vector<ViewBusiness> data)
{
    m_data = std::move(data);
    const int pages = totalPages();
    // A shorter list pulls the page back to the last one left: on page 4 with 3 pages remaining it
    // becomes page 2, counted from 0. An empty list goes to page 0, as there is no last page to
    // clamp to.
    m_currentPage = pages == 0 ? 0 : std::min(m_currentPage, pages - 1);
    buildRows();
}

// An unchanged page and size return early without rebuilding, which is enough because updateData
// has already rebuilt the rows for new data.
bool TableDataSource::updatePagination(int page, int rowsPerPage)
{
    if (page == m_currentPage && rowsPerPage == m_rowsPerPage)
        return false;
    // The page is kept within the pages counted at the size it was chosen at.
    const int pages = totalPages();
    m_currentPage = pages == 0 ? 0 : std::clamp(page, 0, pages - 1);
    m_rowsPerPage = std::clamp(rowsPerPage, 1, kMaxRowsPerPage);
    buildRows();
    return true;
}

void TableDataSource::buildRows()
{
    m_rows.clear();
    // Page 2 at 10 rows over 25 items starts at index 20 and copies items 20 to 24. A start past
    // the end leaves the page empty rather than reading outside the data.
    const size_t from = size_t(m_currentPage) * size_t(m_rowsPerPage);
    for (size_t i = from; i < m_data.size() && i < from + size_t(m_rowsPerPage); ++i)
        m_rows.push_back(m_data[i]);
}

namespace {

QString businessSearchText(const ViewBusiness& b)
{
    // One line of text per business, so a single search box covers name, address, city and phone
    // number.
    return QStringList{b.name, b.address, b.cityName, b.phoneNo}.join(u' ');
}

QString orderSearchText(const Order& o)
{
    return AppUtils::orderNumberSearchText(o.serialNo) + u' ' + o.reference;
}

// The items whose search text holds `text`, in their order; every item while there is no text.
template <typename T>
std::vector<T> matching(const std::vector<T>& all, const QString& text, QString (*searchText)(const T&))
{
    std::vector<T> kept;
    for (const T& item : all)
        if (text.isEmpty() || BaseController::matchesSearchQuery(text, searchText(item)))
            kept.push_back(item);
    return kept;
}

} // namespace

} // namespace orders_by_business

OrdersByBusinessController::OrdersByBusinessController(std::shared_ptr<MyOrderRealtimeListeners> realtime)
    : m_realtime(realtime ? std::move(realtime) : MyOrderRealtimeListeners::instance())
{
    m_own += businessSearch.text.subscribe([this](const QString& text) {
        filterList(text);
        // A search typed goes back to the first page; one cleared by a recount keeps the page.
        if (!m_clearingSearch)
            pageNotifier.set(0);
    });
    // The order search only narrows the orders already loaded; it asks the back end for nothing.
    m_own += orderSearch.text.subscribe([this](const QString& text) { filterOrders(text); });
    // List, page and size all lead to syncTable, so a change to one of them is enough and callers
    // never touch the table themselves.
    m_own += filteredBusinesses.subscribe([this](const std::vector<ViewBusiness>&) { syncTable(); });
    m_own += pageNotifier.subscribe([this](const int&) { syncTable(); });
    m_own += rowsPerPageNotifier.subscribe([this](const int&) { syncTable(); });
}

OrdersByBusinessController::~OrdersByBusinessController() = default;

void OrdersByBusinessController::onReady()
{
    BaseController::onReady();
    // The counts come from the realtime channel: a platform member has no business screen that
    // would have asked for it.
    if (auto listener = fw::Registry::instance().find<OrderRealtimeListenerPort>())
        listener->addListener();
    systemAdminSidebarController()->selectedMenuId.set(orders_by_business::kMenuId);
    fw::spawn(start(), QStringLiteral("ordersByBusiness.start"));
}

void OrdersByBusinessController::onClose()
{
    // The list request and the recount are stopped before the base class closes, so neither starts
    // new work on a closing controller.
    cancelInFlightList(QStringLiteral("controller_disposed"));
    m_pendingOrdersWorker = {};
    BaseController::onClose();
}

QCoro::Task<void> OrdersByBusinessController::start()
{
    // The listener is attached after the load, because its first recount sorts the businesses that
    // the load has put in place. It is attached after a failed load too, so the counts still
    // follow the channel.
    co_await fw::guarded(lifeToken(), loadBusinesses());
    attachOrdersListener();
}

const Business* OrdersByBusinessController::loadedBusiness(const QString& id) const
{
    // The pointer leads into the map, which a reload clears. Use it at once and do not keep it
    // across a co_await.
    const auto found = m_businessById.find(id);
    return found == m_businessById.end() ? nullptr : &found->second;
}

int OrdersByBusinessController::pendingCountOf(const QString& businessId) const
{
    return pendingCountByBusiness.value().value(businessId, 0);
}

QString OrdersByBusinessController::selectedBusinessName() const
{
    const Business* b = loadedBusiness(selectedBusinessId.value());
    return b ? b->name : QStringLiteral("New Online Order");
}

void OrdersByBusinessController::cancelInFlightList(const QString& reason)
{
    // The member is emptied before the token is cancelled, so code that runs in answer to the
    // cancel finds no request in flight and cannot cancel it twice.
    std::optional<fw::CancelToken> token = std::exchange(m_listCancelToken, std::nullopt);
    if (token && !token->isCancelled())
        token->cancel(reason);
}

QCoro::Task<void> OrdersByBusinessController::loadBusinesses()
{
    if (!PlatformRolePermissions::allowTaskOrRefuse(orders_by_business::kViewTask))
        co_return;
    isLoading.set(true);
    // The number is raised before the older request is cancelled. If that request resumes with its
    // cancelled reply, it already sees a newer number and leaves the loading flag alone.
    const int mine = ++m_listRequestSeq;
    cancelInFlightList(QStringLiteral("superseded"));
    fw::CancelToken token;
    m_listCancelToken = token;
    auto request = BusinessApi::listAll(token);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // A newer load owns the state, its loading flag included.
    if (m_listRequestSeq != mine)
        co_return;
    // Only this load's own token is dropped, so a token stored by someone else would stay
    // cancellable.
    if (m_listCancelToken && *m_listCancelToken == token)
        m_listCancelToken.reset();
    if (reply.isFailure()) {
        isLoading.set(false);
        // A cancelled request ends quietly; the user is told only of reads that failed on their
        // own.
        if (reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return;
        const QString message = reply.error()->userMessage();
        fw::toastError(message.isEmpty() ? fw::text("Error While requesting") : message);
        co_return;
    }
    // The old businesses are cleared only once a good reply is here, so a failed refresh leaves
    // the table as it was.
    m_businessById.clear();
    std::vector<ViewBusiness> rows;
    for (const Business& b : *reply.data()) {
        if (b.id.trimmed().isEmpty()) {
            // Named by its name alone: a phone number is not for the log.
            qCInfo(lcBusiness).noquote() << "OrdersByBusinessController: skipped business (no ID): name=" + b.name;
            continue;
        }
        m_businessById[b.id] = b;
        rows.push_back(orders_by_business::viewBusinessOf(b));
    }
    businesses.set(std::move(rows));
    updateFilteredList();
    isLoading.set(false);
}

void OrdersByBusinessController::attachOrdersListener()
{
    // Any earlier subscription goes first, so calling this again does not recount twice per
    // revision. The count is then taken once by hand, since orders already waiting may not raise a
    // new revision.
    m_pendingOrdersWorker = {};
    computeCountsFromPendingMap();
    m_pendingOrdersWorker = m_realtime->revision().subscribe([this](const quint64&) { computeCountsFromPendingMap(); });
}

void OrdersByBusinessController::computeCountsFromPendingMap()
{
    QMap<QString, int> counts;
    const auto& pending = m_realtime->allOnlinePendingOrders();
    for (auto it = pending.constBegin(); it != pending.constEnd(); ++it)
        if (!it.key().isEmpty())
            counts.insert(it.key(), int(it.value().size()));
    // The counts must be set before the sort below, which reads them back through pendingCountOf.
    pendingCountByBusiness.set(counts);
    // Counts only: the pending orders name customers.
    int total = 0;
    for (int n : counts)
        total += n;
    qCDebug(lcBusiness).noquote() << QStringLiteral("OrdersByBusinessController: pending online orders %1 in %2 businesses")
                                         .arg(total)
                                         .arg(counts.size());
    sortBusinesses();
}

void OrdersByBusinessController::sortBusinesses()
{
    std::vector<ViewBusiness> sorted = businesses.value();
    // Most waiting first, then by name regardless of case: "Beta" with 3 comes before "alpha" with
    // 1, and "alpha" with 1 before "Gamma" with 1. Equal counts and names keep their order.
    std::stable_sort(sorted.begin(), sorted.end(), [this](const ViewBusiness& a, const ViewBusiness& b) {
        const int ca = pendingCountOf(a.businessId), cb = pendingCountOf(b.businessId);
        if (ca != cb)
            return ca > cb;
        return a.name.toLower().compare(b.name.toLower()) < 0;
    });
    businesses.set(std::move(sorted));
    updateFilteredList();
}

void OrdersByBusinessController::updateFilteredList()
{
    if (isClosed())
        return;
    // The search starts over with the whole list in its new order.
    m_clearingSearch = true;
    businessSearch.text.set(QString());
    m_clearingSearch = false;
    // Called outright because clearing a search that was already empty may raise no change, and
    // the new order would then not reach the table.
    filterList(QString());
}

void OrdersByBusinessController::filterList(const QString& text)
{
    filteredBusinesses.set(orders_by_business::matching(businesses.value(), text, &orders_by_business::businessSearchText));
}

// Data goes in before the page, so the page is clamped against the new list. Writing the clamped
// page back can bring control here again through the page's subscription, and that pass finds the
// page already in range. The revision is raised last, when rows and page agree.
void OrdersByBusinessController::syncTable()
{
    m_table.updateData(filteredBusinesses.value());
    m_table.updatePagination(pageNotifier.value(), rowsPerPageNotifier.value());
    // The pager shows the page the rows are of.
    pageNotifier.set(m_table.currentPage());
    tableRevision.set(tableRevision.value() + 1);
}

void OrdersByBusinessController::setRowsPerPage(int rows)
{
    // A new size can leave the old page past the end: page 2 of 25 rows at 10 starts at row 100
    // once the size is 50. Going back to page 0 afterwards gives the table a page that exists at
    // any size.
    rowsPerPageNotifier.set(rows);
    pageNotifier.set(0);
}

void OrdersByBusinessController::handleViewOrders(const QString& businessId)
{
    // The selection is set before the load starts, since the load drops its reply when the
    // selected business is not the one it was started for.
    selectedBusinessId.set(businessId);
    fw::spawn(loadOrdersForBusiness(businessId), QStringLiteral("ordersByBusiness.orders"));
}

QCoro::Task<void> OrdersByBusinessController::loadOrdersForBusiness(QString businessId)
{
    if (!PlatformRolePermissions::allowTaskOrRefuse(orders_by_business::kViewTask))
        co_return;
    // Raised before the early exit for a business without pending numbers, so that choosing such a
    // business also retires a load still under way for another.
    const int mine = ++m_ordersRequestSeq;
    isLoadingOrders.set(true);
    orders.set({});
    // The numbers are copied out of the realtime map before the request is awaited, as the map may
    // change while this coroutine is suspended.
    const auto& pending = m_realtime->allOnlinePendingOrders();
    std::vector<int64_t> numbers;
    if (const auto entry = pending.constFind(businessId); entry != pending.constEnd())
        for (const OrderRealtimeNotification& n : entry.value()) {
            if (n.orderNo.isEmpty())
                continue;
            bool whole = false;
            // " 0042 " becomes 42, while "A42" is logged and skipped. Zero and negative numbers
            // are left out below without a log line.
            const qlonglong number = n.orderNo.trimmed().toLongLong(&whole);
            if (!whole) {
                qCInfo(lcBusiness).noquote() << "OrdersByBusinessController: error parsing orderNo to int: " + n.orderNo;
                continue;
            }
            if (number > 0)
                numbers.push_back(number);
        }
    // With no number to match, no fetched order could pass the filter further down, so the request
    // is spared and the panel shows its empty state.
    if (numbers.empty()) {
        isLoadingOrders.set(false);
        co_return;
    }
    jsonio::JsonMap query;
    query.get()["senderId"] = jsonio::toJsonString(businessId);
    query.get()["view"] = "summary";
    auto request = OrderWorkflowOrdersApi::legacyGetAllOrders(std::move(query));
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Another business chosen meanwhile (or a refresh) owns the panel: its load says what shows.
    if (mine != m_ordersRequestSeq || selectedBusinessId.value() != businessId)
        co_return;
    if (!reply.success) {
        isLoadingOrders.set(false);
        qCInfo(lcBusiness).noquote() << "OrdersByBusinessController: error fetching orders: " + reply.message;
        // Said as the desk says a failed read, so it never reads as a business without orders.
        fw::toastError(reply.message.isEmpty() ? fw::text("Error While requesting") : reply.message);
        co_return;
    }
    const jsonio::Object& data = reply.data.get();
    const auto* list = data.if_contains("Orders");
    // A reply without the list counts as no orders: the panel stays empty and no error is shown.
    if (!list) {
        isLoadingOrders.set(false);
        co_return;
    }
    std::vector<Order> read;
    int total = 0;
    if (list->is_array())
        for (const jsonio::Value& item : list->get_array()) {
            if (!item.is_object())
                continue;
            ++total;
            jsonio::ReadStatus status;
            Order order = Order::fromMap(item.get_object(), status);
            if (!status.ok()) {
                qCInfo(lcBusiness).noquote() << "OrdersByBusinessController: error parsing order: " + status.message();
                continue;
            }
            // The reply may hold orders in other states or of other types, so an order must be
            // pending, online and known to the realtime map. With numbers 41 and 42 waiting, a
            // pending online order 40 is left out.
            if (order.currentState == QLatin1String("PENDING") && order.orderType == QLatin1String("ONLINE")
                && std::find(numbers.begin(), numbers.end(), order.serialNo) != numbers.end())
                read.push_back(std::move(order));
        }
    std::stable_sort(read.begin(), read.end(), [](const Order& a, const Order& b) { return a.createdDate > b.createdDate; });
    qCDebug(lcBusiness).noquote() << QStringLiteral("OrdersByBusinessController: orders fetched: %1 out of %2 total").arg(read.size()).arg(total);
    // Clearing the search runs filterOrders over the list emptied above, so it comes before the
    // two sets that put the new orders in place.
    orderSearch.text.set(QString());
    // This set takes a copy and the next one moves the vector away, so the two cannot change
    // places.
    orders.set(read);
    filteredOrders.set(std::move(read));
    isLoadingOrders.set(false);
}

void OrdersByBusinessController::filterOrders(const QString& text)
{
    filteredOrders.set(orders_by_business::matching(orders.value(), text, &orders_by_business::orderSearchText));
}

void OrdersByBusinessController::handleRefresh()
{
    fw::spawn(loadBusinesses(), QStringLiteral("ordersByBusiness.refresh"));
    // The selected business's orders are read again alongside the list, without waiting for it;
    // the two loads keep separate sequence numbers.
    if (!selectedBusinessId.value().isEmpty())
        fw::spawn(loadOrdersForBusiness(selectedBusinessId.value()), QStringLiteral("ordersByBusiness.refreshOrders"));
}

QCoro::Task<QString> OrdersByBusinessController::getOrgContactPhoneFuture(QString orgaCode)
{
    if (orgaCode.isEmpty())
        co_return QString();
    if (const auto cached = m_orgContactPhoneCache.find(orgaCode); cached != m_orgContactPhoneCache.end())
        co_return QString(cached->second); // a copy: QCoro's co_return moves from an lvalue
    auto request = UsersApi::listOrgUsersByOrga(orgaCode);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // A failed or empty reply is not cached, so the next order opened asks again. A user found
    // without a phone is cached as an empty text and not asked for again.
    if (reply.isFailure() || !reply.data() || reply.data()->empty())
        co_return QString();
    const QString phone = reply.data()->front().phoneNo.trimmed();
    m_orgContactPhoneCache[orgaCode] = phone;
    co_return phone;
}

QCoro::Task<void> OrdersByBusinessController::openOrderDetails(Order order)
{
    auto hydrating = OrderDetailHydrator::ensureFullAny(std::move(order), true);
    Order full = co_await fw::guarded(lifeToken(), std::move(hydrating));
    // Without an opener set by the page, the completed order is simply dropped.
    if (m_openDetails)
        m_openDetails(full);
}
