/*
 * Turns point-of-sale order calls into HTTP operations and reads the replies. Most calls start
 * from kPosOrdersResource, take their body from PosPayload, get their checks attached and end in
 * V1ApiInvoker::run; listAll instead repeats list page by page. A sale can be sent from a
 * PosPlaceOrder or from a body built earlier, with the same checks and the same key header. After
 * a failed placement, PosPlacementKey tells from the error whether that key may be given up.
 */
#include "data/remote/v1/pos/pos_order_api.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/v1/pos/pos_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/core/v1_api_invoker.h"

using namespace remote;

namespace {

// Built once and shared by the calls that need an order id, so they all report a blank one in the
// same way.
const ApiError& posOrderIdRequired()
{
    static const ApiError e = area::Guards::badRequestId(QStringLiteral("Order id is required."));
    return e;
}

// Mirror keys: each entry that is not null, not blank text and not an empty object, in the map's
// order, replacing a key of the same name set before.
void mergePosMirror(jsonio::Object& body, const jsonio::Object& mirror)
{
    for (const auto& kv : mirror) {
        const auto& v = kv.value();
        if (v.is_null())
            continue;
        if (v.is_string() && jsonio::toQString(v.get_string()).trimmed().isEmpty())
            continue;
        if (v.is_object() && v.get_object().empty())
            continue;
        // Zeros, false and empty arrays get this far and do replace. With a body status of
        // "pending" and a mirror of {"status": " ", "orderNo": 0}, the status stays and orderNo
        // becomes 0.
        body[kv.key()] = v;
    }
}

// Missing notes become an explicit null, so the key is present in every body; an empty text stays
// an empty text and is not turned into null.
jsonio::Value posNotesValue(const std::optional<QString>& notes)
{
    return notes ? jsonio::Value(jsonio::str(*notes)) : jsonio::Value(nullptr);
}

// Reports ok for any data, since decodeOrder answers with PosOrder::empty() when there is no
// object. A successful call therefore does not prove that the reply held an order.
Decoded<PosOrder> decodePosOrderReply(const jsonio::Value& data, const jsonio::Value&)
{
    return Decoded<PosOrder>::ok(PosPayload::decodeOrder(data));
}

const area::Resource<PosOrder> kPosOrdersResource{"pos.orders", "pos/orders", pos_paths::posOrderById, &decodePosOrderReply};

} // namespace

// The order of writes decides who wins on a shared key: the fixed fields come first, the mirror
// may replace them, and loyalty is written last.
jsonio::Object PosPayload::forPlaceOrder(const PosPlaceOrder& order)
{
    jsonio::Object body;
    body["businessId"] = jsonio::str(order.businessId.trimmed());
    body["channel"] = "pos";
    body["status"] = jsonio::str(order.status);
    jsonio::Array lines;
    lines.reserve(order.lines.size());
    for (const auto& line : order.lines)
        lines.emplace_back(line.toMap());
    body["lines"] = std::move(lines);
    body["totals"] = order.totals.toMap();
    body["payment"] = order.payment.toMap();
    body["customer"] = order.customer.toMap();
    body["source"] = order.source.toMap();
    body["notes"] = posNotesValue(order.notes);
    area::putTrimmedIfSet(body, "workflowState", order.workflowState);
    body["placedAt"] = jsonio::timestampValue(order.placedAt);
    area::putTrimmedIfSet(body, "clientOrderId", order.clientOrderId);
    // Zero or less means no number was given, and the key is left out. A mirror can still supply
    // one, as it is merged afterwards.
    if (order.orderNo > 0)
        body["orderNo"] = order.orderNo;
    mergePosMirror(body, order.mirror.get());
    // After the mirror, so a loyalty map that is not empty replaces a "loyalty" key from there; an
    // empty one leaves the mirror's key in place.
    if (order.loyalty && !order.loyalty->empty())
        body["loyalty"] = order.loyalty->get();
    return body;
}

// Notes, totals and payment are written on every patch, so a caller must fill them even when it
// changes something else: a patch without notes sends null. The other optional parts are left out
// when not set. An empty statusLog is dropped too, but an empty lines list that is set is sent.
// The order id is not in the body; patchOrder puts it in the path.
jsonio::Object PosPayload::forPatch(const PosPatchOrder& patch)
{
    jsonio::Object body;
    body["businessId"] = jsonio::str(patch.businessId.trimmed());
    area::putTrimmedIfSet(body, "workflowState", patch.workflowState);
    body["notes"] = posNotesValue(patch.notes);
    if (patch.preparingPersonInfo)
        body["preparingPersonInfo"] = patch.preparingPersonInfo->get();
    if (patch.packagingPersonInfo)
        body["packagingPersonInfo"] = patch.packagingPersonInfo->get();
    if (patch.deliveryPersonInfo)
        body["deliveryPersonInfo"] = patch.deliveryPersonInfo->get();
    if (patch.orderTakerPersonInfo)
        body["orderTakerPersonInfo"] = patch.orderTakerPersonInfo->get();
    if (patch.lines)
        body["lines"] = patch.lines->get();
    body["totals"] = patch.totals.toMap();
    body["payment"] = patch.payment.toMap();
    if (patch.customer)
        body["customer"] = patch.customer->toMap();
    if (patch.statusLog && !patch.statusLog->empty())
        body["statusLog"] = patch.statusLog->get();
    // Last on purpose of precedence: here a mirror key can replace any field above, including
    // lines and statusLog.
    mergePosMirror(body, patch.mirror.get());
    return body;
}

PosOrder PosPayload::decodeOrder(const jsonio::Value& data)
{
    const auto* map = data.if_object();
    if (!map)
        return PosOrder::empty();
    jsonio::ReadStatus status;
    return PosOrder::fromMap(*map, status);
}

QList<PosOrder> PosPayload::decodeOrderList(const jsonio::Value& data)
{
    const jsonio::Array* list = data.if_array();
    if (const auto* map = data.if_object()) {
        for (const char* key : {"items", "records", "orders"}) {
            const auto* v = map->if_contains(key);
            if (!v || v->is_null())
                continue;
            // The first key that is not null settles it, even with the wrong type. {"items": null,
            // "orders": [...]} reads orders, but {"items": {}, "orders": [...]} leaves list null
            // and never looks at orders.
            list = v->if_array();
            break;
        }
    }
    QList<PosOrder> out;
    QString unused;
    area::readRecords<PosOrder>(list, &PosOrder::fromMap, out, unused); // PosOrder never refuses
    return out;
}

QCoro::Task<ApiResult<PaginatedList<PosOrder>>> PosOrderApi::list(QString businessId, PosOrderListFilter filter, int limit,
                                                                  int page)
{
    area::ListQuery listRequest;
    listRequest.businessId = businessId.trimmed();
    listRequest.page = page;
    listRequest.limit = limit;
    listRequest.defaultLimit = 20;
    listRequest.maxLimit = 100;
    auto op = kPosOrdersResource.list(listRequest, [](const jsonio::Value& data, const jsonio::Value& meta) {
        PaginatedList<PosOrder> page;
        page.items = PosPayload::decodeOrderList(data);
        page.pagination = area::readPaging(meta, area::Paging::Flexible);
        return Decoded<PaginatedList<PosOrder>>::ok(std::move(page));
    });
    area::require(op, listRequest.businessId, area::Guards::businessIdRequired());
    area::mergeFilters(op.query, filter.filters.get());
    // Sent only when true; otherwise the query is left without the item.
    if (filter.skipTotal)
        area::setQueryItem(op.query, QStringLiteral("skipTotal"), QStringLiteral("true"));
    // Set after the caller's filters are merged, so that a "view" among them does not decide the
    // shape of the list.
    area::setQueryItem(op.query, QStringLiteral("view"), QStringLiteral("summary"));
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<area::AllPages<PosOrder>>> PosOrderApi::listAll(QString businessId, PosOrderListFilter filter, int maxPages,
                                                                      int maxRecords)
{
    const QString id = businessId.trimmed();
    // Captures copies, because later pages are requested after this function has returned and its
    // parameters are gone. The size passed on is 100, the largest limit that list accepts, which
    // keeps the number of requests low.
    auto fetch = [id, filter](int page, int size) { return list(id, filter, size, page); };
    return area::listAll<PosOrder>(area::guardBlank(id, area::Guards::businessIdRequired()), {100, maxPages, maxRecords}, fetch);
}

QCoro::Task<ApiResult<PosOrder>> PosOrderApi::getById(QString orderId, bool showLoading)
{
    const QString id = orderId.trimmed();
    return kPosOrdersResource.getOne(id, posOrderIdRequired(), showLoading, "getById");
}

QCoro::Task<ApiResult<PosOrder>> PosOrderApi::placeOrder(PosPlaceOrder order)
{
    const QString key = order.idempotencyKey.trimmed();
    auto op = kPosOrdersResource.create(PosPayload::forPlaceOrder(order));
    op.showLoading = true;
    area::require(op, key,
                  area::Guards::local("IDEMPOTENCY_KEY_REQUIRED", "idempotencyKey is empty",
                                      "A request id is required to place an order. Please retry."));
    area::require(op, order.businessId, area::Guards::businessIdRequired());
    area::requireThat(op, !order.lines.empty(), area::Guards::local("VALIDATION_ERROR", "lines is empty", "The cart is empty."));
    // The key travels in this header and is not written into the body by forPlaceOrder. It must be
    // the trimmed text that was checked above.
    op.headers.append({QByteArrayLiteral("Idempotency-Key"), key.toUtf8()});
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PosOrder>> PosOrderApi::placeOrderBody(QString idempotencyKey, jsonio::Object body, bool showLoading)
{
    const QString key = idempotencyKey.trimmed();
    // The id, the lines pointer and hasLines must all be worked out before the body is moved into
    // the operation below. Afterwards the pointer must not be used, which is why the guard takes
    // the ready bool.
    const QString businessId = jsonio::readAnyAsText(jsonio::find(body, "businessId")).trimmed();
    const jsonio::Value* lines = jsonio::find(body, "lines");
    const bool hasLines = lines && lines->is_array() && !lines->get_array().empty();
    auto op = kPosOrdersResource.create(std::move(body));
    op.showLoading = showLoading;
    area::require(op, key,
                  area::Guards::local("IDEMPOTENCY_KEY_REQUIRED", "idempotencyKey is empty",
                                      "A request id is required to place an order. Please retry."));
    area::require(op, businessId, area::Guards::businessIdRequired());
    area::requireThat(op, hasLines, area::Guards::local("VALIDATION_ERROR", "lines is empty", "The cart is empty."));
    op.headers.append({QByteArrayLiteral("Idempotency-Key"), key.toUtf8()});
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PosOrder>> PosOrderApi::patchOrder(PosPatchOrder patch)
{
    // Trimmed in place so that the path and the guard see the same id.
    patch.orderId = patch.orderId.trimmed();
    auto op = kPosOrdersResource.update(patch.orderId, PosPayload::forPatch(patch), "patch");
    // Replaces the method that the resource's update operation came with.
    op.method = "PATCH";
    op.showLoading = true;
    area::require(op, patch.orderId, posOrderIdRequired());
    area::require(op, patch.businessId, area::Guards::businessIdRequired());
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<QMap<QString, QString>>> PosOrderApi::splitProgressBatch(QString businessId, QStringList orderIds)
{
    const QString id = businessId.trimmed();
    ApiOperation<QMap<QString, QString>> op;
    op.name = QStringLiteral("pos.orders.splitProgressBatch");
    op.method = "POST";
    op.path = QStringLiteral("pos/orders/split-progress");
    area::require(op, id, area::Guards::businessIdRequired());
    jsonio::Array ids;
    // Blank ids are skipped without an error. If none remain, the request still goes out with an
    // empty orderIds array.
    for (const QString& orderId : orderIds)
        if (const QString t = orderId.trimmed(); !t.isEmpty())
            ids.emplace_back(jsonio::str(t));
    op.body = V1ApiInvoker::encode(jsonio::Object{{"businessId", jsonio::str(id)}, {"orderIds", std::move(ids)}});
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        QMap<QString, QString> progress;
        // A reply without a "progress" object gives an empty map and still succeeds. Callers must
        // treat an order that is absent from the map as one without progress text.
        if (const auto* map = data.if_object())
            if (const auto* p = map->if_contains("progress"); p && p->is_object())
                for (const auto& kv : p->get_object()) {
                    const QString key = jsonio::toQString(kv.key()).trimmed();
                    const QString value = jsonio::readAnyAsText(&kv.value()).trimmed();
                    // Keys are compared after trimming, so "A1" and " A1 " are one order and the
                    // later entry replaces the earlier.
                    if (!key.isEmpty() && !value.isEmpty())
                        progress.insert(key, value);
                }
        return Decoded<QMap<QString, QString>>::ok(std::move(progress));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<jsonio::JsonMap>> PosOrderApi::createDeliveredLegacyCopy(QString businessId, QString copyDocId,
                                                                               QString orderId)
{
    const QString id = businessId.trimmed();
    const QString order = orderId.trimmed();
    const QString copy = copyDocId.trimmed();
    // The order id goes only into the path, while the business id and the copy id go into the
    // body. All three are trimmed first, so the guards test exactly what is sent.
    auto op = area::bodyOperation<jsonio::JsonMap>(
        QStringLiteral("pos.orders.deliveredCopy"), "POST", pos_paths::posOrderDeliveredCopy(order),
        jsonio::Object{{"businessId", jsonio::str(id)}, {"copyDocId", jsonio::str(copy)}}, &area::dataMap);
    area::require(op, order, posOrderIdRequired());
    area::require(op, id, area::Guards::businessIdRequired());
    area::require(op, copy, area::Guards::local("VALIDATION_ERROR", "copyDocId is empty", "Copy id is required."));
    return V1ApiInvoker::run(std::move(op));
}

// Decides whether a retry may use a new key. A wrong true could place the same sale twice, while a
// wrong false only keeps the old key, so every unclear case answers false.
bool PosPlacementKey::isDefiniteRefusal(const ApiError& error)
{
    // Nothing was sent (a guard), nothing came back (network, time-out, cancel) or the server may
    // still be working on it: the sale may exist under this key, so the key stays.
    if (error.code() == QLatin1String("IDEMPOTENCY_IN_FLIGHT"))
        return false;
    // Read after the in-flight test: an in-flight answer with a status such as 409 would otherwise
    // count as definite in the range below.
    const int status = error.statusCode();
    // The day's own 503s are the back end's answer, not its failure: it looked at the day before
    // it took anything, and a sale of a closed day must never be placed into a later one.
    if (status == 503 && isClosedDayRefusal(error))
        return true;
    // So 400, 409 and 422 are definite, while 408, 429, 500 and any status below 400 are not. A
    // 503 gets here only without a closed-day code, and is then not definite either.
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

// Looks at the code alone, whatever the status. isDefiniteRefusal needs it only for 503, because a
// closed-day code with an ordinary 4xx is already definite through the range.
bool PosPlacementKey::isClosedDayRefusal(const ApiError& error)
{
    return error.code() == QLatin1String("BUSINESS_DAY_NOT_OPEN") || error.code() == QLatin1String("BUSINESS_DAY_PENDING_EOD");
}

