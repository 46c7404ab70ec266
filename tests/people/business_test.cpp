/*
 * Pins down how a business record is read from JSON, filled from defaults, written back and
 * queried, and how the operations on its subcategories, product links and delivery label compute
 * their results without a backend. The reading tests go through fromMap or the readOk and
 * readError helpers and then check fields or the map that toMap returns. The operations tests
 * build records in memory and check the returned optional, where an empty one means the operation
 * does not apply. Tests that compare creation dates install a virtual clock before the record is
 * made.
 */
#include "app/base/account_status.h"
#include "app/base/json/json_write.h"
#include "app/base/json/json_read.h"
#include "app/core/inventory/inventory_config.h"
#include "app/core/pos/pos_settings.h"
#include "app/models/business.h"
#include "app/models/business_operations.h"
#include "app/models/product.h"
#include "framework/clock.h"
#include "models/model_test_util.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using modeltest::obj;
using modeltest::readError;
using modeltest::readOk;

TEST(BusinessRecord, EmptyMapGivesTheDefaults)
{
    // The clock must be in place before the read. The record takes its creation date from it, and
    // the exact comparison with clock->now() below would not hold against a running clock.
    fw::ScopedVirtualClock clock;
    BusinessConfigDefaults defaults;
    // A menu made up for this test shows that the fallback comes from the defaults passed to
    // fromMap.
    defaults.customerDashboardSideMenus = obj(R"({"top":[{"id":"m1"}]})");
    jsonio::ReadStatus status;
    const Business b = Business::fromMap(obj("{}"), status, defaults);
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(b.businessType, "RESTAURANT");
    EXPECT_TRUE(b.izSellOnline);
    EXPECT_TRUE(b.creditBookEnabled);
    EXPECT_FALSE(b.loyaltyProgramEnabled);
    EXPECT_EQ(b.addressInfo, AddressInfo::defaultAddress());
    EXPECT_EQ(b.addressInfo.countryCode, "PK");
    ASSERT_EQ(b.businessTimings.size(), 7u);
    EXPECT_EQ(b.businessTimings[0].dayName, "Monday");
    // The list starts on Monday, so position 4 is Friday, open, and position 5 is Saturday,
    // closed.
    EXPECT_TRUE(b.businessTimings[4].isOpen);
    EXPECT_FALSE(b.businessTimings[5].isOpen);
    EXPECT_EQ(b.createdDate, clock->now());
    EXPECT_EQ(b.dashboardSideMenus, defaults.customerDashboardSideMenus);
    // Without its own access map the business takes the template: the built-in menus.
    ASSERT_TRUE(b.businessDashboardAccess);
    EXPECT_FALSE(b.businessDashboardAccess->menus().empty());
    EXPECT_EQ(*b.businessDashboardAccess, *BusinessConfigDefaults::builtIn().accessTemplate);
    EXPECT_EQ(jsonio::find(b.posSettings.get(), "dineInEnabled")->as_bool(), true);
    EXPECT_EQ(jsonio::find(b.serviceChargeConfig.get(), "name")->as_string(), "Service Charge");
    EXPECT_EQ(jsonio::find(b.inventoryConfig.get(), "profile")->as_string(), "off");
}

TEST(BusinessRecord, ReadingRulesOfTheFlagsAndFallbackKeys)
{
    // The two flags treat odd values in opposite ways. The credit book is on unless the value is a
    // real false, so null and "no" leave it on; the loyalty programme is off unless the value is a
    // real true, so the text "true" leaves it off. The inventory switch turns on through any one
    // of its keys, even when another holds an unusable text such as "yes". When both spellings of
    // the time zone are present, "timezone" wins over "timeZone".
    struct Case {
        const char* json;
        bool credit, loyalty, inventory;
        const char* timezone;
    } const cases[] = {
        {R"({"creditBookEnabled":null,"loyaltyProgramEnabled":"true"})", true, false, false, ""},
        {R"({"creditBookEnabled":"no","loyaltyProgramEnabled":true})", true, true, false, ""},
        {R"({"creditBookEnabled":false})", false, false, false, ""},
        {R"({"checkInventoryState":true})", true, false, true, ""},
        {R"({"updateInventoryState":true,"checkAndUpdateInventory":"yes"})", true, false, true, ""},
        {R"({"timeZone":"Asia/Karachi"})", true, false, false, "Asia/Karachi"},
        {R"({"timezone":"Europe/Berlin","timeZone":"Asia/Karachi"})", true, false, false, "Europe/Berlin"},
    };
    for (const auto& c : cases) {
        const Business b = readOk<Business>(c.json);
        EXPECT_EQ(b.creditBookEnabled, c.credit) << c.json;
        EXPECT_EQ(b.loyaltyProgramEnabled, c.loyalty) << c.json;
        EXPECT_EQ(b.checkAndUpdateInventory, c.inventory) << c.json;
        EXPECT_EQ(b.timezone, QString::fromLatin1(c.timezone)) << c.json;
    }
    // Reading accepts several names, but writing is fixed: the inventory switch goes out under all
    // three names whichever one was read, and the time zone under the lower-case spelling alone.
    const auto written = readOk<Business>(R"({"checkInventoryState":true,"timeZone":"Asia/Karachi"})").toMap();
    for (const char* key : {"checkAndUpdateInventory", "checkInventoryState", "updateInventoryState"})
        EXPECT_TRUE(written.at(key).as_bool()) << key;
    EXPECT_EQ(written.at("timezone").as_string(), "Asia/Karachi");
    EXPECT_FALSE(written.contains("timeZone"));
}

TEST(BusinessRecord, WrongKindsFailButSettingsMapsFallBack)
{
    EXPECT_FALSE(readError<Business>(R"({"addressInfo":"Lahore"})").isEmpty());
    EXPECT_FALSE(readError<Business>(R"({"minOrderAmount":"500"})").isEmpty());
    // The value is whole, yet written with a decimal point JSON parses it as a floating-point
    // number. The field goes by the kind of the number, not by its value.
    EXPECT_FALSE(readError<Business>(R"({"minOrderAmount":500.0})").isEmpty());
    EXPECT_FALSE(readError<Business>(R"({"areaInfoList":["x"]})").isEmpty());
    EXPECT_FALSE(readError<Business>(R"({"rating":[1]})").isEmpty());
    EXPECT_FALSE(readError<Business>(R"({"totalRating":"lots"})").isEmpty());
    EXPECT_FALSE(readError<Business>(R"({"dashboardSideMenus":{"top":[1]}})").isEmpty());
    EXPECT_FALSE(readError<Business>(R"({"senderReceiverOrderNotifications":{"a":{"b":1}}})").isEmpty());
    EXPECT_FALSE(readError<Business>(R"({"createdDate":"yesterday"})").isEmpty());
    // These three settings maps are the tolerant ones: a text, a list or a number in their place
    // gives the default map and the read still succeeds.
    const Business b = readOk<Business>(R"({"serviceChargeConfig":"on","posSettings":[1],"inventoryConfig":7})");
    EXPECT_EQ(b.serviceChargeConfig.get(), Business::defaultServiceChargeConfig());
    EXPECT_EQ(b.posSettings.get(), Business::defaultPosSettings());
    EXPECT_EQ(b.inventoryConfig.get(), Business::defaultInventoryConfig());
}

// Delivery areas go through the area record both ways: a charge that does not read fails the
// business, ids become texts, missing keys are filled and unknown ones dropped, also for an
// area a screen put on the record as a bare map.
TEST(BusinessRecord, DeliveryAreasAreReadAndWrittenAsAreaRecords)
{
    // Both readable cases must end in this one form. The numeric id 1 becomes "1", the charge
    // "150" becomes the number 150, and 150.9 is cut to 150, where rounding would give 151. The
    // keys the input lacks appear as empty texts and "note" is gone.
    const jsonio::Object written =
        obj(R"({"id":"1","name":"A","cityCode":"","estimatedDeliveryTime":"","deliveryTimeType":"","deliveryCharges":150})");
    struct Case {
        const char* json;
        bool fails;
    } const cases[] = {
        {R"({"areaInfoList":[{"id":1,"name":"A","deliveryCharges":"150","note":"x"}]})", false},
        {R"({"areaInfoList":[{"id":"1","name":"A","deliveryCharges":150.9}]})", false},
        {R"({"areaInfoList":[{"id":"1","deliveryCharges":"free"}]})", true},
        {R"({"areaInfoList":[{"id":"1","deliveryCharges":true}]})", true},
    };
    for (const auto& c : cases) {
        if (c.fails) {
            // The message has to name the field, so a failure for some other reason does not pass
            // as the expected one.
            EXPECT_NE(readError<Business>(c.json).indexOf(QLatin1String("deliveryCharges")), -1) << c.json;
            continue;
        }
        const auto areas = readOk<Business>(c.json).toMap().at("areaInfoList").as_array();
        ASSERT_EQ(areas.size(), 1u) << c.json;
        EXPECT_EQ(areas[0].as_object(), written) << c.json;
    }
    Business b;
    // This area never went through fromMap, so the result can be right only if toMap does the same
    // conversion and drops "shownAs" itself.
    b.areaInfoList.push_back(obj(R"({"id":1,"name":"A","deliveryCharges":"150","shownAs":"card"})"));
    EXPECT_EQ(b.toMap().at("areaInfoList").as_array().at(0).as_object(), written);
}

// A menu or notification map the business sends is its own even when empty; only a missing one
// (or null) takes the configuration's.
TEST(BusinessRecord, AnEmptyOwnMenuOrNotificationMapIsKept)
{
    BusinessConfigDefaults defaults;
    // All three defaults are non-empty. With an empty default, a map kept from the business and
    // one taken from the configuration would look the same.
    defaults.customerDashboardSideMenus = obj(R"({"top":[{"id":"m1"}]})");
    defaults.senderReceiverOrderNotifications = obj(R"({"ONLINE":{"PENDING":{"OWNER":{"push":true}}}})");
    defaults.senderReceiverReservationNotifications = defaults.senderReceiverOrderNotifications;
    const char* const keys[] = {"dashboardSideMenus", "senderReceiverOrderNotifications",
                                "senderReceiverReservationNotifications"};
    const auto read = [&](const char* json) {
        jsonio::ReadStatus status;
        Business b = Business::fromMap(obj(json), status, defaults);
        EXPECT_TRUE(status.ok()) << json << " " << status.message().toStdString();
        return b.toMap();
    };
    const auto own = read(R"({"dashboardSideMenus":{},"senderReceiverOrderNotifications":{},
                             "senderReceiverReservationNotifications":{}})");
    // One key is null and the other two are absent, so both ways of being missing are covered by a
    // single read.
    const auto missing = read(R"({"dashboardSideMenus":null})");
    for (const char* key : keys) {
        EXPECT_TRUE(own.at(key).as_object().empty()) << key;
        EXPECT_FALSE(missing.at(key).as_object().empty()) << key;
    }
    EXPECT_EQ(missing.at("dashboardSideMenus").as_object(), defaults.customerDashboardSideMenus.get());
}

TEST(BusinessRecord, BlankBusinessIsCreatedNow)
{
    fw::ScopedVirtualClock clock;
    // Moving the clock away from its starting point makes sure the date is read at the moment of
    // creation; a date fixed at the clock's start would be 30 hours off.
    clock->advance(std::chrono::hours(30));
    const Business b = Business::empty(BusinessConfigDefaults::builtIn());
    EXPECT_EQ(b.createdDate, clock->now());
    EXPECT_EQ(b.toMap().at("createdDate").as_string(), jsonio::toMapTimeStamp(clock->now()).toStdString());
}

// The template decides which menus exist and the business's own map only adjusts them. That holds
// until the back end marks the map as prepared, after which the own map is used without the
// template.
TEST(BusinessRecord, OwnDashboardAccessIsLaidOverTheTemplate)
{
    const auto& templ = BusinessConfigDefaults::builtIn().accessTemplate;
    ASSERT_TRUE(templ);
    ASSERT_FALSE(templ->menus().empty());
    // The menu name is taken from the template at run time, so the test does not depend on which
    // menus are built in.
    const std::string first(templ->menus().begin()->key());
    jsonio::Object own;
    own[first] = obj(R"({"allocation":["ROLE_X"],"title":"Renamed"})");
    own["NOT_IN_TEMPLATE"] = obj(R"({"allocation":["ROLE_X"],"items":[]})");
    jsonio::Object map;
    map["businessDashboardAccess"] = own;
    const Business b = readOk<Business>(map);
    const auto& menus = b.businessDashboardAccess->menus();
    // The equal size together with the absent key shows that the overlay drops menus the template
    // does not know and adds none.
    EXPECT_EQ(menus.size(), templ->menus().size());
    EXPECT_FALSE(menus.contains("NOT_IN_TEMPLATE"));
    EXPECT_EQ(jsonio::toJsonText(menus.at(first).at("allocation")), R"(["ROLE_X"])");
    const auto* title = menus.at(first).as_object().if_contains("title");
    EXPECT_TRUE(!title || *title != boost::json::value("Renamed")); // only allocations and roles are taken
    // Prepared by the back end, the same map is taken as it is.
    map["configPreparedByBackend"] = true;
    // "NOT_IN_TEMPLATE" was dropped above and survives here; the added flag is the sole difference
    // between the two inputs.
    EXPECT_TRUE(readOk<Business>(map).businessDashboardAccess->menus().contains("NOT_IN_TEMPLATE"));
}

// Without a rating map the flat keys fill the rating, and a total given as text is parsed, so
// "4.5" reads as 4.5. The average is not worked out from them and stays at zero.
TEST(BusinessRecord, RatingFromFlatKeysWhenMissing)
{
    const Business b = readOk<Business>(R"({"totalVoters":3,"totalRating":"4.5"})");
    EXPECT_EQ(b.rating.totalVoters, 3);
    EXPECT_DOUBLE_EQ(b.rating.totalRating, 4.5);
    EXPECT_DOUBLE_EQ(b.rating.average, 0.0);
}

TEST(BusinessRecord, DerivedStatusAndOrganisationTests)
{
    // Both tests need both codes. Codes are compared after trimming, so " A1 " equals "A1" and
    // makes a head office, while "A1" and "B2" make a branch. With either code blank the business
    // is neither, so one answer must not be taken as the negation of the other.
    struct Case {
        const char* orga;
        const char* loca;
        bool head, branch;
    } const org[] = {{" A1 ", "A1", true, false}, {"", "A1", false, false}, {"A1", "", false, false}, {"A1", "B2", false, true}};
    for (const auto& c : org) {
        Business b;
        b.orgaCode = QString::fromLatin1(c.orga);
        b.locaCode = QString::fromLatin1(c.loca);
        EXPECT_EQ(b.isHeadOffice(), c.head) << c.orga << "/" << c.loca;
        EXPECT_EQ(b.isBranch(), c.branch) << c.orga << "/" << c.loca;
    }
    // Active and inactive are not opposites. A blank status counts as active, while "03" is
    // neither. Letter case matters as well: "Active" is recognised but "aCtIvE" is not, so code
    // that needs one of the two states has to ask for that state directly.
    struct StatusCase {
        const char* status;
        bool active, inactive;
    } const st[] = {{"", true, false},         {"01", true, false},  {"Active", true, false}, {"02", false, true},
                    {"INACTIVE", false, true}, {"03", false, false}, {"aCtIvE", false, false}};
    for (const auto& c : st) {
        Business b;
        b.status = QString::fromLatin1(c.status);
        EXPECT_EQ(b.isOperationallyActive(), c.active) << c.status;
        EXPECT_EQ(BusinessStatusUtils::isInactive(b.status), c.inactive) << c.status;
        EXPECT_EQ(b.isOperationallyInactive(), c.inactive) << c.status;
    }
    // Two routes turn inventory checking on: the older switch, or an inventory configuration that
    // is enabled and has a profile other than "off". The last check shows that the enabled flag
    // alone is not enough.
    EXPECT_FALSE(readOk<Business>("{}").isCheckAndUpdateInventoryEnabled());
    EXPECT_TRUE(readOk<Business>(R"({"checkAndUpdateInventory":true})").isCheckAndUpdateInventoryEnabled());
    EXPECT_TRUE(readOk<Business>(R"({"inventoryConfig":{"inventoryEnabled":true,"profile":"basic"}})")
                    .isCheckAndUpdateInventoryEnabled());
    EXPECT_FALSE(
        readOk<Business>(R"({"inventoryConfig":{"inventoryEnabled":true,"profile":"off"}})").isCheckAndUpdateInventoryEnabled());
}

TEST(BusinessRecord, RatingTextsWithOneDecimalAndTheVoters)
{
    struct Case {
        int64_t voters;
        double total;
        const char* rating;
        const char* withVoters;
    } const cases[] = {
        {12, 4.25, "4.3", "4.3/5 12"}, // a tie rounds up
        {3, 4.35, "4.3", "4.3/5 3"},   // just below the tie in binary
        {2, 4.45, "4.5", "4.5/5 2"},   // just above it
        {1, 5.0, "5.0", "5.0/5 1"},
        {5, 4.96, "5.0", "5.0/5 5"},
        {7, 0.0, "0.0", "0.0/5 7"},
        {0, 4.5, "0.0", "0.0/5 0"}, // no voters: whatever the total holds
        {0, 0.0, "0.0", "0.0/5 0"},
    };
    for (const auto& c : cases) {
        Business b;
        b.rating.totalVoters = c.voters;
        b.rating.totalRating = c.total;
        EXPECT_EQ(b.getBusinessRating(), QString::fromLatin1(c.rating)) << c.voters << " " << c.total;
        EXPECT_EQ(b.getBusinessRatingWithVoters(), QString::fromLatin1(c.withVoters)) << c.voters << " " << c.total;
    }
    // Read from the flat keys of a business without a rating map.
    EXPECT_EQ(readOk<Business>(R"({"totalVoters":12,"totalRating":"4.25"})").getBusinessRatingWithVoters(), "4.3/5 12");
}

TEST(BusinessRecord, ResolvedPointOfSaleSettings)
{
    // A missing, non-map or empty settings map gives every switch its default of on, and a partial
    // map changes just the keys it names. Within the map, null takes the default but another
    // unusable value such as "off" reads as false. This differs from creditBookEnabled, where the
    // text "no" leaves the flag on.
    struct Case {
        const char* json;
        bool dineIn, takeAway, delivery, tableMandatory;
    } const cases[] = {
        {"{}", true, true, true, true},
        {R"({"posSettings":"off"})", true, true, true, true},
        {R"({"posSettings":{}})", true, true, true, true},
        {R"({"posSettings":{"dineInEnabled":false}})", false, true, true, true},
        {R"({"posSettings":{"takeAwayEnabled":false,"tableSelectionMandatory":false}})", true, false, true, false},
        {R"({"posSettings":{"deliveryEnabled":"off","dineInEnabled":null}})", true, true, false, true},
    };
    for (const auto& c : cases) {
        const PosSettings s = readOk<Business>(c.json).resolvedPosSettings();
        EXPECT_EQ(s.dineInEnabled, c.dineIn) << c.json;
        EXPECT_EQ(s.takeAwayEnabled, c.takeAway) << c.json;
        EXPECT_EQ(s.deliveryEnabled, c.delivery) << c.json;
        EXPECT_EQ(s.tableSelectionMandatory, c.tableMandatory) << c.json;
    }
}

TEST(BusinessRecord, ResolvedInventoryConfigFollowsTheOlderSwitchOnlyWhileTheSettingsAreOff)
{
    // The older switch is consulted while the stored configuration is plainly off, meaning not
    // enabled and with profile "off"; it then yields "basic". A configuration with either part set
    // otherwise is used as stored. With the older switch on, enabled true and profile "off", the
    // resolved settings stay off while isCheckAndUpdateInventoryEnabled still answers true, so the
    // two answers can differ and are checked in separate columns.
    struct Case {
        const char* json;
        const char* profile;
        bool enabled;    // InventoryConfig::isEnabled of the resolved settings
        bool checkOnOff; // isCheckAndUpdateInventoryEnabled
    } const cases[] = {
        {"{}", "off", false, false},
        {R"({"checkAndUpdateInventory":true})", "basic", true, true},
        {R"({"updateInventoryState":true,"inventoryConfig":{"inventoryEnabled":false,"profile":"off"}})", "basic", true, true},
        {R"({"inventoryConfig":{"inventoryEnabled":true,"profile":"standard"}})", "standard", true, true},
        {R"({"checkAndUpdateInventory":true,"inventoryConfig":{"inventoryEnabled":true,"profile":"professional"}})",
         "professional", true, true},
        // Stored settings that are not plainly off count as stored, even when that leaves stock off.
        {R"({"inventoryConfig":{"inventoryEnabled":false,"profile":"enterprise"}})", "enterprise", false, false},
        {R"({"checkAndUpdateInventory":true,"inventoryConfig":{"inventoryEnabled":true,"profile":"off"}})", "off", false, true},
        {R"({"inventoryConfig":"basic"})", "off", false, false},
    };
    for (const auto& c : cases) {
        const Business b = readOk<Business>(c.json);
        const InventoryConfig resolved = b.resolvedInventoryConfig();
        EXPECT_EQ(resolved.profile, QString::fromLatin1(c.profile)) << c.json;
        EXPECT_EQ(resolved.isEnabled(), c.enabled) << c.json;
        EXPECT_EQ(b.isCheckAndUpdateInventoryEnabled(), c.checkOnOff) << c.json;
    }
    // The older switch gives the built-in basic preset whole, not just its name.
    EXPECT_EQ(readOk<Business>(R"({"checkInventoryState":true})").resolvedInventoryConfig(),
              InventoryConfig::fromProfile(QStringLiteral("basic")));
}

TEST(BusinessRecord, RoundTripKeepsEveryFieldAndKeyOrder)
{
    // The input mixes values that a round trip could easily change: a fractional tax, an explicit
    // null date, a timestamp with milliseconds and an access entry that is not a map.
    // configPreparedByBackend is true so that the access map is taken as sent; otherwise P1 would
    // be measured against the template's menus.
    const char* json = R"({"id":"b1","areaInfoList":[{"id":"a1","name":"Gulberg","estimatedDeliveryTime":"30 min"}],
        "businessTimings":[{"dayName":"Monday","openingTime":"09:00","closingTime":"22:00","isOpen":true}],
        "createdDate":"2025-03-01T10:00:00.000Z","name":"Cafe","salesTaxOnCash":16.5,"status":"01",
        "inactiveMarkedAt":null,"categoryIds":["c1"],
        "businessSubCategories":[{"id":"s1","key":"s1","name":"Hot","orderIndex":2}],
        "configPreparedByBackend":true,"businessDashboardAccess":{"P1":{"items":[{"id":"t"}]},"bad":3},
        "senderReceiverOrderNotifications":{"ONLINE":{"PENDING":{"OWNER":{"push":true}}}},
        "posSettings":{"dineInEnabled":false}})";
    const Business b = readOk<Business>(json);
    // Comparing decimals avoids the tolerance a binary floating-point check would need.
    EXPECT_EQ(b.salesTaxOnCash, *Decimal::parse("16.5"));
    EXPECT_FALSE(b.inactiveMarkedAt.has_value());
    EXPECT_EQ(b.businessDashboardAccess->menus().size(), 1u); // the non-map entry is dropped
    const Business copy = b.clone(BusinessConfigDefaults::builtIn());
    // Comparing the written maps covers each field that toMap writes, so a field that clone forgot
    // shows up here if its value differs from the default.
    EXPECT_EQ(copy.toMap(), b.toMap());
    EXPECT_FALSE(copy.inactiveMarkedAt.has_value());
    EXPECT_EQ(b.toMap().at("createdDate").as_string(), "2025-03-01T10:00:00.000Z");
    std::vector<std::string> keys;
    for (const auto& kv : b.toMap())
        keys.emplace_back(kv.key());
    // A field newly added to the written map changes this count, and the test must then be updated
    // with it. ASSERT is used because the positions checked below mean little once the number of
    // keys is off.
    ASSERT_EQ(keys.size(), 55u); // the table's 53 keys and the inventory switch under three names
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "businessSubCategoriesVersion"), 0) << "no list version is written";
    EXPECT_EQ(keys.front(), "id");
    EXPECT_EQ(keys[1], "areaInfoList");
    const auto inv = std::find(keys.begin(), keys.end(), "checkAndUpdateInventory");
    // The iterator is dereferenced and moved on below, so the test has to stop here if the key is
    // absent.
    ASSERT_NE(inv, keys.end());
    EXPECT_EQ(*(inv + 1), "checkInventoryState");
    EXPECT_EQ(*(inv + 2), "updateInventoryState");
    EXPECT_EQ(*(inv + 3), "lowInventoryStockMessage");
    EXPECT_EQ(keys.back(), "configPreparedByBackend");
}

// ---- operations --------------------------------------------------------------------------

std::vector<SubCategory> subs(std::initializer_list<std::pair<const char*, int>> list)
{
    // Each entry gets its id as key, "name " plus the id as name, and the category "c0". No test
    // passes "c0" to an operation, so a different category in a result shows that the operation
    // assigned it.
    std::vector<SubCategory> out;
    for (const auto& [id, index] : list) {
        SubCategory s;
        s.id = QString::fromLatin1(id);
        s.key = s.id;
        s.name = QStringLiteral("name ") + s.id;
        s.orderIndex = index;
        s.categoryId = QStringLiteral("c0");
        out.push_back(s);
    }
    return out;
}

TEST(BusinessOperations, ReplacingASubCategoryNeedsAMatchingId)
{
    Business fetched;
    fetched.id = QStringLiteral("b1");
    fetched.businessSubCategories = subs({{"s1", 1}, {"s2", 2}});
    // The copy keeps the id s2, and that is what places the new name at position 1.
    SubCategory changed = fetched.businessSubCategories[1];
    changed.name = QStringLiteral("Renamed");
    const auto list = BusinessOperations::replacedSubCategory(fetched, changed);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ((*list)[1].name, "Renamed");
    // An unknown id gives no list at all; the entry is not appended as a new one.
    changed.id = QStringLiteral("missing");
    EXPECT_FALSE(BusinessOperations::replacedSubCategory(fetched, changed).has_value());
    // Here the subcategory does match, so the refusal is due to the blank id of the business
    // alone.
    fetched.id.clear();
    EXPECT_FALSE(BusinessOperations::replacedSubCategory(fetched, fetched.businessSubCategories[0]).has_value());
}

// One operation covers two cases, told apart by whether the id is already in the fetched list: an
// unknown entry is appended with a new index, a known one is updated in place. Either way the
// category id joins the business's list if it is not there yet.
TEST(BusinessOperations, EnsuringAddsAtTheNextIndexOrMovesTheExistingOne)
{
    Business fetched;
    fetched.id = QStringLiteral("b1");
    // The indexes run 1, 4, 2, so the result shows that the list is put in order: with the new
    // entry at 4 + 1 = 5 it comes out as 1, 2, 4, 5.
    fetched.businessSubCategories = subs({{"s1", 1}, {"s4", 4}, {"s2", 2}});
    fetched.categoryIds = {QStringLiteral("c1")};

    SubCategory fresh = subs({{"new", 0}})[0];
    fresh.emoji = QStringLiteral("🍰");
    auto added = BusinessOperations::ensuredCategoryAndSubCategory(fetched, QStringLiteral("c1"), fresh);
    ASSERT_TRUE(added.has_value());
    std::vector<int64_t> order;
    for (const auto& s : added->businessSubCategories)
        order.push_back(s.orderIndex);
    EXPECT_EQ(order, (std::vector<int64_t>{1, 2, 4, 5}));
    // The category is the argument "c1" and not the "c0" the entry was built with.
    EXPECT_EQ(added->businessSubCategories.back().categoryId, "c1");
    EXPECT_EQ(added->categoryIds, QStringList{QStringLiteral("c1")}); // not added twice

    // For an entry that exists, the fetched name stays and only the emoji and the category are
    // taken over, so "Ignored" must not appear. Its index is 1, which keeps it at position 0 after
    // ordering.
    SubCategory existing = fetched.businessSubCategories[0];
    existing.name = QStringLiteral("Ignored");
    existing.emoji = QStringLiteral("☕");
    auto moved = BusinessOperations::ensuredCategoryAndSubCategory(fetched, QStringLiteral("c9"), existing);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->businessSubCategories[0].name, "name s1");
    EXPECT_EQ(moved->businessSubCategories[0].emoji, "☕");
    EXPECT_EQ(moved->businessSubCategories[0].categoryId, "c9");
    EXPECT_EQ(moved->categoryIds, (QStringList{QStringLiteral("c1"), QStringLiteral("c9")}));
    EXPECT_EQ(moved->businessSubCategories.size(), 3u);

    // The body is the list and the category ids alone; without ids, the list alone.
    const auto body = BusinessOperations::patchBody(moved->businessSubCategories, moved->categoryIds);
    // The keys are gathered in the order they are written, so this fixes their order as well as
    // their number.
    std::vector<std::string> sent;
    for (const auto& kv : body)
        sent.emplace_back(kv.key());
    EXPECT_EQ(sent, (std::vector<std::string>{"businessSubCategories", "categoryIds"}));
    EXPECT_EQ(body.at("businessSubCategories").as_array().size(), 3u);
    EXPECT_EQ(body.at("categoryIds").as_array().size(), 2u);
    const auto listOnly = BusinessOperations::patchBody(moved->businessSubCategories);
    EXPECT_EQ(listOnly.size(), 1u);
    EXPECT_TRUE(listOnly.contains("businessSubCategories"));
}

TEST(BusinessOperations, ANewSubCategoryTakesOnePastTheLargestIndex)
{
    // The next index is the largest present plus one, and 1 for an empty list. The all-negative
    // case guards the starting value of the search: the largest of -5 and -3 is -3, giving -2,
    // whereas a search that began at zero would give 1.
    struct Case {
        const char* name;
        std::vector<int64_t> indexes;
        int64_t expected;
    } const cases[] = {
        {"empty list", {}, 1},
        {"unordered", {1, 4, 2}, 5},
        {"only zero", {0}, 1},
        {"all negative", {-5, -3}, -2},
        {"negative and positive", {-1, 7}, 8},
    };
    for (const auto& c : cases) {
        Business fetched;
        fetched.id = QStringLiteral("b1");
        for (size_t i = 0; i < c.indexes.size(); ++i) {
            SubCategory s = subs({{"old", 0}})[0];
            // Each entry needs an id of its own, and none may be "new", or the operation would
            // treat the added entry as an existing one.
            s.id = QStringLiteral("old%1").arg(i);
            s.orderIndex = c.indexes[i];
            fetched.businessSubCategories.push_back(s);
        }
        // The added entry arrives with index 99, which matches no expected value, so a result that
        // kept the caller's index would fail.
        const auto added = BusinessOperations::ensuredCategoryAndSubCategory(fetched, QStringLiteral("c1"), subs({{"new", 99}})[0]);
        ASSERT_TRUE(added.has_value()) << c.name;
        const auto it = std::find_if(added->businessSubCategories.begin(), added->businessSubCategories.end(),
                                     [](const SubCategory& s) { return s.id == "new"; });
        ASSERT_NE(it, added->businessSubCategories.end()) << c.name;
        EXPECT_EQ(it->orderIndex, c.expected) << c.name;
        // Comparing addresses proves that the entry found is the last element itself, not merely
        // one with equal contents.
        EXPECT_EQ(&*it, &added->businessSubCategories.back()) << c.name << ": sorted last";
    }
}

TEST(BusinessOperations, SavedProductLinksItsSubCategoryByKeyWhenItHasNoId)
{
    Product p;
    // Only the key is set. The link uses it as the subcategory's id, and the category id loses its
    // surrounding spaces: " c2 " becomes "c2".
    p.subCategory.key = QStringLiteral("desserts");
    p.subCategory.categoryId = QStringLiteral(" c2 ");
    const auto link = BusinessOperations::linkOfSavedProduct(p);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->first, "c2");
    EXPECT_EQ(link->second.id, "desserts");
    // A product with no subcategory data gives no link, which differs from a link with blank ids.
    Product none;
    EXPECT_FALSE(BusinessOperations::linkOfSavedProduct(none).has_value());
}

TEST(BusinessOperations, DeliveryLabel)
{
    Business b;
    b.id = QStringLiteral("b1");
    b.useStandardDeliveryCharges = true;
    // With both name and time blank the area offers no text of its own, and the label falls back
    // to "Standard delivery". Once the time is filled in below, the label is that time and not the
    // area's name.
    b.areaInfoList.push_back(obj(R"({"name":"","estimatedDeliveryTime":""})"));
    EXPECT_EQ(BusinessOperations::deliveryLabelWithoutLookup(b, 31.5, 74.3), "Standard delivery");
    b.areaInfoList[0] = obj(R"({"name":"Gulberg","estimatedDeliveryTime":"30 min"})");
    EXPECT_EQ(BusinessOperations::deliveryLabelWithoutLookup(b, 31.5, 74.3), "30 min");
    b.areaInfoList.clear();
    // Without areas, real coordinates give an empty optional, meaning no label could be settled
    // here. The coordinates 0, 0 give a present but empty text instead. Callers have to keep these
    // two results apart.
    EXPECT_FALSE(BusinessOperations::deliveryLabelWithoutLookup(b, 31.5, 74.3).has_value());
    EXPECT_EQ(BusinessOperations::deliveryLabelWithoutLookup(b, 0, 0), QString());
}

TEST(BusinessOperations, StoredDefaultBusinessIsRefreshedOnlyForTheSameBusiness)
{
    Business stored;
    stored.id = QStringLiteral("b1");
    stored.name = QStringLiteral("Cafe");
    const auto list = subs({{"s1", 1}});
    // The result is the stored record with the list and category ids replaced; the unchanged name
    // shows that the rest is carried over.
    const auto refreshed = BusinessOperations::refreshedDefaultBusiness(
        stored, QStringLiteral("b1"), list, {QStringLiteral("c1")}, BusinessConfigDefaults::builtIn());
    ASSERT_TRUE(refreshed.has_value());
    EXPECT_EQ(refreshed->name, "Cafe");
    EXPECT_EQ(refreshed->categoryIds, QStringList{QStringLiteral("c1")});
    EXPECT_EQ(refreshed->businessSubCategories.size(), 1u);
    EXPECT_FALSE(
        BusinessOperations::refreshedDefaultBusiness(stored, QStringLiteral("b2"), list, {}, BusinessConfigDefaults::builtIn())
            .has_value());
    // Both ids are blank now and would compare equal, yet the refresh is refused. Without that
    // rule, a stored record with no id could take the list of some other business with no id.
    stored.id.clear();
    EXPECT_FALSE(
        BusinessOperations::refreshedDefaultBusiness(stored, QString(), list, {}, BusinessConfigDefaults::builtIn()).has_value());
}

} // namespace
