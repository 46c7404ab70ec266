/*
 * Checks how the cost of a composite product develops over time, given the purchase history and
 * the present average cost of its components. The timeline builder takes the components, a stock
 * map, a history keyed by product id and the present moment, and returns points that hold a total,
 * the cost lines behind it and the name of the product that triggered them. Unit and line costs
 * are in minor units and totals in whole units, a hundred to one. The present moment is passed in
 * as a fixed value, so comparisons by date give the same result on any day.
 */
#include "app/core/inventory/composite_inventory_cost_breakdown.h"
#include "app/core/inventory/stock_map.h"
#include "app/models/composite_product_info.h"
#include "app/models/inventory.h"

#include <gtest/gtest.h>

namespace {

// Every purchase in these tests lies before this moment, the nearest one an hour earlier on the
// same date, so both "today" and "an earlier day" can be tested.
const QDateTime kNow(QDate(2024, 6, 10), QTime(15, 0), Qt::UTC);

CompositeProductInfo component(const char* id, const char* name, int64_t quantity)
{
    CompositeProductInfo c;
    c.productId = QString::fromLatin1(id);
    c.productName = QString::fromLatin1(name);
    c.quantity = quantity;
    return c;
}

// The defaults describe a movement that makes a point: a purchase with quantity 1. Tests override
// the quantity or the type to see the movement dropped.
InventoryHistory purchase(QDateTime at, int64_t newAverageMinor, int64_t quantity = 1, const char* type = "stock_purchase")
{
    InventoryHistory h;
    h.createdDate = at;
    h.newAverageUnitCostMinor = newAverageMinor;
    h.quantity = quantity;
    h.eventType = QString::fromLatin1(type);
    return h;
}

QDateTime day(int d, int hour = 9)
{
    return QDateTime(QDate(2024, 6, d), QTime(hour, 0), Qt::UTC);
}

// Comparing the whole vector of totals checks the number of points and their order as well as the
// amounts.
std::vector<int64_t> totals(const std::vector<CompositeCostTimelinePoint>& points)
{
    std::vector<int64_t> out;
    for (const auto& p : points)
        out.push_back(p.totalCost);
    return out;
}

using History = CompositeInventoryCostBreakdown::History;

} // namespace

TEST(CompositeCost, MinorUnitsToWholeUnits)
{
    // Halves round up: 149 gives 1, 150 gives 2, and 12350 gives 124.
    for (auto [minor, whole] : std::vector<std::pair<int64_t, int64_t>>{{149, 1}, {150, 2}, {49, 0}, {12345, 123}, {12350, 124}})
        EXPECT_EQ(CompositeInventoryCostBreakdown::minorToWhole(minor), whole) << minor;
    // The text is parsed as a decimal because 1.005 has no exact binary form: the nearest double
    // lies slightly below it, so times 100 it would round to 100 instead of 101.
    for (auto [text, minor] :
         std::vector<std::pair<const char*, int64_t>>{{"12.345", 1235}, {"0.005", 1}, {"2.5", 250}, {"1.005", 101}})
        EXPECT_EQ(InventoryCostMath::perUnitMajorToMinor(*Decimal::parse(text)), minor) << text;
}

TEST(CompositeCost, NothingWithoutUsableComponents)
{
    const History history{{QStringLiteral("flour"), {purchase(day(1), 500)}}};
    const StockMap stock;
    EXPECT_TRUE(CompositeInventoryCostBreakdown::buildTimeline({}, stock, history, kNow).empty());
    // An id of blanks counts as no id, so the component is dropped although it has a name and a
    // quantity.
    EXPECT_TRUE(CompositeInventoryCostBreakdown::buildTimeline({component("  ", "Flour", 2)}, stock, history, kNow).empty());
    // Components without any cost: no point at all, not even a closing one.
    EXPECT_TRUE(CompositeInventoryCostBreakdown::buildTimeline({component("flour", "Flour", 2)}, stock, {}, kNow).empty());
}

TEST(CompositeCost, WhichMovementsMakePoints)
{
    struct Case {
        const char* name;
        InventoryHistory movement;
        std::vector<int64_t> totals; // with one component of quantity 2, no closing cost known
    };
    const Case cases[] = {
        // The recipe quantity multiplies minor units; the total is rounded once.
        {"2 x 123.45 is 246.90", purchase(day(1), 12345), {247}},
        {"2 x 123.44 is 246.88", purchase(day(1), 12344), {247}},
        {"2 x 123.24 is 246.48", purchase(day(1), 12324), {246}},
        {"quantity 0", purchase(day(1), 500, 0), {}},
        {"other event type", purchase(day(1), 500, 1, "stock_out"), {}},
        {"empty type is a stock-in",
         purchase(day(1), 500, 1, ""),
         {
             10,
         }},
        {"stock_in in capitals with blanks", purchase(day(1), 500, 1, " STOCK_IN "), {10}},
        {"2 x 0.40 is 0.80", purchase(day(1), 40), {1}},
        {"2 x 0.20 is 0.40", purchase(day(1), 20), {0}},
    };
    for (const auto& c : cases) {
        const auto points = CompositeInventoryCostBreakdown::buildTimeline(
            {component("flour", "Flour", 2)}, StockMap{}, History{{QStringLiteral("flour"), {c.movement}}}, kNow);
        // An empty expectation means no point at all, whereas {0} means a point whose cost rounds
        // to nothing: 2 x 20 is 40 minor units, less than half a whole unit.
        EXPECT_EQ(totals(points), c.totals) << c.name;
    }
}

TEST(CompositeCost, GramPricedMaterialIsCostedBeforeRounding)
{
    // 35 minor units a gram, 500 g in the recipe: Rs. 175, with the line keeping its exact cost.
    const auto points = CompositeInventoryCostBreakdown::buildTimeline(
        {component("saffron", "Saffron", 500)}, StockMap{}, History{{QStringLiteral("saffron"), {purchase(day(1), 35)}}},
        kNow);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].totalCost, 175);
    ASSERT_EQ(points[0].lines.size(), 1u);
    EXPECT_TRUE(points[0].lines[0].hasCost);
    EXPECT_EQ(points[0].lines[0].unitCostMinor, 35);
    // 500 x 35 is 17500 minor units, hence the total of 175. Rounding the unit cost first would
    // turn 35 into 0 and the whole line with it.
    EXPECT_EQ(points[0].lines[0].lineCostMinor, 17500);
}

TEST(CompositeCost, TimelineOfTwoComponents)
{
    const std::vector<CompositeProductInfo> components{component("flour", "Flour", 2), component("cheese", "Cheese", 1)};
    InventoryHistory cheese = purchase(day(3), 800);
    // The movement's own name wins over the component's "Cheese". The flour movements carry no
    // name, so their point falls back to the component's "Flour".
    cheese.productName = QStringLiteral("Mozzarella");
    // Movements arrive unsorted; the second flour purchase leaves the total unchanged.
    const History history{{QStringLiteral("cheese"), {cheese}},
                          {QStringLiteral("flour"), {purchase(day(5), 300), purchase(day(1), 300)}},
                          {QStringLiteral("sugar"), {purchase(day(2), 999)}}};

    // Day 1 gives 2 x 300 = 600, a total of 6. Day 3 adds 800 for cheese, 1400 in all, a total of
    // 14. Day 5 repeats the flour cost and makes no point, and neither does sugar, which is not a
    // component.
    const auto points = CompositeInventoryCostBreakdown::buildTimeline(components, StockMap{}, history, kNow);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].date, day(1));
    EXPECT_EQ(points[0].totalCost, 6);
    EXPECT_EQ(points[0].triggerProductName, QStringLiteral("Flour"));
    ASSERT_EQ(points[0].lines.size(), 2u);
    EXPECT_TRUE(points[0].lines[0].hasCost);
    // A component without a cost yet still has its line, marked as such, and adds nothing to the
    // total.
    EXPECT_FALSE(points[0].lines[1].hasCost);
    EXPECT_EQ(points[1].totalCost, 14);
    EXPECT_EQ(points[1].triggerProductName, QStringLiteral("Mozzarella"));
    EXPECT_FALSE(points[1].isCurrentSnapshot);
}

TEST(CompositeCost, ClosingPoint)
{
    const std::vector<CompositeProductInfo> components{component("flour", "Flour", 2)};
    // Builds a stock map that knows flour's present average cost, which is what makes a closing
    // point possible.
    auto averageCost = [](int64_t minor) {
        StockMap stock;
        InventoryInfoData d;
        d.averageUnitCostMinor = minor;
        stock.insert(QStringLiteral("flour"), d);
        return stock;
    };

    // Same total on today's date: the closing point takes the purchase point's place.
    auto points = CompositeInventoryCostBreakdown::buildTimeline(
        components, averageCost(300), History{{QStringLiteral("flour"), {purchase(kNow.addSecs(-3600), 300)}}}, kNow);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(points[0].isCurrentSnapshot);
    // No movement stands behind a closing point, so it names no trigger and carries the present
    // moment as its date.
    EXPECT_FALSE(points[0].triggerProductName.has_value());
    EXPECT_EQ(points[0].date, kNow);

    // Same total on an earlier day: the purchase point stays, the equal closing point collapses.
    points = CompositeInventoryCostBreakdown::buildTimeline(components, averageCost(300),
                                                            History{{QStringLiteral("flour"), {purchase(day(1), 300)}}}, kNow);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FALSE(points[0].isCurrentSnapshot);
    EXPECT_EQ(points[0].date, day(1));

    // A new average cost closes the timeline with today's total.
    points = CompositeInventoryCostBreakdown::buildTimeline(components, averageCost(450),
                                                            History{{QStringLiteral("flour"), {purchase(day(1), 300)}}}, kNow);
    // 2 x 300 is 600 minor units, a total of 6; 2 x 450 is 900, a total of 9.
    EXPECT_EQ(totals(points), (std::vector<int64_t>{6, 9}));
    EXPECT_TRUE(points.back().isCurrentSnapshot);

    // Without history, today's average cost alone.
    points = CompositeInventoryCostBreakdown::buildTimeline(components, averageCost(450), {}, kNow);
    EXPECT_EQ(totals(points), std::vector<int64_t>{9});
}
