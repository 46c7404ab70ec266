/*
 * Builds the requests for refunds and split bills of a placed order and reads their replies. Each
 * method trims the ids it needs, fills an operation with path, body or query and a decoder, and
 * hands it to V1ApiInvoker::run. The refund calls also attach guards for missing input, while the
 * two split-bill calls attach none. Single refunds and the refund list pass an order-number check
 * while being decoded; the report summary does not.
 */
#include "data/remote/v1/pos/pos_refund_api.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/pos/pos_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/pos/pos_order_api.h"

#include "app/models/refund_model.h"

using namespace remote;

namespace {

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Posting and reading a refund share it.
const ApiError& refundOrderIdRequired()
{
    static const ApiError e = area::Guards::local("BAD_REQUEST", "orderId is required", "Order id is required.");
    return e;
}

const ApiError& refundBusinessIdRequired()
{
    static const ApiError e = area::Guards::local("BAD_REQUEST", "businessId is required", "Business id is required.");
    return e;
}

template <typename Line>
jsonio::Array refundLineArray(const std::vector<Line>& lines)
{
    // Works for any line type with a toMap(). An empty vector gives an empty array, so the payload
    // keeps its key.
    jsonio::Array out;
    out.reserve(lines.size());
    for (const auto& line : lines)
        out.emplace_back(line.toMap());
    return out;
}

const QString kUnreadableOrderNo = QStringLiteral("orderNo is not a number");

// A record whose order number cannot be read fails the whole reply, not just itself: a refund
// report missing it would add up to less than what was given back.
Decoded<jsonio::JsonMap> readableRefund(jsonio::JsonMap map)
{
    if (!RefundModel::hasReadableOrderNo(map.get()))
        return Decoded<jsonio::JsonMap>::fail(kUnreadableOrderNo);
    return Decoded<jsonio::JsonMap>::ok(std::move(map));
}

// The refund inside the data ("refund" when it is an object, else the data itself).
Decoded<jsonio::JsonMap> decodeRefundReply(const jsonio::Value& data, const jsonio::Value&)
{
    // Data that is not an object becomes an empty map and still goes through the order-number
    // check, so RefundModel decides whether such a reply is accepted.
    const auto* map = data.if_object();
    if (!map)
        return readableRefund(jsonio::JsonMap());
    // A "refund" that is null or not an object is ignored. {"refund": {"id": "r1"}} hands {"id":
    // "r1"} to the check, while {"refund": null, "id": "r1"} hands over the whole map, null
    // included.
    if (const auto* inner = map->if_contains("refund"); inner && inner->is_object())
        return readableRefund(jsonio::JsonMap(inner->get_object()));
    return readableRefund(jsonio::JsonMap(*map));
}

// Takes the data itself as the record and does not look inside a "refund" key, unlike
// decodeRefundReply.
Decoded<jsonio::JsonMap> decodeRefundData(const jsonio::Value& data, const jsonio::Value&)
{
    const auto* map = data.if_object();
    return readableRefund(map ? jsonio::JsonMap(*map) : jsonio::JsonMap());
}

// Text filters are trimmed and left out when blank, while both dates are added without a check. A
// type of " full " with a reason of "  " gives type=full and no reason item.
void addRefundFilters(QUrlQuery& query, const PosRefundFilter& f, bool withSearch)
{
    auto add = [&query](const char* key, const QString& value) {
        if (const QString t = value.trimmed(); !t.isEmpty())
            addQueryItem(query, QString::fromLatin1(key), t);
    };
    add("type", f.type);
    add("disposition", f.disposition);
    if (withSearch)
        add("search", f.search);
    add("reason", f.reason);
    addQueryItem(query, QStringLiteral("startDate"), jsonio::toMapTimeStamp(f.startDate));
    addQueryItem(query, QStringLiteral("endDate"), jsonio::toMapTimeStamp(f.endDate));
}

} // namespace

jsonio::Object PosRefundPayload::forRefund(const PosRefundRequest& r)
{
    // The order id is not in the body because it travels in the path. The three line lists are
    // written even when empty, and the type goes out exactly as given, so it must already be one
    // of the accepted spellings.
    jsonio::Object body{{"businessId", jsonio::str(r.businessId.trimmed())},
                        {"type", jsonio::str(r.type)},
                        {"refundLines", refundLineArray(r.refundLines)},
                        {"replacementLines", refundLineArray(r.replacementLines)},
                        {"addOnLines", refundLineArray(r.addOnLines)}};
    // Assigned without a condition, so the key is present even when the customer pays nothing.
    body["customerPayment"] = r.customerPayment.get();
    body["reason"] = jsonio::str(r.reason.trimmed());
    body["notes"] = jsonio::str(r.notes.trimmed());
    body["processedBy"] = r.processedBy.get();
    return body;
}

QCoro::Task<ApiResult<jsonio::JsonMap>> PosRefundApi::processRefund(PosRefundRequest request)
{
    // Trimmed in place before anything else, so the guard and the path see the same id and an id
    // of spaces counts as missing.
    request.orderId = request.orderId.trimmed();
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("pos.orders.refund");
    op.method = "POST";
    op.showLoading = true;
    area::require(op, request.orderId, refundOrderIdRequired());
    // Added items alone do not satisfy this rule: two addOnLines with no refund or replacement
    // line are refused, whatever the type.
    area::requireThat(
        op, !request.refundLines.empty() || !request.replacementLines.empty(),
        area::Guards::local("VALIDATION_ERROR", "refundLines is empty", "Select at least one item to refund or replace."));
    // Narrower than the rule above. One refund line with type "partial_with_replacement" passes
    // the first check but fails here until a replacement line is added.
    area::requireThat(
        op, request.type != QLatin1String("partial_with_replacement") || !request.replacementLines.empty(),
        area::Guards::local("VALIDATION_ERROR", "replacementLines is empty", "Select at least one item for replacement."));
    op.path = pos_paths::posOrderRefund(request.orderId);
    // The payload is encoded only when no rule above has set a guard, so a refused request costs
    // no encoding.
    if (!op.guard)
        op.body = V1ApiInvoker::encode(PosRefundPayload::forRefund(request));
    // The reply to a posted refund may wrap the record in "refund", which is why this call uses
    // the unwrapping decoder and getRefundByOrderId does not.
    op.decode = &decodeRefundReply;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<jsonio::JsonMap>> PosRefundApi::getRefundByOrderId(QString orderId)
{
    const QString id = orderId.trimmed();
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("pos.orders.refund.get");
    area::require(op, id, refundOrderIdRequired());
    // Same path as processRefund; the two calls differ in method, body and decoder.
    op.path = pos_paths::posOrderRefund(id);
    op.decode = &decodeRefundData;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<std::vector<jsonio::JsonMap>>> PosRefundApi::listRefunds(PosRefundFilter filter)
{
    const QString id = filter.businessId.trimmed();
    auto op = area::businessOperation<std::vector<jsonio::JsonMap>>(
        QStringLiteral("pos.refunds.list"), QStringLiteral("pos/refunds"), id, refundBusinessIdRequired());
    // One page is requested and no other follows. With 620 matching refunds and a server that
    // honours the limit, 120 of them are not in the result.
    addQueryItem(op.query, QStringLiteral("page"), QStringLiteral("1"));
    addQueryItem(op.query, QStringLiteral("limit"), QStringLiteral("500"));
    // The false keeps filter.search out of the query, so a search text set by the caller has no
    // effect on this list.
    addRefundFilters(op.query, filter, false);
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        // The list is "records" if that is not null, else "Refunds" if that is not null, else the
        // data itself. The choice tests for null, not for an array: {"records": {}, "Refunds":
        // [...]} picks "records" and ends as an empty list.
        const jsonio::Value* list = &data;
        if (const auto* map = data.if_object()) {
            if (const auto* v = map->if_contains("records"); v && !v->is_null())
                list = v;
            else if (const auto* w = map->if_contains("Refunds"); w && !w->is_null())
                list = w;
        }
        std::vector<jsonio::JsonMap> refunds;
        // Anything but an array gives a successful empty result, and array items that are not
        // objects are skipped.
        if (const auto* array = list->if_array())
            for (const auto& item : *array)
                if (const auto* m = item.if_object()) {
                    // Returning here also drops the refunds gathered so far: if the second of
                    // three is unreadable, the caller gets the failure and not the first one.
                    if (!RefundModel::hasReadableOrderNo(*m))
                        return Decoded<std::vector<jsonio::JsonMap>>::fail(kUnreadableOrderNo);
                    refunds.emplace_back(*m);
                }
        return Decoded<std::vector<jsonio::JsonMap>>::ok(std::move(refunds));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<jsonio::JsonMap>> PosRefundApi::reportSummary(PosRefundFilter filter)
{
    const QString id = filter.businessId.trimmed();
    auto op =
        area::businessOperation<jsonio::JsonMap>(QStringLiteral("pos.refunds.reportSummary"),
                                                 QStringLiteral("pos/refunds/report-summary"), id, refundBusinessIdRequired());
    addRefundFilters(op.query, filter, true);
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        // A non-null "RefundReportSummary" is taken as the summary, otherwise the whole data is.
        // The original data is passed to dataMap as well.
        const jsonio::Value* summary = &data;
        if (const auto* map = data.if_object())
            if (const auto* v = map->if_contains("RefundReportSummary"); v && !v->is_null())
                summary = v;
        return area::dataMap(*summary, data);
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PosOrder>> PosSplitBillApi::configure(PosSplitConfig config)
{
    // Both ids go on unchecked after trimming, so the caller must pass non-blank ones.
    const QString order = config.orderId.trimmed();
    const QString business = config.businessId.trimmed();
    ApiOperation<PosOrder> op;
    op.name = QStringLiteral("pos.splitBill.configure");
    op.method = "PUT";
    op.showLoading = true;
    op.path = pos_paths::posOrderSplits(order);
    jsonio::Object body{
        {"businessId", jsonio::str(business)}, {"mode", jsonio::str(config.mode)}, {"seatCount", config.seatCount}};
    // Presence of the optional decides, not its content: an unset value leaves the key out, while
    // a set but empty list still writes it. The same holds for assignments below. The mode is not
    // compared with either, so the caller must fill the one that matches.
    if (config.amounts)
        body["amounts"] = jsonio::decimalList(*config.amounts);
    if (config.assignments) {
        jsonio::Array list;
        for (const auto& a : *config.assignments)
            list.emplace_back(a.get());
        body["assignments"] = std::move(list);
    }
    op.body = V1ApiInvoker::encode(body);
    // The decoded order is wrapped in ok whatever it holds, so this decoder reports no failure of
    // its own.
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        return Decoded<PosOrder>::ok(PosPayload::decodeOrder(data));
    };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<jsonio::JsonMap>> PosSplitBillApi::paySplit(Decimal amount, QString businessId, QString method,
                                                                  QString orderId, QString splitId)
{
    const QString order = orderId.trimmed();
    const QString split = splitId.trimmed();
    const QString business = businessId.trimmed();
    // Order and split are named by the path, so the body carries just the business, the amount and
    // the method. The method is sent untrimmed.
    const jsonio::Object body{
        {"businessId", jsonio::str(business)}, {"amount", jsonio::decimalValue(amount)}, {"method", jsonio::str(method)}};
    auto op = area::bodyOperation<jsonio::JsonMap>(QStringLiteral("pos.splitBill.pay"), "POST",
                                                   pos_paths::posOrderSplitPay(order, split), body, &area::dataMap, true);
    return V1ApiInvoker::run(std::move(op));
}
