// The session's three parts: the configuration store and its one writer, the business context's
// announcements, and a sign-out that meets a business list still on its way.
#include "support/test_box.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_session_expired_handler.h"
#include "app/core/storage/hive_service.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "data/remote/v1/users/users_api.h"
#include "core/session_fixture.h"
#include "remote/remote_fixture.h"

#include <boost/json.hpp>

namespace session_split_test {

using remotetest::RemoteFixture;
using testsupport::ScriptedReply;

Business business(const char* id, const char* name = "")
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QString::fromLatin1(id);
    b.name = QString::fromLatin1(name);
    return b;
}

AppConfig configWithMenus(const char* menuId)
{
    AppConfig config;
    config.configRevision = 5;
    config.customerDashboardSideMenus =
        jsonio::JsonMap(boost::json::parse(std::string(R"({"main":[{"id":")") + menuId + R"("}]})").as_object());
    return config;
}

class SessionSplit : public sessiontest::SessionOverBox {};

// Every way a configuration comes into force: each announces only a change, and the business
// defaults, also those the REST layer's decoders use, follow the configuration in force.
TEST_F(SessionSplit, TheConfigurationSyncIsTheOneDoorAndTheBusinessDefaultsFollowIt)
{
    int announced = 0;
    const fw::Subscription listening = AppConfigStore::changes().subscribe([&](const AppConfig&) { ++announced; });
    const auto sidebarOfDecodedBusiness = [] {
        const boost::json::value rows = boost::json::parse(R"([{"id":"b1"}])");
        const std::vector<Business> read = UsersPayload::decodeBusinessesList(rows).value_or(std::vector<Business>{});
        return read.empty() ? jsonio::JsonMap() : read.front().dashboardSideMenus;
    };
    struct Step {
        const char* name;
        std::function<void()> apply;
        const char* menuId; // the menus a business without its own takes afterwards; null: built-in
        int announcements;
        bool onServer;
    };
    const Step steps[] = {
        {"SyncedConfigurationApplies", [] { testsupport::await(AppConfigSession::apply(configWithMenus("synced"))); }, "synced",
         1, true},
        {"TheSameConfigurationAgainIsNoNews", [] { testsupport::await(AppConfigSession::apply(configWithMenus("synced"))); },
         "synced", 1, true},
        {"BuiltInDefaultsReplaceIt", [] { AppConfigSync::useBuiltInDefaults(); }, nullptr, 2, false},
        {"AnotherSyncedConfiguration", [] { AppConfigSync::adopt(configWithMenus("second")); }, "second", 3, false},
    };
    for (const Step& step : steps) {
        step.apply();
        const jsonio::JsonMap expected =
            step.menuId ? configWithMenus(step.menuId).customerDashboardSideMenus : AppConfig().customerDashboardSideMenus;
        EXPECT_EQ(AppConfigStore::current().customerDashboardSideMenus, expected) << step.name;
        EXPECT_EQ(Business::empty(AppConfigStore::businessDefaults()).dashboardSideMenus, expected) << step.name;
        EXPECT_EQ(sidebarOfDecodedBusiness(), expected) << step.name;
        EXPECT_EQ(announced, step.announcements) << step.name;
        EXPECT_EQ(AppConfigSession::appConfigOnServer().value(), step.onServer) << step.name;
    }
}

TEST_F(SessionSplit, ASignOutKeepsTheConfigurationAndForgetsTheBusinesses)
{
    AppConfigSync::adopt(configWithMenus("kept"));
    BusinessContext::instance().setAllBusinessesAgainstUser({business("b1")});
    int listChanges = 0;
    const fw::Subscription listening =
        BusinessContext::instance().businessesAgainstUser.subscribe([&](const auto&) { ++listChanges; });

    ASSERT_TRUE(testsupport::await(Session::clearSession()));

    EXPECT_EQ(AppConfigStore::current(), configWithMenus("kept"));
    EXPECT_TRUE(BusinessContext::instance().businessesAgainstUser.empty());
    EXPECT_TRUE(BusinessContext::storedBusinessesOfUser().empty());
    EXPECT_GE(listChanges, 1) << "a view of the list learns that it emptied";
}

// The default profile stores the default business again on most reads; a listener hears only
// the switches to another business or to none.
TEST_F(SessionSplit, TheDefaultBusinessIsAnnouncedOnlyWhenItSwitches)
{
    QStringList heard;
    const fw::Subscription listening = BusinessContext::instance().defaultBusinessStored().subscribe(
        [&](const Business& b) { heard.append(b.id + QLatin1Char('/') + b.name); });
    SharedPrefQuery::setBusinessAsDefault(business("b1", "Cafe"));
    SharedPrefQuery::getDefaultState();
    SharedPrefQuery::setBusinessAsDefault(business("b1", "Cafe"));
    SharedPrefQuery::setBusinessAsDefault(business("b2", "Grill"));
    SharedPrefQuery::setUserAsDefault();
    SharedPrefQuery::getDefaultState();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("b1/Cafe"), QStringLiteral("b2/Grill"), QStringLiteral("/")}));
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QString());
}

// A business list that arrives after a sign-out still reaches the box, as it always has, but the
// list in memory belongs to the session that began since and stays as it is.
TEST_F(SessionSplit, ABusinessListArrivingAfterASignOutLeavesTheNewSessionsListAlone)
{
    boost::json::object envelope;
    envelope["data"] = boost::json::array{business("late").toMap()};
    ScriptedReply slow = ScriptedReply::json(200, boost::json::serialize(envelope));
    slow.delay = std::chrono::milliseconds(200);
    backend.on("GET", "/api/v1/users/my-businesses", slow);

    auto reading = BusinessContext::instance().checkAndVerifyBusiness();
    BusinessContext::instance().forgetSignedOutState();
    BusinessContext::instance().businessesAgainstUser.set({business("new")});
    const auto returned = testsupport::await(std::move(reading));

    ASSERT_TRUE(returned);
    ASSERT_EQ(returned->size(), 1u);
    EXPECT_EQ(returned->front().id, QStringLiteral("late"));
    ASSERT_EQ(BusinessContext::instance().businessesAgainstUser.size(), 1u);
    EXPECT_EQ(BusinessContext::instance().businessesAgainstUser[0].id, QStringLiteral("new"));
    const auto stored = BusinessContext::storedBusinessesOfUser();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().id, QStringLiteral("late"));
}

} // namespace session_split_test
