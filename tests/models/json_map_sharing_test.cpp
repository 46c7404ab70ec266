// A JsonMap shares its map with its copies until one is changed. The value behaviour must hold
// (a change to one never reaches another), and records read from a long list must share the
// large configuration defaults instead of copying them once per record, which made a list of
// 5,000 businesses take seconds to read and again to copy.
#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/models/business.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

using jsonio::JsonMap;
using jsonio::Object;

namespace json_map_sharing_test {

Object sample()
{
    return Object{{"a", 1}, {"nested", Object{{"b", "two"}}}};
}

struct ChangeCase {
    const char* name;
    std::function<void(JsonMap& changed)> change;
    Object expected; // what the changed copy holds afterwards
};

TEST(JsonMapSharing, AChangeReachesOnlyTheCopyChanged)
{
    const ChangeCase rows[] = {
        {"new key", [](JsonMap& m) { m.get()["c"] = 3; }, Object{{"a", 1}, {"nested", Object{{"b", "two"}}}, {"c", 3}}},
        {"erased key", [](JsonMap& m) { m.get().erase("a"); }, Object{{"nested", Object{{"b", "two"}}}}},
        {"nested change", [](JsonMap& m) { m.get()["nested"].as_object()["b"] = "three"; },
         Object{{"a", 1}, {"nested", Object{{"b", "three"}}}}},
        {"assigned another map",
         [](JsonMap& m) {
             m = JsonMap(Object{{"z", true}});
         },
         Object{{"z", true}}},
        {"copy-assigned then changed",
         [](JsonMap& m) {
             JsonMap other(Object{{"x", 1}});
             m = other;
             m.get()["x"] = 2;
             EXPECT_EQ(std::as_const(other).get(), (Object{{"x", 1}})) << "the map assigned from is unchanged";
         },
         Object{{"x", 2}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        JsonMap original(sample());
        JsonMap copy = original;
        JsonMap third = copy;
        EXPECT_TRUE(copy.sharesMapWith(original));
        row.change(copy);
        EXPECT_EQ(std::as_const(copy).get(), row.expected);
        EXPECT_EQ(std::as_const(original).get(), sample()) << "the map copied from changed";
        EXPECT_EQ(std::as_const(third).get(), sample()) << "another copy changed";
        EXPECT_FALSE(copy.sharesMapWith(original));
        EXPECT_TRUE(third.sharesMapWith(original));
    }
}

TEST(JsonMapSharing, AnUnsharedMapIsChangedInPlaceAndAMovedFromMapIsEmpty)
{
    JsonMap map(sample());
    const Object* before = &map.get();
    map.get()["c"] = 3;
    EXPECT_EQ(&map.get(), before) << "a map nobody shares is not copied to be changed";

    JsonMap moved = std::move(map);
    EXPECT_EQ(moved.get().at("c"), boost::json::value(3));
    EXPECT_TRUE(map.empty()); // NOLINT(bugprone-use-after-move): the moved-from state is part of the type
    map.get()["d"] = 4;
    EXPECT_FALSE(moved.get().contains("d"));
}

TEST(JsonMapSharing, BusinessesReadFromAListShareTheConfigurationDefaults)
{
    const BusinessConfigDefaults& defaults = BusinessConfigDefaults::builtIn();
    ASSERT_FALSE(defaults.senderReceiverOrderNotifications.empty()) << "the built-in defaults are expected to be large";

    jsonio::ReadStatus status;
    const Object record{{"id", "b1"}, {"name", "Cafe"}, {"createdDate", "2026-01-05T09:00:00.000Z"}};
    std::vector<Business> list;
    for (int i = 0; i < 3; ++i)
        list.push_back(Business::fromMap(record, status, defaults));
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    const std::vector<Business> copied = list;

    for (const Business* b : {&std::as_const(list)[0], &std::as_const(list)[2], &copied[1]}) {
        EXPECT_TRUE(b->dashboardSideMenus.sharesMapWith(defaults.customerDashboardSideMenus));
        EXPECT_TRUE(b->senderReceiverOrderNotifications.sharesMapWith(defaults.senderReceiverOrderNotifications));
        EXPECT_TRUE(b->senderReceiverReservationNotifications.sharesMapWith(defaults.senderReceiverReservationNotifications));
        // The built-in settings maps a record lacks are built once, not once per record.
        EXPECT_TRUE(b->serviceChargeConfig.sharesMapWith(list[1].serviceChargeConfig));
        EXPECT_TRUE(b->inventoryConfig.sharesMapWith(list[1].inventoryConfig));
        EXPECT_TRUE(b->posSettings.sharesMapWith(list[1].posSettings));
    }
    Business own = copied[1];
    own.posSettings.get()["dineInEnabled"] = false;
    EXPECT_EQ(std::as_const(list[1]).posSettings.get(), Business::defaultPosSettings());
    const Business later = Business::fromMap(record, status, defaults);
    EXPECT_EQ(later.posSettings.get(), Business::defaultPosSettings())
        << "a change to one record's settings reached the shared default";
    // A business that changes its settings changes only its own.
    Business changed = copied[0];
    changed.senderReceiverOrderNotifications.get()["extra"] = Object();
    EXPECT_FALSE(defaults.senderReceiverOrderNotifications.get().contains("extra"));
    EXPECT_FALSE(std::as_const(list[0]).senderReceiverOrderNotifications.get().contains("extra"));
}

} // namespace json_map_sharing_test
