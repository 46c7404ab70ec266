#include "app/modules/pos/item_listings/controllers/pos_held_orders_store.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"

namespace {

const QString kRequestFailed = QStringLiteral("Error While requesting");

QString failureText(const remote::ApiError& error)
{
    return error.userMessage().trimmed().isEmpty() ? kRequestFailed : error.userMessage();
}

// A held order as the server keeps it: the order map itself or under "HoldOrder"; the hold id
// from the order, else from the stored record's own keys.
std::optional<Order> heldOrderOf(const jsonio::Object& record)
{
    const jsonio::Object* map = &record;
    if (const auto* inner = record.if_contains("HoldOrder"); inner && inner->is_object())
        map = &inner->as_object();
    jsonio::ReadStatus status;
    Order order = Order::fromMap(*map, status);
    if (!status.ok())
        return std::nullopt;
    for (const char* key : {"holdId", "id", "_docId"}) {
        if (!order.holdId.trimmed().isEmpty())
            break;
        if (const auto* value = record.if_contains(key); value && value->is_string())
            order.holdId = QString::fromStdString(std::string(value->as_string()));
    }
    return order;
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
    auto listing = OrderWorkflowOrdersApi::listOrderHolds(businessId);
    const auto result = co_await std::move(listing);
    Listing out;
    if (result.isFailure()) {
        out.error = result.error()->userMessage().trimmed().isEmpty()
            ? QStringLiteral("Could not load held orders. Please try again.")
            : result.error()->userMessage();
        co_return out;
    }
    if (result.data())
        if (const auto* holds = result.data()->get().if_contains("holds"); holds && holds->is_array())
            for (const auto& record : holds->as_array())
                if (record.is_object())
                    if (auto order = heldOrderOf(record.as_object()))
                        out.orders.push_back(std::move(*order));
    co_return out;
}

QCoro::Task<std::optional<Order>> RestPosHeldOrdersStore::load(QString holdId, QString senderId)
{
    auto loading = OrderWorkflowOrdersApi::getOrderHold(holdId, senderId);
    const auto result = co_await std::move(loading);
    if (result.isFailure() || !result.data())
        co_return std::nullopt;
    co_return heldOrderOf(result.data()->get());
}
