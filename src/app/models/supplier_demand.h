// A purchase request a business raises to one supplier, and its lines.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/vendor_info.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

struct SupplierDemandLine {
    QString id;
    QString productId;
    QString productName;
    QString productType; // "G", "CP", "RM"
    QString categoryId;
    QString unitCode;
    int64_t requestedQty = 0;
    int64_t suggestedQty = 0;
    int64_t currentStockQty = 0;
    int64_t lowInventoryAlert = -1;
    QString stockStatus;
    int64_t estimatedUnitCostMinor = 0;
    int64_t lineTotalCostMinor = 0;
    int64_t priorityScore = 0;
    QString priorityLabel;
    QStringList reasons;
    QString notes;
    int64_t fulfilledQty = 0; // set by the back end only; never written

    static SupplierDemandLine fromMap(const jsonio::Object& map);
    jsonio::Object toMap() const;
    // Still to receive: requested minus fulfilled.
    int64_t remainingQty() const { return requestedQty - fulfilledQty; }
};

struct SupplierDemand {
    QString id;
    QString demandNumber;
    QString status = QStringLiteral("draft");
    std::optional<VendorInfo> vendorInfo;
    QString notes;
    std::vector<SupplierDemandLine> lines;
    int64_t totalLines = 0;
    int64_t totalRequestedQty = 0;
    std::optional<QDateTime> createdDate;

    static SupplierDemand empty() { return {}; }
    // Lenient but for an embedded supplier map, whose texts are strict.
    static SupplierDemand fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    // "Submitted", "Partially Fulfilled", "Fulfilled", "Cancelled", else "Draft" (exact match).
    QString statusLabel() const;
    // Open for stock-in while submitted or partially fulfilled.
    bool isOpenForStockIn() const;
    // Empty or blank text, or text that is not an ISO-8601 date, gives none.
    static std::optional<QDateTime> parseDate(const jsonio::Value* value);
};
