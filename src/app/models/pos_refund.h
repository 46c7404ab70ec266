// The lines of a refund request: what is returned (and where the goods go), what replaces it and
// what is added. Amounts may carry a fraction and are sent as numbers.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"

#include <QtCore/QString>

struct RefundLineItem {
    QString productId;
    QString variantKey;
    QString name;
    Decimal qty;
    Decimal unitPrice;
    Decimal lineTotal;    // what was paid for these units, without their tax
    QString disposition;  // "inventory", "waste" or "none"
    Decimal inventoryQty; // the part returned to stock
    Decimal wasteQty;     // the part written off
    jsonio::JsonMap meta; // sent only when not empty
    jsonio::Object toMap() const;
};

struct RefundReplacementItem {
    QString productId;
    QString variantKey;
    QString name;
    Decimal qty;
    Decimal unitPrice;
    Decimal lineTotal;
    QString disposition;
    jsonio::Object toMap() const;
};

struct RefundAddOnItem {
    QString productId;
    QString variantKey;
    QString name;
    Decimal qty;
    Decimal unitPrice;
    Decimal lineTotal;
    jsonio::JsonMap meta; // sent only when not empty
    jsonio::Object toMap() const;
    // As the refund record labels its lines: the name with its variant, else the product id.
    QString displayLabel() const;
    // Two add-on lines are the same item when product, variant and picked options agree.
    bool sameItemAs(const RefundAddOnItem& other) const
    {
        return productId == other.productId && variantKey == other.variantKey && meta == other.meta;
    }
};
