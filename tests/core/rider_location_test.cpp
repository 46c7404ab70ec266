// The rider's live location against the fake back end: the whole document per position, the
// switch from one order to the next, stopping another order's tracking, and the refusals; then
// the document operations door itself (encoded ids, status rules, the time limit).
#include "app/core/services/rider_live_location_service.h"
#include "data/remote/mongo/data_operations.h"
#include "framework/clock.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// A position source steered by the test: the fields set what the service is told, and move() plays
// a new position to whoever follows. Its subscription callback holds a pointer to this object, so
// the following must end before the fake is destroyed.
struct FakePositionSource final : RiderPositionSource {
    bool denied = false;
    // Answers currentPosition(), apart from what move() sends; an empty value stands for a reading
    // that failed.
    std::optional<RiderPosition> reading = RiderPosition{31.5, 74.3};
    std::function<void(const RiderPosition&)> listener;
    // Counts the open subscriptions, so a test can see one left behind or opened twice.
    int following = 0;

    bool available = true;
    bool isPermissionDenied() const override { return denied; }
    bool isAvailable() const override { return available; }
    // Holds one listener at a time. The old subscription has to end before the next follow,
    // because its callback clears whatever listener is set then, even a newer one.
    fw::Subscription follow(std::function<void(const RiderPosition&)> onPosition) override
    {
        listener = std::move(onPosition);
        ++following;
        return fw::Subscription([this] {
            listener = nullptr;
            --following;
        });
    }
    // Awaits nothing, so the answer is ready at once and the reading must be set before the
    // service asks for it.
    QCoro::Task<std::optional<RiderPosition>> currentPosition() override
    {
        std::optional<RiderPosition> copy = reading;
        co_return copy;
    }
    // Calls the listener directly, and does nothing once the following has ended.
    void move(double lat, double lng)
    {
        if (listener)
            listener(RiderPosition{lat, lng});
    }
};

// The service is one shared instance that outlives each test, so an order still tracked would
// carry over into the next one. SetUp signs in a rider and scripts the replies; TearDown ends the
// tracking.
class RiderLocationTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        User rider = User::empty();
        rider.id = QStringLiteral("r1");
        // Left empty so that the written document has to fall back to a default rider name.
        rider.name = QString();
        session->user = rider;
        // The id o/1 is scripted as o%2F1: a bare slash would split it into two path segments.
        // DELETE answers 404, as for a document that was never written, and stopping or switching
        // must still work.
        for (const char* path :
             {"/api/collections/rider_live_location/docs/o%2F1", "/api/collections/rider_live_location/docs/o2",
              "/api/collections/rider_live_location/docs/o3"}) {
            backend.on("PUT", path, ScriptedReply::json(200, "{}"));
            backend.on("DELETE", path, ScriptedReply::json(404, "{}"));
        }
    }
    void TearDown() override
    {
        // Must come before the base TearDown and the end of the fakes: the service may still hold
        // a subscription that points into the fake source.
        await(RiderLiveLocationService::instance().stopTracking(QString()));
        RemoteFixture::TearDown();
    }
    // Shortens each request to its method and last path segment, in the order received. An encoded
    // slash is not a separator, so the id o/1 shows as "PUT o%2F1".
    std::vector<std::string> calls() const
    {
        std::vector<std::string> out;
        for (const auto& r : backend.requests())
            out.push_back(r.method + " " + r.path.substr(r.path.rfind('/') + 1));
        return out;
    }
    RiderLiveLocationService& service() { return RiderLiveLocationService::instance(); }

    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    testsupport::Registered<RiderPositionSource, FakePositionSource> positions;
};

TEST_F(RiderLocationTest, WritesTheWholeDocumentPerPositionAndMovesFromOneOrderToTheNext)
{
    // Time stands still unless the test advances it, so updatedAt can be compared exactly with the
    // clock's now.
    fw::ScopedVirtualClock clock;
    ASSERT_TRUE(await(service().startTracking(QStringLiteral("o/1"))));
    // The first reading is written; with no order tracked before, nothing was deleted.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() == 1; }));
    // The second position goes to the same path as a full document, which is why the fields below
    // are read from the second PUT.
    positions->move(31.6, 74.4);
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() == 2; }));

    const auto puts = backend.requestsTo("PUT", "/api/collections/rider_live_location/docs/o%2F1");
    ASSERT_EQ(puts.size(), 2u);
    const auto doc = boost::json::parse(puts[1].body).as_object();
    EXPECT_EQ(doc.at("orderId"), "o/1");
    EXPECT_EQ(doc.at("riderId"), "r1");
    EXPECT_EQ(doc.at("riderName"), "Rider"); // an empty name
    EXPECT_DOUBLE_EQ(doc.at("latitude").as_double(), 31.6);
    EXPECT_DOUBLE_EQ(doc.at("longitude").as_double(), 74.4);
    EXPECT_EQ(doc.at("updatedAt").as_string(), clock->now().toUTC().toString(Qt::ISODateWithMs).toStdString());

    // The same order again changes nothing; another order deletes the first one's document first.
    ASSERT_TRUE(await(service().startTracking(QStringLiteral("o/1"))));
    backend.clearRequests();
    ASSERT_TRUE(await(service().startTracking(QStringLiteral("o2"))));
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() == 2; }));
    EXPECT_EQ(calls(), (std::vector<std::string>{"DELETE o%2F1", "PUT o2"}));
    // Still one: the following for o/1 ended when the one for o2 began.
    EXPECT_EQ(positions->following, 1);

    // Stopping another order cancels the following, forgets o2 and deletes only o3's document.
    backend.clearRequests();
    ASSERT_TRUE(await(service().stopTracking(QStringLiteral("o3"))));
    EXPECT_EQ(calls(), (std::vector<std::string>{"DELETE o3"}));
    EXPECT_EQ(positions->following, 0);
    EXPECT_TRUE(service().trackedOrderId().isEmpty());
    positions->move(1, 1);
    QCoreApplication::processEvents();
    // The one request is the DELETE of o3. The position moved after the stop found no listener,
    // and the events were run so that a late write would have shown up.
    EXPECT_EQ(backend.requests().size(), 1u);
}

// A denied permission, no signed-in user and an empty order id each end startTracking normally,
// with nothing tracked or sent.
TEST_F(RiderLocationTest, RefusalsStartNothingAndAFailedWriteIsOnlyLogged)
{
    positions->denied = true;
    ASSERT_TRUE(await(service().startTracking(QStringLiteral("o2"))));
    session->user.reset();
    positions->denied = false;
    ASSERT_TRUE(await(service().startTracking(QStringLiteral("o3"))));
    ASSERT_TRUE(await(service().startTracking(QString())));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(service().trackedOrderId().isEmpty());

    User rider = User::empty();
    rider.id = QStringLiteral("r1");
    rider.name = QStringLiteral("Ali");
    session->user = rider;
    positions->reading.reset(); // the first reading fails: nothing written, the following stays
    // The first write fails and the second succeeds. Two requests must still arrive, which shows
    // that a failed write does not end the following.
    backend.onSequence("PUT", "/api/collections/rider_live_location/docs/o2",
                       {ScriptedReply::json(500, "{}"), ScriptedReply::json(200, "{}")});
    ASSERT_TRUE(await(service().startTracking(QStringLiteral("o2"))));
    EXPECT_TRUE(backend.requests().empty());
    positions->move(1, 2);
    positions->move(3, 4);
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() == 2; }));
    const auto puts = backend.requestsTo("PUT", "/api/collections/rider_live_location/docs/o2");
    EXPECT_EQ(boost::json::parse(puts[1].body).at("riderName"), "Ali");
}

// A device without positions (a desktop without a location service) still takes the order as
// tracked: it writes no position while none comes, and stopping without naming the order removes
// that order's document.
TEST_F(RiderLocationTest, ADeviceWithoutPositionsStillTracksTheOrderAndStopRemovesItsDocument)
{
    positions->available = false;
    positions->reading.reset();
    ASSERT_TRUE(await(service().startTracking(QStringLiteral("o2"))));
    EXPECT_EQ(service().trackedOrderId(), QStringLiteral("o2"));
    // Followed even though the source says it is unavailable, so a position that comes later would
    // still reach the service.
    EXPECT_EQ(positions->following, 1);
    EXPECT_TRUE(backend.requests().empty()) << calls().size();
    // With no order named, the tracked one is stopped, so the DELETE goes to o2.
    ASSERT_TRUE(await(service().stopTracking(std::nullopt)));
    EXPECT_EQ(calls(), (std::vector<std::string>{"DELETE o2"}));
    EXPECT_EQ(positions->following, 0);
    EXPECT_TRUE(service().trackedOrderId().isEmpty());
}

TEST_F(RiderLocationTest, DocumentDoorForwardsStatusesAndEncodesIds)
{
    auto& docs = DataOperations::instance();
    backend.on("GET", "/api/collections/user_sessions/docs/u%201", ScriptedReply::json(200, R"({"exists":false})"));
    backend.on("GET", "/api/collections/user_sessions/docs/u2",
               ScriptedReply::json(200, R"({"exists":true,"data":{"isLoggedIn":true}})"));
    // The space in the id must reach the back end as %20, or the scripted reply would not match.
    auto missing = await(docs.getDocumentRaw(DataOperations::kUserSessions, QStringLiteral("u 1")));
    ASSERT_TRUE(missing && missing->isSuccess());
    EXPECT_FALSE(missing->data().has_value()); // nothing, not an empty object

    // Results keep the order of the requests, and a missing document holds its place as an empty
    // entry, so the second result still belongs to u2.
    auto both = await(docs.getDocumentsParallelRaw(
        {{DataOperations::kUserSessions, QStringLiteral("u 1")}, {DataOperations::kUserSessions, QStringLiteral("u2")}}));
    ASSERT_TRUE(both && both->isSuccess());
    ASSERT_EQ(both->data()->size(), 2);
    EXPECT_FALSE((*both->data())[0].has_value());
    EXPECT_EQ((*both->data())[1]->at("isLoggedIn"), true);

    // The error message must name the operation that failed but carry none of the reply's body.
    backend.on("PATCH", "/api/collections/user_sessions/docs/u2", ScriptedReply::json(500, "secret body"));
    auto patched = await(docs.patchDocumentData(DataOperations::kUserSessions, QStringLiteral("u2"),
                                                boost::json::parse(R"({"isLoggedIn":false})").as_object()));
    ASSERT_TRUE(patched && patched->isFailure());
    EXPECT_TRUE(patched->error()->message().startsWith(QStringLiteral("patchDocumentData failed: ")));
    EXPECT_FALSE(patched->error()->message().contains(QStringLiteral("secret")));

    auto gone = await(docs.deleteDocumentByPath(DataOperations::kRiderLiveLocation, QStringLiteral("o3")));
    ASSERT_TRUE(gone && gone->isSuccess()); // 404: already gone
}

TEST_F(RiderLocationTest, DocumentReadEndsAtItsIdleLimitOnTheVirtualClock)
{
    fw::ScopedVirtualClock clock;
    auto slow = ScriptedReply::json(200, R"({"exists":true,"data":{}})");
    // Longer than the 1.5 second wait at the end, so the result seen there is the time limit and
    // not this late reply.
    slow.delay = std::chrono::milliseconds(3000);
    backend.on("GET", "/api/collections/rider_live_location/docs/o2", slow);
    auto task = DataOperations::instance().getDocumentRaw(DataOperations::kRiderLiveLocation, QStringLiteral("o2"));
    // The request has to be under way before the clock moves, or the advance would come before the
    // limit is being timed.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() == 1; }));
    clock->advance(std::chrono::seconds(44));
    QCoreApplication::processEvents();
    EXPECT_FALSE(testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(50)));
    // This brings the total to 46 seconds; the limit is expected to fall after 44 and by 46.
    clock->advance(std::chrono::seconds(2));
    auto result = await(std::move(task), std::chrono::milliseconds(1500));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->code(), QStringLiteral("REQUEST_TIMEOUT"));
}

} // namespace
