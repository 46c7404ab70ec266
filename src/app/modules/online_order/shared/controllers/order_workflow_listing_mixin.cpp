/*
 * Keeps a board of orders for one channel and one period: it reads the orders page by page, sorts
 * them newest first into loadedOrders, filters those by tabs and search into workflowOrders, and
 * turns the result into rows and a page slice. A load runs through all of these stages, while a
 * tab or search change starts at the filter. A single changed order is put in place in both lists
 * without a new read. Loads and applies each take a ticket from their own guard, so after every
 * wait a superseded or closed run stops before touching shared state. The id index, the id map and
 * the remembered filter inputs must move together with loadedOrders, and workflowOrders must keep
 * the same positions as its rows.
 */
#include "app/modules/online_order/shared/controllers/order_workflow_listing_mixin.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_read.h"
#include "app/base/order_work_status_utils.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/core/services/order_realtime_port.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <QtCore/QHash>

#include <boost/json.hpp>

#include <algorithm>
#include <cstring>
#include <limits>

namespace lst = order_workflow_listing;

// What one page read hands back. When failure is set, orders may still hold those read before the
// unreadable one, so a caller must test failure before using them.
struct OrderWorkflowListingMixin::PageRead {
    std::optional<QString> failure; // the request failed; nothing of this page was read
    bool unreadable = false;        // the page came back but an order in it could not be read
    std::vector<SharedOrder> orders;
    bool hasNext = false;
};

namespace {

// A page without paging metadata is followed by another exactly when it came back full.
bool fullPage(size_t count)
{
    // A period whose size is an exact multiple of the limit costs one read more: after two full
    // pages a third is asked for, comes back empty and ends the loop.
    return count >= size_t(OrderWorkflowListingMixin::kPageLimit);
}

// Position in a newest-first list where an order numbered `serial` belongs.
template <typename List, typename SerialOf>
size_t serialSlot(const List& list, int64_t serial, SerialOf serialOf)
{
    // The list must already be newest first, or the binary search gives a meaningless slot. The
    // comparison is strict, so an order goes before those with an equal serial: in 9, 7, 7, 4 the
    // serial 7 gets slot 1, and 3 gets slot 4, the end.
    const auto at = std::partition_point(list.begin(), list.end(), [&](const auto& item) { return serialOf(item) > serial; });
    return size_t(at - list.begin());
}

// Exact equality of two texts, compared in place: the listing is scanned for the order on every
// event, and the library's general comparison costs more than the ids' few units.
bool sameUnits(const QString& a, const QString& b)
{
    // The sizes are compared first, so memcmp never reads past the shorter text.
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0;
}

} // namespace

// m_listedBySerial has three states: unset while the order of the listing is unknown, true once it
// is known to be newest first, and false when it is not. findListed picks its way of searching by
// it, so it must not stay true over a list that is out of order.
OrderWorkflowListingMixin::OrderWorkflowListingMixin(std::shared_ptr<OrderWorkflowScreenPort> screen)
    : OrderWorkflowBaseController(std::move(screen))
{
    // The board's own edits put an order at its serial's place; an element changed otherwise is
    // checked against its neighbours, and a whole assignment is looked at again when next searched.
    m_listedWatch = workflowOrders.onChange([this](const fw::ListChange<SharedOrder>& change) {
        // A whole assignment says nothing about the order of the new elements, so the answer is
        // forgotten and findListed works it out when it next needs it.
        if (change.kind == fw::RxChangeKind::Reset) {
            m_listedBySerial.reset();
            return;
        }
        // Taking an element out cannot disturb the order of the others. An unset or false state is
        // left as it is, since one changed element cannot prove the whole list sorted.
        if (change.kind == fw::RxChangeKind::Removed || !m_listedBySerial.value_or(false))
            return;
        const auto& listed = workflowOrders.value();
        const size_t i = change.index;
        // Equal serials count as ordered, and a null neighbour counts as out of order. Between 9
        // and 4 a changed 7 passes both tests, while a 10 fails this one because 9 >= 10 is false.
        const bool afterNewer = i == 0 || (listed[i - 1] && listed[i] && listed[i - 1]->serialNo >= listed[i]->serialNo);
        const bool beforeOlder =
            i + 1 >= listed.size() || (listed[i + 1] && listed[i] && listed[i]->serialNo >= listed[i + 1]->serialNo);
        if (!afterNewer || !beforeOlder)
            m_listedBySerial = false;
    });
}

const std::vector<std::pair<QString, QString>>& OrderWorkflowListingMixin::workflowChannels()
{
    // The first text of each pair is the channel's code and the second its label. Elsewhere
    // selectedOrderType is compared with the ONLINE code, and whatever differs from it takes the
    // point-of-sale path.
    static const std::vector<std::pair<QString, QString>> channels{{QStringLiteral("OFFLINE"), QStringLiteral("POS Orders")},
                                                                   {QStringLiteral("ONLINE"), QStringLiteral("Online Orders")}};
    return channels;
}

int OrderWorkflowListingMixin::workflowChannelUnread(const QString& channel)
{
    // Any channel other than ONLINE gets the offline count.
    const auto listeners = OrderWorkflowRealtimeListeners::instance();
    return channel == QLatin1String("ONLINE") ? listeners->getOnlineCount() : listeners->getOfflineCount();
}

// ---- loading ----

void OrderWorkflowListingMixin::workflowEnsureRealtimeListeners()
{
    // Nothing is attached when no listener port is registered; the listing then still loads from
    // the server.
    if (auto listener = fw::Registry::instance().find<OrderRealtimeListenerPort>())
        listener->addListener();
}

// Polls for the business id, which may not be known yet when the board opens. The result is empty
// when the controller closes meanwhile or the id is still missing after the last wait, so callers
// must handle an empty id.
QCoro::Task<QString> OrderWorkflowListingMixin::workflowEnsureListingBusinessId()
{
    const auto life = lifeToken();
    for (int attempt = 0; attempt < kBusinessIdWaits; ++attempt) {
        // Checked on each round because the controller may have been closed during the sleep.
        if (!life)
            co_return QString();
        const QString id = BusinessContext::instance().resolveWorkflowBusinessId(QString());
        if (!id.isEmpty())
            co_return id;
        co_await fw::sleepFor(kBusinessIdWait);
    }
    if (!life)
        co_return QString();
    // One more look after the last sleep; without it an id that arrived during that sleep would be
    // missed.
    co_return BusinessContext::instance().resolveWorkflowBusinessId(QString());
}

OrderWorkflowDateRange OrderWorkflowListingMixin::workflowCurrentDateRange() const
{
    // Worked out from the current time in the business's zone, so the same filter key gives
    // another range once the business day changes.
    return lst::dateRangeFor(selectedDateFilter.value(), fw::Clock::instance().now(), BusinessDateTime::zone());
}

void OrderWorkflowListingMixin::workflowLoadSavedDateFilter()
{
    // A stored key that is not a known filter is ignored and the current selection stays.
    const QString saved = AppSharedPreferences::getString(kDateFilterKey);
    if (lst::isDateFilterKey(saved))
        selectedDateFilter.set(saved);
}

void OrderWorkflowListingMixin::workflowOnDateFilterSelected(const QString& key)
{
    // The selection must be set before the refetch, because the load takes its period from
    // selectedDateFilter.
    selectedDateFilter.set(key);
    AppSharedPreferences::putString(kDateFilterKey, key);
    refetchWithDateRange();
}

void OrderWorkflowListingMixin::refetchWithDateRange()
{
    refreshOrderListingFromServer();
}

std::map<QString, QString> OrderWorkflowListingMixin::workflowRoleScopedApiFilters() const
{
    const User user = Session::getLoggedInUser();
    return lst::buildRoleScopedApiFilters(user.role, user.id);
}

// Builds the filters of a point-of-sale list request. Both instants are converted to UTC before
// they are written as ISO text with milliseconds, so the back end does not depend on the local
// zone.
jsonio::JsonMap OrderWorkflowListingMixin::buildPosListExtraFilters(const QDateTime& start, const QDateTime& end,
                                                                    const std::map<QString, QString>& roleFilters)
{
    boost::json::object map;
    map["channel"] = "pos";
    map["createdFrom"] = jsonio::toJsonString(start.toUTC().toString(Qt::ISODateWithMs));
    map["createdTo"] = jsonio::toJsonString(end.toUTC().toString(Qt::ISODateWithMs));
    // Role filters are written last, so one that carries the same key as a fixed filter replaces
    // it.
    for (const auto& [key, value] : roleFilters)
        map[jsonio::toJsonString(key)] = jsonio::toJsonString(value);
    return jsonio::JsonMap(std::move(map));
}

jsonio::JsonMap OrderWorkflowListingMixin::workflowBuildPosListCatalogFilters(const OrderWorkflowDateRange& range) const
{
    return buildPosListExtraFilters(range.start, range.end, workflowRoleScopedApiFilters());
}

void OrderWorkflowListingMixin::refreshOrderListingFromServer()
{
    // Runs detached and returns at once. The argument allows the load one retry of its first page.
    fw::spawn(loadWorkflowListingCatalogFromServer(true), QStringLiteral("orderWorkflow.load"));
}

// Reads one page from the channel's own endpoint and brings both kinds of answer to the same
// PageRead. roleFilters serves the online branch; the point-of-sale branch builds its filters from
// the signed-in user through workflowBuildPosListCatalogFilters.
QCoro::Task<OrderWorkflowListingMixin::PageRead> OrderWorkflowListingMixin::readPage(QString businessId, int page,
                                                                                     OrderWorkflowDateRange range,
                                                                                     std::map<QString, QString> roleFilters,
                                                                                     bool online)
{
    PageRead read;
    if (online) {
        WorkflowOrderListQuery query;
        query.businessId = businessId;
        query.startDate = range.start;
        query.endDate = range.end;
        query.orderDataMode = OrderDataModeUtils::activeModeTag();
        query.page = page;
        query.limit = kPageLimit;
        // A role filter that is not set gives a null text, so each query field is assigned
        // whatever the role.
        auto value = [&](const char* key) {
            const auto found = roleFilters.find(QString::fromLatin1(key));
            return found == roleFilters.end() ? QString() : found->second;
        };
        query.salesPersonId = value("salesPersonId");
        query.cashierId = value("cashierId");
        query.orderTakerPersonId = value("orderTakerPersonId");
        query.preparingPersonId = value("preparingPersonId");
        query.packagingPersonId = value("packagingPersonId");
        query.deliveryPersonId = value("deliveryPersonId");
        auto request = OrderWorkflowOrdersApi::listOrders(std::move(query));
        const auto reply = co_await std::move(request);
        if (reply.isFailure()) {
            read.failure = reply.error()->userMessage();
            co_return read;
        }
        // Without a body an empty object stands in, kept alive by the reference. The lookups below
        // then find nothing, and the page counts as empty and last.
        const boost::json::object& data = reply.data() ? reply.data()->get() : boost::json::object{};
        size_t listed = 0;
        if (const auto* list = jsonio::find(data, "Orders"); list && list->is_array()) {
            // Counts everything the back end sent, including elements skipped below, because
            // whether a page is full depends on what was sent and not on what could be used.
            listed = list->get_array().size();
            for (const auto& element : list->get_array()) {
                const auto* map = element.if_object();
                if (!map)
                    continue;
                jsonio::ReadStatus status;
                Order order = Order::fromMap(*map, status);
                // One order that cannot be read fails the whole page, since listing the rest would
                // silently leave an order out. The unreadable flag tells the load that asking
                // again is pointless.
                if (!status.ok()) {
                    read.failure = status.message();
                    read.unreadable = true;
                    co_return read;
                }
                read.orders.push_back(std::make_shared<const Order>(std::move(order)));
            }
        }
        // The back end's own paging decides when it is present; the count is used only without it.
        if (const auto* paging = jsonio::find(data, "__workflowPagination"); paging && paging->is_object())
            read.hasNext = remote::ApiPagination::fromMap(paging->get_object()).hasNext;
        else
            read.hasNext = fullPage(listed);
        co_return read;
    }
    auto request = PosOrderApi::list(businessId, PosOrderListFilter{workflowBuildPosListCatalogFilters(range)}, kPageLimit, page);
    auto reply = co_await std::move(request);
    if (reply.isFailure()) {
        read.failure = reply.error()->userMessage();
        co_return read;
    }
    const Business business = BusinessContext::instance().businessForWorkflowListing(businessId);
    const User user = Session::getLoggedInUser();
    // Must be taken before the next line moves the items out. It also counts rows that the
    // conversion may skip, so a skipped row cannot make a full page look like the last one.
    const size_t listed = size_t(reply.data()->items.size());
    read.orders = workflowOrdersFromPosRows(std::move(reply.data()->items), business, user);
    const std::optional<remote::ApiPagination>& paging = reply.data()->pagination;
    // Paging equal to the empty value is treated like absent paging, so its hasNext is not
    // believed and the row count decides instead.
    const bool described = paging && !(*paging == remote::ApiPagination::emptyPaging());
    read.hasNext = described ? paging->hasNext : fullPage(listed);
    co_return read;
}

// Turns point-of-sale rows into shared order records in the same order. The result can be shorter
// than the input, because a row whose conversion throws is logged and left out while the others
// are kept.
std::vector<SharedOrder> OrderWorkflowListingMixin::workflowOrdersFromPosRows(QList<PosOrder> rows, const Business& business,
                                                                              const User& user)
{
    std::vector<SharedOrder> orders;
    orders.reserve(size_t(rows.size()));
    for (PosOrder& row : rows) {
        try {
            orders.push_back(std::make_shared<const Order>(PosOrderWorkflowAdapter::toClientOrderPattern(row, business, user)));
        } catch (const std::exception& error) {
            qCDebug(lcBusiness).noquote() << "Order workflow: skip POS summary row " << row.id << ": " << error.what();
        }
        // Drops the row's contents as soon as it is converted, so a long page is not held twice in
        // full. The log line above reads row.id and therefore has to come before it.
        row = PosOrder{};
    }
    return orders;
}

// Reads the whole period, sorts it, replaces loadedOrders and then applies tabs and search.
// Nothing shared by the lists is replaced until every wanted page has been read, so a failed load
// leaves the board's orders as they were.
QCoro::Task<void> OrderWorkflowListingMixin::loadWorkflowListingCatalogFromServer(bool allowRetry)
{
    if (isClosed())
        co_return;
    const auto life = lifeToken();
    // Taking a ticket supersedes every earlier load, whose own check after its next wait then ends
    // it.
    const fw::RequestGuard::Ticket ticket = m_loadGuard.next();
    workflowListingPageIndex.set(0);
    // Read once and kept, so that setting and clearing isLoading agree even if
    // isInitialListingLoad changes during the waits. In an initial load the flag is left alone
    // here.
    const bool ownsLoading = !isInitialListingLoad;
    if (ownsLoading)
        isLoading.set(true);
    // Only the newest load speaks for the loading flag; a superseded one leaves it to that load.
    auto settle = [this, life, ticket, ownsLoading] {
        // life is tested first because the lambda reaches isLoading through this, which is gone
        // once the controller is destroyed.
        if (life && ticket.isCurrent() && ownsLoading)
            isLoading.set(false);
    };
    workflowEnsureRealtimeListeners();
    // Fixed before the first wait, so all pages are read for one period even when midnight passes
    // during the load.
    const OrderWorkflowDateRange range = workflowCurrentDateRange();
    auto waitForId = workflowEnsureListingBusinessId();
    const QString businessId = co_await std::move(waitForId);
    if (!life || !ticket.isCurrent())
        co_return settle();
    // Without a business there is nothing to ask for; the orders already shown stay and the
    // loading flag is cleared.
    if (businessId.isEmpty())
        co_return settle();
    // Role filters and channel are taken once for all pages, since pages of two channels must not
    // be mixed in one list.
    const std::map<QString, QString> roleFilters = workflowRoleScopedApiFilters();
    const bool online = selectedOrderType.value() == QLatin1String("ONLINE");

    std::vector<SharedOrder> collected;
    // At most kMaxPages pages are read; what they held is listed.
    for (int page = 1; page <= kMaxPages; ++page) {
        // Pages are numbered from 1. They are read one after another because each answer decides
        // whether there is a next one.
        auto request = readPage(businessId, page, range, roleFilters, online);
        PageRead read = co_await std::move(request);
        if (!life || !ticket.isCurrent())
            co_return; // closed or superseded: what this load read is no longer wanted
        if (read.failure) {
            // A period read only in part is never listed: the board keeps what it showed. Only a
            // first page that did not come back is asked for again; an order the back end sent in
            // a form that cannot be read would come back the same.
            settle();
            // At most one retry follows, since the inner call is made with allowRetry false. A
            // failure on a later page drops the pages already collected.
            if (page == 1 && allowRetry && !read.unreadable) {
                co_await fw::sleepFor(kRetryDelay);
                // A newer load may have started during the delay; retrying then would take a fresh
                // ticket and wrongly supersede it.
                if (!life || !ticket.isCurrent())
                    co_return;
                auto retry = loadWorkflowListingCatalogFromServer(false);
                co_await std::move(retry);
            }
            co_return;
        }
        std::move(read.orders.begin(), read.orders.end(), std::back_inserter(collected));
        if (!read.hasNext)
            break;
    }

    std::vector<SharedOrder> sorted;
    try {
        // collected is passed without a move because the fallback below still needs it if the sort
        // throws.
        auto sorting = lst::runOrderWorkflowSortCompute(OrderWorkflowSortData{collected});
        sorted = co_await std::move(sorting);
    } catch (...) {
        qCWarning(lcBusiness) << "OrderWorkflow: background sort failed, sorting here";
        if (!life)
            co_return;
        // A handler cannot contain co_await, so the fallback uses the plain sorting function,
        // which blocks until it is done.
        sorted = lst::sortOrdersBySerialDesc(OrderWorkflowSortData{std::move(collected)});
    }
    if (!life || !ticket.isCurrent())
        co_return;
    loadedOrders = std::move(sorted);
    // The index and the id map are renewed before the apply suspends, because a notified order may
    // be looked up through them in the meantime.
    reindexLoaded();
    workflowRebuildOrdersById(loadedOrders);
    // Awaited and not spawned, so the loading flag is cleared after the filtered listing has been
    // set. settle checks life itself, which matters as the controller may close during this wait.
    auto apply = workflowApplyListingFromLoadedItemsAsync(true);
    co_await std::move(apply);
    settle();
}

// ---- applying ----

QCoro::Task<void> OrderWorkflowListingMixin::workflowApplyListingFromLoadedItemsAsync(bool resetPage)
{
    // The ticket comes from a guard of its own, so changing a tab supersedes an earlier filter run
    // without cancelling a load in progress.
    const auto life = lifeToken();
    const fw::RequestGuard::Ticket ticket = m_applyGuard.next();
    const OrderWorkflowDateRange range = workflowCurrentDateRange();
    // Captured together with the data and before the wait. If the loaded orders, tabs or search
    // change while the filter runs, these inputs no longer equal the current ones, and the next
    // badge sync filters again.
    const FilterInputs inputs = currentFilterInputs();
    OrderWorkflowListingFilterData data{loadedOrders,
                                        searchTextController.text.value().trimmed(),
                                        selectedOrderType.value(),
                                        range.start.toMSecsSinceEpoch(),
                                        range.end.toMSecsSinceEpoch(),
                                        workflowActiveDeliveryTabValue(),
                                        workflowActiveStatusTabValue()};
    std::vector<SharedOrder> kept;
    try {
        auto filtering = lst::runOrderWorkflowListingFilterCompute(std::move(data));
        kept = co_await std::move(filtering);
    } catch (...) {
        if (!life)
            co_return;
        // The fallback narrows by search first and then by tabs, both read from the live state, as
        // the captured data was moved away above.
        kept = workflowFilterOrdersForActiveTabs(workflowOrdersAfterSearch());
    }
    if (!life || !ticket.isCurrent())
        co_return; // a newer apply reads newer tabs and search text
    // Setting the list whole also clears what is known about its order, through the watch made in
    // the constructor.
    workflowOrders.set(std::move(kept));
    ensureLoadedIndexed();
    // The rows are built from the list just set, so that index i names the same order in both;
    // workflowApplyOrderChange edits them by one shared index.
    workflowRebuildViewItems(workflowOrders.value(), resetPage);
    m_listedFrom = inputs;
    updateNotificationCounter();
    refreshStatusPanel();
}

void OrderWorkflowListingMixin::workflowApplyListingFromLoadedItems(bool resetPage)
{
    fw::spawn(workflowApplyListingFromLoadedItemsAsync(resetPage), QStringLiteral("orderWorkflow.apply"));
}

void OrderWorkflowListingMixin::workflowReloadListingForTabChange()
{
    // A tab can change while the board is closing; no filter run is started then.
    if (!isClosed())
        workflowApplyListingFromLoadedItems(true);
}

void OrderWorkflowListingMixin::workflowApplyListingSearchAndTabs()
{
    workflowApplyListingFromLoadedItems(true);
}

void OrderWorkflowListingMixin::workflowSyncBadgesFromRealtime()
{
    // The page is kept, because the user did not ask for another listing. The counter and the
    // panel are refreshed here as well, since the spawned run may finish later.
    workflowApplyListingFromLoadedItems(false);
    updateNotificationCounter();
    refreshStatusPanel();
}

void OrderWorkflowListingMixin::workflowListenForRefreshes()
{
    // Dropping earlier subscriptions first makes a second call harmless; otherwise each event
    // would be handled twice.
    m_refreshTriggers.clear();
    const auto life = lifeToken();
    m_refreshTriggers += DashboardRefreshBus::listen([this, life](DashboardRefreshEvent event) {
        if (!life)
            return;
        if (event == DashboardRefreshEvent::orderWorkflow) {
            // The counter is refreshed at once, while the orders follow when the reload completes.
            updateNotificationCounter();
            refreshOrderListingFromServer();
        } else if (event == DashboardRefreshEvent::orderWorkflowBadgeSync) {
            // The unread maps changed, which no filter reads: the listing is filtered again only
            // when what it was filtered from or by changed since.
            if (m_listedFrom && *m_listedFrom == currentFilterInputs()) {
                updateNotificationCounter();
                refreshStatusPanel();
            } else {
                workflowSyncBadgesFromRealtime();
            }
        }
    });
    m_refreshTriggers += OrderWorkflowRealtimeListeners::instance()->orderNotified.connect(
        [this, life](const QString& changeType, const OrderRealtimeNotification& notification) {
            // The signal can still fire while the controller goes away, so life is tested before
            // any member is used.
            if (life)
                workflowApplyNotifiedOrder(changeType, notification);
        });
    // Events sent while the connection was down are not replayed by this code, so the whole period
    // is read again after a reconnect.
    m_refreshTriggers += realtime_catch_up::onReconnected(life, [this] { refreshOrderListingFromServer(); });
}

// Maps each id to its position in loadedOrders and remembers the buffer's address and length, by
// which ensureLoadedIndexed notices a new vector. Null orders and those without an id are left
// out, and when an id occurs twice the later position wins. Call it after any insert or erase,
// since positions shift.
void OrderWorkflowListingMixin::reindexLoaded()
{
    m_indexedOrders = loadedOrders.data();
    m_indexedCount = loadedOrders.size();
    m_loadedIndex.clear();
    m_loadedIndex.reserve(loadedOrders.size());
    for (size_t i = 0; i < loadedOrders.size(); ++i)
        if (loadedOrders[i] && !loadedOrders[i]->id.isEmpty())
            m_loadedIndex[loadedOrders[i]->id] = i;
}

bool OrderWorkflowListingMixin::ensureLoadedIndexed()
{
    // Compares address and length only, which is cheap enough to do for every event. An element
    // replaced in place changes neither, so workflowApplyOrderChange checks the id at the found
    // position as well.
    if (m_indexedOrders == loadedOrders.data() && m_indexedCount == loadedOrders.size())
        return false;
    reindexLoaded();
    workflowRebuildOrdersById(loadedOrders);
    return true;
}

// Decides for one order what the filter run decides for the whole list, and has to keep the same
// rules, or an updated order would appear or vanish at the next full filter. The search text of
// the order is built only when the tabs match and a search is entered.
bool OrderWorkflowListingMixin::passesListing(const Order& order) const
{
    const QString search = searchTextController.text.value().trimmed();
    return workflowOrderMatchesTabFilters(order, workflowActiveDeliveryTabValue(), workflowActiveStatusTabValue())
        && (search.isEmpty() || lst::matchesSearchWords(search, lst::orderSearchText(order)));
}

OrderWorkflowListingMixin::FilterInputs OrderWorkflowListingMixin::currentFilterInputs() const
{
    const PeriodBounds& bounds = periodBounds();
    uintptr_t sum = 0;
    // Records are immutable and replaced as a whole, so the sum of their addresses stands for the
    // list's contents without comparing orders. Unsigned arithmetic wraps without harm, which lets
    // one record be exchanged by adding the new address and subtracting the old. The sum does not
    // depend on the order of the list.
    for (const SharedOrder& order : loadedOrders)
        sum += reinterpret_cast<uintptr_t>(order.get());
    return FilterInputs{loadedOrders.size(),
                        sum,
                        searchTextController.text.value().trimmed(),
                        selectedOrderType.value(),
                        workflowActiveDeliveryTabValue(),
                        workflowActiveStatusTabValue(),
                        bounds.startUtc.toMSecsSinceEpoch(),
                        bounds.endUtc.toMSecsSinceEpoch()};
}

// Applies a status change straight from a notification, without waiting for a read. It returns
// true only when an order was changed; in every other case the board is left untouched.
bool OrderWorkflowListingMixin::workflowApplyNotifiedOrder(const QString& changeType,
                                                           const OrderRealtimeNotification& notification)
{
    // A notification carries no full order to insert, and a removal is not a status change, so
    // both kinds are passed over here.
    if (isClosed() || changeType == QLatin1String("removed") || changeType == QLatin1String("added"))
        return false;
    if (notification.recordType != QLatin1String("order") || notification.orderMode != selectedOrderType.value())
        return false;
    bool isNumber = false;
    const int64_t serial = notification.orderNo.trimmed().toLongLong(&isNumber);
    const QString status = OrderWorkStatusUtils::normalize(notification.currentStatus);
    // The number must parse as a whole and the normalized status must be a known code; otherwise
    // the order could be moved to a status under which no tab shows it.
    if (!isNumber || !OrderWorkStatusUtils::isKnownCode(status))
        return false;
    // The loaded orders are of this channel only; a number that names two of them is left to the
    // read that follows.
    const SharedOrder* found = nullptr;
    for (const SharedOrder& order : loadedOrders) {
        if (!order || order->serialNo != serial)
            continue;
        // Two loaded orders with the same number, say two numbered 41, make the target ambiguous,
        // so neither is changed.
        if (found)
            return false;
        found = &order;
    }
    // An order already in this status needs no new record, so a repeated notification causes no
    // list change.
    if (!found || (*found)->currentState == status)
        return false;
    // Loaded records are const and shared by both lists and the id map, so the change is made on a
    // copy. Just the status differs; the other fields keep their last read values.
    Order changed = **found;
    changed.currentState = status;
    workflowApplyOrderChange(changed);
    return true;
}

// Puts one changed or new order into the loaded orders, the id map, the listing and the rows, and
// keeps all of them newest first. An order that no longer passes tabs or search leaves the listing
// but stays loaded.
void OrderWorkflowListingMixin::workflowApplyOrderChange(const Order& changed)
{
    if (changed.id.isEmpty())
        return;

    // A null order sorts as the lowest serial, so it belongs at the end of the newest-first list.
    auto serialOfOrder = [](const SharedOrder& o) { return o ? o->serialNo : std::numeric_limits<int64_t>::min(); };
    const SharedOrder record = std::make_shared<const Order>(changed);
    // The loaded orders, kept newest first. Hosts may assign them whole; the indexes follow.
    bool reindexed = ensureLoadedIndexed();
    auto at = m_loadedIndex.find(changed.id);
    // The index can name a place that now holds another order if an element was assigned in place.
    // Trusting it would overwrite that other order, so everything is indexed again first.
    if (at != m_loadedIndex.end() && (at->second >= loadedOrders.size() || loadedOrders[at->second]->id != changed.id)) {
        reindexed = true;
        reindexLoaded();
        workflowRebuildOrdersById(loadedOrders);
        at = m_loadedIndex.find(changed.id);
    }
    // The listed orders share the loaded orders' records, so the order is listed (if at all) under
    // the serial it is loaded with; not when the loaded orders were just assigned anew.
    std::optional<int64_t> listedSerial;
    // This is the serial from before the change, read while the old record is still loaded,
    // because the listing still has the order under that one.
    if (at != m_loadedIndex.end() && !reindexed)
        listedSerial = loadedOrders[at->second]->serialNo;
    // A listing that was current stays so, since the change is filtered as the whole listing
    // would be: what it was filtered from moves with the record.
    if (m_listedFrom) {
        // Has to run before the old record is replaced below. With addresses 100 and 200 the sum
        // is 300; exchanging the second for one at 260 gives 300 + 260 - 200 = 360, the same as a
        // fresh sum. A new order adds its address and raises the count.
        m_listedFrom->loadedSum += reinterpret_cast<uintptr_t>(record.get());
        if (at != m_loadedIndex.end())
            m_listedFrom->loadedSum -= reinterpret_cast<uintptr_t>(loadedOrders[at->second].get());
        else
            ++m_listedFrom->loadedCount;
    }
    // With an unchanged serial the position is unchanged too, so the record is swapped in place
    // and the index stays valid.
    if (at != m_loadedIndex.end() && loadedOrders[at->second]->serialNo == changed.serialNo) {
        loadedOrders[at->second] = record;
    } else {
        // The old entry goes before the slot is searched, so the slot refers to the list as it
        // will be. If 7 becomes 3 in 9, 7, 4, the erase leaves 9, 4, the slot is 2 and the result
        // is 9, 4, 3.
        if (at != m_loadedIndex.end())
            loadedOrders.erase(loadedOrders.begin() + std::ptrdiff_t(at->second));
        const size_t slot = serialSlot(loadedOrders, changed.serialNo, serialOfOrder);
        loadedOrders.insert(loadedOrders.begin() + std::ptrdiff_t(slot), record);
        reindexLoaded();
    }
    // Only this id's entry changes; the other records are the same objects as before.
    workflowOrdersById[changed.id] = record;

    // The listed orders and their rows, both in the order of the loaded ones.
    const auto& listed = workflowOrders.value();
    // An index equal to the size means that the order is not listed.
    const size_t listedAt = findListed(changed.id, listedSerial);
    const bool wasListed = listedAt < listed.size();
    const bool nowListed = passesListing(changed);
    // The row is replaced at the same index as the order, which relies on both lists having equal
    // positions.
    if (wasListed && nowListed && listed[listedAt]->serialNo == changed.serialNo) {
        workflowOrders.replace(listedAt, record);
        workflowFilteredViewItems.replace(listedAt, WorkflowViewOrder::fromOrder(changed));
    } else {
        // Both lists lose the same index before the new slot is searched in what remains.
        if (wasListed) {
            workflowOrders.removeAt(listedAt);
            workflowFilteredViewItems.removeAt(listedAt);
        }
        if (nowListed) {
            const size_t slot = serialSlot(workflowOrders.value(), changed.serialNo, serialOfOrder);
            workflowOrders.insert(slot, record);
            workflowFilteredViewItems.insert(slot, WorkflowViewOrder::fromOrder(changed));
        }
    }
    // The page index is not reset, so the user stays on the page, unless the change left fewer
    // pages.
    workflowRefreshListingPageSlice();
}

// Finds a listed order by id and returns the list's size when it is absent. With a known serial
// and a sorted listing it needs a binary search; otherwise it looks through the whole list.
size_t OrderWorkflowListingMixin::findListed(const QString& id, std::optional<int64_t> listedSerial)
{
    const auto& listed = workflowOrders.value();
    // The check walks the list once and its answer is kept until the list is next set whole, so a
    // run of events pays for it one time. A null element counts as unsorted, which is why the
    // binary search below may dereference without a test.
    if (listedSerial && !m_listedBySerial) {
        bool newestFirst = true;
        for (size_t i = 0; newestFirst && i < listed.size(); ++i)
            newestFirst = listed[i] && (i == 0 || listed[i - 1]->serialNo >= listed[i]->serialNo);
        m_listedBySerial = newestFirst;
    }
    if (listedSerial && *m_listedBySerial) {
        // Only the orders of its serial are compared: every event would otherwise compare the id
        // with each listed order's.
        const int64_t serial = *listedSerial;
        // Serials may repeat, so the walk goes on through all equal ones: in 9, 7, 7, 4 the serial
        // 7 starts at index 1, compares ids at 1 and 2, and stops at 4.
        auto it =
            std::partition_point(listed.begin(), listed.end(), [serial](const SharedOrder& o) { return o->serialNo > serial; });
        for (; it != listed.end() && (*it)->serialNo == serial; ++it)
            if (sameUnits((*it)->id, id))
                return size_t(it - listed.begin());
        return listed.size();
    }
    // Used when the serial is unknown or the listing is not sorted; here elements may be null and
    // are tested.
    const auto found =
        std::find_if(listed.begin(), listed.end(), [&](const SharedOrder& o) { return o && sameUnits(o->id, id); });
    return size_t(found - listed.begin());
}

// ---- rows and pages ----

void OrderWorkflowListingMixin::workflowRebuildViewItems(const std::vector<SharedOrder>& orders, bool resetPage)
{
    std::vector<WorkflowViewOrder> rows;
    rows.reserve(orders.size());
    // A null order gets no row, so positions match those of the listing only as long as the
    // listing holds no nulls.
    for (const SharedOrder& order : orders)
        if (order)
            rows.push_back(WorkflowViewOrder::fromOrder(*order));
    workflowFilteredViewItems.set(std::move(rows));
    workflowOnListingSourceChanged(resetPage);
}

void OrderWorkflowListingMixin::workflowOnListingSourceChanged(bool resetPage)
{
    // Without a reset the current page is kept and merely brought into range by the slice.
    if (resetPage)
        workflowListingPageIndex.set(0);
    workflowRefreshListingPageSlice();
}

void OrderWorkflowListingMixin::workflowRefreshListingPageSlice()
{
    // A stored choice that is not offered is replaced before anything is computed from it.
    if (!lst::isRowsPerPageChoice(workflowListingRowsPerPage.value()))
        workflowListingRowsPerPage.set(lst::kDefaultRowsPerPage);
    const int rows = workflowEffectiveListingRowsPerPage();
    const int pages = workflowListingTotalPagesComputed();
    // Clamped before slicing, because the list may have shrunk since the page was chosen and the
    // index could point past the last page.
    workflowListingPageIndex.set(lst::clampPageIndex(workflowListingPageIndex.value(), pages));
    const auto& all = workflowFilteredViewItems.value();
    const auto [first, count] = lst::pageSlice(int(all.size()), workflowListingPageIndex.value(), rows);
    // Copies just the rows of this page. The iterators need first + count to stay within the list,
    // which pageSlice has to ensure.
    workflowListingPagedViewItems.set(std::vector<WorkflowViewOrder>(all.begin() + first, all.begin() + first + count));
}

int OrderWorkflowListingMixin::workflowListingTotalPagesComputed() const
{
    return lst::totalPages(int(workflowFilteredViewItems.size()), workflowListingRowsPerPage.value());
}

int OrderWorkflowListingMixin::workflowEffectiveListingRowsPerPage() const
{
    return lst::effectiveRowsPerPage(workflowListingRowsPerPage.value());
}

void OrderWorkflowListingMixin::workflowListingChangeRowsPerPage(int rows)
{
    workflowListingRowsPerPage.set(lst::effectiveRowsPerPage(rows));
    // An index made for another page size would show other orders: index 2 begins at row 20 with
    // 10 rows a page, but at row 50 with 25. The first page is shown instead.
    workflowListingPageIndex.set(0);
    workflowRefreshListingPageSlice();
}

void OrderWorkflowListingMixin::workflowRebuildOrdersById(const std::vector<SharedOrder>& orders)
{
    // The map shares the records of the given list and copies no order. A repeated id keeps its
    // later record, as in reindexLoaded.
    workflowOrdersById.clear();
    workflowOrdersById.reserve(orders.size());
    for (const SharedOrder& order : orders)
        if (order && !order->id.isEmpty())
            workflowOrdersById[order->id] = order;
}

// ---- filters, counts, badges ----

bool OrderWorkflowListingMixin::workflowOrderMatchesTabFilters(const Order& order, const std::optional<QString>& deliveryTab,
                                                               const std::optional<QString>& statusTab) const
{
    const PeriodBounds& bounds = periodBounds();
    // The end of the period is passed before its start. Both are of one type, so swapping them
    // would compile and match the wrong orders.
    return lst::matchesWorkflowTab(order.createdDate, deliveryTab, order.currentState, order.deliveryType, order.orderType,
                                   bounds.endUtc, bounds.startUtc, selectedOrderType.value(), statusTab);
}

// Called for each order tested, so the bounds are cached and worked out anew only when the filter
// key changes or the time leaves the business day they were made for. The returned reference shows
// the new values after a later call recomputes them.
const OrderWorkflowListingMixin::PeriodBounds& OrderWorkflowListingMixin::periodBounds() const
{
    const QDateTime now = fw::Clock::instance().now();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const QString& key = selectedDateFilter.value();
    PeriodBounds& b = m_periodBounds;
    // Ranges are relative to today, so they hold for one business day. Bounds made on the 5th fail
    // this test as soon as the 6th begins, and also if the clock is set back before the 5th.
    if (key == b.filterKey && nowMs >= b.dayStartMs && nowMs <= b.dayEndMs)
        return b;
    const OrderWorkflowDateRange range = lst::dateRangeFor(key, now, BusinessDateTime::zone());
    const auto [dayStart, dayEnd] = BusinessDateTime::dayBoundsUtc(BusinessDateTime::dateOf(now), BusinessDateTime::dateOf(now));
    b.filterKey = key;
    b.dayStartMs = dayStart.toMSecsSinceEpoch();
    b.dayEndMs = dayEnd.toMSecsSinceEpoch();
    b.startUtc = range.start.toUTC();
    b.endUtc = range.end.toUTC();
    return b;
}

std::vector<SharedOrder>
OrderWorkflowListingMixin::workflowFilterOrdersForActiveTabs(const std::vector<SharedOrder>& orders) const
{
    const auto delivery = workflowActiveDeliveryTabValue();
    const auto status = workflowActiveStatusTabValue();
    std::vector<SharedOrder> kept;
    // Keeps the order of the input, so newest-first orders stay newest first.
    for (const SharedOrder& order : orders)
        if (order && workflowOrderMatchesTabFilters(*order, delivery, status))
            kept.push_back(order);
    return kept;
}

bool OrderWorkflowListingMixin::workflowOrderMatchesListingSearch(const Order& order, const QString& query)
{
    // A blank query matches every order, without building its search text.
    return query.trimmed().isEmpty() || lst::matchesSearchWords(query, lst::orderSearchText(order));
}

std::vector<SharedOrder> OrderWorkflowListingMixin::workflowOrdersAfterSearch() const
{
    const QString query = searchTextController.text.value().trimmed();
    if (query.isEmpty())
        return loadedOrders;
    std::vector<SharedOrder> kept;
    for (const SharedOrder& order : loadedOrders)
        if (order && workflowOrderMatchesListingSearch(*order, query))
            kept.push_back(order);
    return kept;
}

std::optional<QString> OrderWorkflowListingMixin::workflowActiveDeliveryTabValue() const
{
    // No value means that no top tab is selected, which is different from the option for all being
    // selected.
    if (selectedOrderType.value() == QLatin1String("ONLINE"))
        return selectedOnlineTopTab ? std::optional<QString>(selectedOnlineTopTab->value) : std::nullopt;
    return selectedOfflineTopTab ? std::optional<QString>(selectedOfflineTopTab->value) : std::nullopt;
}

std::optional<QString> OrderWorkflowListingMixin::workflowActiveStatusTabValue() const
{
    if (selectedOrderType.value() == QLatin1String("ONLINE"))
        return selectedOnlineSecondLevelTab ? std::optional<QString>(selectedOnlineSecondLevelTab->value) : std::nullopt;
    return selectedOfflineSecondLevelTab ? std::optional<QString>(selectedOfflineSecondLevelTab->value) : std::nullopt;
}

namespace {

// Loaded orders of the channel and period that match the tabs; the period is read once, not per
// order.
int countMatching(const std::vector<SharedOrder>& orders, const OrderWorkflowDateRange& range, const QString& channel,
                  const std::optional<QString>& deliveryTab, const std::optional<QString>& statusTab)
{
    const QDateTime start = range.start.toUTC();
    const QDateTime end = range.end.toUTC();
    // The search text plays no part in this count, so a tab's number does not change while the
    // user types.
    return int(std::count_if(orders.begin(), orders.end(), [&](const SharedOrder& o) {
        return o
            && lst::matchesWorkflowTab(o->createdDate, deliveryTab, o->currentState, o->deliveryType, o->orderType, end, start,
                                       channel, statusTab);
    }));
}

} // namespace

int OrderWorkflowListingMixin::workflowListedOrdersCountForSecondLevel(const QString& statusTab) const
{
    // One tab is asked for, so exactly one count comes back and front() is valid.
    return workflowStatusTabCounts({statusTab}).front().listed;
}

int OrderWorkflowListingMixin::workflowListedOrdersCountForTopDelivery(const QString& deliveryTab) const
{
    // No status is given, so the count does not depend on the second-level tab selected at the
    // moment.
    return countMatching(loadedOrders, workflowCurrentDateRange(), selectedOrderType.value(), deliveryTab, std::nullopt);
}

int OrderWorkflowListingMixin::countUnreadNotifications(const QString& deliveryType, const QSet<QString>& orderNumbers,
                                                        const QString& orderType, const std::optional<QString>& statusKey) const
{
    // A missing status is passed to the listeners as a null text.
    return OrderWorkflowRealtimeListeners::instance()->countUnreadNotifications(deliveryType, orderNumbers, orderType,
                                                                                statusKey.value_or(QString()));
}

int OrderWorkflowListingMixin::sumUnreadOverDeliveryTabs(const QSet<QString>& numbers,
                                                         const std::optional<QString>& statusKey) const
{
    const QString channel = selectedOrderType.value();
    int sum = 0;
    auto add = [&](const QString& value) {
        // The option for all is skipped, as it stands for the sum itself: tabs with 2 and 3 unread
        // give 5.
        if (value != lst::kOptionAll)
            sum += countUnreadNotifications(value, numbers, channel, statusKey);
    };
    if (channel == QLatin1String("ONLINE"))
        for (const auto& tab : onlineTopTabs)
            add(tab.value);
    else
        for (const auto& tab : offlineTopTabs)
            add(tab.value);
    return sum;
}

namespace {
QString badgeText(int count)
{
    // Zero and negative counts give the text -1, the mark for no badge, while 3 gives 3.
    return count > 0 ? QString::number(count) : QStringLiteral("-1");
}
} // namespace

QString OrderWorkflowListingMixin::workflowTabUnreadBadgeForSecondLevel(const QString& statusTab) const
{
    return badgeText(workflowStatusTabCounts({statusTab}).front().unread);
}

QString OrderWorkflowListingMixin::workflowTabUnreadBadgeForTopDelivery(const QString& deliveryTab) const
{
    const QSet<QString> numbers = workflowCatalogOrderNumberSet();
    // The option for all has no notifications asked for under its own value, so the other tabs'
    // counts are added up.
    if (deliveryTab == lst::kOptionAll)
        return badgeText(sumUnreadOverDeliveryTabs(numbers, std::nullopt));
    return badgeText(countUnreadNotifications(deliveryTab, numbers, selectedOrderType.value(), std::nullopt));
}

// Counts listed and unread orders for all the given tabs in a single pass over the loaded orders.
// The results stand in the order of statusTabs, one for each, and the search text is not
// considered.
std::vector<OrderWorkflowListingMixin::StatusTabCount>
OrderWorkflowListingMixin::workflowStatusTabCounts(const std::vector<QString>& statusTabs) const
{
    std::vector<StatusTabCount> counts(statusTabs.size());
    const OrderWorkflowDateRange range = workflowCurrentDateRange();
    const QDateTime start = range.start.toUTC();
    const QDateTime end = range.end.toUTC();
    const QString channel = selectedOrderType.value();
    const std::optional<QString> delivery = workflowActiveDeliveryTabValue();
    const bool everyDelivery = !delivery || *delivery == lst::kOptionAll;
    // The unread notifications are matched against the numbers of the loaded orders; without any
    // unread for the channel there is nothing to match, and no set of numbers to build.
    const auto listeners = OrderWorkflowRealtimeListeners::instance();
    const bool anyUnread = (channel == QLatin1String("ONLINE") ? listeners->getOnlineCount() : listeners->getOfflineCount()) > 0;
    QSet<QString> numbers;
    if (anyUnread)
        numbers.reserve(qsizetype(loadedOrders.size()));
    // The tabs a status stands under, worked out once for each status the orders carry.
    QHash<QString, std::vector<size_t>> tabsOfStatus;
    for (const SharedOrder& order : loadedOrders) {
        if (!order || order->orderType != channel || !lst::isWithinDateRange(order->createdDate, end, start))
            continue;
        // Added before the delivery test on purpose: the unread count names its delivery type
        // itself, so the set covers the whole channel and period, as workflowCatalogOrderNumberSet
        // does.
        if (anyUnread)
            numbers.insert(QString::number(order->serialNo));
        if (!everyDelivery && order->deliveryType != *delivery)
            continue;
        auto under = tabsOfStatus.find(order->currentState);
        if (under == tabsOfStatus.end()) {
            std::vector<size_t> tabs;
            // A status can stand under several tabs. With the option for all at 0 and a matching
            // tab at 1, the entry is {0, 1} and each order of that status raises both counts.
            for (size_t i = 0; i < statusTabs.size(); ++i)
                if (statusTabs[i] == lst::kOptionAll
                    || OrderWorkStatusUtils::matchesStatusTab(order->currentState, statusTabs[i]))
                    tabs.push_back(i);
            under = tabsOfStatus.insert(order->currentState, std::move(tabs));
        }
        for (size_t i : *under)
            ++counts[i].listed;
    }
    // With nothing unread in the channel the loop does not run and the unread fields keep their
    // initial value.
    for (size_t i = 0; i < statusTabs.size() && anyUnread; ++i) {
        const int unread = delivery == lst::kOptionAll
            ? sumUnreadOverDeliveryTabs(numbers, statusTabs[i])
            : countUnreadNotifications(delivery.value_or(QString()), numbers, channel, statusTabs[i]);
        // None unread is stored as -1, in line with the text badgeText makes of it.
        counts[i].unread = unread > 0 ? unread : -1;
    }
    return counts;
}

// Numbers of the loaded orders in the channel and period, as decimal text for matching against
// notifications. The conditions must stay the same as in workflowStatusTabCounts, or top tabs and
// status tabs would count unread orders from different sets.
QSet<QString> OrderWorkflowListingMixin::workflowCatalogOrderNumberSet() const
{
    const OrderWorkflowDateRange range = workflowCurrentDateRange();
    const QDateTime start = range.start.toUTC();
    const QDateTime end = range.end.toUTC();
    QSet<QString> numbers;
    for (const SharedOrder& order : loadedOrders)
        if (order && order->orderType == selectedOrderType.value() && lst::isWithinDateRange(order->createdDate, end, start))
            numbers.insert(QString::number(order->serialNo));
    return numbers;
}
