// The business-day gate against the fake back end on the virtual clock: its four states, the
// record it keeps per business, the automatic end-of-day warning, the poll cadence, the refusal
// of day-bound work, realtime payloads, the route guard, and the race of a reply that lands
// after the default business changed.
#include "app/core/navigation/business_day_routing.h"
#include "app/core/constants/routes.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "business_day/day_replies.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using daytest::envelope;
using testsupport::await;
using testsupport::ScriptedReply;
using namespace std::chrono_literals;

namespace {

// Each test begins at this instant because SetUp sets the virtual clock to it. Expected times,
// such as the version in the closed record, are worked out from it and not from the real date.
const QDateTime kStart(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

// The full request target, query included. It serves both to script a reply and to pick out
// requests in statusRequests, so it must match what the service sends character for character. The
// id goes in unescaped, so use plain ones like "b1".
std::string statusTarget(const char* businessId)
{
    return std::string("/api/v1/business-days/active/status?businessId=") + businessId;
}

// Builds the snapshot by joining text, with extra spliced in just before the closing brace. A
// non-empty extra must therefore begin with a comma, as in ,"minutesUntilEod":12, or the result is
// not valid JSON.
std::string openSnapshot(const char* businessId, const char* dayId, const char* extra = "")
{
    return std::string(R"({"open":true,"dayId":")") + dayId + R"(","businessId":")" + businessId
        + R"(","status":"open","businessDate":"2026-03-02","eodMode":"manual")" + extra + "}";
}

QString iso(const QDateTime& t)
{
    return t.toUTC().toString(Qt::ISODateWithMs);
}

// A test arranges the session and the scripted replies first, then calls startGate, so that the
// gate starts on the state the test wants. Changing the session later does not tell the gate; the
// test has to call onBusinessSwitched for that.
class GateTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        // Comes before any gate exists, so the times a gate records and the timers it arms count
        // from kStart.
        clock->setNow(kStart);
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        User owner = User::empty();
        owner.id = QStringLiteral("u1");
        owner.role = QStringLiteral("BUSINESS_OWNER");
        session->user = owner;
        useBusiness("b1");
        // These flags are process-wide statics, so their old values are kept here before being
        // overwritten and put back in TearDown; otherwise the desktop setting would leak into
        // tests that run later.
        saved = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppSettings::forceDesktopWebLikeUi};
        AppPlateform::isWebOrDesktopPlateform = true;
        AppPlateform::isDesktopPlateform = true;
        AppSettings::forceDesktopWebLikeUi = true;
    }
    void TearDown() override
    {
        // The pointer is null when a test never started a gate or failed before doing so. Closing
        // and dropping the gate comes first, while the store and the fake back end that the base
        // fixture tears down are still there.
        if (gate)
            gate->close();
        gate.reset();
        AppPlateform::isWebOrDesktopPlateform = saved.large;
        AppPlateform::isDesktopPlateform = saved.desktop;
        AppSettings::forceDesktopWebLikeUi = saved.force;
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
    // Keeps the session's default business and the fixture's businessId in step. It leaves the
    // gate untouched, which lets the switch tests have a request for the old business under way
    // while the session already names the new one.
    void useBusiness(const char* id)
    {
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QString::fromLatin1(id);
        session->business = b;
        businessId = b.id;
    }
    // Replaces the held gate, so a test that starts a second one closes and resets the first
    // beforehand. The returned reference is good only until gate is reset. Nothing is fetched or
    // awaited here; the tests ask for their refresh themselves.
    BusinessDayGateService& startGate()
    {
        gate = std::make_shared<BusinessDayGateService>();
        gate->start();
        return *gate;
    }
    // Without an id this counts status requests for any business; with one, only those whose whole
    // target matches, query included. A request counts as soon as the back end has received it,
    // even while its reply is still held back, and the race tests rely on that.
    size_t statusRequests(const char* id = nullptr) const
    {
        size_t n = 0;
        for (const auto& r : backend.requestsTo("GET", "/api/v1/business-days/active/status"))
            if (!id || r.target == statusTarget(id))
                ++n;
        return n;
    }
    // Gives nullopt when nothing is stored, and also when the stored text is not JSON or is not an
    // object. Callers that need a field check for a value first.
    std::optional<boost::json::object> record(const char* id) const
    {
        const auto text = HiveService::getString(BusinessDayGateService::recordKey(QString::fromLatin1(id)));
        if (!text)
            return std::nullopt;
        auto parsed = jsonio::parseText(text->toUtf8());
        if (!parsed || !parsed->is_object())
            return std::nullopt;
        return parsed->get_object();
    }
    // Runs the clock forward in small steps, letting each refresh it starts finish on loopback
    // before the next tick, so a count of requests depends only on the virtual schedule.
    void runFor(std::chrono::seconds span)
    {
        // Time moves in whole steps of five seconds, so a span that is no multiple of five runs
        // over: 7 s would advance 10 s. The poll intervals tested here, 60, 120 and 300 s, all
        // fall exactly on a step.
        for (auto passed = 0s; passed < span; passed += 5s) {
            clock->advance(5s);
            ASSERT_TRUE(testsupport::waitUntil([&] { return !gate->isRefreshing(); }));
        }
    }

    // Members are destroyed in reverse order, so with the clock declared first, the session view
    // and any gate still held go before it.
    fw::ScopedVirtualClock clock;
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    // Shared ownership is needed because the route guard test hands out a weak pointer to the
    // gate.
    std::shared_ptr<BusinessDayGateService> gate;
    struct {
        bool large, desktop, force;
    } saved{};
};

// ---------------------------------------------------------------------------------------------
// What each status answer makes of the gate, and what it writes down.

struct StatusRow {
    const char* name;
    int httpStatus;
    std::string body;
    // An empty optional stands for the unknown state, which differs from false, a day known not to
    // be open.
    std::optional<bool> open;
    bool pending;
    // Null means the wording is not fixed, and the test then asks only that some message is
    // present.
    const char* message;
    const char* recordedStatus; // nullptr: nothing written
};

// Each row gets its own gate with no stored record, so what the gate shows at the end can come
// only from that row's reply.
TEST_F(GateTest, StatusAnswersGiveTheFourStatesAndTheirRecords)
{
    // An empty data object and a missing data member both mean a closed day, whereas a failed
    // request settles nothing and writes no record. The pending row also has open false, but it
    // carries the completion lock and its own message.
    const StatusRow rows[] = {
        {"open day", 200, envelope(openSnapshot("b1", "d1")), true, false, "", "open"},
        {"empty body is closed", 200, envelope("{}"), false, false, "No active business day", "closed"},
        {"no data is closed", 200, R"({"success":true})", false, false, "No active business day", "closed"},
        {"pending completion", 200,
         envelope(R"({"open":false,"dayId":"d1","businessId":"b1","status":"closing","pendingEodCompletion":true,
                      "operationsLocked":true,"autoEodLockedAt":"2026-03-02T08:00:00Z"})"),
         false, true, "Complete End of Day with closing amount to unlock the system.", "closing"},
        {"failure keeps the unknown state", 500, R"({"error":{"code":"INTERNAL","message":"Boom"}})", std::nullopt, false,
         nullptr, nullptr},
    };
    for (const StatusRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new gate restores the stored record when it starts. Without this removal the second
        // row would begin with the first row's open day, and the check for an unknown state below
        // would fail.
        HiveService::remove(BusinessDayGateService::recordKey(QStringLiteral("b1")));
        backend.on("GET", statusTarget("b1"), ScriptedReply::json(row.httpStatus, row.body));
        BusinessDayGateService& g = startGate();
        EXPECT_FALSE(g.isDayOpen().has_value());
        ASSERT_TRUE(await(g.refreshActiveDay(true, true)));
        EXPECT_EQ(g.isDayOpen(), row.open);
        EXPECT_EQ(g.pendingEodCompletion(), row.pending);
        // Comparing an empty optional with false gives false, so the failure row expects "not
        // known closed". The pending row has open == false but pending true, so it expects the
        // same; only the two plain closed rows expect true.
        EXPECT_EQ(g.isKnownClosed(), row.open == false && !row.pending);
        if (row.message)
            EXPECT_EQ(g.gateMessage(), QString::fromUtf8(row.message));
        else
            EXPECT_FALSE(g.gateMessage().isEmpty()); // the failure's own words
        const auto written = record("b1");
        // Checks both directions: a record where one is due and none after the failure. Being an
        // ASSERT, it also stops a missing record from reaching the status check.
        ASSERT_EQ(written.has_value(), row.recordedStatus != nullptr);
        if (written) {
            EXPECT_EQ(written->at("status").as_string(), row.recordedStatus);
        }
        gate->close();
        gate.reset();
    }
}

// Compares the stored text as a whole, so key order, spacing and the difference between null, ""
// and {} all count. A change to any of them shows up here, even if the parsed values would still
// read the same.
TEST_F(GateTest, TheRecordOfAClosedBusinessHasItsFixedShape)
{
    backend.on("GET", statusTarget("b1"), ScriptedReply::json(200, envelope("{}")));
    BusinessDayGateService& g = startGate();
    ASSERT_TRUE(await(g.refreshActiveDay(true, true)));
    const auto text = HiveService::getString(BusinessDayGateService::recordKey(QStringLiteral("b1")));
    ASSERT_TRUE(text);
    // The version is the clock's time in milliseconds when the record was written. The clock has
    // not moved since SetUp, so %1 becomes 1772442000000, which is 09:00 UTC on 2 March 2026.
    const QString expected =
        QStringLiteral(R"({"open":false,"dayId":null,"businessId":"b1","status":"closed","businessDate":"",)"
                       R"("openedAt":null,"openedBy":{},"eodMode":"manual","scheduledEodAt":null,)"
                       R"("pendingEodCompletion":false,"operationsLocked":false,"autoEodLockedAt":null,"version":%1})")
            .arg(kStart.toMSecsSinceEpoch());
    EXPECT_EQ(*text, expected);
}

// The first gate writes its record at 09:00:00 and the second restores it. At 89 s refreshIfStale
// sends nothing; at exactly 90 s it sends one request, so the limit itself already counts as
// stale.
TEST_F(GateTest, ARestoredOpenRecordCountsAsFreshForNinetySeconds)
{
    backend.on("GET", statusTarget("b1"), ScriptedReply::json(200, envelope(openSnapshot("b1", "d1"))));
    {
        BusinessDayGateService& first = startGate();
        ASSERT_TRUE(await(first.refreshActiveDay(true, true)));
        gate->close();
        gate.reset();
    }
    // Drops the first gate's request from the log, so the counts below belong to the restored gate
    // alone.
    backend.clearRequests();
    BusinessDayGateService& g = startGate();
    EXPECT_EQ(g.isDayOpen(), std::optional<bool>(true)); // at once, before any request
    EXPECT_EQ(g.activeDay().id, QStringLiteral("d1"));
    clock->advance(89s);
    ASSERT_TRUE(await(g.refreshIfStale()));
    EXPECT_EQ(statusRequests(), 0u);
    clock->advance(1s);
    ASSERT_TRUE(await(g.refreshIfStale()));
    EXPECT_EQ(statusRequests(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The automatic end-of-day warning.

TEST_F(GateTest, WarningShowsOnlyInTheLastThirtyMinutesAndTheServerCountWins)
{
    struct Row {
        const char* name;
        std::chrono::seconds untilEod;
        // The server's own count of minutes left; when empty, the gate works the minutes out from
        // scheduledEodAt.
        std::optional<int> serverMinutes;
        bool shows;
        int minutes;
    };
    // Minutes are rounded down but never shown below one: 29 min 59 s is 1799 s and gives 29,
    // while 20 s would give 0 and is raised to 1. Exactly 30 minutes still shows, and exactly zero
    // seconds does not. A server count replaces this result: 12 shows although 40 minutes remain,
    // and 45 hides the warning although only 10 remain.
    const Row rows[] = {
        {"45 minutes ahead", 45min, std::nullopt, false, 0},
        {"31 minutes ahead", 31min, std::nullopt, false, 0},
        {"30 minutes ahead", 30min, std::nullopt, true, 30},
        {"29 minutes 59 seconds ahead", 29min + 59s, std::nullopt, true, 29},
        {"20 seconds ahead shows one", 20s, std::nullopt, true, 1},
        {"one second ahead", 1s, std::nullopt, true, 1},
        {"at the time", 0s, std::nullopt, false, 0},
        {"passed", -5min, std::nullopt, false, 0},
        {"server says 12 though 40 ahead", 40min, 12, true, 12},
        {"server says 45 though 10 ahead", 10min, 45, false, 0},
        {"server says 0 is clamped to one", 10min, 0, true, 1},
    };
    BusinessDayGateService& g = startGate();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The clock stays at kStart throughout this test, so untilEod is exactly the time left
        // when the snapshot is applied.
        const QDateTime eod = kStart.addSecs(row.untilEod.count());
        // openSnapshot already wrote "eodMode":"manual", so this repeats the key. Boost.JSON keeps
        // the last of several equal keys, which makes the day automatic.
        const std::string extra = std::string(R"(,"eodMode":"auto","scheduledEodAt":")") + iso(eod).toStdString() + "\""
            + (row.serverMinutes ? R"(,"minutesUntilEod":)" + std::to_string(*row.serverMinutes) : std::string());
        // A new day per row: a snapshot of the day already held keeps that day's own times.
        const std::string dayId = std::string("d-") + row.name;
        const auto data = boost::json::parse(openSnapshot("b1", dayId.c_str(), extra.c_str()));
        jsonio::ReadStatus status;
        QMap<QString, BusinessDayStatusSnapshot> map{
            {QStringLiteral("b1"), BusinessDayStatusSnapshot::fromMap(data.as_object(), status)}};
        // Feeds the parsed snapshot straight into the gate for the current business, so the rows
        // need no scripted reply and no waiting.
        g.applyBootstrapMap(map, QStringLiteral("b1"));
        EXPECT_EQ(g.showEodWarning(), row.shows);
        EXPECT_EQ(g.eodWarningMinutes(), row.minutes);
        EXPECT_EQ(g.eodWarningAt().has_value(), row.shows);
        // The banner steps aside only for a warning it would repeat.
        EXPECT_EQ(g.suppressDashboardBusinessDayBanner(), row.shows);
    }
    // Any other state clears it.
    g.setDayOpen(false);
    EXPECT_FALSE(g.showEodWarning());
    EXPECT_EQ(g.eodWarningMinutes(), 0);
}

// ---------------------------------------------------------------------------------------------
// Poll cadence: every refresh fails here, so nothing counts as fresh and every tick asks.

TEST_F(GateTest, PollRunsEveryFiveMinutesOrFasterForAnAutomaticDay)
{
    backend.on("GET", statusTarget("b1"), ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})"));
    BusinessDayGateService& g = startGate();
    BusinessDay manual;
    manual.id = QStringLiteral("d1");
    manual.businessId = QStringLiteral("b1");
    manual.status = QStringLiteral("open");
    BusinessDay automatic = manual;
    automatic.eodMode = QStringLiteral("auto");
    // A full day ahead. The five rows together move the clock only 50 minutes, so the end of day
    // never comes near while the requests are counted.
    automatic.scheduledEodAt = kStart.addDays(1);

    struct Row {
        const char* name;
        // Null stands for no active day, which the loop turns into BusinessDay::empty().
        const BusinessDay* day;
        bool socket;
        size_t requestsInTenMinutes;
    };
    // The counts are 600 s divided by the interval: 300 s gives 2, 60 s for an automatic day gives
    // 10, and 120 s with the socket up gives 5. The socket changes nothing for a manual day.
    const Row rows[] = {
        {"manual day", &manual, false, 2},
        {"automatic day", &automatic, false, 10},
        {"automatic day with the socket up", &automatic, true, 5},
        {"manual day with the socket up", &manual, true, 2},
        {"no day", nullptr, false, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The socket state goes in before the day, so that the timer armed by applyActiveDay is
        // the one whose ticks are counted from second zero.
        g.setRealtimeTransportActive(row.socket);
        g.applyActiveDay(row.day ? *row.day : BusinessDay::empty()); // re-arms from now
        backend.clearRequests();
        // The last step lands on 600 s exactly and waits for its refresh, so the tick due at that
        // moment is part of the count.
        runFor(600s);
        EXPECT_EQ(statusRequests(), row.requestsInTenMinutes);
    }
}

// Follows one timer through a repeated report and a real change, checking just before and exactly
// at the moment a tick is due.
TEST_F(GateTest, ReportingTheSameSocketStateTwiceDoesNotRestartThePoll)
{
    backend.on("GET", statusTarget("b1"), ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})"));
    BusinessDayGateService& g = startGate();
    BusinessDay automatic;
    automatic.id = QStringLiteral("d1");
    automatic.status = QStringLiteral("open");
    // The mode alone selects the faster cadence; this day has no scheduled end time.
    automatic.eodMode = QStringLiteral("auto");
    g.setRealtimeTransportActive(true);
    g.applyActiveDay(automatic); // 120 s from here
    backend.clearRequests();
    runFor(100s);
    g.setRealtimeTransportActive(true); // unchanged: the tick at 120 s stays where it was
    runFor(20s);
    // 100 s and 20 s make 120 s, so the first tick has just fired. Had the repeated report
    // restarted the timer, the next tick would be due only at 220 s and the count would still be
    // 0.
    EXPECT_EQ(statusRequests(), 1u);
    g.setRealtimeTransportActive(false); // changed: 60 s from here
    runFor(55s);
    // The change came at 120 s, so the next tick is due at 180 s. At 175 s there is still one
    // request, and the last 5 s bring the second.
    EXPECT_EQ(statusRequests(), 1u);
    runFor(5s);
    EXPECT_EQ(statusRequests(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Refusing day-bound work, and the route guard over the same gate.

TEST_F(GateTest, BlockIfDayClosedRefusesWithTheStatesMessageAndRoute)
{
    // The refresh a signal forces fails here, so each state stays as arranged.
    backend.on("GET", statusTarget("b1"), ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})"));
    BusinessDayGateService& g = startGate();
    struct Row {
        const char* name;
        // Run inside the loop, not when the table is built. The lambdas capture the gate and the
        // day by reference, so each acts on the live gate when its row's turn comes.
        std::function<void()> arrange;
        bool blocked;
        const char* toast; // nullptr: none
    };
    BusinessDay open;
    open.id = QStringLiteral("d1");
    open.status = QStringLiteral("open");
    // The last row fixes which signal wins: a "not open" report arriving after the pending one
    // must not turn the lock into a plain closed day, or the user would be told to start a day
    // instead of completing the old one.
    const Row rows[] = {
        {"open", [&] { g.applyActiveDay(open); }, false, nullptr},
        {"closed", [&] { g.setDayOpen(false); }, true, "Please start the business day first to use this feature."},
        {"awaiting completion",
         [&] {
             g.applyActiveDay(open);
             g.signalPendingEodCompletion();
         },
         true, "Complete End of Day with closing amount before using this feature."},
        {"not open signalled while awaiting completion keeps the lock",
         [&] {
             g.applyActiveDay(open);
             g.signalPendingEodCompletion();
             g.signalBusinessDayNotOpen();
         },
         true, "Complete End of Day with closing amount before using this feature."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        // Lets the refresh forced by a signal finish first, so that it cannot change the state or
        // add a toast during the check.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !g.isRefreshing(); }));
        toasts.clear();
        const std::optional<bool> blocked = await(g.blockIfDayClosed(true, false));
        // Asks only whether an answer came at all. The answer itself is *blocked, which is false
        // for the open day.
        ASSERT_TRUE(blocked);
        EXPECT_EQ(*blocked, row.blocked);
        if (row.toast) {
            // Must be an ASSERT, since the next line reads the first toast and would run past the
            // end of an empty list.
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0].message, QString::fromUtf8(row.toast));
        } else {
            EXPECT_TRUE(toasts.empty());
        }
        // Takes away the row's day and state, so that a lock left by one row does not decide the
        // outcome of the next.
        g.applyActiveDay(BusinessDay::empty());
        g.markUnknown();
    }
}

// The reply is held back while both calls are made. Both must return false without waiting for it,
// and the second must join the refresh already running and not send another request.
TEST_F(GateTest, UnknownStateLetsWorkGoOnAndTwoCallsShareOneRefresh)
{
    std::atomic<bool> release{false};
    backend.onRequest("GET", statusTarget("b1"), [&](const testsupport::RecordedRequest&) {
        // Runs on the back end's side while the test goes on, hence the atomic flag. The wait ends
        // after at most 2000 steps of 5 ms, about 10 s, so a flag that is never set cannot hang
        // the run.
        for (int i = 0; i < 2000 && !release; ++i)
            std::this_thread::sleep_for(5ms);
        return ScriptedReply::json(200, envelope(openSnapshot("b1", "d1")));
    });
    BusinessDayGateService& g = startGate();
    EXPECT_EQ(await(g.blockIfDayClosed(true, true)), std::optional<bool>(false));
    EXPECT_EQ(await(g.blockIfDayClosed(true, true)), std::optional<bool>(false));
    ASSERT_TRUE(testsupport::waitUntil([&] { return statusRequests() == 1; }));
    release = true;
    ASSERT_TRUE(testsupport::waitUntil([&] { return g.isDayOpen() == std::optional<bool>(true); }));
    // Counted again once the reply has been applied, so that a second request sent late would be
    // noticed too.
    EXPECT_EQ(statusRequests(), 1u);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(GateTest, RouteGuardSendsDayBoundRoutesWhereTheGateSays)
{
    backend.on("GET", statusTarget("b1"), ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})"));
    BusinessDayGateService& g = startGate();
    // The guard finds the gate through the registry. The entry holds only a weak pointer, so it
    // does not keep the gate alive once TearDown resets it.
    fw::Registry::instance().put<BusinessDayRouteGate>(
        std::make_shared<GateServiceRouteGate>(std::weak_ptr<BusinessDayGateService>(gate)));
    BusinessDay open;
    open.id = QStringLiteral("d1");
    open.status = QStringLiteral("open");
    struct Row {
        const char* name;
        std::function<void()> arrange;
        QString route;
        // Empty means the route opens as asked.
        std::optional<QString> redirect;
        size_t refreshes;
    };
    // States the gate already knows are answered without a request. The unknown state does not
    // hold up navigation, but it starts one refresh, so the state can be known for later routes.
    const Row rows[] = {
        {"closed sends the point of sale to the start of day", [&] { g.setDayOpen(false); },
         Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, Routes::START_OF_DAY_WEB, 0},
        {"awaiting completion sends the board to the end of day", [&] { g.signalPendingEodCompletion(); },
         Routes::ORDER_WORKFLOW_WEB, Routes::END_OF_DAY_WEB, 0},
        {"the end-of-day screen itself always opens", [&] { g.signalPendingEodCompletion(); }, Routes::END_OF_DAY_WEB,
         std::nullopt, 0},
        {"open lets it through", [&] { g.applyActiveDay(open); }, Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB, std::nullopt,
         0},
        {"unknown lets it through and refreshes once", [&] { g.markUnknown(); }, Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB,
         std::nullopt, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !g.isRefreshing(); }));
        // Comes after the arranging step has settled, because a signal may send a request of its
        // own. From here on only the guard's requests are counted.
        backend.clearRequests();
        const auto redirect = BusinessDayRouteMiddleware().redirect(row.route);
        EXPECT_EQ(redirect.has_value(), row.redirect.has_value());
        // The line above has already compared presence; this guard keeps a mismatch there from
        // dereferencing an empty optional.
        if (redirect && row.redirect) {
            EXPECT_EQ(redirect->path, *row.redirect);
        }
        // redirect returns at once, so the refresh it may have started must end before its request
        // is counted.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !g.isRefreshing(); }));
        EXPECT_EQ(statusRequests(), row.refreshes);
        // Brings the gate back to a closed day, so no row inherits the lock or the unknown state
        // of the one before.
        g.setDayOpen(false);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !g.isRefreshing(); }));
    }
}

// ---------------------------------------------------------------------------------------------
// Businesses: switches, the race of a late reply, realtime payloads.

TEST_F(GateTest, AReplyForThePreviousBusinessIsDroppedAfterASwitch)
{
    // Holds back b1's reply until the switch to b2 is complete, which fixes the order of the two
    // replies and does not leave it to timing.
    std::atomic<bool> releaseA{false};
    backend.onRequest("GET", statusTarget("b1"), [&](const testsupport::RecordedRequest&) {
        for (int i = 0; i < 2000 && !releaseA; ++i)
            std::this_thread::sleep_for(5ms);
        return ScriptedReply::json(200, envelope(openSnapshot("b1", "dayA")));
    });
    backend.on("GET", statusTarget("b2"), ScriptedReply::json(200, envelope("{}")));
    BusinessDayGateService& g = startGate();

    bool aDone = false;
    // A coroutine does not keep a lambda's captures alive, so the gate and the flag are passed as
    // parameters. They are references, so both must outlive the coroutine; the wait for aDone near
    // the end sees to that.
    auto refreshA = [](BusinessDayGateService& gate, bool& done) -> QCoro::Task<void> {
        co_await gate.refreshActiveDay(true, true);
        done = true;
    };
    // Spawned and not awaited, because awaiting would wait for a reply that is released only
    // further down.
    fw::spawn(refreshA(g, aDone), QStringLiteral("test.refreshA"));
    // The request for b1 must have gone out before the session changes; otherwise the refresh
    // might already ask for b2 and there would be no late reply to drop.
    ASSERT_TRUE(testsupport::waitUntil([&] { return statusRequests("b1") == 1; }));

    useBusiness("b2");
    ASSERT_TRUE(await(g.onBusinessSwitched()));
    // Nothing known of b2 yet: unknown, and its own fetch goes out at once (not joined to b1's).
    ASSERT_TRUE(testsupport::waitUntil([&] { return statusRequests("b2") == 1; }));
    // b2 settles as closed while b1's reply is still held, so b2's answer does not depend on the
    // older request ending.
    ASSERT_TRUE(testsupport::waitUntil([&] { return g.isDayOpen() == std::optional<bool>(false); }));

    releaseA = true;
    // Waits until the old refresh has run to its end. Checked any sooner, the lines below could
    // pass simply because the late reply had not arrived yet.
    ASSERT_TRUE(testsupport::waitUntil([&] { return aDone; }));
    // Had the late reply been applied, the gate would now show an open day with the id dayA.
    EXPECT_EQ(g.isDayOpen(), std::optional<bool>(false));
    EXPECT_TRUE(g.activeDay().id.isEmpty());
    EXPECT_EQ(g.stateBusinessId(), QStringLiteral("b2"));
    const auto recordB = record("b2");
    ASSERT_TRUE(recordB);
    EXPECT_EQ(recordB->at("status").as_string(), "closed");
    EXPECT_TRUE(recordB->at("dayId").is_null());
    EXPECT_FALSE(record("b1").has_value()); // b1's late reply wrote nothing anywhere
}

// Holding back b2's reply keeps open the short time between the switch and the first answer, so
// the unknown state can be seen. onBusinessSwitched must return without waiting for that reply.
TEST_F(GateTest, ASwitchToABusinessWithNothingKnownStartsUnknown)
{
    std::atomic<bool> releaseB{false};
    backend.on("GET", statusTarget("b1"), ScriptedReply::json(200, envelope(openSnapshot("b1", "dayA"))));
    backend.onRequest("GET", statusTarget("b2"), [&](const testsupport::RecordedRequest&) {
        for (int i = 0; i < 2000 && !releaseB; ++i)
            std::this_thread::sleep_for(5ms);
        return ScriptedReply::json(200, envelope("{}"));
    });
    BusinessDayGateService& g = startGate();
    ASSERT_TRUE(await(g.refreshActiveDay(true, true)));
    ASSERT_EQ(g.isDayOpen(), std::optional<bool>(true));

    useBusiness("b2");
    ASSERT_TRUE(await(g.onBusinessSwitched()));
    EXPECT_FALSE(g.isDayOpen().has_value()); // not b1's open day
    EXPECT_TRUE(g.activeDay().id.isEmpty());
    // Once released, the empty data object settles b2 as closed, which also shows that the switch
    // had started the fetch by itself.
    releaseB = true;
    ASSERT_TRUE(testsupport::waitUntil([&] { return g.isDayOpen() == std::optional<bool>(false); }));

    // Back to b1: its snapshot is in memory, so its state shows at once without a request.
    backend.clearRequests();
    useBusiness("b1");
    ASSERT_TRUE(await(g.onBusinessSwitched()));
    EXPECT_EQ(g.isDayOpen(), std::optional<bool>(true));
    EXPECT_EQ(g.activeDay().id, QStringLiteral("dayA"));
    // The virtual clock has not moved since b1 was fetched, so its snapshot is still fresh and the
    // way back needs no request.
    EXPECT_EQ(statusRequests(), 0u);
}

// The payload's snapshot decides the state and its event decides whether the user is told: the
// same lock gives one toast under auto_eod_locked and none under business_day.snapshot.
TEST_F(GateTest, RealtimePayloadsActOnTheirEventAndOnlyForTheCurrentBusiness)
{
    BusinessDayGateService& g = startGate();
    BusinessDay open;
    open.id = QStringLiteral("d1");
    open.businessId = QStringLiteral("b1");
    open.status = QStringLiteral("open");
    // A template in which %B stands for the business id, so one lock can be addressed to the
    // current business or to another.
    const std::string locked =
        R"({"open":false,"dayId":"d1","businessId":"%B","status":"closing","pendingEodCompletion":true,
            "operationsLocked":true,"autoEodLockedAt":"2026-03-02T08:00:00Z"})";
    // Works on a copy, so the template can be used again. The template must contain %B: without
    // it, find would return npos and replace would throw.
    const auto lockedFor = [&](const char* business) {
        std::string s = locked;
        s.replace(s.find("%B"), 2, business);
        return s;
    };
    struct Row {
        const char* name;
        std::string payload;
        std::optional<bool> open;
        bool pending;
        size_t toastCount;
    };
    // The first row keeps the arranged state, open and not pending, since b9 is not the current
    // business. The fourth carries no snapshot, so its event alone must both close the day and
    // lift the lock.
    const Row rows[] = {
        {"lock for another business is dropped", R"({"event":"auto_eod_locked","statusSnapshot":)" + lockedFor("b9") + "}", true,
         false, 0},
        {"lock with its event locks and tells once", R"({"event":"auto_eod_locked","statusSnapshot":)" + lockedFor("b1") + "}",
         false, true, 1},
        {"the same lock under another event locks silently",
         R"({"event":"business_day.snapshot","statusSnapshot":)" + lockedFor("b1") + "}", false, true, 0},
        {"closed without a snapshot clears the lock", R"({"event":"closed"})", false, false, 0},
        {"auto closed snapshot closes and tells", R"({"event":"auto_closed","statusSnapshot":{"open":false,"businessId":"b1"}})",
         false, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g.applyActiveDay(open);
        // Selects the row by the start of its name. Renaming that row would drop this step, and
        // the row would no longer test that a lock is cleared.
        if (std::string(row.name).starts_with("closed without"))
            g.signalPendingEodCompletion();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !g.isRefreshing(); }));
        toasts.clear();
        // Acts before it returns: the state and the toasts are checked straight afterwards, with
        // no waiting.
        g.handleRealtimePayload(boost::json::parse(row.payload).as_object());
        EXPECT_EQ(g.isDayOpen(), row.open);
        EXPECT_EQ(g.pendingEodCompletion(), row.pending);
        EXPECT_EQ(toasts.size(), row.toastCount);
    }
}

} // namespace
