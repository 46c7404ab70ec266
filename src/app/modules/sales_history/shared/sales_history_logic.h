// The figures of a sales history, worked out from the orders it loaded: the search over them, the
// summary amounts (whole currency units), the orders per day and the window of a period.
#pragma once

#include "app/models/order.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <optional>
#include <utility>
#include <vector>

struct SalesHistoryTotals {
    int64_t totalSales = 0;
    int64_t totalAmountCash = 0;
    int64_t totalAmountCreditCard = 0;
    int64_t totalAmountBankTransfer = 0;
    int64_t totalServiceCharge = 0;
    int64_t totalRefunds = 0;
    int64_t netSales = 0;
    bool operator==(const SalesHistoryTotals&) const = default;
};

struct SalesPeriod {
    QString key;
    QString label;
    int days = 0;
};

namespace SalesHistoryLogic {

// The order number (plain, six digits, or "#" and six digits) or the reference holds the query.
bool orderMatchesSearch(const Order& order, const QString& query);
std::vector<Order> filterOrdersBySearch(const std::vector<Order>& orders, const QString& query);
// Delivered and refunded orders only. The refunds are those of the same orders: the amount each
// one's "netRefund" names when above 0, else the whole total of an order marked refunded. The net
// sales are the sales less the refunds, between 0 and the sales.
SalesHistoryTotals aggregateOrders(const std::vector<Order>& orders);
// `amount` added to whichever of `cash`, `creditCard` and `bankTransfer` the order's payment
// method names ("CASH", "CREDIT_CARD", "BANK_TRANSFER"); another method adds to none of them.
void addByPaymentMethod(const Order& order, int64_t amount, int64_t& cash, int64_t& creditCard, int64_t& bankTransfer);
// The refund an order's "netRefund" names, a number or the text of one, rounded to whole units
// (halves away from zero); 0 when it is absent or no number.
int64_t netRefundOf(const Order& order);
// ("dd/MM", count) per UTC calendar day of the orders' times, ascending, the earliest 14 days that
// have orders.
std::vector<std::pair<QString, int>> ordersByDayLabels(const std::vector<Order>& orders);
// "Cash", "Credit Card", "Bank Transfer" in that order, each only when above zero.
std::vector<std::pair<QString, double>> paymentBreakdownFromTotals(int64_t cash, int64_t creditCard, int64_t bankTransfer);
// From midnight `days` calendar days before today to the end of today, in `zone`.
std::pair<QDateTime, QDateTime> dateRangeForPeriod(const SalesPeriod& period, const QDateTime& now, const QTimeZone& zone);
// A staff member's history: "1W" from Monday of this week, "1M" from the first of this month,
// anything else today alone; each to the end of today, in `zone`.
std::pair<QDateTime, QDateTime> dateRangeForHistoryPeriod(const QString& key, const QDateTime& now, const QTimeZone& zone);
// From the start of `from` to the end of `to` (the earlier first), in `zone`.
std::pair<QDateTime, QDateTime> customRange(QDate from, QDate to, const QTimeZone& zone);
// Today, 1 Week, 1 Month, 6 Months.
const std::vector<SalesPeriod>& periods();
// A staff member's history: Today, This Week, This Month, Custom.
const std::vector<SalesPeriod>& historyPeriods();
inline const QString kCustomPeriod = QStringLiteral("CUSTOM");

} // namespace SalesHistoryLogic
