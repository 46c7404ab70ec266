#include "app/core/services/address_selection_service.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace address_selection_test {

// Kilometres east of 0, 0 along the equator.
QString eastOf(double km)
{
    return QString::number(km / (DistanceCalculatorUsingMath::kEarthRadiusKm * 0.017453292519943295), 'f', 8);
}

jsonio::JsonMap rangeArea(const char* id, int64_t charges = 100)
{
    return jsonio::JsonMap(boost::json::object{{"id", id}, {"name", std::string("range ") + id}, {"deliveryCharges", charges}});
}

Business ranged(double km, std::vector<jsonio::JsonMap> areas)
{
    Business b = Business::empty();
    b.id = QStringLiteral("b1");
    b.addressInfo.latitude = QStringLiteral("0");
    b.addressInfo.longitude = eastOf(km);
    b.areaInfoList = std::move(areas);
    return b;
}

ShippingAddress at(const QString& lat, const QString& lng)
{
    ShippingAddress a = ShippingAddress::empty();
    a.latitude = lat;
    a.longitude = lng;
    return a;
}

TEST(AddressSelection, DistanceRoundingAndDeliveryAreaChoice)
{
    struct Case {
        const char* name;
        double km;
        std::vector<const char*> areaIds;
        bool deliverable;
        const char* areaId;
    };
    const Case cases[] = {
        {"3.6 km takes the next range up", 3.6, {"002", "005"}, true, "005"},
        {"exact range wins over a larger one", 5.2, {"0010", "005", "002"}, true, "005"},
        {"4 km, first range at least 4", 4.0, {"002", "005", "0010"}, true, "005"},
        {"4 km, ranges too short", 4.0, {"002", "003"}, false, ""},
        {"0.3 km counts as 1 km", 0.3, {"001"}, true, "001"},
        {"10.4 km rounds to 10", 10.4, {"0010"}, true, "0010"},
        {"10.5 km rounds to 11: beyond the radius", 10.5, {"0015"}, false, ""},
        {"12 km is beyond the radius", 12.0, {"002", "0015"}, false, ""},
    };
    for (const auto& c : cases) {
        std::vector<jsonio::JsonMap> areas;
        for (const char* id : c.areaIds)
            areas.push_back(rangeArea(id));
        auto r = testsupport::await(
            AddressSelectionService::instance().validateDeliveryForBusiness(at("0.0000001", "0"), ranged(c.km, areas)));
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(r->deliverable, c.deliverable) << c.name;
        EXPECT_EQ(r->deliveryArea.id, QString::fromUtf8(c.areaId)) << c.name;
    }
}

TEST(AddressSelection, StandardChargesAndAddressesWithoutAPosition)
{
    Business standard = Business::empty();
    standard.useStandardDeliveryCharges = true;
    standard.areaInfoList = {jsonio::JsonMap(boost::json::object{{"id", ""}, {"deliveryCharges", 150}})};
    Business standardNoAreas = standard;
    standardNoAreas.areaInfoList.clear();
    const Business near = ranged(2, {rangeArea("002")});

    struct Case {
        const char* name;
        Business business;
        ShippingAddress address;
        bool deliverable;
        int64_t charge;
    };
    const Case cases[] = {
        {"standard area without id but with a charge", standard, at("", ""), true, 150},
        {"standard without areas", standardNoAreas, at("1", "1"), false, 0},
        {"ranges, empty position", near, at("", "0"), false, 0},
        {"ranges, position 0, 0", near, at("0", "0.0"), false, 0},
        {"ranges, unreadable texts count 0", near, at("north", "east"), false, 0},
        {"ranges, 2 km", near, at("0.0000001", "0"), true, 100},
    };
    for (const auto& c : cases) {
        auto r = testsupport::await(AddressSelectionService::instance().validateDeliveryForBusiness(c.address, c.business));
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(r->deliverable, c.deliverable) << c.name;
        EXPECT_EQ(r->deliveryArea.deliveryCharges, c.charge) << c.name;
    }

    EXPECT_EQ(AddressSelectionService::standardDeliveryChargesFor(standard), 150);
    EXPECT_EQ(AddressSelectionService::standardDeliveryChargesFor(standardNoAreas), 0);
    Business notStandard = standard;
    notStandard.useStandardDeliveryCharges = false;
    EXPECT_EQ(AddressSelectionService::standardDeliveryChargesFor(notStandard), 0)
        << "a charge of a ranged business is not standard";
}

TEST(AddressSelection, DeliveryLabelByDistance)
{
    struct Case {
        const char* name;
        double km;
        double lat, lng;
        const char* label;
    };
    const Case cases[] = {
        {"within a range: its name", 3.6, 0, 0, "range 005"},
        {"beyond the radius: nothing", 12, 0, 0, ""},
        {"position 0, 0: nothing without a lookup", 3.6, 0, 0, ""},
    };
    Business b = ranged(0, {rangeArea("002"), rangeArea("005")});
    for (const auto& c : cases) {
        // The business moves; the customer stands just off 0, 0 unless the case says 0, 0.
        b.addressInfo.longitude = eastOf(c.km);
        const bool origin = QString::fromUtf8(c.name).contains("0, 0");
        auto label = testsupport::await(AddressSelectionService::instance().deliveryLabelFor(b, origin ? 0 : 1e-7, 0));
        EXPECT_EQ(label, std::optional<QString>(QString::fromUtf8(c.label))) << c.name;
    }
}

} // namespace address_selection_test
