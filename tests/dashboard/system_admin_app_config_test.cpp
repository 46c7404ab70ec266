// The platform team's dashboard: the banner's insert of the missing application configuration
// against the fake back end (one request however often it is pressed, the session holding the
// inserted configuration, a refusal leaving the banner) and "Add Business" offered to, and
// started for, the system administrator only.
#include "app/core/storage/hive_service.h"
#include "app/modules/dashboard/shared/controllers/system_admin_dashboard_controller.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "framework/async.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Used both to register the reply and to count the requests, so the two cannot drift apart.
const char* const kSeed = "/api/v1/app-configs/seed-defaults";

// Stands in for the real creation flow: it keeps the routes it was asked to start, in order, and
// reports that nothing was created. The other two calls end at once without a result.
struct RecordingCreateFlow final : BusinessCreateFlow {
    QStringList routes;
    QCoro::Task<bool> startCreateAndNavigate(QString route, bool) override
    {
        routes << route;
        co_return false;
    }
    QCoro::Task<std::optional<BusinessCreatePrefill>> run() override { co_return std::nullopt; }
    QCoro::Task<std::optional<OrgaLocaCodesDialogResult>> showOrgaLocaCodesDialog(QString, QString, QString, bool) override
    {
        co_return std::nullopt;
    }
};

class SystemAdminAppConfigTest : public remotetest::RemoteFixture {
protected:
    // The base fixture is set up first, since the tokens, the box and the back end are used on top
    // of it. Each test starts with a signed-in SYSTEM_ADMIN and no configuration on the server;
    // tests that need something else change it before they open a controller.
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        signInAs(QStringLiteral("SYSTEM_ADMIN"));
        // This flag is reached through a static call and outlives the fixture, so it is cleared
        // here and again in TearDown. Otherwise a test that inserts the configuration would leave
        // it present for the next one.
        AppConfigSession::appConfigOnServer().set(false);
        // The metrics are not what these tests look at; they answer empty.
        backend.onRequest("GET", "/api/v1/system-admin-dashboard/metrics", [](const testsupport::RecordedRequest&) {
            return ScriptedReply::json(200, R"({"success":true,"data":{"totals":{},"graphs":{}}})");
        });
    }
    // The tests that loop close and release their controller themselves, so it may be null here.
    // One that is still open is closed before the storage and the base fixture are taken down.
    void TearDown() override
    {
        if (controller)
            controller->close();
        controller.reset();
        AppConfigSession::appConfigOnServer().set(false);
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
    // Replaces the whole user, so nothing of an earlier role remains when a test signs in again.
    void signInAs(const QString& role)
    {
        User u = User::empty();
        u.id = QStringLiteral("u1");
        u.role = role;
        session->user = u;
    }
    // Stores the new controller in the fixture and starts it. The reference holds only until the
    // controller is reset or another one is opened, which is why the loops ask for it afresh on
    // each pass.
    SystemAdminDashboardDesktopController& open(std::shared_ptr<BusinessCreateFlow> flow = nullptr)
    {
        controller = std::make_shared<SystemAdminDashboardDesktopController>(std::move(flow));
        controller->start();
        return *controller;
    }

    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    // Shared, so that a spawned coroutine can hold the controller as well as the fixture.
    std::shared_ptr<SystemAdminDashboardDesktopController> controller;
};

TEST_F(SystemAdminAppConfigTest, TheStatusFollowsWhetherTheSessionHoldsAConfigurationFromTheBackEnd)
{
    for (const bool onServer : {false, true}) {
        // Set before the controller is opened, so the status read by loadAppConfigStatus is the
        // one under test.
        AppConfigSession::appConfigOnServer().set(onServer);
        auto& c = open();
        // Starting the controller does not settle the status; it stays loading until
        // loadAppConfigStatus is called.
        EXPECT_TRUE(c.isAppConfigStatusLoading()) << "until the screen is ready";
        c.loadAppConfigStatus();
        EXPECT_FALSE(c.isAppConfigStatusLoading());
        EXPECT_EQ(c.isAppConfigPresent(), onServer);
        controller->close();
        controller.reset();
    }
}

TEST_F(SystemAdminAppConfigTest, TheInsertRunsOnceAndTheSessionHoldsWhatTheBackEndInserted)
{
    // The reply is held back for 150 ms so that the first insert is still running when the second
    // press comes.
    backend.onRequest("POST", kSeed, [](const testsupport::RecordedRequest&) {
        ScriptedReply reply =
            ScriptedReply::json(200, R"({"success":true,"data":{"id":"app_configs","configRevision":1,"appVersion":"0.0.7"}})");
        reply.delay = std::chrono::milliseconds(150);
        return reply;
    });
    auto& c = open();
    c.loadAppConfigStatus();
    ASSERT_FALSE(c.isAppConfigPresent());
    // A second press while the first runs sends nothing more.
    auto first = std::make_shared<bool>(false);
    // The lambda captures shared pointers by value, not references to locals, because an ASSERT
    // below can end the test while the insert is still running.
    fw::spawn([ctl = controller, first]() -> QCoro::Task<void> {
        co_await ctl->insertAppConfigurations();
        *first = true;
    });
    // Waiting for the seeding state makes sure the first press is under way; without it the second
    // call could be the one that sends the request.
    ASSERT_TRUE(testsupport::waitUntil([&] { return c.isSeedingAppConfig(); }));
    ASSERT_TRUE(await(c.insertAppConfigurations()));
    // The second call can return while the first still waits for its reply, so the results are
    // read after the first has finished too.
    ASSERT_TRUE(testsupport::waitUntil([&] { return *first; }));
    EXPECT_FALSE(c.isSeedingAppConfig());
    EXPECT_TRUE(c.isAppConfigPresent());
    EXPECT_TRUE(AppConfigSession::appConfigOnServer()());
    // Once present, a press asks nothing either.
    ASSERT_TRUE(await(c.insertAppConfigurations()));
    // Three calls were made: one that sent the request, one during it and one after it. The count
    // must still be 1.
    EXPECT_EQ(backend.requestsTo("POST", kSeed).size(), 1u);
}

TEST_F(SystemAdminAppConfigTest, ARefusedInsertLeavesTheBannerAsItWas)
{
    // The 409 row matters most: even when the back end says the configuration already exists, the
    // session has not received one, so the banner stays.
    const struct {
        const char* name;
        int status;
        const char* body;
    } rows[] = {
        {"refused", 403, R"({"success":false,"error":{"code":"FORBIDDEN","message":"no"}})"},
        {"already there", 409, R"({"success":false,"error":{"code":"APP_CONFIG_ALREADY_EXISTS","message":"there"}})"},
        {"server down", 503, R"({"success":false,"error":{"code":"SERVICE_UNAVAILABLE","message":"down"}})"},
    };
    for (const auto& row : rows) {
        // Registered again on each pass to answer with that row's reply; the row is copied into
        // the handler, which outlives the loop variable.
        backend.onRequest("POST", kSeed,
                          [row](const testsupport::RecordedRequest&) { return ScriptedReply::json(row.status, row.body); });
        auto& c = open();
        c.loadAppConfigStatus();
        // The call is expected to complete for a refusal as well; the outcome shows in the flags
        // checked next.
        ASSERT_TRUE(await(c.insertAppConfigurations())) << row.name;
        EXPECT_FALSE(c.isAppConfigPresent()) << row.name;
        EXPECT_FALSE(c.isSeedingAppConfig()) << row.name << ": the button is usable again";
        EXPECT_FALSE(AppConfigSession::appConfigOnServer()()) << row.name;
        controller->close();
        controller.reset();
    }
}

TEST_F(SystemAdminAppConfigTest, AddBusinessIsOfferedToAndStartedForTheSystemAdministratorOnly)
{
    // The offer needs both a flow and the exact role text: SYSTEM_ADMIN without a flow is not
    // offered it, and neither is the lower-case spelling with one.
    const struct {
        const char* role;
        bool withFlow;
        bool offered;
    } rows[] = {
        {"SYSTEM_ADMIN", true, true}, {"SYSTEM_ADMIN", false, false}, {"SUPER_ADMIN", true, false},
        {"SUPPORT", true, false},     {"system_admin", true, false},  {"", true, false},
    };
    for (const auto& row : rows) {
        signInAs(QString::fromLatin1(row.role));
        // Made for each row even when it is not handed over, so that the list of routes can be
        // checked in the same way for all of them.
        auto flow = std::make_shared<RecordingCreateFlow>();
        auto& c = open(row.withFlow ? flow : nullptr);
        EXPECT_EQ(c.canAddBusiness(), row.offered) << row.role << " flow " << row.withFlow;
        // Called also where the button is not offered: the method must refuse by itself and not
        // rely on the button being hidden.
        ASSERT_TRUE(await(c.addNewBusiness()));
        const QStringList expected =
            row.offered ? QStringList{QStringLiteral("/system-admin/business/onboarding")} : QStringList{};
        EXPECT_EQ(flow->routes, expected) << row.role;
        controller->close();
        controller.reset();
    }
}

} // namespace
