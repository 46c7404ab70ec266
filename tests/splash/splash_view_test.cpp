// The splash view on screen: the large-screen look with its texts and turning spinner, the phone
// look whose logo fades in before the run starts, both in light and dark, and the one run each
// view starts. The start-up signal is held back, so the controller's run stays at its first wait
// and nothing routes away while the screen is looked at.
#include "app/core/constants/routes.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/splash/shared/bindings/splash_screen_binding.h"
#include "app/modules/splash/shared/controllers/splash_screen_controller.h"
#include "app/modules/splash/shared/views/splash_screen_view.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "app/core/secure/secure_store.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/session.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtCore/QTemporaryDir>

namespace {

// Drives the real splash page through its own route and binding, then reads back both the widgets
// and the controller behind them. A test picks the platform with setLargeScreen before openSplash,
// since the look is chosen by process-wide flags, and asks for the controller only once the route
// is open. SetUp and TearDown save and restore those flags and reset the start-up signal on both
// sides, so neither a flag nor a completed signal carries over into another test. Two tests leave
// the signal pending to inspect a still screen; the last one completes it and lets the run go
// through against scripted replies.
class SplashView : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        m_saved[0] = AppPlateform::isWebOrDesktopPlateform;
        m_saved[1] = AppPlateform::isDesktopPlateform;
        m_saved[2] = AppPlateform::isMobilePlateform;
        AppInitHelperProbe::reset();
        // Binding and page are registered together, so opening the path both creates the
        // controller and builds the view that uses it.
        navigator().routes().add({Routes::PATH_WELCOME, QString(), SplashScreenBinding::page, {SplashScreenBinding::bind}, {}});
    }
    void TearDown() override
    {
        AppPlateform::isWebOrDesktopPlateform = m_saved[0];
        AppPlateform::isDesktopPlateform = m_saved[1];
        AppPlateform::isMobilePlateform = m_saved[2];
        AppInitHelperProbe::reset();
    }
    // Sets the three flags as one choice: large means web-or-desktop and desktop on with mobile
    // off, and false gives the exact reverse, so no mixed platform can arise.
    void setLargeScreen(bool large)
    {
        AppPlateform::isWebOrDesktopPlateform = large;
        AppPlateform::isDesktopPlateform = large;
        AppPlateform::isMobilePlateform = !large;
    }
    // Gives null when no splash view is found after the frame has settled, so callers assert on
    // the result before using it.
    SplashScreenView* openSplash()
    {
        (void)navigator().offAllNamed(Routes::PATH_WELCOME);
        settle();
        return dynamic_cast<SplashScreenView*>(find(QStringLiteral("splashScreenView")));
    }
    // A missing label reads as an empty string, so a comparison with the expected text fails
    // instead of crashing.
    QString text(const char* name)
    {
        auto* label = dynamic_cast<CustomText*>(find(QString::fromLatin1(name)));
        return label ? label->shownText() : QString();
    }
    std::shared_ptr<SplashScreenController> controller()
    {
        // The lookup is made in the scope of the top route, whose binding registered the
        // controller. A route must be open here, because the top entry is dereferenced unchecked.
        fw::Registry::OwnerScope scope(registry(), navigator().top()->id);
        return registry().find<SplashScreenController>();
    }

private:
    bool m_saved[3] = {};
};

TEST_F(SplashView, LargeScreenStartsTheRunAfterTheFirstFrameAndShowsTheBrand)
{
    setLargeScreen(true);
    SplashScreenView* view = openSplash();
    ASSERT_TRUE(view);
    const auto c = controller();
    ASSERT_TRUE(c);
    // The settling inside openSplash is enough for the large screen to start its run; no time has
    // to be advanced for a fade.
    EXPECT_TRUE(view->initialCheckTriggered());
    EXPECT_TRUE(c->checkStarted);
    EXPECT_TRUE(c->isLoading.value());
    EXPECT_EQ(SplashScreenViewProbe::logoOpacity(*view), 1.0);
    EXPECT_EQ(text("splashProductName"), QStringLiteral("MorVessa"));
    EXPECT_EQ(text("splashStatusText"), QStringLiteral("Initializing..."));
    EXPECT_TRUE(find(QStringLiteral("splashSpinner"))->isVisible());
    // Not tied to the loading flag on large screens.
    c->isLoading.set(false);
    // The run is held at its first wait, so the flag was cleared by hand; settling lets the view
    // react before the spinner is checked again.
    settle();
    EXPECT_TRUE(find(QStringLiteral("splashSpinner"))->isVisible());
    screenshot(QStringLiteral("splash_large_light"));
    applyAppTheme(true, true);
    settle();
    screenshot(QStringLiteral("splash_large_dark"));
}

TEST_F(SplashView, PhoneFadesTheLogoInThenStartsTheRunOnce)
{
    setLargeScreen(false);
    SplashScreenView* view = openSplash();
    ASSERT_TRUE(view);
    const auto c = controller();
    ASSERT_TRUE(c);
    EXPECT_LT(SplashScreenViewProbe::logoOpacity(*view), 0.01);
    EXPECT_FALSE(find(QStringLiteral("splashSpinner"))->isVisible());

    // Halfway through the fade the opacity is only held to a wide band, 0.2 to 0.8, so the check
    // does not depend on the exact curve or frame.
    settle(SplashScreenView::kPhoneFadeDuration / 2);
    EXPECT_GT(SplashScreenViewProbe::logoOpacity(*view), 0.2);
    EXPECT_LT(SplashScreenViewProbe::logoOpacity(*view), 0.8);
    EXPECT_FALSE(c->checkStarted) << "the run started before the fade-in ended";

    // The other half of the fade plus 50 ms carries the clock past its end, when the logo is fully
    // opaque and the run may start.
    settle(SplashScreenView::kPhoneFadeDuration / 2 + fw::Millis(50));
    EXPECT_EQ(SplashScreenViewProbe::logoOpacity(*view), 1.0);
    EXPECT_TRUE(c->checkStarted);
    // The spinner follows the loading flag.
    EXPECT_TRUE(find(QStringLiteral("splashSpinner"))->isVisible());
    screenshot(QStringLiteral("splash_phone_loading_light"));
    applyAppTheme(true, true);
    settle();
    screenshot(QStringLiteral("splash_phone_loading_dark"));
    c->isLoading.set(false);
    settle();
    EXPECT_FALSE(find(QStringLiteral("splashSpinner"))->isVisible());
}

// The connection drops once the configuration has arrived.
struct DisconnectingUpdateGate final : DesktopUpdateGate {
    // Answers true so that the start goes on past the gate; the lost connection is then the only
    // thing that can hold it back.
    QCoro::Task<bool> enforceUpToDate(jsonio::Object) override
    {
        isConnectionAvailable().set(false);
        co_return true;
    }
};

TEST_F(SplashView, FirstDesktopStartWithoutConnectionStaysWithItsMessage)
{
    setLargeScreen(true);
    // What this test changes in the process-wide session, put back however it ends.
    struct SessionReset {
        // Copied when the guard is built, which is before the test switches the mode on below. The
        // destructor also runs when a failed ASSERT leaves the test early.
        bool webBusinessMode = AppSettings::webBusinessMode;
        ~SessionReset()
        {
            AppSettings::webBusinessMode = webBusinessMode;
            isConnectionAvailable().set(true);
            AppConfigSession::setSessionSink({});
            V1AuthTokenService::instance().resetForTests();
            HiveServiceProbe::reset();
        }
    } reset;
    QTemporaryDir dir;
    auto keys = std::make_shared<InMemorySecureStore>();
    ASSERT_TRUE(testsupport::openTestBox(*keys, dir.path() + QStringLiteral("/box")));
    Session::resetForTests();
    remote::switches() = remote::RemoteSwitches{};
    // The API root is pointed at the fake back end, so the sync and session-bootstrap calls reach
    // the replies scripted below.
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
    remote::V1DioClient::instance().reset();
    V1AuthTokenService::instance().setStore(keys);
    const QDateTime now = fw::Clock::instance().now();
    // Both expiry times are counted from the framework's clock, one hour and thirty days ahead, so
    // the stored session has not run out when the splash reads it.
    ASSERT_TRUE(testsupport::await(V1AuthTokenService::instance().setTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"),
                                                                            now.addSecs(3600).toString(Qt::ISODate),
                                                                            now.addDays(30).toString(Qt::ISODate))));
    User user = User::empty();
    user.id = QStringLiteral("usr-1");
    user.role = QStringLiteral("CASHIER");
    Session::storeLoggedInUser(user);
    AppSettings::webBusinessMode = true;
    fw::Registry::instance().put<DesktopUpdateGate>(std::make_shared<DisconnectingUpdateGate>());
    backend().on(
        "GET", "/api/v1/app-configs/sync",
        testsupport::ScriptedReply::json(200, R"({"data":{"upToDate":false,"configRevision":9,"config":{"configRevision":9}}})"));
    // The reply names the same user and role as the one stored above, so the session is confirmed
    // rather than changed.
    backend().on("POST", "/api/v1/users/auth/session-bootstrap",
                 testsupport::ScriptedReply::json(200, R"({"data":{"id":"usr-1","role":"CASHIER","status":"01"}})"));
    // Completed before the splash opens, so this run does not stop at its first wait as in the
    // other tests. Gate, tokens, user and replies must all be in place by now.
    AppInitHelper::complete();

    ASSERT_TRUE(openSplash());
    const auto c = controller();
    ASSERT_TRUE(c);
    // Both conditions are needed: the dropped connection shows that the gate was reached, and the
    // cleared loading flag that the run has stopped working.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !isConnectionAvailable().value() && !c->isLoading.value();
    }));
    // Extra time in which a late navigation would still show up, before the route is checked.
    settle(fw::Millis(300));
    EXPECT_EQ(navigator().currentRoute(), Routes::PATH_WELCOME);
    screenshot(QStringLiteral("splash_large_offline_first_start_light"));
    applyAppTheme(true, true);
    settle();
    screenshot(QStringLiteral("splash_large_offline_first_start_dark"));
}

} // namespace
