// The low-stock alerts follow a switch of the default business, made the way the profile switch
// makes it: the old business's counts go at once, and the new business's own checks (its alert
// setting, its summary) decide what shows. The real session link and alert service run over the
// fake back end and a test box; nothing calls the service's switch hook but the link.
#include "app/core/realtime/realtime_session_link.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/session/session.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "remote/remote_fixture.h"
#include "support/fake_realtime_source.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace low_stock_switch {

// The session as the program's own view reads it: the records stored in the box.
struct BoxSessionView final : SessionView {
    const Business* defaultBusiness() const override
    {
        business = SharedPrefQuery::readDefaultBusiness();
        return business && !business->id.isEmpty() ? &*business : nullptr;
    }
    const User* signedInUser() const override
    {
        user = Session::getLoggedInUser();
        return user->id.isEmpty() ? nullptr : &*user;
    }
    QString defaultProfileState() const override { return SharedPrefQuery::kBusiness; }
    const AppConfig* appConfig() const override { return nullptr; }
    mutable std::optional<Business> business;
    mutable std::optional<User> user;
};

// The day is open in both businesses: only the switch can move the alerts.
struct OpenDayGate final : LowStockDayGate {
    fw::Rx<std::optional<bool>> open{std::optional<bool>(true)};
    bool isKnownClosed() const override { return false; }
    const fw::Rx<std::optional<bool>>& dayOpen() const override { return open; }
};

constexpr const char* kAlertsOn = R"({"inventoryEnabled":true,"profile":"standard","modules":{"lowStockAlerts":true}})";
constexpr const char* kAlertsOff = R"({"inventoryEnabled":true,"profile":"basic","modules":{"lowStockAlerts":false}})";

Business businessNamed(const char* id, const char* inventoryConfig)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QString::fromLatin1(id);
    b.name = QStringLiteral("Business ") + b.id;
    b.status = QStringLiteral("01");
    b.inventoryConfig = boost::json::parse(inventoryConfig).as_object();
    return b;
}

std::string summaryPath(const char* id)
{
    return std::string("/api/v1/inventory-reads/low-stock-summary?businessId=") + id + "&previewLimit=8";
}

struct SwitchRow {
    const char* name;
    const char* newConfig;  // the new business's inventory settings
    int newStatus;          // the new business's summary reply (0: never asked)
    const char* newSummary; // its data
    int64_t total;          // what the service holds after the switch
    const char* message;
    bool newAsked; // whether the new business's summary was fetched
};

void PrintTo(const SwitchRow& row, std::ostream* os)
{
    *os << row.name;
}

class LowStockSwitchTest : public remotetest::RemoteFixture, public ::testing::WithParamInterface<SwitchRow> {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        User cashier = User::empty();
        cashier.id = QStringLiteral("u-cashier");
        cashier.role = QStringLiteral("CASHIER");
        Session::storeLoggedInUser(cashier);
        SharedPrefQuery::setBusinessAsDefault(businessNamed("b1", kAlertsOn));
        businessId = QStringLiteral("b1");
        auto& registry = fw::Registry::instance();
        registry.put<RealtimeEventSource>(channel);
        alerts = std::make_shared<LowStockAlertService>();
        registry.put<LowStockAlertService>(alerts);
        alerts->start();
        link = std::make_shared<RealtimeSessionLink>();
    }
    void TearDown() override
    {
        link.reset();
        if (alerts)
            alerts->close();
        alerts.reset();
        Session::resetForTests();
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }

    fw::ScopedVirtualClock clock; // the 300-s poll never runs on its own here
    testsupport::Registered<SessionView, BoxSessionView> view;
    testsupport::Registered<LowStockDayGate, OpenDayGate> dayGate;
    std::shared_ptr<testsupport::FakeRealtimeSource> channel = std::make_shared<testsupport::FakeRealtimeSource>();
    std::shared_ptr<LowStockAlertService> alerts;
    std::shared_ptr<RealtimeSessionLink> link;

    size_t summariesOf(const char* id) const
    {
        size_t n = 0;
        for (const auto& r : backend.requests())
            if (r.method == "GET" && r.target == summaryPath(id))
                ++n;
        return n;
    }
};

TEST_P(LowStockSwitchTest, TheSwitchDropsTheOldBusinessesAlertsAndAppliesTheNewBusinessesChecks)
{
    const SwitchRow& row = GetParam();
    backend.on("PUT", "/api/v1/users/u-cashier", ScriptedReply::json(200, R"({"success":true,"data":{"id":"u-cashier"}})"));
    backend.on("GET", summaryPath("b1"),
               ScriptedReply::json(200, R"({"data":{"lowStockCount":5,"outOfStockCount":2,"totalAlertCount":7}})"));
    if (row.newStatus != 0)
        backend.on("GET", summaryPath("b2"), ScriptedReply::json(row.newStatus, row.newSummary));
    Session::userLoginInState().set(true);

    ASSERT_TRUE(await(alerts->refresh()));
    ASSERT_EQ(alerts->lastBusinessId, QStringLiteral("b1"));
    ASSERT_EQ(alerts->totalAlertCount.value(), 7);
    ASSERT_TRUE(alerts->shouldShowAlerts());

    ASSERT_TRUE(await(DefaultProfileUtils::persistDefaultBusinessProfile(businessNamed("b2", row.newConfig))));
    businessId = QStringLiteral("b2");

    // Settled once nothing of b1 is left and no fetch is running.
    const auto settled = [&] {
        return alerts->lastBusinessId != QStringLiteral("b1")
            && !LowStockAlertServiceProbe::isFetching(*alerts, QStringLiteral("b2"))
            && alerts->totalAlertCount.value() == row.total && (!row.newAsked || summariesOf("b2") > 0);
    };
    ASSERT_TRUE(testsupport::waitUntil(settled))
        << "after the switch the alerts still hold " << alerts->lastBusinessId.toStdString() << "'s "
        << alerts->totalAlertCount.value();
    EXPECT_EQ(alerts->summaryMessage(), QString::fromUtf8(row.message));
    EXPECT_EQ(alerts->shouldShowAlerts(), row.total > 0);
    EXPECT_NE(alerts->lowStockCount.value(), 5) << "b1's counts survived the switch";
    EXPECT_NE(alerts->outOfStockCount.value(), 2) << "b1's counts survived the switch";
    EXPECT_EQ(summariesOf("b2"), row.newAsked ? 1u : 0u);
    EXPECT_EQ(alerts->lastBusinessId, row.total > 0 ? QStringLiteral("b2") : QString());
}

INSTANTIATE_TEST_SUITE_P(Rows, LowStockSwitchTest,
                         ::testing::Values(SwitchRow{"NewBusinessWithAlerts", kAlertsOn, 200,
                                                     R"({"data":{"lowStockCount":1,"outOfStockCount":0,"totalAlertCount":1}})", 1,
                                                     "1 product is below its low stock threshold.", true},
                                           SwitchRow{"NewBusinessWithAlertsOff", kAlertsOff, 0, "", 0, "", false},
                                           SwitchRow{"NewBusinessesSummaryFails", kAlertsOn, 503, R"({"error":{"code":"DOWN"}})",
                                                     0, "", true}),
                         [](const ::testing::TestParamInfo<SwitchRow>& info) { return std::string(info.param.name); });

} // namespace low_stock_switch
