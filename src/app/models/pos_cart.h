// A cart line sent for validation before a sale is placed, and the server's report on it.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

struct PosCartLine {
    QString productId;
    QString variantKey;
    int64_t qty = 1;
    int64_t expectedPrice = 0; // per unit, whole currency units
    jsonio::JsonMap meta;      // empty, or {"selectedOptions": [...], "chosenOptions": [...]}

    // "productId" (trimmed), "qty", "variantKey" (trimmed, when set), "expectedPrice", "meta"
    // (when not empty).
    jsonio::Object toMap() const;
};

struct PosStockShortage {
    QString productId;
    QString productName;
    QString role; // "FIXED_ITEM", "INGREDIENT", "OPTION", "VARIANT", "PARENT"
    QString parentProductId;
    QString parentProductName;
    QString groupTitle;
    QString viaProductName;
    Decimal available; // 0 when missing
    Decimal requested; // 0 when missing
    static PosStockShortage fromMap(const jsonio::Object& map);
};

struct PosUnavailableLine {
    QString productId;
    QString reason; // "INSUFFICIENT_STOCK", "NOT_FOUND", "INACTIVE", "TIME_DEAL_OUTSIDE_WINDOW", "NOT_POS_SELLABLE", …
    QString productName;
    QString variantKey;
    std::optional<Decimal> requested; // none when missing
    std::optional<Decimal> available;
    bool hasNestedStock = false;
    std::vector<PosStockShortage> stockShortages;
    static PosUnavailableLine fromMap(const jsonio::Object& map);
};

struct PosPriceChangedLine {
    QString productId;
    Decimal expectedPrice;
    Decimal currentPrice;
    QString productName;
    QString variantKey;
    static PosPriceChangedLine fromMap(const jsonio::Object& map);
};

struct PosCartValidation {
    bool ok = false; // only the JSON boolean true
    std::vector<PosUnavailableLine> unavailable;
    std::vector<PosPriceChangedLine> priceChanged;
    static PosCartValidation fromMap(const jsonio::Object& map);
};
