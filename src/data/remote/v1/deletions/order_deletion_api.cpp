/*
 * Turns each administrator action on orders into one call for the shared invoker. Delete, restore
 * and permanent delete differ only in path and body, so they pass through deletion_requests::post,
 * while the two lists and the password check fill an ApiOperation by hand and give it to
 * V1ApiInvoker::run. No method here is a coroutine: each builds its request from the arguments,
 * then returns the task it was given. Nothing is kept between calls.
 */
#include "data/remote/v1/deletions/order_deletion_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/api_endpoints.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/deletions/deletion_requests.h"

#include <boost/json.hpp>

using namespace remote;

namespace order_deletion_api_detail {

constexpr IdPath kDeleteOrder{u"admin/orders/{}/delete-with-backup"};
// The id filled in here and in the permanent delete is the order's id, though the path lies under
// order-backups.
constexpr IdPath kRestoreOrder{u"admin/order-backups/{}/restore"};
constexpr IdPath kPermanentlyDeleteOrder{u"admin/order-backups/{}/permanent-delete"};

using deletion_requests::post;

} // namespace order_deletion_api_detail

QCoro::Task<ApiResult<DeletionResult>> OrderDeletionApi::deleteWithBackup(QString orderId, QString businessId, QString password)
{
    // The arguments end with this function, which returns the task without awaiting it, so their
    // text is copied into the JSON body and the path first.
    boost::json::object body{{"businessId", jsonio::toJsonString(businessId)}, {"password", jsonio::toJsonString(password)}};
    return order_deletion_api_detail::post("orderDeletion.delete", order_deletion_api_detail::kDeleteOrder(orderId), std::move(body));
}

QCoro::Task<ApiResult<DeletionResult>> OrderDeletionApi::restore(QString orderId, QString password)
{
    boost::json::object body{{"password", jsonio::toJsonString(password)}};
    return order_deletion_api_detail::post("orderDeletion.restore", order_deletion_api_detail::kRestoreOrder(orderId), std::move(body));
}

QCoro::Task<ApiResult<DeletionResult>> OrderDeletionApi::permanentlyDelete(QString orderId, QString password)
{
    boost::json::object body{{"password", jsonio::toJsonString(password)}};
    return order_deletion_api_detail::post("orderDeletion.permanentDelete", order_deletion_api_detail::kPermanentlyDeleteOrder(orderId), std::move(body));
}

QCoro::Task<ApiResult<QList<PlatformOrderBackup>>> OrderDeletionApi::listBackups()
{
    ApiOperation<QList<PlatformOrderBackup>> op;
    op.name = QStringLiteral("orderDeletion.listBackups");
    op.path = QStringLiteral("admin/order-backups");
    // The decoder runs after this function has returned, so it captures nothing. It looks for the
    // list under "entries" and ignores the second value, the reply's meta.
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        return area::decodeList<PlatformOrderBackup>(data, {"entries"}, &PlatformOrderBackup::fromMap);
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PlatformOrders>> OrderDeletionApi::listOrders(QString senderId, int limit)
{
    ApiOperation<PlatformOrders> op;
    op.name = QStringLiteral("orderDeletion.listOrders");
    op.path = QStringLiteral("admin/orders");
    addQueryItem(op.query, QStringLiteral("limit"), QString::number(limit));
    // An empty sender leaves the parameter out instead of sending it blank: limit 50 with no
    // sender gives limit=50 alone.
    if (!senderId.isEmpty())
        addQueryItem(op.query, QStringLiteral("senderId"), senderId);
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        return area::decodeRecord<PlatformOrders>(data, {}, &PlatformOrders::fromMap, PlatformOrders{});
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<bool>> OrderDeletionApi::checkConfirmation(QString setting, QString password)
{
    ApiOperation<bool> op;
    op.name = QStringLiteral("orderDeletion.checkConfirmation");
    op.method = "POST";
    op.path = QStringLiteral("admin/confirmations/check");
    boost::json::object body{{"setting", jsonio::toJsonString(setting)}, {"password", jsonio::toJsonString(password)}};
    op.body = V1ApiInvoker::encode(body);
    // The bool comes from the shared acknowledgement decoder; no field of the reply is read here.
    op.decode = &area::acknowledged;
    return V1ApiInvoker::run(std::move(op));
}
