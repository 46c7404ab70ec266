/*
 * Connects the navigation's two dashboard hooks to whichever dashboard controllers the registry
 * holds at the time of the call. No controller is kept between calls: each one is looked up or
 * removed by type when needed.
 */
#include "app/modules/dashboard/shared/services/dashboard_menu_owners.h"

#include "app/modules/dashboard/business/business_dashboard_controller.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"
#include "app/modules/dashboard/mobile/role_dashboard_mob_shell.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "framework/registry.h"

// Keeps a plain reference, so the registry must outlive this object.
DashboardMenuOwners::DashboardMenuOwners(fw::Registry& registry)
    : m_registry(registry)
{
}

void DashboardMenuOwners::deleteStaleDashboardControllers()
{
    // An absent one is skipped: remove says so and changes nothing.
    const auto force = fw::Registry::RemoveMode::Force;
    m_registry.remove<BusinessDashboardDesktopController>({}, force);
    m_registry.remove<BusinessDashboardController>({}, force);
    m_registry.remove<AdminDashboardCopyController>({}, force);
    m_registry.remove<RoleDashboardMobShellController>({}, force);
}

// The first controller found builds the menus and ends the search, so the order of the tests is
// the order of precedence. Of these calls only the frame's is awaited.
QCoro::Task<void> DashboardMenuOwners::loadSideMenus()
{
    if (const auto desktop = m_registry.find<BusinessDashboardDesktopController>()) {
        desktop->loadSideMenus(false);
        co_return;
    }
    if (const auto phone = m_registry.find<AdminDashboardCopyController>()) {
        phone->loadSideMenus();
        co_return;
    }
    if (const auto shell = m_registry.find<RoleDashboardMobShellController>()) {
        co_await shell->loadSideMenus();
        co_return;
    }
    primarySecondaryMenusWebController()->prepareMenusDirect();
}

void DashboardMenuOwners::provideIn(fw::Registry& registry)
{
    // One hook already registered is enough to leave both untouched, so a repeated call changes
    // nothing.
    if (registry.isRegistered<DashboardControllers>() || registry.isRegistered<DashboardSidebarMenuLoader>())
        return;
    auto owners = std::make_shared<DashboardMenuOwners>(registry);
    fw::Registry::PutOptions options;
    options.permanent = true;
    registry.put<DashboardControllers>(owners, options);
    registry.put<DashboardSidebarMenuLoader>(owners, options);
}
