// The dashboard's order charts, counted from compact rows of the orders, set beside the charts the
// sales histories build from the full orders of the same period: variant lines, statuses in
// another spelling, channels and payment methods the charts do not name, orders of the period
// before (sales only, no bars).
#include "app/base/json/json_read.h"
#include "app/models/order.h"
#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtCore/QLocale>

#include <string>
#include <vector>

namespace {

using namespace dashboard;
namespace json = boost::json;

// Builds one order as the map that both sides of the comparison read: the aggregation takes it as
// it is, and Order::fromMap parses it into a full order.
json::object countedSale(const char* created, const char* type, const char* state, const char* method, const char* receiver,
                         int64_t total, json::array lines)
{
    json::object o;
    // The id joins the creation time and the receiver, so two orders of one case stay distinct
    // only while they differ in at least one of these.
    o["id"] = std::string("o-") + created + receiver;
    o["createdDate"] = created;
    o["orderType"] = type;
    o["currentState"] = state;
    o["paymentMethod"] = method;
    o["receiverInfo"] = json::object{{"id", receiver}};
    // The grand total is the caller's number, not worked out from the lines, so quantities can
    // change without moving the expected sales.
    o["cart"] = json::object{{"cartGrandTotalAmount", total}, {"productsList", std::move(lines)}};
    return o;
}

json::object plainLine(const char* id, const char* name, int64_t qty)
{
    return {{"id", id}, {"productName", name}, {"selectedQuantity", qty}, {"imageUrls", json::array{std::string(id) + ".png"}}};
}

// A line sold by its variants: each variant with its quantity and title (a blank title names the
// product).
json::object variantLine(const char* id, const char* name,
                         std::vector<std::pair<const char*, std::pair<const char*, int64_t>>> variants)
{
    json::array combined;
    for (const auto& [variantId, titled] : variants)
        combined.push_back(json::object{{"id", variantId}, {"combinedTitle", titled.first}, {"selectedQuantity", titled.second}});
    // The line's own quantity stays 1 whatever its variants add up to: the first Pizza line says 1
    // here but 2 + 3 + 0 in its variants.
    json::object line = plainLine(id, name, 1);
    line["variations"] = json::object{{"combinedVariants", std::move(combined)}};
    return line;
}

struct CountCase {
    const char* name;
    std::vector<json::object> orders;
    // The expected sales of the current period only, so orders dated before it must be left out of
    // the sum.
    int64_t currentSales;
};

TEST(DashboardCountedOrders, ChartsMatchTheSalesHistoriesChartsOfTheSameOrders)
{
    // First case: 500 + 300 = 800, with the 200 of 10 April outside the period. Second case: 120 +
    // 40 = 160, because the cancelled 80 is no sale and the 7 falls in the last second of April.
    const std::vector<CountCase> cases = {
        {"variant lines: titled, untitled, unsold, again in a later order",
         {countedSale("2026-05-03T09:00:00Z", "ONLINE", "DELIVERED", "CASH", "r1", 500,
                      {variantLine("P", "Pizza", {{"L", {"Large", 2}}, {"S", {"", 3}}, {"M", {"Medium", 0}}}),
                       plainLine("D", "Drink", 1)}),
          countedSale("2026-05-20T09:00:00Z", "OFFLINE", "DELIVERED", "CREDIT_CARD", "r2", 300,
                      {variantLine("P", "Pizza", {{"L", {"Large", 4}}}), plainLine("D", "Drink", 2)}),
          countedSale("2026-04-10T09:00:00Z", "OFFLINE", "DELIVERED", "CASH", "r1", 200,
                      {variantLine("P", "Pizza", {{"S", {"", 1}}})})},
         800},
        {"statuses in another spelling, channels and methods the charts do not name",
         {countedSale("2026-05-04T10:00:00Z", "PICKUP", "delivered", "VOUCHER", "r1", 120, {plainLine("A", "Apple", 1)}),
          countedSale("2026-05-05T10:00:00Z", "ONLINE", "Cancelled", "CASH", "r1", 80, {plainLine("A", "Apple", 2)}),
          countedSale("2026-05-06T10:00:00Z", "OFFLINE", "DELIVERED", "BANK_TRANSFER", "r3", 40, {plainLine("B", "Bread", 1)}),
          countedSale("2026-04-30T23:59:59Z", "ONLINE", "DELIVERED", "CASH", "r3", 7, {plainLine("A", "Apple", 9)})},
         160},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        AggregationInput in;
        // Thirty days back from 31 May reaches 1 May, so the April orders belong to the period
        // before. The fixed date and UTC keep the result independent of the day and the machine.
        in.current = ownerRange(QStringLiteral("1M"), 30, QDate(2026, 5, 31), QTimeZone::utc());
        in.previous = previousRange(in.current);
        in.primaryHex = QStringLiteral("#224466");
        for (const json::object& o : c.orders)
            in.orders.append(o);

        const AggregationResult r = aggregateDashboard(in);
        // A skipped order would be missing from the counted charts only, so the comparisons below
        // would no longer be about the same orders.
        ASSERT_EQ(r.skipped, 0);
        EXPECT_EQ(r.sales.value, QLocale(QLocale::English).toString(qlonglong(c.currentSales)));

        std::vector<Order> shown;
        for (const json::object& map : c.orders) {
            jsonio::ReadStatus status;
            Order o = Order::fromMap(map, status);
            ASSERT_TRUE(status.ok());
            // The Order chart builders are given no period, so the orders are cut to it here, both
            // ends included. The cancelled order stays in: it adds nothing to the sales but is
            // still handed to the charts.
            if (o.createdDate >= in.current.from && o.createdDate <= in.current.to)
                shown.push_back(std::move(o));
        }
        // With no orders left, both sides could be empty and agree without showing anything.
        ASSERT_FALSE(shown.empty());
        // The builders get the zone of the period itself, so an order near midnight is put on the
        // same day on both sides.
        EXPECT_EQ(r.orders, chartFromMap(Order::generateFiltersListFromOrders(shown, in.primaryHex, in.current.from.timeZone())));
        EXPECT_EQ(
            r.newAndRepeatOrders,
            chartFromMap(Order::generateFiltersListFromNewAndRepeatOrders(shown, in.primaryHex, in.current.from.timeZone())));
        EXPECT_EQ(r.cashNonCash, chartFromMap(Order::generateSalesFiltersDataForCashNonCash(shown, in.current.from.timeZone())));
        EXPECT_EQ(r.topProducts, chartFromMap(Order::generateTopLevelProductsFromOrder(shown, in.current.from.timeZone())));
        // Equality alone would also hold for two empty charts.
        EXPECT_TRUE(r.topProducts.hasData());
    }
}

} // namespace
