/*
 * Checks the detail lookups, the map and geography clients and the outside-link helpers by what
 * they answer and by what they leave behind. A lookup test hands in a list row, awaits the task,
 * then compares the returned record, the requests the scripted backend recorded, and the toasts
 * and loader count kept by the fixture. Replies are looked up by method and path and have to be
 * scripted before the call that needs them; several loops script one path again and rely on the
 * newest reply being served. Requests, toasts and loader count add up within a test, so the order
 * of its steps matters. The link tests need no backend and read what a fake launcher was asked to
 * open.
 */
#include "app/base/json/json_read.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/core/utils/maps_integration_client.h"
#include "app/core/utils/url_utils.h"
#include "app/models/business.h"
#include "app/models/expense.h"
#include "app/models/promo_code.h"
#include "app/models/reservation.h"
#include "app/models/restaurant_table.h"
#include "app/models/vendor_info.h"
#include "remote/remote_fixture.h"
#include "support/program_probes.h"

#include <QtCore/QUrl>

#include <boost/json.hpp>

namespace {

// The vendor warning is compared in full, while the other kinds are matched by their opening
// sentence. Two different failures must give this same text: a 404 and a success reply whose data
// is no record.
const QString kVendorWarning = QStringLiteral("Could not load full vendor details. Please check your connection and try again.");

// Adds nothing to the remote fixture but a suite name; the map and geography tests below use it
// too, because they need the same scripted backend.
class DetailHydratorTest : public remotetest::RemoteFixture {};

// The name acts as a marker. Scripted full records carry another name, so a result that still says
// "row name" shows that the row was kept.
VendorInfo vendorRow(const QString& id)
{
    VendorInfo v;
    v.id = id;
    v.name = QStringLiteral("row name");
    return v;
}

// A null id and one of three blanks must both count as blank. Each kind then gets its row back
// unchanged, and the backend is never asked.
TEST_F(DetailHydratorTest, BlankIdAnswersTheRowWithoutRequestOrToast)
{
    for (const QString& id : {QString(), QStringLiteral("   ")}) {
        auto vendor = testsupport::await(ListingDetailHydrator::ensureFullVendor(vendorRow(id)));
        ASSERT_TRUE(vendor.has_value());
        EXPECT_EQ(vendor->name, QStringLiteral("row name"));

        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = id;
        b.name = QStringLiteral("row business");
        auto business = testsupport::await(ListingDetailHydrator::tryEnsureFullBusiness(b));
        // There are two optionals here: the outer one comes from awaiting the task, the inner one
        // is the lookup's own answer. The outer must be checked first, since reading through an
        // empty optional is undefined.
        ASSERT_TRUE(business.has_value());
        ASSERT_TRUE(business->has_value()) << "a blank business id gives the row, not nothing";
        EXPECT_EQ((*business)->name, QStringLiteral("row business"));

        boost::json::object customer{{"id", id.toStdString()}, {"name", "row customer"}};
        auto c = testsupport::await(ListingDetailHydrator::ensureFullCustomer(customer));
        ASSERT_TRUE(c.has_value());
        // The whole object is compared, so the blank id must come back exactly as given, and no
        // key may be added or dropped.
        EXPECT_EQ(*c, customer);
    }
    // Checked once after the loop: the lists build up, so empty here covers all six calls.
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(toasts.empty());
}

// The id is trimmed first and percent-encoded after. For " v/1 " that gives "v/1" and then
// "v%2F1"; an unencoded slash would split the id into two path segments and ask for another
// address.
TEST_F(DetailHydratorTest, PresentIdFetchesTheFullRecordByEncodedId)
{
    backend.on("GET", "/api/v1/vendors/v%2F1",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"id":"v/1","name":"Full","email":"a@b.c"}})"));
    auto vendor = testsupport::await(ListingDetailHydrator::ensureFullVendor(vendorRow(QStringLiteral(" v/1 "))));
    ASSERT_TRUE(vendor.has_value());
    EXPECT_EQ(vendor->name, QStringLiteral("Full"));
    EXPECT_EQ(vendor->email, QStringLiteral("a@b.c"));
    // Exactly one request at the encoded path shows that the blanks around the id did not reach
    // the address.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/vendors/v%2F1").size(), 1u);
    EXPECT_TRUE(toasts.empty());
    // A vendor fetch shows the loader, unlike a reservation fetch. Just the fact is checked, not
    // how many times it was shown.
    EXPECT_GT(loaderShown, 0);

    backend.on("GET", "/api/v1/customers/c1",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"id":"c1","name":"Full customer"}})"));
    // This row has no "id" key, so the lookup must take the id from "_id" to reach the c1 address.
    boost::json::object customer{{"_id", "c1"}};
    auto c = testsupport::await(ListingDetailHydrator::ensureFullCustomer(customer));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(jsonio::readAnyAsText(jsonio::find(*c, "name")), QStringLiteral("Full customer"));
}

// The customer and the reservation come back bare or in their record's envelope; a reply that
// names another record is no record of the row, which is kept (the customer's with its warning,
// the reservation's silently).
TEST_F(DetailHydratorTest, CustomersAndReservationsReadTheirEnvelopesAndKeepTheRowForAnotherRecord)
{
    // Here the record sits one level deeper, under "customer", while the c1 reply of the test
    // before has it directly in "data". Both shapes have to be read.
    backend.on("GET", "/api/v1/customers/c2",
               testsupport::ScriptedReply::json(
                   200, R"({"success":true,"data":{"customer":{"id":"c2","name":"Enveloped","phoneNo":"+923001112233"}}})"));
    backend.on("GET", "/api/v1/customers/c3",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"id":"c-other","name":"Somebody else"}})"));
    backend.on("GET", "/api/v1/reservations/r2",
               testsupport::ScriptedReply::json(
                   200, R"({"success":true,"data":{"reservation":{"id":"r2","customerName":"Full guest","status":"rejected","rejectionReason":"Closed"}}})"));
    backend.on("GET", "/api/v1/reservations/r3",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"reservation":{"id":"r-other","customerName":"Other"}}})"));

    boost::json::object enveloped{{"id", "c2"}, {"name", "row customer"}};
    auto c = testsupport::await(ListingDetailHydrator::ensureFullCustomer(enveloped));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(jsonio::readAnyAsText(jsonio::find(*c, "name")), QStringLiteral("Enveloped"));
    EXPECT_EQ(jsonio::readAnyAsText(jsonio::find(*c, "phoneNo")), QStringLiteral("+923001112233"));
    EXPECT_TRUE(toasts.empty());

    boost::json::object mismatched{{"id", "c3"}, {"name", "row customer"}};
    auto kept = testsupport::await(ListingDetailHydrator::ensureFullCustomer(mismatched));
    ASSERT_TRUE(kept.has_value());
    // Equality of the whole object rules out a partial merge: nothing of c-other may be copied
    // into the row.
    EXPECT_EQ(*kept, mismatched);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(toasts.back().message.startsWith(QStringLiteral("Could not load full customer details.")));

    Reservation row;
    // The padded id must still reach the r2 path, and the row's "pending" differs from the reply's
    // "rejected", so the status checked below can only come from the fetched record.
    row.id = QStringLiteral(" r2 ");
    row.customerName = QStringLiteral("row guest");
    row.status = QStringLiteral("pending");
    auto full = testsupport::await(ListingDetailHydrator::ensureFullReservation(row));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->customerName, QStringLiteral("Full guest"));
    EXPECT_EQ(full->status, QStringLiteral("rejected"));
    EXPECT_EQ(full->rejectionReason.value_or(QString()), QStringLiteral("Closed"));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/reservations/r2").size(), 1u);

    // Changing the id is enough, because the earlier result is a value of its own and the row
    // still holds "row guest".
    row.id = QStringLiteral("r3");
    auto other = testsupport::await(ListingDetailHydrator::ensureFullReservation(row));
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->customerName, QStringLiteral("row guest"));
    // The one toast counted here is the customer's from c3 above.
    EXPECT_EQ(toasts.size(), 1u) << "the reservation's failure is silent";
}

// The toast count climbs from 1 to 3 as vendor, table and business fail in turn. Moving a step
// changes the counts that follow it.
TEST_F(DetailHydratorTest, FailuresKeepTheRowAndWarnByKind)
{
    // Nothing scripted: every lookup answers 404 with an error envelope.
    auto vendor = testsupport::await(ListingDetailHydrator::ensureFullVendor(vendorRow(QStringLiteral("v1"))));
    ASSERT_TRUE(vendor.has_value());
    EXPECT_EQ(vendor->name, QStringLiteral("row name"));
    // The size is asserted, not just expected, because calling back() on an empty list is
    // undefined.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);
    EXPECT_EQ(toasts.back().message, kVendorWarning);

    RestaurantTable table;
    table.id = QStringLiteral("t1");
    table.tableName = QStringLiteral("T-row");
    auto t = testsupport::await(ListingDetailHydrator::ensureFullRestaurantTable(table));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->tableName, QStringLiteral("T-row"));
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_TRUE(toasts.back().message.startsWith(QStringLiteral("Could not load full table details.")));

    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("b9");
    auto business = testsupport::await(ListingDetailHydrator::tryEnsureFullBusiness(b));
    ASSERT_TRUE(business.has_value());
    // A failed business lookup answers nothing instead of the row, so a caller can tell failure
    // from success. With a blank id the same method does give the row back.
    EXPECT_FALSE(business->has_value());
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_TRUE(toasts.back().message.startsWith(QStringLiteral("Could not load full business details.")));

    // Reservations fail silently and never show the loader.
    const int loaderBefore = loaderShown;
    Reservation r;
    r.id = QStringLiteral("r1");
    r.customerName = QStringLiteral("row guest");
    auto reservation = testsupport::await(ListingDetailHydrator::ensureFullReservation(r));
    ASSERT_TRUE(reservation.has_value());
    EXPECT_EQ(reservation->customerName, QStringLiteral("row guest"));
    // Still the three toasts from vendor, table and business, so the reservation added none.
    EXPECT_EQ(toasts.size(), 3u);
    EXPECT_EQ(loaderShown, loaderBefore);

    // A success reply whose data is not a record is a failure too.
    backend.on("GET", "/api/v1/vendors/v2", testsupport::ScriptedReply::json(200, R"({"success":true,"data":[1,2]})"));
    // Status 200 and "success":true are not enough: data holds an array, which cannot be read as a
    // vendor.
    auto odd = testsupport::await(ListingDetailHydrator::ensureFullVendor(vendorRow(QStringLiteral("v2"))));
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->name, QStringLiteral("row name"));
    // The toast before this one was about a business, so finding the vendor text last proves that
    // a new warning was shown.
    EXPECT_EQ(toasts.back().message, kVendorWarning);
}

// The expense and the promo code read their records out of their areas' envelopes; a reply that
// names another record is no record of the row, which is kept with the warning of its kind.
TEST_F(DetailHydratorTest, ExpensesAndPromoCodesReadTheirEnvelopesAndKeepTheRowForAnotherRecord)
{
    backend.on("GET", "/api/v1/expenses/e1",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"expense":{"id":"e1","name":"Full expense"}}})"));
    Expense expense;
    // The id is padded again; the scripted e1 path is reached only if it is trimmed.
    expense.id = QStringLiteral(" e1 ");
    expense.name = QStringLiteral("row expense");
    auto full = testsupport::await(ListingDetailHydrator::ensureFullExpense(expense));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->name, QStringLiteral("Full expense"));
    EXPECT_TRUE(toasts.empty());

    // The reply is well formed and in its envelope, but it names p2 while p1 was asked for. The id
    // mismatch alone makes it a failure.
    backend.on("GET", "/api/v1/promo-codes/p1",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"promoCode":{"id":"p2","title":"Another"}}})"));
    PromoCode promo;
    promo.id = QStringLiteral("p1");
    promo.title = QStringLiteral("row promo");
    auto kept = testsupport::await(ListingDetailHydrator::ensureFullPromoCode(promo));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->title, QStringLiteral("row promo"));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(toasts.back().message.startsWith(QStringLiteral("Could not load full promo details.")));

    // A blank id asks nothing.
    const std::size_t asked = backend.requests().size();
    Expense blank;
    blank.name = QStringLiteral("new");
    auto same = testsupport::await(ListingDetailHydrator::ensureFullExpense(blank));
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->name, QStringLiteral("new"));
    // Compared with the count taken just before, since the e1 and p1 lookups have already left
    // requests behind.
    EXPECT_EQ(backend.requests().size(), asked);
}

// ---- map and geography clients ----

TEST(GeoNormalizeTest, LatitudeClampsAndLongitudeWraps)
{
    struct Case {
        double lat, lng, wantLat, wantLng;
    };
    // Latitude is cut off at 90 and -90 and leaves longitude alone. Longitude moves by whole turns
    // into the range from -180 up to but not including 180: 190 - 360 = -170, 540 - 720 = -180 and
    // -725 + 720 = -5. So 180 itself becomes -180.
    const Case cases[] = {
        {0, 0, 0, 0},        {95, 10, 90, 10},     {-91, 10, -90, 10},  {10, 190, 10, -170},    {10, -190, 10, 170},
        {10, 180, 10, -180}, {10, -180, 10, -180}, {10, 540, 10, -180}, {10, 179.5, 10, 179.5}, {10, -725, 10, -5},
    };
    for (const auto& c : cases) {
        const GeoCoordinates g = MapsIntegrationClient::normalized(c.lat, c.lng);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, which leaves room for rounding in
        // the wrap.
        EXPECT_DOUBLE_EQ(g.latitude, c.wantLat) << c.lat << "," << c.lng;
        EXPECT_DOUBLE_EQ(g.longitude, c.wantLng) << c.lat << "," << c.lng;
    }
}

// A position is given only when the first result has both coordinates as JSON numbers. Everything
// else, from an empty list to an error envelope sent with status 200, gives nothing and not an
// error.
TEST_F(DetailHydratorTest, GeocodeReadsTheFirstResultOrNothing)
{
    struct Case {
        const char* body;
        std::optional<GeoCoordinates> want;
    };
    // The second row shows that the answer is normalized too: 95 and 190 come back as 90 and -170.
    // The third has an empty second result, which must not disturb the first.
    const Case cases[] = {
        {R"({"success":true,"data":{"data":{"results":[]}}})", std::nullopt},
        {R"({"success":true,"data":{"results":[{"geometry":{"location":{"lat":95,"lng":190}}}]}})", GeoCoordinates{90, -170}},
        {R"({"success":true,"data":{"results":[{"geometry":{"location":{"lat":24.86,"lng":67.01}}},{}]}})",
         GeoCoordinates{24.86, 67.01}},
        // The envelope's data is the payload as it stands: a "data" of its own is not looked into.
        {R"({"success":true,"data":{"data":{"results":[{"geometry":{"location":{"lat":24.86,"lng":67.01}}}]}}})",
         std::nullopt},
        {R"({"success":true,"data":{"results":[{"geometry":{"location":{"lat":24.86}}}]}})", std::nullopt},
        {R"({"success":true,"data":{"results":[{"geometry":{"location":{"lat":"24","lng":"67"}}}]}})", std::nullopt},
        {R"({"success":true,"data":{"results":"none"}})", std::nullopt},
        {R"({"success":false,"error":{"code":"X"}})", std::nullopt},
    };
    for (const auto& c : cases) {
        backend.on("GET", "/api/v1/integrations/maps/geocode", testsupport::ScriptedReply::json(200, c.body));
        auto got = testsupport::await(MapsIntegrationClient::geocodeAddress(QStringLiteral("Main St & 5th")));
        ASSERT_TRUE(got.has_value()) << c.body;
        // Compares optional with optional, so one check covers both the coordinates and the
        // expected absence.
        EXPECT_EQ(*got, c.want) << c.body;
    }
    const auto sent = backend.requestsTo("GET", "/api/v1/integrations/maps/geocode");
    ASSERT_FALSE(sent.empty());
    // The ampersand must travel as %26; left bare, it would end the address parameter after "Main
    // St ".
    EXPECT_NE(sent.back().target.find("address=Main%20St%20%26%205th"), std::string::npos) << sent.back().target;
}

TEST_F(DetailHydratorTest, StaticMapAndDirectionsQueriesAndReplies)
{
    backend.on("GET", "/api/v1/integrations/maps/static-map",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"url":"https://maps.example/p.png"}})"));
    // No zoom is passed here, so the zoom=15 looked for below is the default. The width and height
    // are not the caller's either.
    auto url = testsupport::await(MapsIntegrationClient::staticMapUrl(24.86, 67.01, 24.86, 67.01));
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(*url, std::optional<QString>(QStringLiteral("https://maps.example/p.png")));
    const auto sent = backend.requestsTo("GET", "/api/v1/integrations/maps/static-map");
    ASSERT_EQ(sent.size(), 1u);
    // Each parameter is searched for by itself, so their order in the query does not matter.
    for (const char* part :
         {"centerLat=24.86", "centerLng=67.01", "zoom=15", "width=600", "height=180", "markerLat=24.86", "markerLng=67.01"})
        EXPECT_NE(sent[0].target.find(part), std::string::npos) << part << " in " << sent[0].target;

    backend.on("GET", "/api/v1/integrations/maps/static-map",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"other":1}})"));
    // The fifth argument replaces the default zoom. The reply has data but no "url", which gives
    // nothing.
    auto none = testsupport::await(MapsIntegrationClient::staticMapUrl(1, 2, 1, 2, 12));
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
    // The request from the first call is still in the record, so the newest one is picked with
    // back().
    EXPECT_NE(backend.requestsTo("GET", "/api/v1/integrations/maps/static-map").back().target.find("zoom=12"), std::string::npos);

    struct Case {
        const char* body;
        bool wantMap;
        const char* key; // a key of the payload handed over, unchanged
    };
    // The payload is the envelope's data as it stands, whatever its keys: an inner "data" stays in
    // place and is not unwrapped. An array or a text in its place gives nothing.
    const Case cases[] = {
        {R"({"success":true,"data":{"routes":[]}})", true, "routes"},
        {R"({"success":true,"data":{"data":{"routes":[]}}})", true, "data"},
        {R"({"success":true,"data":[1]})", false, ""},
        {R"({"success":true,"data":"text"})", false, ""},
    };
    for (const auto& c : cases) {
        backend.on("GET", "/api/v1/integrations/maps/directions", testsupport::ScriptedReply::json(200, c.body));
        auto route = testsupport::await(MapsIntegrationClient::directions(1.5, 2.5, 3.5, 4.5));
        ASSERT_TRUE(route.has_value()) << c.body;
        // Asserted because the checks below read through the inner optional.
        ASSERT_EQ(route->has_value(), c.wantMap) << c.body;
        if (c.wantMap) {
            EXPECT_TRUE((*route)->contains(c.key)) << c.body;
            // The envelope has two keys, "success" and "data", while each payload here has one. A
            // size of 1 shows that the payload was handed over and not the envelope.
            EXPECT_EQ((*route)->size(), 1u) << c.body;
        }
    }
    backend.on("GET", "/api/v1/integrations/maps/directions",
               testsupport::ScriptedReply::json(500, R"({"success":false,"error":{"code":"INTERNAL"}})"));
    auto failed = testsupport::await(MapsIntegrationClient::directions(1.5, 2.5, 3.5, 4.5));
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(failed->has_value());
    // The newest request belongs to the failed call, so this also shows that the query is complete
    // when the answer is an error. The caller passes four numbers; mode=driving is added by the
    // client.
    const auto last = backend.requestsTo("GET", "/api/v1/integrations/maps/directions").back();
    for (const char* part : {"originLat=1.5", "originLng=2.5", "destLat=3.5", "destLng=4.5", "mode=driving"})
        EXPECT_NE(last.target.find(part), std::string::npos) << part;
}

// Numbers are written in their shortest form, 24.86 and not 24.860000, and 0 without a fraction.
// Text is percent-encoded, so "&" and "=" in the input cannot start a parameter of their own, and
// a blank becomes %20, not "+".
TEST_F(DetailHydratorTest, GeoAddressesCarryShortestNumbersAndEncodedText)
{
    EXPECT_EQ(BackendGeoHttp::reverseGeocodeUri(24.86, 67.01),
              root() + QStringLiteral("/v1/geo/reverse-geocode?lat=24.86&lng=67.01"));
    EXPECT_EQ(BackendGeoHttp::reverseGeocodeUri(0, -0.5), root() + QStringLiteral("/v1/geo/reverse-geocode?lat=0&lng=-0.5"));
    EXPECT_EQ(BackendGeoHttp::autocompleteUri(QStringLiteral("a&b=c")),
              root() + QStringLiteral("/v1/geo/autocomplete?input=a%26b%3Dc"));
    EXPECT_EQ(BackendGeoHttp::placeDetailsUri(QStringLiteral("p 1")),
              root() + QStringLiteral("/v1/geo/place-details?placeId=p%201"));
}

// Three conditions must hold together: status 200, "success" as the JSON boolean true, and data
// that is an object. Most failing rows break just one of them; the string "true", for example,
// does not count as true.
TEST_F(DetailHydratorTest, GooglePayloadNeedsStatus200SuccessAndAnObject)
{
    // Tokens are held on purpose: without them, the later check for a missing authorization header
    // would pass whatever the client did.
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());
    struct Case {
        int status;
        const char* body;
        bool wantData;
    };
    const Case cases[] = {
        {200, R"({"success":true,"data":{"place":"x"}})", true},
        {200, R"({"success":true,"data":[{"place":"x"}]})", false},
        {200, R"({"success":"true","data":{"place":"x"}})", false},
        {200, R"({"success":false,"data":{"place":"x"}})", false},
        {200, R"([1,2])", false},
        {200, "not json", false},
        {500, R"({"success":true,"data":{"place":"x"}})", false},
    };
    // The address is built by the same helper the test above checks; the scripted path starts with
    // /api, which root() supplies.
    const QString uri = BackendGeoHttp::placeDetailsUri(QStringLiteral("p1"));
    for (const auto& c : cases) {
        backend.on("GET", "/api/v1/geo/place-details", testsupport::ScriptedReply::json(c.status, c.body));
        auto got = testsupport::await(BackendGeoHttp::getGooglePayload(uri));
        ASSERT_TRUE(got.has_value()) << c.body;
        ASSERT_EQ(got->has_value(), c.wantData) << c.status << " " << c.body;
        if (c.wantData) {
            EXPECT_EQ(jsonio::readAnyAsText(jsonio::find(**got, "place")), QStringLiteral("x"));
        }
    }
    // Runs over the requests of all the rows, so neither success nor failure may bring the header
    // in.
    for (const auto& r : backend.requestsTo("GET", "/api/v1/geo/place-details"))
        EXPECT_FALSE(r.hasHeader("authorization"));

    // Comes last because nothing can be served afterwards. A connection that fails must end the
    // task with nothing, just as a bad reply does.
    backend.stop();
    auto down = testsupport::await(BackendGeoHttp::getGooglePayload(uri));
    ASSERT_TRUE(down.has_value());
    EXPECT_FALSE(down->has_value());
}

// ---- outside links ----

struct FakeLauncher final : UrlLauncher {
    // One list serves both kinds of test: the map test fills in hosts, the browser test schemes.
    QStringList openable; // hosts or schemes the platform claims it can open
    bool webViewAccepts = true;
    QList<QUrl> opened;
    QList<QUrl> openedInWebView;
    bool canOpen(const QUrl& url) override { return openable.contains(url.host()) || openable.contains(url.scheme()); }
    // Records the address and reports success without consulting openable, so a test can see an
    // open that was made without asking first.
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    // A refused address is not recorded, so the size of openedInWebView counts accepted pages
    // only.
    bool openInWebView(const QUrl& url) override
    {
        if (webViewAccepts)
            openedInWebView.append(url);
        return webViewAccepts;
    }
};

// The launcher is set outside the fixture and outlives it, so TearDown has to take it away again
// or a later test would still reach this fake.
class UrlUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { UrlUtilsProbe::setLauncher(launcher); }
    void TearDown() override { UrlUtilsProbe::setLauncher(nullptr); }
    // Google Test builds a new fixture for each test, so every test starts with an empty record
    // and nothing openable.
    std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
};

TEST_F(UrlUtilsTest, OpenMapFallsBackToTheSecondLinkThenFails)
{
    // Only the second link's host can be opened, so the first must be asked about and passed over.
    // An empty optional means success; a failure carries its text.
    launcher->openable = {QStringLiteral("maps.apple.com")};
    EXPECT_EQ(UrlUtils::openMap(24.86, 67.01), std::nullopt);
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(launcher->opened[0].host(), QStringLiteral("maps.apple.com"));
    // Decoded before comparing, so it does not matter whether the comma was percent-encoded.
    EXPECT_EQ(launcher->opened[0].query(QUrl::FullyDecoded), QStringLiteral("daddr=24.86,67.01"));

    // With both hosts openable the first link wins, so the order of preference is fixed and not
    // just the fallback.
    launcher->openable = {QStringLiteral("www.google.com"), QStringLiteral("maps.apple.com")};
    EXPECT_EQ(UrlUtils::openMap(0, 0), std::nullopt);
    EXPECT_EQ(launcher->opened.last().path(), QStringLiteral("/maps/dir/"));
    EXPECT_EQ(launcher->opened.last().query(QUrl::FullyDecoded), QStringLiteral("api=1&destination=0,0"));

    launcher->openable.clear();
    EXPECT_EQ(UrlUtils::openMap(1, 2), std::optional<QString>(QStringLiteral("Could not launch map app")));
    // Still the two addresses from the calls above: when neither link can be opened, open() is not
    // tried at all.
    EXPECT_EQ(launcher->opened.size(), 2);
}

TEST_F(UrlUtilsTest, BrowserAndWebViewOpenOnlyTrustedSchemes)
{
    // The platform claims it can open all these schemes, file and javascript included, so a
    // refusal of those below has to come from the scheme check and not from the launcher.
    launcher->openable = {QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("file"), QStringLiteral("javascript"),
                          QStringLiteral("mailto")};
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/menu", true},
        {"http://127.0.0.1:3000/x", true},
        {"mailto:a@b.c", true},
        {"http://example.com/menu", true},
        {"http:///menu", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"\\\\server\\share\\x", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const QString address = QString::fromUtf8(c.address);
        const auto browser = UrlUtils::launchURLInBrowser(address);
        const auto web = UrlUtils::launchInWebView(address);
        if (c.allowed) {
            EXPECT_EQ(browser, std::nullopt) << c.address;
            EXPECT_EQ(web, std::nullopt) << c.address;
        } else {
            // The failure text ends with the address exactly as it was given, so for the empty
            // address it ends after "launch ".
            EXPECT_EQ(browser, std::optional<QString>(QStringLiteral("Could not launch ") + address)) << c.address;
            EXPECT_EQ(web, std::optional<QString>(QStringLiteral("Could not launch ") + address)) << c.address;
        }
    }
    // Four rows are allowed and each is opened once per route. A larger count would mean that a
    // refused address reached the launcher even though the failure text was returned.
    EXPECT_EQ(launcher->opened.size(), 4);
    EXPECT_EQ(launcher->openedInWebView.size(), 4);

    // A platform that cannot open the page, or a web view that refuses it, fails with the text.
    launcher->openable.clear();
    launcher->webViewAccepts = false;
    EXPECT_EQ(UrlUtils::launchURLInBrowser(QStringLiteral("https://example.com")),
              std::optional<QString>(QStringLiteral("Could not launch https://example.com")));
    EXPECT_EQ(UrlUtils::launchInWebView(QStringLiteral("https://example.com")),
              std::optional<QString>(QStringLiteral("Could not launch https://example.com")));
}

// openable is empty here, so canOpen would answer false for tel. The call succeeds only because it
// goes straight to open().
TEST_F(UrlUtilsTest, PhoneCallOpensTelWithoutAskingFirst)
{
    EXPECT_EQ(UrlUtils::makePhoneCall(QStringLiteral("+923001234567")), std::nullopt);
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(launcher->opened[0].scheme(), QStringLiteral("tel"));
    // A tel address has no host, so the number is its path, and the leading plus must survive.
    EXPECT_EQ(launcher->opened[0].path(), QStringLiteral("+923001234567"));
}

} // namespace
