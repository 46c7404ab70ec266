// A day's money counted by hand: which orders are sales, the business day on the business's own
// clock (never the device's, never the UTC date), refunds on the day they were made, waste and
// food cost at cost, and a profit that is not known while a cost is missing.
#include "app/core/money/day_money.h"
#include "app/models/order.h"
#include "app/models/waste.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace day_money;

namespace {

// Qt::ISODate reads the trailing Z as UTC. setTimeZone then keeps the clock reading and replaces
// only the zone, so a text written without Z would also be taken as UTC instead of the device's
// local time.
QDateTime utc(const char* iso)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

// The demo business keeps UTC+5: its day runs from 19:00 UTC of the day before.
const QTimeZone kKarachi(5 * 3600);
// Behind UTC the shift goes the other way: a day here starts at 10:00Z, so from 14:00 local time
// the UTC date is already tomorrow's. Both zones are fixed offsets, so a day has 24 hours whatever
// the season.
const QTimeZone kHonolulu(-10 * 3600);

// The unit cost comes as text so that a fraction such as 250.5 reaches Decimal without passing
// through a binary floating-point number. A line whose cost is not known is built by hand with
// std::nullopt instead.
Line costed(const char* product, int64_t qty, const char* unitCost)
{
    return {QString::fromLatin1(product), qty, Decimal::parse(unitCost)};
}

// Amounts are whole numbers, and the total already includes the tax. `kept` is what stayed in the
// till after change; std::nullopt means the payment is not known, which is not the same as 0.
// Fields not set here, such as discount and saidPaidInFull, keep their defaults until a test sets
// them.
OrderRecord till(const char* placed, const char* state, int64_t total, int64_t tax, std::optional<int64_t> kept,
                 std::vector<Line> lines = {})
{
    OrderRecord o;
    o.placedAt = utc(placed);
    o.channel = Channel::till;
    o.state = QString::fromLatin1(state);
    o.total = total;
    o.tax = tax;
    o.kept = kept;
    o.lines = std::move(lines);
    return o;
}

// Goes through till() with `kept` not known and then changes the channel, so an online order's
// standing in these tests rests on its state alone.
OrderRecord online(const char* placed, const char* state, int64_t total, int64_t tax, std::vector<Line> lines = {})
{
    OrderRecord o = till(placed, state, total, tax, std::nullopt, std::move(lines));
    o.channel = Channel::online;
    return o;
}

// 2 January 2027 at the business (UTC+5): 1 Jan 19:00Z to 2 Jan 18:59:59.999Z.
Records dayOfTheExample(bool everyCostKnown)
{
    // The flag changes one thing, the wrap's unit cost. Both variants therefore hold the same
    // sales, refunds and expenses, and differ in what can be said about food cost and profit.
    Records r;
    // 00:30 on the business's clock, still 1 January in UTC: today's.
    r.orders.push_back(till("2027-01-01T19:30:00Z", "POS_ACCEPTED", 1508, 208, 1508, {costed("burger", 2, "250.5")}));
    // The discount is reported beside the sale and not taken off again: 1,508 is already the total
    // after it.
    r.orders.back().discount = 92;
    // Paid by card, then partly refunded below.
    r.orders.push_back(
        till("2027-01-02T07:00:00Z", "DELIVERED", 1000, 0, 1000, {costed("pizza", 1, "300"), costed("fries", 2, "60")}));
    // Online, delivered.
    r.orders.push_back(online("2027-01-02T15:00:00Z", "DELIVERED", 900, 124,
                              {everyCostKnown ? costed("wrap", 3, "100") : Line{QStringLiteral("wrap"), 3, std::nullopt}}));
    // Online, still open: nothing of it is counted but that it is open.
    r.orders.push_back(online("2027-01-02T16:00:00Z", "ACCEPTED", 700, 96));
    // Yesterday 23:49 on the business's clock: yesterday's sale.
    r.orders.push_back(till("2027-01-01T18:49:00Z", "DELIVERED", 500, 50, 500, {costed("soup", 1, "80")}));
    // A till order paid in part: open, owing 500.
    r.orders.push_back(till("2027-01-02T10:00:00Z", "POS_ACCEPTED", 800, 80, 300));
    // Cancelled after it was paid: never a sale.
    r.orders.push_back(till("2027-01-02T11:00:00Z", "CANCELLED", 600, 60, 600));
    // The card sale's refund of 400 (one fries back to stock), and yesterday's soup refunded today
    // into waste, with its tax.
    r.refunds.push_back({utc("2027-01-02T10:00:00Z"), 400, 0, {costed("fries", 1, "60")}, {}});
    // The two trailing lists are the lines put back to stock and the lines thrown away. A wasted
    // line leaves food cost and enters waste at the same cost, so the soup's 80 moves between the
    // two figures without changing the profit.
    r.refunds.push_back({utc("2027-01-02T05:00:00Z"), 200, 20, {}, {costed("soup", 1, "80")}});
    // Manual waste: 2 units at an average cost of 150, and one of tomorrow.
    r.wastes.push_back({utc("2027-01-02T09:00:00Z"), 2, Decimal::fromInt(150)});
    // 19:00Z is midnight at UTC+5, one millisecond past the window's last instant, so this waste
    // of 5 × 150 = 750 must stay out of the day's 380.
    r.wastes.push_back({utc("2027-01-02T19:00:00Z"), 5, Decimal::fromInt(150)});
    r.expenses.push_back({utc("2027-01-02T12:00:00Z"), 250});
    r.expenses.push_back({utc("2027-01-01T18:00:00Z"), 999}); // yesterday's
    return r;
}

// A window includes both its ends, and `to` is the last millisecond of the last day. An opening
// time can move the start earlier but leaves the end where it was.
TEST(DayMoney, TheBusinessDayOnItsOwnClock)
{
    struct Row {
        const char* name;
        Window window;
        const char* from;
        const char* to;
    };
    const QDateTime karachiMorning = utc("2027-01-02T03:00:00Z");  // 08:00 on 2 January at UTC+5
    const QDateTime honoluluEvening = utc("2027-01-02T05:00:00Z"); // 19:00 on 1 January at UTC-10
    // 2 January 2027 is a Saturday, so its week starts on Monday 28 December, which is 27 December
    // 19:00Z. previousOf gives a window of the same number of days that ends where the given one
    // begins: 1 to 2 January yields 30 to 31 December.
    const Row rows[] = {
        {"today across the UTC midnight", today(karachiMorning, kKarachi), "2027-01-01T19:00:00.000Z",
         "2027-01-02T18:59:59.999Z"},
        {"today behind UTC", today(honoluluEvening, kHonolulu), "2027-01-01T10:00:00.000Z", "2027-01-02T09:59:59.999Z"},
        {"a business day opened before midnight", today(karachiMorning, kKarachi, utc("2027-01-01T17:00:00Z")),
         "2027-01-01T17:00:00.000Z", "2027-01-02T18:59:59.999Z"},
        {"an opening not yet come is no opening", today(karachiMorning, kKarachi, utc("2027-01-02T04:00:00Z")),
         "2027-01-01T19:00:00.000Z", "2027-01-02T18:59:59.999Z"},
        {"the week from Monday", weekToDate(karachiMorning, kKarachi), "2026-12-27T19:00:00.000Z", "2027-01-02T18:59:59.999Z"},
        {"the month to date", monthToDate(karachiMorning, kKarachi), "2026-12-31T19:00:00.000Z", "2027-01-02T18:59:59.999Z"},
        // Already 2 January in UTC, still 1 January at the business: its month is January.
        {"the month to date behind UTC", monthToDate(honoluluEvening, kHonolulu), "2027-01-01T10:00:00.000Z",
         "2027-01-02T09:59:59.999Z"},
        {"a month opened the evening before", monthToDate(karachiMorning, kKarachi, utc("2026-12-31T16:00:00Z")),
         "2026-12-31T16:00:00.000Z", "2027-01-02T18:59:59.999Z"},
        {"the days before a window", previousOf(daysOn(QDate(2027, 1, 1), QDate(2027, 1, 2), kKarachi), kKarachi),
         "2026-12-29T19:00:00.000Z", "2026-12-31T18:59:59.999Z"},
    };
    // Both ends are turned to UTC text with milliseconds, so the check is on the instant, whatever
    // zone the window carries, and an end that is off by one millisecond shows.
    for (const Row& r : rows) {
        EXPECT_EQ(r.window.from.toUTC().toString(Qt::ISODateWithMs), QString::fromLatin1(r.from)) << r.name;
        EXPECT_EQ(r.window.to.toUTC().toString(Qt::ISODateWithMs), QString::fromLatin1(r.to)) << r.name;
    }
    // The first instant belongs to the day and the second before it does not. An invalid time lies
    // in no window, so a record without a time cannot slip into a day.
    const Window day = today(karachiMorning, kKarachi);
    EXPECT_TRUE(day.contains(utc("2027-01-01T19:00:00Z")));
    EXPECT_FALSE(day.contains(utc("2027-01-01T18:59:59Z")));
    EXPECT_FALSE(day.contains(QDateTime()));
}

// A cancelled or rejected state outranks payment. After that, a till order with a known payment is
// judged by the money: 899 kept of 900 is still open though DELIVERED, and 900 is a sale though
// not handed over. Where the payment is not known, the paid flag or the state decides.
TEST(DayMoney, WhichOrdersAreSales)
{
    struct Row {
        const char* name;
        OrderRecord order;
        Standing standing;
    };
    OrderRecord saidPaid = till("2027-01-02T07:00:00Z", "POS_ACCEPTED", 900, 0, std::nullopt);
    saidPaid.saidPaidInFull = true;
    // Built with an empty state and filled in afterwards, because till() reads its text as
    // Latin-1, which has no dotless i. That letter's upper case is a plain I, so the word becomes
    // DELIVERED; É stays É, matches no finished state, and leaves the order open.
    OrderRecord dotlessI = online("2027-01-02T07:00:00Z", "", 900, 0);
    dotlessI.state = QStringLiteral("del\u0131vered");
    OrderRecord accentedE = online("2027-01-02T07:00:00Z", "", 900, 0);
    accentedE.state = QStringLiteral("DELIV\u00c9RED");
    const Row rows[] = {
        {"till paid in full, not yet handed over", till("2027-01-02T07:00:00Z", "POS_ACCEPTED", 900, 0, 900), Standing::sale},
        {"till paid more than its total", till("2027-01-02T07:00:00Z", "PREPARING", 900, 0, 1000), Standing::sale},
        {"till paid in part", till("2027-01-02T07:00:00Z", "DELIVERED", 900, 0, 899), Standing::open},
        {"till said paid, amounts not known", saidPaid, Standing::sale},
        {"till of unknown payment, delivered", till("2027-01-02T07:00:00Z", "delivered", 900, 0, std::nullopt), Standing::sale},
        {"till of unknown payment, pending", till("2027-01-02T07:00:00Z", "PENDING", 900, 0, std::nullopt), Standing::open},
        {"till cancelled after payment", till("2027-01-02T07:00:00Z", "POS_CANCELLED", 900, 0, 900), Standing::none},
        {"till rejected", till("2027-01-02T07:00:00Z", "REJECTED_BY_ADMIN", 900, 0, 900), Standing::none},
        {"till refunded in full stays its day's sale", till("2027-01-02T07:00:00Z", "REFUNDED", 900, 0, 900), Standing::sale},
        {"online delivered", online("2027-01-02T07:00:00Z", "DELIVERED", 900, 0), Standing::sale},
        {"online completed", online("2027-01-02T07:00:00Z", "completed", 900, 0), Standing::sale},
        {"online still cooking", online("2027-01-02T07:00:00Z", "PREPARING", 900, 0), Standing::open},
        {"online rejected", online("2027-01-02T07:00:00Z", "REJECTED_BY_PREPARING", 900, 0), Standing::none},
        {"online refunded stays its day's sale", online("2027-01-02T07:00:00Z", "Refunded", 900, 0), Standing::sale},
        {"till of unknown payment, refunded", till("2027-01-02T07:00:00Z", "REFUNDED", 900, 0, std::nullopt), Standing::sale},
        // A state is read trimmed and in any case, letters beyond ASCII as their upper case reads.
        {"online delivered, spaced and in small letters", online("2027-01-02T07:00:00Z", " delivered\t", 900, 0), Standing::sale},
        {"till cancelled, in small letters", till("2027-01-02T07:00:00Z", "pos_cancelled ", 900, 0, 900), Standing::none},
        {"online delivered, with a dotless i", dotlessI, Standing::sale},
        {"online delivered, with an accented e", accentedE, Standing::open},
    };
    for (const Row& r : rows)
        EXPECT_EQ(standingOf(r.order), r.standing) << r.name;
}

TEST(DayMoney, ADayCountedByHand)
{
    // Both dates are included, so the same date twice means one day. The two windows touch without
    // overlapping, so the 18:49Z soup sale falls in yesterday alone.
    const Window day = daysOn(QDate(2027, 1, 2), QDate(2027, 1, 2), kKarachi);
    const Window yesterday = daysOn(QDate(2027, 1, 1), QDate(2027, 1, 1), kKarachi);
    struct Row {
        const char* name;
        Records records;
        Window window;
        Figures expected;
    };
    Figures costedDay;
    costedDay.orders = 3;   // 1,508 cash, 1,000 card, 900 online
    costedDay.sales = 3408; // 1,508 + 1,000 + 900
    costedDay.discounts = 92;
    costedDay.refunds = 600;   // 400 of today's card sale + 200 of yesterday's soup
    costedDay.netSales = 2808; // 3,408 − 600
    costedDay.tax = 312;       // 208 + 124 − 20 given back
    // 501 is 2 × 250.5, which comes out right only if the unit cost is not rounded before it is
    // multiplied. Returned and wasted lines come off on the day of the refund, even when the sale
    // was on an earlier day, as with the soup.
    costedDay.foodCost = 1081; // 501 + 300 + 120 + 300 − 60 back to stock − 80 to waste
    costedDay.waste = 380;     // 2 × 150 + the refunded soup's 80
    costedDay.expenses = 250;
    costedDay.profit = 785;    // 2,808 − 312 − 1,081 − 380 − 250
    // Open orders add nothing to sales or tax: the 300 already taken for the part-paid order is
    // left out, and its remaining 800 − 300 is owed. The online order owes its whole 700.
    costedDay.openOrders = 2;  // the open online order and the part-paid till order
    costedDay.openOwed = 1200; // 700 + 500
    // Leaving the wrap out would otherwise show a profit of 1,085, too high by its 300, so the
    // profit is withheld. The count is of products, not units: 3 wraps count as 1.
    Figures uncostedDay = costedDay;
    uncostedDay.foodCost = 781; // the wrap's 300 is not known
    uncostedDay.profit = std::nullopt;
    uncostedDay.uncostedProducts = 1;
    Figures before;
    before.orders = 1; // the 23:49 soup
    before.sales = 500;
    before.netSales = 500;
    before.tax = 50;
    before.foodCost = 80;
    before.expenses = 999;
    // This comes to −629: a loss is a known profit and is reported as a negative number. The
    // soup's refund, made the next day, does not reach back into this one.
    before.profit = 500 - 50 - 80 - 999;
    const Row rows[] = {
        {"today, every cost known", dayOfTheExample(true), day, costedDay},
        {"today, the wrap's cost not known", dayOfTheExample(false), day, uncostedDay},
        {"yesterday keeps its 23:49 sale", dayOfTheExample(true), yesterday, before},
        {"a day of nothing", Records{}, day,
         [] {
             // With nothing recorded no cost is missing, so the profit is a known 0 and not
             // std::nullopt.
             Figures f;
             f.profit = 0;
             return f;
         }()},
    };
    for (const Row& r : rows) {
        const Figures f = count(r.records, r.window);
        EXPECT_EQ(f.orders, r.expected.orders) << r.name;
        EXPECT_EQ(f.sales, r.expected.sales) << r.name;
        EXPECT_EQ(f.discounts, r.expected.discounts) << r.name;
        EXPECT_EQ(f.refunds, r.expected.refunds) << r.name;
        EXPECT_EQ(f.netSales, r.expected.netSales) << r.name;
        EXPECT_EQ(f.tax, r.expected.tax) << r.name;
        EXPECT_EQ(f.foodCost, r.expected.foodCost) << r.name;
        EXPECT_EQ(f.waste, r.expected.waste) << r.name;
        EXPECT_EQ(f.expenses, r.expected.expenses) << r.name;
        // Both sides are optionals, and an empty one equals only another empty one, so a profit of
        // 0 cannot pass for one that is not known.
        EXPECT_EQ(f.profit, r.expected.profit) << r.name;
        EXPECT_EQ(f.uncostedProducts, r.expected.uncostedProducts) << r.name;
        EXPECT_EQ(f.openOrders, r.expected.openOrders) << r.name;
        EXPECT_EQ(f.openOwed, r.expected.openOwed) << r.name;
    }
}

// Taking the missing cost as zero would give 1,000 − 100 − 300 = 600. Instead the waste figure
// stays 0, the profit is empty, and the 3 wasted units count as one uncosted entry.
TEST(DayMoney, AWasteWithoutACostLeavesProfitNotKnown)
{
    Records r;
    r.orders.push_back(till("2027-01-02T07:00:00Z", "DELIVERED", 1000, 100, 1000, {costed("pizza", 1, "300")}));
    r.wastes.push_back({utc("2027-01-02T08:00:00Z"), 3, std::nullopt});
    const Figures f = count(r, daysOn(QDate(2027, 1, 2), QDate(2027, 1, 2), kKarachi));
    EXPECT_EQ(f.sales, 1000);
    EXPECT_EQ(f.waste, 0);
    EXPECT_FALSE(f.profit.has_value());
    EXPECT_EQ(f.uncostedProducts, 1);
}

TEST(DayMoney, ReadsTheProgramsOrders)
{
    // The plain `auto` return type makes this an object by value, so it outlives the temporary
    // that parse() returns.
    const auto parsed = [](const char* json) { return boost::json::parse(json).as_object(); };
    Order cashTill;
    cashTill.orderType = QStringLiteral("OFFLINE");
    cashTill.currentState = QStringLiteral("POS_ACCEPTED");
    cashTill.createdDate = utc("2027-01-02T07:00:00Z");
    cashTill.cart.cartGrandTotalAmount = 1508;
    cashTill.cart.taxCalculatedAmount = 208;
    cashTill.paidAmount = 2000;
    cashTill.changeAmount = 492;

    // netRefund differs from refundAmount on purpose, so the 700 expected below shows that the net
    // is preferred when present. The current state is still POS_ACCEPTED, so the refund's date has
    // to come from the log entry.
    Order refunded = cashTill;
    refunded.refundSummary = jsonio::JsonMap(parsed(R"({"refundAmount":754,"refundTax":104,"netRefund":700})"));
    OrderStatusLog log;
    log.orderStatus = QStringLiteral("REFUNDED");
    log.orderStatusModifiedDate = utc("2027-01-03T06:00:00Z");
    refunded.statusLogs.push_back(log);

    // Keeps the REFUNDED log entry of 3 January, so the expected 4 January shows that the
    // summary's own refundedAt wins over the log. Without a netRefund, the net falls back to
    // refundAmount.
    Order datedRefund = refunded;
    datedRefund.refundSummary =
        jsonio::JsonMap(parsed(R"({"refundAmount":754,"refundTax":104,"refundedAt":"2027-01-04T01:00:00Z"})"));

    // Copied from cashTill, which has no log entries, so neither source of a date is there.
    Order undatedRefund = cashTill;
    undatedRefund.refundSummary = jsonio::JsonMap(parsed(R"({"refundAmount":754})"));

    // The zero amounts must be read as payment not known; a `kept` of 0 would instead claim that
    // nothing was paid.
    Order onlineOrder = cashTill;
    onlineOrder.orderType = QStringLiteral("ONLINE");
    onlineOrder.currentState = QStringLiteral("DELIVERED");
    onlineOrder.paidAmount = 0;
    onlineOrder.changeAmount = 0;

    const OrderRecord read = orderRecordOf(cashTill);
    EXPECT_EQ(read.channel, Channel::till);
    EXPECT_EQ(read.kept, std::optional<int64_t>(1508)); // 2,000 handed over, 492 back
    EXPECT_EQ(read.total, 1508);
    EXPECT_EQ(read.tax, 208);
    EXPECT_EQ(standingOf(read), Standing::sale);
    EXPECT_EQ(orderRecordOf(onlineOrder).channel, Channel::online);
    EXPECT_FALSE(orderRecordOf(onlineOrder).kept.has_value());

    struct Row {
        const char* name;
        Order order;
        bool hasRefund;
        const char* at;
        int64_t net;
        int64_t tax;
    };
    const Row rows[] = {
        {"no refund", cashTill, false, "", 0, 0},
        {"dated by its REFUNDED entry", refunded, true, "2027-01-03T06:00:00Z", 700, 104},
        {"dated by its own time, net from the amount", datedRefund, true, "2027-01-04T01:00:00Z", 754, 104},
        {"a refund of no known time is not placed on any day", undatedRefund, false, "", 0, 0},
    };
    for (const Row& r : rows) {
        const auto refund = refundRecordOf(r.order);
        // ASSERT stops the test on a mismatch, and the `continue` passes over rows that expect no
        // refund, so the optional is dereferenced only when it holds a value and the empty `at` is
        // never parsed.
        ASSERT_EQ(refund.has_value(), r.hasRefund) << r.name;
        if (!refund)
            continue;
        EXPECT_EQ(refund->refundedAt, utc(r.at)) << r.name;
        EXPECT_EQ(refund->netRefund, r.net) << r.name;
        EXPECT_EQ(refund->tax, r.tax) << r.name;
    }
    // A refunded order yields two records, its order and its refund, so the sale can stay on its
    // own day while the refund falls on another.
    const Records records = recordsOf({cashTill, refunded, onlineOrder});
    EXPECT_EQ(records.orders.size(), 3u);
    EXPECT_EQ(records.refunds.size(), 1u);

    Waste waste;
    waste.createdDate = utc("2027-01-02T08:00:00Z");
    waste.wasteQuantity = 4;
    waste.wasteAmount = 999; // what it sold at: never its cost
    // The unit cost is handed in by the caller and the record keeps it per unit, next to the
    // quantity of 4; the product of the two, 150, is not stored in its place.
    const WasteRecord w = wasteRecordOf(waste, Decimal::parse("37.5"));
    EXPECT_EQ(w.qty, 4);
    EXPECT_EQ(w.unitCost, Decimal::parse("37.5"));
}

} // namespace
