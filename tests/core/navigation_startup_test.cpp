// The turning points after the splash, into onboarding, after a business was saved in onboarding
// and after an access change, over the real box and a real navigator whose dashboard route
// registers a recording dashboard controller.
#include "support/registered.h"
#include "support/test_box.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/startup_navigation.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace navigation_startup_test {

// A snapshot of the six global switches that decide layout and business mode. The tests build it
// by position, so the field order matters: {true, true, false, true, false, false} means
// web-or-desktop, desktop, not mobile, web-like layout forced, both business switches off.
// Reordering the fields would silently change the meaning of every such list here.
struct Flags {
    bool webOrDesktop, desktop, mobile, forceWebLike, webBusiness, mobileBusiness;
    // Fills the snapshot in declaration order, so a new field needs its source added at the same
    // position here and an assignment in apply().
    static Flags read()
    {
        return {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppPlateform::isMobilePlateform,
                AppSettings::forceDesktopWebLikeUi,    AppSettings::webBusinessMode,     AppSettings::mobileBusinessMode};
    }
    // Writes all six globals at once, so a case never inherits a switch left over from the case
    // before it.
    void apply() const
    {
        AppPlateform::isWebOrDesktopPlateform = webOrDesktop;
        AppPlateform::isDesktopPlateform = desktop;
        AppPlateform::isMobilePlateform = mobile;
        AppSettings::forceDesktopWebLikeUi = forceWebLike;
        AppSettings::webBusinessMode = webBusiness;
        AppSettings::mobileBusinessMode = mobileBusiness;
    }
};

// The dashboard's controller: records the reloads asked of it.
struct RecordingDashboard final : fw::Service, BusinessDashboardScreen {
    // The log is held by reference and belongs to the fixture, so several recorders write into one
    // list and the order of events across them can be compared.
    explicit RecordingDashboard(QStringList& log) : log(log) {}
    QCoro::Task<void> reloadAfterBusinessOnboarding() override
    {
        // Logged before the coroutine ends, so a caller that awaits the reload finds this entry
        // ahead of whatever it logs next, such as "loader hidden".
        log << QStringLiteral("reload after onboarding");
        co_return;
    }
    QCoro::Task<void> reloadAfterAccessChange() override
    {
        log << QStringLiteral("reload after access change");
        co_return;
    }
    QStringList& log;
};

// The phone's business dashboard and a phone role dashboard's frame, recording the same way.
struct RecordingPhoneDashboard final : fw::Service, MobileBusinessDashboardScreen {
    explicit RecordingPhoneDashboard(QStringList& log) : log(log) {}
    QCoro::Task<void> reloadAfterBusinessOnboarding() override
    {
        // Worded differently from the large-screen recorder's entry, because the tests tell by the
        // text alone which dashboard was asked to reload.
        log << QStringLiteral("phone dashboard reloaded after onboarding");
        co_return;
    }
    QStringList& log;
};
struct RecordingRoleFrame final : fw::Service, RoleDashboardFrame {
    explicit RecordingRoleFrame(QStringList& log) : log(log) {}
    QCoro::Task<void> reloadMenusAndHeader() override
    {
        log << QStringLiteral("role frame menus and header reloaded");
        co_return;
    }
    QStringList& log;
};

// Stands in for the sidebar, the fallback after an access change. Resolving the menus is the one
// call that leaves a trace; the other overrides do nothing visible, so calls to them don't disturb
// the expected log.
struct RecordingSidebar final : SidebarMenus {
    explicit RecordingSidebar(QStringList& log) : log(log) {}
    void syncMenuHighlightWithRoute() override {}
    bool beginSidebarMenusResolve() override { return false; }
    QCoro::Task<void> ensureSidebarMenusResolved() override
    {
        log << QStringLiteral("sidebar menus resolved");
        co_return;
    }
    void releaseSidebarMenusFallback() override {}
    QStringList& log;
};

// Gives each test a stored box, a navigator with stub pages and a feedback sink that logs. Opening
// a dashboard route registers its recorder through the route's binding, so which controllers exist
// follows from the routes a test opens.
class StartupNavigationTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        // Read before the overrides below and before the first ASSERT. TearDown runs even when
        // SetUp fails fatally, and it would otherwise write back the all-false default of the
        // field.
        saved = Flags::read();
        // The baseline is a desktop build with the web-like layout forced and both business
        // switches off. Tests that need another layout change the globals themselves.
        Flags{true, true, false, true, false, false}.apply();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        // These routes have no bindings, so opening one registers no recorder. They serve as
        // neighbours and destinations, and each page is just a label with the route's name.
        for (const char* path : {"/start", "/x", "/business/approval-listing", "/signin", "/restaurants"})
            nav.routes().add({.path = QString::fromLatin1(path), .title = {}, .page = [](const fw::RouteInfo& info) {
                                  return new QLabel(info.name);
                              }});
        nav.routes().add({.path = QStringLiteral("/dashboard"),
                          .title = {},
                          .page = [](const fw::RouteInfo& info) { return new QLabel(info.name); },
                          .bindings = {[this](const fw::RouteContext& ctx) {
                              // A new recorder is made whenever the binding runs, but all of them
                              // share the fixture's log, so entries survive a dashboard being
                              // closed and opened again.
                              ctx.registry().put(std::make_shared<RecordingDashboard>(log));
                          }}});
        // The phone's owner dashboard, and a member of staff's phone dashboard in its frame.
        nav.routes().add({.path = QStringLiteral("/app/dashboard/admin"),
                          .title = {},
                          .page = [](const fw::RouteInfo& info) { return new QLabel(info.name); },
                          .bindings = {[this](const fw::RouteContext& ctx) {
                              ctx.registry().put(std::make_shared<RecordingPhoneDashboard>(log));
                          }}});
        nav.routes().add({.path = QStringLiteral("/role-dashboard"),
                          .title = {},
                          .page = [](const fw::RouteInfo& info) { return new QLabel(info.name); },
                          .bindings = {[this](const fw::RouteContext& ctx) {
                              ctx.registry().put(std::make_shared<RecordingRoleFrame>(log));
                          }}});
        // The navigation helpers take no navigator argument, so the tests reach this one by making
        // it the root.
        fw::Navigator::setRoot(&nav);
        fw::FeedbackSink sink;
        // Loader calls go into the same list as the reloads, which lets a test check that the
        // loader encloses the reload and not merely that both happened. The lambdas capture the
        // fixture, so the sink must be replaced before the fixture is destroyed.
        sink.showLoader = [this] { log << QStringLiteral("loader shown"); };
        sink.hideLoader = [this] { log << QStringLiteral("loader hidden"); };
        previousSink = fw::setFeedbackSink(sink);
    }
    void TearDown() override
    {
        // Drops the test's routes while the root navigator, the sink and the log still exist. The
        // events processed next then run against a complete fixture.
        nav.offAllNamed(QStringLiteral("/start"));
        QCoreApplication::processEvents();
        fw::setFeedbackSink(previousSink);
        fw::Navigator::setRoot(nullptr);
        HiveServiceProbe::reset();
        // The switches are process-wide, so without this a test that picks the mobile layout would
        // change the outcome of later tests.
        saved.apply();
        RemoteFixture::TearDown();
    }

    // Builds a stack from bottom to top: the first route replaces everything and the rest are
    // pushed over it. The list must not be empty, as first() needs an element.
    void startWith(const QStringList& routes)
    {
        nav.offAllNamed(routes.first());
        for (qsizetype i = 1; i < routes.size(); ++i)
            nav.toNamed(routes[i]);
        // Clears entries made while the stack was being built, so a test's expectations cover only
        // the call it makes afterwards.
        log.clear();
    }
    // Route names from the bottom of the stack to the top; the last one is the current route.
    QStringList names() const
    {
        QStringList out;
        for (const auto& r : nav.stack())
            out << r.name;
        return out;
    }
    // Only the role varies between cases; the other fields keep the values of the empty user,
    // apart from a fixed id.
    static void signInAs(const QString& role)
    {
        User u = User::empty();
        u.id = QStringLiteral("u1");
        u.role = role;
        Session::storeLoggedInUser(u);
    }
    static Business business(const QString& id, const QString& name)
    {
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = id;
        b.name = name;
        return b;
    }

    // Holds the switches as they were before SetUp changed them.
    Flags saved{};
    fw::FeedbackSink previousSink;
    // Declared before the navigator, which is given its address: members are built in this order
    // and destroyed in reverse, so the registry outlives the navigator.
    fw::Registry registry;
    fw::Navigator nav{&registry};
    QStringList log;
};

TEST_F(StartupNavigationTest, OnboardingRouteFollowsTheBuildAndTheExactSystemAdminRole)
{
    struct Case {
        bool largeScreen;
        const char* role;
        const char* route;
    };
    // The lower-case "system_admin" gets the ordinary route, so the role is compared with case.
    // The last row shows that the small layout wins over the role: a SYSTEM_ADMIN there gets the
    // mobile route, not the admin one.
    for (const Case& c :
         {Case{true, "SYSTEM_ADMIN", "/system-admin/business/onboarding"}, Case{true, "system_admin", "/business/onboarding"},
          Case{true, "SUPER_ADMIN", "/business/onboarding"}, Case{false, "SYSTEM_ADMIN", "/business/onboarding-mob"}}) {
        AppPlateform::isWebOrDesktopPlateform = c.largeScreen;
        signInAs(QString::fromLatin1(c.role));
        EXPECT_EQ(BusinessOnboardingRoutes::forPlatform(), QString::fromLatin1(c.route)) << c.role << c.largeScreen;
    }
}

TEST_F(StartupNavigationTest, BusinessModeReadsTheSwitchOfTheLayoutInUse)
{
    struct Case {
        const char* name;
        Flags flags;
        bool businessMode;
    };
    // In each row at most one business switch is on, so the result reveals which one was read. Row
    // two has only the mobile switch on and yields false, so the web switch counted. Row four has
    // only the web switch on and also yields false, so without the forced layout the desktop flag
    // alone does not select the web switch.
    for (const Case& c : {Case{"desktop build, web switch on", {true, true, false, true, true, false}, true},
                          Case{"desktop build, only the mobile switch on", {true, true, false, true, false, true}, false},
                          Case{"desktop flag with the web-like layout forced", {false, true, false, true, true, false}, true},
                          Case{"desktop flag without the web-like layout", {false, true, false, false, true, false}, false},
                          Case{"mobile build, mobile switch on", {false, false, true, false, false, true}, true}}) {
        c.flags.apply();
        EXPECT_EQ(PostSplashNavigation::isBusinessMode(), c.businessMode) << c.name;
    }
}

TEST_F(StartupNavigationTest, UnauthenticatedStartAndCustomerFlowClearTheStack)
{
    startWith({"/start", "/x"});
    // The stack is checked right after spawn, with no wait in between, so the navigation must have
    // happened by the time spawn returns.
    fw::spawn(PostSplashNavigation::navigateBusinessUnauthenticated(), QStringLiteral("splash"));
    EXPECT_EQ(names(), QStringList{"/signin"});
    fw::spawn(PostSplashNavigation::navigateCustomerFlow(), QStringLiteral("splash"));
    EXPECT_EQ(names(), QStringList{"/restaurants"});
}

TEST_F(StartupNavigationTest, SavingABusinessUpdatesTheDefaultProfileOnlyForTheDefaultBusiness)
{
    struct Case {
        const char* name;
        QString storedKind;
        const char* savedId;
        bool created;
        QString kindAfter;
        QString defaultNameAfter;
    };
    // This local and the next shorten the table. It also hides the fixture's business() helper,
    // which is why the calls below are qualified with the class name.
    const QString business = SharedPrefQuery::kBusiness;
    const QString user = SharedPrefQuery::kUser;
    for (const Case& c : {Case{"created becomes the default", user, "b2", true, business, "saved"},
                          Case{"saved default business is refreshed", business, "b1", false, business, "saved"},
                          Case{"another business leaves the default alone", business, "b2", false, business, "old"},
                          // A customer profile holds the blank business, and the save does not replace it.
                          Case{"customer profile leaves it alone", user, "b1", false, user, ""}}) {
        // Every case starts with b1 named "old" as the stored default, so "saved" afterwards can
        // only come from the save. In the first row b2 is new and takes over as default, and the
        // kind moves from user to business.
        SharedPrefQuery::storeDefaultBusiness(StartupNavigationTest::business(QStringLiteral("b1"), QStringLiteral("old")));
        // Set after the business is stored, so the kind under test is the last thing written
        // before the save.
        SharedPrefQuery::setDefaultState(c.storedKind);
        startWith({"/dashboard", "/x"});
        const Business saved = StartupNavigationTest::business(QString::fromLatin1(c.savedId), QStringLiteral("saved"));
        ASSERT_TRUE(testsupport::await(PostBusinessOnboardingNavigation::completeAfterSave(saved, nullptr, c.created)));
        EXPECT_EQ(SharedPrefQuery::getDefaultState(), c.kindAfter) << c.name;
        EXPECT_EQ(BusinessContext::getDefaultBusiness().name, c.defaultNameAfter) << c.name;
    }
}

TEST_F(StartupNavigationTest, AfterSavingGoesBackAndReloadsTheDashboardOrReplacesTheOnlyRoute)
{
    // The onboarding screen ("/x") over the dashboard: it closes with {"result": true}.
    startWith({"/dashboard", "/x"});
    // A second "/x" is pushed because startWith discards the results of the routes it opens, and
    // this test needs the one its screen closes with. The stack is now "/dashboard", "/x", "/x",
    // and the save removes only the top route.
    auto onboarding = nav.toNamed(QStringLiteral("/x"));
    log.clear();
    const Business saved = business(QStringLiteral("b1"), QStringLiteral("saved"));
    auto save = PostBusinessOnboardingNavigation::completeAfterSave(saved, nullptr, false);
    ASSERT_TRUE(testsupport::await(std::move(save)));
    EXPECT_EQ(names(), (QStringList{"/dashboard", "/x"}));
    // Checked fatally first, since the value is read on the next line and exists only once the
    // route has closed.
    ASSERT_TRUE(onboarding.isReady());
    // Compared with a filled optional, so a missing "result" fails as well as a false one.
    EXPECT_EQ(fw::argValue<bool>(onboarding.value(), QStringLiteral("result")), std::optional<bool>(true));
    EXPECT_EQ(log, (QStringList{"loader shown", "reload after onboarding", "loader hidden"}));

    // Nothing to go back to: the route given by the caller takes the place of the current one.
    startWith({"/x"});
    const QString approvals = QStringLiteral("/business/approval-listing");
    ASSERT_TRUE(testsupport::await(PostBusinessOnboardingNavigation::completeAfterSave(saved, nullptr, false, approvals)));
    EXPECT_EQ(names(), QStringList{approvals});
    // No dashboard is open here, so nothing reloads, yet the loader is still shown and hidden.
    EXPECT_EQ(log, (QStringList{"loader shown", "loader hidden"}));
}

TEST_F(StartupNavigationTest, AfterAnAccessChangeReturnsToTheDashboardAndReloadsIt)
{
    const QStringList reloaded{"loader shown", "reload after access change", "loader hidden"};
    // On the dashboard itself: no navigation, only the reload.
    startWith({"/start", "/dashboard"});
    ASSERT_TRUE(testsupport::await(PostBusinessOnboardingNavigation::completeAfterAccessChange()));
    EXPECT_EQ(names(), (QStringList{"/start", "/dashboard"}));
    EXPECT_EQ(log, reloaded);

    // From a screen over the dashboard: back one route, then the reload.
    startWith({"/dashboard", "/x"});
    ASSERT_TRUE(testsupport::await(PostBusinessOnboardingNavigation::completeAfterAccessChange()));
    EXPECT_EQ(names(), QStringList{"/dashboard"});
    EXPECT_EQ(log, reloaded);

    // Nothing to go back to: the dashboard opens as the only route, then reloads.
    startWith({"/x"});
    ASSERT_TRUE(testsupport::await(PostBusinessOnboardingNavigation::completeAfterAccessChange()));
    EXPECT_EQ(names(), QStringList{"/dashboard"});
    // The reload entry also shows that the dashboard's binding had registered its controller
    // before the reload looked for it.
    EXPECT_EQ(log, reloaded);

    // No dashboard open anywhere: the sidebar's menus are resolved again instead.
    testsupport::Registered<SidebarMenus, RecordingSidebar> sidebar(std::make_shared<RecordingSidebar>(log));
    startWith({"/start", "/x"});
    // Calls the refresh step directly, without the navigation around it; the expected log
    // therefore has no loader entries.
    ASSERT_TRUE(testsupport::await(PostBusinessOnboardingNavigation::refreshAfterAccessChange()));
    EXPECT_EQ(log, QStringList{"sidebar menus resolved"});
}

// Which dashboard reloads, by what is open: the large-screen dashboard first; else the phone's
// business dashboard after onboarding and a phone role dashboard's frame after an access change;
// else nothing after onboarding and the sidebar's menus after an access change.
TEST_F(StartupNavigationTest, ThePhonesDashboardsReloadWhenNoLargeScreenDashboardIsOpen)
{
    // Registered for every case, so a wrong fall-through to the sidebar would show up as an
    // unexpected entry even where a dashboard is open.
    testsupport::Registered<SidebarMenus, RecordingSidebar> sidebar(std::make_shared<RecordingSidebar>(log));
    struct Case {
        const char* name;
        QStringList stack;
        QStringList afterOnboarding, afterAccessChange;
    };
    // The fourth row puts the large-screen dashboard beneath the role frame: it is still the one
    // that reloads, so being open counts, not being on top.
    for (const Case& c : {
             Case{"large-screen dashboard", {"/start", "/dashboard"}, {"reload after onboarding"}, {"reload after access change"}},
             Case{"phone business dashboard",
                  {"/start", "/app/dashboard/admin"},
                  {"phone dashboard reloaded after onboarding"},
                  {"sidebar menus resolved"}},
             Case{"phone role dashboard", {"/start", "/role-dashboard"}, {}, {"role frame menus and header reloaded"}},
             Case{"large-screen dashboard under a role frame",
                  {"/dashboard", "/role-dashboard"},
                  {"reload after onboarding"},
                  {"reload after access change"}},
             Case{"no dashboard", {"/start", "/x"}, {}, {"sidebar menus resolved"}},
         }) {
        startWith(c.stack);
        ASSERT_TRUE(testsupport::await(PostBusinessOnboardingNavigation::refreshDashboardIfPresent())) << c.name;
        EXPECT_EQ(log, c.afterOnboarding) << c.name;
        // Both refreshes run on the same stack, so the first one's entries are dropped before the
        // second is checked.
        log.clear();
        ASSERT_TRUE(testsupport::await(PostBusinessOnboardingNavigation::refreshAfterAccessChange())) << c.name;
        EXPECT_EQ(log, c.afterAccessChange) << c.name;
    }
}

} // namespace navigation_startup_test
