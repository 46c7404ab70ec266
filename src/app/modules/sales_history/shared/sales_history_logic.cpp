/*
 * Holds the calculations behind the sales reports as free functions without shared mutable state:
 * date windows, search, totals and chart data. The window functions turn a period into the first
 * and last instant to ask for, in the business's zone. aggregateOrders() then reduces the loaded
 * orders to totals, reading refunds through netRefundOf() and splitting amounts with
 * addByPaymentMethod(). The day labels, by contrast, are grouped by UTC date.
 */
#include "app/modules/sales_history/shared/sales_history_logic.h"

#include "app/base/date_pattern.h"
#include "app/core/utils/report_translations.h"

#include "app/base/order_work_status_utils.h"
#include "app/core/utils/app_utils.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace SalesHistoryLogic {

namespace {

const QString kDelivered = QStringLiteral("DELIVERED");
const QString kRefunded = QStringLiteral("REFUNDED");

// A decimal text read exactly to hundredths, so "150.5" rounds to 151 with no binary fraction
// in the way; none when it is no plain decimal.
std::optional<int64_t> roundedDecimal(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        // The sign is taken off first so that rounding works on the magnitude: "-150.5" becomes
        // 150, then 151, then -151, half away from zero as std::llround does it.
        negative = text.startsWith(QLatin1Char('-'));
        text = text.mid(1);
    }
    const QStringList parts = text.split(QLatin1Char('.'));
    // Fifteen digits fit an int64_t with room to spare. Text such as ".5" has no whole part and is
    // refused here; netRefundOf() then reads it as a real number.
    if (parts.size() > 2 || parts[0].isEmpty() || parts[0].size() > 15)
        return std::nullopt;
    for (const QString& part : parts)
        for (const QChar ch : part)
            if (!ch.isDigit())
                return std::nullopt;
    int64_t whole = parts[0].toLongLong();
    // The first decimal digit alone decides: "150.49" stays 150 and "150.5" gives 151. A trailing
    // point, as in "150.", is accepted and rounds nothing.
    const bool roundUp = parts.size() == 2 && !parts[1].isEmpty() && parts[1][0].digitValue() >= 5;
    if (roundUp)
        ++whole;
    return negative ? -whole : whole;
}

} // namespace

const std::vector<SalesPeriod>& periods()
{
    static const std::vector<SalesPeriod> list = {{QStringLiteral("TODAY"), QStringLiteral("Today"), 0},
                                                  {QStringLiteral("1W"), QStringLiteral("1 Week"), 7},
                                                  {QStringLiteral("1M"), QStringLiteral("1 Month"), 30},
                                                  {QStringLiteral("6M"), QStringLiteral("6 Months"), 180}};
    return list;
}

const std::vector<SalesPeriod>& historyPeriods()
{
    // dateRangeForHistoryPeriod() goes by the key and never reads the day counts given here; the
    // -1 of the custom entry stands for no fixed length.
    static const std::vector<SalesPeriod> list = {{QStringLiteral("TODAY"), QStringLiteral("Today"), 0},
                                                  {QStringLiteral("1W"), QStringLiteral("This Week"), 6},
                                                  {QStringLiteral("1M"), QStringLiteral("This Month"), 29},
                                                  {kCustomPeriod, QStringLiteral("Custom"), -1}};
    return list;
}

bool orderMatchesSearch(const Order& order, const QString& query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return true;
    // The number is tried first, then the reference; the needle is already in lower case, so the
    // reference has to be lowered as well to match whatever its case.
    if (AppUtils::orderNumberMatchesQuery(order.serialNo, needle))
        return true;
    return !order.reference.isEmpty() && order.reference.toLower().contains(needle);
}

std::vector<Order> filterOrdersBySearch(const std::vector<Order>& orders, const QString& query)
{
    if (query.trimmed().isEmpty())
        return orders;
    std::vector<Order> out;
    for (const Order& order : orders)
        if (orderMatchesSearch(order, query))
            out.push_back(order);
    return out;
}

int64_t netRefundOf(const Order& order)
{
    const auto* value = order.refundSummary.get().if_contains("netRefund");
    if (!value || value->is_null())
        return 0;
    if (value->is_int64())
        return value->as_int64();
    // Held at INT64_MAX, as a larger unsigned value would turn negative in the cast.
    if (value->is_uint64())
        return int64_t(std::min<uint64_t>(value->as_uint64(), uint64_t(INT64_MAX)));
    if (value->is_double()) {
        const double d = value->as_double();
        // The bound is tested before rounding because std::llround has no defined result for a
        // value outside its range; NaN, infinity and huge values count as no refund.
        return std::isfinite(d) && std::abs(d) < 1e15 ? int64_t(std::llround(d)) : 0;
    }
    // Any other value is read as the text it stands for: a plain decimal exactly, any other
    // number form ("1.5e2") as a real number; a text that is no number (or true) is no refund.
    const QString text = value->is_string() ? QString::fromStdString(std::string(value->as_string()))
                                            : QString::fromStdString(boost::json::serialize(*value));
    if (const std::optional<int64_t> exact = roundedDecimal(text))
        return *exact;
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) && std::abs(d) < 1e15 ? int64_t(std::llround(d)) : 0;
}

SalesHistoryTotals aggregateOrders(const std::vector<Order>& orders)
{
    SalesHistoryTotals r;
    for (const Order& order : orders) {
        // Normalised before comparing, unlike the rider report, which takes the state as it
        // stands.
        const QString state = OrderWorkStatusUtils::normalize(order.currentState);
        if (state != kDelivered && state != kRefunded)
            continue;
        const int64_t amount = order.cart.cartGrandTotalAmount;
        // The full amount goes to the payment method even when the order was refunded, so these
        // sums are before refunds.
        addByPaymentMethod(order, amount, r.totalAmountCash, r.totalAmountCreditCard, r.totalAmountBankTransfer);
        // A refunded order without an amount handed back was refunded whole; a delivered one with
        // an amount handed back was refunded in part.
        const int64_t netRefund = netRefundOf(order);
        // For an amount of 1000: delivered with 200 handed back adds 200, refunded with 200 adds
        // 200, refunded with none adds 1000, and delivered with none adds nothing.
        if (state == kRefunded || netRefund > 0)
            r.totalRefunds += netRefund > 0 ? netRefund : amount;
        r.totalServiceCharge += order.cart.serviceChargeAmount;
        r.totalSales += amount;
    }
    // Sales of 1000 with refunds of 1200 give 0, not -200. The inner max keeps the upper bound
    // from falling below 0, since std::clamp is undefined when its bounds are reversed.
    r.netSales = std::clamp<int64_t>(r.totalSales - r.totalRefunds, 0, std::max<int64_t>(r.totalSales, 0));
    return r;
}

std::vector<std::pair<QString, int>> ordersByDayLabels(const std::vector<Order>& orders)
{
    // The day as the order's time is held (UTC), with no conversion to any other zone.
    std::map<QDate, int> perDay;
    for (const Order& order : orders)
        if (order.createdDate.isValid())
            ++perDay[order.createdDate.toUTC().date()];
    std::vector<std::pair<QString, int>> out;
    for (const auto& [day, count] : perDay) {
        // The map runs in ascending order, so stopping here drops the latest days; days without
        // orders have no entry and do not use up a place.
        if (out.size() == 14)
            break; // the earliest 14 days are kept
        out.emplace_back(date_pattern::qt(day, QStringLiteral("dd/MM")), count);
    }
    return out;
}

void addByPaymentMethod(const Order& order, int64_t amount, int64_t& cash, int64_t& creditCard, int64_t& bankTransfer)
{
    // Matches the exact codes; any other method adds to none of the sums, which the callers'
    // totals still include.
    if (order.paymentMethod == QLatin1String("CASH"))
        cash += amount;
    else if (order.paymentMethod == QLatin1String("CREDIT_CARD"))
        creditCard += amount;
    else if (order.paymentMethod == QLatin1String("BANK_TRANSFER"))
        bankTransfer += amount;
}

std::pair<QDateTime, QDateTime> dateRangeForPeriod(const SalesPeriod& period, const QDateTime& now, const QTimeZone& zone)
{
    // The day is the business's, not the clock's: 21:00 UTC on 14 March is already 15 March five
    // hours ahead.
    const QDate today = now.toTimeZone(zone).date();
    const QDateTime end(today, QTime(23, 59, 59, 999), zone);
    // With both ends included, 0 days gives today alone, and 7 days on 15 March starts at midnight
    // on 8 March. A negative count is treated as 0, so the start never falls after the end.
    const QDateTime start(today.addDays(-std::max(period.days, 0)), QTime(0, 0), zone);
    return {start, end};
}

std::vector<std::pair<QString, double>> paymentBreakdownFromTotals(int64_t cash, int64_t creditCard, int64_t bankTransfer)
{
    // A method with a zero or negative sum is left out, so the list may be empty; the order is
    // fixed.
    std::vector<std::pair<QString, double>> out;
    if (cash > 0)
        out.emplace_back(ReportTranslations::translatePaymentMethod(QStringLiteral("CASH")), double(cash));
    if (creditCard > 0)
        out.emplace_back(ReportTranslations::translatePaymentMethod(QStringLiteral("CREDIT_CARD")), double(creditCard));
    if (bankTransfer > 0)
        out.emplace_back(ReportTranslations::translatePaymentMethod(QStringLiteral("BANK_TRANSFER")), double(bankTransfer));
    return out;
}

std::pair<QDateTime, QDateTime> dateRangeForHistoryPeriod(const QString& key, const QDateTime& now, const QTimeZone& zone)
{
    const QDate today = now.toTimeZone(zone).date();
    QDate first = today;
    // On a Wednesday, day 3, this goes back 2 days to Monday; on a Sunday, day 7, it goes back 6.
    if (key == QLatin1String("1W"))
        first = today.addDays(1 - today.dayOfWeek()); // Monday is day 1
    else if (key == QLatin1String("1M"))
        first = QDate(today.year(), today.month(), 1);
    // `first` is never after `today`, so the range is not swapped; any key other than these two
    // yields today alone.
    return customRange(first, today, zone);
}

std::pair<QDateTime, QDateTime> customRange(QDate from, QDate to, const QTimeZone& zone)
{
    // Dates given in reverse are put in order, not refused; both are copies, so the caller's
    // values stay as they were.
    if (to < from)
        std::swap(from, to);
    // The end is the last millisecond of its day, so equal dates cover that whole day.
    return {QDateTime(from, QTime(0, 0), zone), QDateTime(to, QTime(23, 59, 59, 999), zone)};
}

} // namespace SalesHistoryLogic
