/*
 * Writes the three kinds of refund line as JSON objects. Each starts from the same shared head and
 * then adds the keys of its own kind; an add-on line also borrows the refund record's label.
 */
#include "app/models/pos_refund.h"

#include "app/base/json/json_write.h"
#include "app/models/refund_model.h"

namespace {

// The six keys that all three kinds share, so a key changed here changes for each of them.
jsonio::Object refundLineHead(const QString& productId, const QString& variantKey, const QString& name, Decimal qty,
                              Decimal unitPrice, Decimal lineTotal)
{
    return jsonio::Object{{"productId", jsonio::str(productId)},
                          {"variantKey", jsonio::str(variantKey)},
                          {"name", jsonio::str(name)},
                          {"qty", jsonio::decimalValue(qty)},
                          {"unitPrice", jsonio::decimalValue(unitPrice)},
                          {"lineTotal", jsonio::decimalValue(lineTotal)}};
}

} // namespace

jsonio::Object RefundLineItem::toMap() const
{
    // The split into stock and waste is written as the caller set it, whatever the disposition
    // says; 0 is written too.
    jsonio::Object m = refundLineHead(productId, variantKey, name, qty, unitPrice, lineTotal);
    m["disposition"] = jsonio::str(disposition);
    m["inventoryQty"] = jsonio::decimalValue(inventoryQty);
    m["wasteQty"] = jsonio::decimalValue(wasteQty);
    if (!meta.empty())
        m["meta"] = meta.get();
    return m;
}

jsonio::Object RefundReplacementItem::toMap() const
{
    jsonio::Object m = refundLineHead(productId, variantKey, name, qty, unitPrice, lineTotal);
    m["disposition"] = jsonio::str(disposition);
    return m;
}

jsonio::Object RefundAddOnItem::toMap() const
{
    jsonio::Object m = refundLineHead(productId, variantKey, name, qty, unitPrice, lineTotal);
    if (!meta.empty())
        m["meta"] = meta.get();
    return m;
}

// Only the product id, variant and name are copied, as the label needs no more. Going through
// RefundRecordLine keeps one labelling rule for a line before and after it is recorded.
QString RefundAddOnItem::displayLabel() const
{
    RefundRecordLine line;
    line.productId = productId;
    line.variantKey = variantKey;
    line.name = name;
    return line.displayLabel();
}
