// A business's trading day with its end-of-day summary, the compact status of a business's
// active day that the business-day gate keeps, and which part of the business-day screen a
// route shows.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"
#include "app/base/decimal.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

struct BusinessDay {
    QString id; // empty: no business day
    QString businessId;
    QString status;       // "open", "closing", "closed"
    QString businessDate; // "yyyy-MM-dd"
    std::optional<QDateTime> openedAt;
    std::optional<QDateTime> closedAt;
    Decimal openingBalance;
    std::optional<Decimal> actualClosingBalance;
    QString openingNotes;
    QString closingNotes;
    QString eodMode = QStringLiteral("manual"); // "manual" or "auto"
    std::optional<QDateTime> scheduledEodAt;
    std::optional<QDateTime> autoEodLockedAt;
    jsonio::JsonMap openedBy;
    jsonio::JsonMap closedBy;
    jsonio::JsonMap openingDeviceInfo;
    jsonio::JsonMap closingDeviceInfo;
    jsonio::JsonMap summary;
    std::optional<QDateTime> createdDate;

    static BusinessDay empty() { return {}; }
    // Texts from any value's text form; a bad date text or a non-number balance, minute count
    // or version records a failure.
    static BusinessDay fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);

    // A copy with the gate's fields replaced; none keeps this record's own times.
    BusinessDay copyWithGateFields(const QString& status, const QString& eodMode,
                                   std::optional<QDateTime> scheduledEodAt = std::nullopt,
                                   std::optional<QDateTime> autoEodLockedAt = std::nullopt) const;

    bool isOpen() const { return status == QLatin1String("open"); }
    bool isClosing() const { return status == QLatin1String("closing"); }
    bool isClosed() const { return status == QLatin1String("closed"); }
    bool requiresEodCompletion() const { return isClosing() && autoEodLockedAt.has_value(); }

    // Figures of the end-of-day summary (the "summary" map only; 0 when not a number).
    Decimal summaryFigure(const char* key) const;
    Decimal expectedClosingBalance() const { return summaryFigure("expectedClosingBalance"); }
    Decimal actualClosingBalance2() const { return summaryFigure("actualClosingBalance"); }
    Decimal cashVariance() const { return summaryFigure("cashVariance"); }
    Decimal openingBalance2() const { return summaryFigure("openingBalance"); }
    Decimal netRevenue() const { return summaryFigure("netRevenue"); }
    Decimal totalSales() const { return summaryFigure("totalSales"); }
    Decimal cashSales() const { return summaryFigure("cashSales"); }
    Decimal cardSales() const { return summaryFigure("cardSales"); }
    Decimal bankTransferSales() const { return summaryFigure("bankTransferSales"); }
    Decimal otherSales() const { return summaryFigure("otherSales"); }
    Decimal totalDiscount() const { return summaryFigure("totalDiscount"); }
    Decimal totalTax() const { return summaryFigure("totalTax"); }
    Decimal totalServiceCharge() const { return summaryFigure("totalServiceCharge"); }
    Decimal totalRefunds() const { return summaryFigure("totalRefunds"); }
    Decimal totalExpenses() const { return summaryFigure("totalExpenses"); }
    Decimal totalWasteQty() const { return summaryFigure("totalWasteQty"); }
    Decimal totalWasteCost() const { return summaryFigure("totalWasteCost"); }
    Decimal totalOrders() const { return summaryFigure("totalOrders"); }
    Decimal completedOrders() const { return summaryFigure("completedOrders"); }
    Decimal inProgressOrders() const { return summaryFigure("inProgressOrders"); }
    Decimal pendingOrders() const { return summaryFigure("pendingOrders"); }
    Decimal cancelledOrders() const { return summaryFigure("cancelledOrders"); }
    Decimal refundedOrders() const { return summaryFigure("refundedOrders"); }

    QString toString() const;
};

struct BusinessDayStatusSnapshot {
    bool open = false;
    QString dayId;
    QString businessId;
    QString status;
    QString businessDate;
    std::optional<QDateTime> openedAt;
    jsonio::JsonMap openedBy;
    QString eodMode = QStringLiteral("manual");
    std::optional<QDateTime> scheduledEodAt;
    std::optional<int64_t> minutesUntilEod;
    bool pendingEodCompletion = false;
    bool operationsLocked = false;
    std::optional<QDateTime> autoEodLockedAt;
    int64_t version = 0;

    static BusinessDayStatusSnapshot fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    // A business with no open day.
    static BusinessDayStatusSnapshot closed(const QString& businessId);
    // Business id (trimmed key) to snapshot; entries with an empty key or a non-map value are
    // skipped. A snapshot that fails to read fails the whole map (recorded in `status`).
    static QMap<QString, BusinessDayStatusSnapshot> mapFromDynamic(const jsonio::Value& value, jsonio::ReadStatus& status);
    // The day this snapshot stands for, given the day held now.
    BusinessDay toBusinessDay(const BusinessDay& current) const;
};

enum class BusinessDayScreenFlow { combined, startOfDay, endOfDay };
// "BusinessDayScreenFlow." and the value's name.
QString toString(BusinessDayScreenFlow flow);
