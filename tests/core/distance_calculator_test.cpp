#include "app/core/compute/distance_calculator_using_math.h"
#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

jsonio::JsonMap area(const char* id, const char* name)
{
    return jsonio::JsonMap(boost::json::object{{"id", id}, {"name", name}});
}

Business shop(const QString& id, const QString& lat, const QString& lng, std::vector<jsonio::JsonMap> areas,
              bool standard = false)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = id;
    b.addressInfo.latitude = lat;
    b.addressInfo.longitude = lng;
    b.areaInfoList = std::move(areas);
    b.useStandardDeliveryCharges = standard;
    return b;
}

QString areaName(const DistanceFilterResult& r, const QString& id)
{
    return jsonio::readAnyAsText(jsonio::find(r.distanceWiseBusinessMap.value(id).get(), "name"));
}

TEST(DistanceCalculatorTest, WholeKilometresAcrossEdgeCases)
{
    struct Case {
        double lat1, lng1, lat2, lng2;
        int km;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1},            // identical points count as 1 km
        {0, 0, 0, 0.05, 6},         // 5.56 km rounds up
        {0, 0, 0, 0.04, 4},         // 4.45 km rounds down
        {0, 179.99, 0, -179.99, 2}, // across the antimeridian, not around the world
        {24.86, 67.01, 24.86, 67.01, 1},
        {90, 0, -90, 0, 20015}, // pole to pole
    };
    for (const auto& c : cases)
        EXPECT_EQ(DistanceCalculatorUsingMath::wholeKilometres(
                      DistanceCalculatorUsingMath::haversineKm(c.lat1, c.lng1, c.lat2, c.lng2)),
                  c.km)
            << c.lat1 << "," << c.lng1 << " -> " << c.lat2 << "," << c.lng2;
}

TEST(DistanceCalculatorTest, KeepsDeliveringBusinessesNearestFirstWithTheirArea)
{
    const std::vector<Business> list{
        shop("far", "0", "0.1", {area("15", "fifteen")}),                                    // 11 km: beyond the radius
        shop("std", "", "", {area("3", "standard first"), area("1", "x")}, true),            // standard charges: first area
        shop("six", "0", "0.05", {area("10", "ten"), area("006", "six km")}),                // exact id match wins
        shop("four", "0", "0.04", {area("2", "two"), area("9", "nine"), area("5", "five")}), // first id >= 4
        shop("short", "0", "0.05", {area("3", "three")}),                                    // no area reaches 6 km
        shop("noPos", "", "", {area("5", "five")}),                                          // no position: dropped
    };
    DistanceCalculatorUsingMath calc;
    auto done = testsupport::await(calc.filterBusinessWithinRadius(list, 0, 0));
    ASSERT_TRUE(done.has_value());
    const DistanceFilterResult& r = *done;
    QStringList order;
    for (const auto& b : r.allBusinesses)
        order << b.id;
    EXPECT_EQ(order, (QStringList{"four", "six", "std"}));
    EXPECT_EQ(areaName(r, "std"), QStringLiteral("standard first"));
    EXPECT_EQ(areaName(r, "six"), QStringLiteral("six km"));
    EXPECT_EQ(areaName(r, "four"), QStringLiteral("five"));
    EXPECT_FALSE(r.distanceWiseBusinessMap.contains("short"));
    EXPECT_FALSE(r.distanceWiseBusinessMap.contains("far"));
    EXPECT_EQ(r.distanceMap.value("four"), 4);
    EXPECT_EQ(r.distanceMap.value("six"), 6);
    EXPECT_FALSE(r.distanceMap.contains("std"));
}

TEST(DistanceCalculatorTest, ABusinessWithUnreadableNumbersIsSkippedAndTheRestStillCount)
{
    struct Case {
        Business business;
        const char* why;
    };
    const Case cases[] = {
        {shop("a", "north", "0", {area("5", "five")}), "latitude text"},
        {shop("b", "0", "0.01", {area("five", "five")}), "area id"},
        {shop("c", "0", "0.01", {area("2.5", "x")}), "fractional area id"},
    };
    for (const auto& c : cases) {
        const auto r = DistanceCalculatorUsingMath::compute({shop("ok", "0", "0", {area("1", "one")}), c.business}, 0, 0);
        ASSERT_EQ(r.allBusinesses.size(), 1u) << c.why;
        EXPECT_EQ(r.allBusinesses.front().id, QStringLiteral("ok")) << c.why;
        EXPECT_EQ(r.skipped, QStringList{c.business.id}) << c.why;
        EXPECT_FALSE(r.distanceMap.contains(c.business.id)) << c.why;
    }
}

} // namespace
