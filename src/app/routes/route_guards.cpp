/*
 * Reads the role from the session on every call, then returns nothing to let the route open or a
 * redirect to refuse it.
 */
#include "app/routes/route_guards.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include <QtCore/QDebug>
#include "framework/log.h"

std::optional<fw::Redirect> PlatformTeamRoleMiddleware::redirect(const QString& route) const
{
    if (AppRoles::isPlatformTeamRole(Session::getLoggedInUser().role))
        return std::nullopt;
    // Redirecting this page to itself would never settle.
    if (route == Routes::PAGE_NOT_FOUND)
        return std::nullopt;
    qCWarning(lcNavigation) << "Route refused: it needs a platform-team role:" << route;
    return fw::Redirect{Routes::PAGE_NOT_FOUND, {}};
}
