// The point-of-sale orders of the back end: placing a sale, reading orders one by one or page by
// page, patching an order through the workflow, split-bill progress of several orders and the
// delivered copy. PosPayload builds the place-order and patch bodies and reads PosOrder.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/pos_order.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/area_pages.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// Everything a placed sale carries.
struct PosPlaceOrder {
    QString businessId;
    QString idempotencyKey;
    QString clientOrderId;
    QString status; // "pending", "confirmed", "in_progress", "completed", "cancelled", "refunded"
    std::vector<PosOrderLine> lines;
    PosOrderTotals totals;
    PosPayment payment;
    PosCustomerStub customer;
    PosOrderSource source;
    std::optional<QString> notes; // sent as given; none is sent as null
    QString workflowState;
    QDateTime placedAt;
    int64_t orderNo = 0;
    jsonio::JsonMap mirror; // extra top-level keys
    std::optional<jsonio::JsonMap> loyalty;
};

struct PosPatchOrder {
    QString businessId;
    QString orderId;
    QString workflowState;
    std::optional<QString> notes;
    std::optional<jsonio::JsonMap> preparingPersonInfo;
    std::optional<jsonio::JsonMap> packagingPersonInfo;
    std::optional<jsonio::JsonMap> deliveryPersonInfo;
    std::optional<jsonio::JsonMap> orderTakerPersonInfo;
    std::optional<jsonio::JsonList> lines; // already written as line objects
    PosOrderTotals totals;
    PosPayment payment;
    std::optional<PosCustomerStub> customer;
    std::optional<jsonio::JsonMap> statusLog;
    jsonio::JsonMap mirror;
};

struct PosPayload {
    static jsonio::Object forPlaceOrder(const PosPlaceOrder& order);
    static jsonio::Object forPatch(const PosPatchOrder& patch);
    static PosOrder decodeOrder(const jsonio::Value& data);
    // An array, or the first of "items", "records", "orders" that is not null (orders only when
    // it is an array).
    static QList<PosOrder> decodeOrderList(const jsonio::Value& data);
};

struct PosOrderListFilter {
    jsonio::JsonMap filters;
    bool skipTotal = false;
};

class PosOrderApi {
public:
    // GET "pos/orders": limit 20 when below 1, at most 100; "view" "summary" always.
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<PosOrder>>> list(QString businessId, PosOrderListFilter filter,
                                                                                int limit, int page);
    // Every page of `list`, within the caller's caps.
    static QCoro::Task<remote::ApiResult<remote::area::AllPages<PosOrder>>> listAll(QString businessId, PosOrderListFilter filter,
                                                                                    int maxPages, int maxRecords);
    static QCoro::Task<remote::ApiResult<PosOrder>> getById(QString orderId, bool showLoading = false);
    // POST "pos/orders" with the header "Idempotency-Key". Guards: the key, the business id, the
    // lines.
    static QCoro::Task<remote::ApiResult<PosOrder>> placeOrder(PosPlaceOrder order);
    // The same POST with a body built before (PosPayload::forPlaceOrder, kept on disk) under its
    // key: a sale sent again is byte for byte the sale first written. `showLoading`: the loader
    // overlay covers the screen while the cashier waits for it.
    static QCoro::Task<remote::ApiResult<PosOrder>> placeOrderBody(QString idempotencyKey, jsonio::Object body,
                                                                   bool showLoading = false);
    static QCoro::Task<remote::ApiResult<PosOrder>> patchOrder(PosPatchOrder patch);
    // Order id to progress text; blank ids dropped.
    static QCoro::Task<remote::ApiResult<QMap<QString, QString>>> splitProgressBatch(QString businessId, QStringList orderIds);
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> createDeliveredLegacyCopy(QString businessId, QString copyDocId,
                                                                                     QString orderId);
};

// The idempotency key of one submitted cart, used also as its client order id. Every retry of
// the same cart sends the same key, so the server can recognise a sale it is still working on
// ("IDEMPOTENCY_IN_FLIGHT") or has already placed; a new key is made only after a definite
// refusal of the server, or once the sale was placed.
// How the back end's answer to a placement is to be read.
class PosPlacementKey {
public:
    // A refusal that means the server did not and will not place the sale under this key.
    static bool isDefiniteRefusal(const remote::ApiError& error);
    // The back end refused it because the business day is not open or its end is being completed.
    static bool isClosedDayRefusal(const remote::ApiError& error);
};
