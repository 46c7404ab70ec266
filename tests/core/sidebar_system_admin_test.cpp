// The console sidebar's state: the stored open state, the split into upper and lower menus, the
// selection following the route, and what a click selects, opens or refuses.
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "app/models/user.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "app/core/secure/secure_store.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace sidebar_system_admin_test {

// Builds a parent entry from the three fields these tests vary; everything else keeps its default.
// In the split, "bottom" puts an entry in the lower menu, while "top" and an empty showIn both end
// up in the upper one.
DashboardMenuItemParent consoleMenu(const char* id, const char* showIn, bool actionable = true)
{
    DashboardMenuItemParent menu;
    menu.id = QString::fromUtf8(id);
    menu.showIn = QString::fromUtf8(showIn);
    menu.isActionable = actionable;
    return menu;
}

class ConsoleSidebarTest : public ::testing::Test {
protected:
    // The box is opened first because controllers read their stored open state from it. Routes
    // have to be registered before offAllNamed can resolve /start by name.
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
        // Each page is a bare label, so navigation can be checked without building real screens. A
        // test that navigates to a new path needs that path added here.
        for (const QString& path : {QStringLiteral("/start"), QStringLiteral("/admin/dashboard"), QStringLiteral("/admin/leads"),
                                    QStringLiteral("/business/detail-statistics"), QStringLiteral("/business/approval-listing"),
                                    QStringLiteral("/elsewhere"), QStringLiteral("/business/bulk-upload-listing"),
                                    QStringLiteral("/products/upload-bulk"), QStringLiteral("/product/form-config")})
            nav.routes().add(
                {.path = path, .title = path, .page = [](const fw::RouteInfo& info) { return new QLabel(info.name); }});
        nav.offAllNamed(QStringLiteral("/start"));
        // The root navigator is process-wide and points at a fixture member, so TearDown has to
        // clear it before the fixture goes away.
        fw::Navigator::setRoot(&nav);
        // Only error toasts are recorded; other kinds are dropped. The lambda captures this, so
        // the sink must not outlive the fixture, and the replaced sink is kept for TearDown to put
        // back.
        previousSink = fw::setFeedbackSink({.toast = [this](fw::ToastKind kind, const QString&, const QString& text) {
            if (kind == fw::ToastKind::Error)
                errors << text;
        }});
    }
    // Undoes the process-wide state so that the next test starts without this fixture's sink,
    // navigator, signed-in user or storage.
    void TearDown() override
    {
        fw::setFeedbackSink(previousSink);
        fw::Navigator::setRoot(nullptr);
        Session::resetForTests();
        HiveServiceProbe::reset();
    }
    // Starts from an empty user and sets just an id and the role. A second call within a test
    // replaces the signed-in user, which is how a test switches roles.
    static void signInAs(const QString& role)
    {
        User u = User::empty();
        u.id = QStringLiteral("u1");
        u.role = role;
        Session::storeLoggedInUser(u);
    }

    QTemporaryDir dir;
    InMemorySecureStore secure;
    // Must stay declared before nav, which is constructed with its address and, by reverse
    // destruction order, is destroyed first.
    fw::Registry registry;
    fw::Navigator nav{&registry};
    fw::FeedbackSink previousSink;
    QStringList errors;
};

TEST_F(ConsoleSidebarTest, OpenStateComesFromTheStoredTextAndTogglingStoresIt)
{
    struct Row {
        // nullopt stands for a key that is absent, which differs from any stored text.
        std::optional<QString> stored;
        bool open;
    };
    // Only the exact lowercase text "false" closes the sidebar. An absent key and "FALSE" both
    // leave it open.
    for (const Row& row : {Row{std::nullopt, true}, Row{QStringLiteral("true"), true}, Row{QStringLiteral("false"), false},
                           Row{QStringLiteral("FALSE"), true}}) {
        if (row.stored)
            HiveService::putString(SystemAdminSidebarMenuController::kSidebarOpenKey, *row.stored);
        else
            HiveService::remove(SystemAdminSidebarMenuController::kSidebarOpenKey);
        // Constructed after the key is prepared, because the row checks what a new controller
        // picks up from storage.
        SystemAdminSidebarMenuController controller;
        EXPECT_EQ(controller.sidebarOpen(), row.open) << row.stored.value_or(QStringLiteral("<absent>")).toStdString();
        controller.toggleSidebar();
        // Toggling writes normalised text whatever was there before: "FALSE" reads as open, so the
        // toggle stores "false".
        EXPECT_EQ(HiveService::getString(SystemAdminSidebarMenuController::kSidebarOpenKey),
                  row.open ? QStringLiteral("false") : QStringLiteral("true"));
        // A second, fresh controller proves the toggled state survives through storage and not
        // just in the first object.
        EXPECT_EQ(SystemAdminSidebarMenuController().sidebarOpen(), !row.open);
    }
}

TEST_F(ConsoleSidebarTest, MenusSplitByBlockInMapOrderAndLoadedWhenEitherHasOne)
{
    SystemAdminSidebarMenuController controller;
    controller.installMenus({{QStringLiteral("a"), consoleMenu("LEADS", "top")},
                             {QStringLiteral("b"), consoleMenu("ID_SA_PARENT_LOGOUT", "bottom")},
                             {QStringLiteral("c"), consoleMenu("ALL_USERS", "")}});
    // Keys a and c go up and b goes down, so the upper menu is LEADS then ALL_USERS, in key order
    // with b skipped.
    ASSERT_EQ(controller.topMenus().size(), 2u);
    EXPECT_EQ(controller.topMenus()[0].id, QStringLiteral("LEADS"));
    EXPECT_EQ(controller.topMenus()[1].id, QStringLiteral("ALL_USERS"));
    ASSERT_EQ(controller.bottomMenus().size(), 1u);
    EXPECT_TRUE(controller.menusLoaded());

    // A new install replaces the earlier menus instead of merging: the two upper entries are gone,
    // and one lower entry alone still counts as loaded.
    controller.installMenus({{QStringLiteral("b"), consoleMenu("ID_SA_PARENT_LOGOUT", "bottom")}});
    EXPECT_TRUE(controller.topMenus().empty());
    EXPECT_TRUE(controller.menusLoaded());

    controller.installMenus({});
    EXPECT_FALSE(controller.menusLoaded());
}

TEST_F(ConsoleSidebarTest, SelectionFollowsKnownRoutesAndKeepsItsValueElsewhere)
{
    struct Row {
        const char* route;
        const char* selected;
    };
    SystemAdminSidebarMenuController controller;
    // A marker no route maps to, so the first row passes only if the route really changed the
    // selection.
    controller.selectedMenuId.set(QStringLiteral("BEFORE"));
    // The rows depend on their order. /admin/leads sets LEADS, the next four routes leave it
    // untouched, and the dashboard route finally changes it.
    for (const Row& row : {Row{"/business/detail-statistics", "BUSINESS_APPROVALS"}, Row{"/admin/leads", "LEADS"},
                           Row{"/elsewhere", "LEADS"}, Row{"/business/bulk-upload-listing", "LEADS"},
                           Row{"/products/upload-bulk", "LEADS"}, Row{"/product/form-config", "LEADS"},
                           Row{"/admin/dashboard", "ID_SA_PARENT_DASHBOARD"}}) {
        nav.toNamed(QString::fromUtf8(row.route));
        // Only LEADS is installed, yet other ids are expected as selected, so the selection does
        // not require a matching installed entry.
        controller.installMenus({{QStringLiteral("a"), consoleMenu("LEADS", "top")}});
        EXPECT_EQ(controller.selectedMenuId(), QString::fromUtf8(row.selected)) << row.route;
    }
}

TEST_F(ConsoleSidebarTest, ClicksSelectAndOpenOnlyWhatTheRoleMayReach)
{
    SystemAdminSidebarMenuController controller;
    // Leaves exactly one page on the stack, the baseline for the stack sizes checked below.
    nav.offAllNamed(QStringLiteral("/admin/dashboard"));

    // The dashboard entry while the dashboard is shown only selects it.
    controller.handleParentMenuClick(consoleMenu("ID_SA_PARENT_DASHBOARD", "top"));
    EXPECT_EQ(controller.selectedMenuId(), QStringLiteral("ID_SA_PARENT_DASHBOARD"));
    EXPECT_EQ(nav.stack().size(), 1u);

    // A group that is not actionable does nothing.
    controller.handleParentMenuClick(consoleMenu("LEADS", "top", false));
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/admin/dashboard"));

    // Nobody with console rights: a child entry is refused and nothing changes.
    signInAs(QStringLiteral("CASHIER"));
    DashboardMenuItem leads;
    leads.id = QStringLiteral("LEADS");
    controller.handleMenuClick(leads);
    EXPECT_EQ(controller.selectedMenuId(), QStringLiteral("ID_SA_PARENT_DASHBOARD"));
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/admin/dashboard"));
    // The list gathers errors from the whole test so far, so this also shows that the two earlier
    // clicks raised none.
    EXPECT_EQ(errors, QStringList{QStringLiteral("You do not have access to this section.")});

    // The controller was built before either sign-in, so the same entry being accepted now shows
    // that the role is looked up at click time.
    signInAs(QStringLiteral("SYSTEM_ADMIN"));
    controller.handleMenuClick(leads);
    EXPECT_EQ(controller.selectedMenuId(), QStringLiteral("LEADS"));
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/admin/leads"));

    // From elsewhere the dashboard entry replaces the current screen.
    controller.handleParentMenuClick(consoleMenu("ID_SA_PARENT_DASHBOARD", "top"));
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/admin/dashboard"));
    // Opening leads made the stack dashboard, leads; replacing the top keeps it at two. A push
    // would give three and a full reset one.
    EXPECT_EQ(nav.stack().size(), 2u);

    // The bulk upload and the product form settings open their screens (their routes do not
    // select them, but the click does); an id without a screen is only selected.
    struct Opens {
        const char* id;
        const char* route;
    };
    for (const Opens& row : {Opens{"BUSINESS_LISTING_FOR_BULK_UPLOAD", "/business/bulk-upload-listing"},
                             Opens{"PRODUCT_FORM_CONFIG", "/product/form-config"}, Opens{"NO_SUCH_ENTRY", "/admin/dashboard"}}) {
        // Returning to the dashboard keeps rows independent, and gives the entry without a screen
        // a known route to remain on.
        nav.offAllNamed(QStringLiteral("/admin/dashboard"));
        DashboardMenuItem entry;
        entry.id = QString::fromLatin1(row.id);
        controller.handleMenuClick(entry);
        EXPECT_EQ(controller.selectedMenuId(), entry.id);
        EXPECT_EQ(nav.currentRoute(), QString::fromLatin1(row.route)) << row.id;
    }
}

} // namespace sidebar_system_admin_test
