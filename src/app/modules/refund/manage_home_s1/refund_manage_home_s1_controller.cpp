/*
 * Loads a business's orders, keeps those open to a new refund, and narrows them by channel, tab
 * and search text into the list on show. Each stage reads the one before: a load fills m_eligible,
 * opening a tab derives m_allOrders from it, and a search derives orders from m_allOrders without
 * a new request. A finished load replays the selected channel, so tabs and lists are rebuilt along
 * the same path as a channel change. Tapping an order opens the next refund route and loads again
 * if that route reports success.
 */
#include "app/modules/refund/manage_home_s1/refund_manage_home_s1_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/business_context.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/status_contents.h"
#include "app/modules/refund/shared/refund_flow_logic.h"
#include "app/modules/refund/shared/refund_in_flight.h"
#include "data/remote/v1/core/error_translator.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <algorithm>

RefundManageHomeS1Controller::RefundManageHomeS1Controller(std::shared_ptr<RefundGateway> gateway, fw::Navigator* navigator)
    : m_gateway(std::move(gateway)),
      m_navigator(navigator)
{}

void RefundManageHomeS1Controller::onReady()
{
    BaseController::onReady();
    clearAllFilters();
    fw::spawn(fetchAllOrders(), QStringLiteral("refund.home.load"));
}

QCoro::Task<void> RefundManageHomeS1Controller::fetchAllOrders()
{
    auto ticket = m_loads.next();
    isLoading.set(true);
    if (SharedPrefQuery::getDefaultState() == QLatin1String("user")) {
        fw::toastError(TranslationKeys::textSwitchToBusinessProfileFirst());
        isLoading.set(false);
        co_return;
    }
    auto listing = m_gateway->deskOrders(BusinessContext::getDefaultBusiness().id, QString());
    const std::optional<std::vector<Order>> loaded = co_await fw::guarded(lifeToken(), std::move(listing));
    // A load overtaken by a newer one leaves without touching any state, isLoading included, since
    // the newer load switches that off itself.
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    if (!loaded) {
        // The lists keep what they showed; Refresh tries again. A first read that fails is told,
        // never shown as a business without orders.
        loadError.set(remote::ApiErrorResolver::fromException(nullptr));
        co_return;
    }
    loadError.set({});
    // Settled against the whole reply, before the filter below drops orders not open to a new
    // refund.
    if (auto told = refund_in_flight::settle(BusinessContext::getDefaultBusiness().id, *loaded))
        interruptedRefund.set(*told);
    m_eligible.clear();
    for (const Order& o : *loaded)
        if (RefundFlowConstants::isEligibleForNewRefund(o) && (o.orderType == OrderChannel::offline || o.orderType == OrderChannel::online))
            m_eligible.push_back(o);
    changeSelectedType(selectedType.value());
}

void RefundManageHomeS1Controller::changeSelectedType(const QString& type)
{
    // Any value but online becomes offline, so setUpTabs has just two channels to tell apart.
    selectedType.set(type == OrderChannel::online ? OrderChannel::online : OrderChannel::offline);
    setUpTabs();
}

void RefundManageHomeS1Controller::setUpTabs()
{
    auto contents = StatusContents::getInstance();
    std::vector<TabStatus> shown;
    if (selectedType.value() == OrderChannel::online) {
        for (const auto& t : contents->getOnlineOrdersTabTopStatuses())
            shown.push_back(t);
    } else {
        for (const auto& t : contents->getOfflineOrdersTabTopStatuses())
            shown.push_back(t);
    }
    tabs.set(shown);
    // The channel's last opened tab, else its first; a role without tabs sees the channel whole.
    QString open = m_openTabOf[selectedType.value()];
    // A channel not opened before yields an empty string here, which falls back to the first tab.
    // With tabs A and B, a remembered B stays open while B is still listed, otherwise A opens.
    if (std::none_of(shown.begin(), shown.end(), [&open](const TabStatus& t) { return t.value == open; }))
        open = shown.empty() ? QString() : shown.front().value;
    handleClick(open);
}

void RefundManageHomeS1Controller::handleClick(const QString& deliveryType)
{
    m_openTabOf[selectedType.value()] = deliveryType;
    selectedTab.set(deliveryType);
    m_allOrders = ordersOf(selectedType.value(), deliveryType);
    // A new tab shows all of its orders; the search applies again when it changes.
    orders.set(m_allOrders);
}

std::vector<Order> RefundManageHomeS1Controller::ordersOf(const QString& type, const QString& deliveryType) const
{
    std::vector<Order> out;
    // Only the order's side is trimmed: " x " matches the tab "x", but a deliveryType passed with
    // spaces around it matches nothing.
    for (const Order& o : m_eligible)
        if (o.orderType == type && (deliveryType.isEmpty() || o.deliveryType.trimmed() == deliveryType))
            out.push_back(o);
    // Numbers 7, 12, 9 come out as 12, 9, 7; orders with equal numbers keep the order of the
    // reply.
    std::stable_sort(out.begin(), out.end(), [](const Order& a, const Order& b) { return a.serialNo > b.serialNo; });
    return out;
}

void RefundManageHomeS1Controller::filterList(const QString& text)
{
    std::vector<Order> shown;
    // Starts from the tab's full list rather than from orders, so loosening the text brings hidden
    // orders back.
    for (const Order& o : m_allOrders)
        if (AppUtils::orderNumberMatchesQuery(o.serialNo, text))
            shown.push_back(o);
    orders.set(std::move(shown));
}

void RefundManageHomeS1Controller::clearAllFilters()
{
    search.input(QString());
    orders.set(m_allOrders);
}

QCoro::Task<void> RefundManageHomeS1Controller::onClick(Order order)
{
    if (!RefundFlowBaseController::canPerformRefund()) {
        fw::toastError(RefundFlowBaseController::permissionErrorMessage());
        co_return;
    }
    if (!m_navigator)
        co_return;
    fw::ArgMap map;
    map[QStringLiteral("orderId")] = order.id;
    map[QStringLiteral("businessId")] = order.senderInfo.id;
    map[QStringLiteral("originRoute")] = Routes::REFUND_MANAGE_HOME_S1;
    // Moved last, because the entries above still read the order's id and sender.
    map[QStringLiteral("order")] = std::move(order);
    auto opened = m_navigator->toNamed(Routes::REFUND_TYPE_S3, std::any(map));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opened));
    // The pointer form gives null instead of throwing when the route returns nothing or another
    // type, and the list is then left as it is.
    const auto* reply = std::any_cast<jsonio::JsonMap>(&result);
    if (!reply || !jsonio::readExactlyTrue(jsonio::find(reply->get(), "result")))
        co_return;
    auto reloading = fetchAllOrders();
    co_await fw::guarded(lifeToken(), std::move(reloading));
}
