// The navigation helpers over a real navigator, and the notification entry points: the tap
// navigation and the desktop gates of the tone and local notifications.
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/refreshable.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/navigation/notification_controller.h"
#include "app/models/order.h"
#include "app/models/product.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/registered.h"
#include "data/remote/remote_env.h"
#include "framework/feedback.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <stdexcept>

namespace navigation_helpers_test {

// The three layout flags are static members of AppPlateform, so a value set by one test would stay
// for the next. This struct holds one complete combination, letting a test switch all three
// together and put the earlier ones back.
struct PlatformFlags {
    bool webOrDesktop, desktop, mobile;
    // The values are matched to the members by position, so this order has to stay the same as in
    // the member declaration. All three are bool, and a swap would compile without complaint.
    static PlatformFlags read()
    {
        return {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppPlateform::isMobilePlateform};
    }
    void apply() const
    {
        AppPlateform::isWebOrDesktopPlateform = webOrDesktop;
        AppPlateform::isDesktopPlateform = desktop;
        AppPlateform::isMobilePlateform = mobile;
    }
};
// The two layouts the tests switch between. In both, webOrDesktop equals desktop and mobile is
// their opposite, so no test here covers a mixed combination.
constexpr PlatformFlags kDesktop{true, true, false};
constexpr PlatformFlags kMobile{false, false, true};

// Every route of these tests registers a screen controller that records its refreshes, as a
// feature screen's binding registers its Refreshable controller.
struct RecordingScreen final : fw::Service, Refreshable {
    // The log is kept by reference and belongs to the test, so it must live as long as refreshes
    // can still arrive. In the initializer list, route names the parameter, which is moved into
    // the member of the same name.
    RecordingScreen(QString route, QStringList& log) : route(std::move(route)), refreshed(log) {}
    // It never suspends, so the route is already in the log when the call returns. That is why
    // tests can check the log right after starting a helper, without running the event loop.
    QCoro::Task<void> refreshScreen() override
    {
        refreshed << route;
        co_return;
    }
    QString route;
    QStringList& refreshed;
};

// A root navigator with a page for every route these helpers open.
class NavigationTest : public ::testing::Test {
protected:
    // The flags are saved before the desktop layout is applied; the other way round, TearDown
    // would restore the desktop layout instead of what was there before. A test that sets no
    // layout of its own therefore runs as desktop.
    void SetUp() override
    {
        saved = PlatformFlags::read();
        kDesktop.apply();
        // Most destinations come as a pair, a large-screen route and a phone route that usually
        // starts with /app. Both are needed, because the layout flags decide which one a helper
        // opens. A test that needs a further path adds it to the table itself.
        for (const char* path : {"/start",
                                 "/x",
                                 "/restaurants",
                                 "/app/restaurants/listing",
                                 "/signin",
                                 "/app/login/options",
                                 "/reservations/products",
                                 "/app/orders/reservations-products",
                                 "/dashboard",
                                 "/app/dashboard/admin",
                                 "/app/customer/my-bookings",
                                 "/welcome",
                                 "/w",
                                 "/m",
                                 "/pos/items",
                                 "/pos/select-items",
                                 "/orders/workflow",
                                 "/orders/online/requests",
                                 "/business-day/start",
                                 "/app/business-day/start",
                                 "/business-day/end",
                                 "/credit-book/listing",
                                 "/credit-book/home",
                                 "/waste/manage",
                                 "/app/waste/history",
                                 "/expense/manage",
                                 "/inventory/history",
                                 "/app/orders/cashier-sales-history",
                                 "/app/orders/order-taker-sales-history",
                                 "/reports/orderTaker",
                                 "/settings/options",
                                 "/app/customer/account",
                                 "/restaurant/items",
                                 "/customers/manage",
                                 "/app/customers/manage",
                                 "/app/hr/dashboard",
                                 "/hr/dashboard-web",
                                 "/hr/options",
                                 "/hr/leaves/manage-web"})
            addRoute(QString::fromLatin1(path));
        // The helpers take no navigator argument and reach this one through the static root, so it
        // must be set before a test body calls them.
        fw::Navigator::setRoot(&nav);
    }
    void TearDown() override
    {
        // Close what the helpers opened, so the operations still waiting for their routes end
        // here, with this test's services, and not in a later test.
        nav.offAllNamed(QStringLiteral("/start"));
        QCoreApplication::processEvents();
        // The root is a plain pointer to a member of this test object. It is cleared only after
        // the last navigation and the queued events have run, and before the navigator is
        // destroyed, so nothing can reach a dead one through it.
        fw::Navigator::setRoot(nullptr);
        saved.apply();
    }

    // Adds a route whose page is a label with the route's name and whose binding puts a new
    // RecordingScreen in the registry at each opening. Capturing this is sound because the route
    // table belongs to nav, a member of the same object.
    void addRoute(const QString& path)
    {
        nav.routes().add({.path = path,
                          .title = path,
                          .page = [](const fw::RouteInfo& info) { return new QLabel(info.name); },
                          .bindings = {[this](const fw::RouteContext& ctx) {
                              // The controller takes its name from the context, not from the
                              // captured path, so the log shows the route that was really opened.
                              // As each opening makes its own object, two openings of the same
                              // path can be told apart by address.
                              ctx.registry().put(std::make_shared<RecordingScreen>(ctx.name, refreshed));
                          }}});
    }

    // Builds the stack from bottom to top: the first route replaces whatever was there, the others
    // are pushed. The list must not be empty, since first() needs an element. With {"/start",
    // "/x"}, /x ends up as the current route.
    void startWith(const QStringList& routes)
    {
        nav.offAllNamed(routes.first());
        for (qsizetype i = 1; i < routes.size(); ++i)
            nav.toNamed(routes[i]);
    }

    // The names run from the bottom of the stack to the top, in the same order startWith takes
    // them, so a before list and an after list can be compared directly.
    QStringList names() const
    {
        QStringList out;
        for (const auto& r : nav.stack())
            out << r.name;
        return out;
    }

    // The recording controller of the topmost route named `route`.
    RecordingScreen* screenOf(const QString& route) { return RouteScreenRefresh::screenOf<RecordingScreen>(route); }

    PlatformFlags saved{};
    // Declared ahead of nav, which is given its address: members are built in declaration order
    // and destroyed in reverse, so the registry exists for the whole life of the navigator.
    fw::Registry registry;
    fw::Navigator nav{&registry};
    QStringList refreshed;
};

enum class Op { CustomerHome, CustomerHomePush, Login, Reservations, ReservationsOffAll, Dashboard, DashboardOffAll };

// Not a coroutine itself: it hands on the helper's task. An unknown value therefore throws at the
// call, in the test's own frame, and is not stored in a task that nobody awaits.
QCoro::Task<std::any> run(Op op)
{
    switch (op) {
    case Op::CustomerHome: return NavHandlingUtils::goToCustomerDashboard(true);
    case Op::CustomerHomePush: return NavHandlingUtils::goToCustomerDashboard(false);
    case Op::Login: return NavHandlingUtils::goToLoginScreen();
    case Op::Reservations: return NavHandlingUtils::goToReservations(false);
    case Op::ReservationsOffAll: return NavHandlingUtils::goToReservations(true);
    case Op::Dashboard: return NavHandlingUtils::gToBusinessDashboard(false, false);
    case Op::DashboardOffAll: return NavHandlingUtils::gToBusinessDashboard(true, false);
    }
    throw std::logic_error("unknown op");
}

// One row: the layout and stack to start from, the operation, and the stack and refresh log
// expected after it. Both lists must hold at least one route, as before is given to startWith and
// the stack is never left empty in these cases.
struct NavCase {
    // It becomes part of the test's name, so it has to be unique within the suite and made of
    // letters and digits only, as GoogleTest requires.
    const char* name;
    Op op;
    bool largeScreen;
    QStringList before;
    QStringList after;
    QStringList refreshed; // routes refreshed in place instead of being opened
};

class DestinationTest : public NavigationTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(DestinationTest, OpensTheRouteOfTheBuildOrRefreshesTheShownOne)
{
    // The layout is applied before the stack is built and the helper runs, because the helper
    // reads the flags to choose the route.
    const NavCase& c = GetParam();
    (c.largeScreen ? kDesktop : kMobile).apply();
    startWith(c.before);
    // Started without waiting: the task of a newly opened route ends only when that route closes,
    // so awaiting it here would not return. The checks that follow rely on the helper reaching the
    // navigator before its first suspension.
    fw::spawn(run(c.op), QStringLiteral("destination"));
    EXPECT_EQ(names(), c.after);
    EXPECT_EQ(refreshed, c.refreshed);
}

// /x stands for an unrelated screen on top. It shows the difference between the ways of opening: a
// push leaves three routes, a replacement leaves /start and the new one, and clearing leaves the
// new one alone.
const QStringList kTwo{"/start", "/x"};

// Example: DashboardOnMobile starts from /start and /x with the phone flags, so the phone route is
// chosen, and clearing leaves only /app/dashboard/admin. DashboardShownIsRefreshed is the one row
// with a refresh expected: the stack is unchanged and /dashboard is in the log.
INSTANTIATE_TEST_SUITE_P(
    NavHandlingUtils, DestinationTest,
    ::testing::Values(NavCase{"CustomerHomeClearsTheStack", Op::CustomerHome, true, kTwo, {"/restaurants"}, {}},
                      NavCase{"CustomerHomeOnMobile", Op::CustomerHome, false, kTwo, {"/app/restaurants/listing"}, {}},
                      NavCase{"CustomerHomePushes", Op::CustomerHomePush, true, kTwo, {"/start", "/x", "/restaurants"}, {}},
                      // The other layout's route of the same destination counts as already shown; the
                      // stack is left as it is even though offAll was asked for.
                      // Shown already: not opened twice; the storefront and the reservations
                      // are no screens that reload in place, so nothing reloads either.
                      NavCase{"CustomerHomeShownInTheOtherLayoutIsNotOpenedTwice",
                              Op::CustomerHome,
                              true,
                              {"/start", "/app/restaurants/listing"},
                              {"/start", "/app/restaurants/listing"},
                              {}},
                      NavCase{"LoginAlwaysClearsTheStack", Op::Login, true, kTwo, {"/signin"}, {}},
                      NavCase{"LoginOnMobile", Op::Login, false, kTwo, {"/app/login/options"}, {}},
                      NavCase{"ReservationsPush", Op::Reservations, true, {"/start"}, {"/start", "/reservations/products"}, {}},
                      NavCase{
                          "ReservationsOffAll", Op::ReservationsOffAll, false, kTwo, {"/app/orders/reservations-products"}, {}},
                      NavCase{"ReservationsShownAreNotPushedTwice",
                              Op::Reservations,
                              true,
                              {"/start", "/reservations/products"},
                              {"/start", "/reservations/products"},
                              {}},
                      NavCase{"DashboardClearsTheStack", Op::DashboardOffAll, true, kTwo, {"/dashboard"}, {}},
                      NavCase{"DashboardOnMobile", Op::DashboardOffAll, false, kTwo, {"/app/dashboard/admin"}, {}},
                      NavCase{"DashboardShownIsRefreshed",
                              Op::Dashboard,
                              true,
                              {"/start", "/dashboard"},
                              {"/start", "/dashboard"},
                              {"/dashboard"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, ReplacingTheCurrentRouteWinsOverClearingTheStack)
{
    // Both flags are true, asking to replace the current route and to clear the stack at once. The
    // result tells which one counts: /x gives way to /w while /start stays, whereas clearing would
    // leave /w alone. /w is chosen over /m because SetUp applied the desktop flags.
    startWith(kTwo);
    fw::spawn(NavHandlingUtils::goToPage(QStringLiteral("/m"), true, QStringLiteral("/w"), {}, true), QStringLiteral("goToPage"));
    EXPECT_EQ(names(), (QStringList{"/start", "/w"}));
}

TEST_F(NavigationTest, CompletesWithTheOpenedRoutesResultAndWithNothingWithoutANavigator)
{
    startWith({"/start"});
    // The task is kept in a variable rather than spawned, because the test needs the value it ends
    // with once the route is closed.
    auto task = NavHandlingUtils::goToReservations(false);
    ASSERT_EQ(nav.currentRoute(), QStringLiteral("/reservations/products"));
    EXPECT_FALSE(task.isReady()); // it waits for the route to close
    nav.back(QStringLiteral("done"));
    auto result = testsupport::await(std::move(task));
    ASSERT_TRUE(result);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // result type stops the test here with a plain failure and the value cast below cannot throw.
    ASSERT_NE(std::any_cast<QString>(&*result), nullptr);
    EXPECT_EQ(std::any_cast<QString>(*result), QStringLiteral("done"));

    // Without a root the helper must still end, and end with an empty std::any: the await succeeds
    // but has_value() is false. TearDown is unaffected, since it calls nav directly.
    fw::Navigator::setRoot(nullptr);
    auto none = testsupport::await(NavHandlingUtils::goToCustomerDashboard(true));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
}

TEST_F(NavigationTest, BusinessDashboardDrivesTheSidebarHooks)
{
    struct Dashboard final : DashboardControllers {
        void deleteStaleDashboardControllers() override { ++stale; }
        int stale = 0;
    };
    struct Sidebar final : SidebarMenus {
        void syncMenuHighlightWithRoute() override { ++highlighted; }
        bool beginSidebarMenusResolve() override
        {
            ++begun;
            return true;
        }
        QCoro::Task<void> ensureSidebarMenusResolved() override
        {
            // Counted before the possible throw, so a failed attempt counts as well. Since this is
            // a coroutine, the exception is kept in the task and reaches the caller when it awaits
            // the task, not at the call.
            ++resolved;
            if (failResolve)
                throw std::runtime_error("menus unavailable");
            co_return;
        }
        void releaseSidebarMenusFallback() override { ++fallback; }
        int begun = 0, resolved = 0, fallback = 0, highlighted = 0;
        bool failResolve = false;
    };
    const auto dashboard = std::make_shared<Dashboard>();
    const auto sidebar = std::make_shared<Sidebar>();
    // Both are registered under their interface types, the types by which the navigation code can
    // know them. They go into the registry of Registry::instance(), not into the test's own
    // registry member.
    fw::Registry::instance().put<DashboardControllers>(dashboard);
    fw::Registry::instance().put<SidebarMenus>(sidebar);
    // References rather than copies, so every check below reads the current count, and setting
    // failResolve changes the behaviour of the registered object.
    const int& stale = dashboard->stale;
    const int &begun = sidebar->begun, &resolved = sidebar->resolved, &fallback = sidebar->fallback,
              &highlighted = sidebar->highlighted;
    bool& failResolve = sidebar->failResolve;

    // Already on the dashboard: refreshed in place, menus resolved at once.
    startWith({"/start", "/dashboard"});
    // Awaiting is possible here because nothing is opened: the dashboard is already the current
    // route, so the task does not wait for a screen to close. The stale controllers are left
    // alone, since the shown dashboard is still using its own.
    ASSERT_TRUE(testsupport::await(NavHandlingUtils::gToBusinessDashboard(false, false)));
    EXPECT_EQ(refreshed, QStringList{"/dashboard"});
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(resolved, 1);

    // Opened afresh: stale controllers go first; the menus are resolved while the dashboard is
    // shown (its navigation completes only when it closes), and a failed resolution falls back
    // to the sidebar's fallback menus.
    failResolve = true;
    startWith(kTwo);
    // The checks below are made while the task is still pending, which shows that clean-up,
    // opening, menu resolution and the fallback all happen without waiting for the dashboard to
    // close.
    auto task = NavHandlingUtils::gToBusinessDashboard(true, false);
    EXPECT_EQ(names(), QStringList{"/dashboard"});
    EXPECT_EQ(stale, 1);
    EXPECT_EQ(begun, 2);
    EXPECT_EQ(resolved, 2) << "resolved with the dashboard on screen";
    EXPECT_EQ(fallback, 1);
    EXPECT_FALSE(task.isReady());
    // The count runs from the start of the test, so zero here also shows that the refresh in
    // place, which had already completed, did not touch the highlight.
    EXPECT_EQ(highlighted, 0);
    // Clearing the stack closes the dashboard, which ends the pending navigation. Only then can
    // the task be awaited without hanging.
    nav.offAllNamed(QStringLiteral("/start"));
    ASSERT_TRUE(testsupport::await(std::move(task)));
    EXPECT_EQ(resolved, 2);
    EXPECT_EQ(highlighted, 1); // once the opened dashboard's navigation completed
}

// ---- business-day check, layouts and special destinations ---------------------------------------

// The business-day gate as the navigation helpers use it: closed, it opens the start-of-day screen
// and blocks; not yet known, it refreshes in the background and lets the screen open.
struct FakeDayGate final : remote::BusinessDayGate {
    // Unknown is neither a refusal nor the same as Open: the fake lets the screen open in both
    // cases but writes a call to the log only for Unknown.
    enum class Day { Open, Closed, Unknown };
    Day day = Day::Open;
    QStringList calls;
    void signalBusinessDayNotOpen() override {}
    void signalPendingEodCompletion() override {}
    // True means the caller must not open its screen. Trace for Unknown: refreshIfStale is logged,
    // the day is not Closed, so false is returned and the screen opens. For Closed, blocked is
    // logged, the start-of-day screen is pushed and true is returned.
    QCoro::Task<bool> blockIfDayClosed(bool showMessage, bool navigateToSod) override
    {
        // Checked inside the fake, so every helper that asks the gate in any test is held to
        // passing true for both the message and the redirect.
        EXPECT_TRUE(showMessage && navigateToSod);
        if (day == Day::Unknown)
            calls << QStringLiteral("refreshIfStale");
        if (day != Day::Closed)
            co_return false;
        calls << QStringLiteral("blocked");
        // The task from toNamed is not awaited: the gate answers at once while the start-of-day
        // screen stays open. The route follows the layout flags, which is why blocked phone cases
        // expect /app/business-day/start.
        fw::Navigator::root()->toNamed(
            NavHandlingUtils::routeFor(QStringLiteral("/app/business-day/start"), QStringLiteral("/business-day/start")));
        co_return true;
    }
    QCoro::Task<void> refreshActiveDay(bool flag, bool force) override
    {
        // The bools are written as numbers, so a call with both set to true reads
        // "refreshActiveDay 1 1" in the log.
        calls << QStringLiteral("refreshActiveDay %1 %2").arg(flag).arg(force);
        co_return;
    }
};

struct RecordingPosOrder final : PointOfSaleOrder {
    void clearOrderInProgress() override { ++clears; }
    int clears = 0;
};

enum class To {
    PointOfSale,
    CreditBook,
    Waste,
    Expense,
    Inventory,
    CashierSales,
    OrderTakerReport,
    StartOfDay,
    Workflow,
    Customers,
    HrLeaves,
    HrEmployees,
    HrAttendance,
    HrPayroll,
    Settings
};

// Passes on the helper's task as run does, but for destinations called without arguments. A new
// value of To needs its case here, or the throw at the end fails the test that uses it.
QCoro::Task<std::any> open(To to)
{
    switch (to) {
    case To::PointOfSale: return NavHandlingUtils::goToPointOfSale();
    case To::CreditBook: return NavHandlingUtils::goToCreditBookListing();
    case To::Waste: return NavHandlingUtils::goToManageWaste();
    case To::Expense: return NavHandlingUtils::goToManageExpense();
    case To::Inventory: return NavHandlingUtils::goToManageInventory();
    case To::CashierSales: return NavHandlingUtils::goToCashierSalesHistory();
    case To::OrderTakerReport: return NavHandlingUtils::goToOrderTakerSalesReport();
    case To::StartOfDay: return NavHandlingUtils::goToStartOfBusinessDay();
    case To::Workflow: return NavHandlingUtils::goToOrderWorkFlowListing();
    case To::Customers: return NavHandlingUtils::goToManageCustomers();
    case To::HrLeaves: return NavHandlingUtils::goToHrLeaveManagement();
    case To::HrEmployees: return NavHandlingUtils::goToHrEmployeeManagement();
    case To::HrAttendance: return NavHandlingUtils::goToHrAttendanceManagement();
    case To::HrPayroll: return NavHandlingUtils::goToHrPayrollManagement();
    case To::Settings: return NavHandlingUtils::goToSettingsScreen();
    }
    throw std::logic_error("unknown destination");
}

using Day = FakeDayGate::Day;

// Like NavCase, with the state of the business day before the call and the log of the gate after
// it. The gate's calls are compared in full and in order.
struct DayCase {
    const char* name;
    To to;
    bool largeScreen;
    Day day;
    QStringList before;
    QStringList after;
    QStringList refreshed;
    QStringList gateCalls;
};

class DayBoundTest : public NavigationTest, public ::testing::WithParamInterface<DayCase> {};

// The same sequence as in DestinationTest, with a gate registered for the length of the test. The
// day has to be set before the helper starts, since the gate is asked during that call.
TEST_P(DayBoundTest, OpensRefreshesOrSendsToTheStartOfDay)
{
    const DayCase& c = GetParam();
    (c.largeScreen ? kDesktop : kMobile).apply();
    testsupport::Registered<remote::BusinessDayGate, FakeDayGate> gate;
    gate->day = c.day;
    startWith(c.before);
    fw::spawn(open(c.to), QStringLiteral("destination"));
    EXPECT_EQ(names(), c.after);
    EXPECT_EQ(refreshed, c.refreshed);
    // What an empty log proves depends on the day. When Closed, it means the gate was never asked,
    // as asking would log blocked. When Open, the fake logs nothing either way, so those rows say
    // nothing about whether it was asked.
    EXPECT_EQ(gate->calls, c.gateCalls);
}

const QStringList kStart{"/start"};
// The large-screen result of a blocked navigation. It is also what opening the start of day
// directly gives, so only the gate's log tells the two apart: blocked in the first case, nothing
// in the second.
const QStringList kToStartOfDay{"/start", "/business-day/start"};
const QStringList kBlocked{"blocked"};

// Most rows use a closed day, since only that shows whether a destination is bound to it. In
// DayCheckComesBeforeTheShownTest, /pos/items is already current, yet the result is a pushed
// start-of-day screen and no refresh: the gate is asked before the helper looks at the current
// route. The order taker's report is bound on the phone only, where a different route is opened.
INSTANTIATE_TEST_SUITE_P(
    NavHandlingUtils, DayBoundTest,
    ::testing::Values(
        DayCase{"PointOfSaleOpensWhileTheDayIsOpen", To::PointOfSale, true, Day::Open, kStart, {"/start", "/pos/items"}, {}, {}},
        DayCase{"PointOfSaleRefusedWhileTheDayIsClosed", To::PointOfSale, true, Day::Closed, kStart, kToStartOfDay, {}, kBlocked},
        DayCase{"DayCheckComesBeforeTheShownTest",
                To::PointOfSale,
                true,
                Day::Closed,
                {"/start", "/pos/items"},
                {"/start", "/pos/items", "/business-day/start"},
                {},
                kBlocked},
        DayCase{"PointOfSaleShownIsRefreshed",
                To::PointOfSale,
                true,
                Day::Open,
                {"/start", "/pos/items"},
                {"/start", "/pos/items"},
                {"/pos/items"},
                {}},
        DayCase{"UnknownDayOpensAndRefreshesTheGate",
                To::PointOfSale,
                true,
                Day::Unknown,
                kStart,
                {"/start", "/pos/items"},
                {},
                {"refreshIfStale"}},
        DayCase{"CreditBookIsDayBound", To::CreditBook, true, Day::Closed, kStart, kToStartOfDay, {}, kBlocked},
        DayCase{"CreditBookOnMobileIsDayBound",
                To::CreditBook,
                false,
                Day::Closed,
                kStart,
                {"/start", "/app/business-day/start"},
                {},
                kBlocked},
        DayCase{"CashierSalesHistoryIsDayBound", To::CashierSales, true, Day::Closed, kStart, kToStartOfDay, {}, kBlocked},
        DayCase{"OrderTakerSalesOnMobileIsDayBound",
                To::OrderTakerReport,
                false,
                Day::Closed,
                kStart,
                {"/start", "/app/business-day/start"},
                {},
                kBlocked},
        DayCase{"OrderTakerReportOnDesktopIsNot",
                To::OrderTakerReport,
                true,
                Day::Closed,
                kStart,
                {"/start", "/reports/orderTaker"},
                {},
                {}},
        DayCase{"WasteIsNotDayBound", To::Waste, true, Day::Closed, kStart, {"/start", "/waste/manage"}, {}, {}},
        DayCase{"ExpenseIsNotDayBound", To::Expense, true, Day::Closed, kStart, {"/start", "/expense/manage"}, {}, {}},
        DayCase{"InventoryIsNotDayBound", To::Inventory, true, Day::Closed, kStart, {"/start", "/inventory/history"}, {}, {}},
        DayCase{"StartOfDayAlwaysOpens", To::StartOfDay, true, Day::Closed, kStart, kToStartOfDay, {}, {}},
        DayCase{"WorkflowBoardRefusedWhileClosed", To::Workflow, true, Day::Closed, kStart, kToStartOfDay, {}, kBlocked},
        DayCase{"CustomersShownInTheOtherLayoutAreRefreshed",
                To::Customers,
                true,
                Day::Open,
                {"/start", "/app/customers/manage"},
                {"/start", "/app/customers/manage"},
                {"/app/customers/manage"},
                {}},
        // The phone has no HR management screens of its own: each opens the HR dashboard.
        DayCase{"HrLeavesOnMobileOpenTheHrDashboard",
                To::HrLeaves,
                false,
                Day::Open,
                kStart,
                {"/start", "/app/hr/dashboard"},
                {},
                {}},
        DayCase{"HrEmployeesOnMobileOpenTheHrDashboard",
                To::HrEmployees,
                false,
                Day::Open,
                kStart,
                {"/start", "/app/hr/dashboard"},
                {},
                {}},
        DayCase{"HrAttendanceOnMobileOpenTheHrDashboard",
                To::HrAttendance,
                false,
                Day::Open,
                kStart,
                {"/start", "/app/hr/dashboard"},
                {},
                {}},
        DayCase{"HrPayrollOnMobileOpenTheHrDashboard",
                To::HrPayroll,
                false,
                Day::Open,
                kStart,
                {"/start", "/app/hr/dashboard"},
                {},
                {}},
        DayCase{"SettingsOnDesktopFromACustomerRoute",
                To::Settings,
                true,
                Day::Open,
                {"/start", "/app/restaurants/listing"},
                {"/start", "/app/restaurants/listing", "/settings/options"},
                {},
                {}},
        DayCase{"SettingsOnMobileFromACustomerRouteOpenTheAccount",
                To::Settings,
                false,
                Day::Open,
                {"/start", "/app/restaurants/listing"},
                {"/start", "/app/restaurants/listing", "/app/customer/account"},
                {},
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, BusinessDayScreensRefreshTheGateOnceClosed)
{
    testsupport::Registered<remote::BusinessDayGate, FakeDayGate> gate;
    startWith(kStart);
    // Kept pending so that the log can be read twice: empty while the screen is shown, and with
    // one refresh after it is closed.
    auto task = NavHandlingUtils::goToEndOfBusinessDay();
    EXPECT_EQ(names(), (QStringList{"/start", "/business-day/end"}));
    EXPECT_TRUE(gate->calls.isEmpty()); // not while the screen is open
    nav.back();
    ASSERT_TRUE(testsupport::await(std::move(task)));
    EXPECT_EQ(gate->calls, QStringList{"refreshActiveDay 1 1"});
}

TEST_F(NavigationTest, WorkflowBoardOpenedAgainHasFreshControllersAndShownIsRefreshed)
{
    // The board lies below /x, so it is on the stack but not current. The helper pushes it a
    // second time instead of refreshing it, because only the route on top counts as shown.
    startWith({"/start", "/orders/workflow", "/x"});
    const RecordingScreen* first = screenOf(QStringLiteral("/orders/workflow"));
    ASSERT_NE(first, nullptr);
    fw::spawn(NavHandlingUtils::goToOrderWorkFlowListing(), QStringLiteral("board"));
    EXPECT_EQ(names(), (QStringList{"/start", "/orders/workflow", "/x", "/orders/workflow"}));
    const RecordingScreen* second = screenOf(QStringLiteral("/orders/workflow"));
    // The first board's route is still on the stack, so its controller is alive and the two
    // addresses can be compared: a freed object's address could have been used again. screenOf
    // returns the topmost one.
    EXPECT_NE(second, first);

    // Now the board is on top, so the same call refreshes it in place. The stack stays at four,
    // and the single log entry shows that the lower board was not refreshed too.
    fw::spawn(NavHandlingUtils::goToOrderWorkFlowListing(), QStringLiteral("board"));
    EXPECT_EQ(names().size(), 4);
    EXPECT_EQ(refreshed, QStringList{"/orders/workflow"});
}

// The open point of sale's controller: loads a resumed order, or fails to.
struct FakePosScreen final : fw::Service, PointOfSaleScreen {
    // The order's id is noted before the failure is raised, so a failed attempt is visible in the
    // log as well. Arguments without an order are noted as an empty string.
    QCoro::Task<void> reloadOrderData(std::any arguments) override
    {
        reloaded << fw::argValue<QString>(arguments, QStringLiteral("order")).value_or(QString());
        if (fail)
            throw std::runtime_error("lines missing");
        co_return;
    }
    QStringList reloaded;
    bool fail = false;
};

TEST_F(NavigationTest, ResumingAnOrderLoadsItIntoTheShownPointOfSaleOrOpensItAfresh)
{
    testsupport::Registered<PointOfSaleOrder, RecordingPosOrder> order;
    // Builds the arguments of a resumed order. The id alone stands in for the order here, as
    // FakePosScreen reads that entry as text.
    auto resume = [](const QString& id) {
        return fw::ArgMap{{QStringLiteral("isResumeOrderData"), true}, {QStringLiteral("order"), id}};
    };

    // Resumed from another screen: the point of sale opens as the only route.
    startWith({"/start", "/x"});
    fw::spawn(NavHandlingUtils::goToPointOfSale(resume(QStringLiteral("o1"))), QStringLiteral("pos"));
    EXPECT_EQ(names(), QStringList{"/pos/items"});
    EXPECT_EQ(order->clears, 1);

    // Shown already: the order goes into the open screen; nothing is opened or refreshed.
    auto screen = std::make_shared<FakePosScreen>();
    {
        // The fake is put in the registry under the id of the route on top, beside the
        // RecordingScreen its binding made, so that it belongs to the open point of sale. The
        // braces end the owner scope before the helper runs.
        fw::Registry::OwnerScope scope(registry, nav.top()->id);
        registry.put(screen);
    }
    fw::spawn(NavHandlingUtils::goToPointOfSale(resume(QStringLiteral("o2"))), QStringLiteral("pos"));
    EXPECT_EQ(screen->reloaded, QStringList{"o2"});
    EXPECT_EQ(names(), QStringList{"/pos/items"});
    EXPECT_TRUE(refreshed.isEmpty());

    // A failed load falls back to opening the point of sale, which, being shown, is refreshed.
    screen->fail = true;
    fw::spawn(NavHandlingUtils::goToPointOfSale(resume(QStringLiteral("o3"))), QStringLiteral("pos"));
    EXPECT_EQ(screen->reloaded, (QStringList{"o2", "o3"}));
    EXPECT_EQ(names(), QStringList{"/pos/items"});
    EXPECT_EQ(refreshed, QStringList{"/pos/items"});
    // One for each of the three calls: opening, loading into the shown screen, and the failed
    // load. The fallback after the failure does not clear a second time.
    EXPECT_EQ(order->clears, 3);
}

// The order detail part: hands back the order with its lines loaded.
struct LoadingOrderDetail final : OrderDetailLoader {
    // Takes the order by value and returns it with one product line added, so the caller has to
    // use the returned order: the one it passed in still has no lines.
    QCoro::Task<Order> ensureFullAny(Order order, bool showLoading) override
    {
        EXPECT_TRUE(showLoading);
        order.cart.productsList.push_back(Product::empty());
        co_return order;
    }
};

TEST_F(NavigationTest, ModifyingAnOrderLoadsItsLinesFirstAndRefusesAnOrderWithoutLines)
{
    QStringList toasts;
    fw::FeedbackSink sink;
    // The sink writes to a local list by reference, so the previous sink has to be put back before
    // this test ends, or a later toast would write to a destroyed list.
    sink.toast = [&](fw::ToastKind, const QString&, const QString& message) { toasts << message; };
    const fw::FeedbackSink previous = fw::setFeedbackSink(sink);
    Order placed = Order::empty();
    placed.id = QStringLiteral("o1");
    placed.currentState = QStringLiteral("PREPARING");

    // No lines and nothing to load them: refused, the current screen stays.
    startWith({"/start", "/x"});
    fw::spawn(NavHandlingUtils::goToPointOfSaleForModification(placed), QStringLiteral("modify"));
    EXPECT_EQ(names(), (QStringList{"/start", "/x"}));
    EXPECT_EQ(toasts, QStringList{"Could not load order lines for modification. Please try again."});

    // Lines loaded: the point of sale opens with the order to change, resumed as the only route.
    testsupport::Registered<OrderDetailLoader, LoadingOrderDetail> loader;
    // The same order, still without lines, is passed again. The only difference from the refused
    // call is the registered loader, so the loader is what lets the point of sale open.
    fw::spawn(NavHandlingUtils::goToPointOfSaleForModification(placed), QStringLiteral("modify"));
    // Restored ahead of the checks, because the ASSERT further down can leave the test early and
    // would skip a restore placed after it.
    fw::setFeedbackSink(previous);
    EXPECT_EQ(names(), QStringList{"/pos/items"});
    // The arguments of the route on top, which is the point of sale just opened. They are copied
    // into a local so that each entry can be read from the same value.
    const std::any args = nav.arguments();
    EXPECT_EQ(fw::argValue<bool>(args, QStringLiteral("isOrderForModification")), std::optional<bool>(true));
    EXPECT_EQ(fw::argValue<bool>(args, QStringLiteral("isResumeOrderData")), std::optional<bool>(true));
    EXPECT_EQ(fw::argValue<bool>(args, QStringLiteral("allowOnlyAdditionsInModification")), std::optional<bool>(true));
    const auto order = fw::argValue<Order>(args, QStringLiteral("order"));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->id, QStringLiteral("o1"));
    // The placed order had no lines, so the one line must come from the loader: the point of sale
    // was given the returned order and not the one passed in.
    EXPECT_EQ(order->cart.productsList.size(), 1u);
}

TEST_F(NavigationTest, SignupOptionsOnlyTellThatSignupIsClosed)
{
    QStringList toasts;
    fw::FeedbackSink sink;
    // Kind, title and message are joined into one string, so a single comparison checks all three
    // and also that exactly one toast was shown.
    sink.toast = [&](fw::ToastKind kind, const QString& title, const QString& message) {
        toasts << QString::number(int(kind)) + QLatin1Char(':') + title + QLatin1Char(':') + message;
    };
    const fw::FeedbackSink previous = fw::setFeedbackSink(sink);
    startWith(kStart);
    NavHandlingUtils::goToSignupOptionsScreen();
    fw::setFeedbackSink(previous);
    EXPECT_EQ(names(), kStart);
    EXPECT_EQ(toasts,
              QStringList{QString::number(int(fw::ToastKind::Info)) + QStringLiteral(":Info:Signup is currently disabled")});
}

TEST_F(NavigationTest, CustomerEndRoutesIncludeTheLargeScreenStorefront)
{
    // The desktop flags stay set throughout, so the answer depends on the route on top alone: the
    // phone's routes count as customer end here too. /restaurants is in the list as a route that
    // does not count.
    for (const auto& [route, customerEnd] : std::vector<std::pair<QString, bool>>{{"/restaurant/items", true},
                                                                                  {"/app/restaurants/listing", true},
                                                                                  {"/app/customer/account", true},
                                                                                  {"/restaurants", false},
                                                                                  {"/dashboard", false}}) {
        startWith({"/start", route});
        EXPECT_EQ(NavHandlingUtils::isCurrentRouteCustomerEnd(), customerEnd) << route.toStdString();
    }
}

// ---- screen refresh by route ----------------------------------------------------------------------

// A screen whose refresh fails: before it starts (a plain function that throws) or once running,
// started only or waited for.
struct FailingScreen final : fw::Service, Refreshable {
    FailingScreen(bool failsAtOnce, bool awaited) : failsAtOnce(failsAtOnce), awaited(awaited) {}
    // Deliberately not a coroutine: the first throw leaves the call itself, before any task
    // exists. The other failure comes from failLater and is stored in its task, so a caller has to
    // handle the two in different places.
    QCoro::Task<void> refreshScreen() override
    {
        if (failsAtOnce)
            throw std::runtime_error("cannot start");
        return failLater();
    }
    // Tells the refresher whether to wait for the task. It decides whether a late failure can
    // still change the answer.
    bool refreshIsAwaited() const override { return awaited; }
    // Static, so the suspended coroutine holds no pointer to the screen and can still end if the
    // controller goes away first.
    static QCoro::Task<void> failLater()
    {
        // The suspension makes this a failure while running: the caller already has an unfinished
        // task when the exception is raised.
        co_await fw::nextFrame();
        throw std::runtime_error("reload failed");
    }
    bool failsAtOnce, awaited;
};

TEST_F(NavigationTest, RefreshAnswersWhetherTheShownScreenWasRefreshed)
{
    startWith({"/start", "/waste/manage"});
    EXPECT_TRUE(*testsupport::await(RouteScreenRefresh::refreshIfCurrent(QStringLiteral("/waste/manage"))));
    EXPECT_EQ(refreshed, QStringList{"/waste/manage"});
    // Not on the stack; no screen controller.
    EXPECT_FALSE(*testsupport::await(RouteScreenRefresh::refreshIfCurrent(QStringLiteral("/hr/leaves/manage-web"))));
    // This route has no bindings, so opening it creates no controller and there is nothing to
    // refresh, although it is the current route.
    nav.routes().add({.path = QStringLiteral("/vendors/manage"), .title = {}, .page = [](const fw::RouteInfo&) { return new QLabel; }});
    nav.toNamed(QStringLiteral("/vendors/manage"));
    EXPECT_FALSE(*testsupport::await(RouteScreenRefresh::refreshIfCurrent(QStringLiteral("/vendors/manage"))));

    // Shown, with a controller that could reload, but not one of the screens reloaded in place
    // (the sales histories, the staff reports), or the phone's waste history and HR dashboard
    // without the large-screen controllers they reload: false, and nothing is reloaded.
    refreshed.clear();
    for (const char* path : {"/app/waste/history", "/app/hr/dashboard", "/app/orders/cashier-sales-history",
                             "/app/orders/order-taker-sales-history", "/reports/orderTaker"}) {
        // Each path starts from a cleared stack, so no large-screen screen from an earlier step is
        // left below that the phone's route could reload instead.
        startWith({"/start", QString::fromLatin1(path)});
        EXPECT_FALSE(*testsupport::await(RouteScreenRefresh::refreshIfCurrent(QString::fromLatin1(path)))) << path;
    }
    EXPECT_EQ(refreshed, QStringList{});
    // With the large-screen waste screen or HR dashboard open, the phone's route reloads that
    // controller, and not its own screen.
    for (const auto& [phone, large] : {std::pair{"/app/waste/history", "/waste/manage"},
                                       std::pair{"/app/hr/dashboard", "/hr/dashboard-web"}}) {
        refreshed.clear();
        // The large-screen route lies below the phone's. Both have a RecordingScreen, so the log
        // shows which of them was reloaded: for /app/waste/history over /waste/manage, it holds
        // /waste/manage alone.
        startWith({"/start", QString::fromLatin1(large), QString::fromLatin1(phone)});
        EXPECT_TRUE(*testsupport::await(RouteScreenRefresh::refreshIfCurrent(QString::fromLatin1(phone)))) << phone;
        // Lets a refresh that was started without being awaited run to its end before the log is
        // compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(refreshed, QStringList{QString::fromLatin1(large)}) << phone;
    }

    // A refresh that cannot start answers false, and so does a waited-for one that fails; one
    // started without waiting that fails afterwards still answers true.
    struct Case {
        const char* path;
        bool atOnce, awaited, answer;
    };
    for (const Case& c : {Case{"/app/vendors/manage", true, false, false}, Case{"/promos/manage", false, false, true},
                          Case{"/business/manage", false, true, false}}) {
        const QString path = QString::fromLatin1(c.path);
        nav.routes().add({.path = path,
                          .title = {},
                          .page = [](const fw::RouteInfo&) { return new QLabel; },
                          .bindings = {[c](const fw::RouteContext& ctx) {
                              // The row is captured by value, because the binding stays in the
                              // route table after the loop has moved on to the next row.
                              ctx.registry().put(std::make_shared<FailingScreen>(c.atOnce, c.awaited));
                          }}});
        nav.toNamed(path);
        EXPECT_EQ(*testsupport::await(RouteScreenRefresh::refreshIfCurrent(path)), c.answer) << c.path;
    }
    QCoreApplication::processEvents(); // the late failure ends in the spawn handler
}

TEST_F(NavigationTest, MenuOpensTheRouteWithEmptyArgumentsOrRefreshesItWhenShown)
{
    startWith(kStart);
    fw::spawn(RouteScreenRefresh::menuToNamed(QStringLiteral("/waste/manage")), QStringLiteral("menu"));
    EXPECT_EQ(names(), (QStringList{"/start", "/waste/manage"}));
    // The arguments are copied into a local first, because the pointer taken from them below
    // points into that object.
    const std::any opened = nav.arguments();
    const auto* args = std::any_cast<fw::ArgMap>(&opened);
    // Null would mean that no arguments, or arguments of another type, were passed. The menu has
    // to pass a map that exists and is empty, so both are checked.
    ASSERT_NE(args, nullptr);
    EXPECT_TRUE(args->empty());

    fw::spawn(RouteScreenRefresh::menuToNamed(QStringLiteral("/waste/manage")), QStringLiteral("menu"));
    EXPECT_EQ(names(), (QStringList{"/start", "/waste/manage"}));
    EXPECT_EQ(refreshed, QStringList{"/waste/manage"});
}

// ---- dashboard refresh bus ------------------------------------------------------------------------

TEST(DashboardRefreshBusTest, DeliversAfterTheEmitterReturnsInOrderAndOnlyWhatCameAfterSubscribing)
{
    using E = DashboardRefreshEvent;
    // Declared before the subscriptions, whose listeners write to it by reference. Locals are
    // destroyed in reverse order, so the listeners are gone before the list.
    QStringList heard;
    auto name = [](E e) { return textOf(e); };
    const QString s = name(E::sales), w = name(E::orderWorkflow), x = name(E::expense);
    fw::Subscription early = DashboardRefreshBus::listen([&](E e) { heard << QStringLiteral("early ") + name(e); });

    DashboardRefreshBus::emit(E::sales);
    DashboardRefreshBus::emit(E::orderWorkflow);
    // Subscribed between two emits, before anything was delivered: hears only the later one.
    fw::Subscription between = DashboardRefreshBus::listen([&](E e) { heard << QStringLiteral("between ") + name(e); });
    DashboardRefreshBus::emit(E::sales);
    EXPECT_TRUE(heard.isEmpty()); // never inside the emitting code
    QCoreApplication::processEvents();
    // Trace: early was there for all three emits and hears sales, orderWorkflow, sales. The other
    // listener joined before the third and hears just that one. For an event both hear, the
    // earlier subscriber comes first.
    EXPECT_EQ(heard, (QStringList{"early " + s, "early " + w, "early " + s, "between " + s}));

    heard.clear();
    // Assigning an empty subscription ends the old one. The last check shows it: the expense event
    // reaches early and late, but not this listener.
    between = {};
    fw::Subscription late = DashboardRefreshBus::listen([&](E e) { heard << QStringLiteral("late ") + name(e); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.isEmpty()); // nothing is replayed
    DashboardRefreshBus::emit(E::expense);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, (QStringList{"early " + x, "late " + x}));
}

TEST(DashboardRefreshBusTest, EachEventReadsAsItsTypeAndValueName)
{
    using E = DashboardRefreshEvent;
    // The text carries the type's name as well as the value's. A new event needs a row here, since
    // the list is written out by hand and would not miss it.
    const std::pair<E, const char*> rows[] = {
        {E::sales, "DashboardRefreshEvent.sales"},
        {E::expense, "DashboardRefreshEvent.expense"},
        {E::waste, "DashboardRefreshEvent.waste"},
        {E::orderWorkflow, "DashboardRefreshEvent.orderWorkflow"},
        {E::orderWorkflowBadgeSync, "DashboardRefreshEvent.orderWorkflowBadgeSync"},
    };
    for (const auto& [event, text] : rows)
        EXPECT_EQ(textOf(event), QString::fromLatin1(text));
}

// ---- notification tap navigation ----------------------------------------------------------------

struct TapCase {
    const char* name;
    QVariant info; // invalid: no "info" in the payload
    QStringList after;
    bool welcomeCarriesInfo = false;
};

class TapTest : public NavigationTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, OpensTheScreenTheNotificationIsAbout)
{
    const TapCase& c = GetParam();
    startWith(kTwo);
    // The "info" key is added only for a valid variant, so a payload without the key and one whose
    // value is not text remain two different cases.
    QVariantMap payload;
    if (c.info.isValid())
        payload.insert(QStringLiteral("info"), c.info);
    NotificationAction action{payload};
    // The await returns with the opened screen still on the stack, so the handler does not wait
    // for that screen to close, unlike the navigation helpers above.
    ASSERT_TRUE(testsupport::await(NotificationController::onActionReceivedMethod(action)));
    EXPECT_EQ(names(), c.after);
    if (c.welcomeCarriesInfo) {
        // The welcome screen gets the notification's text exactly as it came, even if it is not
        // valid JSON, so nothing is lost by the failed parsing.
        const auto info = fw::argValue<QString>(nav.arguments(), QStringLiteral("info"));
        ASSERT_TRUE(info);
        EXPECT_EQ(*info, c.info.toString());
    }
}

// One route only: a tap clears /start and /x instead of pushing on top of them. The layout is
// desktop here, so business reservations use the large-screen route, while the bookings open an
// /app route in this layout too.
const QStringList kBusinessReservations{"/reservations/products"};
const QStringList kMyBookings{"/app/customer/my-bookings"};

// Only a record type of reservation, in any case, leads to a reservation screen; a type alone, as
// in NoRecordTypeGoesToWelcome, is not enough. Without a type or target activity, the customer's
// bookings open. JSON null is told apart from other unusable text: null does nothing, while a list
// or broken JSON opens the welcome screen.
INSTANTIATE_TEST_SUITE_P(
    NotificationCommon, TapTest,
    ::testing::Values(
        TapCase{"NewReservationPosAnyCase", R"({"recordType":"Reservation","type":"NEW_RESERVATION_POS"})",
                kBusinessReservations},
        TapCase{"NewReservation", R"({"recordType":"reservation","type":"NEW_RESERVATION"})", kBusinessReservations},
        TapCase{"NewReservationBusiness", R"({"recordType":"RESERVATION","type":"NEW_RESERVATION_BUSINESS"})",
                kBusinessReservations},
        TapCase{"BusinessReservationsActivity", R"({"recordType":"reservation","targetActivity":"BusinessReservationsActivity"})",
                kBusinessReservations},
        TapCase{"ReservationAccepted", R"({"recordType":"reservation","type":"RESERVATION_ACCEPTED"})", kMyBookings},
        TapCase{"MyBookingsActivity", R"({"recordType":"reservation","targetActivity":"MyBookingsActivity"})", kMyBookings},
        TapCase{"ReservationWithoutType", R"({"recordType":"reservation"})", kMyBookings},
        TapCase{"OtherRecordTypeGoesToWelcome",
                R"({"recordType":"order","targetActivity":"OnlineOrdersActivity"})",
                {"/welcome"},
                true},
        TapCase{"NoRecordTypeGoesToWelcome", R"({"type":"NEW_RESERVATION"})", {"/welcome"}, true},
        TapCase{"InvalidJsonGoesToWelcome", "not json {", {"/welcome"}, true},
        TapCase{"JsonListGoesToWelcome", "[1,2]", {"/welcome"}, true}, TapCase{"JsonNullDoesNothing", "null", kTwo},
        TapCase{"InfoNotTextDoesNothing", QVariant(5), kTwo}, TapCase{"NoInfoDoesNothing", QVariant(), kTwo}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, AnActionWithoutPayloadDoesNothing)
{
    startWith(kTwo);
    ASSERT_TRUE(testsupport::await(NotificationController::onActionReceivedMethod(NotificationAction{})));
    EXPECT_EQ(names(), kTwo);
}

// ---- desktop gates ------------------------------------------------------------------------------

QStringList& capturedLines()
{
    static QStringList lines;
    return lines;
}

// While installed, it takes the place of the normal output: lines that mention
// NotificationController are kept and all others are dropped.
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QStringLiteral("NotificationController")))
        capturedLines() << message;
}

TEST_F(NavigationTest, TheToneAndLocalNotificationsDoNothingOnTheDesktopBuild)
{
    // The tone's paths on a mobile build are the notification tone tests' subject (with a fake
    // player); here: on the desktop build none of the four entry points does anything, and
    // creating a local notification on a mobile build reaches the local-notification service.
    auto runAll = [](bool toneToo) {
        capturedLines().clear();
        const auto previous = qInstallMessageHandler(capture);
        std::vector<QCoro::Task<void>> tasks;
        // On the mobile run only the local notification is created, so that the one expected line
        // can come from nothing else.
        if (toneToo) {
            tasks.push_back(NotificationController::playNotificationSound());
            tasks.push_back(NotificationController::unlockWebAudio());
            tasks.push_back(NotificationController::initializeNotifications());
        }
        tasks.push_back(NotificationController::createNewNotification(QStringLiteral("t"), QStringLiteral("b"), {}));
        // The earlier handler is put back before the checks, so that messages written from there
        // on go to the usual output again.
        qInstallMessageHandler(previous);
        for (const auto& t : tasks)
            EXPECT_TRUE(t.isReady());
        return capturedLines();
    };
    EXPECT_TRUE(runAll(true).isEmpty());
    EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value());

    kMobile.apply();
    // Exactly one line mentions the controller, where the desktop run gave none: the call got past
    // the desktop gate. The flags set above are undone by TearDown.
    EXPECT_EQ(runAll(false).size(), 1);
    EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value());
}

} // namespace navigation_helpers_test
