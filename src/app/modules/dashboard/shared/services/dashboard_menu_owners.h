// The dashboards' side of the navigation's two dashboard hooks, registered app-wide by the
// dashboards feature:
//   - deleteStaleDashboardControllers removes by force, in this order, the large-screen business
//     dashboard's controller, the phone's business dashboard screen controller, the phone's
//     owner dashboard and the phone dashboards' frame, whichever are registered (their close
//     hooks run), so the next dashboard opens with fresh state;
//   - loadSideMenus builds the sidebar's menus through the dashboard controller that owns them:
//     the large-screen business dashboard's (without the resolving placeholder), else the phone's
//     owner dashboard's, else the phone dashboards' frame's; with none of them registered the
//     sidebar builds them straight from the menu content.
#pragma once

#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/navigation/sidebar_menu_controller.h"

namespace fw {
class Registry;
}

class DashboardMenuOwners final : public DashboardControllers, public DashboardSidebarMenuLoader {
public:
    explicit DashboardMenuOwners(fw::Registry& registry);

    void deleteStaleDashboardControllers() override;
    QCoro::Task<void> loadSideMenus() override;

    // Registers one instance under both hooks, permanently, unless they are registered already.
    static void provideIn(fw::Registry& registry);

private:
    fw::Registry& m_registry;
};
