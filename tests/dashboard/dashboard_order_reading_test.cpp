// The owner's dashboard reads each order's map for the fields its figures need: the money cards
// by the one count of a day's money (sales, refunds on their own day, tax, food cost from the unit
// costs beside the lines), the orders the order's own reader refuses left out and counted, the
// charts' months on the business's clock in zones far from this computer's, and the top products
// told apart by their ids, never their names.
#include "app/base/json/json_read.h"
#include "app/core/utils/app_plateform.h"
#include "app/models/order.h"
#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"
#include "dashboard/chart_bars.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <QtCore/QObject>

#include <functional>
#include <optional>

#include <map>
#include <string>
#include <vector>

namespace dashboard_order_reading_test {

using namespace dashboard;
namespace json = boost::json;

// An order of the chosen week (1 to 7 March 2026 on a UTC clock) unless `created` says otherwise.
json::object sale(const char* id, const char* type, const char* state, int64_t total,
                  const char* created = "2026-03-08T12:00:00Z")
{
    // The defaults make an order with its own receiver and an empty products list. With no lines
    // there is no food cost, so its profit is its total less tax and refunds.
    json::object o;
    o["id"] = id;
    o["createdDate"] = created;
    o["orderType"] = type;
    o["currentState"] = state;
    o["paymentMethod"] = "CASH";
    o["receiverInfo"] = json::object{{"id", std::string("r-") + id}};
    o["cart"] = json::object{{"cartGrandTotalAmount", total}, {"productsList", json::array()}};
    return o;
}

json::object costedLine(const char* id, int64_t qty, json::value unitCost)
{
    json::object line{{"id", id}, {"productName", id}, {"selectedQuantity", qty}};
    // A null cost leaves the key out of the line altogether, which is how the cases below express
    // a product of no known cost.
    if (!unitCost.is_null())
        line["unitCost"] = unitCost;
    return line;
}

// The order is taken by value, so the caller's map stays as it was and the result can be nested in
// other calls. The cart must already be a map, as sale() makes it, because as_object throws on
// another kind.
json::object withLines(json::object order, json::array lines)
{
    order["cart"].as_object()["productsList"] = std::move(lines);
    return order;
}

// Adds or replaces one key at the top level of the map. It serves product lines as well as orders,
// for example to hang "variations" on a costedLine.
json::object with(json::object order, const char* key, json::value value)
{
    order[key] = std::move(value);
    return order;
}

// The counterpart of with() for keys inside the cart, such as the tax and the grand total; it
// needs a cart that is a map.
json::object withCart(json::object order, const char* key, json::value value)
{
    order["cart"].as_object()[key] = std::move(value);
    return order;
}

AggregationInput weekOf(std::vector<json::object> orders)
{
    AggregationInput in;
    // The range is fixed by a given today, 10 March, and not by the computer's clock. Orders of 5
    // to 9 March fall in it, and 1 March does not.
    in.current = ownerRange(QStringLiteral("1W"), 7, QDate(2026, 3, 10), QTimeZone::utc());
    // Derived from the current range, so it has to come after that is set.
    in.previous = previousRange(in.current);
    for (json::object& o : orders)
        in.orders.append(std::move(o));
    return in;
}

// Formats a number with English digit grouping, as the cards show it: 1700 becomes "1,700".
QString amount(int64_t value)
{
    return QLocale(QLocale::English).toString(qlonglong(value));
}

struct MoneyCase {
    const char* name;
    std::vector<json::object> orders;
    int64_t sales;
    std::optional<int64_t> profit; // nothing: "Not known"
};

// Sales are the totals of the orders that count as sold. Profit takes from them the tax, the
// refunds made in the week and the quantity times unit cost of the sold lines. For instance,
// totals of 1200 and 100 with taxes of 200 and 10 give sales of 1,300 and a profit of 1,090.
TEST(DashboardOrderReading, MoneyCardsCountSalesRefundsTaxAndFoodCostOfEachOrder)
{
    const char* before = "2026-03-01T12:00:00Z"; // the week before
    const char* refundedNow = "2026-03-09T08:00:00Z";
    // Till orders count when paid in full: 500 paid less 200 change covers a total of 300, while
    // 600 against 1000 does not. Refunds leave the sales figure alone and lower the profit of the
    // week they fall in: the gross 250 with 50 of tax takes off 200, so 1700 becomes 1500. A
    // refund with neither a time nor a log entry takes nothing off, so 1090 loses only the dated
    // 400.
    const std::vector<MoneyCase> cases = {
        {"a till order paid in part is no sale; one its payment record says paid in full is",
         {with(sale("t1", "OFFLINE", "POS_ACCEPTED", 1000), "paidAmount", 600),
          with(sale("t2", "OFFLINE", "POS_ACCEPTED", 500), "paymentType", "FULL"),
          with(with(sale("t3", "OFFLINE", "POS_ACCEPTED", 300), "paidAmount", 500), "changeAmount", 200)},
         800,
         800},
        {"tax as a whole-number text, and the status in another spelling",
         {withCart(sale("w1", "ONLINE", " delivered ", 1200), "taxCalculatedAmount", "200"),
          withCart(sale("w2", "ONLINE", "Completed", 100), "taxCalculatedAmount", 10)},
         1300,
         1090},
        {"a status that is not a text, a cancelled and an open online order are no sales",
         {sale("w1", "ONLINE", "DELIVERED", 400), with(sale("w2", "ONLINE", "DELIVERED", 900), "currentState", 5),
          sale("w3", "ONLINE", "CANCELLED", 700), sale("w4", "ONLINE", "ACCEPTED", 600)},
         400,
         400},
        {"a sale of the week before refunded this week",
         {with(sale("w1", "ONLINE", "DELIVERED", 800, before), "refundSummary",
               json::object{{"refundedAt", refundedNow}, {"netRefund", 300}, {"refundTax", 0}})},
         0,
         -300},
        {"a sale of this week refunded after it, and one refunded by its gross amount alone",
         {with(sale("w1", "ONLINE", "DELIVERED", 700), "refundSummary",
               json::object{{"refundedAt", "2026-03-20T08:00:00Z"}, {"netRefund", 700}}),
          with(sale("w2", "ONLINE", "DELIVERED", 1000), "refundSummary",
               json::object{{"refundedAt", refundedNow}, {"refundAmount", 250}, {"refundTax", 50}})},
         1700,
         1500},
        {"a refund without a time of its own is dated by the status log",
         {with(with(sale("t1", "OFFLINE", "DELIVERED", 1000), "refundSummary", json::object{{"netRefund", 400}}), "statusLogs",
               json::array{json::object{{"orderStatus", "REFUNDED"}, {"orderStatusModifiedDate", refundedNow}}}),
          with(sale("t2", "OFFLINE", "DELIVERED", 90), "refundSummary", json::object{{"netRefund", 90}})},
         1090,
         690},
        {"unit costs beside the lines, a fraction among them",
         {withLines(sale("w1", "ONLINE", "DELIVERED", 1000), {costedLine("a", 2, 12.5), costedLine("b", 3, 100)}),
          withLines(sale("w2", "ONLINE", "DELIVERED", 100, before), {costedLine("a", 1, 40)})},
         1000,
         675},
        {"a sold line of no known cost makes the profit not known",
         {withLines(sale("w1", "ONLINE", "DELIVERED", 1000), {costedLine("a", 2, 10), costedLine("b", 1, nullptr)})},
         1000,
         std::nullopt},
        {"a cost given as text is no cost",
         {withLines(sale("w1", "ONLINE", "DELIVERED", 1000), {costedLine("a", 2, "10")})},
         1000,
         std::nullopt},
        {"an uncosted line of no quantity, of a cancelled order or of the week before leaves the profit known",
         {withLines(sale("w1", "ONLINE", "DELIVERED", 500), {costedLine("a", 0, nullptr), costedLine("b", 1, 20)}),
          withLines(sale("w2", "ONLINE", "CANCELLED", 900), {costedLine("c", 4, nullptr)}),
          withLines(sale("w3", "ONLINE", "DELIVERED", 900, before), {costedLine("d", 4, nullptr)})},
         500,
         480},
        {"a line sold by its variants costs its own quantity",
         {withLines(sale("w1", "ONLINE", "DELIVERED", 600),
                    {with(costedLine("p", 3, 10), "variations",
                          json::object{{"combinedVariants",
                                        json::array{json::object{{"id", "L"}, {"selectedQuantity", 2}},
                                                    json::object{{"id", "S"}, {"selectedQuantity", 1}}}}})})},
         600,
         570},
        {"an item of the list that is not a map is a product of nothing",
         {withLines(sale("w1", "ONLINE", "DELIVERED", 250), {json::value(7), costedLine("a", 1, 50)})},
         250,
         200},
    };
    // Food cost follows the line's own quantity: 2 at 12.5 and 3 at 100 cost 325, which leaves 675
    // of 1000. A line sold as variants L and S, 2 and 1 of them, costs its quantity of 3 once, 30
    // in all.
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AggregationResult r = aggregateDashboard(weekOf(c.orders));
        // Odd values in these cases, such as a numeric status or a product that is not a map, must
        // not get the order refused; otherwise a matching figure could come from an order that was
        // left out.
        ASSERT_EQ(r.skipped, 0);
        EXPECT_EQ(r.sales.value, amount(c.sales));
        // An empty optional stands for the text the card shows when the cost of a sold line is
        // missing or is not a number.
        EXPECT_EQ(r.profit.value, c.profit ? amount(*c.profit) : QStringLiteral("Not known"));
    }
}

// An order the order's own reader refuses is left out of every figure and counted; one it reads
// with a value of another kind where that kind is allowed stays in.
TEST(DashboardOrderReading, WhatTheOrderReaderRefusesIsLeftOutAndCounted)
{
    // The default of 200 is the good order's 100 plus the row's own 100. Rows that are read but
    // sell nothing, as with an open status or no cart, state 100 instead.
    struct Row {
        const char* name;
        json::object order;
        bool refused;
        int64_t sales = 200; // with the good order's 100
    };
    // The base that each row changes in one place, so a refusal can only come from that one value.
    const json::object good = withLines(sale("w1", "ONLINE", "DELIVERED", 100), {costedLine("a", 1, 10)});
    // Works on a copy of the good order and changes its first product line, leaving `good` itself
    // intact for the other rows.
    auto line = [&](const char* key, json::value v) {
        json::object o = good;
        o["cart"].as_object()["productsList"].as_array()[0].as_object()[key] = std::move(v);
        return o;
    };
    const Row rows[] = {
        {"a date that does not read", with(good, "createdDate", "the third of March"), true},
        {"a type that is not a text", with(good, "orderType", 7), true},
        {"a payment method that is not a text", with(good, "paymentMethod", true), true},
        {"a payment type that is not a text", with(good, "paymentType", json::array()), true},
        {"a paid amount with a fraction", with(good, "paidAmount", 1.5), true},
        {"a change given as text", with(good, "changeAmount", "20"), true},
        {"a receiver that is not a map", with(good, "receiverInfo", "r1"), true},
        {"a receiver's id that is not a text", with(good, "receiverInfo", json::object{{"id", 5}}), true},
        {"a cart that is not a map", with(good, "cart", "full"), true},
        {"a grand total given as text", withCart(good, "cartGrandTotalAmount", "100"), true},
        {"a discount with a fraction", withCart(good, "discount", 2.5), true},
        {"a tax with a fraction", withCart(good, "taxCalculatedAmount", "12.5"), true},
        {"a products list that is a map", withCart(good, "productsList", json::object()), true},
        {"a product's id that is not a text", line("id", 12), true},
        {"a product's name that is not a text", line("productName", 3), true},
        {"variations that are not a map", line("variations", "L"), true},
        {"a status of another kind (\"5\", an open order)", with(good, "currentState", 5), false, 100},
        {"a tax as a whole-number text", withCart(good, "taxCalculatedAmount", "12"), false},
        {"a quantity as text", line("selectedQuantity", "2"), false},
        {"no receiver", with(good, "receiverInfo", nullptr), false},
        {"no cart (nothing sold)", with(good, "cart", nullptr), false, 100},
        {"an image list with a number", line("imageUrls", json::array{5, "a.png"}), false},
        {"one image as a text", line("imageUrls", " a.png "), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row is first checked against Order::fromMap alone. This ties the dashboard's reading
        // to the model's: when one of the two changes what it accepts, the row fails and shows
        // which side moved.
        jsonio::ReadStatus status;
        (void)Order::fromMap(row.order, status);
        ASSERT_EQ(!status.ok(), row.refused) << "the order's own reader";
        // The good order is counted beside the row's order, so a refusal must cost only the
        // refused one and not the whole count. Both carry the same id, and an accepted sale still
        // adds its own 100.
        const AggregationResult r = aggregateDashboard(weekOf({good, row.order}));
        EXPECT_EQ(r.skipped, row.refused ? 1 : 0);
        EXPECT_EQ(r.sales.value, amount(row.refused ? 100 : row.sales));
    }
}

using dashboard_test::barsOf;

// Turns a wall-clock time in `zone` into UTC text. In Kiritimati 00:30 on 1 June becomes 10:30 on
// 31 May, and in Pago Pago 23:30 on 31 May becomes 10:30 on 1 June, so the UTC date names the
// wrong month in both.
std::string utcText(const QDate& day, const QTime& time, const QTimeZone& zone)
{
    return QDateTime(day, time, zone).toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// A week across the end of May on a business clock fourteen hours ahead of UTC and on one eleven
// hours behind it (this computer keeps a third zone): each order falls in the month and the
// period of the business's own day, and a refund on the business's 1 June of a sale of the week
// before counts this week.
TEST(DashboardOrderReading, MonthsAndPeriodsAreTheBusinesssDaysInFarZones)
{
    for (const char* zoneId : {"Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        SCOPED_TRACE(zoneId);
        const QTimeZone zone(zoneId);
        // Fails here when the system's time zone data lacks the zone, before any figure is
        // computed on a wrong clock.
        ASSERT_TRUE(zone.isValid());
        // Returns a temporary string. The c_str() calls below are valid because sale() copies the
        // text into its map before the full expression ends.
        auto at = [&](int month, int day, int hour, int minute) {
            return utcText(QDate(2026, month, day), QTime(hour, minute), zone);
        };
        AggregationInput in;
        in.current = ownerRange(QStringLiteral("1W"), 7, QDate(2026, 6, 2), zone);
        in.previous = previousRange(in.current);
        // The edges of the range are tested to the minute: 23:59 on 2 June still belongs to the
        // week, and 00:00 on 3 June does not. The 4000 of that order would stand out in any figure
        // it leaked into.
        const std::vector<json::object> orders = {
            sale("may-last", "ONLINE", "DELIVERED", 100, at(5, 31, 23, 30).c_str()),
            sale("june-first", "OFFLINE", "DELIVERED", 20, at(6, 1, 0, 30).c_str()),
            sale("today-last", "ONLINE", "DELIVERED", 3, at(6, 2, 23, 59).c_str()),
            sale("tomorrow", "ONLINE", "DELIVERED", 4000, at(6, 3, 0, 0).c_str()),
            with(sale("week-before", "OFFLINE", "DELIVERED", 500, at(5, 20, 12, 0).c_str()), "refundSummary",
                 json::object{{"refundedAt", at(6, 1, 0, 10)}, {"netRefund", 50}}),
            with(sale("refunded-tomorrow", "OFFLINE", "DELIVERED", 7, at(6, 2, 10, 0).c_str()), "refundSummary",
                 json::object{{"refundedAt", at(6, 3, 0, 5)}, {"netRefund", 7}}),
        };
        for (const json::object& o : orders)
            in.orders.append(o);

        const AggregationResult r = aggregateDashboard(in);
        ASSERT_EQ(r.skipped, 0);
        // 100, 20, 3 and 7 were sold in the week.
        EXPECT_EQ(r.sales.value, QStringLiteral("130"));
        // The 50 refunded on 1 June comes off 130, although its sale lies in the week before. The
        // 7 refunded on 3 June does not, since that day is past the range.
        EXPECT_EQ(r.profit.value, QStringLiteral("80"));
        EXPECT_EQ(r.sales.growthPercent, QStringLiteral("-74.0")); // 130 against 500
        using Bars = std::map<QString, double>;
        // The sale of 500 on 20 May is in the same month but outside the week, so the POS bar of
        // May stays at 0.
        EXPECT_EQ(barsOf(r.orders, "May 2026"),
                  (Bars{{QStringLiteral("Online Orders"), 100}, {QStringLiteral("POS Orders"), 0}}));
        // The 27 is the 20 of 1 June and the 7 of 2 June; the later refund of that 7 does not
        // lower the bar.
        EXPECT_EQ(barsOf(r.orders, "Jun 2026"), (Bars{{QStringLiteral("Online Orders"), 3}, {QStringLiteral("POS Orders"), 27}}));
        EXPECT_EQ(r.orders.groups.size(), 2u);
    }
}

// These lines carry no unitCost, so they serve the products chart and not the profit.
json::object namedLine(const char* id, const char* name, int64_t qty, const char* image)
{
    return {{"id", id}, {"productName", name}, {"selectedQuantity", qty}, {"imageUrls", json::array{"", image}}};
}

// Two products of one name are two bars; one product renamed between orders is one bar, named and
// pictured as its first order had it; a variant is a product of its own.
TEST(DashboardOrderReading, TopProductsAreToldApartByTheirIdsNotTheirNames)
{
    // p1 sells 1 and then 5, which makes 6 under its first name. In the third order the line's own
    // quantity of 1 is not added to p1; its variant L counts instead, as p1_L with 4. That order
    // is cancelled and still counts here, unlike in the money cards.
    AggregationInput in = weekOf({
        withLines(sale("w1", "ONLINE", "DELIVERED", 10, "2026-03-05T12:00:00Z"),
                  {namedLine("p1", "Tea", 1, "tea.png"), namedLine("p2", "Tea", 2, "tea2.png")}),
        withLines(sale("w2", "ONLINE", "DELIVERED", 10, "2026-03-06T12:00:00Z"),
                  {namedLine("p1", "Chai", 5, "chai.png"), namedLine("p3", "Tea", 1, "tea3.png")}),
        withLines(sale("w3", "ONLINE", "CANCELLED", 10, "2026-03-07T12:00:00Z"),
                  {with(namedLine("p1", "Tea", 1, "tea.png"), "variations",
                        json::object{
                            {"combinedVariants",
                             json::array{json::object{{"id", "L"}, {"combinedTitle", "Large tea"}, {"selectedQuantity", 4}}}}})}),
    });
    const AggregationResult r = aggregateDashboard(in);
    ASSERT_EQ(r.skipped, 0);
    ASSERT_EQ(r.topProducts.groups.size(), 1u);
    // Only the fields that tell the products apart are copied out, and the defaulted comparison
    // lets whole vectors be compared and a mismatch fail at once.
    struct Seen {
        QString tag;
        double qty;
        QString name;
        QString image;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (const ChartBar& b : r.topProducts.groups[0].bars)
        seen.push_back({b.tag, b.value, b.name, b.imageUrl});
    // The position matters too: the bars run from the largest quantity to the smallest. The
    // variant has its own title but the picture of the product it belongs to.
    const std::vector<Seen> expected = {
        {QStringLiteral("p1"), 6, QStringLiteral("Tea"), QStringLiteral("tea.png")},
        {QStringLiteral("p1_L"), 4, QStringLiteral("Large tea"), QStringLiteral("tea.png")},
        {QStringLiteral("p2"), 2, QStringLiteral("Tea"), QStringLiteral("tea2.png")},
        {QStringLiteral("p3"), 1, QStringLiteral("Tea"), QStringLiteral("tea3.png")},
    };
    EXPECT_EQ(seen, expected);

    // The same orders go through the full Order model and its own products chart, and the two
    // results must be equal, so the quicker reading of the raw maps cannot drift from the model.
    std::vector<Order> shown;
    for (const json::object& map : in.orders) {
        jsonio::ReadStatus status;
        shown.push_back(Order::fromMap(map, status));
        ASSERT_TRUE(status.ok());
    }
    // The model's chart gets the time zone of the range, so both sides date the orders on the same
    // clock.
    EXPECT_EQ(r.topProducts, chartFromMap(Order::generateTopLevelProductsFromOrder(shown, in.current.from.timeZone())));
}

// Where the count stays on the UI thread (the desktop build), the window gets its turn while the
// orders are read, once every 48 of them, and the figures are those of the count in one go.
TEST(DashboardOrderReading, OnTheUiThreadTheWindowGetsItsTurnEvery48Orders)
{
    // The flag is global to the program, so its value is kept and put back after the count.
    const bool wasLarge = AppPlateform::isWebOrDesktopPlateform;
    AppPlateform::isWebOrDesktopPlateform = true;
    // 150 orders pass the mark of 48 three times, at 48, 96 and 144, and leave a rest of 6.
    // Totals, quantities and products vary so that an order lost or counted twice at a pause
    // changes the figures.
    std::vector<json::object> orders;
    for (int i = 0; i < 150; ++i)
        orders.push_back(withLines(sale(("o" + std::to_string(i)).c_str(), "ONLINE", "DELIVERED", 10 + i % 7,
                                        "2026-03-05T12:00:00Z"),
                                   {costedLine(i % 2 ? "p1" : "p2", 1 + i % 3, 4)}));
    const AggregationInput in = weekOf(orders);
    // The count in one go, taken as the reference for the paced one.
    const AggregationResult direct = aggregateDashboard(in);

    // A probe queued again each time it runs counts the turns the window gets during the count.
    bool finished = false;
    int turns = 0;
    // The receiver of the queued calls. Qt drops calls still pending for a destroyed object, and
    // it is declared after `finished` and `turns`, so a last probe left in the queue cannot run
    // once those are gone.
    QObject context;
    // A std::function, since the probe has to name itself to be queued again; it is captured by
    // reference and must outlive the wait below.
    std::function<void()> queueProbe = [&] {
        QMetaObject::invokeMethod(
            &context,
            [&] {
                // Ends the chain. Without this the probe would queue itself again for as long as
                // events are processed.
                if (finished)
                    return;
                ++turns;
                queueProbe();
            },
            Qt::QueuedConnection);
    };
    // Sets `finished` as soon as the count returns, so turns taken later are not added. The lambda
    // is a named local because the coroutine reaches its captures through it while suspended.
    auto counted = [&]() -> QCoro::Task<AggregationResult> {
        AggregationResult r = co_await runAggregateDashboardCompute(in);
        finished = true;
        co_return r;
    };
    // Queued before the count starts, so a probe is already waiting when the count first gives
    // way.
    queueProbe();
    const std::optional<AggregationResult> paced = testsupport::await(counted());
    // Falls back to an empty result so that nothing here returns early; whether there was a result
    // is asserted after the flag is restored.
    AggregationResult shown = paced.value_or(AggregationResult{});
    // Restored before the first ASSERT, which would leave the function on failure and pass the
    // changed flag on to other tests.
    AppPlateform::isWebOrDesktopPlateform = wasLarge;
    ASSERT_TRUE(paced.has_value());
    EXPECT_GE(turns, 4) << "once before it starts, then at the 48th, 96th and 144th order";
    // The upper bound catches a count that pauses too often, for instance after each order, which
    // would give about 150 turns.
    EXPECT_LE(turns, 5);
    // Pausing must not change the outcome: cards, charts and the number of orders left out equal
    // those of the count in one go.
    EXPECT_EQ(shown.sales, direct.sales);
    EXPECT_EQ(shown.profit, direct.profit);
    EXPECT_EQ(shown.orders, direct.orders);
    EXPECT_EQ(shown.topProducts, direct.topProducts);
    EXPECT_EQ(shown.skipped, direct.skipped);
}

} // namespace dashboard_order_reading_test
