// One recorded waste entry, one component shortage inside a refused waste save, and the
// dashboard chart and growth-card builders over waste entries.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <vector>

struct DropDown;

struct Waste {
    QString id;
    QDateTime createdDate;
    QString businessId;
    QString productId;
    QString productName;
    QString categoryId;
    QString unitCode;
    QString reasonCode;
    int64_t wasteQuantity = 0;
    int64_t wasteAmount = 0; // whole currency units per unit
    QString orderId;
    int64_t orderNo = 0;
    QString customerName;
    QString wasteSource = QStringLiteral("manual"); // "manual", "order_full", "order_partial", "refund_waste"
    QString sourceProductId;
    QString sourceProductName;
    QString sourceKind; // "time_deal", "deal", "composite", "raw", "general"
    int64_t sourceBundleQuantity = 0;
    QString wasteBatchId;

    static Waste empty();
    static Waste fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    QString toString() const;

    // Amount times quantity.
    int64_t value() const { return wasteAmount * wasteQuantity; }
    // The label of the first configured reason whose id is `reasonCode`, else empty.
    QString getReasonLabel(const std::vector<DropDown>& wasteReasons) const;

    // Bar-chart data by year, month, week of month, day and hour of `createdDate` in `zone`.
    static jsonio::Object prepareGraphDataForWaste(const std::vector<Waste>& list, const QTimeZone& zone);
    // The "Total Waste" card: the period strictly between start and end against the one of the
    // same length before it.
    static jsonio::Object calculateWasteGrowth(const QDateTime& end, const QDateTime& start, const std::vector<Waste>& list);
};

struct WasteSkuShortage {
    QString productId;
    QString productName;
    int64_t available = 0;
    int64_t requested = 0;

    static WasteSkuShortage fromMap(const jsonio::Object& map);
    // Trimmed name, else trimmed id, else "item".
    QString displayName() const;
};
