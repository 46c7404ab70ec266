/*
 * Reads a point-of-sale order from the server's answer and writes the parts of a sale that the
 * register sends. Reading accepts any map: a part of the wrong kind becomes an empty map, and a
 * line that is not a map is dropped. The read order keeps its lines, totals, payment, customer and
 * source as plain maps, while the typed parts below are only written, so nothing here converts one
 * form into the other.
 */
#include "app/models/pos_order.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

namespace {

QString posOrderText(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readAnyAsText(jsonio::find(map, key));
}

// A missing key and a value of another kind both give an empty map, so total() can look its key up
// without a check first.
jsonio::JsonMap posOrderMap(const jsonio::Object& map, std::string_view key)
{
    const auto* v = jsonio::find(map, key);
    if (v && v->is_object())
        return jsonio::JsonMap(v->get_object());
    return {};
}

} // namespace

// Looks the number up in the totals map on each call, so a change to that map shows at once.
int64_t PosOrder::total() const
{
    return jsonio::coerceToInt(jsonio::find(totals.get(), "total"), 0);
}

// The status is left unnamed because nothing is reported to it; a failure already recorded there
// stays as it was. An empty map gives an order for which isEmpty() holds.
PosOrder PosOrder::fromMap(const jsonio::Object& map, jsonio::ReadStatus&)
{
    PosOrder o;
    o.id = posOrderText(map, "id");
    o.businessId = posOrderText(map, "businessId");
    o.orderNo = jsonio::coerceToInt(jsonio::find(map, "orderNo"), 0);
    o.status = posOrderText(map, "status");
    o.workflowState = posOrderText(map, "workflowState");
    // Dropped entries shift the ones after them: a map, a null and a map give two lines, the
    // second at index 1, so indexes need not match those of "lines" in raw.
    if (const auto* lines = jsonio::find(map, "lines"); lines && lines->is_array()) {
        o.lines.reserve(lines->get_array().size());
        for (const auto& line : lines->get_array())
            if (line.is_object())
                o.lines.emplace_back(line.get_object());
    }
    o.totals = posOrderMap(map, "totals");
    o.payment = posOrderMap(map, "payment");
    o.customer = posOrderMap(map, "customer");
    o.source = posOrderMap(map, "source");
    o.notes = posOrderText(map, "notes");
    o.placedAt = posOrderText(map, "placedAt");
    o.createdDate = posOrderText(map, "createdDate");
    // Filled once, at reading; later changes to the other fields do not reach it.
    o.raw = jsonio::JsonMap(map);
    return o;
}

// Every key is written, even for an empty text, a 0 or an empty meta.
jsonio::Object PosOrderLine::toMap() const
{
    return jsonio::Object{{"productId", jsonio::str(productId.trimmed())},
                          {"variantKey", jsonio::str(variantKey)},
                          {"name", jsonio::str(name)},
                          {"code", jsonio::str(code)},
                          {"qty", qty},
                          {"sellingPrice", sellingPrice},
                          {"originalPrice", originalPrice},
                          {"taxAmount", taxAmount},
                          {"discountAmount", discountAmount},
                          {"lineTotal", lineTotal},
                          {"unitCode", jsonio::str(unitCode)},
                          {"meta", meta.get()}};
}

jsonio::Object PosPayment::toMap() const
{
    return jsonio::Object{{"method", jsonio::str(method)}, {"status", jsonio::str(status)}, {"txnRef", jsonio::str(txnRef)}};
}

jsonio::Object PosCustomerStub::toMap() const
{
    return jsonio::Object{{"id", jsonio::str(id)}, {"name", jsonio::str(name)}, {"phone", jsonio::str(phone)}};
}

jsonio::Object PosOrderSource::toMap() const
{
    return jsonio::Object{{"device", jsonio::str(device)},
                          {"terminalId", jsonio::str(terminalId)},
                          {"cashierId", jsonio::str(cashierId)},
                          {"appVersion", jsonio::str(appVersion)}};
}

// Nothing is computed here: total, paid and change go out as the caller set them. Apart from the
// loyalty discount, an amount of 0 is still written.
jsonio::Object PosOrderTotals::toMap() const
{
    jsonio::Object m;
    m["items"] = items;
    m["discount"] = discount;
    if (loyaltyDiscount > 0)
        m["loyaltyDiscount"] = loyaltyDiscount;
    m["tax"] = tax;
    m["serviceCharge"] = serviceCharge;
    m["total"] = total;
    m["paid"] = paid;
    m["change"] = change;
    return m;
}
