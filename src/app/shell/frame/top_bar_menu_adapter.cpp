#include "app/shell/frame/top_bar_menu_adapter.h"

#include "app/core/navigation/sidebar_menu_controller.h"

// Every call reaches the controller registered at that moment (creating it on first use), so
// the adapter never holds on to a controller that was replaced.

const fw::Rx<bool>& TopBarMenuAdapter::menusPrepared() const
{
    return primarySecondaryMenusWebController()->menusLoaded;
}

const fw::Rx<bool>& TopBarMenuAdapter::resolvingMenus() const
{
    return primarySecondaryMenusWebController()->menusResolving;
}

const fw::Rx<std::vector<DashboardMenuItemParent>>& TopBarMenuAdapter::topMenus() const
{
    return primarySecondaryMenusWebController()->topMenus;
}

// The pill lit is the side menu's selected entry.
const fw::Rx<QString>& TopBarMenuAdapter::selectedMenuId() const
{
    return primarySecondaryMenusWebController()->selectedChildItem;
}

void TopBarMenuAdapter::handleParentMenuClick(const DashboardMenuItemParent& group)
{
    primarySecondaryMenusWebController()->handleParentMenuClick(group);
}

void TopBarMenuAdapter::handleMenuClick(const DashboardMenuItem& entry)
{
    primarySecondaryMenusWebController()->handleMenuClick(entry);
}

void TopBarMenuAdapter::toggleSidebar()
{
    primarySecondaryMenusWebController()->toggleSidebar();
}
