/*
 * Answers the order detail controller's requests that reach beyond the order itself: permissions,
 * closing its route, the delivered step, receipts and the refund route. It keeps no order state,
 * only the navigator and its own route id, and passes each request on. The delivered step and the
 * receipt printer are looked up anew on each call, so one registered after this object was built
 * is still found. Where such a helper is absent, the call ends with an empty or false answer
 * instead of failing.
 */
#include "app/modules/order_detail/shared/controllers/order_detail_screen.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/printing/receipt_print_coordinator.h"
#include "app/core/printing/receipt_printing_port.h"
#include "app/modules/order_detail/shared/controllers/order_detail_ports.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/ports.h"

#include <boost/json.hpp>

OrderDetailScreen::OrderDetailScreen(fw::Navigator* navigator, uint64_t routeId) : m_navigator(navigator), m_routeId(routeId) {}

bool OrderDetailScreen::hasTaskPermission(const QString& taskId, const Business& business) const
{
    return RoleBasedPermissions::hasTaskPermission(taskId, business);
}

// A task without a message of its own gives an empty string, which leaves the choice of a general
// text to the caller.
QString OrderDetailScreen::taskRefusalText(const QString& taskId, const Business& business) const
{
    return RoleBasedPermissions::getTaskErrorMessage(taskId, business).value_or(QString());
}

void OrderDetailScreen::closeScreen(const jsonio::JsonMap& result)
{
    // A route id of 0 means there is no route to close, so the call does nothing. The result
    // travels as a JsonMap inside std::any, and whoever awaits the route must cast to exactly that
    // type.
    if (m_navigator && m_routeId)
        m_navigator->close(m_routeId, std::any(result));
}

QCoro::Task<std::optional<jsonio::JsonMap>> OrderDetailScreen::confirmDeliveredPayment(Order order)
{
    const auto step = fw::pending<DeliveredOrderStep>();
    if (!step) {
        qCWarning(lcBusiness) << "OrderDetail: no delivered-order step is registered";
        // The same answer as a cancelled confirmation, so the caller cannot tell the two apart;
        // only the log does.
        co_return std::nullopt;
    }
    auto confirm = step->confirmDeliveredPayment(std::move(order));
    co_return co_await std::move(confirm);
}

QCoro::Task<std::optional<bool>> OrderDetailScreen::chooseDeliveredCopy(bool copyEnabledAtPos)
{
    const auto step = fw::pending<DeliveredOrderStep>();
    if (!step) {
        qCWarning(lcBusiness) << "OrderDetail: no delivered-order step is registered";
        co_return std::nullopt;
    }
    auto ask = step->chooseDeliveredCopy(copyEnabledAtPos);
    co_return co_await std::move(ask);
}

QCoro::Task<void> OrderDetailScreen::printStatusReceipts(Order order, QStringList options, std::optional<bool> printOnDeliver)
{
    std::vector<QString> ids(options.begin(), options.end());
    // Never fails: a receipt that could not print is reported and the change stays as it is.
    co_await ReceiptPrintCoordinator::executeFromSignals(printOnDeliver, std::move(order), std::move(ids));
}

QCoro::Task<bool> OrderDetailScreen::printReceipt(ReceiptStation station, Order order)
{
    const auto receipts = fw::pending<PrintDataUtil>();
    if (!receipts)
        co_return false;
    switch (station) {
    case ReceiptStation::customer: co_return co_await receipts->generateReceiptForCustomer(std::move(order), false);
    case ReceiptStation::kitchen: co_return co_await receipts->generateReceiptForKitchen(std::move(order), false);
    case ReceiptStation::packaging: co_return co_await receipts->generateReceiptForPackaging(std::move(order), false);
    }
    // Reached only when the station holds a value outside the three cases, as each of them
    // returns.
    co_return false;
}

QCoro::Task<void> OrderDetailScreen::showSplitBillPaySheet(QString businessId, QString posOrderId, QString paymentMethod)
{
    const auto step = fw::pending<DeliveredOrderStep>();
    if (!step) {
        qCWarning(lcBusiness) << "OrderDetail: the split-bill payment sheet is not available from the order detail";
        co_return;
    }
    auto collect = step->collectSplitPayments(std::move(businessId), std::move(posOrderId), std::move(paymentMethod));
    co_await std::move(collect);
}

QCoro::Task<bool> OrderDetailScreen::openRefundWizard(RefundWizardArguments arguments)
{
    // The route is looked up before anything is opened, so an unregistered one ends as false, like
    // a refund that was not completed.
    if (!m_navigator || !m_navigator->routes().match(arguments.route)) {
        qCWarning(lcBusiness) << "OrderDetail: the refund route is not registered:" << arguments.route;
        co_return false;
    }
    fw::ArgMap map;
    map[QStringLiteral("order")] = arguments.order;
    map[QStringLiteral("orderId")] = arguments.orderId;
    map[QStringLiteral("businessId")] = arguments.businessId;
    // The key is left out when no origin is set, rather than sent empty.
    if (arguments.originRoute)
        map[QStringLiteral("originRoute")] = *arguments.originRoute;
    auto opened = m_navigator->toNamed(arguments.route, std::any(map));
    const std::any result = co_await std::move(opened);
    // The pointer form of any_cast gives null instead of throwing when the route closed with no
    // result or with another type; the && below then answers false without touching the reply.
    const auto* reply = std::any_cast<jsonio::JsonMap>(&result);
    co_return reply&& jsonio::readExactlyTrue(jsonio::find(reply->get(), "result"));
}

QString OrderDetailScreen::currentRoute() const
{
    return m_navigator ? m_navigator->currentRoute() : QString();
}
