/*
 * Fills in orders that came without lines by asking two stores in turn. Both loaders take an order
 * and return one, and skip the request when lines are already there, so the second can simply be
 * fed the result of the first. One entry point warns the user and returns what it has when both
 * fail; the other stays silent and returns nothing.
 */
#include "app/core/utils/order_detail_hydrator.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/models/order.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

// Product or deal lines are the only sign of a full order, so one that truly has no lines is asked
// for again each time.
bool OrderDetailHydrator::alreadyFull(const Order& order)
{
    return !order.cart.productsList.empty() || !order.cart.dealsList.empty();
}

QCoro::Task<Order> OrderDetailHydrator::ensureFullAny(Order order, bool showLoading)
{
    if (alreadyFull(order))
        co_return order;
    Order result;
    // ONLINE orders try the workflow store first and all others the point-of-sale store; the
    // second is asked only when the first brought no lines.
    if (order.orderType == QLatin1String("ONLINE")) {
        result = co_await ensureFullLegacy(std::move(order), showLoading);
        if (!alreadyFull(result))
            result = co_await ensureFullPos(std::move(result), showLoading);
    } else {
        result = co_await ensureFullPos(std::move(order), showLoading);
        if (!alreadyFull(result))
            result = co_await ensureFullLegacy(std::move(result), showLoading);
    }
    // Tested after both attempts, so a miss in the first store alone shows no toast.
    if (!alreadyFull(result))
        fw::toastError(kLoadFailed);
    co_return result;
}

// Works on its own copy, so clearing the lines does not touch the order the caller shows.
QCoro::Task<std::optional<Order>> OrderDetailHydrator::readAgain(Order order)
{
    // Without its lines the order counts as not loaded, so its stores are asked for it, in the
    // order that suits its kind.
    order.cart.productsList.clear();
    order.cart.dealsList.clear();
    Order result;
    if (order.orderType == QLatin1String("ONLINE")) {
        result = co_await ensureFullLegacy(std::move(order));
        if (!alreadyFull(result))
            result = co_await ensureFullPos(std::move(result));
    } else {
        result = co_await ensureFullPos(std::move(order));
        if (!alreadyFull(result))
            result = co_await ensureFullLegacy(std::move(result));
    }
    // An order without lines would blank the screen, hence nothing is returned instead.
    if (!alreadyFull(result))
        co_return std::nullopt;
    co_return result;
}

QCoro::Task<Order> OrderDetailHydrator::ensureFullPos(Order order, bool showLoading)
{
    if (alreadyFull(order))
        co_return order;
    Order loaded = co_await PosOrderWorkflowAdapter::ensureFullOrder(std::move(order), showLoading);
    co_return loaded;
}

QCoro::Task<Order> OrderDetailHydrator::ensureFullLegacy(Order order, bool showLoading)
{
    if (alreadyFull(order))
        co_return order;
    const QString businessId = order.senderInfo.id.trimmed();
    // The source order id wins when it is not blank: with source id "A9" and id "7", the request
    // asks for "A9".
    const QString orderId = order.sourceOrderId.trimmed().isEmpty() ? order.id.trimmed() : order.sourceOrderId.trimmed();
    if (businessId.isEmpty() || orderId.isEmpty())
        co_return order;
    try {
        // The order is never moved from in this method, so every failure below can return it as it
        // came.
        auto request = OrderWorkflowOrdersApi::getOrderById(businessId, orderId, showLoading);
        const auto reply = co_await std::move(request);
        if (reply.isFailure() || !reply.data() || reply.data()->get().empty())
            co_return order;
        jsonio::ReadStatus status;
        Order read = Order::fromMap(reply.data()->get(), status);
        // A reply that could not be read properly is dropped as a whole, not returned half filled.
        if (!status.ok()) {
            qCWarning(lcBusiness).noquote() << "OrderDetailHydrator.ensureFullLegacy failed: " + status.message();
            co_return order;
        }
        // The loaded order replaces the row entirely and may itself lack lines, which is why the
        // callers test it again.
        co_return read;
    } catch (const std::exception& e) {
        qCWarning(lcBusiness).noquote() << "OrderDetailHydrator.ensureFullLegacy failed: " + QString::fromUtf8(e.what());
    }
    co_return order;
}
