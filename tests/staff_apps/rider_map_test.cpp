// The rider's route map: what its arguments set, the route line's decoding and the directions
// answer read into distance and time, the load's outcomes (no destination, a geocoded one, no
// fix, the publishing started only for an order), the outside search link, and the rider order
// detail's arguments for each stop.
#include "app/modules/staff_apps/rider/rider_in_app_map_controller.h"
#include "app/modules/staff_apps/rider/rider_order_detail_controller.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/fake_session_view.h"
#include "support/registered.h"

#include <QtCore/QUrl>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <limits>

namespace {

using testsupport::await;

// degreesOf gives the value in degrees, or nullopt for one that is unreadable, not finite or
// beyond the limit, so its caller has one thing to test: whether the optional is set.
TEST(RiderMapArguments, CoordinatesAreReadInDegreesOnTheGlobeOnly)
{
    struct Row {
        const char* name;
        // The stored type matters, since std::any matches types exactly: text, double, int and
        // bool are four different inputs here, and the bool must not pass as a number.
        std::any value;
        // Largest magnitude allowed, bound included: 90 for a latitude, 180 for a longitude. With
        // 180, -180 is accepted and 180.01 refused.
        double limit;
        std::optional<double> expected;
    };
    // NaN is a case of its own for a range test: comparisons with it are false, so asking "is it
    // greater than the limit" would let it through. The comma row holds the text to a point as its
    // decimal sign.
    const Row rows[] = {
        {"decimal text", QString("24.8607"), 90, 24.8607},
        {"text with spaces", QString(" 67.0011 "), 180, 67.0011},
        {"a number", 24.5, 90, 24.5},
        {"a whole number", 31, 90, 31.0},
        {"the device's decimal comma", QString("24,86"), 90, std::nullopt},
        {"not a number", QString("abc"), 90, std::nullopt},
        {"empty", QString(), 90, std::nullopt},
        {"NaN", QString("nan"), 90, std::nullopt},
        {"infinity", std::numeric_limits<double>::infinity(), 180, std::nullopt},
        {"past the pole", QString("90.5"), 90, std::nullopt},
        {"on the date line", QString("-180"), 180, -180.0},
        {"past the date line", 180.01, 180, std::nullopt},
        {"a value of another kind", true, 90, std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(rider_map::degreesOf(row.value, row.limit), row.expected) << row.name;
}

// decodePolyline has three outcomes: points, an empty list for empty text, and nullopt for text
// that breaks the format. Bad text is refused as a whole, so a caller does not get the points read
// before the break.
TEST(RiderMapRoute, TheEncodedLineDecodesAndMalformedTextIsRefused)
{
    // The format's own worked example: three points.
    const auto points = rider_map::decodePolyline(QStringLiteral("_p~iF~ps|U_ulLnnqC_mqNvxq`@"));
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 3u);
    // After the first point the text holds differences, so an error in one carries into those
    // after it: 38.5 + 2.2 = 40.7 and 40.7 + 2.552 = 43.252; -120.2 - 0.75 = -120.95 and -120.95 -
    // 5.503 = -126.453.
    const GeoCoordinates expected[] = {{38.5, -120.2}, {40.7, -120.95}, {43.252, -126.453}};
    for (size_t i = 0; i < 3; ++i) {
        // The format works in steps of 0.00001 degree, which binary fractions cannot hold exactly;
        // 1e-9 forgives the rounding and still catches an error of one step.
        EXPECT_NEAR((*points)[i].latitude, expected[i].latitude, 1e-9) << i;
        EXPECT_NEAR((*points)[i].longitude, expected[i].longitude, 1e-9) << i;
    }
    // Empty text is a line without points, not a failure: the optional is set and holds an empty
    // vector.
    EXPECT_EQ(rider_map::decodePolyline(QString()), std::vector<GeoCoordinates>{});
    struct Row {
        const char* name;
        QString text;
    };
    // A character stands for its code less 63, and 32 or more there means the value goes on. '|'
    // gives 61, so "_p~iF~ps|" stops inside a value, while 'U' gives 22 and would end it. The long
    // row is well formed, as each '?' is a complete zero, so its length alone must refuse it.
    const Row refused[] = {
        {"ends inside a value", QStringLiteral("_p~iF~ps|")},
        {"a latitude without its longitude", QStringLiteral("_p~iF")},
        {"a character below '?'", QStringLiteral("_p~iF ps|U")},
        {"a character past '~'", QStringLiteral("_p~iF\u00ffps|U")},
        {"a value running past seven characters", QStringLiteral("~~~~~~~~?")},
        {"far too long", QString(300000, u'?')},
    };
    for (const Row& row : refused)
        EXPECT_FALSE(rider_map::decodePolyline(row.text)) << row.name;
}

boost::json::object parsed(const char* json)
{
    // Throws when the text is not JSON or its top level is not an object, so a mistyped row fails
    // the test instead of passing as an empty answer.
    return boost::json::parse(json).as_object();
}

// What routeOf cannot read comes out as an empty field, so the result carries no error. A missing
// piece costs just itself, but a broken line empties the distance and time too.
TEST(RiderMapRoute, TheFirstRouteGivesTheLineDistanceAndTime)
{
    struct Row {
        const char* name;
        std::optional<boost::json::object> answer;
        size_t points;
        QString distance;
        QString duration;
    };
    // The line "_p~iF~ps|U" holds one point and "_p~iF~ps|U_ulLnnqC" two, which gives the counts
    // below. In the truncated row the final U is gone, and the readable "3.2 km" is dropped along
    // with the line.
    const Row rows[] = {
        {"no answer", std::nullopt, 0, {}, {}},
        {"no routes", parsed(R"({"routes": []})"), 0, {}, {}},
        {"line and legs", parsed(R"({"routes": [{"overview_polyline": {"points": "_p~iF~ps|U_ulLnnqC"},
                    "legs": [{"distance": {"text": "3.2 km"}, "duration": {"text": "9 mins"}}]}]})"),
         2, QStringLiteral("3.2 km"), QStringLiteral("9 mins")},
        {"only a duration",
         parsed(R"({"routes": [{"legs": [{"duration": {"text": "9 mins"}}]}]})"),
         0,
         {},
         QStringLiteral("9 mins")},
        {"a line without legs", parsed(R"({"routes": [{"overview_polyline": {"points": "_p~iF~ps|U"}}]})"), 1, {}, {}},
        {"a truncated line drops everything",
         parsed(R"({"routes": [{"overview_polyline": {"points": "_p~iF~ps|"},
                    "legs": [{"distance": {"text": "3.2 km"}}]}]})"),
         0,
         {},
         {}},
        {"legs of the wrong kind", parsed(R"({"routes": [{"legs": "3 km"}]})"), 0, {}, {}},
        {"a route that is not a map", parsed(R"({"routes": [7]})"), 0, {}, {}},
    };
    for (const Row& row : rows) {
        const rider_map::RouteResult r = rider_map::routeOf(row.answer);
        EXPECT_EQ(r.points.size(), row.points) << row.name;
        EXPECT_EQ(r.distanceText, row.distance) << row.name;
        EXPECT_EQ(r.durationText, row.duration) << row.name;
    }
}

// Ports that answer at once and record what the screen asked of them.
struct MapWorld {
    // The ports read these answers when they are called, so a test may still change them after the
    // controller is built.
    std::optional<GeoCoordinates> fix;
    std::optional<GeoCoordinates> geocoded;
    std::optional<boost::json::object> route;
    bool offersPositions = true;
    bool linkOpens = true;
    QStringList geocodedAddresses;
    int directionsAsked = 0;
    QStringList tracked;
    std::vector<QUrl> opened;
    // Set while a screen follows the position and empty otherwise, so it serves both to push a
    // position and to see whether the stream is on.
    std::function<void(GeoCoordinates)> follower;

    // The lambdas capture this, so the world must outlive the controller: the tests declare it
    // first, and it is then destroyed last. None of the coroutines suspends, so each has its
    // result as soon as it has run.
    RiderMapPorts ports()
    {
        RiderMapPorts p;
        p.currentFix = [this]() -> QCoro::Task<std::optional<GeoCoordinates>> { co_return fix; };
        p.geocode = [this](QString address) -> QCoro::Task<std::optional<GeoCoordinates>> {
            geocodedAddresses << address;
            co_return geocoded;
        };
        p.directions = [this](GeoCoordinates, GeoCoordinates) -> QCoro::Task<std::optional<boost::json::object>> {
            ++directionsAsked;
            co_return route;
        };
        p.followPosition = [this](std::function<void(GeoCoordinates)> onPosition) {
            // An empty subscription stands for a device without positions; the callback is dropped
            // and follower stays empty.
            if (!offersPositions)
                return fw::Subscription();
            follower = std::move(onPosition);
            // Ending the subscription clears the follower, which is how a test sees that the
            // screen let go of the stream.
            return fw::Subscription([this] { follower = nullptr; });
        };
        p.startTracking = [this](QString orderId) -> QCoro::Task<void> {
            tracked << orderId;
            co_return;
        };
        p.openLink = [this](const QUrl& url) {
            opened.push_back(url);
            return linkOpens;
        };
        return p;
    }
};

// Starts the controller but leaves loadMapAndRoute to the caller, who can set further answers in
// between.
std::shared_ptr<RiderInAppMapController> mapFor(MapWorld& world, std::any arguments)
{
    auto c = std::make_shared<RiderInAppMapController>(world.ports(), std::move(arguments));
    c->start();
    return c;
}

// Texts must come wrapped as QString: from a bare literal std::any would keep a const char*, which
// a cast to QString does not match. A key given twice keeps the later value.
fw::ArgMap stop(std::initializer_list<std::pair<const char*, std::any>> entries)
{
    fw::ArgMap map;
    for (const auto& [key, value] : entries)
        map[QString::fromLatin1(key)] = value;
    return map;
}

// The destination is settled in order: a complete pair of coordinates, else the geocoded address,
// else the error. A route also needs a fix, and publishing needs an order id; following the
// position needs just the destination.
TEST(RiderMapLoad, EachOpeningEndsInTheStateItsArgumentsAndAnswersGive)
{
    const GeoCoordinates rider{31.50, 74.30};
    const GeoCoordinates shop{31.52, 74.35};
    const auto route = parsed(R"({"routes": [{"overview_polyline": {"points": "_p~iF~ps|U"},
                                 "legs": [{"distance": {"text": "4 km"}, "duration": {"text": "11 mins"}}]}]})");
    struct Row {
        const char* name;
        std::any arguments;
        std::optional<GeoCoordinates> fix;
        std::optional<GeoCoordinates> geocoded;
        QString error;
        QStringList geocodedAddresses;
        // One when both destination and fix are known, zero when either is missing; a second
        // request within a load would fail the row.
        int directions;
        QString distance;
        QStringList tracked;
        bool following;
    };
    // In the first row the geocoder could answer, yet with no address it is not asked. In the row
    // with "abc" the good longitude is not used alone: half a pair counts as none and the address
    // decides.
    const Row rows[] = {
        {"no arguments", std::any(), rider, shop, QStringLiteral("Could not find destination location"), {}, 0, {}, {}, false},
        {"an address that is not found",
         stop({{"orderId", QString("on-1")}, {"destinationAddress", QString("12 Canal Road, Lahore")}}),
         rider,
         std::nullopt,
         QStringLiteral("Could not find destination location"),
         {QStringLiteral("12 Canal Road, Lahore")},
         0,
         {},
         {},
         false},
        {"coordinates given: no geocoding",
         stop({{"orderId", QString("on-1")},
               {"destinationAddress", QString("12 Canal Road")},
               {"destinationLat", QString("31.52")},
               {"destinationLng", 74.35}}),
         rider,
         std::nullopt,
         {},
         {},
         1,
         QStringLiteral("4 km"),
         {QStringLiteral("on-1")},
         true},
        {"a coordinate that does not parse: the address is geocoded",
         stop({{"orderId", QString("on-1")},
               {"destinationAddress", QString("12 Canal Road")},
               {"destinationLat", QString("abc")},
               {"destinationLng", QString("74.35")}}),
         rider,
         shop,
         {},
         {QStringLiteral("12 Canal Road")},
         1,
         QStringLiteral("4 km"),
         {QStringLiteral("on-1")},
         true},
        {"no fix: no route, still published",
         stop({{"orderId", QString("on-1")}, {"destinationLat", QString("31.52")}, {"destinationLng", QString("74.35")}}),
         std::nullopt,
         std::nullopt,
         {},
         {},
         0,
         {},
         {QStringLiteral("on-1")},
         true},
        {"no order: nothing published",
         stop({{"destinationLat", QString("31.52")}, {"destinationLng", QString("74.35")}}),
         rider,
         std::nullopt,
         {},
         {},
         1,
         QStringLiteral("4 km"),
         {},
         true},
    };
    for (const Row& row : rows) {
        MapWorld world;
        world.fix = row.fix;
        world.geocoded = row.geocoded;
        world.route = route;
        auto c = mapFor(world, row.arguments);
        await(c->loadMapAndRoute());
        // The flag must fall on the failing paths too, or the screen would go on showing a load
        // that has ended.
        EXPECT_FALSE(c->isLoading.value()) << row.name;
        EXPECT_EQ(c->errorMessage.value(), row.error) << row.name;
        EXPECT_EQ(world.geocodedAddresses, row.geocodedAddresses) << row.name;
        EXPECT_EQ(world.directionsAsked, row.directions) << row.name;
        EXPECT_EQ(c->distanceText.value(), row.distance) << row.name;
        EXPECT_EQ(world.tracked, row.tracked) << row.name;
        EXPECT_EQ(bool(world.follower), row.following) << row.name;
        // This holds for the rows without a destination as well: the rider's position is kept even
        // when the load ends in an error.
        EXPECT_EQ(c->currentPosition.value(), row.fix) << row.name;
    }
}

// After the load, positions reach the screen through the callback it handed to followPosition.
// close() has to end that subscription, since the source would otherwise go on calling a closed
// screen.
TEST(RiderMapLoad, TheRidersOwnStreamMovesThePinUntilTheScreenCloses)
{
    MapWorld world;
    auto c = mapFor(world, stop({{"destinationLat", QString("31.52")}, {"destinationLng", QString("74.35")}}));
    await(c->loadMapAndRoute());
    ASSERT_TRUE(world.follower);
    world.follower(GeoCoordinates{31.6, 74.4});
    // The outer parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(c->currentPosition.value(), (GeoCoordinates{31.6, 74.4}));
    c->close();
    EXPECT_FALSE(world.follower) << "closing ends the screen's own stream";

    // A device without positions: the screen loads all the same and follows nothing.
    MapWorld still;
    still.offersPositions = false;
    still.fix.reset();
    auto d = mapFor(still, stop({{"orderId", QString("on-2")}, {"destinationAddress", QString("Mall Road")}}));
    // Set after start() but before the load, which is when the geocoder is asked.
    still.geocoded = GeoCoordinates{31.55, 74.33};
    await(d->loadMapAndRoute());
    EXPECT_TRUE(d->errorMessage.value().isEmpty());
    EXPECT_FALSE(d->currentPosition.value());
    EXPECT_EQ(still.directionsAsked, 0);
}

// The link takes the point if there is one and otherwise the address text, so an address the
// geocoder cannot find still opens a search.
TEST(RiderMapLink, TheOutsideSearchNamesThePointOrTheEncodedAddress)
{
    struct Row {
        const char* name;
        std::any arguments;
        std::optional<GeoCoordinates> geocoded;
        QString link;
        QString toast;
    };
    // The address is escaped because a bare '&' would end the query value and cut off the rest: "
    // & Co" becomes "%20%26%20Co". The comma between two coordinates stays as it is.
    const Row rows[] = {
        {"coordinates",
         stop({{"destinationLat", QString("24.8607")}, {"destinationLng", QString("67.0011")}}),
         std::nullopt,
         QStringLiteral("https://www.google.com/maps/search/?api=1&query=24.8607,67.0011"),
         {}},
        {"an address that was not found",
         stop({{"destinationAddress", QString("12 Canal Road, Lahore & Co")}}),
         std::nullopt,
         QStringLiteral("https://www.google.com/maps/search/?api=1&query=12%20Canal%20Road%2C%20Lahore%20%26%20Co"),
         {}},
        {"neither", std::any(), std::nullopt, {}, QStringLiteral("No destination available")},
    };
    for (const Row& row : rows) {
        MapWorld world;
        world.geocoded = row.geocoded;
        auto c = mapFor(world, row.arguments);
        await(c->loadMapAndRoute());
        // Created after the load, so the list holds what openInExternalMaps raises and nothing the
        // load said.
        testsupport::CaughtToasts toasts;
        c->openInExternalMaps();
        if (row.link.isEmpty()) {
            EXPECT_TRUE(world.opened.empty()) << row.name;
        } else {
            ASSERT_EQ(world.opened.size(), 1u) << row.name;
            // FullyEncoded keeps the escapes; the default form would show %20 as a space and hide
            // a missing one.
            EXPECT_EQ(world.opened.front().toString(QUrl::FullyEncoded), row.link) << row.name;
        }
        EXPECT_EQ(toasts.caught, row.toast.isEmpty() ? QStringList() : QStringList{row.toast}) << row.name;
    }
    // No load is run here: the address in the arguments is enough for the link. The port answers
    // false, which has to turn into the toast.
    MapWorld refusing;
    refusing.linkOpens = false;
    auto c = mapFor(refusing, stop({{"destinationAddress", QString("Mall Road")}}));
    testsupport::CaughtToasts toasts;
    c->openInExternalMaps();
    EXPECT_EQ(toasts.caught, QStringList{QStringLiteral("Cannot open maps")});
}

} // namespace
