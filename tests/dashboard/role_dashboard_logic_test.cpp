// The staff dashboards' figures as tables: the day windows and the business-day test, the merge
// of the board's and the till's lists, each role's counters, the payment split, the growth in
// exact hundredths, and the cashier's seven days counted by calendar date across a clock change.
#include "app/modules/dashboard/shared/role/role_dashboard_logic.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

using namespace role_dash;

namespace {

const QTimeZone kUtc = QTimeZone::utc();

QDateTime utc(const char* iso)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    t.setTimeZone(kUtc);
    return t;
}

Order order(const char* id, const char* state, const char* created, int64_t total = 0, const char* method = "CASH",
            int64_t serial = -1)
{
    Order o;
    o.id = QString::fromLatin1(id);
    o.currentState = QString::fromLatin1(state);
    o.createdDate = created ? utc(created) : QDateTime();
    o.cart.cartGrandTotalAmount = total;
    o.paymentMethod = QString::fromLatin1(method);
    o.serialNo = serial;
    return o;
}

std::vector<QString> idsOf(const std::vector<Order>& orders)
{
    std::vector<QString> out;
    for (const Order& o : orders)
        out.push_back(o.id);
    return out;
}

TEST(RoleDashboardWindows, WeekStartsOnMondayAndMonthOnTheFirst)
{
    struct Row {
        const char* now;
        const char* week;
        const char* month;
    };
    const Row rows[] = {
        {"2026-12-21T10:00:00Z", "2026-12-21", "2026-12-01"}, // a Monday: the week starts today
        {"2026-12-20T23:30:00Z", "2026-12-14", "2026-12-01"}, // a Sunday: six days back
        {"2026-03-01T00:00:00Z", "2026-02-23", "2026-03-01"}, // a week reaching into last month
    };
    for (const Row& r : rows) {
        const DayWindows w = windowsAt(utc(r.now));
        EXPECT_EQ(w.week.toString(Qt::ISODate), QString::fromLatin1(r.week)) << r.now;
        EXPECT_EQ(w.month.toString(Qt::ISODate), QString::fromLatin1(r.month)) << r.now;
        EXPECT_EQ(w.todayStart.date(), w.today) << r.now;
        EXPECT_EQ(w.todayStart.time(), QTime(0, 0)) << r.now;
    }
}

// Every count of a home (money and orders alike) asks one question: was the order placed in
// today's business day on the business's clock, its midnight included, tomorrow's not.
TEST(RoleDashboardWindows, TodayIsTheBusinessDayOnItsOwnClock)
{
    struct Row {
        const char* created;
        int offset;
        bool today;
    };
    const Row rows[] = {
        {"2026-12-20T19:30:00Z", 5, true},      // 00:30 on the business's clock is already today
        {"2026-12-20T19:30:00Z", 0, false},     // yesterday where the business keeps UTC
        {"2026-12-21T00:00:00Z", 0, true},      // midnight begins the day
        {"2026-12-21T23:59:59.999Z", 0, true},  // the day's last moment
        {"2026-12-22T00:00:00Z", 0, false},     // tomorrow
        {"2026-12-21T19:00:00Z", 5, false},     // tomorrow at the business, still today in UTC
        {nullptr, 5, false},                    // no creation time: in no window
    };
    for (const Row& r : rows) {
        const DayWindows w = windowsAt(utc("2026-12-21T12:00:00Z").toTimeZone(QTimeZone(r.offset * 3600)));
        const Order o = order("o", "DELIVERED", r.created);
        EXPECT_EQ(w.todayMoney.contains(o.createdDate), r.today) << (r.created ? r.created : "none") << " +" << r.offset;
    }
}

TEST(RoleDashboardMerge, TheTillsListReplacesTheBoardsCopiesAndNothingCountsTwice)
{
    Order copy = order("wf-copy", "DELIVERED", "2026-12-21T09:00:00Z", 100, "CASH", 7);
    copy.orderType = QStringLiteral("OFFLINE");
    copy.sourceOrderId = QStringLiteral("pos-7");
    Order online = order("wf-online", "PENDING", "2026-12-21T09:00:00Z", 100, "CASH", 8);
    online.orderType = QStringLiteral("ONLINE");
    Order numberless = order("wf-nonumber", "PENDING", "2026-12-21T09:00:00Z");
    Order till7 = order("pos-7", "DELIVERED", "2026-12-21T09:00:00Z", 100, "CASH", 7);
    Order sameNumberAsOnline = order("pos-x", "DELIVERED", "2026-12-21T09:00:00Z", 100, "CASH", 8);
    Order sameIdNoNumber = order("wf-nonumber", "DELIVERED", "2026-12-21T09:00:00Z");
    Order fresh = order("pos-9", "DELIVERED", "2026-12-21T09:00:00Z", 100, "CASH", 9);
    Order freshNoNumber = order("pos-10", "DELIVERED", "2026-12-21T09:00:00Z");
    const std::vector<Order> merged =
        mergeOrders({copy, online, numberless}, {till7, sameNumberAsOnline, sameIdNoNumber, fresh, freshNoNumber});
    const std::vector<QString> expected = {QStringLiteral("wf-online"), QStringLiteral("wf-nonumber"), QStringLiteral("pos-7"),
                                           QStringLiteral("pos-9"), QStringLiteral("pos-10")};
    EXPECT_EQ(idsOf(merged), expected);
}

TEST(RoleDashboardMerge, EachRoleKeepsOnlyItsOwnOrders)
{
    Order cooked = order("a", "PREPARING", "2026-12-21T09:00:00Z");
    cooked.preparingPersonInfo.id = QStringLiteral(" u1 ");
    Order sold = order("b", "DELIVERED", "2026-12-21T09:00:00Z");
    sold.salesPersonInfo.id = QStringLiteral("u1");
    Order taken = order("c", "DELIVERED", "2026-12-21T09:00:00Z");
    taken.orderTakerPersonInfo.id = QStringLiteral("u1");
    taken.salesPersonInfo.id = QStringLiteral("u2");
    const std::vector<Order> all = {cooked, sold, taken};
    EXPECT_EQ(idsOf(ownedBy(all, Person::preparing, QStringLiteral("u1"))), std::vector<QString>{QStringLiteral("a")});
    EXPECT_EQ(idsOf(ownedBy(all, Person::cashier, QStringLiteral("u1"))), std::vector<QString>{QStringLiteral("b")});
    EXPECT_EQ(idsOf(ownedBy(all, Person::orderTaker, QStringLiteral("u1"))),
              (std::vector<QString>{QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(ownedBy(all, Person::cashier, QStringLiteral("  ")).empty()); // nobody signed in owns nothing
}

TEST(RoleDashboardSales, PaymentSplitPipelineAndRevenueFollowTheStatusAndTheMethod)
{
    EXPECT_EQ(normalizePaymentMethod(QStringLiteral(" credit card ")), QStringLiteral("CREDIT_CARD"));
    EXPECT_EQ(normalizePaymentMethod(QStringLiteral("creditcard")), QStringLiteral("CREDIT_CARD"));
    EXPECT_EQ(normalizePaymentMethod(QStringLiteral("Bank")), QStringLiteral("BANK_TRANSFER"));
    EXPECT_EQ(normalizePaymentMethod(QStringLiteral("bank transfer")), QStringLiteral("BANK_TRANSFER"));
    EXPECT_EQ(normalizePaymentMethod(QStringLiteral("cash")), QStringLiteral("CASH"));
    EXPECT_EQ(normalizePaymentMethod(QString()), QString());

    // Monday 21 December, business clock = UTC.
    const DayWindows w = windowsAt(utc("2026-12-21T15:00:00Z"));
    const std::vector<Order> orders = {
        order("1", "DELIVERED", "2026-12-21T08:00:00Z", 1000, "CASH"),
        order("2", "completed", "2026-12-21T09:00:00Z", 500, " Card "), // any case counts as done
        order("3", "DELIVERED", "2026-12-21T10:00:00Z", 300, "BANK"),
        order("4", "DELIVERED", "2026-12-21T11:00:00Z", 200, ""),    // no method: other
        order("5", "PENDING", "2026-12-21T12:00:00Z", 9999, "CASH"), // not delivered: no revenue
        order("6", "ASSIGNED_TO_PACKAGING", "2026-12-21T12:30:00Z", 50),
        order("7", "REJECTED_BY_PREPARING", "2026-12-21T13:00:00Z", 70),
        order("8", "POS_ACCEPTED", "2026-12-21T13:30:00Z", 70),         // in no pipeline step
        order("9", "DELIVERED", "2026-12-20T10:00:00Z", 4000, "CASH"),  // Sunday: last week, this month
        order("10", "DELIVERED", "2026-11-30T10:00:00Z", 8000, "CASH"), // last month
    };
    const SalesFigures f = classifySales(orders, w);
    EXPECT_EQ(f.todayOrderCount, 8);
    EXPECT_EQ(f.todayRevenue, 2000);
    EXPECT_EQ(f.cashAmount, 1000);
    EXPECT_EQ(f.cardAmount, 500);
    EXPECT_EQ(f.bankTransferAmount, 300);
    EXPECT_EQ(f.otherAmount, 200);
    EXPECT_EQ(f.cashAmount + f.cardAmount + f.bankTransferAmount + f.otherAmount, f.todayRevenue);
    EXPECT_EQ(f.weekRevenue, 2000);
    EXPECT_EQ(f.monthRevenue, 6000);
    EXPECT_EQ(f.allTimeRevenue, 14000);
    EXPECT_EQ(f.pendingCount, 1);
    EXPECT_EQ(f.activeCount, 1);
    EXPECT_EQ(f.doneCount, 4);
    EXPECT_EQ(f.rejectedCount, 1);
    EXPECT_EQ(idsOf(f.recentTransactions),
              (std::vector<QString>{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"),
                                    QStringLiteral("9")}));
}

TEST(RoleDashboardWork, PackingDeliveryAndKitchenCountTheirOwnStatuses)
{
    const DayWindows w = windowsAt(utc("2026-12-21T15:00:00Z"));
    std::vector<Order> packing = {
        order("w1", "ASSIGNED_TO_PACKAGING", "2026-11-01T10:00:00Z"), // waiting has no date window
        order("p1", "PACKAGING", "2026-12-21T10:00:00Z"),
        order("r1", "REFUNDED", "2026-12-21T09:00:00Z"),              // refunded was packed
        order("x1", "REJECTED_BY_PACKAGING", "2026-12-21T09:00:00Z"), // in nothing packed
        order("d1", "DELIVERED", "2026-12-20T23:59:00Z"),             // Sunday: last week
    };
    for (int i = 0; i < 15; ++i)
        packing.push_back(order(qPrintable(QStringLiteral("old%1").arg(i)), "PACKAGING_COMPLETED", "2026-12-01T10:00:00Z"));
    const PackagingFigures k = classifyPackaging(packing, w);
    EXPECT_EQ(k.waiting, 1);
    EXPECT_EQ(k.inProgress, 1);
    EXPECT_EQ(k.doneToday, 1);
    EXPECT_EQ(k.doneWeek, 1);
    EXPECT_EQ(k.doneMonth, 17);
    EXPECT_EQ(k.doneTotal, 17);
    EXPECT_EQ(k.rejected, 1);
    ASSERT_EQ(k.recentlyDone.size(), 15u); // the fifteen newest of seventeen
    EXPECT_EQ(k.recentlyDone[0].id, QStringLiteral("r1"));
    EXPECT_EQ(k.recentlyDone[1].id, QStringLiteral("d1"));

    const DeliveryFigures d = classifyDelivery(
        {order("a", "ASSIGNED_TO_DELIVERY_PERSON", "2026-12-01T10:00:00Z"), order("b", "HOME_DELIVERY", "2026-12-21T10:00:00Z"),
         order("c", "HOME_DELIVERY", "2026-12-21T11:00:00Z"), order("e", "DELIVERED", "2026-12-21T11:00:00Z"),
         order("f", "REJECTED_BY_DELIVERY_PERSON", "2026-12-21T11:00:00Z")},
        w);
    EXPECT_EQ(d.waiting, 1);
    EXPECT_EQ(d.inProgress, 2);
    EXPECT_EQ(d.doneToday, 1);
    EXPECT_EQ(d.doneTotal, 1);
    EXPECT_EQ(d.rejected, 0); // delivery keeps no count of refusals

    // The kitchen: business clock +5, so 19:30 UTC yesterday is today's early morning.
    const DayWindows plusFive = windowsAt(utc("2026-12-21T15:00:00Z").toTimeZone(QTimeZone(5 * 3600)));
    const PreparingFigures p = classifyPreparing(
        {order("n1", "ASSIGNED_TO_PREPARING", "2026-12-20T19:30:00Z"),
         order("n2", "ASSIGNED_TO_PREPARING", "2026-12-21T08:00:00Z"),
         order("n3", "ASSIGNED_TO_PREPARING", "2026-12-21T09:00:00Z"),
         order("n4", "ASSIGNED_TO_PREPARING", "2026-12-21T10:00:00Z"), order("c1", "PREPARING", "2026-12-21T10:00:00Z"),
         order("k1", "PREPARING_COMPLETED", "2026-12-21T11:00:00Z"), order("k2", "PREPARING_COMPLETED", "2026-12-19T11:00:00Z"),
         order("j1", "REJECTED_BY_PREPARING", "2026-12-21T11:00:00Z"),
         order("old", "ASSIGNED_TO_PREPARING", "2026-12-19T10:00:00Z")},
        plusFive);
    EXPECT_EQ(p.newToday, 4);
    EXPECT_EQ(p.cookingToday, 1);
    EXPECT_EQ(p.inQueueToday, 5);
    EXPECT_EQ(p.preparedToday, 1);
    EXPECT_EQ(p.preparedWeek, 1);
    EXPECT_EQ(p.preparedMonth, 2);
    EXPECT_EQ(p.preparedAllTime, 2);
    EXPECT_EQ(p.rejectedToday, 1);
    EXPECT_EQ(idsOf(p.needsAttention), (std::vector<QString>{QStringLiteral("n4"), QStringLiteral("n3"), QStringLiteral("n2")}));
}

TEST(RoleDashboardGrowth, IsExactInHundredthsAndHalvesGoAwayFromZero)
{
    struct Row {
        int64_t current, previous;
        int64_t hundredths;
        const char* text;
    };
    const Row rows[] = {
        {801, 800, 13, "0.13%"},    // 0.125 rounds up
        {0, 0, 0, "0.00%"},         //
        {5, 0, 10000, "100.00%"},   // nothing before: a rise of 100 %
        {50, 100, -5000, "50.00%"}, // the sign lives in the trend
        {1, 3, -6667, "66.67%"},    //
        {3, 1, 20000, "200.00%"},   //
        {799, 800, -13, "0.13%"},   // -0.125 rounds away from zero
        {9'000'000'000'001, 9'000'000'000'000, 0, "0.00%"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(growthHundredths(r.current, r.previous), r.hundredths) << r.current << " vs " << r.previous;
        EXPECT_EQ(growthText(growthHundredths(r.current, r.previous)), QString::fromLatin1(r.text));
    }
}

// The cashier's money is the one count of a day's money on the business's clock (UTC+5 here):
// a till sale counts once paid in full, before it is handed over; a part-paid, an open online or a
// cancelled order does not; yesterday 23:49 is yesterday's even where the UTC date is today's.
TEST(RoleDashboardSales, RevenueIsTheDaysMoneyOfSalesOnTheBusinessClock)
{
    const QTimeZone business(5 * 3600);
    const QDateTime now = utc("2027-01-02T03:00:00Z").toTimeZone(business); // Saturday 08:00 at the business
    const auto sale = [](const char* id, const char* type, const char* state, const char* placed, int64_t total,
                         int64_t paid, int64_t change, const char* method) {
        Order o = order(id, state, placed, total, method);
        o.orderType = QString::fromLatin1(type);
        o.paidAmount = paid;
        o.changeAmount = change;
        return o;
    };
    const std::vector<Order> orders = {
        sale("cash", "OFFLINE", "POS_ACCEPTED", "2027-01-01T19:30:00Z", 1508, 2000, 492, "CASH"), // 00:30 today, not handed over
        sale("part", "OFFLINE", "POS_ACCEPTED", "2027-01-02T01:00:00Z", 800, 300, 0, "CASH"),     // paid in part: open
        sale("late", "OFFLINE", "DELIVERED", "2027-01-01T18:49:00Z", 500, 500, 0, "CASH"),        // yesterday 23:49
        sale("web", "ONLINE", "DELIVERED", "2027-01-02T02:00:00Z", 900, 0, 0, "CREDIT_CARD"),
        sale("cooking", "ONLINE", "ACCEPTED", "2027-01-02T02:30:00Z", 700, 0, 0, "CASH"),
        sale("void", "OFFLINE", "POS_CANCELLED", "2027-01-02T02:40:00Z", 600, 600, 0, "CASH"),
        sale("tuesday", "OFFLINE", "DELIVERED", "2026-12-29T10:00:00Z", 400, 400, 0, "CASH"), // this week, last month
    };
    struct Row {
        const char* name;
        std::optional<QDateTime> openedAt;
        int64_t today, week, month, cash, card;
    };
    const Row rows[] = {
        {"calendar day", std::nullopt, 1508 + 900, 1508 + 900 + 500 + 400, 1508 + 900 + 500, 1508, 900},
        // The business day opened at 23:00 yesterday is still running: 23:49 is today's.
        {"business day open since 23:00", utc("2027-01-01T18:00:00Z"), 1508 + 900 + 500, 1508 + 900 + 500 + 400,
         1508 + 900 + 500, 1508 + 500, 900},
    };
    for (const Row& r : rows) {
        const SalesFigures f = classifySales(orders, windowsAt(now, r.openedAt));
        EXPECT_EQ(f.todayRevenue, r.today) << r.name;
        EXPECT_EQ(f.weekRevenue, r.week) << r.name;
        EXPECT_EQ(f.monthRevenue, r.month) << r.name;
        EXPECT_EQ(f.cashAmount, r.cash) << r.name;
        EXPECT_EQ(f.cardAmount, r.card) << r.name;
        EXPECT_GE(f.weekRevenue, f.todayRevenue) << r.name;
        EXPECT_EQ(f.allTimeRevenue, 1508 + 900 + 500 + 400) << r.name;
    }
    const SalesFigures f = classifySales(orders, windowsAt(now));
    const CashierChartSlice s = computeCashierCharts(orders, f, now, 5);
    ASSERT_EQ(s.salesBarGraph.groups.size(), 7u);
    EXPECT_EQ(s.salesBarGraph.groups[6].bars.at(0).value, 1508 + 900); // today
    EXPECT_EQ(s.salesBarGraph.groups[5].bars.at(0).value, 500);        // yesterday
    EXPECT_EQ(s.salesBarGraph.groups[2].bars.at(0).value, 400);        // Tuesday 29 December
    EXPECT_EQ(s.revenueCard.value, QStringLiteral("2,408"));
    EXPECT_EQ(s.revenueCard.growthPercent, QStringLiteral("381.60%")); // 2,408 against yesterday's 500
}

TEST(RoleDashboardCashierCharts, SevenCalendarDaysAcrossAClockChangeCardsAndPies)
{
    // London moves its clocks on Sunday 29 March 2026; the last seven days span the change.
    const QTimeZone london("Europe/London");
    ASSERT_TRUE(london.isValid());
    const QDateTime now(QDate(2026, 4, 2), QTime(10, 0), london); // a Thursday
    std::vector<Order> orders;
    for (int back = 0; back < 7; ++back) {
        const QDate day = now.date().addDays(-back);
        orders.push_back(order(qPrintable(QStringLiteral("d%1").arg(back)), "DELIVERED",
                               qPrintable(QDateTime(day, QTime(12, 0), kUtc).toString(Qt::ISODate)), 100 * (back + 1)));
    }
    orders.push_back(order("pending", "PENDING", "2026-04-02T09:00:00Z", 999));
    SalesFigures f;
    f.todayOrderCount = 2;
    f.todayRevenue = 100;
    f.weekRevenue = 100 + 200 + 300 + 400;
    f.monthRevenue = 100 + 200;
    f.cashAmount = 100;
    f.pendingCount = 1;
    f.doneCount = 1;
    const CashierChartSlice s = computeCashierCharts(orders, f, now, 0);

    ASSERT_EQ(s.ordersBarGraph.groups.size(), 7u);
    ASSERT_EQ(s.salesBarGraph.groups.size(), 7u);
    const double expectedRevenue[] = {700, 600, 500, 400, 300, 200, 100}; // oldest first
    const double expectedCount[] = {1, 1, 1, 1, 1, 1, 2};                 // today holds the pending one too
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(s.salesBarGraph.groups[i].bars.at(0).value, expectedRevenue[i]) << i;
        EXPECT_EQ(s.ordersBarGraph.groups[i].bars.at(0).value, expectedCount[i]) << i;
    }
    EXPECT_NEAR(*s.salesBarGraph.maxValue, 770.0, 1e-9);

    // Yesterday 200; last week (Mon 23 – Sun 29 March) 500 + 600 + 700; March 300 to 700.
    EXPECT_EQ(s.revenueCard.value, QStringLiteral("100"));
    EXPECT_EQ(s.revenueCard.growthPercent, QStringLiteral("50.00%"));
    EXPECT_EQ(s.revenueCard.trend, QStringLiteral("decrease"));
    EXPECT_EQ(s.thisWeekCard.growthPercent, QStringLiteral("44.44%"));  // 1000 vs 1800
    EXPECT_EQ(s.thisMonthCard.growthPercent, QStringLiteral("88.00%")); // 300 vs 2500
    EXPECT_EQ(s.todayOrdersCard.value, QStringLiteral("2"));
    EXPECT_EQ(s.todayOrdersCard.trend, QStringLiteral("increase")); // 2 against yesterday's 1
    EXPECT_EQ(s.thisWeekCard.duration, QStringLiteral("7"));

    ASSERT_EQ(s.paymentPieGraph.groups.size(), 1u);
    ASSERT_EQ(s.paymentPieGraph.groups[0].bars.size(), 1u); // only the slices above zero
    EXPECT_EQ(s.paymentPieGraph.groups[0].bars[0].tag, QStringLiteral("Cash"));
    ASSERT_EQ(s.pipelinePieGraph.groups.at(0).bars.size(), 2u);
    EXPECT_EQ(s.pipelinePieGraph.groups[0].bars[0].tag, QStringLiteral("Pending"));
    EXPECT_EQ(s.pipelinePieGraph.groups[0].bars[1].tag, QStringLiteral("Done"));

    // Nothing at all: flat sparklines at the middle, empty pies, bars on a scale of 1.
    const CashierChartSlice none = computeCashierCharts({}, SalesFigures{}, now, 0);
    EXPECT_EQ(none.revenueCard.sparkline, std::vector<double>(7, 0.5));
    EXPECT_EQ(none.revenueCard.growthPercent, QStringLiteral("0.00%"));
    EXPECT_EQ(none.revenueCard.trend, QStringLiteral("no_change"));
    EXPECT_TRUE(none.paymentPieGraph.groups.empty());
    EXPECT_DOUBLE_EQ(*none.ordersBarGraph.maxValue, 1.0);
}

} // namespace
