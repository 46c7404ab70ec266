#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/session.h"
#include "app/modules/login_flow/shared/controllers/base_login_flow_controller.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "framework/navigator.h"
#include "session/session_fixture.h"
#include "support/answering_update_gate.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtWidgets/QWidget>

namespace {

// A users API that accepts every sign-in with the given user and businesses.
struct AcceptingUsersApi final : LoginUsersApi {
    User user;
    std::vector<Business> businesses;
    QCoro::Task<remote::ApiResult<LoginReply>> accept()
    {
        LoginReply reply;
        reply.user = user;
        reply.businesses = businesses;
        co_return remote::ApiResult<LoginReply>::success(std::move(reply));
    }
    QCoro::Task<remote::ApiResult<LoginReply>> loginWithPassword(QString, QString) override { return accept(); }
    QCoro::Task<remote::ApiResult<LoginReply>> loginWithPin(QString, QString) override { return accept(); }
    QCoro::Task<remote::ApiResult<LoginReply>> sessionBootstrap(QString) override { return accept(); }
};

struct NavigationRow {
    const char* name;
    const char* role;
    bool withBusinesses;
    bool fromCheckoutWithCallback;
    int configStatus; // of the app-configuration sync at sign-in
    const char* expectedStack;
    const char* expectedToast; // "" for none
    bool staysOnSignIn;        // isNavigating cleared so that a later attempt can run
};

class LoginNavigation : public sessiontest::SessionFixture, public ::testing::WithParamInterface<NavigationRow> {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        Session::install();
        m_largeScreen = AppPlateform::isWebOrDesktopPlateform;
        AppPlateform::isWebOrDesktopPlateform = true;
        for (const char* path : {"/checkout", "/signin", "/admin/dashboard", "/restaurants", "/dashboard"})
            navigator.routes().add(
                {QString::fromLatin1(path), QString(), [](const fw::RouteContext&) -> QWidget* { return new QWidget; }, {}, {}});
        fw::Navigator::setRoot(&navigator);
        fw::Registry::instance().put<LoginUsersApi>(api);
        fw::Registry::instance().put<DesktopUpdateGate>(std::make_shared<testsupport::AnsweringUpdateGate>());
        holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), sessiontest::iso(sessiontest::kNow.addSecs(3600)),
                   sessiontest::iso(sessiontest::kNow.addDays(30)));
    }
    void TearDown() override
    {
        fw::Navigator::setRoot(nullptr);
        AppPlateform::isWebOrDesktopPlateform = m_largeScreen;
        AppConfigSession::setSessionSink({});
        HiveServiceProbe::reset();
        SessionFixture::TearDown();
    }
    QString stackText() const
    {
        QStringList names;
        for (const auto& route : navigator.stack())
            names << route.name;
        return names.join(u' ');
    }

    fw::Navigator navigator;
    std::shared_ptr<AcceptingUsersApi> api = std::make_shared<AcceptingUsersApi>();

private:
    bool m_largeScreen = false;
};

TEST_P(LoginNavigation, SendsEachKindOfUserToItsFirstScreen)
{
    const NavigationRow& row = GetParam();
    backend.on("GET", "/api/v1/app-configs/sync",
               testsupport::ScriptedReply::json(row.configStatus,
                                                row.configStatus == 200
                                                    ? R"({"data":{"upToDate":false,"config":{"configRevision":9}}})"
                                                    : R"({"error":{"code":"DB_DOWN","message":"down"}})"));
    api->user = User::empty();
    api->user.id = QStringLiteral("usr-1");
    api->user.role = QString::fromLatin1(row.role);
    if (row.withBusinesses) {
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("biz-1");
        b.status = QStringLiteral("01");
        api->businesses = {b};
    }
    (void)navigator.offAllNamed(QStringLiteral("/checkout"));
    (void)navigator.toNamed(QStringLiteral("/signin"));

    auto controller = std::make_shared<BaseLoginFlowController>(api, fw::Registry::instance().find<DesktopUpdateGate>());
    int completed = 0;
    if (row.fromCheckoutWithCallback) {
        controller->fromCheckoutProcess = true;
        controller->onLoginOrSignUpProcessCompleted = [&completed] { ++completed; };
    }
    ASSERT_TRUE(testsupport::await(controller->performStaffLogin(QStringLiteral("staff-1"), QStringLiteral("secret"), true)));
    settle();

    EXPECT_EQ(stackText(), QLatin1String(row.expectedStack));
    const QString toast = toasts.empty() ? QString() : toasts.back().message;
    EXPECT_EQ(toast, QLatin1String(row.expectedToast));
    EXPECT_EQ(completed, row.fromCheckoutWithCallback ? 1 : 0);
    EXPECT_FALSE(controller->isLoading.value());
    EXPECT_EQ(controller->isNavigating, !row.staysOnSignIn);
    if (row.staysOnSignIn) {
        // A later attempt runs again.
        toasts.clear();
        ASSERT_TRUE(testsupport::await(controller->proceedWithNavigation()));
        settle();
        EXPECT_EQ(toasts.empty() ? QString() : toasts.back().message, QLatin1String(row.expectedToast));
    } else {
        EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-1"));
    }
}

// The desktop's update check is asked where its service is there and skipped where it is not;
// either way a cashier with a business is signed in and sent on.
TEST_F(LoginNavigation, TheUpdateCheckIsAskedOnlyWhereItsServiceIsThere)
{
    backend.on("GET", "/api/v1/app-configs/sync",
               testsupport::ScriptedReply::json(200, R"({"data":{"upToDate":false,"config":{"configRevision":9}}})"));
    api->user = User::empty();
    api->user.id = QStringLiteral("usr-1");
    api->user.role = QStringLiteral("CASHIER");
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("biz-1");
    b.status = QStringLiteral("01");
    api->businesses = {b};
    remote::switches().isDesktop = true;
    for (const bool withGate : {true, false}) {
        SCOPED_TRACE(withGate ? "with the update service" : "without it");
        toasts.clear();
        (void)navigator.offAllNamed(QStringLiteral("/signin"));
        auto gate = std::make_shared<testsupport::AnsweringUpdateGate>();
        auto controller = std::make_shared<BaseLoginFlowController>(api, withGate ? gate : nullptr);
        Session::storeLoggedInUser(User::empty());
        ASSERT_TRUE(testsupport::await(controller->performStaffLogin(QStringLiteral("staff-1"), QStringLiteral("secret"), true)));
        settle();
        EXPECT_EQ(gate->asked, withGate ? 1 : 0);
        EXPECT_TRUE(toasts.empty()) << toasts.back().message.toStdString();
        EXPECT_TRUE(controller->isNavigating) << "the sign-in stopped before it went on";
        EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LoginNavigation,
                         ::testing::Values(NavigationRow{"PlatformTeamLandsOnTheAdminDashboardAlone", "SA_SUPPORT", true, false,
                                                         200, "/admin/dashboard", "", false},
                                           NavigationRow{"SuperAdminWithoutBusinessesStaysAndMayTryAgain", "SUPER_ADMIN", false,
                                                         false, 200, "/checkout /signin",
                                                         "No business access assigned yet. Contact your system administrator.",
                                                         true},
                                           NavigationRow{"CustomerFromTheCheckoutGoesBackToIt", "CUSTOMER", false, true, 200,
                                                         "/checkout", "Successfully logged in", false},
                                           NavigationRow{"FailedConfigurationSyncKeepsTheSignInScreen", "CASHIER", true, false,
                                                         500, "/checkout /signin", "down", true}),
                         [](const ::testing::TestParamInfo<NavigationRow>& info) { return std::string(info.param.name); });

} // namespace
