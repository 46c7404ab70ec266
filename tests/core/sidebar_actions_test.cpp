// What a click in the business sidebar does, on a real root navigator: the screen each menu id
// opens (replacing the current one on the desktop or pushed), the refusals (closed business day,
// menu not allocated to the user, feature switched off for the business), the top-menu and lower
// entries (dashboard, settings, logout), and the one navigation after a restart.
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/modules/dashboard/business/business_dashboard_controller.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/core/constants/routes.h"
#include "app/models/business.h"
#include "app/models/config/access_config.h"
#include "app/models/user.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "framework/translations.h"
#include "support/registered.h"
#include "l10n/english.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace sidebar_actions_test {

using Controller = PrimaryAndSecondaryMenuWidgetForWebController;

// Makes a menu entry with the id as its title too. The click handlers are driven by id in these
// tests, so the label just needs to be present.
DashboardMenuItem child(const QString& id)
{
    DashboardMenuItem item;
    item.id = id;
    item.title = id;
    return item;
}

// Makes a top-level menu. The defaults give an actionable entry of the upper block; "bottom" puts
// it in the lower one, where settings and logout live.
DashboardMenuItemParent menu(const QString& id, int64_t order, std::vector<QString> children = {}, bool actionable = true,
                             const char* showIn = "top")
{
    DashboardMenuItemParent m;
    m.id = id;
    m.showOrder = order;
    m.isActionable = actionable;
    m.showIn = QString::fromUtf8(showIn);
    for (const QString& c : children)
        m.items.push_back(child(c));
    return m;
}

// Every id the sidebar knows as a child of one group, after the dashboard; settings and logout
// in the lower block.
const QStringList& childIds()
{
    // ID_BD_INVENTORY must stay first, because the restart without a dashboard expects the first
    // child of the first group. ID_BD_NOT_A_SCREEN is listed so that an id with no destination can
    // still be selected within the group.
    static const QStringList ids = {"ID_BD_INVENTORY",
                                    "ID_BD_MANAGE_PRODUCTS",
                                    "ID_BD_MANAGE_RAW_ITEMS",
                                    "ID_BD_QUOTATIONS",
                                    "ID_BD_MANAGE_WASTE",
                                    "ID_BD_QR_CODE",
                                    "ID_BD_MANAGE_VENDORS",
                                    "ID_BD_SUPPLIER_DEMANDS",
                                    "ID_BD_POS",
                                    "ID_BDSM_ORDERS_HISTORY",
                                    "ID_BD_CREDIT_BOOK",
                                    "ID_BD_MANAGE_EXPENSE",
                                    "ID_BD_MANAGE_DOCUMENTS",
                                    "ID_BD_PROMO_CODE",
                                    "ID_BD_CUSTOMER_REACH",
                                    "ID_BD_WHATSAPP_MARKETING",
                                    "ID_BD_LOYALTY_SETTINGS",
                                    "ID_BD_MANAGE_ON_HOLD_ORDERS",
                                    "ID_BD_MANAGE_ROLES",
                                    "ID_BD_HR_DASHBOARD",
                                    "ID_BD_HR_EMPLOYEE_MANAGEMENT",
                                    "ID_BD_HR_ATTENDANCE_MANAGEMENT",
                                    "ID_BD_HR_LEAVE_MANAGEMENT",
                                    "ID_BD_HR_LEAVE_BALANCE_MANAGEMENT",
                                    "ID_BD_HR_PAYROLL_MANAGEMENT",
                                    "ID_BD_ROLE_PERMISSIONS",
                                    "ID_BD_ORDER_NOTIFICATION_MANAGEMENT",
                                    "ID_BD_ACTIVITY_ALLOCATION",
                                    "ID_BD_REFUND",
                                    "ID_BD_REPORT",
                                    "ID_BD_MANAGE_CUSTOMERS",
                                    "ID_BD_ORDERS",
                                    "ID_BD_RESERVATIONS",
                                    "ID_BD_MANAGE_TABLES",
                                    "ID_BD_CUSTOMER_LOYALTY_POINTS",
                                    "ID_BD_START_OF_DAY",
                                    "ID_BD_END_OF_DAY",
                                    "ID_BD_NOT_A_SCREEN"};
    return ids;
}

std::vector<std::pair<QString, DashboardMenuItemParent>> allMenus()
{
    // The dashboard has order 9 and the group order 1, yet the tests expect the dashboard at
    // section 0 and the group at 1: the dashboard leads whatever its order. It must also stay
    // first in this vector, as the restart test drops it by erasing begin().
    return {{"dashboardData", menu("ID_BD_PARENT_DASHBOARD", 9)},
            {"everything", menu("ID_BD_PARENT_EVERYTHING", 1, {childIds().begin(), childIds().end()})},
            {"settings", menu("ID_BD_PARENT_SETTINGS", 20, {}, true, "bottom")},
            {"logout", menu("ID_BD_PARENT_LOGOUT", 21, {}, true, "bottom")},
            {"dormant", menu("ID_BD_PARENT_DORMANT", 22, {}, false, "bottom")}};
}

// Every screen a click can open.
const QStringList& screenRoutes()
{
    // SetUp() registers a page for each path here. A destination added to the tables below needs
    // its path in this list too, or the navigator has no page for it. "/base" and "/start" are the
    // screens the tests begin from.
    static const QStringList routes = {"/base",
                                       "/start",
                                       "/vendors/access-options",
                                       "/products/upload-bulk",
                                       "/welcome",
                                       "/dashboard",
                                       "/settings/options",
                                       "/inventory/history",
                                       "/inventory/manage",
                                       "/products/listing",
                                       "/raw-items/listing",
                                       "/waste/manage",
                                       "/tables/manage",
                                       "/vendors/manage",
                                       "/supplier-demands",
                                       "/pos/items",
                                       "/reports/salesHistory",
                                       "/credit-book/listing",
                                       "/expense/manage",
                                       "/documents/manage",
                                       "/promos/manage",
                                       "/marketing/customer-reach",
                                       "/marketing/whatsapp-marketing",
                                       "/business/loyalty-settings",
                                       "/orders/on-hold/manage-web",
                                       "/roles/manage",
                                       "/hr/dashboard-web",
                                       "/hr/employees/manage-web",
                                       "/hr/attendance/manage-web",
                                       "/hr/leaves/manage-web",
                                       "/hr/leave-balances/manage-web",
                                       "/hr/payroll/manage-web",
                                       "/shifts/manage",
                                       "/settings/feature-tasks-permission",
                                       "/business/dashboard",
                                       "/business/dashboard/menu/permissions",
                                       "/business/orders/notifications",
                                       "/business/dashboard/menu/allocations-main",
                                       "/business/manage",
                                       "/refunds/web",
                                       "/reporting",
                                       "/customers/manage",
                                       "/orders/workflow",
                                       "/reservations/products",
                                       "/loyalty/customers",
                                       "/business-day/start",
                                       "/business-day/end"};
    return routes;
}

// Stands in for the service that knows whether the business day is open. A test sets the state
// through open before the sidebar is built.
struct FakeDayGate final : LowStockDayGate {
    // Comparing an empty optional with false gives false, so an unknown day is not reported as
    // closed. An explicit false gives true, and an explicit true gives false.
    bool isKnownClosed() const override { return open() == false; }
    const fw::Rx<std::optional<bool>>& dayOpen() const override { return open; }
    fw::Rx<std::optional<bool>> open;
};

// Notes that the question was asked and holds on to the callback instead of running it, so a test
// can look at the sidebar while the question is still open and cancel later.
struct CountingLogoutPrompt final : ConsoleLogoutPrompt {
    void confirmLogout(std::function<void()> onKept) override
    {
        ++asked;
        kept = std::move(onKept);
    }
    int asked = 0;
    std::function<void()> kept; // what the shell's dialog runs when the user cancels
};

// One message as it reached the feedback sink, kept with its kind and title because the quotations
// test checks those as well as the text.
struct Toast {
    fw::ToastKind kind;
    QString message;
    QString title;
};

// A signed-in user of a business on the desktop build, a root navigator with a page for every
// screen, the virtual clock and a recording toast sink.
class SidebarActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These flags are process-wide, so their values are saved here and put back by TearDown()
        // in the same order; otherwise one test's platform would leak into the next.
        saved = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppSettings::forceDesktopWebLikeUi};
        AppPlateform::isWebOrDesktopPlateform = true;
        AppPlateform::isDesktopPlateform = true;
        AppSettings::forceDesktopWebLikeUi = true;
        // With the virtual clock in place before any controller exists, delays pass when settle()
        // advances it and not in real time.
        fw::Clock::install(clock);
        // Old entries are cleared before the English ones go in, since the refusal tests compare
        // complete English sentences.
        fw::Translations::instance().clear();
        l10n::installTranslations();
        // The box lives in this test's temporary directory, so stored selections do not carry over
        // between tests. A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
        // The session is reset before the sign-in; the other way round would wipe the user just
        // stored.
        Session::resetForTests();
        // The starting point is an owner with both optional features on. Tests that need a refusal
        // sign in again or call setBusiness() with one feature off.
        signInAs(QStringLiteral("SUPER_ADMIN"));
        setBusiness(true, true);
        // Each route gets an empty label as its page and no guard, so whatever route the code
        // under test asks for does open.
        for (const QString& path : screenRoutes())
            nav.routes().add({.path = path, .title = {}, .page = [](const fw::RouteInfo&) { return new QLabel; }});
        // The controllers are built without being given a navigator, so this one has to be the
        // root for their navigation to land on its stack.
        fw::Navigator::setRoot(&nav);
        // Two screens are needed to tell the ways of opening apart: replacing gives /base and the
        // new screen, pushing gives /base, /start and the new screen.
        nav.offAllNamed(QStringLiteral("/base"));
        nav.toNamed(QStringLiteral("/start"));
        previousSink = fw::setFeedbackSink({.toast = [this](fw::ToastKind kind, const QString& title, const QString& message) {
            // The sink receives the title before the message while Toast holds the message first,
            // so the order is swapped here on purpose.
            toasts.push_back({kind, message, title});
        }});
        Session::userLoginInState().set(true);
    }
    // The sink goes back first, because the installed one captures this fixture. The root pointer
    // is cleared while nav still exists, as nav is destroyed only after this method, and static
    // state would otherwise point at a dead object.
    void TearDown() override
    {
        fw::setFeedbackSink(previousSink);
        // Drops what tests put into the global registry, such as the logout prompt, before the
        // next test looks services up there.
        fw::Registry::instance().clear();
        fw::Navigator::setRoot(nullptr);
        Session::resetForTests();
        HiveServiceProbe::reset();
        fw::Translations::instance().clear();
        fw::Clock::install(nullptr);
        AppPlateform::isWebOrDesktopPlateform = saved[0];
        AppPlateform::isDesktopPlateform = saved[1];
        AppSettings::forceDesktopWebLikeUi = saved[2];
    }

    // The id stays u1 whatever the role, so signing in again changes the permissions and not the
    // identity. It replaces the user stored by SetUp().
    static void signInAs(const QString& role)
    {
        User user = User::empty();
        user.id = QStringLiteral("u1");
        user.role = role;
        Session::storeLoggedInUser(user);
    }
    // Replaces the whole default business, keeping the id b1 that the argument checks look for.
    // Call it before building the sidebar so that the click sees the new switches.
    static void setBusiness(bool creditBook, bool loyalty)
    {
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("b1");
        business.creditBookEnabled = creditBook;
        business.loyaltyProgramEnabled = loyalty;
        SharedPrefQuery::storeDefaultBusiness(business);
    }
    // Returns a sidebar whose preparation has finished and whose selection is the dashboard. That
    // preparation does not navigate: after it the stack is still /base and /start, which the
    // refusal tests rely on.
    std::unique_ptr<Controller> sidebarWithMenus()
    {
        auto sidebar = std::make_unique<Controller>();
        sidebar->selectedSectionIndex.set(-1); // nothing selected: the dashboard is
        sidebar->selectedChildItem.set({});
        sidebar->prepareMenus(allMenus(), {});
        settle();
        return sidebar;
    }
    // What waits for the end of the frame, then for short delays.
    void settle(fw::Millis span = fw::Millis(0))
    {
        // Handling one event can queue another, so several passes are made before the clock moves.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // Fires the timers that fall due within the span. With the default of zero the clock stays
        // where it is and just the queued work runs.
        clock->advance(span);
        // A second round of passes picks up what those timers queued, such as a navigation put off
        // to the end of the frame.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Lists the routes from the bottom of the stack to the top, so one comparison shows both the
    // open screen and what lies under it.
    QStringList stackRoutes() const
    {
        QStringList out;
        for (const auto& route : nav.stack())
            out << route.name;
        return out;
    }
    // Just the texts, in the order they were shown. Comparing with a one-element list therefore
    // also fails when a second toast appears.
    QStringList messages() const
    {
        QStringList out;
        for (const Toast& t : toasts)
            out << t.message;
        return out;
    }

    // Holds the web-or-desktop flag, the desktop flag and the forced desktop look, in that order.
    std::array<bool, 3> saved{};
    std::shared_ptr<fw::VirtualClock> clock = std::make_shared<fw::VirtualClock>();
    QTemporaryDir dir;
    InMemorySecureStore secure;
    // Belongs to the navigator. The day gates and the logout prompt go into
    // fw::Registry::instance() instead, which is a different object.
    fw::Registry registry;
    // Declared after the registry whose address it takes, so it is destroyed before it.
    fw::Navigator nav{&registry};
    fw::FeedbackSink previousSink;
    std::vector<Toast> toasts;
};

// ---- where each menu id goes ------------------------------------------------------------------

enum class Opens { replacing, pushing, nothing };

// One row of the side menu's table: the id clicked, the route expected and the way it is opened.
struct DestinationCase {
    const char* id;
    const char* route; // empty: no screen
    Opens how;
    // When true the route must carry the selected business. False means the arguments are not
    // checked, not that they must be empty.
    bool handsOverBusiness;
};

// Joins the shared fixture with the parameter, so each row runs as a test of its own with a fresh
// stack, box and session.
class MenuDestination : public SidebarActionsTest, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(MenuDestination, OpensItsScreenAndStoresTheSelection)
{
    const DestinationCase& c = GetParam();
    auto sidebar = sidebarWithMenus();
    sidebar->handleMenuClick(child(QString::fromUtf8(c.id)));
    settle();

    EXPECT_EQ(sidebar->selectedChildItem(), QString::fromUtf8(c.id));
    // Index 1 is the group holding the child ids, after the dashboard at 0. This holds for the id
    // with no screen too: selecting does not depend on finding a destination.
    EXPECT_EQ(sidebar->selectedSectionIndex(), 1);
    // The selection has to reach storage as well as memory, since a restarted sidebar reads it
    // from there.
    EXPECT_EQ(HiveService::getString(Controller::Keys::selectedChildItem), QString::fromUtf8(c.id));
    switch (c.how) {
    // For ID_BD_POS this is /base, /pos/items: the new screen has taken the place of /start.
    case Opens::replacing: EXPECT_EQ(stackRoutes(), (QStringList{"/base", QString::fromUtf8(c.route)})); break;
    case Opens::pushing: EXPECT_EQ(stackRoutes(), (QStringList{"/base", "/start", QString::fromUtf8(c.route)})); break;
    case Opens::nothing: EXPECT_EQ(stackRoutes(), (QStringList{"/base", "/start"})); break;
    }
    if (c.handsOverBusiness) {
        // The stack is kept in a local because the pointer on the next line points into its last
        // entry.
        const std::vector<fw::RouteInfo> stack = nav.stack();
        // The pointer form of any_cast gives null for another type, so a wrong argument type ends
        // in a readable failure and not in an exception.
        const auto* arguments = std::any_cast<fw::ArgMap>(&stack.back().arguments);
        ASSERT_NE(arguments, nullptr);
        const auto business = arguments->find(QStringLiteral("business"));
        ASSERT_NE(business, arguments->end());
        EXPECT_EQ(std::any_cast<Business>(business->second).id, QStringLiteral("b1"));
    }
}

// ID_BD_QUOTATIONS and ID_BD_ACTIVITY_ALLOCATION are not in the table because they open no screen
// and have tests of their own. The id becomes the test's name, so an id may appear once and must
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SidebarActions, MenuDestination,
    ::testing::Values(
        DestinationCase{"ID_BD_INVENTORY", "/inventory/history", Opens::replacing, false},
        DestinationCase{"ID_BD_MANAGE_PRODUCTS", "/products/listing", Opens::replacing, true},
        DestinationCase{"ID_BD_MANAGE_RAW_ITEMS", "/raw-items/listing", Opens::replacing, true},
        DestinationCase{"ID_BD_MANAGE_WASTE", "/waste/manage", Opens::replacing, false},
        DestinationCase{"ID_BD_QR_CODE", "/tables/manage", Opens::replacing, false},
        DestinationCase{"ID_BD_MANAGE_VENDORS", "/vendors/manage", Opens::replacing, false},
        DestinationCase{"ID_BD_SUPPLIER_DEMANDS", "/supplier-demands", Opens::replacing, false},
        DestinationCase{"ID_BD_POS", "/pos/items", Opens::replacing, false},
        DestinationCase{"ID_BDSM_ORDERS_HISTORY", "/reports/salesHistory", Opens::replacing, false},
        DestinationCase{"ID_BD_CREDIT_BOOK", "/credit-book/listing", Opens::replacing, false},
        DestinationCase{"ID_BD_MANAGE_EXPENSE", "/expense/manage", Opens::replacing, false},
        DestinationCase{"ID_BD_MANAGE_DOCUMENTS", "/documents/manage", Opens::replacing, false},
        DestinationCase{"ID_BD_PROMO_CODE", "/promos/manage", Opens::replacing, false},
        DestinationCase{"ID_BD_CUSTOMER_REACH", "/marketing/customer-reach", Opens::replacing, false},
        DestinationCase{"ID_BD_WHATSAPP_MARKETING", "/marketing/whatsapp-marketing", Opens::replacing, false},
        DestinationCase{"ID_BD_LOYALTY_SETTINGS", "/business/loyalty-settings", Opens::pushing, false},
        DestinationCase{"ID_BD_MANAGE_ON_HOLD_ORDERS", "/orders/on-hold/manage-web", Opens::pushing, false},
        DestinationCase{"ID_BD_MANAGE_ROLES", "/roles/manage", Opens::replacing, false},
        DestinationCase{"ID_BD_HR_DASHBOARD", "/hr/dashboard-web", Opens::replacing, false},
        DestinationCase{"ID_BD_HR_EMPLOYEE_MANAGEMENT", "/hr/employees/manage-web", Opens::replacing, false},
        DestinationCase{"ID_BD_HR_ATTENDANCE_MANAGEMENT", "/hr/attendance/manage-web", Opens::replacing, false},
        DestinationCase{"ID_BD_HR_LEAVE_MANAGEMENT", "/hr/leaves/manage-web", Opens::replacing, false},
        DestinationCase{"ID_BD_HR_LEAVE_BALANCE_MANAGEMENT", "/hr/leave-balances/manage-web", Opens::replacing, false},
        DestinationCase{"ID_BD_HR_PAYROLL_MANAGEMENT", "/hr/payroll/manage-web", Opens::replacing, false},
        DestinationCase{"ID_BD_ROLE_PERMISSIONS", "/settings/feature-tasks-permission", Opens::pushing, false},
        DestinationCase{"ID_BD_ORDER_NOTIFICATION_MANAGEMENT", "/business/orders/notifications", Opens::replacing, true},
        DestinationCase{"ID_BD_REFUND", "/refunds/web", Opens::pushing, false},
        DestinationCase{"ID_BD_REPORT", "/reporting", Opens::replacing, false},
        DestinationCase{"ID_BD_MANAGE_CUSTOMERS", "/customers/manage", Opens::replacing, false},
        DestinationCase{"ID_BD_ORDERS", "/orders/workflow", Opens::replacing, false},
        DestinationCase{"ID_BD_RESERVATIONS", "/reservations/products", Opens::replacing, false},
        DestinationCase{"ID_BD_MANAGE_TABLES", "/tables/manage", Opens::replacing, false},
        DestinationCase{"ID_BD_CUSTOMER_LOYALTY_POINTS", "/loyalty/customers", Opens::replacing, false},
        DestinationCase{"ID_BD_START_OF_DAY", "/business-day/start", Opens::replacing, false},
        DestinationCase{"ID_BD_END_OF_DAY", "/business-day/end", Opens::replacing, false},
        DestinationCase{"ID_BD_NOT_A_SCREEN", "", Opens::nothing, false}),
    [](const ::testing::TestParamInfo<DestinationCase>& info) { return std::string(info.param.id); });

TEST_F(SidebarActionsTest, OffTheDesktopAMenuScreenIsPushedNotReplacing)
{
    // The flags are changed before the sidebar is built; TearDown() restores them.
    AppPlateform::isWebOrDesktopPlateform = false;
    AppPlateform::isDesktopPlateform = false;
    auto sidebar = sidebarWithMenus();
    sidebar->handleMenuClick(child(QStringLiteral("ID_BD_INVENTORY")));
    settle();
    // Off the desktop the same id also leads elsewhere: /inventory/manage on top of /start, where
    // the desktop table has /inventory/history in its place.
    EXPECT_EQ(stackRoutes(), (QStringList{"/base", "/start", "/inventory/manage"}));
}

// Records which business the pop-up was asked for and finishes at once, so the awaiting click
// handler is not left hanging.
struct RecordingAllocationPopup final : ActivityAllocationPopup {
    QStringList shownFor;
    QCoro::Task<void> show(const Business& business) override
    {
        shownFor << business.id;
        co_return;
    }
};

TEST_F(SidebarActionsTest, ActivityAllocationOpensItsPopUpForTheSelectedBusinessWithoutLeavingTheScreen)
{
    auto popup = std::make_shared<RecordingAllocationPopup>();
    // Registered under the interface type, which is how the click handler can find it without
    // knowing this class, and before the sidebar is built.
    testsupport::Registered<ActivityAllocationPopup, RecordingAllocationPopup> registered{popup};
    auto sidebar = sidebarWithMenus();
    sidebar->handleMenuClick(child(QStringLiteral("ID_BD_ACTIVITY_ALLOCATION")));
    settle();
    EXPECT_EQ(popup->shownFor, QStringList{QStringLiteral("b1")});
    EXPECT_EQ(stackRoutes(), (QStringList{"/base", "/start"}));
}

// The side menu's Manage Quotations opens nothing: it says the feature is unavailable, the same
// for the system administrator (to whom the entry is offered) as for anyone else.
TEST_F(SidebarActionsTest, QuotationsSayTheFeatureIsTemporarilyUnavailable)
{
    // Replaces the owner from SetUp(), because the owner's click on the same entry is covered by a
    // separate test.
    signInAs(QStringLiteral("SYSTEM_ADMIN"));
    auto sidebar = sidebarWithMenus();
    sidebar->handleMenuClick(child(QStringLiteral("ID_BD_QUOTATIONS")));
    settle();
    // Fatal, since the next checks read the first toast; it also rules out a second message.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Plain) << "the plain snackbar, not a coloured toast";
    EXPECT_EQ(toasts[0].title, QString()) << "with an empty title";
    EXPECT_EQ(toasts[0].message, QStringLiteral("This feature is temporarily unavailable"));
    EXPECT_EQ(stackRoutes(), (QStringList{"/base", "/start"}));
}

// The phone tile dashboard's operator tools tile leaves the tools menu under the bulk upload of
// the selected business: back from the upload shows the menu, back again the screen before.
TEST_F(SidebarActionsTest, TheOperatorToolsTileOpensTheToolsMenuWithTheBulkUploadOnTop)
{
    signInAs(QStringLiteral("SYSTEM_ADMIN"));
    // The tile dispatch runs here without any of the controller's three collaborators, so a change
    // that makes it use one of them would break these tests.
    BusinessDashboardController tiles(nullptr, nullptr, nullptr);
    tiles.handleMenuClick(child(QStringLiteral("ID_BD_QUOTATIONS")));
    settle();
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(stackRoutes(), (QStringList{"/base", "/start", "/vendors/access-options", "/products/upload-bulk"}));
    const std::vector<fw::RouteInfo> stack = nav.stack();
    // Index 2 is the tools menu and index 3 the bulk upload above it; the business goes to the
    // upload alone.
    EXPECT_FALSE(stack[2].arguments.has_value()) << "the menu is opened without arguments";
    // If the argument is missing, value_or() supplies a blank business, so the id comparison fails
    // instead of an empty optional being read.
    EXPECT_EQ(fw::argValue<Business>(stack[3].arguments, QStringLiteral("business")).value_or(Business{}).id,
              QStringLiteral("b1"));
    // Going back once uncovers the tools menu, which proves it was really left on the stack and
    // not just passed through.
    nav.back();
    settle();
    EXPECT_EQ(stackRoutes(), (QStringList{"/base", "/start", "/vendors/access-options"}));
    nav.back();
    settle();
    EXPECT_EQ(stackRoutes(), (QStringList{"/base", "/start"}));
}

// A dashboard tile opens what its own table gives, which is not always the side menu's: some
// ids open a route by name with the access arguments, two open screens the side menu has no
// entry for, and an id outside the table (supplier demands, the HR entries) opens nothing.
struct TileCase {
    const char* id;
    // The whole expected stack, so a single field tells pushed, replaced and unopened apart.
    QStringList stack;
    // True where the route must carry the selected business and isCreate set to false.
    bool accessArguments;
};

TEST_F(SidebarActionsTest, EachDashboardTileOpensWhatTheTilesTableGives)
{
    // Compare with the side menu's table: role permissions lead to another route here, and order
    // notifications are pushed instead of replacing. Inventory is the one row whose tile takes the
    // place of /start.
    const std::vector<TileCase> cases = {
        {"ID_BD_MANAGE_EMPLOYEE", {"/base", "/start", "/hr/employees/manage-web"}, false},
        {"ID_BD_MANAGE_BUSINESS", {"/base", "/start", "/business/manage"}, false},
        {"ID_BD_ACTIVITY_ALLOCATION", {"/base", "/start", "/business/dashboard/menu/allocations-main"}, true},
        {"ID_BD_ORDER_NOTIFICATION_MANAGEMENT", {"/base", "/start", "/business/orders/notifications"}, true},
        {"ID_BD_ROLE_PERMISSIONS", {"/base", "/start", "/business/dashboard/menu/permissions"}, true},
        {"ID_BD_INVENTORY", {"/base", "/inventory/history"}, false},
        {"ID_BD_SUPPLIER_DEMANDS", {"/base", "/start"}, false},
        {"ID_BD_HR_DASHBOARD", {"/base", "/start"}, false},
        {"ID_BD_NOT_A_SCREEN", {"/base", "/start"}, false},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.id);
        // The rows share one navigator, so each begins by rebuilding the /base, /start stack that
        // its expectation assumes.
        nav.offAllNamed(QStringLiteral("/base"));
        nav.toNamed(QStringLiteral("/start"));
        settle();
        toasts.clear();
        BusinessDashboardController tiles(nullptr, nullptr, nullptr);
        tiles.handleMenuClick(child(QString::fromUtf8(c.id)));
        settle();
        EXPECT_EQ(stackRoutes(), c.stack);
        EXPECT_TRUE(toasts.empty()) << messages().join(QStringLiteral("; ")).toStdString();
        if (c.accessArguments) {
            const std::vector<fw::RouteInfo> stack = nav.stack();
            EXPECT_EQ(fw::argValue<Business>(stack.back().arguments, QStringLiteral("business")).value_or(Business{}).id,
                      QStringLiteral("b1"));
            // Compared as an optional, so a missing isCreate is not taken for false.
            EXPECT_EQ(fw::argValue<bool>(stack.back().arguments, QStringLiteral("isCreate")), std::optional<bool>(false));
        }
    }
}

// A tile the role is not allocated is left to its route's guard like a side-menu entry: the
// dispatch adds no refusal of its own.
TEST_F(SidebarActionsTest, ADashboardTileNotAllocatedToTheUserIsLeftToItsRoutesGuard)
{
    // Both tiles are allocated to SUPER_ADMIN alone, so the cashier signed in below holds neither
    // of them nor their group.
    const char* const access = R"({
      "team": {"id": "ID_BD_PARENT_EMPLOYEES", "allocation": ["SUPER_ADMIN"],
               "items": [{"id": "ID_BD_ROLE_PERMISSIONS", "allocation": ["SUPER_ADMIN"]},
                         {"id": "ID_BD_MANAGE_BUSINESS", "allocation": ["SUPER_ADMIN"]}]}
    })";
    // Starts from the current configuration and exchanges the dashboard access only, so the other
    // settings stay as the rest of the program expects. It is adopted before the controllers that
    // consult it are built.
    AppConfig config = AppConfigStore::current();
    config.businessDashboardAccess =
        std::make_shared<const BusinessDashboardAccessConfig>(jsonio::JsonMap(boost::json::parse(access).as_object()));
    AppConfigSync::adopt(config);
    signInAs(QStringLiteral("CASHIER"));
    for (const auto& [id, route] : {std::pair{"ID_BD_ROLE_PERMISSIONS", "/business/dashboard/menu/permissions"},
                                    std::pair{"ID_BD_MANAGE_BUSINESS", "/business/manage"}}) {
        SCOPED_TRACE(id);
        // One screen is enough here, as the check looks at the top route and not at how it was
        // opened.
        nav.offAllNamed(QStringLiteral("/base"));
        settle();
        toasts.clear();
        BusinessDashboardController tiles(nullptr, nullptr, nullptr);
        tiles.handleMenuClick(child(QString::fromLatin1(id)));
        settle();
        EXPECT_TRUE(toasts.empty()) << messages().join(QStringLiteral("; ")).toStdString();
        // The routes of this fixture have no guard, so reaching the screen shows that the dispatch
        // passed the request on. A refusal made in the dispatch would leave /base on top.
        EXPECT_EQ(nav.currentRoute(), QString::fromLatin1(route));
    }
}

// The owner's business menu holds the tools only if a business allocates them: even then the
// click opens nothing of the platform's and says why.
TEST_F(SidebarActionsTest, TheOwnerIsRefusedTheOperatorTools)
{
    signInAs(QStringLiteral("SUPER_ADMIN"));
    auto sidebar = sidebarWithMenus();
    sidebar->handleMenuClick(child(QStringLiteral("ID_BD_QUOTATIONS")));
    settle();
    // Any message will do here; the exact text is fixed by the system administrator's test.
    EXPECT_FALSE(toasts.empty()) << "refused without a word";
    EXPECT_EQ(stackRoutes(), (QStringList{"/base", "/start"}));
}

TEST_F(SidebarActionsTest, AnEntryInNoGroupStillOpensItsScreenWithoutMovingTheSelection)
{
    auto sidebar = std::make_unique<Controller>();
    sidebar->selectedSectionIndex.set(-1);
    // The only menu is the dashboard, so ID_BD_POS belongs to no section.
    sidebar->prepareMenus({{"dashboardData", menu("ID_BD_PARENT_DASHBOARD", 1)}}, {});
    settle();
    sidebar->handleMenuClick(child(QStringLiteral("ID_BD_POS")));
    settle();
    // With no section to move to, the selection stays on the dashboard although the point of sale
    // screen opens.
    EXPECT_EQ(sidebar->selectedChildItem(), QStringLiteral("ID_BD_PARENT_DASHBOARD"));
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/pos/items"));
}

// ---- refusals ---------------------------------------------------------------------------------

struct DayCase {
    const char* name;
    // Empty means the state of the day is not known yet, which must not lock anything.
    std::optional<bool> dayOpen;
    const char* id;
    bool refused;
};

TEST_F(SidebarActionsTest, AClosedDayRefusesDayBoundEntriesOnly)
{
    // Start of day has to stay reachable on a closed day, or the day could not be opened from the
    // sidebar. Documents and end of day are not bound to an open day either.
    const std::vector<DayCase> cases = {
        {"closed day, point of sale", false, "ID_BD_POS", true},
        {"closed day, orders", false, "ID_BD_ORDERS", true},
        {"closed day, documents", false, "ID_BD_MANAGE_DOCUMENTS", false},
        {"closed day, start of day", false, "ID_BD_START_OF_DAY", false},
        {"closed day, end of day", false, "ID_BD_END_OF_DAY", false},
        {"unknown day, point of sale", std::nullopt, "ID_BD_POS", false},
        {"open day, point of sale", true, "ID_BD_POS", false},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own gate, in place before the sidebar is built, so the sidebar starts
        // out with the day's state.
        auto gate = std::make_shared<FakeDayGate>();
        gate->open.set(c.dayOpen);
        fw::Registry::instance().put<LowStockDayGate>(gate);
        nav.offAllNamed(QStringLiteral("/base"));
        nav.toNamed(QStringLiteral("/start"));
        toasts.clear();
        auto sidebar = sidebarWithMenus();
        // A marker written after the preparation has settled, which could otherwise overwrite it.
        // If it is still there after a refused click, the click stored nothing.
        HiveService::putString(Controller::Keys::selectedChildItem, QStringLiteral("stored before"));

        sidebar->handleMenuClick(child(QString::fromUtf8(c.id)));
        settle();

        // The question the menu can ask in order to show a lock must agree with what the click
        // does, for refused and permitted entries alike.
        EXPECT_EQ(sidebar->isMenuItemDayLocked(QString::fromUtf8(c.id)), c.refused);
        if (c.refused) {
            EXPECT_EQ(messages(), QStringList{"Please start the business day first to use this feature."});
            // A refusal for the day comes before the selection: the dashboard stays selected, the
            // marker stays stored and the screen does not change.
            EXPECT_EQ(sidebar->selectedChildItem(), QStringLiteral("ID_BD_PARENT_DASHBOARD"));
            EXPECT_EQ(HiveService::getString(Controller::Keys::selectedChildItem), QStringLiteral("stored before"));
            EXPECT_EQ(nav.currentRoute(), QStringLiteral("/start"));
        } else {
            EXPECT_TRUE(toasts.empty());
            EXPECT_EQ(sidebar->selectedChildItem(), QString::fromUtf8(c.id));
            // Which screen opens is left to the destination table; here it is enough that the
            // click left /start.
            EXPECT_NE(nav.currentRoute(), QStringLiteral("/start"));
        }
        // The sidebar goes before its gate, so it cannot be left watching a removed one, and the
        // next row can put its own gate in.
        sidebar.reset();
        fw::Registry::instance().remove<LowStockDayGate>({}, fw::Registry::RemoveMode::Force);
    }
}

// A menu the role does not hold is still selected and asked of its route, whose guard is the one
// that refuses it; the sidebar adds no refusal of its own.
TEST_F(SidebarActionsTest, AMenuNotAllocatedToTheUserIsLeftToItsRoutesGuard)
{
    // The cashier holds the group and the point of sale but not the orders history, so the missing
    // right concerns the child alone.
    const char* const access = R"({
      "orders": {"id": "ID_BD_PARENT_ORDERS", "allocation": ["CASHIER"],
                 "items": [{"id": "ID_BDSM_ORDERS_HISTORY", "allocation": ["MANAGER"]},
                           {"id": "ID_BD_POS", "allocation": ["CASHIER"]}]}
    })";
    AppConfig config = AppConfigStore::current();
    config.businessDashboardAccess =
        std::make_shared<const BusinessDashboardAccessConfig>(jsonio::JsonMap(boost::json::parse(access).as_object()));
    AppConfigSync::adopt(config);
    // The user signs in under the new allocation before the sidebar is built, so the menus are
    // prepared for a cashier.
    signInAs(QStringLiteral("CASHIER"));
    auto sidebar = sidebarWithMenus();

    sidebar->handleMenuClick(child(QStringLiteral("ID_BDSM_ORDERS_HISTORY")));
    settle();
    EXPECT_TRUE(toasts.empty()) << messages().join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(sidebar->selectedChildItem(), QStringLiteral("ID_BDSM_ORDERS_HISTORY"));
    // As in the tile test, the route has no guard here, so arriving at it means the sidebar let
    // the click through.
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/reports/salesHistory"));
}

// Each row switches off one feature and leaves the other on, so the refusal can be traced to that
// one switch.
struct FeatureCase {
    const char* id;
    bool creditBook;
    bool loyalty;
    const char* refusal;
};

TEST_F(SidebarActionsTest, AFeatureSwitchedOffForTheBusinessIsRefusedButItsEntryStaysSelected)
{
    const std::vector<FeatureCase> cases = {
        {"ID_BD_CREDIT_BOOK", false, true, "Credit book is disabled for this business."},
        {"ID_BD_LOYALTY_SETTINGS", true, false, "Enable the loyalty program in Manage Business before opening loyalty settings."},
        {"ID_BD_CUSTOMER_LOYALTY_POINTS", true, false,
         "Enable the loyalty program in Manage Business before viewing customer loyalty points."},
    };
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Stored before the sidebar is built, replacing the business from SetUp() that has both
        // features on.
        setBusiness(c.creditBook, c.loyalty);
        toasts.clear();
        auto sidebar = sidebarWithMenus();
        sidebar->handleMenuClick(child(QString::fromUtf8(c.id)));
        settle();
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(toasts.front().kind, fw::ToastKind::Error);
        EXPECT_EQ(nav.currentRoute(), QStringLiteral("/start"));
        // Unlike a closed day, this refusal comes after the selection: the clicked entry is
        // selected and stored although /start is still showing.
        EXPECT_EQ(sidebar->selectedChildItem(), QString::fromUtf8(c.id));
        EXPECT_EQ(HiveService::getString(Controller::Keys::selectedChildItem), QString::fromUtf8(c.id));
    }
}

// ---- top menus and lower entries ----------------------------------------------------------------

TEST_F(SidebarActionsTest, TheDashboardEntryIsSelectedAndReplacesTheCurrentScreenAfterTheClick)
{
    // Opening the inventory first puts another screen on top, so the later check can tell that the
    // dashboard took its place.
    auto sidebar = sidebarWithMenus();
    sidebar->handleMenuClick(child(QStringLiteral("ID_BD_INVENTORY")));
    settle();
    sidebar->handleParentMenuClick(menu(QStringLiteral("ID_BD_PARENT_DASHBOARD"), 9));
    // The selection moves during the click itself, before any event is processed, while the
    // navigation waits for settle().
    EXPECT_EQ(sidebar->selectedChildItem(), QStringLiteral("ID_BD_PARENT_DASHBOARD"));
    EXPECT_EQ(sidebar->selectedSectionIndex(), 0);
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/inventory/history")); // not during the click
    settle();
    // The inventory is gone from the stack, so going back from the dashboard leads to /base.
    EXPECT_EQ(stackRoutes(), (QStringList{"/base", "/dashboard"}));
    EXPECT_EQ(HiveService::getString(Controller::Keys::selectedChildItem), QStringLiteral("ID_BD_PARENT_DASHBOARD"));
}

TEST_F(SidebarActionsTest, LowerEntriesOpenSettingsAskBeforeSigningOutCancellingLeavesLogoutSelectedAndDormantOnesDoNothing)
{
    // The prompt must be registered before the logout click, which looks it up through its
    // interface.
    auto prompt = std::make_shared<CountingLogoutPrompt>();
    fw::Registry::instance().put<ConsoleLogoutPrompt>(prompt);
    auto sidebar = sidebarWithMenus();

    sidebar->handleParentMenuClick(menu(QStringLiteral("ID_BD_PARENT_SETTINGS"), 20, {}, true, "bottom"));
    settle();
    // Settings are pushed over /start even on the desktop, unlike most entries of the side menu's
    // table.
    EXPECT_EQ(stackRoutes(), (QStringList{"/base", "/start", "/settings/options"}));
    EXPECT_EQ(sidebar->selectedChildItem(), QStringLiteral("ID_BD_PARENT_SETTINGS"));
    // Lower entries belong to no upper section, hence -1; which of them is selected is stored
    // under a key of its own.
    EXPECT_EQ(sidebar->selectedSectionIndex(), -1);
    EXPECT_EQ(HiveService::getString(Controller::Keys::selectedBottomMenu), QStringLiteral("ID_BD_PARENT_SETTINGS"));

    sidebar->handleParentMenuClick(menu(QStringLiteral("ID_BD_PARENT_LOGOUT"), 21, {}, true, "bottom"));
    settle();
    // One click asks once. The count is checked again at the end to show that the dormant entry
    // asks nothing.
    EXPECT_EQ(prompt->asked, 1);
    EXPECT_EQ(sidebar->selectedChildItem(), QStringLiteral("ID_BD_PARENT_LOGOUT")); // while it asks
    EXPECT_TRUE(Session::userLoginInState()());                                     // only confirming signs out
    // Cancelling does nothing more: the logout entry stays selected, in memory and in the box.
    if (prompt->kept) {
        // Runs the cancel path. Calling an empty std::function would throw, so the prompt may also
        // be given no callback, and the checks after this must hold either way.
        prompt->kept();
    }
    settle();
    EXPECT_EQ(sidebar->selectedChildItem(), QStringLiteral("ID_BD_PARENT_LOGOUT"));
    EXPECT_EQ(sidebar->selectedSectionIndex(), -1);
    // Both keys name the logout entry, so the one for children and the one for the lower block
    // stay in step.
    EXPECT_EQ(HiveService::getString(Controller::Keys::selectedChildItem), QStringLiteral("ID_BD_PARENT_LOGOUT"));
    EXPECT_EQ(HiveService::getString(Controller::Keys::selectedBottomMenu), QStringLiteral("ID_BD_PARENT_LOGOUT"));
    EXPECT_TRUE(Session::userLoginInState()());

    // The entry is not actionable, so logout remains selected, no question is asked and the
    // settings screen stays on top.
    sidebar->handleParentMenuClick(menu(QStringLiteral("ID_BD_PARENT_DORMANT"), 22, {}, false, "bottom"));
    settle();
    EXPECT_EQ(sidebar->selectedChildItem(), QStringLiteral("ID_BD_PARENT_LOGOUT"));
    EXPECT_EQ(prompt->asked, 1);
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/settings/options"));
}

// ---- the navigation after a restart -------------------------------------------------------------

struct RestartCase {
    const char* name;
    // The scroll offset saved by the earlier run. It decides whether the restart navigates: 0 does
    // not, 120 does.
    double storedOffset;
    bool withDashboard;
    // The screen showing when the restarted sidebar is built. On any but the welcome screen the
    // route is kept and the selection adapts to it.
    const char* routeAtStart;
    const char* routeAfter;
    const char* selectedAfter;
    bool done;
};

TEST_F(SidebarActionsTest, ARestartWithAScrolledListNavigatesOnceFromTheWelcomeScreen)
{
    // With the dashboard dropped, the first group is the one with all the children, so the restart
    // opens its first one, ID_BD_INVENTORY, at /inventory/history.
    const std::vector<RestartCase> cases = {
        {"offset 0: nothing", 0, true, "/welcome", "/welcome", "", false},
        {"welcome: the dashboard", 120, true, "/welcome", "/dashboard", "ID_BD_PARENT_DASHBOARD", true},
        {"welcome without dashboard: first group's first child", 120, false, "/welcome", "/inventory/history", "ID_BD_INVENTORY",
         true},
        {"another screen: the selection follows it", 120, true, "/pos/items", "/pos/items", "ID_BD_POS", true},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Plays the run before the restart. Its own scope ends it before the next controller
            // is built, so the two share nothing but storage.
            Controller previous;
            auto menus = allMenus();
            if (!c.withDashboard)
                menus.erase(menus.begin());
            previous.prepareMenus(menus, {});
            // Preparing the menus selects the dashboard, so the selection is cleared afterwards
            // and before saving. Otherwise the restart would find a stored selection.
            previous.selectedSectionIndex.set(-1);
            previous.selectedChildItem.set({});
            previous.scrollPosition = c.storedOffset;
            previous.saveMenuStateToStorage();
        }
        settle();
        // The starting screen is set before the controller is built, so it is already the current
        // route when the restored state is acted on.
        nav.offAllNamed(QString::fromUtf8(c.routeAtStart));

        // prepareMenus() is not called on this one: the menus, the offset and the selection it
        // works with come from what the previous controller saved.
        Controller restarted;
        // Advances the virtual clock by exactly the controller's own delay, so a changed delay
        // needs no change here.
        settle(Controller::kScrollRestoreDelay);
        EXPECT_EQ(nav.currentRoute(), QString::fromUtf8(c.routeAfter));
        // The mark is set even when the route stays as it was, as for /pos/items, but not for an
        // offset of 0.
        EXPECT_EQ(restarted.initialNavigationDone(), c.done);
        // Reads the first character, which is the terminator when the row names no selection; the
        // comparison is then skipped.
        if (*c.selectedAfter) {
            EXPECT_EQ(restarted.selectedChildItem(), QString::fromUtf8(c.selectedAfter));
        }
        // Later frames and delays navigate no further.
        nav.offAllNamed(QStringLiteral("/welcome"));
        // The return to the welcome screen would be a reason to navigate again. After the
        // route-sync delay the screen must still be the same, also in the row whose navigation was
        // not marked as done.
        settle(Controller::kRouteSyncDelay);
        EXPECT_EQ(nav.currentRoute(), QStringLiteral("/welcome"));
    }
}

} // namespace sidebar_actions_test
