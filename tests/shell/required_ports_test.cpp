// The start-up check over the program's own wiring: after the real start-up steps and the
// features' services, every port a feature names has a provider (or waits for a part not built
// yet); a registration taken away is named, and stops the launch with the port on screen.
#include "app/app_entry.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/connectivity_service.h"
#include "app/core/services/status_notices.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/session/session_view.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "app/shell/app_launch.h"
#include "app/shell/root_window.h"
#include "framework/async.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/ports.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The fixture runs the real start-up, which leaves its results in process-wide objects: the
// settings box, the init signal, the token service, the API root and the REST client. SetUp and
// TearDown therefore both reset, so a test neither inherits a started program nor leaves one
// behind for the next.
class ProgramWiring : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
    }
    void TearDown() override
    {
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        // The token service outlives the fixture while the secure store belongs to it, so the
        // store is taken away first and the reset that follows runs without one.
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        // Puts back the API root read when the fixture was built; a root bound during a start
        // would otherwise stay in force for later tests in the same process.
        UrlContants::rebindFromApiRoot(rootBefore);
        remote::V1DioClient::instance().reset();
    }

    StartupOptions options()
    {
        StartupOptions o;
        o.secureStore = secure;
        o.boxFolder = dir.path();
        // An empty environment and a settings file that the fixture never creates keep the
        // settings of the machine running the tests out of the result.
        o.settingsSources = operator_settings::Sources{QProcessEnvironment(), {dir.filePath(QStringLiteral("none.json"))}};
        return o;
    }

    // The program's own start-up steps and feature services, as the launch runs them.
    LaunchHooks wireTheProgram()
    {
        // The start's result may be absent, so it is tested before `ok` is read. The check is an
        // EXPECT because ASSERT macros need a function returning void, and this one returns the
        // hooks.
        const auto started = testsupport::await(runCoreStartup(options()));
        EXPECT_TRUE(started && started->ok) << (started ? started->error.toStdString() : std::string("no result"));
        LaunchHooks hooks = programLaunchHooks();
        // The hook is called by hand because no launch runs here. It must follow the core start,
        // the same order a launch keeps, and the hooks are returned since they also carry the list
        // of required ports.
        hooks.afterCoreStart();
        return hooks;
    }

    static bool names(const std::vector<fw::Port>& ports, const fw::Port& port)
    {
        return std::find(ports.begin(), ports.end(), port) != ports.end();
    }

    QTemporaryDir dir;
    std::shared_ptr<InMemorySecureStore> secure = std::make_shared<InMemorySecureStore>();
    // Read by the member initialiser, so it holds the value from before SetUp and before a start
    // can rebind the root.
    QString rootBefore = UrlContants::BASE_URL();
};

TEST_F(ProgramWiring, LeavesNoRequiredPortWithoutAProvider)
{
    const LaunchHooks hooks = wireTheProgram();

    // The check covers the shell's ports and the features' own.
    for (const fw::Port& port : {fw::Port::of<SessionView>(), fw::Port::of<remote::SessionSource>(),
                                 fw::Port::of<LoginUsersApi>(), fw::Port::of<ProfileSwitcher>()})
        EXPECT_TRUE(names(hooks.requiredPorts, port)) << port.name.toStdString();
    // An empty list of required ports would also give no missing ones. The loop above rules that
    // out by finding four known ports in the list first.
    const std::vector<fw::Port> missing = fw::missingPorts(fw::Registry::instance(), hooks.requiredPorts);
    EXPECT_TRUE(missing.empty()) << fw::describeMissingPorts(missing).toStdString();
}

TEST_F(ProgramWiring, TheDashboardsHooksAreProvidedAndNoLongerWaitedFor)
{
    const LaunchHooks hooks = wireTheProgram();
    // Each of these must hold three things at once: a feature requires it, the registry has it,
    // and no pending entry excuses its absence. The last matters because a leftover pending entry
    // would contradict the registration.
    const fw::Port provided[] = {fw::Port::of<DashboardControllers>(), fw::Port::of<DashboardSidebarMenuLoader>()};
    for (const fw::Port& port : provided) {
        SCOPED_TRACE(port.name.toStdString());
        EXPECT_TRUE(names(hooks.requiredPorts, port));
        EXPECT_TRUE(fw::Registry::instance().isRegistered(port.type));
        EXPECT_EQ(fw::PendingPorts::find(port.type), nullptr);
    }
    // No port the program provides is still said to wait for a part not built.
    for (const fw::PendingPort& pending : fw::PendingPorts::all())
        if (pending.providedBy.contains(QLatin1String("not built yet"))) {
            EXPECT_FALSE(fw::Registry::instance().isRegistered(pending.port.type)) << pending.port.name.toStdString();
        }
}

// One row of the removal test: which registration to take away after the wiring, and the port name
// that must then be reported.
struct RemovedCase {
    const char* name;
    std::function<void()> remove;
    const char* port; // the name the check must give
};

// GoogleTest finds this by argument lookup and uses it to show a failing row by its name; without
// it the struct would be printed as raw bytes.
void PrintTo(const RemovedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramWiringWithoutOne : public ProgramWiring, public ::testing::WithParamInterface<RemovedCase> {};

// Returns the removal as a function instead of doing it, because the rows are built before the
// fixture has registered anything. The registry is touched when the test calls the function.
template <typename T>
std::function<void()> removeRegistration()
{
    return [] { fw::Registry::instance().remove<T>({}, fw::Registry::RemoveMode::Force); };
}

TEST_P(ProgramWiringWithoutOne, NamesExactlyThatPort)
{
    // The whole program is wired first and one registration is removed afterwards; the other way
    // round, the wiring would simply register it again.
    const LaunchHooks hooks = wireTheProgram();
    GetParam().remove();

    const std::vector<fw::Port> missing = fw::missingPorts(fw::Registry::instance(), hooks.requiredPorts);

    // Exactly one missing port shows that the removal took nothing else with it. It is an ASSERT
    // because `front()` on an empty vector is undefined.
    ASSERT_EQ(missing.size(), 1u) << fw::describeMissingPorts(missing).toStdString();
    EXPECT_EQ(missing.front().name, QString::fromLatin1(GetParam().port));
    EXPECT_TRUE(fw::describeMissingPorts(missing).contains(QString::fromLatin1(GetParam().port)));
}

// The last argument turns each row's name into part of the test's name, so the names must be
// unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramWiringWithoutOne,
    ::testing::Values(RemovedCase{"SignInUsersPort", removeRegistration<LoginUsersApi>(), "LoginUsersApi"},
                      RemovedCase{"SessionReads", removeRegistration<SessionView>(), "SessionView"},
                      RemovedCase{"RestSession", removeRegistration<remote::SessionSource>(), "remote::SessionSource"},
                      RemovedCase{"Connectivity", removeRegistration<ConnectivityService>(), "ConnectivityService"},
                      RemovedCase{"ProfileSwitcher", removeRegistration<ProfileSwitcher>(), "ProfileSwitcher"}),
    [](const ::testing::TestParamInfo<RemovedCase>& info) { return std::string(info.param.name); });

TEST_F(ProgramWiring, ALaunchWithoutAProviderStopsBeforeTheRootViewNamingThePort)
{
    std::vector<QString> stops;
    std::vector<QString> uncaught;
    // The handler is process-wide and writes into a local vector, so the earlier one is kept here
    // to be put back before that vector goes.
    const fw::UnhandledErrorHandler before = fw::setUnhandledErrorHandler(
        [&uncaught](const fw::UnhandledError& error) { uncaught.push_back(error.tag + QStringLiteral(": ") + error.message); });
    LaunchHooks hooks = programLaunchHooks();
    // The program's own hook is copied out before it is replaced. The replacement calls the copy,
    // then removes one port, so the launch's check meets a program complete but for that port.
    const std::function<void()> wireFeatures = hooks.afterCoreStart;
    hooks.afterCoreStart = [wireFeatures] {
        wireFeatures();
        fw::Registry::instance().remove<LoginUsersApi>({}, fw::Registry::RemoveMode::Force);
    };
    hooks.stopped = [&stops](const QString& cause) { stops.push_back(cause); };
    RootWindow window;

    const auto result = testsupport::await(launchApplication(&window, options(), std::move(hooks)));
    // Restored ahead of the ASSERTs, since a failing ASSERT returns at once and would leave a
    // handler that points into a dead stack frame.
    fw::setUnhandledErrorHandler(before);

    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_TRUE(result->error.contains(QStringLiteral("LoginUsersApi"))) << result->error.toStdString();
    // The missing port goes to the console as the start's uncaught error; the window stays empty.
    ASSERT_EQ(uncaught.size(), 1u);
    EXPECT_TRUE(uncaught.front().startsWith(QStringLiteral("start-up: required ports: "))) << uncaught.front().toStdString();
    EXPECT_TRUE(uncaught.front().contains(QStringLiteral("LoginUsersApi")));
    EXPECT_FALSE(window.started());
    EXPECT_TRUE(window.isVisible());
    // Comparing the whole list checks two things: the stop hook ran once, and its cause is the
    // same text the launch returned.
    EXPECT_EQ(stops, std::vector<QString>{result->error});
}

} // namespace
