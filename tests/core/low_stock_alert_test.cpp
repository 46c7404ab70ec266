// The low-stock alert service against the fake back end: who may see alerts, the summary text,
// the one fetch in flight (shared by every refresh, its reply dropped after a switch), the
// business-day gate and the poll on the virtual clock.
#include "app/core/services/low_stock_alert_service.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Everything but the id and the inventory settings comes from the built-in defaults. The config
// text must be a JSON object.
Business alertBusiness(const QString& id, const char* config)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = id;
    b.inventoryConfig = boost::json::parse(config).as_object();
    return b;
}

// The one configuration here for which the feature counts as enabled; the business rows below
// depart from it to show what switches alerts off.
constexpr const char* kAlertsOn = R"({"inventoryEnabled":true,"profile":"standard","modules":{"lowStockAlerts":true}})";

TEST(LowStockEligibility, RolesAndBusinessSettings)
{
    struct RoleRow {
        const char* role;
        bool eligible;
    };
    // Roles are refused by a list, not admitted by one: the lower-case order_taker is not on it
    // and passes, which also shows that case matters. Surrounding blanks are ignored, and a role
    // that is empty or all blanks is refused.
    for (const RoleRow& r :
         {RoleRow{"BUSINESS_OWNER", true}, RoleRow{" CASHIER ", true}, RoleRow{"", false}, RoleRow{"  ", false},
          RoleRow{"ORDER_TAKER", false}, RoleRow{"ORDER_PACKAGING", false}, RoleRow{"DELIVERY_PERSON", false},
          RoleRow{"ORDER_PREPARATION", false}, RoleRow{"order_taker", true}})
        EXPECT_EQ(LowStockAlertService::isDashboardRoleEligible(QString::fromLatin1(r.role)), r.eligible) << r.role;

    struct BusinessRow {
        const char* name;
        const char* id;
        // Goes into checkAndUpdateInventory, the older switch, which can lift an "off" profile to
        // basic.
        bool legacySwitch;
        const char* config;
        bool enabled;
    };
    // The module value must be a real boolean, as the text "true" does not count. In the last row
    // the older switch is on and the module is true, and alerts still stay off.
    const BusinessRow rows[] = {
        {"enabled with alerts", "b1", false, kAlertsOn, true},
        {"blank id", " ", false, kAlertsOn, false},
        {"alerts module off", "b1", false, R"({"inventoryEnabled":true,"profile":"basic","modules":{"lowStockAlerts":false}})",
         false},
        {"alerts as text", "b1", false, R"({"inventoryEnabled":true,"profile":"basic","modules":{"lowStockAlerts":"true"}})",
         false},
        {"profile off though enabled", "b1", false,
         R"({"inventoryEnabled":true,"profile":"off","modules":{"lowStockAlerts":true}})", false},
        {"off resolves to basic under the older switch", "b1", true,
         R"({"inventoryEnabled":false,"profile":"off","modules":{"lowStockAlerts":true}})", false},
    };
    for (const BusinessRow& r : rows) {
        Business b = alertBusiness(QString::fromLatin1(r.id), r.config);
        b.checkAndUpdateInventory = r.legacySwitch;
        EXPECT_EQ(LowStockAlertService::isFeatureEnabledForBusiness(b), r.enabled) << r.name;
    }
}

TEST(LowStockSummaryText, FollowsTheCounts)
{
    struct Row {
        int64_t low, out;
        const char* text;
    };
    // A count below zero is treated as none, so -1 and 4 read like 0 and 4. The space after each
    // run of hex escapes matters: an escape would otherwise swallow any hex digits that follow it.
    const Row rows[] = {
        {2, 3, "2 low stock \xC2\xB7 3 out of stock \xE2\x80\x94 review inventory levels."},
        {0, 1, "1 product is out of stock."},
        {-1, 4, "4 products are out of stock."},
        {0, 0, ""},
        {1, 0, "1 product is below its low stock threshold."},
        {2, 0, "2 products are below their low stock thresholds."},
    };
    LowStockAlertService service;
    for (const Row& r : rows) {
        // The message is worked out from these two counts alone, with no fetch. Each row sets
        // both, so one service can serve them all without leftovers.
        service.lowStockCount.set(r.low);
        service.outOfStockCount.set(r.out);
        // The expected texts hold multi-byte characters, so they must be read as UTF-8; reading
        // them as Latin-1 would give several characters for one.
        EXPECT_EQ(service.summaryMessage(), QString::fromUtf8(r.text)) << r.low << "/" << r.out;
    }
}

// The open state has three values: not known yet, open and not open. It is an observable that
// tells its listeners of a change, whereas knownClosed is a plain bool, so after flipping that one
// a test has to ask for a refresh itself.
struct FakeDayGate final : LowStockDayGate {
    bool knownClosed = false;
    fw::Rx<std::optional<bool>> open{std::optional<bool>(true)};
    bool isKnownClosed() const override { return knownClosed; }
    const fw::Rx<std::optional<bool>>& dayOpen() const override { return open; }
};

class LowStockServiceTest : public remotetest::RemoteFixture {
protected:
    // Starts every test with an eligible role and an eligible business, so a test only has to set
    // up what it wants refused.
    void SetUp() override
    {
        RemoteFixture::SetUp();
        User owner = User::empty();
        owner.id = QStringLiteral("u1");
        owner.role = QStringLiteral("BUSINESS_OWNER");
        session->user = owner;
        useBusiness(QStringLiteral("b1"));
    }
    // Moves the session's business and the fixture's businessId together. Called in mid-test, it
    // plays the user switching business.
    void useBusiness(const QString& id)
    {
        session->business = alertBusiness(id, kAlertsOn);
        businessId = id;
    }
    static std::string summaryPath(const char* id)
    {
        return std::string("/api/v1/inventory-reads/low-stock-summary?businessId=") + id + "&previewLimit=8";
    }
    // Counts by path without the query, so requests for b1 and b2 add up in one number.
    size_t summaryRequests() const { return backend.requestsTo("GET", "/api/v1/inventory-reads/low-stock-summary").size(); }

    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
};

TEST_F(LowStockServiceTest, ReadsCountsLenientlyAndKeepsOrDropsOnFailureByBusiness)
{
    // Replies are served in order, the second one to the second refresh. In the first, the text
    // "5" reads as 5, 5.9 is cut to 5 and true is no number and becomes 0. The bare 7 in the
    // preview is skipped, which leaves two rows.
    backend.onSequence("GET", summaryPath("b1"),
                       {ScriptedReply::json(200, R"({"data":{"lowStockCount":"5","outOfStockCount":5.9,"totalAlertCount":true,
                                                     "preview":[{"id":"p1"},7,{"id":"p2"}]}})"),
                        ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})")});
    LowStockAlertService service;
    ASSERT_TRUE(await(service.refresh()));
    EXPECT_EQ(service.lowStockCount.value(), 5);
    EXPECT_EQ(service.outOfStockCount.value(), 5);
    EXPECT_EQ(service.totalAlertCount.value(), 0);
    ASSERT_EQ(service.previewRows.size(), 2u);
    EXPECT_EQ(service.previewRows[1].at("id"), "p2");
    EXPECT_TRUE(service.hasSummary.value());
    EXPECT_FALSE(service.shouldShowAlerts()); // the total decides, not the low count

    // A failure for the business held keeps its summary.
    ASSERT_TRUE(await(service.refresh()));
    EXPECT_EQ(service.lowStockCount.value(), 5);
    EXPECT_EQ(service.lastBusinessId, QStringLiteral("b1"));

    // A failure for another business clears it.
    useBusiness(QStringLiteral("b2"));
    // The summary held at this point is still b1's, and showing it under b2 would be wrong, so
    // this failure empties the counts and lastBusinessId too.
    backend.on("GET", summaryPath("b2"), ScriptedReply::json(503, R"({"error":{"code":"DOWN"}})"));
    ASSERT_TRUE(await(service.refresh()));
    EXPECT_FALSE(service.hasSummary.value());
    EXPECT_EQ(service.lowStockCount.value(), 0);
    EXPECT_TRUE(service.lastBusinessId.isEmpty());
}

TEST_F(LowStockServiceTest, RefreshesShareTheFetchInFlightAndASummaryForAFormerDefaultIsDropped)
{
    auto slowB1 = ScriptedReply::json(200, R"({"data":{"lowStockCount":9,"outOfStockCount":9,"totalAlertCount":18}})");
    // Long enough for the switch to b2 to happen while b1's reply is still on its way.
    slowB1.delay = std::chrono::milliseconds(400);
    backend.on("GET", summaryPath("b1"), slowB1);
    backend.on("GET", summaryPath("b2"),
               ScriptedReply::json(200, R"({"data":{"lowStockCount":1,"outOfStockCount":0,"totalAlertCount":1}})"));

    LowStockAlertService service;
    auto first = service.refresh();
    auto joined = service.refresh();
    // The switch below must come after b1's request has reached the back end, or the test would
    // not cover a fetch that is overtaken.
    ASSERT_TRUE(testsupport::waitUntil([&] { return summaryRequests() == 1; }));
    EXPECT_TRUE(LowStockAlertServiceProbe::isFetching(service, QStringLiteral("b1")));

    useBusiness(QStringLiteral("b2"));
    auto forB2 = service.refresh(); // joins b1's fetch: no second request
    ASSERT_TRUE(await(std::move(forB2)));
    ASSERT_TRUE(await(std::move(first)));
    ASSERT_TRUE(await(std::move(joined)));
    EXPECT_EQ(summaryRequests(), 1u);
    // The reply for b1 arrives while the session names b2, so all three refreshes finish without
    // anything being stored.
    EXPECT_FALSE(service.hasSummary.value()) << "b1's late summary never landed on b2";
    EXPECT_EQ(service.totalAlertCount.value(), 0);
    EXPECT_TRUE(service.lastBusinessId.isEmpty());

    // The next refresh picks b2 up.
    ASSERT_TRUE(await(service.refresh()));
    EXPECT_EQ(summaryRequests(), 2u);
    EXPECT_EQ(service.lastBusinessId, QStringLiteral("b2"));
    EXPECT_EQ(service.totalAlertCount.value(), 1);
    EXPECT_TRUE(service.shouldShowAlerts());
    EXPECT_EQ(service.summaryMessage(), QStringLiteral("1 product is below its low stock threshold."));
    EXPECT_FALSE(LowStockAlertServiceProbe::isFetching(service, QStringLiteral("b1")));
}

// A summary whose preview is not a list: its counts are taken, the rest of it is not, and the
// summary held before stays otherwise as it was (no clear, as for a failed call).
TEST_F(LowStockServiceTest, APreviewThatIsNotAListKeepsOnlyTheCounts)
{
    // The second reply replaces the counts 1, 1, 2 with 4, 0, 4, but its preview is an object, so
    // the row p1 from the first reply remains beside the new counts.
    backend.onSequence("GET", summaryPath("b1"),
                       {ScriptedReply::json(200, R"({"data":{"lowStockCount":1,"outOfStockCount":1,"totalAlertCount":2,
                                                     "preview":[{"id":"p1"}]}})"),
                        ScriptedReply::json(200, R"({"data":{"lowStockCount":4,"outOfStockCount":0,"totalAlertCount":4,
                                                     "preview":{"id":"p9"}}})")});
    LowStockAlertService service;
    ASSERT_TRUE(await(service.refresh()));
    ASSERT_TRUE(await(service.refresh()));
    EXPECT_EQ(service.lowStockCount.value(), 4);
    EXPECT_EQ(service.outOfStockCount.value(), 0);
    EXPECT_EQ(service.totalAlertCount.value(), 4);
    ASSERT_EQ(service.previewRows.size(), 1u);
    EXPECT_EQ(service.previewRows[0].at("id"), "p1");
    EXPECT_TRUE(service.hasSummary.value());
    EXPECT_EQ(service.lastBusinessId, QStringLiteral("b1"));
}

TEST_F(LowStockServiceTest, IneligibleRoleOrBusinessNeverFetchesAndClears)
{
    LowStockAlertService service;
    // Seeded by hand, so that the clearing can be seen without a fetch having filled the summary
    // first.
    service.hasSummary.set(true);
    service.lowStockCount.set(3);
    session->user->role = QStringLiteral("DELIVERY_PERSON");
    ASSERT_TRUE(await(service.refresh()));
    EXPECT_FALSE(service.hasSummary.value());
    EXPECT_EQ(service.lowStockCount.value(), 0);

    session->user->role = QStringLiteral("BUSINESS_OWNER");
    session->business = alertBusiness(QStringLiteral("b1"), R"({"inventoryEnabled":false,"profile":"off"})");
    ASSERT_TRUE(await(service.refresh()));
    // Covers both refreshes above: neither the refused role nor the refused business led to a
    // request.
    EXPECT_EQ(summaryRequests(), 0u);
}

TEST_F(LowStockServiceTest, FollowsTheBusinessDayGateAndPollsOnTheVirtualClock)
{
    // Declared ahead of the service, so the poll is started on virtual time and the clock outlives
    // the service at the end of the scope.
    fw::ScopedVirtualClock clock;
    backend.on("GET", summaryPath("b1"),
               ScriptedReply::json(200, R"({"data":{"lowStockCount":2,"outOfStockCount":0,"totalAlertCount":2}})"));
    testsupport::Registered<LowStockDayGate, FakeDayGate> gate;
    // Set before start, so the service begins with the day state unknown and has no reason to
    // fetch yet.
    gate->open.set(std::nullopt);
    auto service = std::make_shared<LowStockAlertService>();
    service->start();

    ASSERT_TRUE(await(service->refreshIfEligible()));
    EXPECT_EQ(summaryRequests(), 0u); // day state not yet known

    gate->open.set(true); // the day opens: a refresh follows at once
    ASSERT_TRUE(testsupport::waitUntil([&] { return service->hasSummary.value(); }));
    EXPECT_EQ(summaryRequests(), 1u);

    // One full period brings exactly one more request, from 1 to 2.
    clock->advance(LowStockAlertService::kPollPeriod);
    ASSERT_TRUE(testsupport::waitUntil([&] { return summaryRequests() == 2; }));

    gate->open.set(false); // the day is not open: cleared
    // Checked without waiting: the clearing happens within the set call above.
    EXPECT_FALSE(service->hasSummary.value());

    gate->open.set(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return service->hasSummary.value(); }));
    // The summary was fetched again first, so there is something to clear. The open state still
    // says true here, which shows that a day known to be closed overrules it.
    gate->knownClosed = true;
    ASSERT_TRUE(await(service->refreshIfEligible()));
    EXPECT_FALSE(service->hasSummary.value());
    // Taken as a baseline, so the last check does not depend on how many requests the earlier
    // steps made.
    const size_t before = summaryRequests();

    service->close(); // the poll stops with the service
    clock->advance(LowStockAlertService::kPollPeriod * 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(summaryRequests(), before);
}

} // namespace
