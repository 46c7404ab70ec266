// The synced configuration reaches business records through the store's defaults: a business
// read without its own side menus or notification maps takes the configuration's; one that holds
// its own, even empty ones, keeps them.
#include "support/test_box.h"
#include "remote_fixture.h"

#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/core/session/login_finalize.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/base/json/json_read.h"
#include "app/models/business.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "support/program_probes.h"

#include <boost/json.hpp>

using namespace remotetest;
using testsupport::ScriptedReply;

namespace business_config_defaults_test {

class SyncedBusinessDefaults : public RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(boxKeys, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        AppConfigSync::install();
    }
    void TearDown() override
    {
        AppConfigSession::setSessionSink({});
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
    bool signIn(const char* role)
    {
        return testsupport::await(LoginAppConfigLoader::applyToSession(QString::fromLatin1(role))).value_or(false);
    }
    InMemorySecureStore boxKeys;
};

constexpr const char* kSyncedConfig = R"({"data":{"upToDate":false,"config":{"configRevision":4,
    "customerDashboardSideMenus":{"main":[{"id":"synced-menu"}]},
    "senderReceiverOrderNotifications":{"BUSINESS":{"CUSTOMER":{"PENDING":{"title":"synced"}}}},
    "senderReceiverReservationNotifications":{"BUSINESS":{"CUSTOMER":{"BOOKED":{"title":"synced"}}}}}}})";

Business readBusiness(const char* json)
{
    jsonio::ReadStatus status;
    Business b = Business::fromMap(boost::json::parse(json).as_object(), status, AppConfigStore::businessDefaults());
    EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return b;
}

TEST_F(SyncedBusinessDefaults, BusinessesWithoutTheirOwnMapsTakeTheSyncedOnes)
{
    backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(200, kSyncedConfig));
    ASSERT_TRUE(signIn("CASHIER"));
    const AppConfig& synced = AppConfigStore::current();
    ASSERT_FALSE(synced.customerDashboardSideMenus.empty());

    const char* const stored[] = {R"({"id":"b1"})",
                                  R"({"id":"b1","dashboardSideMenus":null,"senderReceiverOrderNotifications":null,
                                      "senderReceiverReservationNotifications":null})"};
    for (const char* json : stored) {
        const Business b = readBusiness(json);
        EXPECT_EQ(b.dashboardSideMenus, synced.customerDashboardSideMenus) << json;
        EXPECT_EQ(b.senderReceiverOrderNotifications, synced.senderReceiverOrderNotifications) << json;
        EXPECT_EQ(b.senderReceiverReservationNotifications, synced.senderReceiverReservationNotifications) << json;
    }
    const Business emptied = readBusiness(R"({"id":"b1","dashboardSideMenus":{},"senderReceiverOrderNotifications":{},
        "senderReceiverReservationNotifications":{}})");
    EXPECT_TRUE(emptied.dashboardSideMenus.empty());
    EXPECT_TRUE(emptied.senderReceiverOrderNotifications.empty());
    EXPECT_TRUE(emptied.senderReceiverReservationNotifications.empty());
    EXPECT_EQ(Business::empty(AppConfigStore::businessDefaults()).dashboardSideMenus, synced.customerDashboardSideMenus);

    // A business's own maps stay its own.
    const Business own = readBusiness(R"({"dashboardSideMenus":{"main":[{"id":"own"}]}})");
    EXPECT_EQ(own.dashboardSideMenus, jsonio::JsonMap(boost::json::parse(R"({"main":[{"id":"own"}]})").as_object()));

    // Continuing with the built-in configuration puts the built-in values back.
    backend.on("GET", "/api/v1/app-configs/sync",
               ScriptedReply::json(404, R"({"error":{"code":"APP_CONFIG_NOT_INITIALIZED","message":"x"}})"));
    ASSERT_TRUE(signIn("SYSTEM_ADMIN"));
    EXPECT_EQ(readBusiness(R"({"id":"b1"})").dashboardSideMenus, AppConfig().customerDashboardSideMenus);
}

// The default business is asked for while the till paints each cell, so the program keeps it
// decoded: what it answers must still follow both things it was decoded from, the stored record
// and the configuration's defaults.
TEST_F(SyncedBusinessDefaults, TheStoredDefaultBusinessFollowsItsRecordAndTheSyncedDefaults)
{
    AppSharedPreferences::putString(SharedPrefQuery::kDefaultBusiness, QStringLiteral(R"({"id":"b1","name":"First"})"));
    std::optional<Business> first = SharedPrefQuery::readDefaultBusiness();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->name, QStringLiteral("First"));
    EXPECT_EQ(first->dashboardSideMenus, AppConfig().customerDashboardSideMenus);

    backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(200, kSyncedConfig));
    ASSERT_TRUE(signIn("CASHIER"));
    const AppConfig& synced = AppConfigStore::current();
    ASSERT_NE(synced.customerDashboardSideMenus, AppConfig().customerDashboardSideMenus);
    std::optional<Business> resynced = SharedPrefQuery::readDefaultBusiness();
    ASSERT_TRUE(resynced.has_value());
    EXPECT_EQ(resynced->dashboardSideMenus, synced.customerDashboardSideMenus);

    struct Stored {
        const char* text;
        std::optional<QString> name;
    };
    const Stored records[] = {
        {R"({"id":"b2","name":"Second"})", QStringLiteral("Second")},
        {R"({"id":"b2","name":"Second, renamed"})", QStringLiteral("Second, renamed")},
        {"{", std::nullopt},
        {"", std::nullopt},
        {R"({"id":"b1","name":"First"})", QStringLiteral("First")},
    };
    for (const Stored& record : records) {
        AppSharedPreferences::putString(SharedPrefQuery::kDefaultBusiness, QString::fromUtf8(record.text));
        const std::optional<Business> read = SharedPrefQuery::readDefaultBusiness();
        ASSERT_EQ(read.has_value(), record.name.has_value()) << record.text;
        if (read) {
            EXPECT_EQ(read->name, *record.name) << record.text;
            EXPECT_EQ(read->dashboardSideMenus, synced.customerDashboardSideMenus) << record.text;
        }
    }
}

} // namespace business_config_defaults_test
