/*
 * Runs the refund desk: loads the business's orders, splits them into refundable and refunded
 * ones, narrows the list of the current mode into visibleOrders, pages it, and opens the selected
 * order as a form or as a refund record. Changes of search, channel or mode pass through
 * applyFilters, which decides whether the back end is asked again. List loads and selections each
 * take a ticket from their own guard and drop their result once a newer ticket exists. A
 * successful refund clears the selection, switches the mode and fetches the lists afresh.
 */
#include "app/modules/refund/web/controllers/refund_web_controller.h"

#include <algorithm>

#include "app/core/constants/translation_keys.h"
#include "app/core/session/business_context.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/refund/shared/refund_in_flight.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

RefundWebController::RefundWebController(std::shared_ptr<RefundGateway> gateway, std::shared_ptr<RefundDialogs> dialogs,
                                         std::any arguments)
    : RefundFlowBaseController(std::move(gateway), std::move(dialogs)),
      m_arguments(std::move(arguments))
{}

QString RefundWebController::screenModeTabLabel(int index)
{
    return index == 1 ? TranslationKeys::textAlreadyRefunded() : TranslationKeys::textNewRefund();
}

QString RefundWebController::orderFilterLabel(OrderFilter filter)
{
    switch (filter) {
    case OrderFilter::pos: return TranslationKeys::textPointOfSales();
    case OrderFilter::online: return TranslationKeys::textOnlineOrder();
    case OrderFilter::all: break;
    }
    return TranslationKeys::textAll();
}

void RefundWebController::setOrderFilter(OrderFilter filter)
{
    // Online becomes all here and again in applyFilters and refilter, because orderFilter is a
    // public field that can be set without this method.
    orderFilter.set(filter == OrderFilter::online ? OrderFilter::all : filter);
    applyFilters();
}

void RefundWebController::onReady()
{
    RefundFlowBaseController::onReady();
    fw::spawn(start(), QStringLiteral("refund.desk.start"));
}

QCoro::Task<void> RefundWebController::start()
{
    // Without the refund right nothing is loaded: the desk tells why and leaves.
    if (!canPerformRefund()) {
        fw::toastError(permissionErrorMessage());
        auto leaving = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    auto fetching = fetchOrders();
    co_await fw::guarded(lifeToken(), std::move(fetching));
    const std::optional<Order> given = fw::argValue<Order>(m_arguments, QStringLiteral("order"));
    if (given && !given->id.isEmpty()) {
        // The desk's own copy of the order when it lists it: the board's may be out of date.
        Order target = *given;
        // A match on sourceOrderId finds the till's copy when the caller names the online order it
        // came from. The search goes on after a match, so one in the refunded list, gone through
        // second, replaces one from the first list.
        for (const auto* list : {&newRefundOrders, &refundedOrders})
            for (const Order& o : *list)
                if (o.id == given->id || o.sourceOrderId == given->id)
                    target = o;
        // The mode comes before the selection, since setScreenMode clears whatever is selected.
        if (RefundFlowConstants::isAlreadyRefundedOrder(target))
            setScreenMode(Mode::alreadyRefunded);
        auto selecting = selectOrder(std::move(target));
        co_await fw::guarded(lifeToken(), std::move(selecting));
        co_return;
    }
    const QString orderId = fw::argValue<QString>(m_arguments, QStringLiteral("orderId")).value_or(QString());
    if (orderId.isEmpty())
        co_return;
    for (const auto* list : {&newRefundOrders, &refundedOrders}) {
        for (const Order& o : *list) {
            if (o.id != orderId && o.sourceOrderId != orderId)
                continue;
            if (RefundFlowConstants::isAlreadyRefundedOrder(o))
                setScreenMode(Mode::alreadyRefunded);
            // selectOrder takes its order by value, so the copy is made before anything suspends
            // and a later reload of the lists cannot pull it away. Returning right after it keeps
            // the loop from going on over lists that may have been rebuilt.
            auto selecting = selectOrder(o);
            co_await fw::guarded(lifeToken(), std::move(selecting));
            co_return;
        }
    }
}

QCoro::Task<void> RefundWebController::fetchOrders()
{
    auto loading = loadLists(QString());
    // Loads the whole lists first; if a search stands, refilter then loads again with its term.
    // False means a newer load has taken over and this one has nothing left to show.
    if (!co_await std::move(loading))
        co_return;
    auto filtering = refilter();
    co_await std::move(filtering);
}

QCoro::Task<bool> RefundWebController::loadLists(QString search)
{
    // Taken before the first suspension, so the latest call wins whichever reply arrives last.
    auto ticket = m_listLoads.next();
    isOrdersLoading.set(true);
    std::optional<std::vector<Order>> orders;
    // No request is made in this state; orders stays unset and both lists are emptied below.
    if (SharedPrefQuery::getDefaultState() == QLatin1String("user")) {
        fw::toastError(TranslationKeys::textSwitchToBusinessProfileFirst());
    } else {
        auto listing = m_gateway->deskOrders(BusinessContext::getDefaultBusiness().id, search);
        orders = co_await fw::guarded(lifeToken(), std::move(listing));
    }
    // A reply overtaken by a newer load (a later search, a Refresh) must not replace its lists.
    if (!ticket.isCurrent())
        co_return false;
    // Only a list that was really read is compared; after a failed load the notice stays as it is.
    if (orders)
        if (auto told = refund_in_flight::settle(BusinessContext::getDefaultBusiness().id, *orders))
            interruptedRefund.set(*told);
    splitAndAssignOrders(orders.value_or(std::vector<Order>{}));
    m_listsSearch = search;
    isOrdersLoading.set(false);
    co_return true;
}

void RefundWebController::splitAndAssignOrders(const std::vector<Order>& orders)
{
    newRefundOrders.clear();
    refundedOrders.clear();
    for (const Order& o : orders) {
        // Refunded is tested first, so an order that passes both tests counts as refunded. One
        // that passes neither is on no list.
        if (RefundFlowConstants::isAlreadyRefundedOrder(o))
            refundedOrders.push_back(o);
        else if (RefundFlowConstants::isEligibleForNewRefund(o))
            newRefundOrders.push_back(o);
    }
}

void RefundWebController::applyFilters()
{
    if (orderFilter.value() == OrderFilter::online)
        orderFilter.set(OrderFilter::all);
    const QString query = searchText.value().trimmed();
    // The lists are whole and no search stands, so filtering in memory is enough and no request is
    // sent.
    if (query.isEmpty() && m_listsSearch.isEmpty()) {
        showFiltered();
        return;
    }
    fw::spawn(refilter(), QStringLiteral("refund.desk.search"));
}

QCoro::Task<void> RefundWebController::refilter()
{
    if (orderFilter.value() == OrderFilter::online)
        orderFilter.set(OrderFilter::all);
    const QString query = searchText.value().trimmed();
    // A cleared search must not leave the desk on the searched lists: they are loaded whole again.
    if (!query.isEmpty() || !m_listsSearch.isEmpty()) {
        auto loading = loadLists(query);
        if (!co_await std::move(loading))
            co_return;
    }
    showFiltered();
}

void RefundWebController::showFiltered()
{
    const bool tillOnly = orderFilter.value() == OrderFilter::pos;
    std::vector<Order> shown;
    for (const Order& o : isAlreadyRefundedMode() ? refundedOrders : newRefundOrders) {
        if (tillOnly && o.orderType != QLatin1String("OFFLINE"))
            continue;
        shown.push_back(o);
    }
    visibleOrders.set(std::move(shown));
    // Comes after visibleOrders is set, since the page is checked against the new list.
    keepOrdersPage();
}

void RefundWebController::keepOrdersPage()
{
    const std::vector<Order>& list = visibleOrders.value();
    // Three orders from id a to id c give "3_a_c". A change in the middle that leaves the count
    // and both ends alone counts as the same list.
    const QString signature = list.empty() ? QStringLiteral("empty")
                                           : QString::number(list.size()) + u'_' + list.front().id + u'_' + list.back().id;
    if (signature != m_ordersSignature) {
        m_ordersSignature = signature;
        if (ordersPage.value() != 0)
            ordersPage.set(0);
        return;
    }
    // Pages count from 0: with 25 orders at 10 a page the last page is 2, and page 4 is pulled
    // back to it.
    if (!list.empty() && ordersPage.value() > ordersPageCount() - 1)
        ordersPage.set(ordersPageCount() - 1);
}

int RefundWebController::ordersPageCount() const
{
    const int count = int(visibleOrders.value().size());
    const int size = std::max(1, ordersPageSize.value());
    // Rounds up in whole numbers: 20 orders at 10 a page give 2 pages, 21 give 3. The empty list
    // is answered apart, as the formula would give it one page.
    return count == 0 ? 0 : (count - 1) / size + 1;
}

std::vector<Order> RefundWebController::ordersOnPage() const
{
    const std::vector<Order>& list = visibleOrders.value();
    const int size = std::max(1, ordersPageSize.value());
    // Worked out in 64 bits, so a large page number times the size does not overflow an int. A
    // start past the end gives an empty page.
    const qint64 start = qint64(ordersPage.value()) * size;
    if (start < 0 || start >= qint64(list.size()))
        return {};
    const qint64 end = std::min<qint64>(start + size, qint64(list.size()));
    return std::vector<Order>(list.begin() + start, list.begin() + end);
}

void RefundWebController::setOrdersPageSize(int rows)
{
    ordersPageSize.set(std::max(1, rows));
    ordersPage.set(0);
}

void RefundWebController::setScreenMode(Mode mode)
{
    // Choosing the mode that already stands keeps the selection and sends no request.
    if (screenMode.value() == mode)
        return;
    screenMode.set(mode);
    clearSelection();
    applyFilters();
}

void RefundWebController::onScreenModeTabClicked(int index)
{
    if (index == 0)
        setScreenMode(Mode::newRefund);
    else if (index == 1)
        setScreenMode(Mode::alreadyRefunded);
}

void RefundWebController::filterBySearch(const QString& text)
{
    searchText.set(text);
    m_searchPause.run([this] { applyFilters(); });
}

void RefundWebController::clearSelection()
{
    (void)m_loads.next(); // a load still running for the old selection is dropped
    selectedOrder.set(std::nullopt);
    refundedRecord.set(std::nullopt);
    showActivityCard.set(false);
    hasSelectedOrder.set(false);
    // A dropped load returns before it switches this off, so it is done here.
    isLoading.set(false);
    apiOrderId.clear();
    order.reset();
    resetRefundForm();
}

StatusConfig RefundWebController::statusConfigForLog(const QString& status)
{
    Order shown;
    shown.currentState = status;
    return AppEnums::getStatusConfig(shown.hasRefund(), shown.currentState);
}

QCoro::Task<void> RefundWebController::selectOrder(Order target)
{
    auto ticket = m_loads.next();
    showActivityCard.set(false);
    selectedOrder.set(target);
    hasSelectedOrder.set(true);
    if (isAlreadyRefundedMode() || RefundFlowConstants::isAlreadyRefundedOrder(target)) {
        auto opening = openRefundedOrderDetail(std::move(target));
        // openRefundedOrderDetail takes a newer ticket of its own; the one taken above is not
        // looked at on this path.
        co_await fw::guarded(lifeToken(), std::move(opening));
        co_return;
    }
    isLoading.set(true);
    resetRefundForm();
    auto loading = loadOrderDataForRefund(std::move(target), false);
    const LoadedOrder loaded = co_await fw::guarded(lifeToken(), std::move(loading));
    // A newer selection or clearSelection now owns the form and isLoading, so neither is touched.
    if (!ticket.isCurrent())
        co_return;
    applyLoadedOrder(loaded, RefundFlowLogic::kFull);
    isLoading.set(false);
}

QCoro::Task<void> RefundWebController::openRefundedOrderDetail(Order target)
{
    auto ticket = m_loads.next();
    isLoading.set(true);
    refundedRecord.set(std::nullopt);
    auto reading = m_gateway->refundOf(RefundFlowLogic::resolvePosOrderApiId(target.id, target.sourceOrderId));
    std::optional<RefundModel> record = co_await fw::guarded(lifeToken(), std::move(reading));
    if (!ticket.isCurrent())
        co_return;
    refundedRecord.set(std::move(record));
    isLoading.set(false);
}

QCoro::Task<void> RefundWebController::submitRefund()
{
    auto submitting = submitRefundCore();
    const bool done = co_await fw::guarded(lifeToken(), std::move(submitting));
    if (!done)
        co_return;
    // Cleared explicitly, because setScreenMode does nothing when the mode already stands. The
    // fetch then replaces lists read before the refund.
    clearSelection();
    setScreenMode(Mode::alreadyRefunded);
    auto fetching = fetchOrders();
    co_await fw::guarded(lifeToken(), std::move(fetching));
}
