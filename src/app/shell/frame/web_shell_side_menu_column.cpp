/*
 * Fills two sidebar widgets by describing each column in a ColumnSource and moving that into a
 * SideMenuColumnCore the widget owns. One column gets its menus, selection and open state from its
 * caller; the other gets them from the business sidebar controller and adds live unread counts.
 * State reaches the core as pointers to observables, and taps come back through the callbacks in
 * the source. The source must therefore be complete before the core is made.
 */
#include "app/shell/frame/web_shell_side_menu_column.h"

#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/services/orders_unread_count.h"
#include "app/core/utils/app_plateform.h"
#include "app/shell/frame/side_menu_column_parts.h"
#include "app/shell/frame/web_sidebar_user_section.h"
#include "framework/ports.h"
#include "framework/registry.h"

// The menu and state inputs are passed on as pointers and no owner is kept here, so the caller
// must keep what they point to alive while the column uses it.
WebShellSideMenuColumn::WebShellSideMenuColumn(WebShellSideMenuInputs in, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("webShellSideMenuColumn"));
    sidebar_columns::ColumnSource source;
    source.topMenus = in.topMenus;
    source.bottomMenus = in.bottomMenus;
    source.selectedMenuId = in.selectedMenuId;
    source.sidebarOpen = in.sidebarOpen;
    source.menusLoaded = in.menusLoaded;
    source.onParentMenuTap = std::move(in.onParentMenuTap);
    source.onChildMenuTap = std::move(in.onChildMenuTap);
    // The subtitle is captured by value because `in` ends with this constructor, while the core
    // may hold the factory longer.
    source.userSection = [subtitle = in.userSubtitle](bool compact, QWidget* parent) -> SidebarUserBand* {
        return new WebShellSidebarUserSection(compact, subtitle, parent);
    };
    m_core = std::make_unique<sidebar_columns::SideMenuColumnCore>(this, std::move(source));
}

WebShellSideMenuColumn::~WebShellSideMenuColumn() = default;

namespace web_shell_side_menu_column_detail {

// The unread count shown beside the orders and the reservations entries, while the realtime
// listeners are registered.
sidebar_columns::LiveCount businessCountFor(const QString& childId)
{
    // For example, "ID_BD_RESERVATIONS" yields the reservation count, and an id that is neither of
    // these two yields an empty LiveCount.
    const bool orders = childId == QLatin1String("ID_BD_ORDERS");
    const bool reservations = childId == QLatin1String("ID_BD_RESERVATIONS");
    if (!orders && !reservations)
        return {};
    const std::shared_ptr<OrdersUnreadCount> counts = fw::pending<OrdersUnreadCount>();
    if (!counts)
        return {};
    // The pointer leads to a count reached through `counts`, so the shared pointer travels with it
    // and keeps the counter's owner alive.
    return {orders ? &counts->totalCount() : &counts->reservationCount(), counts};
}

} // namespace web_shell_side_menu_column_detail

WebCustomerCoreSidebarColumn::WebCustomerCoreSidebarColumn(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("webCustomerCoreSidebarColumn"));
    sidebar_columns::ColumnSource source;
    if (!AppPlateform::isWebOrDesktopPlateform) {
        // An empty box: the business sidebar is not even created.
        m_core = std::make_unique<sidebar_columns::SideMenuColumnCore>(this, std::move(source));
        return;
    }
    const std::shared_ptr<PrimaryAndSecondaryMenuWidgetForWebController> controller = primarySecondaryMenusWebController();
    // The controller is registered permanently and never closed during a run; the column still
    // holds it so its observables outlive the column's subscriptions.
    m_controller = controller;
    source.topMenus = &controller->topMenus;
    source.bottomMenus = &controller->bottomMenus;
    source.selectedMenuId = &controller->selectedChildItem;
    source.sidebarOpen = &controller->sidebarOpen;
    source.menusLoaded = &controller->menusLoaded;
    source.menusResolving = &controller->menusResolving;
    // The tap callbacks hold the controller weakly, so they add no ownership of their own; a tap
    // after it is gone does nothing.
    std::weak_ptr<PrimaryAndSecondaryMenuWidgetForWebController> weak = controller;
    source.onParentMenuTap = [weak](const DashboardMenuItemParent& menu) {
        if (auto c = weak.lock())
            c->handleParentMenuClick(menu);
    };
    source.onChildMenuTap = [weak](const DashboardMenuItem& child) {
        if (auto c = weak.lock())
            c->handleMenuClick(child);
    };
    source.userSection = [](bool compact, QWidget* parent) -> SidebarUserBand* {
        return new WebSidebarUserSection(compact, parent);
    };
    source.countFor = &web_shell_side_menu_column_detail::businessCountFor;
    m_core = std::make_unique<sidebar_columns::SideMenuColumnCore>(this, std::move(source));
}

// Defaulted here, where SideMenuColumnCore is a complete type, as deleting it through the
// unique_ptr requires.
WebCustomerCoreSidebarColumn::~WebCustomerCoreSidebarColumn() = default;
