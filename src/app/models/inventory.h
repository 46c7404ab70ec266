// Stock records: a stock movement as written by stock-in (Inventory), as read back
// (InventoryHistory), and the stock summary per product (InventoryInfoData, InventoryInfo).
// Fields ending in "Minor" are hundredths of the currency unit.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/decimal.h"
#include "app/models/vendor_info.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct InventoryInfoData;

// One stock purchase line, as stock-in sends it.
struct Inventory {
    QString id;
    QDateTime createdDate;
    QString businessId;
    QString productId;
    QString productType;
    QString productName;
    QString categoryId;
    int64_t quantity = -1;     // -1: not set
    int64_t sellingPrice = -1; // whole units; -1: not set
    int64_t totalPrice = -1;   // whole units; -1: not set
    Decimal perUnitPrice;      // whole units with a fraction
    QString unitCode;
    VendorInfo vendorInfo = VendorInfo::empty(); // the supplier of the purchase
    QString eventType = QStringLiteral("stock_purchase");
    int64_t quantityBefore = 0;
    int64_t quantityAfter = 0;
    int64_t previousAverageUnitCostMinor = 0;
    int64_t newAverageUnitCostMinor = 0;
    int64_t purchaseUnitCostMinor = 0;
    int64_t lineTotalCostMinor = 0;
    QString invoiceNumber;
    QString notes;
    QStringList receiptImageUrls;
    QString batchNumber;
    std::optional<QDateTime> expiryDate;

    // A new line: a fresh 32-hex-digit id, now (UTC), the blank supplier.
    static Inventory empty();
    jsonio::Object toMap() const;
    QString toString() const;

    // Fills the before/after quantities and the costs of a purchase of `quantity` units at
    // `perUnitPrice` into a product whose summary is `summary` (none: no stock, no cost). A typed
    // line total, when given, is the line's cost as it stands (3 units for 100.00 cost 100.00,
    // not 3 × 33.33). Stock on hand below zero weighs nothing in the new average.
    void applyPurchaseCosts(const InventoryInfoData* summary, std::optional<int64_t> lineTotalMinor = std::nullopt);
    static bool isPurchaseEvent(const QString& eventType);
};

// One stock movement as the back end returns it.
struct InventoryHistory {
    QString id;
    int64_t amount = 0;
    VendorInfo vendorInfo;
    QString categoryId;
    QString productId;
    QString productName;
    QString productUnitCode;
    QString productType;
    QString businessId;
    int64_t quantity = 0;
    Decimal perUnitPrice;
    int64_t purchaseUnitCostMinor = 0;
    int64_t newAverageUnitCostMinor = 0;
    QString eventType = QStringLiteral("stock_purchase");
    QDateTime createdDate;

    static InventoryHistory fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    QString toString() const;
    // Cost of one unit of this movement in minor units.
    int64_t effectiveUnitCostMinor() const;
};

struct InventoryInfoData {
    QString productId;
    QString productName;
    QString productUnitCode;
    QString productType;
    QString businessId;
    int64_t totalQuantity = 0;
    int64_t lowInventoryAlert = -1;
    int64_t averageUnitCostMinor = 0;
    QString imageUrl;
    QDateTime createdDate;

    static InventoryInfoData empty();
    static InventoryInfoData fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    QString toString() const;
};

struct InventoryInfo {
    // Product id to summary, in the order the back end sent them.
    std::vector<std::pair<QString, InventoryInfoData>> inventoryInfoDataMap;

    static InventoryInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    // Adds or replaces the summary of a product.
    void insert(const QString& productId, InventoryInfoData data);
    const InventoryInfoData* find(const QString& productId) const;

private:
    QHash<QString, size_t> m_index;

public:
    QString toString() const;
};

// A whole-unit amount with a fraction in minor units: × 100, rounded half away from zero.
int64_t perUnitMajorToMinor(Decimal amount);
