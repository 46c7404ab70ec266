/*
 * Keeps the console sidebar's menus, selection and open state, and turns clicks on entries into
 * navigation. Two lookup tables link routes and menu ids, one for each direction: the first
 * derives the selection from the current route, the second finds the screen for a clicked entry.
 * Building the menus fills both blocks, then re-derives the selection, then raises the revision
 * for views that watch it. Clicks set the selection first and then go through one shared
 * navigation function, which handles the dashboard, settings and logout entries itself before it
 * consults the table. The controller is created on first request and kept in the registry.
 */
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/navigation_items_content.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/constants/routes.h"
#include "app/core/storage/hive_service.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/registry.h"

#include <stdexcept>
#include <utility>

namespace sasidebar {

// A row refers to the route text instead of copying it, so each row must name a QString that
// outlives the table, such as a Routes constant. A temporary here would leave a dangling
// reference.
struct RouteMenu {
    const QString& route;
    QString menuId;
};

// Which console entry each console route belongs to (a detail screen belongs to its listing);
// a route not listed keeps the entry chosen before.
const std::vector<RouteMenu>& routeMenus()
{
    // Several routes may share an entry: BUSINESS_LISTING_FOR_APPROVAL and
    // BUSINESS_DETAIL_STATISTICS both select BUSINESS_APPROVALS, so the listing stays highlighted
    // while its detail is open.
    static const std::vector<RouteMenu> table = {
        {Routes::SYSTEM_ADMIN_DASHBOARD, QStringLiteral("ID_SA_PARENT_DASHBOARD")},
        {Routes::BUSINESS_LISTING_FOR_APPROVAL, QStringLiteral("BUSINESS_APPROVALS")},
        {Routes::BUSINESS_DETAIL_STATISTICS, QStringLiteral("BUSINESS_APPROVALS")},
        {Routes::PRODUCT_LISTING_FOR_APPROVAL, QStringLiteral("PRODUCTS_APPROVALS")},
        {Routes::ALL_ORDERS_LISTING, QStringLiteral("ALL_ORDERS_LISTING")},
        {Routes::INDIVIDUAL_BUSINESS_USERS_DESKTOP, QStringLiteral("ALL_USERS")},
        {Routes::SUPPORT_ORDERS_BY_BUSINESS, QStringLiteral("CS_ORDERS_BY_BUSINESS")},
        {Routes::LEADS, QStringLiteral("LEADS")},
        {Routes::MANAGE_APP_CONFIG, QStringLiteral("MANAGE_APP_CONFIG")},
        {Routes::ENTERPRISE_TOOLS, QStringLiteral("ENTERPRISE_TOOLS")},
        {Routes::LOYALTY_SETTINGS_GLOBAL, QStringLiteral("MANAGE_LOYALTY_SETTINGS")},
        {Routes::SA_PLATFORM_TEAM, QStringLiteral("SA_PLATFORM_TEAM")},
        {Routes::SA_ROLE_ALLOCATIONS, QStringLiteral("SA_ROLE_ALLOCATIONS")},
        {Routes::SA_ROLE_PERMISSIONS, QStringLiteral("SA_ROLE_PERMISSIONS")},
        {Routes::SETTING_SCREEN_OPTIONS, QStringLiteral("ID_SA_PARENT_SETTINGS")},
    };
    return table;
}

// The screen each console entry opens by pushing its route.
const std::vector<RouteMenu>& menuRoutes()
{
    // Not the mirror image of routeMenus. The dashboard and settings entries have no row because
    // navigateForMenuId handles them, and the bulk upload and product form entries appear only
    // here, so their highlight comes from the click and not from the route. A new entry that needs
    // both directions needs a row in both tables.
    static const std::vector<RouteMenu> table = {
        {Routes::BUSINESS_LISTING_FOR_BULK_UPLOAD, QStringLiteral("BUSINESS_LISTING_FOR_BULK_UPLOAD")},
        // The product form settings have a screen of their own here.
        {Routes::PATH_PRODUCT_FORM_CONFIG, QStringLiteral("PRODUCT_FORM_CONFIG")},
        {Routes::BUSINESS_LISTING_FOR_APPROVAL, QStringLiteral("BUSINESS_APPROVALS")},
        {Routes::LOYALTY_SETTINGS_GLOBAL, QStringLiteral("MANAGE_LOYALTY_SETTINGS")},
        {Routes::MANAGE_APP_CONFIG, QStringLiteral("MANAGE_APP_CONFIG")},
        {Routes::ENTERPRISE_TOOLS, QStringLiteral("ENTERPRISE_TOOLS")},
        {Routes::PRODUCT_LISTING_FOR_APPROVAL, QStringLiteral("PRODUCTS_APPROVALS")},
        {Routes::ALL_ORDERS_LISTING, QStringLiteral("ALL_ORDERS_LISTING")},
        {Routes::SUPPORT_ORDERS_BY_BUSINESS, QStringLiteral("CS_ORDERS_BY_BUSINESS")},
        {Routes::LEADS, QStringLiteral("LEADS")},
        {Routes::INDIVIDUAL_BUSINESS_USERS_DESKTOP, QStringLiteral("ALL_USERS")},
        {Routes::SA_PLATFORM_TEAM, QStringLiteral("SA_PLATFORM_TEAM")},
        {Routes::SA_ROLE_ALLOCATIONS, QStringLiteral("SA_ROLE_ALLOCATIONS")},
        {Routes::SA_ROLE_PERMISSIONS, QStringLiteral("SA_ROLE_PERMISSIONS")},
    };
    return table;
}

QString currentRoute()
{
    const fw::Navigator* navigator = fw::Navigator::root();
    return navigator ? navigator->currentRoute() : QString();
}

} // namespace sasidebar

SystemAdminSidebarMenuController::SystemAdminSidebarMenuController()
{
    // Only the exact text "false" collapses: an absent or odd value keeps the sidebar open.
    if (HiveService::getString(kSidebarOpenKey).value_or(QString()) == QStringLiteral("false"))
        sidebarOpen.set(false);
}

QString SystemAdminSidebarMenuController::menuIdForRoute(const QString& route)
{
    // The first matching row wins. The empty result for an unknown route tells
    // syncMenuSelectionWithCurrentRoute to keep the selection.
    for (const auto& row : sasidebar::routeMenus())
        if (row.route == route)
            return row.menuId;
    return {};
}

QString SystemAdminSidebarMenuController::routeForMenuId(const QString& menuId)
{
    for (const auto& row : sasidebar::menuRoutes())
        if (row.menuId == menuId)
            return row.route;
    return {};
}

void SystemAdminSidebarMenuController::prepareMenus()
{
    jsonio::ReadStatus status;
    const DashboardMenus menus = NavigationItemsContent::getInstance().prepareSystemAdminDashboardMenus(status);
    // Tested before installMenus touches any observable value, so views do not see a half-built
    // menu. The exception also carries the reader's message up through
    // ensureSystemAdminSidebarMenus.
    if (!status.ok())
        throw std::runtime_error(status.message().toStdString());
    installMenus(menus);
}

void SystemAdminSidebarMenuController::installMenus(const DashboardMenus& menus)
{
    std::vector<DashboardMenuItemParent> top;
    std::vector<DashboardMenuItemParent> bottom;
    // Only the exact text "bottom" selects the lower block; any other value, an empty one
    // included, goes to the upper. Menus with showIn "top", "bottom" and "" give two upper entries
    // and one lower, each block in the order received. The key is not used.
    for (const auto& [key, menu] : menus)
        (menu.showIn == QStringLiteral("bottom") ? bottom : top).push_back(menu);
    // Worked out before the moves below, which take the contents of both vectors. An empty menu
    // set therefore counts as not loaded, even when the build succeeded.
    menusLoaded.set(!top.empty() || !bottom.empty());
    topMenus.set(std::move(top));
    bottomMenus.set(std::move(bottom));
    syncMenuSelectionWithCurrentRoute();
    // Raised last, so a view rebuilding on this change reads the new lists and the matching
    // selection.
    revision.set(revision() + 1);
}

void SystemAdminSidebarMenuController::syncMenuSelectionWithCurrentRoute()
{
    // Without a navigator, or on a route missing from the table, the id is empty and the earlier
    // selection stands. This keeps an entry highlighted while a screen that belongs to none is
    // open.
    const QString id = menuIdForRoute(sasidebar::currentRoute());
    if (!id.isEmpty())
        selectedMenuId.set(id);
}

void SystemAdminSidebarMenuController::handleMenuClick(const DashboardMenuItem& entry)
{
    // Tested before the selection changes, so a refused click leaves the highlight on the entry
    // chosen before.
    if (!PlatformRolePermissions::hasMenuAccess(entry.id)) {
        fw::toastError(QStringLiteral("You do not have access to this section."));
        return;
    }
    selectedMenuId.set(entry.id);
    navigateForMenuId(entry.id);
}

void SystemAdminSidebarMenuController::handleParentMenuClick(const DashboardMenuItemParent& entry)
{
    // The menu builder only hands out groups the role is allocated, so no access test here.
    if (!entry.isActionable)
        return;
    // Set before navigating and independent of it, so an entry that opens no screen is still
    // highlighted.
    selectedMenuId.set(entry.id);
    navigateForMenuId(entry.id);
}

void SystemAdminSidebarMenuController::toggleSidebar()
{
    // Flipped first, then stored: an open sidebar becomes false and writes "false", the one text
    // the constructor reads as collapsed.
    sidebarOpen.set(!sidebarOpen());
    HiveService::putString(kSidebarOpenKey, sidebarOpen() ? QStringLiteral("true") : QStringLiteral("false"));
}

void SystemAdminSidebarMenuController::navigateForMenuId(const QString& menuId)
{
    fw::Navigator* navigator = fw::Navigator::root();
    // The dashboard replaces the current route, while table entries are pushed on top of it.
    // Clicking it when it is already open does nothing, so it is not opened a second time.
    if (menuId == kDashboardId) {
        if (navigator && navigator->currentRoute() != Routes::SYSTEM_ADMIN_DASHBOARD)
            navigator->offNamed(Routes::SYSTEM_ADMIN_DASHBOARD);
        return;
    }
    if (menuId == QStringLiteral("ID_SA_PARENT_SETTINGS")) {
        // Started without waiting, because the click handler is an ordinary function and cannot
        // await the settings screen.
        fw::spawn([] { return NavHandlingUtils::goToSettingsScreen(); }, QStringLiteral("console settings"));
        return;
    }
    if (menuId == QStringLiteral("ID_SA_PARENT_LOGOUT")) {
        if (const auto prompt = fw::Registry::instance().find<ConsoleLogoutPrompt>())
            prompt->confirmLogout();
        return;
    }
    // An entry without a screen of its own is only selected.
    const QString route = routeForMenuId(menuId);
    if (!route.isEmpty() && navigator)
        navigator->toNamed(route);
}

std::shared_ptr<SystemAdminSidebarMenuController> systemAdminSidebarController()
{
    auto& registry = fw::Registry::instance();
    // Looking up before creating keeps a single instance, so every caller shares the same menus
    // and selection.
    if (auto existing = registry.find<SystemAdminSidebarMenuController>())
        return existing;
    fw::Registry::PutOptions options;
    options.permanent = true;
    return registry.put<SystemAdminSidebarMenuController>(std::make_shared<SystemAdminSidebarMenuController>(), options);
}

void ensureSystemAdminSidebarMenus()
{
    systemAdminSidebarController()->prepareMenus();
}
