/*
 * Assembles the console's shell around a page: a header and sidebar column on web and desktop, the
 * small layout elsewhere. The sidebar controller is the shared state: the header's button toggles
 * it, the column reads its fields, and menu taps go back to it. The menus are requested later,
 * through prepareMenusAfterFrame(), which also rebuilds the column when the signed-in user's role
 * has changed.
 */
#include "app/shell/frame/system_admin_web_app_main_layout.h"

#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/session.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/frame/web_shell_side_menu_column.h"
#include "framework/async.h"
#include "framework/log.h"

#include <QtCore/QPointer>

// A null top bar controller stands for none; the other constructor does all the building.
SystemAdminWebAppMainLayout::SystemAdminWebAppMainLayout(QWidget* page, QWidget* parent)
    : SystemAdminWebAppMainLayout(nullptr, page, parent)
{}

SystemAdminWebAppMainLayout::SystemAdminWebAppMainLayout(std::shared_ptr<TopBarMenuController> topBarMenu, QWidget* page,
                                                         QWidget* parent)
    : WebShellLayoutBase(parent)
{
    setObjectName(QStringLiteral("systemAdminWebAppMainLayout"));
    // The small layout gets no sidebar controller and builds no column, so m_subtitle is not set
    // on this path.
    if (!AppPlateform::isWebOrDesktopPlateform) {
        buildSmall(nullptr, false);
    } else {
        auto controller = systemAdminSidebarController();
        LoggedInHeaderOptions options;
        options.topBarMenu = std::move(topBarMenu);
        options.showWebSidebarMenuButton = true;
        options.showBottomBorder = false;
        options.embedInWebShellTopBand = true;
        options.onWebSidebarMenuToggle = [controller] { controller->toggleSidebar(); };
        options.showRegisterNewAccountContent = false;
        options.onRegisterNewAccountClick = [] {};
        buildLarge(new CustomHeaderForLoggedInUser(options), buildColumn(), controller->sidebarOpen, controller);
    }
    pageSlot()->setObjectName(QStringLiteral("consoleShellPageSlot"));
    holdPage(page);
}

QString SystemAdminWebAppMainLayout::consoleUserSubtitle()
{
    const QString role = Session::getLoggedInUser().role.trimmed();
    // A role that is empty or only blanks falls back to the general title, so the line under the
    // name is never blank.
    return role.isEmpty() ? QStringLiteral("Platform Admin") : role;
}

QWidget* SystemAdminWebAppMainLayout::buildColumn()
{
    auto controller = systemAdminSidebarController();
    // Remembered so that prepareMenusAfterFrame() can tell whether the column still shows the
    // current user's role.
    m_subtitle = consoleUserSubtitle();
    WebShellSideMenuInputs inputs;
    // The inputs hold addresses of the controller's own fields, not copies, so the column follows
    // their changes and the controller must outlive it.
    inputs.topMenus = &controller->topMenus;
    inputs.bottomMenus = &controller->bottomMenus;
    inputs.selectedMenuId = &controller->selectedMenuId;
    inputs.sidebarOpen = &controller->sidebarOpen;
    inputs.menusLoaded = &controller->menusLoaded;
    inputs.onParentMenuTap = [controller](const DashboardMenuItemParent& entry) { controller->handleParentMenuClick(entry); };
    inputs.onChildMenuTap = [controller](const DashboardMenuItem& entry) { controller->handleMenuClick(entry); };
    inputs.userSubtitle = m_subtitle;
    auto* column = new WebShellSideMenuColumn(std::move(inputs));
    column->setObjectName(QStringLiteral("consoleSidebarColumn"));
    return column;
}

void SystemAdminWebAppMainLayout::prepareMenusAfterFrame()
{
    // Only the large layout has a column to replace and menus to fill.
    if (!AppPlateform::isWebOrDesktopPlateform)
        return;
    // The shell outlives sign-outs: another user's role must not stay under the name.
    if (consoleUserSubtitle() != m_subtitle)
        replaceSidebarColumn(buildColumn());
    // Deferred until after the frame, so preparing the menus does not hold up showing the shell. A
    // standard exception is logged and goes no further, leaving the page usable without its menus.
    fw::afterFrame(this, [] {
        try {
            ensureSystemAdminSidebarMenus();
        } catch (const std::exception& error) {
            qCWarning(lcUi).noquote() << "SystemAdminWebAppMainLayout: console menus not prepared:" << error.what();
        }
    });
}
