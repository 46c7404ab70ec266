/*
 * Turns the replies of the workflow orders API into orders or into text fit to show. Failures
 * travel as return values: an error text from the list and from a delete, no order from a load,
 * and nothing from freeing tables.
 */
#include "app/modules/held_orders/shared/held_orders_source.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/pos_table_occupancy_service.h"
#include "app/modules/held_orders/shared/held_order_rules.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"

namespace held_orders_rest {
namespace {

const QString kLoadFailed = QStringLiteral("Could not load held orders. Please try again.");

} // namespace
} // namespace held_orders_rest

QCoro::Task<held_orders::Listing> held_orders::readHeldOrders(QString businessId)
{
    jsonio::JsonMap params;
    params.get()["senderId"] = jsonio::str(businessId.trimmed());
    // The list asks for the summary view; load() fetches an order in full when it is opened.
    params.get()["view"] = jsonio::str(QStringLiteral("summary"));
    auto listing = OrderWorkflowOrdersApi::legacyGetHoldOrders(std::move(params));
    const LegacyOrdersResponse response = co_await std::move(listing);
    Listing out;
    if (!response.success) {
        const QString message = response.message.trimmed();
        out.error = message.isEmpty() ? held_orders_rest::kLoadFailed : message;
        co_return out;
    }
    // A reply without HoldOrders gives an empty list and no error; only a HoldOrders that is
    // something other than a list counts as unreadable.
    std::optional<std::vector<Order>> orders = held_orders::parseHeldOrders(response.data.get());
    if (!orders)
        out.error = held_orders_rest::kLoadFailed;
    else
        out.orders = std::move(*orders);
    co_return out;
}

QCoro::Task<HeldOrdersSource::Listing> RestHeldOrdersSource::list(QString businessId)
{
    auto listing = held_orders::readHeldOrders(std::move(businessId));
    co_return co_await std::move(listing);
}

QCoro::Task<std::optional<Order>> RestHeldOrdersSource::load(QString holdId, QString businessId)
{
    auto loading = OrderWorkflowOrdersApi::getOrderHold(holdId, businessId);
    const auto result = co_await std::move(loading);
    if (result.isFailure() || !result.data())
        co_return std::nullopt;
    std::optional<Order> order = held_orders::parseHeldOrder(result.data()->get());
    // The record may lack its own id, so the id it was asked by is filled in.
    if (order && order->holdId.trimmed().isEmpty())
        order->holdId = holdId;
    co_return order;
}

QCoro::Task<QString> RestHeldOrdersSource::remove(QString holdId, bool showLoading)
{
    auto deleting = OrderWorkflowOrdersApi::deleteOrderHold(holdId, showLoading);
    const auto result = co_await std::move(deleting);
    if (result.isSuccess())
        co_return QString();
    const QString message = result.error()->userMessage().trimmed();
    // An empty text means deleted to the caller, so a failure without a message needs a text of
    // its own.
    co_return message.isEmpty() ? QStringLiteral("Error deleting orders") : message;
}

QCoro::Task<void> RestHeldOrdersSource::releaseTables(std::vector<Order> orders)
{
    auto releasing = PosTableOccupancyService::releaseForHoldOrders(std::move(orders));
    co_await std::move(releasing);
}
