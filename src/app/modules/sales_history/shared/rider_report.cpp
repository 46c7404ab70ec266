/*
 * Reduces a list of orders to the figures of the rider report, keeping no state between calls.
 * Both the money and the daily counts pass through delivered(), so they speak of the same orders,
 * except that one without a valid creation date is missing from the days.
 */
#include "app/modules/sales_history/shared/rider_report.h"

#include "app/modules/sales_history/shared/sales_history_logic.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>

#include <map>

namespace rider_report {

namespace {
bool delivered(const Order& order)
{
    // An exact comparison: the state is not normalised first, so "delivered" in small letters does
    // not count.
    return order.currentState == QLatin1String("DELIVERED");
}
} // namespace

QString reportTitle(const QString& personName)
{
    return personName.isEmpty() ? QStringLiteral("Rider Report") : personName + QStringLiteral(" - Rider Report");
}

RiderTotals totals(const std::vector<Order>& orders)
{
    RiderTotals t;
    for (const Order& order : orders) {
        if (!delivered(order))
            continue;
        const int64_t amount = order.cart.cartGrandTotalAmount;
        t.totalSales += amount;
        // The amount is already in totalSales, so the three method sums may add up to less than
        // the total.
        SalesHistoryLogic::addByPaymentMethod(order, amount, t.cash, t.creditCard, t.bankTransfer);
    }
    return t;
}

std::vector<std::pair<QString, double>> paymentBreakdown(const RiderTotals& totals)
{
    return SalesHistoryLogic::paymentBreakdownFromTotals(totals.cash, totals.creditCard, totals.bankTransfer);
}

std::vector<std::pair<QString, int>> deliveriesByDay(const std::vector<Order>& orders)
{
    std::map<QDate, int> perDay;
    // The map keeps the days ascending, and a day without deliveries gets no entry, not a zero.
    for (const Order& order : orders)
        if (delivered(order) && order.createdDate.isValid())
            ++perDay[order.createdDate.toUTC().date()];
    std::vector<std::pair<QString, int>> out;
    const QLocale english(QLocale::English);
    for (const auto& [day, count] : perDay)
        out.emplace_back(english.toString(day, QStringLiteral("MMM d")), count);
    return out;
}

} // namespace rider_report
