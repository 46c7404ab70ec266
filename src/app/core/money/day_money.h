// A day's money, counted one way wherever the program counts it itself: which orders are sales,
// what they brought in, what was refunded, the tax kept, the cost of what was sold and wasted,
// and the profit left, for a window of the business's days.
//
// A sale is an order that is settled: a till order paid in full, an online order delivered or
// completed. A cancelled or rejected order is never one; an order still open counts only as open,
// with what it still owes. An order belongs to the window it was placed in; a refund to the window
// it was made in, whichever day sold the order. Amounts are whole currency units; unit costs are
// decimals, and a cost summed from them is rounded half away from zero once, at the end.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_fwd.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <cstdint>
#include <optional>
#include <vector>

struct Order;
struct OrderStatusLog;
struct Waste;

namespace day_money {

// From the first moment to the last, both included (UTC moments).
struct Window {
    QDateTime from;
    QDateTime to;
    bool contains(const QDateTime& at) const;
    bool operator==(const Window&) const = default;
};

// The calendar days `first` to `last` on the business's clock `zone`: from the first's midnight to
// the last's 23:59:59.999, never 24-hour steps, so a change of clocks moves no bound.
Window daysOn(const QDate& first, const QDate& last, const QTimeZone& zone);
// Today's business day: from the opening of the business day running now when there is one
// (`openedAt`, which may be yesterday on the calendar), else from today's midnight on `zone`; to
// the end of today on `zone`.
Window today(const QDateTime& now, const QTimeZone& zone, const std::optional<QDateTime>& openedAt = std::nullopt);
// From the first day of today's week (Monday) or month to the end of today; a business day that
// opened before that first midnight starts the window at its opening.
Window weekToDate(const QDateTime& now, const QTimeZone& zone, const std::optional<QDateTime>& openedAt = std::nullopt);
Window monthToDate(const QDateTime& now, const QTimeZone& zone, const std::optional<QDateTime>& openedAt = std::nullopt);
// The window of as many calendar days just before `window` (for a growth), ending where it starts.
Window previousOf(const Window& window, const QTimeZone& zone);

// One sold or refunded line: its product, how many and, where its stock's average cost is known,
// that unit cost.
struct Line {
    QString productId;
    int64_t qty = 0;
    std::optional<Decimal> unitCost;
};

enum class Channel { till, online };

struct OrderRecord {
    QDateTime placedAt;
    Channel channel = Channel::till;
    QString state; // the order's status, any case
    int64_t total = 0;
    int64_t tax = 0;
    int64_t discount = 0; // every discount of the order (manual, promo, loyalty)
    // A till order's payments: what was kept of them (handed over less change), when known.
    std::optional<int64_t> kept;
    // Said paid in full by its payment record, when nothing of the payments is known.
    bool saidPaidInFull = false;
    std::vector<Line> lines;
};

struct RefundRecord {
    QDateTime refundedAt;
    int64_t netRefund = 0;
    int64_t tax = 0;
    std::vector<Line> lines;        // back to stock or handed back: their cost leaves food cost
    std::vector<Line> linesToWaste; // sent to waste: their cost is waste instead
};

struct WasteRecord {
    QDateTime at;
    int64_t qty = 0;
    std::optional<Decimal> unitCost;
};

struct ExpenseRecord {
    QDateTime at;
    int64_t amount = 0;
};

enum class Standing { sale, open, none };
Standing standingOf(const OrderRecord& order);

struct Records {
    std::vector<OrderRecord> orders;
    std::vector<RefundRecord> refunds;
    std::vector<WasteRecord> wastes;
    std::vector<ExpenseRecord> expenses;
};

struct Figures {
    int orders = 0; // sales
    int64_t sales = 0;
    int64_t discounts = 0;
    int64_t refunds = 0;
    int64_t netSales = 0;
    int64_t tax = 0;
    int64_t foodCost = 0;
    int64_t waste = 0;
    int64_t expenses = 0;
    // Not known while a counted line has no known cost: `uncostedProducts` says how many products.
    std::optional<int64_t> profit;
    int uncostedProducts = 0;
    int openOrders = 0;
    int64_t openOwed = 0;
    bool operator==(const Figures&) const = default;
};

Figures count(const Records& records, const Window& window);

// The same count a record at a time, for a caller that reads its records one by one and keeps
// none of them: `count` is a tally of every record it is given.
class Tally {
public:
    explicit Tally(const Window& window);
    void add(const OrderRecord& order);
    void add(const RefundRecord& refund);
    void add(const WasteRecord& waste);
    void add(const ExpenseRecord& expense);
    Figures figures() const;

private:
    Window m_window;
    Figures m_figures;
    Decimal m_foodCost;
    Decimal m_waste;
    QSet<QString> m_uncosted;
};

// ---- the program's own records ------------------------------------------------------------

// An order as the program holds it (a till sale through its client form, or an online order).
OrderRecord orderRecordOf(const Order& order);
// What the record takes of an order's own fields, one rule each, for a reader that takes only
// these fields of an order's map: the channel of its type, its discount of every kind (the cart's
// discount, its part before loyalty, the loyalty redemption), what a till order kept of its
// payments (paid less change, when anything was paid), and whether its payment type says paid in
// full.
Channel channelOf(QStringView orderType);
int64_t discountOf(int64_t discount, int64_t discountBeforeLoyalty, int64_t loyaltyDiscount);
std::optional<int64_t> keptOf(int64_t paid, int64_t change);
bool saysPaidInFull(QStringView paymentType);
// The refund an order carries (its refund summary), dated by its own time or the order's
// "REFUNDED" status entry; none when the order was not refunded or the time is not known.
std::optional<RefundRecord> refundRecordOf(const Order& order);
// The same from the summary and the status log alone.
std::optional<RefundRecord> refundRecordOf(const jsonio::Object& summary, const std::vector<OrderStatusLog>& logs);
// A waste entry; its unit cost is the one the record carries (the stock's average cost when it
// came with one), never a selling price: without one the entry's cost is not known.
WasteRecord wasteRecordOf(const Waste& waste, std::optional<Decimal> unitCost);
// Every order's record and refund, ready to count.
Records recordsOf(const std::vector<Order>& orders);

} // namespace day_money
