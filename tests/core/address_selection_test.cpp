/*
 * Exercises the address service and the storefront address back end from distance to stored data.
 * The distance tests put a business on the equator a known number of kilometres east of a customer
 * who stands almost at 0, 0, and check the delivery area, the charge, the label or the error. The
 * lookup, profile and address tests script HTTP replies on the fixture's backend, run the call,
 * then read the result and the recorded requests. testsupport::await wraps a task's result in an
 * optional, so that has to be checked before the result itself. The service is one shared instance
 * and the Session state is static, so tests that change the session set it up and put it back.
 */
#include "app/core/custom_controllers/storefront_address_backend.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "remote/remote_fixture.h"
#include "support/test_box.h"
#include "support/async.h"
#include "support/program_probes.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace address_selection_test {

// Kilometres east of 0, 0 along the equator.
QString eastOf(double km)
{
    // The factor is pi/180, so the product is the length of one degree along the equator, about
    // 111 km, and the division turns kilometres into degrees: 3.6 km is about 0.032 degrees. Eight
    // decimals keep the error near a millimetre, far too little to move a case across a rounding
    // limit.
    return QString::number(km / (DistanceCalculatorUsingMath::kEarthRadiusKm * 0.017453292519943295), 'f', 8);
}

// The id doubles as the range in whole kilometres, and leading zeros do not matter: "005" is 5 km
// and "0010" is 10 km. The name built from it, such as "range 005", is what the label test
// expects, and the default charge of 100 is what the charge test expects for a ranged business.
jsonio::JsonMap rangeArea(const char* id, int64_t charges = 100)
{
    return jsonio::JsonMap(boost::json::object{{"id", id}, {"name", std::string("range ") + id}, {"deliveryCharges", charges}});
}

// Only the id, position and areas are set; the rest stays as Business::empty gives it. The
// standard-charges flag is left alone, and the distance tests depend on it being off, because a
// business with standard charges is not measured.
Business ranged(double km, std::vector<jsonio::JsonMap> areas)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("b1");
    b.addressInfo.latitude = QStringLiteral("0");
    b.addressInfo.longitude = eastOf(km);
    b.areaInfoList = std::move(areas);
    return b;
}

// Takes text, not numbers, so that empty, blank and unreadable positions can be passed exactly as
// an address would hold them.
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
    // The distance is rounded to whole kilometres before a range is chosen: 3.6 becomes 4, which
    // 002 does not cover, so 005 is taken. 5.2 becomes 5 and takes 005 although 0010 stands
    // earlier in the list. 0.3 would round to 0 and is raised to 1. 10.4 becomes 10 and still
    // delivers, while 10.5 becomes 11 and is refused even with a 15 km range. A refusal leaves the
    // area id empty.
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
        // The customer's latitude is a hair off zero because 0, 0 counts as no position at all.
        // The shift is about a centimetre, so the distance is still the one in the case.
        auto r = testsupport::await(
            AddressSelectionService::instance().validateDeliveryForBusiness(at("0.0000001", "0"), ranged(c.km, areas)));
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(r->deliverable, c.deliverable) << c.name;
        EXPECT_EQ(r->deliveryArea.id, QString::fromUtf8(c.areaId)) << c.name;
    }
}

TEST(AddressSelection, StandardChargesAndAddressesWithoutAPosition)
{
    Business standard = Business::empty(BusinessConfigDefaults::builtIn());
    standard.useStandardDeliveryCharges = true;
    // The empty id is deliberate: with standard charges it is enough that an area exists, and its
    // charge of 150 applies without a range to read.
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
    // For a ranged business, a position that is empty or comes to 0, 0 is refused, and "north" and
    // "east" both read as 0, so they end there too. The blank latitude is different: the text is
    // not empty, it reads as 0, and the longitude is not 0, so the distance is measured as 2 km
    // and range 002 answers with its charge of 100. The first standard case delivers with no
    // position at all.
    const Case cases[] = {
        {"standard area without id but with a charge", standard, at("", ""), true, 150},
        {"standard without areas", standardNoAreas, at("1", "1"), false, 0},
        {"ranges, empty position", near, at("", "0"), false, 0},
        {"ranges, position 0, 0", near, at("0", "0.0"), false, 0},
        {"ranges, unreadable texts count 0", near, at("north", "east"), false, 0},
        {"ranges, a latitude of blanks is there and reads as 0", near, at(" ", "0.0000001"), true, 100},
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
    // Same area and same charge of 150 with only the flag turned off, so the 0 can come from
    // nothing but the flag.
    Business notStandard = standard;
    notStandard.useStandardDeliveryCharges = false;
    EXPECT_EQ(AddressSelectionService::standardDeliveryChargesFor(notStandard), 0)
        << "a charge of a ranged business is not standard";
}

// A chosen place's point is kept as plain decimal text, also for values small enough that the
// shortest text would otherwise take an exponent.
TEST(AddressSelection, APickedPointIsWrittenAsDecimalText)
{
    const struct {
        const char* name;
        double latitude;
        double longitude;
        const char* latitudeText;
        const char* longitudeText;
    } rows[] = {
        {"an ordinary point", 31.5204, 74.3587, "31.5204", "74.3587"},
        {"a few metres off the equator and the meridian", 0.00001, -0.0000001, "0.00001", "-0.0000001"},
        {"whole numbers", 24.0, -67.0, "24", "-67"},
        {"the shortest round trip, not more digits", 24.86, 67.01, "24.86", "67.01"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PickResult pick;
        pick.formattedAddress = QStringLiteral("Somewhere");
        pick.location = GeoCoordinates{row.latitude, row.longitude};
        const ShippingAddress out = AddressSelectionService::shippingAddressFromPickResult(ShippingAddress::empty(), pick, true);
        EXPECT_EQ(out.latitude, QString::fromLatin1(row.latitudeText));
        EXPECT_EQ(out.longitude, QString::fromLatin1(row.longitudeText));
        // Compared exactly, not within a tolerance, because the shortest round-trip text of a
        // double reads back as the very same value. Text cut to a fixed number of decimals could
        // fail here.
        EXPECT_EQ(out.latitude.toDouble(), row.latitude) << "reads back as the same number";
    }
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
    // The distance of 0 is only a starting value, as the loop sets a new longitude for each case.
    // Both ranges stay the same: 3.6 km rounds to 4, passes over 002 and yields the name of 005.
    Business b = ranged(0, {rangeArea("002"), rangeArea("005")});
    for (const auto& c : cases) {
        // The business moves; the customer stands just off 0, 0 unless the case says 0, 0.
        b.addressInfo.longitude = eastOf(c.km);
        // The case's name works as the switch: one that contains "0, 0" puts the customer exactly
        // at the origin. Rewording a name can therefore change what the case tests.
        const bool origin = QString::fromUtf8(c.name).contains("0, 0");
        auto label = testsupport::await(AddressSelectionService::instance().deliveryLabelFor(b, origin ? 0 : 1e-7, 0));
        // Comparing whole optionals also covers a task that gave no result: that would be an empty
        // optional, which does not equal an optional holding an empty label.
        EXPECT_EQ(label, std::optional<QString>(QString::fromUtf8(c.label))) << c.name;
    }
}

// A distance-range business whose own position or range ids do not read fails the check, the
// radius filter and the delivery label with a format error: it is not answered as "does not
// deliver". A business with standard charges and an area is never measured, so it still answers.
TEST(AddressSelection, AnUnreadableBusinessPositionOrRangeIdFailsTheCheck)
{
    // Turns a format error into a value that a test can compare: the error's text if the task
    // threw DistanceFormatError, an empty string if it finished normally. Other exceptions are not
    // caught here. The task is taken by value, so it lives in this coroutine's frame for as long
    // as it is awaited.
    const auto failureOf = [](auto task) -> QCoro::Task<QString> {
        try {
            co_await std::move(task);
        } catch (const DistanceFormatError& e) {
            co_return QString::fromUtf8(e.what());
        }
        co_return QString();
    };
    // An unreadable latitude is treated differently on the two sides. The customer's "north"
    // counts as 0 and gives a plain refusal, as tested above, while the same text on the business
    // is an error. The id "two" fails likewise, since a range has to read as a number.
    Business badLatitude = ranged(2, {rangeArea("002")});
    badLatitude.addressInfo.latitude = QStringLiteral("north");
    Business badRange = ranged(2, {rangeArea("two")});
    struct Case {
        const char* name;
        Business business;
    };
    const Case cases[] = {{"a latitude that does not read", badLatitude}, {"a range id that does not read", badRange}};
    auto& service = AddressSelectionService::instance();
    for (const auto& c : cases) {
        const ShippingAddress near = at("0.0000001", "0");
        const auto check = testsupport::await(failureOf(service.validateDeliveryForBusiness(near, c.business)));
        // Two separate questions: the optional tells whether the task finished, and the text
        // inside tells whether it failed with a format error. An empty text would mean that the
        // service had answered normally.
        ASSERT_TRUE(check.has_value()) << c.name;
        EXPECT_FALSE(check->isEmpty()) << c.name << ": the check fails";
        const auto filter = testsupport::await(failureOf(service.filterBusinessesWithinRadius({c.business}, 1e-7, 0)));
        ASSERT_TRUE(filter.has_value()) << c.name;
        EXPECT_FALSE(filter->isEmpty()) << c.name << ": the filter fails";
        const auto label = testsupport::await(failureOf(service.deliveryLabelFor(c.business, 1e-7, 0)));
        ASSERT_TRUE(label.has_value()) << c.name;
        EXPECT_FALSE(label->isEmpty()) << c.name << ": the label passes the failure on";
    }

    // Keeps the latitude "north" and turns on standard charges. The answer is the business's own
    // area 002, which shows that the position was not read on this path.
    Business standard = badLatitude;
    standard.useStandardDeliveryCharges = true;
    auto checked = testsupport::await(service.validateDeliveryForBusiness(at("0.0000001", "0"), standard));
    ASSERT_TRUE(checked.has_value());
    EXPECT_TRUE(checked->deliverable);
    EXPECT_EQ(checked->deliveryArea.id, QStringLiteral("002"));
}

// Adds nothing to the base fixture, whose backend scripts replies by method and path and records
// the requests. The name groups the lookup tests with the storefront back-end test at the end.
class PlaceFromSearch : public remotetest::RemoteFixture {};

// The sources are tried in turn: place details if there is a place id, the reverse-geocode proxy,
// the maps integration, the typed text with its blanks trimmed, and last the coordinates as text.
// With neither a place id nor coordinates there is no pick, even if text was typed.
TEST_F(PlaceFromSearch, DetailsThenReverseGeocodingThenTheTypedText)
{
    const std::string details =
        R"({"success":true,"data":{"status":"OK","result":{"place_id":"p1","formatted_address":"Liberty Market, Lahore",)"
        R"("geometry":{"location":{"lat":31.51,"lng":74.34}}}}})";
    const std::string reverse =
        R"({"success":true,"data":{"status":"OK","results":[{"formatted_address":"Main Blvd, Gulberg"},{"formatted_address":"x"}]}})";
    const std::string notFound = R"({"success":true,"data":{"status":"NOT_FOUND"}})";
    const std::string integration =
        R"({"success":true,"data":{"status":"OK","results":[{"formatted_address":"Canal Rd, Lahore"}]}})";
    const std::string refused = R"({"success":false,"error":{"code":"UPSTREAM_ERROR","message":"maps down"}})";
    // The request carries the coordinates in their short form, 31.5204, whereas the last-resort
    // address text uses six decimals, 31.520400. The whole target is compared, so the parameter
    // order counts too.
    const std::string fallbackAt = "/api/v1/integrations/maps/reverse-geocode?lat=31.5204&lng=74.3587";
    struct Case {
        const char* name;
        AddressResult input;
        std::string detailsReply, reverseReply;
        int fallbackStatus;
        std::string fallbackReply;
        std::string fallbackTarget;     // empty: the integration is not asked
        std::optional<QString> address; // nothing: no pick
    };
    // Where the integration must stay unasked, it is still given a good reply, so a call made too
    // early shows up as a recorded request. In the second row the details say NOT_FOUND and the
    // proxy's first result wins; the "x" behind it would reveal a wrong choice. A proxy reply that
    // is not JSON does not end the lookup but leads on to the integration. Blank typed text counts
    // as none, which is how the refused row gets to the coordinates.
    const Case cases[] = {
        {"place details",
         {QStringLiteral("typed"), QStringLiteral("p1"), 1.0, 2.0},
         details,
         reverse,
         200,
         integration,
         "",
         QStringLiteral("Liberty Market, Lahore")},
        {"details fail: first geocoding result",
         {QStringLiteral("typed"), QStringLiteral("p1"), 1.0, 2.0},
         notFound,
         reverse,
         200,
         integration,
         "",
         QStringLiteral("Main Blvd, Gulberg")},
        {"proxy not OK: the integration's first result",
         {QStringLiteral("typed"), std::nullopt, 31.5204, 74.3587},
         notFound,
         notFound,
         200,
         integration,
         fallbackAt,
         QStringLiteral("Canal Rd, Lahore")},
        {"proxy fails too: the integration's first result",
         {QStringLiteral("typed"), std::nullopt, 31.5204, 74.3587},
         notFound,
         "not json",
         200,
         integration,
         fallbackAt,
         QStringLiteral("Canal Rd, Lahore")},
        {"integration not OK either: the trimmed text",
         {QStringLiteral("  Shop 4  "), std::nullopt, 31.5204, 74.3587},
         notFound,
         notFound,
         200,
         notFound,
         fallbackAt,
         QStringLiteral("Shop 4")},
        {"integration refuses: the coordinates",
         {QStringLiteral("  "), std::nullopt, 31.5204, 74.3587},
         notFound,
         notFound,
         502,
         refused,
         fallbackAt,
         QStringLiteral("31.520400, 74.358700")},
        {"text only: nothing",
         {QStringLiteral("Shop 4"), std::nullopt, std::nullopt, std::nullopt},
         details,
         reverse,
         200,
         integration,
         "",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One backend serves all the rows, so the log is emptied before each of them; otherwise an
        // integration call from an earlier row would break the checks below.
        backend.clearRequests();
        backend.on("GET", "/api/v1/geo/place-details", testsupport::ScriptedReply::json(200, c.detailsReply));
        backend.on("GET", "/api/v1/geo/reverse-geocode", testsupport::ScriptedReply::json(200, c.reverseReply));
        backend.on("GET", "/api/v1/integrations/maps/reverse-geocode",
                   testsupport::ScriptedReply::json(c.fallbackStatus, c.fallbackReply));
        auto pick = testsupport::await(AddressSelectionService::instance().pickResultFromAddressResult(c.input));
        ASSERT_TRUE(pick.has_value());
        // The outer optional says that the task finished, the inner one whether there is a pick.
        // This has to stop the test on a mismatch, because the inner value is dereferenced next.
        ASSERT_EQ(pick->has_value(), c.address.has_value());
        if (c.address) {
            EXPECT_EQ((*pick)->formattedAddress, *c.address);
        }
        const auto asked = backend.requestsTo("GET", "/api/v1/integrations/maps/reverse-geocode");
        if (c.fallbackTarget.empty()) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].target, c.fallbackTarget);
        }
    }
    // Refers to the last row only, since the log is cleared at the start of each row. The
    // text-only case therefore has to stay last in the table.
    EXPECT_TRUE(backend.requests().empty()) << "no lookup without a place id or coordinates";
}

// What the lookup gave: the pick's address, "none", or "failed" when the task failed.
QCoro::Task<std::string> lookUpOutcome(AddressResult input)
{
    // An exception becomes the word "failed", so failures and addresses can share one column of
    // expected texts. The input is a by-value parameter and so lives in the coroutine's frame,
    // which keeps it valid when the caller passes a temporary.
    try {
        auto asking = AddressSelectionService::instance().pickResultFromAddressResult(std::move(input));
        const std::optional<PickResult> pick = co_await std::move(asking);
        co_return pick ? pick->formattedAddress.toStdString() : std::string("none");
    } catch (const std::exception&) {
        co_return std::string("failed");
    }
}

// A geocoding answer said to be OK whose results are not a list, or whose first result is not a
// map, fails the lookup; an empty list is "nothing found" and gives the typed text.
TEST_F(PlaceFromSearch, ABrokenGeocodingAnswerFailsTheLookup)
{
    // The rows carry no place id, so the proxy is the source under test. A status other than OK
    // moves the lookup on, as shown above, but OK with a wrong shape is an error. In the third row
    // a usable map follows the bad first entry, and the lookup must still fail instead of skipping
    // to it.
    const struct {
        const char* name;
        std::string reply;
        std::string outcome;
    } rows[] = {
        {"results missing", R"({"success":true,"data":{"status":"OK"}})", "failed"},
        {"results not a list", R"({"success":true,"data":{"status":"OK","results":{"formatted_address":"x"}}})", "failed"},
        {"first result not a map", R"({"success":true,"data":{"status":"OK","results":["Main Blvd",{"formatted_address":"x"}]}})",
         "failed"},
        {"an empty list", R"({"success":true,"data":{"status":"OK","results":[]}})", "Shop 4"},
        {"a map first", R"({"success":true,"data":{"status":"OK","results":[{"formatted_address":"Main Blvd"}]}})", "Main Blvd"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        backend.on("GET", "/api/v1/geo/reverse-geocode", testsupport::ScriptedReply::json(200, row.reply));
        const auto outcome =
            testsupport::await(lookUpOutcome({QStringLiteral("Shop 4"), std::nullopt, 31.5204, 74.3587}));
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, row.outcome);
    }
}

// The signed-in user reloaded from the back end, over a real box.
class ProfileRefresh : public remotetest::RemoteFixture {
protected:
    // The base goes first because the box is opened with its store and directory. The sign-in flag
    // is set after the session reset, so that the reset cannot undo it.
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        Session::userLoginInState().set(true);
    }
    // Called again for every row, because a successful refresh replaces the stored user and the
    // next row would otherwise start from "New Name".
    static void storeSignedInUser()
    {
        User signedIn = User::empty();
        signedIn.id = QStringLiteral("u1");
        signedIn.name = QStringLiteral("Old Name");
        Session::storeLoggedInUser(signedIn);
    }
    // The sign-in flag is static and outlives the fixture, so it is put back to false for the
    // tests that follow. The base is torn down last, mirroring SetUp.
    void TearDown() override
    {
        Session::userLoginInState().set(false);
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
};

TEST_F(ProfileRefresh, OnlyAReadableRecordOfTheSignedInUserReplacesTheStoredOne)
{
    // The stored user changes only if the reply succeeds, the record reads as a whole and its id
    // is the signed-in u1. In the last row the name is readable but the date is not, and "Bad"
    // must not be stored: a record is taken entirely or not at all.
    const struct {
        const char* name;
        int status;
        const char* reply;
        const char* storedName; // afterwards
    } rows[] = {
        {"fresh record", 200, R"({"data":{"id":"u1","name":"New Name","pinCode":"123456"}})", "New Name"},
        {"server failure", 500, R"({"error":{"code":"INTERNAL"}})", "Old Name"},
        {"no user in the reply", 200, R"({"data":null})", "Old Name"},
        {"another user's record", 200, R"({"data":{"id":"u2","name":"Someone Else"}})", "Old Name"},
        {"unreadable record", 200, R"({"data":{"id":"u1","name":"Bad","createdDate":"not a date"}})", "Old Name"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        storeSignedInUser();
        backend.clearRequests();
        backend.on("GET", "/api/v1/users/u1", testsupport::ScriptedReply::json(row.status, row.reply));
        // The call's own result is ignored; what counts is the user left in Session. The exact
        // count of one request also shows that a failed reply is not asked for again.
        testsupport::await(AddressSelectionService::instance().refreshLoggedInUserProfile());
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/users/u1").size(), 1u);
        const User stored = Session::getLoggedInUser();
        EXPECT_EQ(stored.id, QStringLiteral("u1"));
        EXPECT_EQ(stored.name, QString::fromLatin1(row.storedName));
        EXPECT_TRUE(stored.pinCode.isEmpty()) << "the PIN of a reply is never stored";
    }

    // Signed out: nothing is asked.
    Session::userLoginInState().set(false);
    // The last row's request is still in the log and has to go before the check for silence means
    // anything.
    backend.clearRequests();
    testsupport::await(AddressSelectionService::instance().refreshLoggedInUserProfile());
    EXPECT_TRUE(backend.requests().empty());
}

// The storefront controller's back end in the program: the saved addresses go to and come from
// the shipping-address area; a failed list answers nothing, so the controller keeps its own list.
TEST_F(PlaceFromSearch, StorefrontAddressBackendUsesTheShippingAddressArea)
{
    AreaStorefrontAddressBackend addresses;
    backend.on(
        "GET", "/api/v1/shipping-addresses",
        testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"ShippingAddresses":[{"id":"a1"},{"id":"a2"}]}})"));
    auto listed = testsupport::await(addresses.listAll(QStringLiteral("u1")));
    // The left side guards the right: the outer optional must hold a value before the inner one is
    // looked at. The reference taken next points into listed, so that variable has to outlive it.
    ASSERT_TRUE(listed.has_value() && listed->has_value());
    const std::vector<ShippingAddress>& rows = **listed;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].id, QStringLiteral("a2"));
    ASSERT_FALSE(backend.requestsTo("GET", "/api/v1/shipping-addresses").empty());
    // Reads the newest request, after the line above has made sure there is one, and checks that
    // the user's id reaches the server as the linkedWithId filter.
    EXPECT_NE(backend.requestsTo("GET", "/api/v1/shipping-addresses").back().target.find("linkedWithId=u1"), std::string::npos);

    // Scripts the same path again, now with a failure. The task itself must finish, so the outer
    // optional is set, while the inner one is empty. An empty list instead would look like a user
    // with no saved addresses.
    backend.on("GET", "/api/v1/shipping-addresses", testsupport::ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})"));
    auto failed = testsupport::await(addresses.listAll(QStringLiteral("u1")));
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(failed->has_value());

    backend.on("POST", "/api/v1/shipping-addresses",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"id":"a3"}})"));
    backend.on("PUT", "/api/v1/shipping-addresses/a3",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"id":"a3"}})"));
    ShippingAddress address = ShippingAddress::empty();
    address.id = QStringLiteral("a3");
    const auto created = testsupport::await(addresses.createAddress(address, QStringLiteral("u1")));
    ASSERT_TRUE(created && *created);
    EXPECT_EQ((*created)->id, QStringLiteral("a3"));
    // The result is not looked at here; the recorded PUT, whose path ends in the address id, is
    // the evidence. The counts of one show that creating and updating each send a single request.
    testsupport::await(addresses.updateAddress(QStringLiteral("a3"), address, QStringLiteral("u1")));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/shipping-addresses").size(), 1u);
    EXPECT_EQ(backend.requestsTo("PUT", "/api/v1/shipping-addresses/a3").size(), 1u);
}

} // namespace address_selection_test
