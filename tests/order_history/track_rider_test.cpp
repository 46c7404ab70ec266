// The customer's rider tracking: the destination from the arguments or from geocoding, clamped
// to the globe; the poll every 2 seconds of virtual time, from the end of the preparation until
// the screen closes, and only with an order; what each read does to the card (a position, no
// document, a value of the wrong kind, a missing longitude, the rider's name).
#include "app/modules/my_orders/shared/track_rider_map_controller.h"
#include "framework/clock.h"
#include "framework/route_context.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <deque>

namespace {

using testsupport::await;

// The ports made here point back at this object, so it must outlive the controller that uses them.
// Both tests declare it before the controller, which means it is destroyed after it.
struct TrackWorld {
    std::deque<std::optional<boost::json::object>> answers; // one per read; then "no document"
    QStringList reads;
    QStringList geocoded;
    std::optional<GeoCoordinates> geocodeAnswer;

    TrackRiderPorts ports()
    {
        TrackRiderPorts p;
        // Each read is noted before it is answered, so failed reads count too. The id is taken by
        // value and so belongs to the coroutine.
        p.readRiderLocation = [this](QString orderId) -> QCoro::Task<std::optional<boost::json::object>> {
            reads << orderId;
            // An empty object stands for "no document" and a null optional for a failed read. Once
            // the script runs out the reads keep giving the first of these and not a failure.
            std::optional<boost::json::object> answer = boost::json::object();
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            co_return answer;
        };
        p.geocode = [this](QString address) -> QCoro::Task<std::optional<GeoCoordinates>> {
            geocoded << address;
            co_return geocodeAnswer;
        };
        return p;
    }
};

// Numbers are passed as text, such as "31.52", so the controller has to parse them and may meet a
// text that is no number.
fw::ArgMap argsOf(std::initializer_list<std::pair<const char*, QString>> entries)
{
    fw::ArgMap map;
    for (const auto& [key, value] : entries)
        map[QString::fromLatin1(key)] = value;
    return map;
}

// Handling one event may post another, so a single pass could stop halfway through a read. No real
// time is waited for.
void settle()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class TrackRiderTest : public ::testing::Test {
protected:
    // The clock goes in before any controller exists, so the polling runs on virtual time. Each
    // test has its own fixture and so its own clock.
    void SetUp() override { fw::Clock::install(clock); }
    void TearDown() override { fw::Clock::install(nullptr); }
    std::shared_ptr<fw::VirtualClock> clock = std::make_shared<fw::VirtualClock>();
};

TEST_F(TrackRiderTest, TheDestinationComesFromTheArgumentsOrTheAddressAndStaysOnTheGlobe)
{
    struct Row {
        const char* name;
        fw::ArgMap args;
        std::optional<GeoCoordinates> geocodeAnswer;
        std::optional<GeoCoordinates> expected;
        QStringList geocoded;
    };
    // The two axes are brought onto the globe differently: a latitude of 95 is cut to 90, while a
    // longitude of 190 goes round to 190 - 360 = -170. A valid point asks for no geocoding, and
    // one unreadable coordinate is enough to fall back to the address.
    const Row rows[] = {
        {"a point", argsOf({{"deliveryLat", "31.52"}, {"deliveryLng", "74.35"}}), std::nullopt, GeoCoordinates{31.52, 74.35}, {}},
        {"past the pole and the date line",
         argsOf({{"deliveryLat", "95"}, {"deliveryLng", "190"}}),
         std::nullopt,
         GeoCoordinates{90, -170},
         {}},
        {"a latitude that is no number: geocoded",
         argsOf({{"deliveryLat", "abc"}, {"deliveryLng", "74.35"}, {"deliveryAddress", "12 Canal Road"}}),
         GeoCoordinates{31.5, 74.3},
         GeoCoordinates{31.5, 74.3},
         {QStringLiteral("12 Canal Road")}},
        {"an address that is not found",
         argsOf({{"deliveryAddress", "Nowhere"}}),
         std::nullopt,
         std::nullopt,
         {QStringLiteral("Nowhere")}},
        {"nothing", fw::ArgMap(), std::nullopt, std::nullopt, {}},
    };
    for (const Row& row : rows) {
        TrackWorld world;
        world.geocodeAnswer = row.geocodeAnswer;
        auto c = std::make_shared<TrackRiderMapController>(world.ports(), std::any(row.args));
        c->start();
        await(c->initMapAndSubscribe());
        // Loading ends in every row, including those that find no destination.
        EXPECT_FALSE(c->isLoading.value()) << row.name;
        // Checks presence first, since the coordinates below are read through the optional.
        ASSERT_EQ(bool(c->destinationLocation.value()), bool(row.expected)) << row.name;
        if (row.expected) {
            EXPECT_NEAR(c->destinationLocation.value()->latitude, row.expected->latitude, 1e-9) << row.name;
            EXPECT_NEAR(c->destinationLocation.value()->longitude, row.expected->longitude, 1e-9) << row.name;
        }
        EXPECT_EQ(world.geocoded, row.geocoded) << row.name;
        EXPECT_EQ(c->riderName.value(), QStringLiteral("Rider")) << row.name;
        // Without an order nothing is read, however long the page stays open.
        clock->advance(fw::Millis(10000));
        // Ten virtual seconds would have held five polls, so a timer running without an order
        // would show here.
        settle();
        EXPECT_TRUE(world.reads.isEmpty()) << row.name;
        c->close();
    }
}

boost::json::object doc(const char* json)
{
    return boost::json::parse(json).as_object();
}

TEST_F(TrackRiderTest, TheCardFollowsEachReadEveryTwoSecondsUntilThePageCloses)
{
    TrackWorld world;
    // The first answer goes to the read made at once and the other five to the steps below, in the
    // same order. Adding or removing one shifts every later step.
    world.answers = {
        doc(R"({"latitude": 31.5, "longitude": 74.3, "riderName": "Demo Rider"})"),
        doc(R"({"latitude": 31.6})"),                                     // no longitude: nothing changes
        boost::json::object(),                                            // no document: waiting
        doc(R"({"latitude": 31.7, "longitude": 74.4, "riderName": ""})"), // an empty name keeps the earlier one
        doc(R"({"latitude": "31.8", "longitude": 74.5})"),                // wrong kind: waiting, position kept
        std::nullopt,                                                     // a failed read: waiting
    };
    auto c = std::make_shared<TrackRiderMapController>(world.ports(),
                                                       std::any(argsOf({{"orderId", "on-7"}, {"riderName", "Assigned Rider"}})));
    c->start();
    // The name from the arguments shows before the first read and lasts until a read brings one.
    EXPECT_EQ(c->riderName.value(), QStringLiteral("Assigned Rider"));
    await(c->initMapAndSubscribe());
    settle();
    // The first read at once.
    ASSERT_EQ(world.reads, QStringList{QStringLiteral("on-7")});
    EXPECT_TRUE(c->isRiderLocationAvailable.value());
    EXPECT_EQ(c->riderLocation.value(), (GeoCoordinates{31.5, 74.3}));
    EXPECT_EQ(c->riderName.value(), QStringLiteral("Demo Rider"));

    struct Step {
        const char* name;
        bool available;
        GeoCoordinates position;
    };
    // The two kinds of bad document differ. A missing longitude changes nothing, so the rider
    // stays available, whereas a value of the wrong kind clears the availability. In both cases,
    // as in a failed read, the last good position stays.
    const Step steps[] = {
        {"no longitude", true, {31.5, 74.3}},   {"no document", false, {31.5, 74.3}},
        {"a new position", true, {31.7, 74.4}}, {"a latitude as text", false, {31.7, 74.4}},
        {"a failed read", false, {31.7, 74.4}},
    };
    // Starts at 1 for the read already made when the page opened.
    int reads = 1;
    for (const Step& step : steps) {
        // The clock stops 1 ms short and then moves that last millisecond, which pins the interval
        // at exactly 2000 ms.
        clock->advance(fw::Millis(1999));
        settle();
        EXPECT_EQ(world.reads.size(), reads) << step.name << ": not before two seconds";
        clock->advance(fw::Millis(1));
        settle();
        ++reads;
        ASSERT_EQ(world.reads.size(), reads) << step.name;
        EXPECT_EQ(c->isRiderLocationAvailable.value(), step.available) << step.name;
        EXPECT_EQ(c->riderLocation.value(), step.position) << step.name;
    }
    // Neither the empty name nor the documents without one replaced the name from the first read.
    EXPECT_EQ(c->riderName.value(), QStringLiteral("Demo Rider"));
    // The last read failed, and the polling goes on all the same.
    EXPECT_TRUE(c->isPolling());
    c->close();
    EXPECT_FALSE(c->isPolling());
    clock->advance(fw::Millis(10000));
    settle();
    EXPECT_EQ(world.reads.size(), reads) << "a closed page reads nothing more";
}

} // namespace
