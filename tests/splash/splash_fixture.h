// The splash controller over the real session services and REST layer on the fake back end, on
// the virtual clock: "/welcome" opens through the splash binding (a plain page stands in for the
// view), every first screen the splash may open is a plain page, and every route change is
// recorded. The platform flags are those of the desktop build unless a test changes them.
#pragma once

#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/session.h"
#include "app/core/session/login_finalize.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/constants/routes.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "app/modules/splash/shared/bindings/splash_screen_binding.h"
#include "app/modules/splash/shared/controllers/splash_screen_controller.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/navigator.h"
#include "session/session_fixture.h"
#include "support/answering_update_gate.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtWidgets/QWidget>

#include <atomic>

namespace splashtest {

// Whether the configuration answer has been read since the last reset: the loader writes an
// "[AppConfig] Splash …" line once it has it, whatever it holds.
inline std::atomic<bool>& configAnswerReadFlag()
{
    static std::atomic<bool> flag{false};
    return flag;
}

inline bool configAnswerRead()
{
    return configAnswerReadFlag().load();
}

// Watches the debug output for that line, passing every message on to the handler before it.
class ConfigAnswerWatch {
public:
    ConfigAnswerWatch()
    {
        configAnswerReadFlag() = false;
        previous() = qInstallMessageHandler(&ConfigAnswerWatch::handle);
    }
    ~ConfigAnswerWatch() { qInstallMessageHandler(previous()); }
    ConfigAnswerWatch(const ConfigAnswerWatch&) = delete;
    ConfigAnswerWatch& operator=(const ConfigAnswerWatch&) = delete;

private:
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.startsWith(QStringLiteral("[AppConfig] Splash")))
            configAnswerReadFlag() = true;
        if (previous())
            previous()(type, context, message);
    }
};

// A sign-out ends on the sign-in screen, as the program wires it.
// Opens the sign-in only for a sign-out that started on this test's screens. A sign-out an
// earlier test left running ends on whatever opener is registered by then, and must not move
// this test's navigator: its context is a screen of the earlier test (compared, never touched).
struct LoginScreenOpener final : SessionLoginScreen {
    explicit LoginScreenOpener(const fw::Navigator& navigator) : navigator(navigator) {}
    QCoro::Task<void> goToLoginScreen(QWidget* context) override
    {
        for (const fw::RouteInfo& route : navigator.stack()) {
            if (navigator.widget(route.id) == context) {
                fw::spawn(NavHandlingUtils::goToLoginScreen(context), QStringLiteral("test.goToLoginScreen"));
                break;
            }
        }
        co_return;
    }
    const fw::Navigator& navigator;
};

struct RecordingBlockedPrompt final : BlockedLoginScreens {
    int prompts = 0;
    QWidget* currentContext() override
    {
        fw::Navigator* navigator = fw::Navigator::root();
        const auto top = navigator ? navigator->top() : std::nullopt;
        return top ? navigator->widget(top->id) : nullptr;
    }
    QCoro::Task<void> showBlockedPrompt(QWidget*, std::optional<remote::ApiError>, std::optional<User>) override
    {
        ++prompts;
        co_return;
    }
};

using testsupport::AnsweringUpdateGate;

// The desktop's local setup; its marking step waits until the test releases it when `hold` is set.
struct HeldOfflineRuntime final : OfflineRuntimeBootstrap {
    bool completed = false;
    bool hold = false;
    int marks = 0;
    fw::Completer<bool> release;
    bool bootstrapCompleted() const override { return completed; }
    QCoro::Task<void> markBootstrapCompleted() override
    {
        ++marks;
        if (hold) {
            fw::Completion<bool> waiting = release.completion();
            co_await waiting;
        }
        completed = true;
    }
};

struct PlatformFlags {
    bool largeScreen, desktop, mobile, android;
};
inline const PlatformFlags kDesktop{true, true, false, false};
inline const PlatformFlags kPhone{false, false, true, false};
inline const PlatformFlags kAndroid{false, false, true, true};

class SplashFixture : public sessiontest::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        fw::Registry::instance().put<DesktopUpdateGate>(updateGate);
        fw::Registry::instance().put<OfflineRuntimeBootstrap>(offlineRuntime);
        Session::resetForTests();
        Session::install();
        m_saved = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppPlateform::isMobilePlateform,
                   AppPlateform::isAndroidPlateform};
        m_savedModes = {AppSettings::webBusinessMode, AppSettings::mobileBusinessMode};
        setPlatform(kDesktop);
        AppSettings::webBusinessMode = true;
        AppSettings::mobileBusinessMode = true;
        AppInitHelperProbe::reset();
        AppInitHelper::complete();

        const QString firstScreens[] = {Routes::LOGNIN_STEP0_OPTIONS_WEB,
                                        Routes::LOGIN_OPTIONS_MOB,
                                        NavHandlingUtils::kBusinessDashboardWeb,
                                        Routes::DASHBOARD_ADMIN_MOB,
                                        Routes::SYSTEM_ADMIN_DASHBOARD,
                                        Routes::CUSTOMER_DASHBOARD_DESKTOP,
                                        Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB,
                                        Routes::MY_ORDERS,
                                        Routes::ONLINE_ORDER_REQUESTS_S1,
                                        Routes::BUSINESS_ONBOARDING_WEB,
                                        Routes::BUSINESS_ONBOARDING_MOB};
        for (const QString& path : firstScreens)
            navigator.routes().add({path, QString(), [](const fw::RouteContext&) -> QWidget* { return new QWidget; }, {}, {}});
        navigator.routes().add({Routes::PATH_WELCOME,
                                QString(),
                                [this](const fw::RouteContext& ctx) -> QWidget* {
                                    controller = ctx.find<SplashScreenController>();
                                    return new QWidget;
                                },
                                {SplashScreenBinding::bind},
                                {}});
        fw::Navigator::setRoot(&navigator);
        m_history = navigator.observe([this](const fw::RouteEvent& e) {
            if (e.change == fw::RouteChange::Push || e.change == fw::RouteChange::Replace)
                history << e.route.name;
            if (e.route.name != Routes::PATH_WELCOME && !e.route.isPopup())
                lastArguments = e.route.arguments;
        });

        auto& registry = fw::Registry::instance();
        registry.put<SessionLoginScreen>(std::make_shared<LoginScreenOpener>(navigator));
        registry.put<BlockedLoginScreens>(blocked);
        isConnectionAvailable().set(true);
    }
    void TearDown() override
    {
        m_history.cancel();
        fw::Navigator::setRoot(nullptr);
        controller.reset();
        setPlatform(m_saved);
        AppSettings::webBusinessMode = m_savedModes.first;
        AppSettings::mobileBusinessMode = m_savedModes.second;
        AppInitHelperProbe::reset();
        AppConfigSession::setSessionSink({});
        HiveServiceProbe::reset();
        SessionFixture::TearDown();
    }

    static void setPlatform(const PlatformFlags& flags)
    {
        AppPlateform::isWebOrDesktopPlateform = flags.largeScreen;
        AppPlateform::isDesktopPlateform = flags.desktop;
        AppPlateform::isMobilePlateform = flags.mobile;
        AppPlateform::isAndroidPlateform = flags.android;
    }

    // A user signed in earlier, with a session that is still good.
    void signIn(const QString& role)
    {
        User user = User::empty();
        user.id = QStringLiteral("usr-1");
        user.name = QStringLiteral("Ayesha");
        user.role = role;
        user.status = QStringLiteral("01");
        user.setHomeBusinessId(QStringLiteral("b1"));
        Session::storeLoggedInUser(user);
        holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), sessiontest::iso(sessiontest::kNow.addSecs(3600)),
                   sessiontest::iso(sessiontest::kNow.addDays(30)));
    }

    // Opens "/welcome" (with `arguments`) and starts the splash controller's run.
    void openSplash(std::any arguments = {})
    {
        (void)navigator.offAllNamed(Routes::PATH_WELCOME, std::move(arguments));
        ASSERT_TRUE(controller);
        fw::spawn(controller->checkAppVersionAndProceed(), QStringLiteral("test.splash"));
    }

    std::string historyText() const { return history.join(u' ').toStdString(); }
    QString top() const { return navigator.currentRoute(); }
    QString lastToast() const { return toasts.empty() ? QString() : toasts.back().message; }
    bool signedIn() const { return !Session::getLoggedInUser().id.isEmpty(); }
    size_t requests(const char* method, const char* path) const { return backend.requestsTo(method, path).size(); }
    size_t syncRequests() const { return requests("GET", "/api/v1/app-configs/sync"); }
    size_t bootstrapRequests() const { return requests("POST", "/api/v1/users/auth/session-bootstrap"); }

    // Handles what has arrived, with a little virtual time for the waits of the session
    // services, until `route` is on top; then a little longer so that a second, wrong navigation
    // would show in the history.
    // Virtual time moves while waiting so the start's own short pauses pass, but only up to a
    // budget under the shortest call limit: on a busy machine a real reply can take longer
    // than the limit would in virtual time, and the start would then time out instead of routing.
    static constexpr fw::Millis kRouteWaitBudget = SplashScreenController::kConfigSyncLimit - fw::Millis(1000);
    bool waitForRoute(const QString& route)
    {
        fw::Millis advanced{0};
        const bool reached = testsupport::waitUntil([&] {
            const fw::Millis step = advanced < kRouteWaitBudget ? fw::Millis(20) : fw::Millis(0);
            advanced += step;
            settle(step);
            return top() == route;
        });
        for (int i = 0; i < 20; ++i)
            settle(fw::Millis(10));
        return reached && top() == route;
    }

    fw::Navigator navigator;
    std::shared_ptr<SplashScreenController> controller;
    std::shared_ptr<RecordingBlockedPrompt> blocked = std::make_shared<RecordingBlockedPrompt>();
    // The desktop update gate every start passes through; it lets the start go on unless told.
    std::shared_ptr<AnsweringUpdateGate> updateGate = std::make_shared<AnsweringUpdateGate>();
    std::shared_ptr<HeldOfflineRuntime> offlineRuntime = std::make_shared<HeldOfflineRuntime>();
    QStringList history;
    std::any lastArguments;

private:
    PlatformFlags m_saved{};
    std::pair<bool, bool> m_savedModes;
    fw::Subscription m_history;
};

} // namespace splashtest
