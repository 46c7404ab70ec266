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

// Up to the next whole kilometre from a fraction of one half, down below it; 0 counts as 1.
TEST(DistanceCalculatorTest, WholeKilometresFromTheFraction)
{
    const std::pair<double, int> cases[] = {{0.0, 1},   {0.3, 1},   {0.5, 1},       {0.49, 1}, {1.5, 2},
                                            {10.4, 10}, {10.5, 11}, {10.49999, 10}, {3.6, 4},  {7.0, 7}};
    for (const auto& [km, whole] : cases)
        EXPECT_EQ(DistanceCalculatorUsingMath::wholeKilometres(km), whole) << km;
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

// The filter fails whole with a format error when a business it has to measure has a latitude,
// longitude or area id that does not read; it never leaves that business out as if it did not
// deliver. A business it need not measure, or one out of reach before its areas are looked at,
// does not fail it.
TEST(DistanceCalculatorTest, UnreadableCoordinatesOrAreaIdsFailTheWholeFilter)
{
    struct Case {
        const char* name;
        Business business;
        bool fails;
    };
    const Case cases[] = {
        {"a latitude that is a word", shop("a", "north", "0", {area("5", "five")}), true},
        {"a longitude of blanks only", shop("b", "0", "  ", {area("5", "five")}), true},
        {"an area id that is a word", shop("c", "0", "0.01", {area("five", "five")}), true},
        {"a fractional area id", shop("d", "0", "0.01", {area("2.5", "x")}), true},
        {"an area without an id", shop("e", "0", "0.01", {jsonio::JsonMap(boost::json::object{{"name", "no id"}})}), true},
        {"standard charges without areas and without a position", shop("f", "", "", {}, true), true},
        {"standard charges with an area need no position", shop("g", "north", "east", {area("1", "std")}, true), false},
        {"no position and no standard charges: not a candidate", shop("h", "", "0", {area("five", "x")}), false},
        {"beyond the radius before its areas are read", shop("i", "0", "1", {area("five", "x")}), false},
    };
    for (const auto& c : cases) {
        const std::vector<Business> list{shop("ok", "0", "0", {area("1", "one")}), c.business};
        QString failure;
        std::optional<DistanceFilterResult> result;
        try {
            result = DistanceCalculatorUsingMath::compute(list, 0, 0);
        } catch (const DistanceFormatError& e) {
            failure = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(!failure.isEmpty(), c.fails) << c.name << ": " << failure.toStdString();
        if (c.fails) {
            EXPECT_TRUE(failure.contains(c.business.id)) << c.name << ": the failure names the business";
            continue;
        }
        ASSERT_TRUE(result) << c.name;
        EXPECT_TRUE(result->distanceWiseBusinessMap.contains("ok")) << c.name;
    }

    // Through the compute helper, on the UI thread and on a worker alike, the task fails.
    const auto failureOf = [](std::vector<Business> list) -> QCoro::Task<QString> {
        try {
            DistanceCalculatorUsingMath calc;
            co_await calc.filterBusinessWithinRadius(std::move(list), 0, 0);
        } catch (const DistanceFormatError& e) {
            co_return QString::fromUtf8(e.what());
        }
        co_return QString();
    };
    for (const size_t size : {size_t(2), size_t(60)}) {
        std::vector<Business> list(size - 1, shop("ok", "0", "0", {area("1", "one")}));
        list.push_back(shop("bad", "north", "0", {area("1", "one")}));
        const auto said = testsupport::await(failureOf(std::move(list)));
        ASSERT_TRUE(said.has_value()) << size;
        EXPECT_TRUE(said->startsWith(QStringLiteral("Invalid double"))) << size << ": " << said->toStdString();
    }
}

// The kept business carries its areas ordered by their range id, as the filter read them; the
// caller's list is left as it was.
TEST(DistanceCalculatorTest, AMeasuredBusinessComesBackWithItsAreasInRangeOrder)
{
    const std::vector<Business> list{shop("four", "0", "0.04", {area("0010", "ten"), area("002", "two"), area("005", "five")})};
    const DistanceFilterResult r = DistanceCalculatorUsingMath::compute(list, 0, 0);
    ASSERT_EQ(r.allBusinesses.size(), 1u);
    QStringList ids;
    for (const jsonio::JsonMap& a : r.allBusinesses.front().areaInfoList)
        ids << jsonio::readAnyAsText(jsonio::find(a.get(), "id"));
    EXPECT_EQ(ids, (QStringList{"002", "005", "0010"}));
    EXPECT_EQ(jsonio::readAnyAsText(jsonio::find(list.front().areaInfoList.front().get(), "id")), QStringLiteral("0010"))
        << "the caller's record is not reordered";
    EXPECT_EQ(areaName(r, "four"), QStringLiteral("five"));
}

} // namespace
