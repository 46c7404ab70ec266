#include "app/modules/refund/web/controllers/refund_web_controller.h"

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
        for (const auto* list : {&newRefundOrders, &refundedOrders})
            for (const Order& o : *list)
                if (o.id == given->id || o.sourceOrderId == given->id)
                    target = o;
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
            auto selecting = selectOrder(o);
            co_await fw::guarded(lifeToken(), std::move(selecting));
            co_return;
        }
    }
}

QCoro::Task<void> RefundWebController::fetchOrders()
{
    auto ticket = m_listLoads.next();
    isOrdersLoading.set(true);
    std::optional<std::vector<Order>> orders;
    if (SharedPrefQuery::getDefaultState() == QLatin1String("user")) {
        fw::toastError(TranslationKeys::textSwitchToBusinessProfileFirst());
    } else {
        auto listing = m_gateway->deskOrders(BusinessContext::getDefaultBusiness().id);
        orders = co_await fw::guarded(lifeToken(), std::move(listing));
    }
    if (!ticket.isCurrent())
        co_return;
    if (orders)
        if (auto told = refund_in_flight::settle(BusinessContext::getDefaultBusiness().id, *orders))
            interruptedRefund.set(*told);
    splitAndAssignOrders(orders.value_or(std::vector<Order>{}));
    isOrdersLoading.set(false);
    applyFilters();
}

void RefundWebController::splitAndAssignOrders(const std::vector<Order>& orders)
{
    newRefundOrders.clear();
    refundedOrders.clear();
    for (const Order& o : orders) {
        if (RefundFlowConstants::isAlreadyRefundedOrder(o))
            refundedOrders.push_back(o);
        else if (RefundFlowConstants::isEligibleForNewRefund(o))
            newRefundOrders.push_back(o);
    }
}

void RefundWebController::applyFilters()
{
    const QString query = searchText.value().trimmed();
    if (orderFilter.value() == OrderFilter::online)
        orderFilter.set(OrderFilter::all);
    const bool tillOnly = orderFilter.value() == OrderFilter::pos;
    std::vector<Order> shown;
    for (const Order& o : isAlreadyRefundedMode() ? refundedOrders : newRefundOrders) {
        if (tillOnly && o.orderType != QLatin1String("OFFLINE"))
            continue;
        if (!query.isEmpty() && !QString::number(o.serialNo).contains(query.startsWith(u'#') ? query.mid(1) : query)
            && !o.receiverInfo.name.contains(query, Qt::CaseInsensitive))
            continue;
        shown.push_back(o);
    }
    visibleOrders.set(std::move(shown));
}

void RefundWebController::setScreenMode(Mode mode)
{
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
    applyFilters();
}

void RefundWebController::clearSelection()
{
    (void)m_loads.next(); // a load still running for the old selection is dropped
    selectedOrder.set(std::nullopt);
    refundedRecord.set(std::nullopt);
    hasSelectedOrder.set(false);
    isLoading.set(false);
    apiOrderId.clear();
    order.reset();
    resetRefundForm();
}

QCoro::Task<void> RefundWebController::selectOrder(Order target)
{
    auto ticket = m_loads.next();
    selectedOrder.set(target);
    hasSelectedOrder.set(true);
    if (isAlreadyRefundedMode() || RefundFlowConstants::isAlreadyRefundedOrder(target)) {
        auto opening = openRefundedOrderDetail(std::move(target));
        co_await fw::guarded(lifeToken(), std::move(opening));
        co_return;
    }
    isLoading.set(true);
    resetRefundForm();
    auto loading = loadOrderDataForRefund(std::move(target), false);
    const LoadedOrder loaded = co_await fw::guarded(lifeToken(), std::move(loading));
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
    clearSelection();
    setScreenMode(Mode::alreadyRefunded);
    auto fetching = fetchOrders();
    co_await fw::guarded(lifeToken(), std::move(fetching));
}
