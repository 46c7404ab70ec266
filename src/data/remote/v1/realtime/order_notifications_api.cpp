/*
 * Deletes one notification by building the DELETE request by hand: the id becomes the path, the
 * business and order number become the query, and the invoker sends it.
 */
#include "data/remote/v1/realtime/order_notifications_api.h"

#include "data/remote/v1/realtime/order_notification_paths.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

OrderNotificationsApi& OrderNotificationsApi::instance()
{
    // Built on the first call and shared afterwards; the language makes that first construction
    // thread-safe.
    static OrderNotificationsApi api;
    return api;
}

QCoro::Task<ApiResult<NoPayload>> OrderNotificationsApi::remove(QString businessId, QString notificationId, QString orderNo)
{
    const std::optional<QString> path = order_notification_paths::orderNotificationById(notificationId);
    if (!path)
        co_return ApiResult<NoPayload>::failure(ApiError::invalidPathId());
    HttpRequest req;
    req.method = "DELETE";
    req.path = *path;
    req.addQuery(QStringLiteral("businessId"), businessId.trimmed());
    if (!orderNo.trimmed().isEmpty())
        req.addQuery(QStringLiteral("orderNo"), orderNo.trimmed());
    // Neither argument is read, so the shape of the reply body cannot turn a delete into a
    // failure.
    V1ApiInvoker::Parser<NoPayload> ignore = [](const boost::json::value&, const boost::json::value&) { return NoPayload{}; };
    auto task =
        V1ApiInvoker::invoke<NoPayload>(std::move(req), std::move(ignore), QStringLiteral("realtime.order_notifications.remove"));
    co_return co_await std::move(task);
}
