// What one rider achieved in a period: the money of the orders they delivered, by payment method,
// and their deliveries per day.
#pragma once

#include "app/models/order.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

struct RiderTotals {
    int64_t totalSales = 0;
    int64_t cash = 0;
    int64_t creditCard = 0;
    int64_t bankTransfer = 0;
    bool operator==(const RiderTotals&) const = default;
};

namespace rider_report {

QString reportTitle(const QString& personName);
// Only an order whose state is exactly "DELIVERED" counts; another payment method counts in the
// total alone.
RiderTotals totals(const std::vector<Order>& orders);
// "Cash", "Credit Card", "Bank Transfer" in that order, each only when above zero.
std::vector<std::pair<QString, double>> paymentBreakdown(const RiderTotals& totals);
// Delivered orders per calendar day of their creation time as the orders hold it, in UTC (an
// order of 01:30 at night five hours ahead of UTC counts on the UTC day before), ascending,
// labelled "MMM d" from that date itself.
std::vector<std::pair<QString, int>> deliveriesByDay(const std::vector<Order>& orders);

} // namespace rider_report
