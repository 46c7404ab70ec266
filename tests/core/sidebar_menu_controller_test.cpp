// The business sidebar's state: the order menus are installed in, the default selection, the
// selection following the route, the accordion, what survives a restart, what sign-out drops,
// the business-day lock, and how the menus are resolved (one build, empty menus on failure).
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/storage/box_cipher.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "framework/clock.h"
#include "app/core/session/session.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/async.h"
#include "app/core/secure/secure_store.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sidebar_menu_controller_test {

using Menus = std::vector<std::pair<QString, DashboardMenuItemParent>>;
using Keys = PrimaryAndSecondaryMenuWidgetForWebController::Keys;

// Builds one menu entry. The defaults give an actionable entry of the top block without children;
// showIn "bottom" puts it in the lower block. A child gets nothing but its id, and the children
// keep the order they are passed in, so a child's position in the list is the number the child
// maps are checked against.
DashboardMenuItemParent group(const char* id, int64_t order, std::vector<const char*> children = {}, const char* showIn = "top",
                              bool actionable = true)
{
    DashboardMenuItemParent menu;
    menu.id = QString::fromUtf8(id);
    menu.showOrder = order;
    menu.showIn = QString::fromUtf8(showIn);
    menu.isActionable = actionable;
    for (const char* child : children) {
        DashboardMenuItem item;
        item.id = QString::fromUtf8(child);
        menu.items.push_back(item);
    }
    return menu;
}

// A business menu set: dashboard, the point of sale, an orders group with two children, and a
// lower-block entry.
Menus businessMenus()
{
    // The entries are listed out of their display order so that the sorting shows. Once installed,
    // the top block is dashboard 0, point of sale 1, orders group 2, and the roles entry is a
    // lower one, for which the selected section index reads -1. The tests below rely on these
    // positions. The dashboard's order of 99 would put it last if it were sorted like the others.
    return {{QStringLiteral("orders"), group("ORDERS_GROUP", 2, {"ID_BD_ORDERS", "ID_BDSM_ORDERS_HISTORY"})},
            {QStringLiteral("settings"), group("ID_BD_MANAGE_ROLES", 1, {}, "bottom")},
            {QStringLiteral("pos"), group("ID_BD_POS", 1)},
            {QStringLiteral("dashboardData"), group("ID_BD_PARENT_DASHBOARD", 99)}};
}

// Keeps the order of the menus, so comparing the result with a list checks the positions as well
// as the members.
QStringList ids(const std::vector<DashboardMenuItemParent>& menus)
{
    QStringList out;
    for (const auto& menu : menus)
        out << menu.id;
    return out;
}

// A business-day gate with three states: open, closed and unknown. The test moves it by setting
// the observable directly.
struct FakeDayGate final : LowStockDayGate {
    // An empty optional does not compare equal to false, so an unknown day is not reported as
    // closed.
    bool isKnownClosed() const override { return open() == false; }
    const fw::Rx<std::optional<bool>>& dayOpen() const override { return open; }
    fw::Rx<std::optional<bool>> open;
};

// A dashboard controller's loader that waits until released, then installs the menus or fails.
struct HeldLoader final : DashboardSidebarMenuLoader {
    QCoro::Task<void> loadSideMenus() override
    {
        // Counted before the wait, so a test can see that a build has begun while it is still
        // held.
        ++started;
        const fw::Completion<bool> released = release.completion();
        co_await released;
        // Read after the release, so a test may choose the outcome at any time until then. The
        // exception leaves through the task, to whoever awaits the build.
        if (fail)
            throw std::runtime_error("menu build failed");
        // Installs into the controller that the accessor returns, not into one a test declares
        // itself. Tests using this loader therefore have to take their sidebar from
        // primarySecondaryMenusWebController().
        primarySecondaryMenusWebController()->prepareMenus(businessMenus(), {});
    }
    int started = 0;
    bool fail = false;
    fw::Completer<bool> release;
};

// Gives each test its own directory, box, secure store, virtual clock and navigator. The registry
// instance, the session, the root navigator and the large-screen flag are shared by the whole
// process, so TearDown has to put them back for the next test.
class SidebarTest : public ::testing::Test {
protected:
    // The box has to be open before a test constructs a controller, because the controller reads
    // its stored state while it is constructed. A fatal failure here skips the test body, but
    // TearDown still runs.
    void SetUp() override
    {
        fw::Clock::install(clock);
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
        for (const char* path :
             {"/start", "/dashboard", "/pos/items", "/app/orders/history", "/team/manage", "/x", "/business-day/start",
              "/tables/manage", "/expenses/create-update"})
            nav.routes().add(
                {.path = QString::fromUtf8(path), .title = {}, .page = [](const fw::RouteInfo&) { return new QLabel; }});
        // The routes are registered above before the first navigation, and the navigator already
        // stands on a page when it becomes the root one.
        nav.offAllNamed(QStringLiteral("/start"));
        fw::Navigator::setRoot(&nav);
        Session::userLoginInState().set(true);
    }
    // Removes the registered objects first, while the box is still open: removing the sidebar
    // saves its state, so the box may be dropped only afterwards. Removals are made for types that
    // a given test may not have registered.
    void TearDown() override
    {
        fw::Registry::instance().remove<SidebarMenus>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().remove<PrimaryAndSecondaryMenuWidgetForWebController>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().remove<DashboardSidebarMenuLoader>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().remove<LowStockDayGate>({}, fw::Registry::RemoveMode::Force);
        fw::Navigator::setRoot(nullptr);
        Session::resetForTests();
        HiveServiceProbe::reset();
        fw::Clock::install(nullptr);
        // Some tests overwrite this static flag, and without the reset their value would carry
        // over into later tests.
        AppPlateform::isWebOrDesktopPlateform = savedLargeScreen;
    }
    // Replaces the whole page stack with the route. The tests then call
    // syncMenuSelectionWithCurrentRoute() themselves, so they can look at the selection before and
    // after the sync.
    void go(const char* route) { nav.offAllNamed(QString::fromUtf8(route)); }
    // Runs what waits for the end of the current frame, then for `span` more.
    void settle(fw::Millis span = fw::Millis(0))
    {
        // Several passes, so that work queued while earlier events are handled gets its turn as
        // well.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        clock->advance(span);
        // A second round delivers what moving the clock has queued.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Stands for a restart of the program: pending writes go to disk, the service's state is
    // dropped, and the same directory is opened again with the same secure store, so what was
    // stored before can be read back.
    void reopenBox()
    {
        // The flush has to come before the reset, or writes still pending could be missing after
        // the reopening. An await without a result counts as a failure. A failed ASSERT leaves
        // only this helper; the calling test goes on with the failure recorded.
        ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));
        HiveServiceProbe::reset();
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
    }
    // Must name the file inside the directory that SetUp opens. One test deletes this file and
    // another opens it through a second database connection.
    QString boxFile() const { return dir.path() + QStringLiteral("/appdata/app_secure_data.box"); }

    // Taken when the fixture is constructed, which is before SetUp and before a test body can
    // change the flag.
    const bool savedLargeScreen = AppPlateform::isWebOrDesktopPlateform;
    std::shared_ptr<fw::VirtualClock> clock = std::make_shared<fw::VirtualClock>();
    QTemporaryDir dir;
    // One store for the whole test, handed over again at every reopening of the box.
    InMemorySecureStore secure;
    fw::Registry registry;
    // Holds a pointer to the registry above, which is why the registry is declared first and
    // destroyed last of the two. It is a separate object from fw::Registry::instance(), where the
    // tests register their loaders and gates.
    fw::Navigator nav{&registry};
};

TEST_F(SidebarTest, InstallsDashboardFirstThenByOrderWithLowerEntriesApartAndAllCollapsed)
{
    PrimaryAndSecondaryMenuWidgetForWebController sidebar;
    // Leftover values that the install has to replace: one open flag although three top menus
    // follow, and a resolve still marked as running.
    sidebar.expandedStates.set({true});
    sidebar.menusResolving.set(true);
    sidebar.prepareMenus(businessMenus(), {DrawerItem{.id = QStringLiteral("ID_BD_DRAWER")}});
    EXPECT_EQ(ids(sidebar.topMenus()), (QStringList{"ID_BD_PARENT_DASHBOARD", "ID_BD_POS", "ORDERS_GROUP"}));
    EXPECT_EQ(ids(sidebar.bottomMenus()), QStringList{"ID_BD_MANAGE_ROLES"});
    // One flag for each top menu; the lower entry has none. All are false because a fresh box
    // already reads section 0, so no default selection is made that could open a group.
    EXPECT_EQ(sidebar.expandedStates(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(sidebar.secondaryMenus().size(), 1u);
    EXPECT_TRUE(sidebar.menusLoaded());
    EXPECT_FALSE(sidebar.menusResolving());
}

// One menu set and what installing it must select. An index of -1 stands for a lower entry or for
// no selection at all, and the empty id in selected tells the second from the first.
struct DefaultCase {
    const char* name;
    Menus menus;
    int index;
    const char* selected;
    std::vector<bool> expanded;
};

TEST_F(SidebarTest, WithoutASelectionTheDashboardOrTheFirstUsableMenuIsSelected)
{
    // In the second case the entry at index 0 is neither actionable nor has children, so it is
    // passed over; the group at index 1 gives its first child C1 and is opened, hence {false,
    // true}. The last two cases have no top menus, so the expansion list is empty, and they differ
    // only in whether the lower entry is actionable.
    const std::vector<DefaultCase> cases = {
        {"dashboard", businessMenus(), 0, "ID_BD_PARENT_DASHBOARD", {false, false, false}},
        {"first group's first child, expanded",
         {{"a", group("NOT_ACTIONABLE", 1, {}, "top", false)}, {"b", group("G", 2, {"C1", "C2"})}},
         1,
         "C1",
         {false, true}},
        {"actionable single entry", {{"a", group("SINGLE", 1)}}, 0, "SINGLE", {false}},
        {"first lower entry", {{"a", group("LOW", 1, {}, "bottom")}}, -1, "LOW", {}},
        {"nothing usable", {{"a", group("LOW", 1, {}, "bottom", false)}}, -1, "", {}},
    };
    for (const auto& c : cases) {
        PrimaryAndSecondaryMenuWidgetForWebController sidebar;
        // Without these two lines a fresh box's index of 0 would count as a selection and no
        // default would be chosen. The cases also share one box, so this overrides whatever an
        // earlier case may have stored.
        sidebar.selectedSectionIndex.set(-1);
        sidebar.selectedChildItem.set({});
        sidebar.prepareMenus(c.menus, {});
        EXPECT_EQ(sidebar.selectedSectionIndex(), c.index) << c.name;
        EXPECT_EQ(sidebar.selectedChildItem(), QString::fromUtf8(c.selected)) << c.name;
        EXPECT_EQ(sidebar.expandedStates(), c.expanded) << c.name;
    }
}

// A fresh box reads its section index as 0, so the first sign-in of a run gets no default
// selection from the installed menus: the route sync decides what is lit. A sign-out leaves the
// controller as it was (its menus stay loaded, its selection and the box untouched); the next
// user's menus are installed fresh and the route again decides what is lit.
TEST_F(SidebarTest, AtSignInTheRouteDecidesTheSelectionAndASignOutLeavesTheMenusInPlace)
{
    // The expectations come in two stages: right after the menus are installed, and after the
    // route sync. The navigator already stands on the row's route at the first stage, so a
    // difference between the two comes from the sync and not from the install.
    struct Row {
        const char* name;
        bool afterSignOut;
        const char* route;
        const char* selectedOnInstall;
        int indexOnInstall;
        const char* selectedAfterSync;
    };
    // With "/x" the sync changes nothing, so the value seen on install stays: empty at a first
    // sign-in, the previous user's point of sale after a sign-out. With a route of the table both
    // kinds of sign-in end on that route's entry.
    const Row rows[] = {
        {"first sign-in, landing route", false, "/dashboard", "", 0, "ID_BD_PARENT_DASHBOARD"},
        {"first sign-in, route outside the table", false, "/x", "", 0, ""},
        {"after a sign-out, landing route", true, "/dashboard", "ID_BD_POS", 1, "ID_BD_PARENT_DASHBOARD"},
        {"after a sign-out, route outside the table", true, "/x", "ID_BD_POS", 1, "ID_BD_POS"},
        {"after a sign-out, another entry's route", true, "/app/orders/history", "ID_BD_POS", 1, "ID_BDSM_ORDERS_HISTORY"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty box, as a first run of the program does.
        ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));
        // The service lets go of the box before the file is deleted; opening it again then starts
        // from an empty one.
        HiveServiceProbe::reset();
        QFile::remove(boxFile());
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
        PrimaryAndSecondaryMenuWidgetForWebController sidebar;
        EXPECT_EQ(sidebar.selectedSectionIndex(), 0) << "a fresh box";
        EXPECT_TRUE(sidebar.selectedChildItem().isEmpty());
        if (row.afterSignOut) {
            // An earlier row may have left the state signed out, and the sign-out below is a
            // change only when it starts from true.
            Session::userLoginInState().set(true);
            sidebar.prepareMenus(businessMenus(), {});
            go("/pos/items");
            sidebar.syncMenuSelectionWithCurrentRoute();
            // Taken after the sync, which raises the revision itself, so that the comparison below
            // covers the sign-out alone.
            const int revision = sidebar.menuRevision();
            Session::userLoginInState().set(false);
            settle();
            EXPECT_TRUE(sidebar.menusLoaded());
            EXPECT_EQ(sidebar.topMenus().size(), 3u);
            EXPECT_EQ(sidebar.selectedChildItem(), QStringLiteral("ID_BD_POS"));
            EXPECT_EQ(sidebar.menuRevision(), revision);
            EXPECT_EQ(HiveService::getString(PrimaryAndSecondaryMenuWidgetForWebController::Keys::selectedChildItem),
                      QStringLiteral("ID_BD_POS"));
        }
        go(row.route);
        // The fresh install keeps a selection that is already there: after a sign-out the index is
        // still 1, the position of the point of sale.
        sidebar.prepareMenus(businessMenus(), {});
        EXPECT_EQ(sidebar.selectedChildItem(), QString::fromUtf8(row.selectedOnInstall));
        EXPECT_EQ(sidebar.selectedSectionIndex(), row.indexOnInstall);
        sidebar.syncMenuSelectionWithCurrentRoute();
        EXPECT_EQ(sidebar.selectedChildItem(), QString::fromUtf8(row.selectedAfterSync));
    }
}

TEST_F(SidebarTest, SelectionFollowsTheRouteAndIsStored)
{
    struct Row {
        const char* route;
        int index;
        const char* selected;
        bool ordersExpanded;
    };
    // One controller serves all the rows, so each row starts from what the row before it left.
    // That is how "/x" can be expected to keep the orders history.
    PrimaryAndSecondaryMenuWidgetForWebController sidebar;
    sidebar.prepareMenus(businessMenus(), {});
    for (const Row& row : {Row{"/app/orders/history", 2, "ID_BDSM_ORDERS_HISTORY", true},
                           Row{"/x", 2, "ID_BDSM_ORDERS_HISTORY", true}, // no menu: unchanged
                           Row{"/pos/items", 1, "ID_BD_POS", true},      // a top menu leaves groups alone
                           Row{"/team/manage", -1, "ID_BD_MANAGE_ROLES", true}}) {
        go(row.route);
        sidebar.syncMenuSelectionWithCurrentRoute();
        EXPECT_EQ(sidebar.selectedSectionIndex(), row.index) << row.route;
        EXPECT_EQ(sidebar.selectedChildItem(), QString::fromUtf8(row.selected)) << row.route;
        // Position 2 is the orders group. It is opened by the first row and stays open even when a
        // lower entry is selected, since selecting an entry outside the groups does not collapse
        // them.
        EXPECT_EQ(sidebar.expandedStates()[2], row.ordersExpanded) << row.route;
        // Read without a flush: a value put by the sync can be read back from the service at once,
        // before it has reached the disk.
        EXPECT_EQ(HiveService::getString(PrimaryAndSecondaryMenuWidgetForWebController::Keys::selectedChildItem),
                  QString::fromUtf8(row.selected))
            << row.route;
    }
    EXPECT_EQ(HiveService::getString(PrimaryAndSecondaryMenuWidgetForWebController::Keys::selectedBottomMenu),
              QStringLiteral("ID_BD_MANAGE_ROLES"));
    EXPECT_TRUE(sidebar.selectedChildMap().empty()); // a lower entry clears the groups' child picks
}

// Every route of the table gives its menu; the whole route is compared, and the pages of other
// entries (the day's start and end, tables, the HR screens, a form opened from a list) have none.
TEST(SidebarRouteTable, EachRouteGivesItsMenuAndOtherRoutesNone)
{
    struct Row {
        const char* route;
        const char* menuId; // nullptr: no menu
    };
    // The last rows before the empty route show the exact comparison: a trailing slash, a query or
    // capital letters are enough for no match. Likewise "/vendors/detail" has a menu while
    // "/vendors/details" has none. A new page that should light an entry needs its full route in
    // the table.
    const Row rows[] = {
        {"/dashboard", "ID_BD_PARENT_DASHBOARD"},
        {"/app/dashboard/admin", "ID_BD_PARENT_DASHBOARD"},
        {"/business/dashboard", "ID_BD_PARENT_DASHBOARD"},
        {"/pos/items", "ID_BD_POS"},
        {"/pos/select-items", "ID_BD_POS"},
        {"/orders/workflow", "ID_BD_ORDERS"},
        {"/orders/online/requests", "ID_BD_ORDERS"},
        {"/reports/salesHistory", "ID_BDSM_ORDERS_HISTORY"},
        {"/app/orders/history", "ID_BDSM_ORDERS_HISTORY"},
        {"/products/listing", "ID_BD_MANAGE_PRODUCTS"},
        {"/products/manage", "ID_BD_MANAGE_PRODUCTS"},
        {"/inventory/history", "ID_BD_INVENTORY"},
        {"/inventory/manage", "ID_BD_INVENTORY"},
        {"/expense/manage", "ID_BD_MANAGE_EXPENSE"},
        {"/expenses/listing", "ID_BD_MANAGE_EXPENSE"},
        {"/documents/manage", "ID_BD_MANAGE_DOCUMENTS"},
        {"/promos/manage", "ID_BD_PROMO_CODE"},
        {"/app/promos/manage", "ID_BD_PROMO_CODE"},
        {"/vendors/manage", "ID_BD_MANAGE_VENDORS"},
        {"/app/vendors/manage", "ID_BD_MANAGE_VENDORS"},
        {"/vendors/detail", "ID_BD_MANAGE_VENDORS"},
        {"/supplier-demands", "ID_BD_SUPPLIER_DEMANDS"},
        {"/supplier-demands/create", "ID_BD_SUPPLIER_DEMANDS"},
        {"/customers/manage", "ID_BD_MANAGE_CUSTOMERS"},
        {"/app/customers/manage", "ID_BD_MANAGE_CUSTOMERS"},
        {"/credit-book/listing", "ID_BD_CREDIT_BOOK"},
        {"/waste/manage", "ID_BD_MANAGE_WASTE"},
        {"/app/waste/history", "ID_BD_MANAGE_WASTE"},
        {"/roles/manage", "ID_BD_MANAGE_ROLES"},
        {"/team/manage", "ID_BD_MANAGE_ROLES"},
        {"/orders/on-hold/manage-web", "ID_BD_MANAGE_ON_HOLD_ORDERS"},
        {"/orders/on-hold/manage", "ID_BD_MANAGE_ON_HOLD_ORDERS"},
        {"/loyalty/customers", "ID_BD_CUSTOMER_LOYALTY_POINTS"},
        {"/loyalty/customers/detail", "ID_BD_CUSTOMER_LOYALTY_POINTS"},
        // Outside the table.
        {"/business-day/start", nullptr},
        {"/business-day/end", nullptr},
        {"/tables/manage", nullptr},
        {"/raw-items/listing", nullptr},
        {"/hr/dashboard-web", nullptr},
        {"/refunds/web", nullptr},
        {"/reporting", nullptr},
        {"/reservations/products", nullptr},
        {"/settings/feature-tasks-permission", nullptr},
        {"/business/loyalty-settings", nullptr},
        {"/shifts/manage", nullptr},
        {"/marketing/customer-reach", nullptr},
        {"/app/marketing/customer-reach", nullptr},
        {"/marketing/whatsapp-marketing", nullptr},
        {"/expenses/create-update", nullptr},
        {"/vendors/details", nullptr},
        {"/vendors/create-update", nullptr},
        {"/dashboard/", nullptr},
        {"/pos/items?tab=1", nullptr},
        {"/POS/ITEMS", nullptr},
        {"", nullptr},
    };
    for (const Row& row : rows) {
        // The lookup is static and needs neither a box nor a controller, so this is a plain test
        // without the fixture.
        const auto id = PrimaryAndSecondaryMenuWidgetForWebController::menuIdForRoute(QString::fromUtf8(row.route));
        if (row.menuId) {
            // The placeholder text makes a missing menu show up as a readable mismatch, where
            // reading an empty optional would throw.
            EXPECT_EQ(id.value_or(QStringLiteral("<none>")), QString::fromUtf8(row.menuId)) << row.route;
        } else {
            EXPECT_FALSE(id.has_value()) << row.route << " gives " << id.value_or(QString()).toStdString();
        }
    }
}

// The lit entry is the selected one: a route of the table selects its entry (and lights the group
// holding it), any other route keeps the selection and the stored state as they were, also a
// page that has an entry of its own (Start of Day reached from the dashboard's banner, Tables).
TEST_F(SidebarTest, TheSelectedEntryIsLitAndARouteOutsideTheTableKeepsIt)
{
    struct Row {
        const char* route;
        const char* selected; // what is lit after the sync
        int section;          // the lit top menu or group; -1 for a lower entry
        bool changed;         // the revision rose
    };
    PrimaryAndSecondaryMenuWidgetForWebController sidebar;
    sidebar.selectedSectionIndex.set(-1); // nothing selected, as after a sign-out: the landing entry is
    sidebar.prepareMenus(businessMenus(), {});
    // The order of the rows matters, because each one continues from the state before it.
    // "/dashboard" changes nothing in the first row, where the install has just selected it, but
    // does in the last, where a lower entry is lit. A row put in between shifts what the following
    // rows expect.
    const Row rows[] = {
        {"/dashboard", "ID_BD_PARENT_DASHBOARD", 0, false}, // already selected
        {"/business-day/start", "ID_BD_PARENT_DASHBOARD", 0, false},
        {"/app/orders/history", "ID_BDSM_ORDERS_HISTORY", 2, true},
        {"/x", "ID_BDSM_ORDERS_HISTORY", 2, false},
        {"/tables/manage", "ID_BDSM_ORDERS_HISTORY", 2, false},
        {"/expenses/create-update", "ID_BDSM_ORDERS_HISTORY", 2, false},
        {"/pos/items", "ID_BD_POS", 1, true},
        {"/business-day/start", "ID_BD_POS", 1, false},
        {"/team/manage", "ID_BD_MANAGE_ROLES", -1, true},
        {"/x", "ID_BD_MANAGE_ROLES", -1, false},
        {"/dashboard", "ID_BD_PARENT_DASHBOARD", 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.route);
        // The marker keeps a key that is not stored apart from one stored as an empty string.
        const QString storedBefore = HiveService::getString(Keys::selectedChildItem).value_or(QStringLiteral("<absent>"));
        const int revision = sidebar.menuRevision();
        go(row.route);
        sidebar.syncMenuSelectionWithCurrentRoute();
        EXPECT_EQ(sidebar.selectedChildItem(), QString::fromUtf8(row.selected));
        EXPECT_EQ(sidebar.selectedSectionIndex(), row.section);
        // Only whether the revision moved is checked, not by how much, so a selection may raise it
        // more than once.
        EXPECT_EQ(sidebar.menuRevision() != revision, row.changed);
        EXPECT_EQ(HiveService::getString(Keys::selectedChildItem).value_or(QStringLiteral("<absent>")),
                  row.changed ? QString::fromUtf8(row.selected) : storedBefore);
    }
}

TEST_F(SidebarTest, SelectionAndOpenStateSurviveARestart)
{
    {
        PrimaryAndSecondaryMenuWidgetForWebController sidebar;
        sidebar.prepareMenus(businessMenus(), {});
        go("/app/orders/history");
        sidebar.syncMenuSelectionWithCurrentRoute();
        // A fresh box reads the sidebar as open, so the false expected after the restart can only
        // come from the stored value.
        sidebar.toggleSidebar();
    }
    ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));
    HiveServiceProbe::reset();
    ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));

    PrimaryAndSecondaryMenuWidgetForWebController restarted;
    EXPECT_EQ(restarted.selectedSectionIndex(), 2);
    EXPECT_EQ(restarted.selectedChildItem(), QStringLiteral("ID_BDSM_ORDERS_HISTORY"));
    // Group 2 with its child at position 1: the history is the second child of the orders group,
    // and positions count from 0.
    EXPECT_EQ(restarted.selectedChildMap(), (std::map<int, int>{{2, 1}}));
    EXPECT_FALSE(restarted.sidebarOpen());
}

TEST_F(SidebarTest, AStoredChildMapWithAValueThatIsNotAnIntegerIsDropped)
{
    struct Row {
        const char* stored;
        std::map<int, int> restored;
    };
    // A key that is not a number loses just its own pair: {"1":2,"x":5} gives {1: 2}. A value that
    // is not an integer drops the whole map, so in the second row the good pair 1: 2 goes as well.
    // A fraction such as 2.5 is not rounded, and text that is not JSON gives an empty map.
    for (const Row& row :
         {Row{R"({"1":2,"x":5})", {{1, 2}}}, Row{R"({"1":2,"3":"a"})", {}}, Row{R"({"1":2.5})", {}}, Row{"not json", {}}}) {
        HiveService::putString(PrimaryAndSecondaryMenuWidgetForWebController::Keys::selectedChildMap,
                               QString::fromUtf8(row.stored));
        PrimaryAndSecondaryMenuWidgetForWebController sidebar;
        EXPECT_EQ(sidebar.selectedChildMap(), row.restored) << row.stored;
    }
}

TEST_F(SidebarTest, ExpansionIsAnAccordion)
{
    PrimaryAndSecondaryMenuWidgetForWebController sidebar;
    sidebar.selectedSectionIndex.set(-1); // nothing selected, as after a sign-out
    sidebar.prepareMenus({{"a", group("A", 1, {"A1"})}, {"b", group("B", 2, {"B1"})}}, {});
    // Without a dashboard the first group's first entry is selected, its group open.
    EXPECT_EQ(sidebar.expandedStates(), (std::vector<bool>{true, false}));
    // Toggling the open group closes it and opens no other, so all groups may be closed at once.
    sidebar.toggleExpansion(0);
    EXPECT_EQ(sidebar.expandedStates(), (std::vector<bool>{false, false}));
    sidebar.toggleExpansion(0);
    EXPECT_EQ(sidebar.expandedStates(), (std::vector<bool>{true, false}));
    // Group 0 is open at this point; opening group 1 closes it in the same step.
    sidebar.toggleExpansion(1);
    EXPECT_EQ(sidebar.expandedStates(), (std::vector<bool>{false, true}));
    sidebar.toggleExpansion(1);
    EXPECT_EQ(sidebar.expandedStates(), (std::vector<bool>{false, false}));
    sidebar.toggleExpansion(5); // outside: nothing
    EXPECT_EQ(sidebar.expandedStates(), (std::vector<bool>{false, false}));
    settle(); // stored after the frame
    // The flags are stored as the words "true" and "false", one string for each top menu.
    EXPECT_EQ(HiveService::getStringList(PrimaryAndSecondaryMenuWidgetForWebController::Keys::expandedStates),
              (QStringList{"false", "false"}));
}

// A sign-out does not touch the menus: they stay loaded until the next user's sign-in asks for
// a fresh build, during which the sidebar shows its placeholder, and that build replaces them.
TEST_F(SidebarTest, ASignOutKeepsTheMenusUntilTheNextUsersBuildReplacesThem)
{
    // The shared controller, as registered for the whole program, rather than a local one;
    // TearDown removes it again.
    auto sidebar = primarySecondaryMenusWebController();
    Session::userLoginInState().set(true);
    sidebar->prepareMenus(businessMenus(), {DrawerItem{.id = QStringLiteral("ID_BD_DRAWER")}});
    go("/app/orders/history");
    sidebar->syncMenuSelectionWithCurrentRoute();

    Session::userLoginInState().set(false);
    settle();
    EXPECT_EQ(ids(sidebar->topMenus()), (QStringList{"ID_BD_PARENT_DASHBOARD", "ID_BD_POS", "ORDERS_GROUP"}));
    EXPECT_TRUE(sidebar->menusLoaded()) << "never back to false";
    EXPECT_FALSE(sidebar->menusResolving());
    EXPECT_EQ(sidebar->selectedChildItem(), QStringLiteral("ID_BDSM_ORDERS_HISTORY"));

    // The next user's sign-in: a fresh build, the old menus behind the placeholder meanwhile.
    Session::userLoginInState().set(true);
    // Marks the sidebar as resolving without clearing the menus. The install below ends that
    // state, so each resolve that is begun has to end in an install, or the placeholder would
    // stay.
    sidebar->beginSidebarMenusResolve();
    EXPECT_TRUE(sidebar->menusResolving());
    sidebar->prepareMenus({{"a", group("ID_BD_POS", 1)}}, {});
    EXPECT_EQ(ids(sidebar->topMenus()), QStringList{"ID_BD_POS"});
    // The drawer entry of the first user is gone: an install replaces every list, also with an
    // empty one, and does not merge.
    EXPECT_TRUE(sidebar->secondaryMenus().empty());
    EXPECT_FALSE(sidebar->menusResolving());
}

TEST_F(SidebarTest, AClosedBusinessDayLocksAndAnOpenOrUnknownOneUnlocks)
{
    auto gate = std::make_shared<FakeDayGate>();
    gate->open.set(false);
    // Registered before the sidebar is constructed and already closed, so the first check shows
    // that the lock is taken from the gate's current value and does not wait for a change.
    fw::Registry::instance().put<LowStockDayGate>(gate);
    PrimaryAndSecondaryMenuWidgetForWebController sidebar;
    EXPECT_TRUE(sidebar.dayLocked());
    struct Row {
        std::optional<bool> open;
        bool locked;
        int revisionRise;
    };
    // The steps run on from the locked state: open unlocks, closed locks again, unknown unlocks.
    // The revision rises by 1 on the step that locks and stays the same on the two that unlock.
    for (const Row& row : {Row{true, false, 0}, Row{false, true, 1}, Row{std::nullopt, false, 0}}) {
        const int before = sidebar.menuRevision();
        gate->open.set(row.open);
        EXPECT_EQ(sidebar.dayLocked(), row.locked);
        EXPECT_EQ(sidebar.menuRevision() - before, row.revisionRise);
    }
}

TEST_F(SidebarTest, CallersDuringOneBuildShareItAndASettledSidebarBuildsNothing)
{
    auto loader = std::make_shared<HeldLoader>();
    // Registered under the interface type, under which the sidebar looks the loader up. The test
    // keeps its own pointer to count the builds and to release them.
    fw::Registry::instance().put<DashboardSidebarMenuLoader>(loader);
    auto sidebar = primarySecondaryMenusWebController();
    // This is the request for fresh menus. Without one a settled sidebar does not start the
    // loader, as the end of the test shows.
    ASSERT_TRUE(sidebar->beginSidebarMenusResolve());

    bool firstDone = false, secondDone = false;
    fw::spawn([&]() -> QCoro::Task<void> {
        co_await sidebar->ensureSidebarMenusResolved();
        firstDone = true;
    });
    fw::spawn([&]() -> QCoro::Task<void> {
        co_await sidebar->ensureSidebarMenusResolved();
        secondDone = true;
    });
    // Both callers have run up to their wait without the event loop turning. The second one found
    // the build of the first under way and joined it, so the loader was started once.
    EXPECT_EQ(loader->started, 1);
    EXPECT_FALSE(firstDone || secondDone);
    loader->release.complete(true);
    // One release serves both callers. The wait lets the event loop turn, in case a caller is
    // resumed through it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return firstDone && secondDone; }));
    EXPECT_EQ(sidebar->topMenus().size(), 3u);

    // Settled and nobody asked for fresh menus: nothing is built.
    testsupport::await(sidebar->ensureSidebarMenusResolved());
    EXPECT_EQ(loader->started, 1);
}

TEST_F(SidebarTest, AFailedBuildLeavesEmptyLoadedMenusInsteadOfAPlaceholder)
{
    auto loader = std::make_shared<HeldLoader>();
    loader->fail = true;
    fw::Registry::instance().put<DashboardSidebarMenuLoader>(loader);
    auto sidebar = primarySecondaryMenusWebController();
    // Full lists are installed first, so the empty ones found at the end show that the failed
    // build cleared them and not that nothing was ever there.
    sidebar->prepareMenus(businessMenus(), {DrawerItem{}});
    sidebar->beginSidebarMenusResolve();
    // Released before the build starts, because the await below would otherwise wait on a loader
    // that nobody lets go.
    loader->release.complete(true);
    // The loader's exception ends inside the resolve: the sidebar installs empty lists and leaves
    // the resolving state.
    testsupport::await(sidebar->ensureSidebarMenusResolved());
    EXPECT_TRUE(sidebar->topMenus().empty());
    EXPECT_TRUE(sidebar->bottomMenus().empty());
    EXPECT_TRUE(sidebar->secondaryMenus().empty());
    EXPECT_TRUE(sidebar->menusLoaded());
    EXPECT_FALSE(sidebar->menusResolving());
}

TEST_F(SidebarTest, AFirstStartRestoresTheDefaultsWithoutMakingASelection)
{
    // The stored style counts only on a large screen, so this makes the style and panel mode
    // checked below the defaults of an empty box on such a screen.
    AppPlateform::isWebOrDesktopPlateform = true;
    PrimaryAndSecondaryMenuWidgetForWebController sidebar;
    EXPECT_TRUE(sidebar.topMenus().empty());
    EXPECT_TRUE(sidebar.bottomMenus().empty());
    EXPECT_TRUE(sidebar.secondaryMenus().empty());
    // Loaded is already true with nothing stored.
    EXPECT_TRUE(sidebar.menusLoaded());
    // The stored integers read 0 when absent, so no default selection is made.
    EXPECT_EQ(sidebar.selectedSectionIndex(), 0);
    EXPECT_EQ(sidebar.hoveredParentIndex(), 0);
    EXPECT_TRUE(sidebar.selectedChildItem().isEmpty());
    EXPECT_EQ(sidebar.scrollPosition, 0.0);
    EXPECT_TRUE(sidebar.sidebarOpen());
    EXPECT_EQ(sidebar.navStyle(), WebSidebarNavStyle::classic);
    EXPECT_EQ(sidebar.panelMode(), WebSidebarPanelMode::full);
}

TEST_F(SidebarTest, EveryPartOfTheStateSurvivesARestartThroughTheCloseTimeSave)
{
    AppPlateform::isWebOrDesktopPlateform = true;
    // Stored before the controller exists, since the style is read while it is constructed. On a
    // large screen "rail" also makes the panel mode half, which is why the end of the test expects
    // "half" although nobody stored it here.
    HiveService::putString(Keys::navStyle, QStringLiteral("rail"));
    {
        auto sidebar = primarySecondaryMenusWebController();
        sidebar->prepareMenus(businessMenus(),
                              {DrawerItem{.id = QStringLiteral("ID_BD_DRAWER"), .title = QStringLiteral("Drawer")}});
        go("/app/orders/history");
        sidebar->syncMenuSelectionWithCurrentRoute();
        sidebar->setHoveredParentIndex(1);
        sidebar->setSidebarChildRowHover(2, 0);
        // Hover changes are applied after the frame; without this the save would still see the old
        // hover values.
        settle();
        sidebar->scrollPosition = 42.5;
        sidebar->toggleSidebar();
    }
    // Only the close hook writes the menu lists.
    EXPECT_FALSE(HiveService::getStringList(Keys::topMenus).has_value());
    // Removing the registrations runs the close hook, which writes the menu lists and the
    // remaining state. It has to happen while the box is open, so the box is reopened only
    // afterwards.
    fw::Registry::instance().remove<SidebarMenus>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::instance().remove<PrimaryAndSecondaryMenuWidgetForWebController>({}, fw::Registry::RemoveMode::Force);
    reopenBox();

    PrimaryAndSecondaryMenuWidgetForWebController restarted;
    EXPECT_EQ(ids(restarted.topMenus()), (QStringList{"ID_BD_PARENT_DASHBOARD", "ID_BD_POS", "ORDERS_GROUP"}));
    EXPECT_EQ(restarted.topMenus()[2].items.size(), 2u);
    EXPECT_EQ(ids(restarted.bottomMenus()), QStringList{"ID_BD_MANAGE_ROLES"});
    ASSERT_EQ(restarted.secondaryMenus().size(), 1u);
    EXPECT_EQ(restarted.secondaryMenus()[0].title, QStringLiteral("Drawer"));
    // The orders group was opened by the route sync. Its flag is taken over because three flags
    // were stored for three restored top menus.
    EXPECT_EQ(restarted.expandedStates(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(restarted.selectedSectionIndex(), 2);
    EXPECT_EQ(restarted.selectedChildItem(), QStringLiteral("ID_BDSM_ORDERS_HISTORY"));
    EXPECT_EQ(restarted.selectedChildMap(), (std::map<int, int>{{2, 1}}));
    EXPECT_EQ(restarted.hoveredParentIndex(), 1);
    EXPECT_EQ(restarted.hoveredChildMap(), (std::map<int, int>{{2, 0}}));
    EXPECT_EQ(restarted.hoveredBottomIndex(), 0); // read as 0 at the first start, stored so
    EXPECT_EQ(restarted.scrollPosition, 42.5);
    EXPECT_FALSE(restarted.sidebarOpen());
    EXPECT_EQ(restarted.navStyle(), WebSidebarNavStyle::railFlyout);
    EXPECT_EQ(restarted.panelMode(), WebSidebarPanelMode::half);
    EXPECT_EQ(HiveService::getString(Keys::panelMode), QStringLiteral("half"));
}

TEST_F(SidebarTest, TheStoredStyleCountsOnALargeScreenAndTheStoredPanelModeElsewhere)
{
    struct Row {
        bool largeScreen;
        const char* style;
        const char* mode;
        WebSidebarNavStyle navStyle;
        WebSidebarPanelMode panelMode;
    };
    // On a large screen the style decides and the stored mode is ignored: "rail" with "full" still
    // gives half, "search" with "half" still gives full. Elsewhere the style is ignored and reads
    // classic, and the stored mode counts, where an unknown word such as "other" falls back to
    // full.
    for (const Row& row : {Row{true, "rail", "full", WebSidebarNavStyle::railFlyout, WebSidebarPanelMode::half},
                           Row{true, "search", "half", WebSidebarNavStyle::searchExpanded, WebSidebarPanelMode::full},
                           Row{false, "rail", "half", WebSidebarNavStyle::classic, WebSidebarPanelMode::half},
                           Row{false, "rail", "other", WebSidebarNavStyle::classic, WebSidebarPanelMode::full}}) {
        // All three values have to be in place before the controller is constructed, because it
        // works out the style and the mode at that moment.
        AppPlateform::isWebOrDesktopPlateform = row.largeScreen;
        HiveService::putString(Keys::navStyle, QString::fromUtf8(row.style));
        HiveService::putString(Keys::panelMode, QString::fromUtf8(row.mode));
        PrimaryAndSecondaryMenuWidgetForWebController sidebar;
        EXPECT_EQ(sidebar.navStyle(), row.navStyle) << row.style << " " << row.mode;
        EXPECT_EQ(sidebar.panelMode(), row.panelMode) << row.style << " " << row.mode;
    }
}

TEST_F(SidebarTest, AStoredExpansionIsTakenOnlyWhenItFitsTheRestoredMenus)
{
    // Two entries decode and the third does not, so two top menus are restored. The expansion list
    // is measured against those two, not against the three stored strings.
    HiveService::putStringList(Keys::topMenus,
                               {QString::fromUtf8(R"({"id":"A","items":[]})"), QString::fromUtf8(R"({"id":"B","items":[]})"),
                                QStringLiteral("not a menu")});
    struct Row {
        QStringList stored;
        std::vector<bool> restored;
    };
    // Two flags fit the two menus and are taken as they are. One flag or three do not fit, and the
    // whole list is replaced by false for each menu; no part of it is used.
    for (const Row& row :
         {Row{{"false", "true"}, {false, true}}, Row{{"true"}, {false, false}}, Row{{"true", "true", "true"}, {false, false}}}) {
        HiveService::putStringList(Keys::expandedStates, row.stored);
        PrimaryAndSecondaryMenuWidgetForWebController sidebar;
        EXPECT_EQ(ids(sidebar.topMenus()), (QStringList{"A", "B"})); // the entry that does not decode is dropped
        EXPECT_EQ(sidebar.expandedStates(), row.restored) << row.stored.join(',').toStdString();
    }
}

TEST_F(SidebarTest, ARestoredLowerEntryIsSelectedWhenNoOtherSelectionWasStored)
{
    {
        PrimaryAndSecondaryMenuWidgetForWebController sidebar;
        sidebar.prepareMenus(businessMenus(), {});
        go("/team/manage");
        sidebar.syncMenuSelectionWithCurrentRoute();
        // The route sync alone does not store the menu lists. Without this save the restarted
        // controller would have no lower entry to select.
        sidebar.saveMenuStateToStorage();
    }
    // Blanks the general selection but leaves the lower entry's own key, selectedBottomMenu, in
    // place, so the restart has to fall back on that one.
    HiveService::putString(Keys::selectedChildItem, QString());
    PrimaryAndSecondaryMenuWidgetForWebController restarted;
    EXPECT_EQ(restarted.selectedChildItem(), QStringLiteral("ID_BD_MANAGE_ROLES"));
    EXPECT_EQ(restarted.selectedSectionIndex(), -1);
}

TEST_F(SidebarTest, HoverIsAppliedAfterTheFrameAndOnlyWhenItChanges)
{
    PrimaryAndSecondaryMenuWidgetForWebController sidebar;
    int parentNotices = 0;
    int childNotices = 0;
    // Subscribing does not call back with the current value, so the counter starts at 0 and counts
    // changes only.
    fw::Subscription parent = sidebar.hoveredParentIndex.subscribe([&](const int&) { ++parentNotices; });
    fw::Subscription child = sidebar.hoveredChildMap.subscribe([&](const std::map<int, int>&) { ++childNotices; });

    sidebar.setHoveredParentIndex(2);
    EXPECT_EQ(sidebar.hoveredParentIndex(), 0); // not while the rows are being built
    settle();
    EXPECT_EQ(sidebar.hoveredParentIndex(), 2);
    sidebar.setHoveredParentIndex(2);
    settle();
    // The second call asked for the value already held, so one notice came from two calls.
    EXPECT_EQ(parentNotices, 1);

    struct Step {
        int group, row;
        std::map<int, int> map;
        int notices;
    };
    // The notices add up over the steps: 1 after the first, still 1 after the repeat, then 2 and
    // 3. A row of -1 is stored as a value of its own and does not remove the group. Setting group
    // 0 leaves the entry of group 1 in place.
    for (const Step& step : {Step{1, -1, {{1, -1}}, 1}, // an absent entry differs from every value
                             Step{1, -1, {{1, -1}}, 1}, // the value held: nothing
                             Step{1, 3, {{1, 3}}, 2}, Step{0, 0, {{0, 0}, {1, 3}}, 3}}) {
        sidebar.setSidebarChildRowHover(step.group, step.row);
        settle();
        EXPECT_EQ(sidebar.hoveredChildMap(), step.map);
        EXPECT_EQ(childNotices, step.notices);
    }
    // Hover reaches the box only with the next save.
    EXPECT_FALSE(HiveService::getInt(Keys::hoveredParentIndex).has_value());
    sidebar.persistMenuSelectionOnly();
    EXPECT_EQ(HiveService::getInt(Keys::hoveredParentIndex), 2);
    // The group numbers become JSON strings, in ascending order.
    EXPECT_EQ(HiveService::getString(Keys::hoveredChildMap), QStringLiteral(R"({"0":0,"1":3})"));
}

TEST_F(SidebarTest, TheScrollOffsetComesFromTheOneAttachedListAndJumpsBackClamped)
{
    PrimaryAndSecondaryMenuWidgetForWebController sidebar;
    settle();
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 500);
    // With no list attached there is no offset to read, so the result is empty rather than 0.
    EXPECT_FALSE(sidebar.getSafeScrollPosition().has_value());
    fw::Subscription attached = sidebar.menuScrollController()->attach(&bar);

    bar.setValue(120);
    EXPECT_EQ(sidebar.scrollPosition, 120.0); // followed in memory only
    EXPECT_FALSE(HiveService::getDouble(Keys::scrollPosition).has_value());
    // Following the bar changes the member alone; this call is what puts the offset into the box.
    sidebar.saveScrollPosition();
    EXPECT_EQ(HiveService::getDouble(Keys::scrollPosition), 120.0);

    // The target is held to the bar's range of 0 to 500: 900 ends at 500 and -5 at 0. The
    // remembered offset is the one reached, not the one asked for.
    sidebar.safeJumpTo(900);
    EXPECT_EQ(bar.value(), 500);
    EXPECT_EQ(sidebar.scrollPosition, 500.0);
    sidebar.safeJumpTo(-5);
    EXPECT_EQ(bar.value(), 0);

    // A second list: neither is read, and nothing jumps.
    bar.setValue(300);
    QScrollBar second(Qt::Vertical);
    second.setRange(0, 500);
    second.setValue(20);
    // With two lists attached it is unclear whose offset counts, so reading gives nothing and the
    // jump below moves neither bar.
    fw::Subscription attachedSecond = sidebar.menuScrollController()->attach(&second);
    EXPECT_FALSE(sidebar.getSafeScrollPosition().has_value());
    sidebar.safeJumpTo(10);
    EXPECT_EQ(bar.value(), 300);
    EXPECT_EQ(second.value(), 20);

    // The repair keeps the newest list and carries the first one's offset over to it.
    sidebar.scheduleMenuScrollRepairAfterFrame();
    settle();
    EXPECT_EQ(sidebar.menuScrollController()->clientCount(), 1);
    // The second list stood at 20 and takes over the 300 of the first, so the user's place is kept
    // when one list replaces another.
    EXPECT_EQ(second.value(), 300);
    EXPECT_EQ(sidebar.scrollPosition, 300.0);
    bar.setValue(0);
    EXPECT_EQ(sidebar.scrollPosition, 300.0); // the detached list is no longer followed
}

TEST_F(SidebarTest, ASelectionSaveIsOneTransactionThatLandsWholeOrNotAtAll)
{
    PrimaryAndSecondaryMenuWidgetForWebController sidebar;
    sidebar.prepareMenus(businessMenus(), {});
    go("/pos/items");
    sidebar.syncMenuSelectionWithCurrentRoute();
    // The point of sale has to be on disk before the box is made to refuse anything, since this is
    // the state the restart must find again.
    ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));

    // Another connection makes the box refuse one of the keys the next save writes late (the
    // groups' child picks), so committing that save fails part-way through.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(boxFile()).constData(), &db), SQLITE_OK);
    ASSERT_TRUE(HiveService::cipher());
    // Records are keyed by a digest of the key's name, not by the name itself, so the trigger
    // needs the box's own cipher to hit the right record. The digest is written as a hexadecimal
    // blob literal.
    const QByteArray trigger = "CREATE TRIGGER refuse_child_map BEFORE INSERT ON records WHEN NEW.id = x'"
        + HiveService::cipher()->nameDigest(Keys::selectedChildMap.toUtf8()).toHex()
        + "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    ASSERT_EQ(sqlite3_exec(db, trigger.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the next save, so that the save fails because of the trigger and not because
    // of this second connection.
    sqlite3_close(db);

    go("/app/orders/history");
    // Moves the selection from index 1 to index 2 and gives the child map its first pair, so the
    // refused record is part of this save.
    sidebar.syncMenuSelectionWithCurrentRoute();
    // The default is true here, the reverse of the other flushes: an await without a result must
    // not pass for the failure that is expected.
    EXPECT_FALSE(testsupport::await(HiveService::flush()).value_or(true));

    // A restart finds the earlier selection whole: none of the keys written before the refused
    // one reached the disk either.
    HiveServiceProbe::reset();
    ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
    EXPECT_EQ(HiveService::getString(Keys::selectedChildItem), QStringLiteral("ID_BD_POS"));
    // All four values belong to the earlier save: index 1 and not 2, every group closed, and a
    // child map stored as an empty object. Had the save been split, the id or the index could
    // already name the orders history while the child map was still the old one.
    EXPECT_EQ(HiveService::getInt(Keys::selectedSectionIndex), 1);
    EXPECT_EQ(HiveService::getStringList(Keys::expandedStates), (QStringList{"false", "false", "false"}));
    EXPECT_EQ(HiveService::getString(Keys::selectedChildMap), QStringLiteral("{}"));
}

} // namespace sidebar_menu_controller_test
