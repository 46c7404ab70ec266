// The order workflow area: a business's orders by period and person, one order in full, a status
// change with its assignment and logs, held-order documents, and the older order queries by
// person kind.
#pragma once

#include "app/base/json/json_map.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

struct WorkflowOrderListQuery {
    QString businessId;
    QDateTime startDate;
    QDateTime endDate;
    QString orderDataMode; // "actual" or "copy"
    std::optional<int> page;
    std::optional<int> limit;
    QString salesPersonId;
    QString cashierId;
    QString orderTakerPersonId;
    QString preparingPersonId;
    QString packagingPersonId;
    QString deliveryPersonId;
    remote::CancelToken cancel;
};

struct WorkflowStatusChange {
    QString businessId;
    QString orderId;
    QString newStatus;
    bool updateInventory = false;
    QString receiverId;
    QString assignedUserId, assignedUserName, assignedUserRole, assignedUserPhoneNo, assignedUserEmail;
    QString actorUserId, actorUserName, actorUserRole, actorUserPhoneNo, actorUserEmail;
    jsonio::JsonList statusLogs;
};

// The answer of the older order queries: the reply's data map (empty on a failure), whether the
// call succeeded, and a message and code a caller can show or branch on: "success" and "200"
// for a fetch, "OFFLINE_CACHE" for orders read from the offline copy, the error's user message
// and code for a failure.
struct LegacyOrdersResponse {
    jsonio::JsonMap data;
    bool success = false;
    QString message;
    QString code;
};

struct WorkflowOrdersPayload {
    static jsonio::Object forStatusChange(const WorkflowStatusChange& change);
};

class OrderWorkflowOrdersApi {
public:
    // The data map, with "__workflowPagination" when the meta carries paging.
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> listOrders(WorkflowOrderListQuery query);
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> getOrderById(QString businessId, QString orderId, bool showLoading);
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> changeOrderStatus(WorkflowStatusChange change);
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> getOrderHold(QString holdId, QString senderId);
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> upsertOrderHold(QString holdId, jsonio::JsonMap body);
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> deleteOrderHold(QString holdId, bool showLoading);
    // GET "workflow/orders" with the caller's map: "orderDataMode" added when absent, from the
    // session's default business ("copy" when it works on its copied orders, else "actual"),
    // "scope" set to the kind except for "business". Never fails by throwing: a failed call is a
    // response with success false, empty data, and the error's user message and code.
    // With `useBusinessListCache` (kind "business" only), while offline and offline reading is
    // allowed, the orders come from the desktop offline list cache ({"Orders": list}, code
    // "OFFLINE_CACHE") when it holds them; online, the "Orders" of a successful reply are stored
    // there.
    static QCoro::Task<LegacyOrdersResponse> legacyOrdersQuery(jsonio::JsonMap params, QString kind,
                                                               bool useBusinessListCache = false);
    // The query of one kind each; `legacyGetAllOrders` passes `useOfflineCache` on as the
    // business-list cache switch.
    static QCoro::Task<LegacyOrdersResponse> legacyGetAllOrders(jsonio::JsonMap params, bool useOfflineCache = false);
    static QCoro::Task<LegacyOrdersResponse> legacyGetHoldOrders(jsonio::JsonMap params);
    static QCoro::Task<LegacyOrdersResponse> legacyGetOrdersByReceiver(jsonio::JsonMap params);
    static QCoro::Task<LegacyOrdersResponse> legacyGetOrdersByPreparingPerson(jsonio::JsonMap params);
    static QCoro::Task<LegacyOrdersResponse> legacyGetOrdersByDeliveryPerson(jsonio::JsonMap params);
};
