// What the customer detail screens read about one customer: the customer's orders, the
// settlements paid against the customer's credit, and the figures and charts of a period.
// Amounts under names ending in "Minor" are hundredths of the currency unit, as the back end
// sends them; a settlement's amount is in whole currency units, as the credit book keeps it.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/customer_info.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

struct CustomerOrderRecord {
    QString id;
    int64_t serialNo = 0;
    QDateTime createdDate;
    QString currentState;
    QString channel;
    QString paymentMethod;
    int64_t amountMinor = 0;

    static CustomerOrderRecord fromMap(const jsonio::Object& map);
};

struct CustomerSettlementRecord {
    QString id;
    QDateTime createdDate;
    int64_t settlementAmount = 0;
    QString paymentMethod;

    static CustomerSettlementRecord fromMap(const jsonio::Object& map);
};

struct CustomerPaymentBreakdown {
    int64_t cashMinor = 0;
    int64_t cardMinor = 0;
    int64_t bankTransferMinor = 0;
};

struct CustomerLoyaltySummary {
    int64_t available = 0;
};

struct CustomerDetailSummary {
    int64_t totalOrderAmountMinor = 0;
    int64_t totalPaidMinor = 0;
    int64_t remainingAmountMinor = 0;
    int64_t orderCount = 0;
    int64_t posOrderCount = 0;
    int64_t onlineOrderCount = 0;
    std::optional<QDateTime> lastOrderDate;
    CustomerPaymentBreakdown paymentBreakdown;
    std::optional<CustomerLoyaltySummary> loyalty;
};

struct CustomerCreditBookInfo {
    int64_t totalAmountMinor = 0;
    int64_t remainingAmountMinor = 0;
};

struct CustomerMonthlyOrderTrend {
    QString month;
    int64_t amountMinor = 0;
};
struct CustomerChannelStat {
    QString channel;
    int64_t amountMinor = 0;
};
struct CustomerPaymentMethodStat {
    QString method;
    int64_t amountMinor = 0;
};
struct CustomerTopProductStat {
    QString productId;
    QString productName;
    int64_t quantity = 0;
    int64_t amountMinor = 0;
};

struct CustomerDetailCharts {
    std::vector<CustomerMonthlyOrderTrend> monthlyOrderTrend;
    std::vector<CustomerChannelStat> ordersByChannel;
    std::vector<CustomerPaymentMethodStat> paymentMethodSplit;
    std::vector<CustomerTopProductStat> topProducts;
};

struct CustomerDetailResponse {
    CustomerInfo customer;
    CustomerDetailSummary summary;
    CustomerDetailCharts charts;
    std::optional<CustomerCreditBookInfo> creditBook;

    // A "customer" member that is not a map fails the read (`status`); the other members of the
    // wrong kind read as empty.
    static CustomerDetailResponse fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};

namespace customer_detail {
// An amount of the detail: an integer as sent, an integral real (1500.0) as that integer, text
// that spells a whole number parsed; anything else (1500.5, other text, absent) is 0.
int64_t readAmount(const jsonio::Value* value);
} // namespace customer_detail
