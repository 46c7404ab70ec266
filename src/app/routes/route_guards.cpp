#include "app/routes/route_guards.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "framework/feedback.h"
#include <QtCore/QDebug>
#include "framework/log.h"

std::optional<fw::Redirect> PlatformTeamRoleMiddleware::redirect(const QString& route) const
{
    if (AppRoles::isPlatformTeamRole(Session::getLoggedInUser().role)) {
        // A console screen whose menu the member's role is not allocated is not theirs by its
        // path either: they land on the console's dashboard, which every platform role opens.
        const QString menuId = SystemAdminSidebarMenuController::menuIdForRoute(route);
        if (route == Routes::SYSTEM_ADMIN_DASHBOARD || menuId.isEmpty() || PlatformRolePermissions::hasMenuAccess(menuId))
            return std::nullopt;
        qCWarning(lcNavigation) << "Route refused: the role is not allocated its menu:" << route;
        fw::toastError(QStringLiteral("You do not have access to this section."));
        return fw::Redirect{Routes::SYSTEM_ADMIN_DASHBOARD, {}};
    }
    if (route == Routes::PAGE_NOT_FOUND)
        return std::nullopt;
    qCWarning(lcNavigation) << "Route refused: it needs a platform-team role:" << route;
    return fw::Redirect{Routes::PAGE_NOT_FOUND, {}};
}
