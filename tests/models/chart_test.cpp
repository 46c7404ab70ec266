/*
 * Builds orders in memory and checks the chart objects and growth figures computed from them. A
 * chart has two halves: graphFilters, a nested tree of periods to choose from, and graphData, the
 * bars stored under each period's key. Order moments are held in UTC, and the time zone passed to
 * a chart call decides which hour, day and week they fall in. The machine's time zone and the
 * default locale are process-wide, so a test that depends on them sets them before building its
 * chart or keys.
 */
#include "app/base/json/json_write.h"
#include "app/models/chart_periods.h"
#include "app/models/order.h"
#include "model_test_util.h"

#include <QtCore/QLocale>

#include <ctime>

using namespace modeltest;
using namespace jsonio;

namespace {

// Runs a test in a fixed time zone of the machine and restores the old one after it.
class InZone {
public:
    // Both members are read before the body overwrites TZ. The flag is needed because qgetenv
    // gives an empty array for an unset variable and for an empty one alike, and the destructor
    // must restore the right one of the two.
    explicit InZone(const char* tz) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", tz);
        // The C library keeps its own copy of the zone settings, so it has to be told to read TZ
        // again after each change.
        tzset();
    }
    // Runs on every way out of the test, including the early return of a failed ASSERT, so later
    // tests do not inherit the zone.
    ~InZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

// The defaults make a delivered order of customer c1, so a test names a state or customer only
// where it matters. The moment is stored in UTC: the zone it was given in is lost, the instant is
// not.
Order order(const QDateTime& created, const char* type, const char* method, int64_t total, const char* state = "DELIVERED",
            const char* customer = "c1")
{
    Order o = Order::empty();
    o.createdDate = created.toUTC();
    o.orderType = type;
    o.paymentMethod = method;
    o.currentState = state;
    o.receiverInfo.id = customer;
    o.cart.cartGrandTotalAmount = total;
    return o;
}

// The result refers into the chart, so the chart must be a named object that outlives it; a
// temporary would leave the reference dangling. A missing period key makes at() throw, which fails
// the test.
const Object& node(const Object& chart, const char* key)
{
    return chart.at("graphData").as_object().at(key).as_object();
}

TEST(OrderCharts, EmptyListsGiveAnEmptyChart)
{
    const auto expected = R"({"graphFilters":{"type":"barChart","filtersList":[]},"graphData":{}})";
    EXPECT_EQ(toJsonText(Order::generateFiltersListFromOrders({}, "#123456", QTimeZone::utc())), expected);
    // A list with nothing delivered in it gives the same chart as an empty list, with no zero bars
    // for the pending order's period.
    const std::vector<Order> pending{order(QDateTime::currentDateTimeUtc(), "OFFLINE", "CASH", 5, "PENDING")};
    EXPECT_EQ(toJsonText(Order::generateSalesFiltersDataForCashNonCash(pending, QTimeZone::utc())), expected);
}

// The bars are the business's hours and days, handed in as its zone, on a device set to a zone
// far from it: two devices show one business's sales in the same bars.
TEST(OrderCharts, BucketsAreTheBusinessHoursAndWeeksOfTheMonth)
{
    QLocale::setDefault(QLocale::c());
    // In this notation the number is the distance west of Greenwich, so the device runs ten hours
    // behind UTC and fifteen behind the business.
    InZone device("HST10");
    const QTimeZone karachi(5 * 3600);
    // 02:30 in Karachi on 29 March 2024 is 21:30 UTC the day before, 11:30 on the 28th on the device.
    const QDateTime late(QDate(2024, 3, 29), QTime(2, 30), karachi);
    ASSERT_EQ(late.toUTC().time().hour(), 21);
    // The first two orders, 02:30 and 02:40, share an hour. The third lies on the first day of the
    // month, which gives the chart a second day and a second week.
    const std::vector<Order> orders{order(late, "ONLINE", "CASH", 300), order(late.addSecs(600), "OFFLINE", "CASH", 200),
                                    order(QDateTime(QDate(2024, 3, 1), QTime(0, 30), karachi), "OTHER", "CASH", 50)};
    const Object chart = Order::generateFiltersListFromOrders(orders, "#ABCDEF", karachi);
    const Object& data = chart.at("graphData").as_object();
    // An hour's key is the hour as four digits followed by day, month and year.
    EXPECT_TRUE(data.contains("0200"
                              "29032024"));
    EXPECT_TRUE(data.contains("0000"
                              "01032024"));
    EXPECT_TRUE(data.contains("week5Mar2024"));
    EXPECT_TRUE(data.contains("week1Mar2024"));
    // This would be the key had the order been placed by its UTC moment.
    EXPECT_FALSE(data.contains("2100"
                               "28032024"));

    // Both orders of the hour add up in one bar of their day.
    const Array& dayBars = node(chart, "29032024").at("data").as_array();
    ASSERT_EQ(dayBars.size(), 1u);
    const Object& bar = dayBars[0].as_object();
    EXPECT_EQ(bar.at("title").as_string(), "02:00 AM");
    // The bar keeps the channels apart: ONLINE first with 300, OFFLINE second with 200.
    EXPECT_EQ(bar.at("barValue").as_array()[0].as_object().at("value").as_int64(), 300);
    EXPECT_EQ(bar.at("barValue").as_array()[1].as_object().at("value").as_int64(), 200);
    EXPECT_EQ(bar.at("barValue").as_array()[1].as_object().at("color").as_string(), "#ABCDEF");
    // The hour's values add up to 300 + 200 = 500, and maxValue stands a tenth above that sum.
    EXPECT_DOUBLE_EQ(node(chart, "29032024").at("maxValue").as_double(), 550.0);

    // The month's bars: newest week first; an order of another channel gives zero bars.
    const Array& monthBars = node(chart, "Mar2024").at("data").as_array();
    ASSERT_EQ(monthBars.size(), 2u);
    // Week 1 has index 0 although the orders were given with the week 5 ones first.
    EXPECT_EQ(monthBars[0].as_object().at("key").as_string(), "week1Mar2024");
    EXPECT_EQ(monthBars[0].as_object().at("title").as_string(), "Week 1 Mar 2024");
    const Array& year = chart.at("graphFilters").as_object().at("filtersList").as_array();
    ASSERT_EQ(year.size(), 1u);
    EXPECT_EQ(year[0].as_object().at("key").as_string(), "year2024");
    // Walks down the tree by first entries: year, month, week and day, ending at the day's hours.
    // An hour is a leaf and carries no "filters" key at all, rather than an empty list.
    const Array& hours = year[0]
                             .as_object()
                             .at("filters")
                             .as_array()[0]
                             .as_object()
                             .at("filters")
                             .as_array()[0]
                             .as_object()
                             .at("filters")
                             .as_array()[0]
                             .as_object()
                             .at("filters")
                             .as_array();
    ASSERT_EQ(hours.size(), 1u);
    EXPECT_FALSE(hours[0].as_object().contains("filters"));
}

TEST(OrderCharts, NewAndRepeatCashAndTopProducts)
{
    QLocale::setDefault(QLocale::c());
    const QDateTime t0(QDate(2024, 5, 10), QTime(12, 0), QTimeZone::utc());
    // Listed newest first: the earliest order of a customer is the new one.
    const std::vector<Order> orders{order(t0.addSecs(60), "ONLINE", "CREDIT_CARD", 100, "DELIVERED", "c1"),
                                    order(t0, "ONLINE", "CASH", 400, "DELIVERED", "c1"),
                                    order(t0.addSecs(120), "ONLINE", "VOUCHER", 900, "DELIVERED", "c2"),
                                    order(t0.addSecs(180), "ONLINE", "CASH", 700, "PENDING", "c3")};
    // This chart counts orders instead of adding up money. The earliest orders of c1, c2 and c3
    // make three new ones, with c3's pending order included, and c1's second order is the one
    // repeat.
    const Object repeat = Order::generateFiltersListFromNewAndRepeatOrders(orders, "#000000", QTimeZone::utc());
    const Array& items = node(repeat, "10052024").at("data").as_array()[0].as_object().at("barValue").as_array();
    EXPECT_EQ(items[0].as_object().at("tag").as_string(), "Repetitive Orders");
    EXPECT_EQ(items[0].as_object().at("value").as_int64(), 1);
    EXPECT_EQ(items[1].as_object().at("value").as_int64(), 3);

    // Only delivered money counts here, so c3's pending 700 is missing from the cash bar and 400
    // remains. The delivered voucher of 900 shows in none of the three bars checked.
    const Object cash = Order::generateSalesFiltersDataForCashNonCash(orders, QTimeZone::utc());
    const Array& money = node(cash, "10052024").at("data").as_array()[0].as_object().at("barValue").as_array();
    EXPECT_EQ(money[0].as_object().at("value").as_int64(), 400);
    EXPECT_EQ(money[1].as_object().at("value").as_int64(), 100);
    EXPECT_EQ(money[2].as_object().at("value").as_int64(), 0);

    std::vector<Order> sold{order(t0, "OFFLINE", "CASH", 1), order(t0.addSecs(30), "OFFLINE", "CASH", 1)};
    Product tea = Product::empty();
    tea.id = "tea";
    tea.productName = "Tea";
    tea.selectedQuantity.set(1);
    Product sized = tea;
    sized.id = "cup";
    CombinedVariant large = CombinedVariant::empty();
    large.id = "L";
    large.combinedTitle = "Cup(L)";
    large.selectedQuantity.set(4);
    CombinedVariant small = large;
    small.id = "S";
    small.selectedQuantity.set(0);
    // A product with variants is charted by its variants. The large one has 4 selected and gets a
    // bar; the small one has 0 and gets none, and neither does the quantity of 1 that the product
    // copied from tea.
    sized.variations.combinedVariants = {large, small};
    sold[0].cart.productsList = {tea, sized};
    // Tea is listed twice in one order and once in the other, so its bar must add up 1 + 1 + 1 =
    // 3. That places it after the large cup with 4.
    sold[1].cart.productsList = {tea, tea};
    const Object top = Order::generateTopLevelProductsFromOrder(sold, QTimeZone::utc());
    const Array& bars = node(top, "10052024").at("data").as_array()[0].as_object().at("barValue").as_array();
    ASSERT_EQ(bars.size(), 2u);
    // The tag joins the product id and the variant id, so two sizes of one product stay separate
    // bars.
    EXPECT_EQ(bars[0].as_object().at("tag").as_string(), "cup_L");
    EXPECT_EQ(bars[0].as_object().at("name").as_string(), "Cup(L)");
    EXPECT_EQ(bars[1].as_object().at("value").as_int64(), 3);
}

TEST(OrderCharts, SaleGrowthOfDeliveredOrders)
{
    const QDateTime start(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC), end = start.addDays(7);
    struct Case {
        int64_t previous, current;
        const char* percent;
        const char* trend;
        const char* value;
    };
    // The percentage is the change over the previous sum: (250 - 200) / 200 gives 25.0, and (100 -
    // 300) / 300 gives -66.7 after rounding to one decimal. With a previous sum of 0 there is
    // nothing to divide by, so the result is fixed: 100.0 as new_growth when there are sales now,
    // 0.0 as no_data when there are none.
    const Case cases[] = {{200, 250, "25.0", "increase", "250"},   {200, 150, "-25.0", "decrease", "150"},
                          {200, 200, "0.0", "no_change", "200"},   {0, 500, "100.0", "new_growth", "500"},
                          {0, 0, "0.0", "no_data", "0"},           {300, 100, "-66.7", "decrease", "100"},
                          {1000, 1234567, "123356.7", "increase", "1,234,567"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " -> " + std::to_string(c.current));
        // An order that is not delivered adds nothing, in either period.
        std::vector<Order> orders{order(start.addDays(-3), "OFFLINE", "CASH", c.previous),
                                  order(start.addDays(2), "OFFLINE", "CASH", c.current),
                                  order(start.addDays(2), "OFFLINE", "CASH", 999, "PENDING"),
                                  order(start.addDays(-2), "OFFLINE", "CASH", 999, "CANCELLED")};
        // The previous period is as long as the current one and ends where it starts, here the
        // seven days before 1 March. The orders three days before and two days after the start
        // therefore fall on either side.
        const auto g = Order::calculateSaleGrowth(end, orders, start);
        EXPECT_EQ(g.at("growthPercent").as_string(), c.percent);
        EXPECT_EQ(g.at("trend").as_string(), c.trend);
        EXPECT_EQ(g.at("value").as_string(), c.value);
        EXPECT_EQ(g.at("duration").as_string(), "7");
        EXPECT_EQ(g.at("title").as_string(), "Total Sales");
        EXPECT_EQ(g.at("icon").as_string(), "assets/common/images/ic_sale_top_card.png");
        EXPECT_EQ(g.at("growthColor").as_string(), "#212121");
    }
    // An order exactly on a boundary belongs to neither period; the instants are compared, so an
    // order written in another zone counts by its moment.
    const std::vector<Order> edges{order(start, "OFFLINE", "CASH", 100), order(end, "OFFLINE", "CASH", 1000),
                                   order(start.addDays(-7), "OFFLINE", "CASH", 10),
                                   order(start.addSecs(1).toOffsetFromUtc(5 * 3600), "OFFLINE", "CASH", 40)};
    const auto g = Order::calculateSaleGrowth(end, edges, start);
    // Only the order one second after the start counts. The trend shows that the previous sum is
    // 0, so neither the 10 at its beginning nor the 100 at the shared boundary was added to it.
    EXPECT_EQ(g.at("value").as_string(), "40");
    EXPECT_EQ(g.at("trend").as_string(), "new_growth");
}

// The period keys are the same whatever language the desktop runs in: the month in a key is the
// English abbreviation the back end also writes, while the labels are for reading.
TEST(ChartPeriodKeys, MonthKeysDoNotFollowTheDesktopLanguage)
{
    struct Case {
        QLocale locale;
        QDate day;
        const char* monthKey;
        const char* weekKey;
    };
    // German and French write these months differently from English, so a key built with the
    // default locale would fail in those rows.
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), QDate(2026, 12, 29), "Dec2026", "week5Dec2026"},
        {QLocale(QLocale::French, QLocale::France), QDate(2024, 2, 10), "Feb2024", "week2Feb2024"},
        {QLocale(QLocale::Urdu, QLocale::Pakistan), QDate(2024, 3, 1), "Mar2024", "week1Mar2024"},
        {QLocale::c(), QDate(2025, 5, 31), "May2025", "week5May2025"},
    };
    const QTimeZone zone = QTimeZone::utc();
    for (const Case& c : cases) {
        // keysOf is given no locale, so the default one is the only way a language could reach the
        // keys.
        QLocale::setDefault(c.locale);
        const chart_periods::PeriodKeys k = chart_periods::keysOf(QDateTime(c.day, QTime(12, 0), zone), zone);
        EXPECT_EQ(k.monthKey.toStdString(), c.monthKey) << c.locale.name().toStdString();
        EXPECT_EQ(k.weekKey.toStdString(), c.weekKey) << c.locale.name().toStdString();
    }
    // The default locale outlives the test. The loop uses only EXPECT checks, which do not return
    // early, so a failed row still gets here.
    QLocale::setDefault(QLocale::c());
}

// The chart a drill-down hands its screen holds the year tree as its filters and the entries by
// period key as its data, each as given; no tree and no data still give a bar chart.
TEST(ChartPeriodKeys, TheBarChartHoldsTheYearTreeAndTheGraphEntries)
{
    jsonio::Array years;
    years.push_back(jsonio::Object{{"key", "2026"}, {"label", "2026"}});
    jsonio::Object graphData{{"2026", jsonio::Object{{"data", jsonio::Array{}}}}};
    const jsonio::Object chart = chart_periods::barChartOf(years, graphData);
    ASSERT_EQ(chart.size(), 2u);
    const jsonio::Object& filters = chart.at("graphFilters").as_object();
    EXPECT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters.at("type").as_string(), "barChart");
    EXPECT_EQ(filters.at("filtersList").as_array(), years);
    EXPECT_EQ(chart.at("graphData").as_object(), graphData);

    // Both parts are present even when empty, so a screen can look them up without first checking
    // that the keys exist.
    const jsonio::Object empty = chart_periods::barChartOf({}, {});
    EXPECT_EQ(empty.at("graphFilters").as_object().at("type").as_string(), "barChart");
    EXPECT_TRUE(empty.at("graphFilters").as_object().at("filtersList").as_array().empty());
    EXPECT_TRUE(empty.at("graphData").as_object().empty());
}

} // namespace
