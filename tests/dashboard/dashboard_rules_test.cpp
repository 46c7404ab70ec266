// The dashboards' rules as tables: growth against the previous period, periods across clock
// changes and New Year, which role gets which dashboard, KPI money texts, the summary adapter,
// colour texts, the top-items merge, and the local count over raw records.
#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"
#include "app/modules/dashboard/shared/services/dashboard_cards.h"
#include "dashboard/chart_bars.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "app/base/json/json_read.h"
#include "app/models/order.h"
#include "data/remote/v1/dashboards/dashboard_apis.h"

#include "support/async.h"

#include <QtCore/QLocale>
#include <QtCore/QTimer>

#include <map>
#include <set>

#include <boost/json.hpp>
#include <gtest/gtest.h>

using namespace dashboard;

namespace {

Decimal d(const char* text)
{
    return *Decimal::parse(text);
}

TEST(DashboardGrowth, DividesByTheSizeOfThePreviousAmount)
{
    struct Row {
        const char* current;
        const char* previous;
        const char* percent;
        const char* trend;
    };
    const Row rows[] = {
        {"500", "0", "100.0", "new_growth"},   // nothing before: new growth
        {"0", "0", "0.0", "no_data"},          // nothing at all
        {"-50", "0", "0.0", "no_data"},        // a loss after nothing is no growth figure
        {"150", "100", "50.0", "increase"},    //
        {"50", "100", "-50.0", "decrease"},    //
        {"100", "100", "0.0", "no_change"},    //
        {"100", "-200", "150.0", "increase"},  // a loss turned into a profit is a rise
        {"-100", "-200", "50.0", "increase"},  // a smaller loss is a rise
        {"-300", "-200", "-50.0", "decrease"}, // a larger loss is a fall
        {"1", "3", "-66.7", "decrease"},       // one decimal, half away from zero
        {"30000001", "30000000", "0.0", "increase"},
    };
    for (const Row& r : rows) {
        const Growth g = growthAgainst(d(r.current), d(r.previous));
        EXPECT_EQ(g.percent.toFixed(1), QString::fromLatin1(r.percent)) << r.current << " vs " << r.previous;
        EXPECT_EQ(g.trend, QString::fromLatin1(r.trend)) << r.current << " vs " << r.previous;
    }
}

TEST(DashboardRanges, OwnersPeriodRunsDaysTimesADayBackFromOneMinuteAfterMidnight)
{
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    struct Row {
        const char* key;
        int days;
        QDate today;
        QDateTime from; // on Berlin's clock
        int wholeDays;  // the cards' duration
        const char* wording;
    };
    const auto at = [&](int y, int m, int d, int h, int min, int sec) { return QDateTime(QDate(y, m, d), QTime(h, min, sec), berlin); };
    const Row rows[] = {
        {"1D", 1, QDate(2026, 3, 15), at(2026, 3, 14, 0, 0, 59), 1, "vs last 1 day"},   // yesterday and today
        {"1W", 7, QDate(2026, 3, 15), at(2026, 3, 8, 0, 0, 59), 7, "vs last 1 week"},   // eight calendar days
        {"1M", 30, QDate(2027, 1, 10), at(2026, 12, 11, 0, 0, 59), 30, "vs last 1 month"}, // across New Year
        {"6M", 180, QDate(2026, 9, 30), at(2026, 4, 3, 0, 0, 59), 180, "vs last 6 months"},
        {"1Y", 365, QDate(2027, 1, 2), at(2026, 1, 2, 0, 0, 59), 365, "vs last 1 year"},
        {"2Y", 730, QDate(2027, 1, 2), at(2025, 1, 2, 0, 0, 59), 730, "vs last 2 years"},
        // A fixed 24-hour step: the day the clocks went forward (23 hours) leaves the start at
        // 23:00:59 the evening before; the day they went back (25 hours) at 01:00:59.
        {"1D", 1, QDate(2026, 3, 30), at(2026, 3, 28, 23, 0, 59), 1, "vs last 1 day"},
        {"1W", 7, QDate(2026, 10, 27), at(2026, 10, 20, 1, 0, 59), 7, "vs last 1 week"},
        {"YTD", 0, QDate(2027, 1, 3), at(2027, 1, 1, 0, 0, 59), 2, "vs last 2 days"},
    };
    for (const Row& r : rows) {
        const Range range = ownerRange(QString::fromLatin1(r.key), r.days, r.today, berlin);
        const std::string name = std::string(r.key) + " " + r.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(range.from, r.from) << name << ": " << range.from.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(range.from.toTimeZone(berlin).time(), r.from.time()) << name;
        EXPECT_EQ(range.to, QDateTime(r.today, QTime(23, 59, 59, 999), berlin)) << name;
        // The cards' duration is the filter's days (for "YTD" the whole days since 1 January),
        // worded as the cards word it.
        EXPECT_EQ(wholeDays(range), r.wholeDays) << name;
        EXPECT_EQ(QStringLiteral("vs last ") + DashboardTopCard::convertDaysToReadableFormat(wholeDays(range)), QString::fromLatin1(r.wording)) << name;
        // The period before is as long, and ends where this one starts.
        const Range before = previousRange(range);
        EXPECT_EQ(before.to, range.from) << name;
        EXPECT_EQ(before.from.msecsTo(before.to), range.from.msecsTo(range.to) + 1) << name;
    }
    // The platform team's "1D" is today, not a moment; "1W" is seven whole days.
    const Range today = adminRange(1, QDate(2026, 3, 29), berlin);
    EXPECT_EQ(today.from, QDateTime(QDate(2026, 3, 29), QTime(0, 0), berlin));
    EXPECT_EQ(today.to, QDateTime(QDate(2026, 3, 29), QTime(23, 59, 59, 999), berlin));
    EXPECT_EQ(adminRange(7, QDate(2027, 1, 2), berlin).from.date(), QDate(2026, 12, 27));
    // 23:59:59.999 at UTC+5 goes out as 18:59:59.999Z.
    const Range karachi = adminRange(1, QDate(2025, 1, 31), QTimeZone("Asia/Karachi"));
    EXPECT_EQ(karachi.to.toUTC().toString(Qt::ISODateWithMs), QStringLiteral("2025-01-31T18:59:59.999Z"));
}

TEST(DashboardHub, RoleChoosesTheDashboard)
{
    struct Row {
        const char* role;
        DashboardKind kind;
    };
    const Row rows[] = {
        {"CASHIER", DashboardKind::staff},
        {"ORDER_TAKER", DashboardKind::staff},
        {"ORDER_PACKAGING", DashboardKind::staff},
        {"DELIVERY_PERSON", DashboardKind::staff},
        {"ORDER_PREPARATION", DashboardKind::staff},
        {"SUPER_ADMIN", DashboardKind::owner},
        {"ADMIN", DashboardKind::owner},
        {"OWNER", DashboardKind::owner},
        {"STORE_MANAGER", DashboardKind::owner},
        {"SYSTEM_ADMIN", DashboardKind::owner},
        {"cashier", DashboardKind::noAccess},
        {"super_admin", DashboardKind::noAccess},
        {"", DashboardKind::noAccess},
        {"WAITER", DashboardKind::noAccess},
        {" ADMIN", DashboardKind::noAccess},
    };
    for (const Row& r : rows)
        EXPECT_EQ(dashboardKindForRole(QString::fromLatin1(r.role)), r.kind) << r.role;
}

TEST(DashboardHub, KpiColumnsFollowTheWidth)
{
    const std::pair<int, int> rows[] = {{299, 1}, {300, 2}, {399, 2}, {400, 3}, {599, 3},
                                        {600, 4}, {899, 4}, {900, 5}, {1920, 5}};
    for (const auto& [width, columns] : rows)
        EXPECT_EQ(dashboard_ui::kpiColumns(width), columns) << width;
}

TEST(DashboardFigures, KpiMoneyComesFromExactAmounts)
{
    const std::pair<const char*, const char*> rows[] = {
        {"1234567", "1,234,567"}, {"1234.5", "1,234.50"},     {"-950", "-950"},    {"0.004", "0.00"},
        {"-0.004", "0.00"},       {"-1234.567", "-1,234.57"}, {"0", "0"},          {"2.675", "2.68"},
        {"1.005", "1.01"},        {"999.999", "1,000.00"},    {"-0.005", "-0.01"},
    };
    for (const auto& [amount, text] : rows)
        EXPECT_EQ(formatKpiValue(d(amount)), QString::fromLatin1(text)) << amount;

    EXPECT_EQ(normalizeSpark({3}), std::vector<double>{});
    EXPECT_EQ(normalizeSpark({2, 2, 2, 2, 2}), std::vector<double>(5, 0.5));
    EXPECT_EQ(normalizeSpark({10, 20, 15}), (std::vector<double>{0, 1, 0.5}));

    DashboardSummaryTotals totals{d("1234.5"), d("12.5")};
    TopCard card = summaryTopCard(totals, 30, QStringLiteral("i.png"), {1, 3}, QStringLiteral("Revenue"));
    EXPECT_EQ(card.value, QStringLiteral("1,234.50"));
    EXPECT_EQ(card.growthPercent, QStringLiteral("12.50%"));
    EXPECT_EQ(card.trend, QStringLiteral("increase"));
    EXPECT_EQ(card.duration, QStringLiteral("30"));
    totals.percentageDifference = Decimal();
    EXPECT_EQ(summaryTopCard(totals, -3, {}, {}, {}).trend, QStringLiteral("no_change"));
    EXPECT_EQ(summaryTopCard(totals, -3, {}, {}, {}).growthPercent, QStringLiteral("0.00%"));
    EXPECT_EQ(summaryTopCard(totals, -3, {}, {}, {}).duration, QStringLiteral("0"));
}

TEST(DashboardCharts, SummaryGraphsBecomeChartsAndYearsMergeInCalendarOrder)
{
    const auto graph = [](const char* json) { return boost::json::parse(json).as_object(); };
    // A row without "values" and a graph without "series": one bar tagged "Value".
    Chart bars = summaryBarGraph(graph(R"({"data":[{"day":"Mon","amount":0},{"day":"Tue","amount":"x"}]})"));
    ASSERT_EQ(bars.groups.size(), 2u);
    EXPECT_EQ(bars.groups[0].bars[0].tag, QStringLiteral("Value"));
    EXPECT_EQ(bars.groups[0].bars[0].color, QStringLiteral("#0891B2"));
    EXPECT_EQ(bars.maxValue, std::optional<double>(1.0)); // all zero: the axis still reaches 1
    Chart tagged = summaryBarGraph(graph(R"({"series":[{"tag":"Dine","color":"#111111"}],
        "data":[{"day":"Mon","values":[{"tag":"Dine","amount":10},{"tag":"Take","amount":5}]}]})"));
    ASSERT_EQ(tagged.groups[0].bars.size(), 2u);
    EXPECT_EQ(tagged.groups[0].bars[0].color, QStringLiteral("#111111"));
    EXPECT_EQ(tagged.groups[0].bars[1].color, QStringLiteral("#0891B2"));
    EXPECT_DOUBLE_EQ(*tagged.maxValue, 11.0);
    Chart top = summaryTopProductsGraph(graph(R"({"data":[{"label":"Burger","value":4.5,"count":9},7]})"));
    ASSERT_EQ(top.groups.at(0).bars.size(), 1u);
    EXPECT_EQ(top.groups[0].bars[0].tag, QStringLiteral("p0_Burger"));
    EXPECT_EQ(top.groups[0].bars[0].orderCount, std::optional<int64_t>(5));
    Chart pie = summaryPieGraph(graph(R"({"data":[{"label":"Cash","value":2.4}]})"));
    EXPECT_EQ(pie.groups.at(0).bars.at(0).color, QStringLiteral("#EEF2F6"));

    // A period tree of two years, the later one first: both draw, the earlier year first.
    Chart merged = chartFromMap(graph(R"({"graphFilters":{"type":"barChart","filtersList":[
        {"key":"year2027","value":"2027","treeLevel":"year","filters":[]},
        {"key":"year2026","value":"2026","treeLevel":"year","filters":[]}]},
        "graphData":{"year2027":{"data":[{"title":"Jan 2027","barValue":[{"tag":"Orders","value":3}]}],"maxValue":3.3},
                     "year2026":{"data":[{"title":"Dec 2026","barValue":[{"tag":"Orders","value":5}]}],"maxValue":5.5}}})"));
    ASSERT_EQ(merged.groups.size(), 2u);
    EXPECT_EQ(merged.groups[0].title, QStringLiteral("Dec 2026"));
    EXPECT_EQ(merged.groups[1].title, QStringLiteral("Jan 2027"));
    EXPECT_DOUBLE_EQ(*merged.maxValue, 5.5);
}

TEST(DashboardCards, ColourTextsTopItemsAndPeriodWording)
{
    for (const char* same : {"#0891B2", "0891b2", "0x0891B2", "FF0891B2"})
        EXPECT_EQ(parseDashboardColor(QString::fromLatin1(same)), QColor::fromRgba(0xFF0891B2)) << same;
    EXPECT_EQ(parseDashboardColor(QStringLiteral("80FF0000")), QColor::fromRgba(0x80FF0000));
    for (const char* grey : {"12345", "GGGGGG", ""})
        EXPECT_EQ(parseDashboardColor(QString::fromLatin1(grey)), QColor::fromRgba(0xFF9E9E9E)) << grey;

    Chart items;
    items.groups = {{QString(),
                     {{QStringLiteral("A"), 0, {}, QStringLiteral("A"), {}, 2, 5},
                      {QStringLiteral("B"), 2, {}, QStringLiteral("B"), {}, std::nullopt, 7}}},
                    {QString(), {{QStringLiteral("A"), 0, {}, QStringLiteral("A"), {}, 1, 1}}}};
    const std::vector<DashboardTopItem> merged = mergeTopProductsList(items);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0], (DashboardTopItem{QStringLiteral("A"), 3, 6, QStringLiteral("A"), {}}));
    EXPECT_EQ(merged[1].tag, QStringLiteral("B"));
    EXPECT_EQ(merged[1].value, 2);
    // The same items as a chart map writes them: a bar without "orderCount" counts its "value",
    // one without "totalQty" its "count".
    const std::vector<DashboardTopItem> read = mergeTopProductsList(chartFromMap(boost::json::parse(R"({"graphFilters":{"type":"topLevelItems",
        "filtersList":[{"key":"summary","value":"Summary","treeLevel":"year","filters":[]}]},
        "graphData":{"summary":{"data":[
          {"title":"","barValue":[{"tag":"A","orderCount":2,"totalQty":5,"name":"A"},{"tag":"B","value":2,"count":7,"name":"B"}]},
          {"title":"","barValue":[{"tag":"A","orderCount":1,"totalQty":1}]}]}}})").as_object()));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].tag, QStringLiteral("A"));
    EXPECT_EQ(read[0].value, 3);
    EXPECT_EQ(read[0].totalQty, 6);
    EXPECT_EQ(read[1].tag, QStringLiteral("B"));
    EXPECT_EQ(read[1].value, 2);
    EXPECT_EQ(read[1].totalQty, 7) << "B's quantity from its count";

    const std::pair<int, const char*> wording[] = {{0, "0 days"},     {1, "1 day"},    {6, "6 days"},
                                                   {7, "1 week"},     {28, "4 weeks"}, {30, "1 month"},
                                                   {180, "6 months"}, {365, "1 year"}, {730, "2 years"}};
    for (const auto& [days, text] : wording)
        EXPECT_EQ(DashboardTopCard::convertDaysToReadableFormat(days), QString::fromLatin1(text)) << days;
    EXPECT_EQ(DashboardTopCard::cardIndex(QStringLiteral("Total Waste")), 4);
    EXPECT_EQ(DashboardTopCard::cardIndex(QStringLiteral("Platform Revenue")), 1);
}

boost::json::object order(const char* created, int64_t total, const char* state = "DELIVERED")
{
    boost::json::object o;
    o["id"] = "o";
    o["createdDate"] = created;
    o["currentState"] = state;
    o["cart"] = boost::json::object{{"cartGrandTotalAmount", total}, {"cartItems", boost::json::array()}};
    return o;
}

TEST(DashboardAggregation, CountsBothPeriodsAndLeavesOutWhatCannotBeRead)
{
    const QTimeZone utc = QTimeZone::utc();
    AggregationInput in;
    in.current = ownerRange(QStringLiteral("1W"), 7, QDate(2026, 3, 10), utc);
    in.previous = previousRange(in.current);
    in.orders = {order("2026-03-05T10:00:00Z", 300), order("2026-03-09T10:00:00Z", 200),
                 order("2026-03-09T11:00:00Z", 999, "CANCELLED"), order("2026-02-28T10:00:00Z", 400)};
    boost::json::object broken = order("2026-03-06T10:00:00Z", 50);
    broken["cart"] = "not a cart";
    in.orders.push_back(broken);
    boost::json::object expense;
    expense["id"] = "e1";
    expense["createdDate"] = "2026-03-04T09:00:00Z";
    expense["amount"] = 100;
    in.expenses = {expense};

    const AggregationResult r = aggregateDashboard(in);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(r.sales.value, QStringLiteral("500"));
    EXPECT_EQ(r.sales.growthPercent, QStringLiteral("25.0")); // 500 against the 400 of the week before
    EXPECT_EQ(r.sales.trend, QStringLiteral("increase"));
    EXPECT_EQ(r.profit.value, QStringLiteral("400"));
    EXPECT_EQ(r.profit.growthPercent, QStringLiteral("0.0")); // 400 against 400
    EXPECT_EQ(r.profit.trend, QStringLiteral("no_change"));
    EXPECT_EQ(r.sales.duration, QStringLiteral("7"));
    EXPECT_TRUE(r.orders.hasData());
}

} // namespace

namespace {

// 100,000 orders are counted on a worker thread: the UI thread's event loop keeps turning (a
// zero-interval timer, as a paint would, fires while the count runs) and the sales are the sum
// of the chosen period's orders.
TEST(DashboardAggregation, AHundredThousandOrdersAreCountedOffTheUiThread)
{
    AggregationInput in;
    in.current = ownerRange(QStringLiteral("1M"), 30, QDate(2026, 6, 30), QTimeZone::utc());
    in.previous = previousRange(in.current);
    const qint64 span = in.previous.from.msecsTo(in.current.to);
    int64_t currentSales = 0;
    for (int i = 0; i < 100000; ++i) {
        const QDateTime at = in.previous.from.addMSecs(span / 100000 * i);
        in.orders.append(order(at.toString(Qt::ISODateWithMs).toUtf8().constData(), 100 + i % 7));
        if (at >= in.current.from)
            currentSales += 100 + i % 7;
    }

    int beats = 0;
    bool finished = false;
    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        if (!finished)
            ++beats;
    });
    heartbeat.start();
    const auto there = testsupport::await(runAggregateDashboardCompute(in));
    finished = true;
    ASSERT_TRUE(there.has_value());
    EXPECT_GT(beats, 0) << "the event loop stood still while the orders were counted";
    EXPECT_EQ(there->sales.value, QLocale(QLocale::English).toString(qlonglong(currentSales)));
    EXPECT_TRUE(there->orders.hasData());
    EXPECT_EQ(there->skipped, 0);
}

} // namespace

namespace {

boost::json::object soldOrder(const char* created, const char* type, const char* state, const char* method, const char* receiver,
                              int64_t total, boost::json::array lines = {})
{
    boost::json::object o;
    o["id"] = std::string("o-") + created;
    o["createdDate"] = created;
    o["orderType"] = type;
    o["currentState"] = state;
    o["paymentMethod"] = method;
    o["receiverInfo"] = boost::json::object{{"id", receiver}};
    o["cart"] = boost::json::object{{"cartGrandTotalAmount", total}, {"productsList", std::move(lines)}};
    return o;
}

boost::json::object line(const char* id, const char* name, int64_t qty)
{
    return {{"id", id},
            {"productName", name},
            {"selectedQuantity", qty},
            {"imageUrls", boost::json::array{std::string(id) + ".png"}}};
}

using dashboard_test::barsOf;

// The dashboard's order charts over three months across New Year, listed out of date order,
// with ties in time, repeat customers, every payment method and a product twice in one order:
// the figures per month, and the very charts the sales histories build from the same orders.
TEST(DashboardAggregation, OrderChartsPerMonthMatchTheSalesHistoriesCharts)
{
    AggregationInput in;
    in.current = ownerRange(QStringLiteral("3M"), 90, QDate(2026, 1, 20), QTimeZone::utc());
    in.previous = previousRange(in.current);
    in.primaryHex = QStringLiteral("#112233");
    in.orders = {
        soldOrder("2026-01-15T12:00:00Z", "ONLINE", "DELIVERED", "CASH", "r1", 100,
                  {line("A", "Apple", 2), line("B", "Bread", 1), line("A", "Apple", 4)}),
        soldOrder("2025-12-10T12:00:00Z", "OFFLINE", "DELIVERED", "CREDIT_CARD", "r2", 200, {line("A", "Apple", 1)}),
        soldOrder("2025-11-15T12:00:00Z", "OFFLINE", "CANCELLED", "CASH", "r1", 300),
        soldOrder("2026-01-05T12:00:00Z", "OFFLINE", "DELIVERED", "BANK_TRANSFER", "r2", 400,
                  {line("B", "Bread", 5), line("A", "Apple", 1)}),
        soldOrder("2025-12-20T12:00:00Z", "ONLINE", "DELIVERED", "VOUCHER", "r3", 50, {line("C", "Cake", 3)}),
        soldOrder("2025-12-10T12:00:00Z", "OFFLINE", "DELIVERED", "CASH", "r2", 10, {line("C", "Cake", 1)}),
        soldOrder("2025-09-01T12:00:00Z", "OFFLINE", "DELIVERED", "CASH", "r1", 700),  // the period before
        soldOrder("2025-01-01T12:00:00Z", "OFFLINE", "DELIVERED", "CASH", "r4", 9000), // in neither period
    };

    const AggregationResult r = aggregateDashboard(in);
    ASSERT_EQ(r.skipped, 0);
    EXPECT_EQ(r.sales.value, QStringLiteral("760"));
    EXPECT_EQ(r.sales.growthPercent, QStringLiteral("8.6")); // 760 against 700

    using Bars = std::map<QString, double>;
    EXPECT_EQ(barsOf(r.orders, "Dec 2025"), (Bars{{QStringLiteral("Online Orders"), 50}, {QStringLiteral("POS Orders"), 210}}));
    EXPECT_EQ(barsOf(r.orders, "Nov 2025"), (Bars{{QStringLiteral("Online Orders"), 0}, {QStringLiteral("POS Orders"), 300}}));
    // r1 first bought in November, r2 (the earlier of two sales at one time) and r3 in December.
    EXPECT_EQ(barsOf(r.newAndRepeatOrders, "Nov 2025"),
              (Bars{{QStringLiteral("New Orders"), 1}, {QStringLiteral("Repetitive Orders"), 0}}));
    EXPECT_EQ(barsOf(r.newAndRepeatOrders, "Dec 2025"),
              (Bars{{QStringLiteral("New Orders"), 2}, {QStringLiteral("Repetitive Orders"), 1}}));
    EXPECT_EQ(barsOf(r.newAndRepeatOrders, "Jan 2026"),
              (Bars{{QStringLiteral("New Orders"), 0}, {QStringLiteral("Repetitive Orders"), 2}}));
    // The cancelled November sale has no cash bar; another method counts in none of the three.
    EXPECT_TRUE(barsOf(r.cashNonCash, "Nov 2025").empty());
    EXPECT_EQ(barsOf(r.cashNonCash, "Dec 2025"),
              (Bars{{QStringLiteral("Cash"), 10}, {QStringLiteral("Credit Card"), 200}, {QStringLiteral("Bank Transfer"), 0}}));
    EXPECT_EQ(barsOf(r.topProducts, "Dec 2025"), (Bars{{QStringLiteral("A"), 1}, {QStringLiteral("C"), 4}}));

    std::vector<Order> shown;
    for (const boost::json::object& map : in.orders) {
        jsonio::ReadStatus status;
        Order o = Order::fromMap(map, status);
        ASSERT_TRUE(status.ok());
        if (o.createdDate >= in.current.from && o.createdDate <= in.current.to)
            shown.push_back(std::move(o));
    }
    EXPECT_EQ(r.orders, chartFromMap(Order::generateFiltersListFromOrders(shown, in.primaryHex, in.current.from.timeZone())));
    EXPECT_EQ(r.newAndRepeatOrders,
              chartFromMap(Order::generateFiltersListFromNewAndRepeatOrders(shown, in.primaryHex, in.current.from.timeZone())));
    EXPECT_EQ(r.cashNonCash, chartFromMap(Order::generateSalesFiltersDataForCashNonCash(shown, in.current.from.timeZone())));
    EXPECT_EQ(r.topProducts, chartFromMap(Order::generateTopLevelProductsFromOrder(shown, in.current.from.timeZone())));
    EXPECT_EQ(r.orders.groups.size(), 3u);
}

// Cards that offer the period get each chart with its tree, built from the chosen period's
// records only; without the ask nothing more is built.
TEST(DashboardAggregation, PeriodTreesComeOnlyWhenAskedAndOnlyFromTheChosenPeriod)
{
    AggregationInput in;
    in.current = ownerRange(QStringLiteral("1M"), 30, QDate(2026, 1, 20), QTimeZone::utc());
    in.previous = previousRange(in.current);
    in.orders = {
        soldOrder("2026-01-15T12:00:00Z", "ONLINE", "DELIVERED", "CASH", "r1", 100, {line("A", "Apple", 2)}),
        soldOrder("2026-01-05T12:00:00Z", "OFFLINE", "DELIVERED", "CREDIT_CARD", "r2", 400, {line("B", "Bread", 5)}),
        soldOrder("2025-12-01T12:00:00Z", "OFFLINE", "DELIVERED", "CASH", "r1", 700, {line("C", "Cake", 1)}), // before
    };
    EXPECT_TRUE(aggregateDashboard(in).periodTrees.empty());

    in.periodTrees = true;
    const AggregationResult r = aggregateDashboard(in);
    std::vector<QString> names;
    for (const auto& [name, tree] : r.periodTrees) {
        names.push_back(name);
        EXPECT_TRUE(tree.contains("graphFilters") && tree.contains("graphData")) << name.toStdString();
    }
    EXPECT_EQ(names,
              (std::vector<QString>{QStringLiteral("cash"), QStringLiteral("expense"), QStringLiteral("orders"),
                                    QStringLiteral("products"), QStringLiteral("repeat"), QStringLiteral("users"),
                                    QStringLiteral("waste")}));
    // The trees' days are those of the period's two sales; the December one only counts as growth.
    const TreeLevels days = treeLevelsOf(r.periodTrees.at(QStringLiteral("orders")));
    EXPECT_EQ(days.days.size(), 2u) << days.days.join(u',').toStdString();
    const TreeLevels sold = treeLevelsOf(r.periodTrees.at(QStringLiteral("products")));
    ASSERT_EQ(sold.months.size(), 1u);
    // The products of the month: Apple and Bread, never the cake sold in December.
    const Chart month = chartOfPeriod(r.periodTrees.at(QStringLiteral("products")), sold.months.front());
    std::set<QString> tags;
    for (const ChartGroup& g : month.groups)
        for (const ChartBar& b : g.bars)
            tags.insert(b.tag);
    EXPECT_EQ(tags, (std::set<QString>{QStringLiteral("A"), QStringLiteral("B")}));
    // The tree's year draws what the chart without it draws.
    EXPECT_EQ(chartFromMap(r.periodTrees.at(QStringLiteral("orders"))), r.orders);
}

// The new-customer chart counts each customer on the UTC calendar of its record, while the other
// charts keep the business's: in a zone five hours ahead, a customer and an expense made at
// 21:30 UTC on 4 January (02:30 on the 5th there) fall on the 4th and the 5th; one at 20:00 UTC
// on 31 January stays in January for the customers and is February's expense.
TEST(DashboardAggregation, TheNewCustomerChartReadsTheUtcCalendarAndTheOtherChartsTheBusinesss)
{
    AggregationInput in;
    in.current = ownerRange(QStringLiteral("1M"), 30, QDate(2024, 2, 2), QTimeZone(5 * 3600));
    in.previous = previousRange(in.current);
    in.periodTrees = true;
    for (const char* at : {"2024-01-04T21:30:00Z", "2024-01-31T20:00:00Z"}) {
        in.customers.push_back(boost::json::object{{"id", std::string("c-") + at}, {"name", "Sana"}, {"createdDate", at}});
        in.expenses.push_back(boost::json::object{{"id", std::string("e-") + at}, {"createdDate", at}, {"amount", 100}});
    }
    const AggregationResult r = aggregateDashboard(in);
    ASSERT_EQ(r.skipped, 0);
    const TreeLevels users = treeLevelsOf(r.periodTrees.at(QStringLiteral("users")));
    EXPECT_EQ(users.months, QStringList{QStringLiteral("Jan2024")});
    EXPECT_EQ(users.days, (QStringList{QStringLiteral("04012024"), QStringLiteral("31012024")}));
    // The day's bars are by the UTC hour.
    const Chart fourth = chartOfPeriod(r.periodTrees.at(QStringLiteral("users")), QStringLiteral("04012024"));
    ASSERT_EQ(fourth.groups.size(), 1u);
    EXPECT_EQ(fourth.groups.front().title, QStringLiteral("09:00 PM"));
    const TreeLevels spent = treeLevelsOf(r.periodTrees.at(QStringLiteral("expense")));
    EXPECT_EQ(spent.months.size(), 2u) << spent.months.join(u',').toStdString();
    EXPECT_EQ(spent.days.size(), 2u);
    EXPECT_FALSE(spent.days.contains(QStringLiteral("04012024"))) << spent.days.join(u',').toStdString();
}

} // namespace
