#include "app/modules/pos/item_listings/controllers/pos_held_orders_store.h"

#include "app/base/json/json_map.h"
#include "app/modules/held_orders/held_orders_feature.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"

namespace {

const QString kRequestFailed = QStringLiteral("Error While requesting");

QString failureText(const remote::ApiError& error)
{
    return error.userMessage().trimmed().isEmpty() ? kRequestFailed : error.userMessage();
}

} // namespace

QCoro::Task<std::optional<QString>> RestPosHeldOrdersStore::upsert(QString holdId, Order order)
{
    auto storing = OrderWorkflowOrdersApi::upsertOrderHold(holdId, jsonio::JsonMap(order.toMap()));
    const auto result = co_await std::move(storing);
    if (result.isFailure())
        co_return failureText(*result.error());
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> RestPosHeldOrdersStore::remove(QString holdId)
{
    auto deleting = OrderWorkflowOrdersApi::deleteOrderHold(holdId, false);
    const auto result = co_await std::move(deleting);
    // A copy the back end no longer holds is as deleted as one it deletes now: kept as a
    // failure, it would be tried again at every opening of the till.
    if (result.isFailure() && result.error()->code() != QLatin1String("NOT_FOUND"))
        co_return failureText(*result.error());
    co_return std::nullopt;
}

QCoro::Task<PosHeldOrdersStore::Listing> RestPosHeldOrdersStore::list(QString businessId)
{
    // The till lists held records as the held-orders screen does, so both find the same hold id
    // for the same record.
    auto listing = held_orders::readHeldOrders(std::move(businessId));
    held_orders::Listing read = co_await std::move(listing);
    co_return Listing{std::move(read.orders), std::move(read.error)};
}

QCoro::Task<std::optional<Order>> RestPosHeldOrdersStore::load(QString holdId, QString senderId)
{
    auto loading = OrderWorkflowOrdersApi::getOrderHold(holdId, senderId);
    const auto result = co_await std::move(loading);
    if (result.isFailure() || !result.data())
        co_return std::nullopt;
    co_return held_orders::parseHeldOrder(result.data()->get());
}
