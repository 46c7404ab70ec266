// The business-day gate following the realtime channel: the business-day events reach it only
// for the gate's own business, and the channel's connection state sets the gate's poll cadence.
#include "app/core/realtime/business_day_realtime_link.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/storage/hive_service.h"
#include "framework/clock.h"
#include "remote/remote_fixture.h"
#include "support/fake_realtime_source.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <gtest/gtest.h>

namespace {

// Drives a BusinessDayGateService through a scripted realtime channel. The fixture puts an owner
// of business b1 in the session, makes the status request fail and starts the gate, so whether a
// day is open stays unknown until an event or a test tells it. Events pass from the source through
// the link to the gate. Each test calls follow() itself because the order matters: the cadence
// test changes the gate and the channel before a link exists.
class GateRealtime : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC));
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        User owner = User::empty();
        owner.id = QStringLiteral("u1");
        owner.role = QStringLiteral("BUSINESS_OWNER");
        session->user = owner;
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("b1");
        session->business = business;
        // Every status request fails, so only the channel's events change the state.
        backend.on("GET", "/api/v1/business-days/active/status?businessId=b1",
                   testsupport::ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})"));
        // Comes after the session holds b1 and the failing reply is scripted, so whatever the gate
        // reads or requests on starting is already in place.
        gate = std::make_shared<BusinessDayGateService>();
        gate->start();
    }
    void TearDown() override
    {
        // The link goes first, while the gate it was built on is still open; the gate in turn is
        // closed before the base fixture is torn down.
        link.reset();
        gate->close();
        gate.reset();
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
    void follow() { link = std::make_unique<BusinessDayRealtimeLink>(source, gate); }

    fw::ScopedVirtualClock clock;
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    testsupport::FakeRealtimeSource source;
    std::shared_ptr<BusinessDayGateService> gate;
    std::unique_ptr<BusinessDayRealtimeLink> link;
};

TEST_F(GateRealtime, DayEventsOfTheGatesOwnBusinessReachItAndOthersAreDropped)
{
    struct Row {
        const char* name;
        const char* channelBusiness; // "" when the channel names none: the gate's own check holds
        RealtimeEvent event;
        const char* payload;
        std::optional<bool> open;
    };
    // The last two rows carry a day of b2 but are dropped in different places. The fourth names b2
    // at the top of the payload while the channel is on b1. In the fifth neither the channel nor
    // the top level names a business, so the day's own businessId has to tell the gate.
    const Row rows[] = {
        {"a changed day opens", "b1", RealtimeEvent::BusinessDayChanged,
         R"({"businessId":"b1","event":"opened","statusSnapshot":{"open":true,"dayId":"d1","businessId":"b1","status":"open"}})",
         true},
        {"a snapshot closes", "b1", RealtimeEvent::BusinessDaySnapshot,
         R"({"businessId":"b1","event":"closed","statusSnapshot":{"open":false,"businessId":"b1","status":"closed"}})", false},
        {"a full day without a snapshot opens", "b1", RealtimeEvent::BusinessDayChanged,
         R"({"event":"opened","businessDay":{"id":"d2","businessId":"b1","status":"open"}})", true},
        {"another business's day is dropped by the channel", "b1", RealtimeEvent::BusinessDayChanged,
         R"({"businessId":"b2","event":"opened","statusSnapshot":{"open":true,"dayId":"d9","businessId":"b2","status":"open"}})",
         std::nullopt},
        {"another business's day is dropped by the gate", "", RealtimeEvent::BusinessDaySnapshot,
         R"({"event":"opened","businessDay":{"id":"d9","businessId":"b2","status":"open"}})", std::nullopt},
    };
    follow();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this a dropped event would leave the answer of the row before it: the fourth row
        // would still read true from the third.
        gate->markUnknown();
        source.businessId = QString::fromLatin1(row.channelBusiness);
        source.push(row.event, row.payload);
        EXPECT_EQ(gate->isDayOpen(), row.open);
    }
}

TEST_F(GateRealtime, EndingTheLinkStopsTheEvents)
{
    follow();
    link.reset();
    // This kind of event opens the day while a link lives. The gate is still running, so an empty
    // answer shows that ending the link cut the path.
    source.push(RealtimeEvent::BusinessDayChanged,
                R"({"event":"opened","statusSnapshot":{"open":true,"dayId":"d1","businessId":"b1","status":"open"}})");
    EXPECT_FALSE(gate->isDayOpen().has_value());
}

TEST_F(GateRealtime, TheChannelsConnectionSetsThePollCadenceOfAnAutomaticDay)
{
    BusinessDay automatic;
    automatic.id = QStringLiteral("d1");
    automatic.businessId = QStringLiteral("b1");
    automatic.status = QStringLiteral("open");
    automatic.eodMode = QStringLiteral("auto");
    gate->applyActiveDay(automatic);
    follow();
    EXPECT_EQ(gate->pollInterval(), BusinessDayGateService::kPollAutoEod);
    source.establish();
    EXPECT_EQ(gate->pollInterval(), BusinessDayGateService::kPollAutoEodWithSocket);
    source.drop();
    EXPECT_EQ(gate->pollInterval(), BusinessDayGateService::kPollAutoEod);

    // A channel already up when the gate starts following it counts at once.
    link.reset();
    source.establish();
    // The source came up with no link attached, and the flag is now set to inactive by hand, so
    // the socket cadence below has to come from follow() and not from a state left over.
    gate->setRealtimeTransportActive(false);
    follow();
    EXPECT_EQ(gate->pollInterval(), BusinessDayGateService::kPollAutoEodWithSocket);
}

} // namespace
