/*
 * Counts sales, refunds, waste, expenses and profit for a window of time. recordsOf turns orders
 * into plain records, count feeds all records to a Tally, and the Tally skips those outside its
 * window and adds up the rest. A refund is placed by its own time, so it may fall in another
 * window than its sale. Costs stay exact decimals until figures rounds them. Time zones matter
 * only for finding day limits; the limits themselves are kept in UTC.
 */
#include "app/core/money/day_money.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/models/order.h"
#include "app/models/waste.h"

#include <QtCore/QSet>

#include <algorithm>

namespace day_money {

namespace {

QDateTime endOfDay(const QDate& day, const QTimeZone& zone)
{
    // Going back 1 ms from the next day's start gives the right end even for days of 23 or 25
    // hours, when the clocks change.
    return day.addDays(1).startOfDay(zone).addMSecs(-1).toUTC();
}

QDateTime earlierOf(const QDateTime& a, const std::optional<QDateTime>& b)
{
    return b && b->isValid() && b->toUTC() < a ? b->toUTC() : a;
}

// Whether `s` holds only ASCII characters: then a comparison that ignores case is the same as one
// of the upper-cased text, without making that text (the count reads each order's state twice).
bool isAscii(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The words must be given in upper-case ASCII: the second path upper-cases only the state and then
// compares exactly.
bool isWord(QStringView state, std::initializer_list<const char*> words)
{
    const QStringView trimmed = state.trimmed();
    if (isAscii(trimmed)) {
        for (const char* w : words)
            if (trimmed.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // Text beyond ASCII may become ASCII when upper-cased, as a dotless i becomes I, so it needs
    // the full conversion before the comparison.
    const QString s = trimmed.toString().toUpper();
    for (const char* w : words)
        if (s == QLatin1String(w))
            return true;
    return false;
}

// Looks for a part of the text rather than a whole word, so CANCELED, CANCELLED and longer states
// holding either are all caught.
bool cancelledOrRejected(const QString& state)
{
    const QStringView trimmed = QStringView(state).trimmed();
    if (isAscii(trimmed))
        return trimmed.contains(QLatin1String("CANCEL"), Qt::CaseInsensitive)
            || trimmed.contains(QLatin1String("REJECT"), Qt::CaseInsensitive);
    const QString s = state.trimmed().toUpper();
    return s.contains(QLatin1String("CANCEL")) || s.contains(QLatin1String("REJECT"));
}

// Adds unit cost times quantity and notes each product without a cost in `uncosted`. Lines with
// quantity 0 are passed over first, so a missing cost there does not hold back the profit.
Decimal costOf(const std::vector<Line>& lines, QSet<QString>& uncosted)
{
    Decimal sum;
    for (const Line& l : lines) {
        if (l.qty == 0)
            continue;
        if (!l.unitCost) {
            uncosted.insert(l.productId);
            continue;
        }
        sum += *l.unitCost * l.qty;
    }
    return sum;
}

} // namespace

// Both ends belong to the window, which fits day ends that stop 1 ms before midnight. An invalid
// time is never inside.
bool Window::contains(const QDateTime& at) const
{
    return at.isValid() && from.isValid() && to.isValid() && at >= from && at <= to;
}

Window daysOn(const QDate& first, const QDate& last, const QTimeZone& zone)
{
    return {first.startOfDay(zone).toUTC(), endOfDay(last, zone)};
}

// The opening time replaces midnight in either direction: opened at 22:00 yesterday, the window
// starts then; opened at 09:00 today, it starts at 09:00. An opening time after `now` is ignored.
Window today(const QDateTime& now, const QTimeZone& zone, const std::optional<QDateTime>& openedAt)
{
    const QDate day = now.toTimeZone(zone).date();
    Window w = daysOn(day, day, zone);
    // A business day still open may have begun before midnight: its sales are today's.
    if (openedAt && openedAt->isValid() && openedAt->toUTC() <= now.toUTC())
        w.from = openedAt->toUTC();
    return w;
}

Window weekToDate(const QDateTime& now, const QTimeZone& zone, const std::optional<QDateTime>& openedAt)
{
    const QDate day = now.toTimeZone(zone).date();
    // dayOfWeek is 1 on Monday, so a Wednesday (3) goes back 2 days to Monday.
    Window w = daysOn(day.addDays(-(day.dayOfWeek() - 1)), day, zone);
    // Today's start can only widen the week. On a Monday whose business day opened on Sunday at
    // 22:00, the week begins on Sunday at 22:00; on a Wednesday, an opening on Tuesday evening
    // changes nothing.
    w.from = earlierOf(w.from, today(now, zone, openedAt).from);
    return w;
}

Window monthToDate(const QDateTime& now, const QTimeZone& zone, const std::optional<QDateTime>& openedAt)
{
    const QDate day = now.toTimeZone(zone).date();
    Window w = daysOn(QDate(day.year(), day.month(), 1), day, zone);
    // This matters on the first of the month, when a business day opened the evening before pulls
    // the start back with it.
    w.from = earlierOf(w.from, today(now, zone, openedAt).from);
    return w;
}

// Takes as many calendar days as the window touches and ends 1 ms before it starts, so the two
// never overlap. For the 10th to the 12th, n is 3 and the result runs from the 7th to the end of
// the 9th.
Window previousOf(const Window& window, const QTimeZone& zone)
{
    const QDate first = window.from.toTimeZone(zone).date();
    const QDate last = window.to.toTimeZone(zone).date();
    const qint64 n = first.daysTo(last) + 1;
    return {first.addDays(-n).startOfDay(zone).toUTC(), window.from.addMSecs(-1)};
}

Standing standingOf(const OrderRecord& o)
{
    // Cancellation is tested before any payment, so a cancelled order counts neither as a sale nor
    // as open, even when it was paid.
    if (cancelledOrRejected(o.state))
        return Standing::none;
    // Only a settled order is refunded: a refunded one stays its day's sale, and its refund counts
    // on the day it was made.
    if (o.channel == Channel::online)
        return isWord(o.state, {"DELIVERED", "COMPLETED", "REFUNDED"}) ? Standing::sale : Standing::open;
    // A till sale is settled once its payments cover its total, whatever its kitchen state.
    if (o.kept)
        return *o.kept >= o.total ? Standing::sale : Standing::open;
    // Reached only when no payment was recorded; a known amount outweighs what the order says of
    // itself.
    if (o.saidPaidInFull)
        return Standing::sale;
    return isWord(o.state, {"DELIVERED", "COMPLETED", "REFUNDED"}) ? Standing::sale : Standing::open;
}

Tally::Tally(const Window& window) : m_window(window) {}

void Tally::add(const OrderRecord& o)
{
    if (!m_window.contains(o.placedAt))
        return;
    const Standing standing = standingOf(o);
    // An open order adds to the open figures alone. With a total of 500 and 200 kept, 300 is owed;
    // an overpaid one owes 0 and does not reduce what others owe.
    if (standing == Standing::open) {
        ++m_figures.openOrders;
        m_figures.openOwed += std::max<int64_t>(0, o.total - o.kept.value_or(0));
    }
    if (standing != Standing::sale)
        return;
    ++m_figures.orders;
    m_figures.sales += o.total;
    m_figures.tax += o.tax;
    m_figures.discounts += o.discount;
    m_foodCost += costOf(o.lines, m_uncosted);
}

void Tally::add(const RefundRecord& r)
{
    if (!m_window.contains(r.refundedAt))
        return;
    // The refund is kept apart from sales, and figures subtracts it. The tax has no refund figure
    // of its own, so it is lowered here directly.
    m_figures.refunds += r.netRefund;
    m_figures.tax -= r.tax;
    m_foodCost -= costOf(r.lines, m_uncosted);
    // A refunded line sent to waste leaves food cost and is counted as waste, once.
    const Decimal wasted = costOf(r.linesToWaste, m_uncosted);
    // The cost moves from food cost to waste: 40 less in one, 40 more in the other, so the profit
    // stays the same. A line belongs in `lines` or in `linesToWaste`; in both, its cost would
    // leave food cost twice.
    m_foodCost -= wasted;
    m_waste += wasted;
}

void Tally::add(const WasteRecord& w)
{
    if (!m_window.contains(w.at))
        return;
    if (!w.unitCost) {
        // One fixed key stands for all waste without a cost, so ten such records raise the
        // uncosted count by 1.
        m_uncosted.insert(QStringLiteral("waste"));
        return;
    }
    m_waste += *w.unitCost * w.qty;
}

void Tally::add(const ExpenseRecord& e)
{
    if (m_window.contains(e.at))
        m_figures.expenses += e.amount;
}

// Works on a copy, so it can be called between additions without disturbing the tally.
Figures Tally::figures() const
{
    Figures f = m_figures;
    f.netSales = f.sales - f.refunds;
    // Rounding happens once, on the sum: three costs of 0.4 add up to 1.2 and give 1, where
    // rounding each first would give 0.
    f.foodCost = m_foodCost.roundedHalfAwayFromZero();
    f.waste = m_waste.roundedHalfAwayFromZero();
    f.uncostedProducts = static_cast<int>(m_uncosted.size());
    // Profit is set only when every counted cost is known, since a missing cost would make it look
    // too high. Sales 1000, refunds 100, tax 90, food cost 300, waste 20 and expenses 50 give 440.
    if (m_uncosted.empty())
        f.profit = f.netSales - f.tax - f.foodCost - f.waste - f.expenses;
    return f;
}

Figures count(const Records& records, const Window& window)
{
    Tally tally(window);
    for (const OrderRecord& o : records.orders)
        tally.add(o);
    for (const RefundRecord& r : records.refunds)
        tally.add(r);
    for (const WasteRecord& w : records.wastes)
        tally.add(w);
    for (const ExpenseRecord& e : records.expenses)
        tally.add(e);
    return tally.figures();
}

// Anything but ONLINE, an empty type included, counts as a till order and is settled by its
// payments first.
Channel channelOf(QStringView orderType)
{
    return orderType.trimmed().compare(QLatin1String("ONLINE"), Qt::CaseInsensitive) == 0 ? Channel::online : Channel::till;
}

int64_t discountOf(int64_t discount, int64_t discountBeforeLoyalty, int64_t loyaltyDiscount)
{
    // The cart's discount holds the loyalty redemption with the manual or promo part.
    return std::max<int64_t>(discount, discountBeforeLoyalty + loyaltyDiscount);
}

// No payment gives nothing rather than 0, which lets standingOf fall back on the payment type and
// the state. Paid 1000 with 200 change gives 800.
std::optional<int64_t> keptOf(int64_t paid, int64_t change)
{
    return paid > 0 ? std::optional<int64_t>(paid - change) : std::nullopt;
}

bool saysPaidInFull(QStringView paymentType)
{
    return isWord(paymentType, {"FULL", "FULL_PAYMENT"});
}

OrderRecord orderRecordOf(const Order& o)
{
    OrderRecord r;
    r.placedAt = o.createdDate.toUTC();
    r.channel = channelOf(o.orderType);
    r.state = o.currentState;
    r.total = o.cart.cartGrandTotalAmount;
    r.tax = o.cart.taxCalculatedAmount;
    r.discount = discountOf(o.cart.discount, o.cart.discountBeforeLoyalty, o.cart.loyaltyDiscountAmount);
    r.kept = keptOf(o.paidAmount, o.changeAmount);
    r.saidPaidInFull = saysPaidInFull(o.paymentType);
    // The unit cost is left empty here. Unless it is filled in before counting, each product sold
    // in a quantity other than 0 is noted as uncosted and no profit is given.
    for (const Product& p : o.cart.productsList)
        r.lines.push_back({p.id, p.selectedQuantity.value(), std::nullopt});
    return r;
}

std::optional<RefundRecord> refundRecordOf(const Order& o)
{
    return refundRecordOf(o.refundSummary.get(), o.statusLogs);
}

std::optional<RefundRecord> refundRecordOf(const jsonio::Object& summary, const std::vector<OrderStatusLog>& logs)
{
    if (summary.empty())
        return std::nullopt;
    RefundRecord r;
    // A text is read as the timestamp rule reads it (the back end's usual form without making a
    // text of it first); any other value by its text form.
    const jsonio::Value* refundedAt = jsonio::find(summary, "refundedAt");
    const std::optional<QDateTime> at = refundedAt && refundedAt->is_string()
        ? jsonio::readTimestamp(refundedAt)
        : jsonio::parseIsoDateTime(jsonio::readAnyAsText(refundedAt));
    if (at)
        r.refundedAt = at->toUTC();
    // Without a usable time in the summary, the latest valid REFUNDED entry of the status log is
    // taken.
    if (!r.refundedAt.isValid())
        for (const OrderStatusLog& log : logs)
            if (isWord(log.orderStatus, {"REFUNDED"}) && log.orderStatusModifiedDate.isValid())
                r.refundedAt = std::max(r.refundedAt, log.orderStatusModifiedDate.toUTC());
    // A refund without a time fits no window, so it is left out altogether.
    if (!r.refundedAt.isValid())
        return std::nullopt;
    const jsonio::Value* net = jsonio::find(summary, "netRefund");
    // refundAmount is read only when the summary has no netRefund entry; an entry that cannot be
    // read as a number gives 0.
    r.netRefund = net ? jsonio::coerceToInt(net, 0) : jsonio::coerceToInt(jsonio::find(summary, "refundAmount"), 0);
    r.tax = jsonio::coerceToInt(jsonio::find(summary, "refundTax"), 0);
    return r;
}

WasteRecord wasteRecordOf(const Waste& w, std::optional<Decimal> unitCost)
{
    return {w.createdDate.toUTC(), w.wasteQuantity, unitCost};
}

Records recordsOf(const std::vector<Order>& orders)
{
    Records out;
    out.orders.reserve(orders.size());
    for (const Order& o : orders) {
        out.orders.push_back(orderRecordOf(o));
        // One order can give two records, the sale and its refund. Wastes and expenses do not come
        // from orders, so those lists stay empty for the caller to fill.
        if (auto refund = refundRecordOf(o))
            out.refunds.push_back(std::move(*refund));
    }
    return out;
}

} // namespace day_money
