// A business's supplier ("vendor" in code, "Supplier" to users) and the read-only records of
// the supplier detail screens: summary, charts, purchase days and their lines, payments.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

struct VendorInfo {
    QString id;
    QString name;
    QString contactPersonName;
    QString phoneNo;
    QString status;
    QString imageUrl;
    QString email;
    QString address;
    QString notes;
    QDateTime createdDate;
    QString businessId;

    // No supplier selected: texts empty, created now.
    static VendorInfo empty();
    // Text keys strict; a non-text value records a failure.
    static VendorInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

struct VendorDetailSummary {
    int64_t totalPurchaseValueMinor = 0;
    int64_t totalQuantityPurchased = 0;
    int64_t purchaseEventCount = 0;
    std::optional<QDateTime> lastPurchaseDate; // none only in the default record
    int64_t totalPaidMinor = 0;
    int64_t pendingAmountMinor = 0;

    static VendorDetailSummary fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    // An integer unchanged, else the value's text parsed as a whole number, else 0.
    static int64_t readInt(const jsonio::Value* value);
};

struct VendorPurchaseTrendPoint {
    QString label;
    int64_t amountMinor = 0;
    static VendorPurchaseTrendPoint fromMap(const jsonio::Object& map);
};

struct VendorTopProductStat {
    QString productId;
    QString productName;
    int64_t quantity = 0;
    int64_t amountMinor = 0;
    static VendorTopProductStat fromMap(const jsonio::Object& map);
};

struct VendorDetailCharts {
    std::vector<VendorPurchaseTrendPoint> purchaseTrend;
    std::vector<VendorTopProductStat> topProducts;
    static VendorDetailCharts fromMap(const jsonio::Object& map);
};

struct VendorDetailResponse {
    VendorInfo vendor = VendorInfo::empty();
    VendorDetailSummary summary;
    VendorDetailCharts charts;
    static VendorDetailResponse fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};

struct VendorPurchaseEvent {
    QString dateKey;
    QDateTime purchaseDate;
    int64_t itemCount = 0;
    int64_t totalQuantity = 0;
    int64_t totalAmountMinor = 0;
    QStringList productPreview;
    static VendorPurchaseEvent fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};

struct VendorPurchaseLine {
    QString id;
    QString productId;
    QString productName;
    QString productType;
    QString unitCode;
    int64_t quantity = 0;
    int64_t perUnitPrice = 0;
    int64_t lineTotalCostMinor = 0;
    static VendorPurchaseLine fromMap(const jsonio::Object& map);
};

struct VendorPurchaseEventDetail {
    QString dateKey;
    std::optional<QDateTime> purchaseDate; // none only in the default record
    std::vector<VendorPurchaseLine> lines;
    int64_t itemCount = 0;
    int64_t totalQuantity = 0;
    int64_t totalAmountMinor = 0;
    static VendorPurchaseEventDetail fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};

struct VendorPaymentRecord {
    QString id;
    int64_t amountMinor = 0;
    QString paymentMethod;
    QString referenceNumber;
    QString notes;
    std::optional<QDateTime> paidDate; // none only in the default record
    static VendorPaymentRecord fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};
