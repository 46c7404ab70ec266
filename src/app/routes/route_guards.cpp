#include "app/routes/route_guards.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "framework/feedback.h"
#include <QtCore/QDebug>
#include "framework/log.h"

std::optional<fw::Redirect> PlatformTeamRoleMiddleware::redirect(const QString& route) const
{
    if (AppRoles::isPlatformTeamRole(Session::getLoggedInUser().role)) {
        // A console screen opens only for a member allocated its menu, however it is opened;
        // the others are sent to the console's dashboard with the refusal.
        const QString menu = SystemAdminSidebarMenuController::menuIdForRoute(route);
        if (menu.isEmpty() || PlatformRolePermissions::hasMenuAccess(menu))
            return std::nullopt;
        qCWarning(lcNavigation) << "Route refused: the console menu is not allocated to the role:" << route;
        fw::toastError(TranslationKeys::textOperationNotAllowed());
        if (route == Routes::SYSTEM_ADMIN_DASHBOARD)
            return fw::Redirect{Routes::PAGE_NOT_FOUND, {}};
        return fw::Redirect{Routes::SYSTEM_ADMIN_DASHBOARD, {}};
    }
    if (route == Routes::PAGE_NOT_FOUND)
        return std::nullopt;
    qCWarning(lcNavigation) << "Route refused: it needs a platform-team role:" << route;
    return fw::Redirect{Routes::PAGE_NOT_FOUND, {}};
}
