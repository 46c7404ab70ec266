/*
 * Turns a stored refund map into a record and answers what a list needs to know to show it. Three
 * lists of lines go through one reader, which also collects the stock items behind a line from its
 * nested "meta" map. Reading has no status to fail: missing texts take defaults and unusable stock
 * items are left out. The order number is the exception a caller can test beforehand, with a
 * separate check on the same map.
 */
#include "app/models/refund_model.h"

#include "app/models/refund_line_label.h"

#include "app/base/json/json_read.h"

#include <boost/json.hpp>

namespace {

using jsonio::find;

QString odTextOr(const jsonio::Object& map, std::string_view key, const QString& fallback = {})
{
    const jsonio::Value* v = find(map, key);
    if (!jsonio::isSet(v))
        return fallback;
    // A present but empty value stays empty: only a missing one takes the default.
    return jsonio::readAnyAsText(v);
}

Decimal odAmountOf(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readNumberOrParsedDecimal(find(map, key));
}

std::vector<RefundRecordLine> odLinesOf(const jsonio::Object& map, std::string_view key, bool withDisposition)
{
    std::vector<RefundRecordLine> lines;
    // Entries that are not maps are skipped, so the result can be shorter than the stored list.
    for (const jsonio::Object& entry : jsonio::readMapListSkippingOthers(find(map, key))) {
        RefundRecordLine line;
        line.productId = odTextOr(entry, "productId");
        line.variantKey = odTextOr(entry, "variantKey");
        line.name = odTextOr(entry, "name");
        line.qty = odAmountOf(entry, "qty");
        line.unitPrice = odAmountOf(entry, "unitPrice");
        line.lineTotal = odAmountOf(entry, "lineTotal");
        // Returned and replacement lines default to "inventory"; add-on lines leave this empty
        // even if the map has a value.
        line.disposition = withDisposition ? odTextOr(entry, "disposition", QStringLiteral("inventory")) : QString();
        line.inventoryQty = odAmountOf(entry, "inventoryQty");
        line.wasteQty = odAmountOf(entry, "wasteQty");
        const jsonio::Object meta = jsonio::readMapCopy(find(entry, "meta"));
        for (const jsonio::Object& sku : jsonio::readMapListSkippingOthers(find(meta, "inventorySkuLines"))) {
            RefundSkuBreakdown part;
            part.productId = jsonio::readAnyAsText(find(sku, "productId")).trimmed();
            part.qty = odAmountOf(sku, "qty");
            // A part needs an id and a quantity above zero, as without them it says nothing about
            // stock; a part with quantity 0 is dropped.
            if (part.productId.isEmpty() || part.qty <= Decimal())
                continue;
            const jsonio::Value* named = find(sku, "productName");
            // "productName" is preferred, then "name", and the id stands in when the chosen text
            // is blank, so a kept part has a label.
            part.label = jsonio::readAnyAsText(jsonio::isSet(named) ? named : find(sku, "name")).trimmed();
            if (part.label.isEmpty())
                part.label = part.productId;
            line.inventorySkuLines.push_back(std::move(part));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

QString RefundRecordLine::displayLabel() const
{
    // The same label the refund desk gives the line: a size named once, "Mutton Karahi - Half".
    const QString label = refund_labels::lineLabel(name, variantKey);
    // The product id is the last resort, when both name and variant key are blank.
    return label.isEmpty() ? productId : label;
}

// A single part naming the line's own product would repeat the line, so it does not count as
// nested. Part ids were trimmed when read, hence the trim on the line's id before comparing.
bool RefundRecordLine::hasNestedInventorySkus() const
{
    if (inventorySkuLines.size() >= 2)
        return true;
    return inventorySkuLines.size() == 1 && inventorySkuLines.front().productId != productId.trimmed();
}

// True when there is more to show than one plain refunded line: a second line, a replacement, an
// add-on, or nested stock items.
bool RefundModel::hasExpandableLines() const
{
    if (refundLines.size() >= 2 || !replacementLines.empty() || !addOnLines.empty())
        return true;
    return refundLines.size() == 1 && refundLines.front().hasNestedInventorySkus();
}

// A missing number counts as readable; a present one that is not numeric, such as the text "12",
// does not. fromMap leaves `orderNo` untouched in both cases, so this check is what tells them
// apart.
bool RefundModel::hasReadableOrderNo(const jsonio::Object& map)
{
    const jsonio::Value* n = find(map, "orderNo");
    return !jsonio::isSet(n) || n->is_number();
}

RefundModel RefundModel::fromMap(const jsonio::Object& map)
{
    RefundModel r;
    r.id = odTextOr(map, "id");
    r.orderId = odTextOr(map, "orderId");
    if (const jsonio::Value* n = find(map, "orderNo"); n && n->is_number())
        r.orderNo = jsonio::readNumberOrParsedDecimal(n).truncated();
    r.type = odTextOr(map, "type", QStringLiteral("full"));
    r.refundLines = odLinesOf(map, "refundLines", true);
    r.replacementLines = odLinesOf(map, "replacementLines", true);
    r.addOnLines = odLinesOf(map, "addOnLines", false);
    r.refundAmount = odAmountOf(map, "refundAmount");
    r.addOnAmount = odAmountOf(map, "addOnAmount");
    r.netRefund = odAmountOf(map, "netRefund");
    r.customerPaymentDue = odAmountOf(map, "customerPaymentDue");
    const jsonio::Object payment = jsonio::readMapCopy(find(map, "customerPayment"));
    r.paymentMethod = odTextOr(payment, "method");
    // A refund stored without a payment status reads as "not_required", not as an open payment.
    r.paymentStatus = odTextOr(payment, "status", QStringLiteral("not_required"));
    r.paymentAmount = odAmountOf(payment, "amount");
    r.paymentTxnRef = odTextOr(payment, "txnRef");
    if (const jsonio::Value* at = find(payment, "paidAt"); jsonio::isSet(at))
        r.paymentPaidAt = jsonio::readDateTimeNoEpoch(at);
    r.reason = odTextOr(map, "reason");
    r.notes = odTextOr(map, "notes");
    const jsonio::Object by = jsonio::readMapCopy(find(map, "processedBy"));
    r.processedById = odTextOr(by, "id");
    r.processedByName = odTextOr(by, "name");
    r.processedByRole = odTextOr(by, "role");
    // An absent time stays absent: a refund is never shown as made "now".
    if (const jsonio::Value* at = find(map, "refundedAt"); jsonio::isSet(at))
        r.refundedAt = jsonio::readDateTimeNoEpoch(at);
    if (const jsonio::Value* at = find(map, "createdDate"); jsonio::isSet(at))
        r.createdDate = jsonio::readDateTimeNoEpoch(at);
    return r;
}
