// The large-screen shells as the program's page frame: which shell a page is shown in (by its
// route's shell kind, the signed-in role and profile), the business shell's sidebar box and rule
// following the sidebar's open state, and the shells and their sidebars staying while pages
// change inside them.
#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/navigation_items_content.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/shell/frame/system_admin_web_app_main_layout.h"
#include "app/shell/frame/system_admin_web_shell.h"
#include "app/shell/frame/web_app_main_layout.h"
#include "app/shell/frame/web_shell_page_frame.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"
#include "app/shell/frame/top_bar_quick_options.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/routes/app_pages.h"
#include "app/shell/service_wiring.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "framework/registry.h"
#include "app/theme/theme_state.h"
#include "app/theme/theme_tokens.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/overlay_host_probe.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>

#include <functional>
#include <set>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace web_shell_test {

// A page of a screen, with its route's name as its title.
QWidget* shellTestPage(const fw::RouteContext& ctx)
{
    auto* page = new QLabel(ctx.name);
    page->setObjectName(QStringLiteral("page:") + ctx.name);
    page->setAlignment(Qt::AlignCenter);
    page->setStyleSheet(QStringLiteral("font-size:22px; color:#64748B;"));
    return page;
}

// What the header's menu button reaches: the business sidebar's toggle.
struct ShellTestTopBar final : TopBarMenuController {
    const fw::Rx<bool>& menusPrepared() const override { return flag; }
    const fw::Rx<bool>& resolvingMenus() const override { return flag; }
    const fw::Rx<std::vector<DashboardMenuItemParent>>& topMenus() const override { return menus; }
    const fw::Rx<QString>& selectedMenuId() const override { return selected; }
    void handleParentMenuClick(const DashboardMenuItemParent&) override {}
    void handleMenuClick(const DashboardMenuItem&) override {}
    void toggleSidebar() override { primarySecondaryMenusWebController()->toggleSidebar(); }
    fw::Rx<bool> flag;
    fw::Rx<std::vector<DashboardMenuItemParent>> menus;
    fw::Rx<QString> selected;
};

class WebShellFrame : public testsupport::ScreenTest {
protected:
    WebShellFrame() : m_wasLarge(AppPlateform::isWebOrDesktopPlateform)
    {
        AppPlateform::isWebOrDesktopPlateform = true;
        EXPECT_TRUE(m_dir.isValid());
        EXPECT_TRUE(testsupport::openTestBox(m_secure, m_dir.path() + QStringLiteral("/appdata")));
        wireAppServices(); // the session as the program reads it, from the box
        struct Row {
            const char* path;
            WebShellKind shell;
        };
        for (const Row& row :
             {Row{"/welcome", WebShellKind::none}, Row{"/orders", WebShellKind::business}, Row{"/stock", WebShellKind::business},
              Row{"/settings", WebShellKind::roleAware}, Row{"/admin/leads", WebShellKind::console},
              Row{"/dashboard", WebShellKind::business}, Row{"/reports/salesHistory", WebShellKind::business}})
            navigator().routes().add({.path = QString::fromUtf8(row.path),
                                      .title = QString::fromUtf8(row.path),
                                      .page = shellTestPage,
                                      .frameSlot = webShellSlotName(row.shell)});
        navigator().routes().setUnknownRoute(AppPages::unknownRoute());
        host().setPageFrame(&webShellPageFrame);
    }
    ~WebShellFrame() override
    {
        applyAppTheme(false, false);
        Session::resetForTests();
        HiveServiceProbe::reset();
        AppPlateform::isWebOrDesktopPlateform = m_wasLarge;
    }

    static void signIn(const QString& role, bool businessProfile)
    {
        User user = User::empty();
        user.id = QStringLiteral("u1");
        // The cashier has a name of their own, so the pictures tell the two sessions apart.
        user.name = role == QStringLiteral("CASHIER") ? QStringLiteral("Omar Rahim") : QStringLiteral("Hina Baig");
        user.role = role;
        Session::storeLoggedInUser(user);
        Session::userLoginInState().set(true);
        if (businessProfile) {
            Business business = Business::empty(BusinessConfigDefaults::builtIn());
            business.id = QStringLiteral("b1");
            business.name = QStringLiteral("Saffron House");
            business.businessType = QStringLiteral("RESTAURANT");
            SharedPrefQuery::setBusinessAsDefault(business);
        }
    }
    // The signed-in role's business menus, installed in the business sidebar.
    static void installRoleMenus()
    {
        Business business = BusinessContext::getDefaultBusiness();
        jsonio::ReadStatus status;
        const DashboardMenus menus = NavigationItemsContent::getInstance().prepareBusinessDashboardMenus(business, status);
        EXPECT_TRUE(status.ok()) << status.message().toStdString();
        EXPECT_FALSE(menus.empty());
        primarySecondaryMenusWebController()->prepareMenus(menus, {});
    }

    // Opens the "Sales & service" flyout of the business sidebar; returns its entries' ids.
    QStringList openSalesFlyout()
    {
        click(QStringLiteral("sidebarRow_ID_BD_PARENT_SALES_AND_SERVICE"));
        QStringList ids;
        if (QWidget* flyout = find(QStringLiteral("sidebarFlyout")))
            for (QWidget* entry : flyout->findChildren<QWidget*>())
                if (entry->objectName().startsWith(QLatin1String("sidebarFlyoutEntry_")))
                    ids << entry->objectName().mid(int(qstrlen("sidebarFlyoutEntry_")));
        return ids;
    }
    void closeFlyout() { click(QStringLiteral("sidebarRow_ID_BD_PARENT_SALES_AND_SERVICE")); }

    void go(const QString& path)
    {
        navigator().toNamed(path);
        settle();
    }
    QWidget* topPage() { return navigator().widget(navigator().top()->id); }
    // "business", "console" or "bare": the shell around the top page.
    std::string shellAroundTopPage()
    {
        QWidget* slot = fw::OverlayHostProbe::currentPageSlot(host());
        if (!slot)
            return "no page";
        if (slot->objectName() == QLatin1String("businessShellPageSlot"))
            return "business";
        if (slot->objectName() == QLatin1String("consoleShellPageSlot"))
            return "console";
        return slot->objectName() == QLatin1String("pageSlot") ? "bare" : slot->objectName().toStdString();
    }
    // The shells in the frame (they have no meta-object of their own, so findChild cannot tell them).
    template <typename Shell>
    std::vector<Shell*> shells()
    {
        std::vector<Shell*> found;
        for (QWidget* w : fw::OverlayHostProbe::pageFrame(host())->findChildren<QWidget*>())
            if (auto* shell = dynamic_cast<Shell*>(w))
                found.push_back(shell);
        return found;
    }
    template <typename Shell>
    Shell* onlyShell()
    {
        const std::vector<Shell*> found = shells<Shell>();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }
    WebShellLayoutBase* business() { return onlyShell<WebAppMainLayout>(); }
    // The theme switch as the program makes it (palette, colours and mode together).
    void setDark(bool dark)
    {
        applyAppTheme(false, dark);
        settle();
    }

private:
    bool m_wasLarge;
    QTemporaryDir m_dir;
    InMemorySecureStore m_secure;
};

// Menus swap the page, not the shell: the business shell and its sidebar column are the same
// widgets on every business page, a page without a shell sits alone in the frame's area, and
// the shell comes back around the next business page.
TEST_F(WebShellFrame, TheBusinessShellAndItsSidebarStayWhilePagesChange)
{
    signIn(QStringLiteral("CASHIER"), true);
    struct Step {
        const char* path;
        const char* shell;
    };
    QPointer<WebShellLayoutBase> shell;
    QPointer<QWidget> column;
    for (const Step& step : {Step{"/welcome", "bare"}, Step{"/orders", "business"}, Step{"/stock", "business"},
                             Step{"/welcome", "bare"}, Step{"/orders", "business"}}) {
        SCOPED_TRACE(step.path);
        go(QString::fromUtf8(step.path));
        EXPECT_EQ(shellAroundTopPage(), step.shell);
        EXPECT_TRUE(topPage()->isVisible());
        EXPECT_EQ(topPage()->geometry(), fw::OverlayHostProbe::currentPageSlot(host())->rect()) << "the page fills its slot";
        if (std::string(step.shell) != "business")
            continue;
        if (!shell) {
            shell = business();
            column = shell->sidebarColumn();
        }
        EXPECT_EQ(business(), shell.data());
        EXPECT_EQ(shell->sidebarColumn(), column.data()) << "the same sidebar column";
        EXPECT_TRUE(shell->isVisible());
    }
    EXPECT_EQ(shells<WebAppMainLayout>().size(), 1u);
    EXPECT_EQ(shells<SystemAdminWebAppMainLayout>().size(), 0u) << "built only when needed";
}

// Collapsing the business sidebar moves the vertical rule from 300 − 1 to 94 − 1 (scaled) and
// widens the page by the difference; opening it moves both back.
TEST_F(WebShellFrame, CollapsingTheSidebarMovesTheRuleAndWidensThePage)
{
    signIn(QStringLiteral("SUPER_ADMIN"), true);
    installRoleMenus();
    go(QStringLiteral("/orders"));
    ASSERT_EQ(shellAroundTopPage(), "business");
    WebShellLayoutBase* shell = business();
    ASSERT_NE(shell, nullptr);
    auto controller = primarySecondaryMenusWebController();
    ASSERT_TRUE(controller->sidebarOpen());
    const int open = WebShellLayoutBase::sidebarWidthFor(true);
    const int closed = WebShellLayoutBase::sidebarWidthFor(false);
    ASSERT_GT(open, closed);

    const QRect openRule = shell->verticalRule()->geometry();
    const int openPage = topPage()->width();
    EXPECT_EQ(
        openRule,
        QRect(open - 1, WebShellSpacing::webTopBandHeight() + 1, 1, shell->height() - WebShellSpacing::webTopBandHeight() - 1));
    EXPECT_EQ(shell->sidebarWidth(), open);
    EXPECT_EQ(topPage()->mapTo(shell, QPoint(0, 0)).x(), open + WebAppMainLayout::pageRoom())
        << "the page's content, flush at its own edge, stands the page room from the sidebar";
    screenshot(QStringLiteral("web_shell_business_owner_open_light"));
    EXPECT_EQ(openSalesFlyout().size(), 4) << "the owner's sales entries";
    screenshot(QStringLiteral("web_shell_business_owner_sales_flyout_light"));
    closeFlyout();

    // The header's menu button toggles the business sidebar (no toggle of the shell's own).
    fw::Registry::instance().put<TopBarMenuController>(std::make_shared<ShellTestTopBar>());
    click(QStringLiteral("headerSidebarMenu"));
    EXPECT_FALSE(controller->sidebarOpen());
    EXPECT_EQ(shell->verticalRule()->geometry().x(), closed - 1);
    EXPECT_EQ(shell->sidebarWidth(), closed);
    EXPECT_EQ(topPage()->width(), openPage + (open - closed));
    screenshot(QStringLiteral("web_shell_business_owner_collapsed_light"));
    setDark(true);
    screenshot(QStringLiteral("web_shell_business_owner_collapsed_dark"));

    controller->toggleSidebar();
    settle();
    EXPECT_EQ(shell->verticalRule()->geometry().x(), open - 1);
    EXPECT_EQ(topPage()->width(), openPage);
    screenshot(QStringLiteral("web_shell_business_owner_open_dark"));
}

// A business page whose title and action stand `own` inside its edges; with `band`, under a
// styled band across the page's whole width, as a day banner or a title bar runs.
QWidget* shellRoomPage(int own, bool band, const QString& titleName)
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    if (band) {
        auto* strip = new QFrame(page);
        strip->setObjectName(QStringLiteral("roomBand"));
        strip->setStyleSheet(QStringLiteral(".QFrame{background:#DCFCE7;}"));
        strip->setFixedHeight(40);
        outer->addWidget(strip);
    }
    auto* column = new QVBoxLayout;
    column->setContentsMargins(own, own, own, own);
    auto* title = new QLabel(QStringLiteral("Suppliers"), page);
    title->setObjectName(titleName);
    column->addWidget(title);
    column->addWidget(new QPushButton(QStringLiteral("Add Supplier"), page));
    column->addStretch(1);
    outer->addLayout(column, 1);
    return page;
}

// Every business page's content keeps the console's room from the sidebar and the window's right
// edge, given once by the shell: a page flush at its edge is moved in by all of it, one keeping 12 of its own by what it
// lacks, and one keeping 24 stays where it was instead of twice as far in, a band across the
// page's width aside; the room holds with the sidebar closed and when a page comes back.
TEST_F(WebShellFrame, EveryBusinessPageKeepsItsRoomFromTheSidebarOnce)
{
    signIn(QStringLiteral("SUPER_ADMIN"), true);
    installRoleMenus();
    struct Row {
        const char* path;
        int own;
        bool band;
        int fromSidebar;
    };
    const int room = WebAppMainLayout::pageRoom();
    ASSERT_EQ(room, theme::space::xxl);
    const Row rows[] = {{"/room/flush", 0, false, room},
                        {"/room/twelve", 12, false, room},
                        {"/room/wide", 24, false, 24},
                        {"/room/banded", 24, true, 24},
                        {"/room/banded-flush", 0, true, room},
                        {"/room/flush", 0, false, room}};
    const auto titleOf = [](const char* path) { return QStringLiteral("roomTitle:") + QString::fromLatin1(path); };
    std::set<std::string> added;
    for (const Row& row : rows)
        if (added.insert(row.path).second)
            navigator().routes().add({.path = QString::fromLatin1(row.path),
                                      .title = QStringLiteral("Room"),
                                      .page = [own = row.own, band = row.band, name = titleOf(row.path)](const fw::RouteContext&) {
                                          return shellRoomPage(own, band, name);
                                      },
                                      .frameSlot = webShellSlotName(WebShellKind::business)});
    const char* current = "";
    // The title's room from the sidebar and from the window's right edge.
    const auto fromSidebar = [&] {
        WebShellLayoutBase* shell = business();
        QWidget* title = find(titleOf(current));
        return shell && title ? title->mapTo(shell, QPoint(0, 0)).x() - shell->sidebarWidth() : -1;
    };
    const auto fromRightEdge = [&] {
        WebShellLayoutBase* shell = business();
        QWidget* title = find(titleOf(current));
        return shell && title ? shell->width() - title->mapTo(shell, QPoint(title->width(), 0)).x() : -1;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        current = row.path;
        go(QString::fromLatin1(row.path));
        ASSERT_EQ(shellAroundTopPage(), "business");
        EXPECT_EQ(fromSidebar(), row.fromSidebar);
        EXPECT_EQ(fromRightEdge(), row.fromSidebar);
        EXPECT_EQ(topPage()->geometry(), fw::OverlayHostProbe::currentPageSlot(host())->rect())
            << "the page fills the room it is given";
    }
    screenshot(QStringLiteral("web_shell_business_page_room_light"));
    primarySecondaryMenusWebController()->toggleSidebar();
    settle();
    EXPECT_EQ(fromSidebar(), room) << "with the sidebar closed";
    EXPECT_EQ(fromRightEdge(), room) << "with the sidebar closed";
    current = "/room/banded";
    go(QString::fromLatin1(current));
    EXPECT_EQ(fromSidebar(), 24) << "with the sidebar closed";
    setDark(true);
    screenshot(QStringLiteral("web_shell_business_page_room_collapsed_dark"));
    primarySecondaryMenusWebController()->toggleSidebar();
    settle();
}

// The sidebar follows the page however it was opened (straight through the routes here, as the
// top band's quick options and a dashboard's links do): the page's own entry is chosen once it is
// up, and a page without an entry leaves the choice where it was.
TEST_F(WebShellFrame, TheSidebarChoosesTheEntryOfThePageShown)
{
    signIn(QStringLiteral("SUPER_ADMIN"), true);
    installRoleMenus();
    auto controller = primarySecondaryMenusWebController();
    ASSERT_EQ(Routes::BUSINESS_DASHBOARD_WEB, QStringLiteral("/dashboard"));
    ASSERT_EQ(Routes::BASIC_SALES_REPORT, QStringLiteral("/reports/salesHistory"));
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* chosen;
    };
    const Step steps[] = {
        {"the dashboard", [&] { go(Routes::BUSINESS_DASHBOARD_WEB); }, "ID_BD_PARENT_DASHBOARD"},
        {"the sales history", [&] { go(Routes::BASIC_SALES_REPORT); }, "ID_BDSM_ORDERS_HISTORY"},
        {"a page without an entry", [&] { go(QStringLiteral("/orders")); }, "ID_BDSM_ORDERS_HISTORY"},
        {"back on the sales history", [&] { navigator().back(); settle(); }, "ID_BDSM_ORDERS_HISTORY"},
        {"back on the dashboard", [&] { navigator().back(); settle(); }, "ID_BD_PARENT_DASHBOARD"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(controller->selectedChildItem().toStdString(), step.chosen);
    }
    go(Routes::BASIC_SALES_REPORT);
    screenshot(QStringLiteral("web_shell_sales_history_chosen_light"));
}

TEST_F(WebShellFrame, ACashiersShellAtANarrowWindow)
{
    signIn(QStringLiteral("CASHIER"), true);
    installRoleMenus();
    go(QStringLiteral("/orders"));
    screenshot(QStringLiteral("web_shell_business_cashier_open_light"));
    EXPECT_EQ(openSalesFlyout().size(), 3) << "a cashier sees fewer sales entries than the owner";
    screenshot(QStringLiteral("web_shell_business_cashier_sales_flyout_light"));
    closeFlyout();
    window()->setFixedSize(860, 640);
    settle();
    EXPECT_EQ(navigator().top()->name, QStringLiteral("/orders")) << "resizing keeps the route";
    ASSERT_EQ(shellAroundTopPage(), "business");
    // The test page stands at its own edges, so it is moved in by the whole room on both sides.
    EXPECT_EQ(topPage()->width(), 860 - WebShellLayoutBase::sidebarWidthFor(true) - 2 * WebAppMainLayout::pageRoom());
    screenshot(QStringLiteral("web_shell_business_cashier_narrow_light"));
    primarySecondaryMenusWebController()->toggleSidebar();
    settle();
    EXPECT_EQ(topPage()->width(), 860 - WebShellLayoutBase::sidebarWidthFor(false) - 2 * WebAppMainLayout::pageRoom());
    screenshot(QStringLiteral("web_shell_business_cashier_narrow_collapsed_light"));
}

// The role-aware settings page: the platform team gets the console shell on large screens,
// everybody else the business shell; without the large-screen flag nobody gets the console.
TEST_F(WebShellFrame, TheRoleAwarePageTakesTheShellOfTheSignedInRole)
{
    struct Row {
        const char* role;
        bool largeScreen;
        const char* shell;
    };
    for (const Row& row : {Row{"SA_SUPPORT", true, "console"}, Row{"SYSTEM_ADMIN", true, "console"},
                           Row{"CASHIER", true, "business"}, Row{"SA_SUPPORT", false, "business"}}) {
        SCOPED_TRACE(std::string(row.role) + (row.largeScreen ? " large" : " small"));
        AppPlateform::isWebOrDesktopPlateform = row.largeScreen;
        signIn(QString::fromUtf8(row.role), true);
        EXPECT_EQ(resolveWebShell(WebShellKind::roleAware),
                  std::string(row.shell) == "console" ? WebShellKind::console : WebShellKind::business);
        navigator().offAllNamed(QStringLiteral("/settings"));
        settle();
        if (row.largeScreen) {
            EXPECT_EQ(shellAroundTopPage(), row.shell);
        }
    }
}

// The two phone dashboards go without the business shell on the phone: the hub, for the five
// staff roles and the roles that run the business, stands in the role shell (top bar, drawer,
// profile menu), any other role keeping the business shell; the tile dashboard heads itself with
// its own dark band and drawer button, for every role. On large screens both keep the business
// shell while a business profile is in use. Role codes are exact.
TEST_F(WebShellFrame, ThePhoneDashboardsGoWithoutTheBusinessShellOnlyWhereTheirOwnFrameStands)
{
    struct Row {
        WebShellKind requested;
        const char* role;
        bool largeScreen;
        bool businessProfile;
        WebShellKind shell;
    };
    constexpr WebShellKind hub = WebShellKind::businessUnlessRoleShell;
    constexpr WebShellKind tiles = WebShellKind::businessOnLargeScreens;
    // Signing in without a business profile keeps the one set before: that row comes first.
    const Row rows[] = {
        {tiles, "SUPER_ADMIN", true, false, WebShellKind::none},
        {hub, "CASHIER", false, true, WebShellKind::none},
        {hub, "ORDER_TAKER", false, true, WebShellKind::none},
        {hub, "ORDER_PACKAGING", false, true, WebShellKind::none},
        {hub, "DELIVERY_PERSON", false, true, WebShellKind::none},
        {hub, "ORDER_PREPARATION", false, true, WebShellKind::none},
        {hub, "SUPER_ADMIN", false, true, WebShellKind::none},
        {hub, "STORE_MANAGER", false, true, WebShellKind::none},
        {hub, "INVENTORY_MANAGER", false, true, WebShellKind::none},
        {hub, "CUSTOMER", false, true, WebShellKind::business},
        {hub, "cashier", false, true, WebShellKind::business},
        {hub, "super_admin", false, true, WebShellKind::business},
        {hub, "CASHIER", true, true, WebShellKind::business},
        {hub, "SUPER_ADMIN", true, true, WebShellKind::business},
        {tiles, "SUPER_ADMIN", false, true, WebShellKind::none},
        {tiles, "CASHIER", false, true, WebShellKind::none},
        {tiles, "CUSTOMER", false, true, WebShellKind::none},
        {tiles, "SUPER_ADMIN", true, true, WebShellKind::business},
        {tiles, "CASHIER", true, true, WebShellKind::business},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.requested == hub ? "hub " : "tiles ") + row.role + (row.largeScreen ? " large" : " small")
                     + (row.businessProfile ? "" : " no business"));
        AppPlateform::isWebOrDesktopPlateform = row.largeScreen;
        signIn(QString::fromUtf8(row.role), row.businessProfile);
        EXPECT_EQ(resolveWebShell(row.requested), row.shell);
    }
}

// The not-found page stands alone whoever opens it, a user working in a business profile too;
// its own button is the way on.
TEST_F(WebShellFrame, TheNotFoundPageStandsAloneForEveryUser)
{
    go(QStringLiteral("/no/such/screen"));
    EXPECT_EQ(navigator().top()->name, QStringLiteral("/404"));
    EXPECT_EQ(shellAroundTopPage(), "bare") << "signed out";

    signIn(QStringLiteral("CASHIER"), false);
    go(QStringLiteral("/no/such/screen"));
    EXPECT_EQ(shellAroundTopPage(), "bare") << "signed in without a business profile";

    signIn(QStringLiteral("CASHIER"), true);
    installRoleMenus();
    go(QStringLiteral("/no/such/screen"));
    EXPECT_EQ(shellAroundTopPage(), "bare") << "in a business profile";
    EXPECT_NE(find(QStringLiteral("goToDashboardButton")), nullptr);
    screenshot(QStringLiteral("web_shell_business_not_found_light"));
}

// The console shell: the console sidebar at 300 when open and 94 when closed, the role under the
// name ("Platform Admin" for an empty role), and its menus prepared after the page comes up.
TEST_F(WebShellFrame, TheConsoleShellFollowsTheConsoleSidebar)
{
    signIn(QString(), false);
    EXPECT_EQ(SystemAdminWebAppMainLayout::consoleUserSubtitle(), QStringLiteral("Platform Admin"));
    signIn(QStringLiteral("SYSTEM_ADMIN"), false);
    EXPECT_EQ(SystemAdminWebAppMainLayout::consoleUserSubtitle(), QStringLiteral("SYSTEM_ADMIN"));
    auto controller = systemAdminSidebarController();
    ASSERT_FALSE(controller->menusLoaded());
    go(QStringLiteral("/admin/leads"));
    ASSERT_EQ(shellAroundTopPage(), "console");
    auto* shell = onlyShell<SystemAdminWebAppMainLayout>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->columnSubtitle(), QStringLiteral("SYSTEM_ADMIN"));
    EXPECT_TRUE(controller->menusLoaded()) << "the console menus are prepared after the page came up";
    EXPECT_EQ(shell->sidebarWidth(), WebShellLayoutBase::sidebarWidthFor(true));
    // A console page fills the page area: from the sidebar to the window's right edge, from under
    // the top band down.
    const auto insets = [&] {
        const QRect page(topPage()->mapTo(shell, QPoint(0, 0)), topPage()->size());
        return std::pair{page.left() - shell->sidebarWidth(), shell->width() - 1 - page.right()};
    };
    EXPECT_EQ(insets(), std::pair(0, 0));
    EXPECT_EQ(topPage()->mapTo(shell, QPoint(0, 0)).y(), fw::OverlayHostProbe::currentPageSlot(host())->mapTo(shell, QPoint(0, 0)).y());
    EXPECT_EQ(topPage()->geometry(), fw::OverlayHostProbe::currentPageSlot(host())->rect())
        << "the page fills the room it is given";
    screenshot(QStringLiteral("web_shell_console_open_light"));

    click(QStringLiteral("headerSidebarMenu"));
    EXPECT_FALSE(controller->sidebarOpen());
    EXPECT_EQ(shell->sidebarWidth(), WebShellLayoutBase::sidebarWidthFor(false));
    EXPECT_EQ(shell->verticalRule()->geometry().x(), WebShellLayoutBase::sidebarWidthFor(false) - 1);
    EXPECT_EQ(insets(), std::pair(0, 0)) << "with the sidebar closed";
    setDark(true);
    screenshot(QStringLiteral("web_shell_console_collapsed_dark"));
    controller->toggleSidebar();
    settle();

    // Another platform user signs in: the column under the same shell shows their role.
    signIn(QStringLiteral("SA_FINANCE"), false);
    go(QStringLiteral("/orders"));
    go(QStringLiteral("/admin/leads"));
    EXPECT_EQ(onlyShell<SystemAdminWebAppMainLayout>(), shell);
    EXPECT_EQ(shell->columnSubtitle(), QStringLiteral("SA_FINANCE"));
}

// Without the large-screen flag the business shell is a column of the header, the alert bars and
// the page, and the console shell is the page alone; neither has a sidebar.
TEST_F(WebShellFrame, WithoutTheLargeScreenFlagTheShellsHaveNoSidebar)
{
    AppPlateform::isWebOrDesktopPlateform = false;
    signIn(QStringLiteral("SA_SUPPORT"), true);
    for (bool console : {false, true}) {
        SCOPED_TRACE(console ? "console" : "business");
        auto* page = new QLabel(QStringLiteral("Settings"));
        std::unique_ptr<WebShellLayoutBase> shell;
        if (console)
            shell = std::make_unique<SystemAdminWebAppMainLayout>(page);
        else
            shell = std::make_unique<WebAppMainLayout>(page);
        shell->resize(900, 600);
        shell->show();
        settle();
        EXPECT_EQ(shell->sidebarBox(), nullptr);
        EXPECT_EQ(shell->verticalRule(), nullptr);
        EXPECT_EQ(shell->header() != nullptr, !console);
        EXPECT_TRUE(shell->pageSlot()->isAncestorOf(page));
        EXPECT_EQ(page->width(), 900);
    }
}

} // namespace web_shell_test
