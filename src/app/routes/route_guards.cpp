#include "app/routes/route_guards.h"

#include "app/core/constants/app_enums.h"
#include "app/core/navigation/routes.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/utils/user_session.h"
#include "framework/log.h"

std::optional<fw::Redirect> PlatformTeamRoleMiddleware::redirect(const QString& route) const
{
    if (AppRoles::isPlatformTeamRole(UserSession::getLoggedInUser().role))
        return std::nullopt;
    if (route == Routes::PAGE_NOT_FOUND)
        return std::nullopt;
    qCWarning(lcNavigation) << "Route refused: it needs a platform-team role:" << route;
    return fw::Redirect{Routes::PAGE_NOT_FOUND, {}};
}

namespace AppPages {

bool needsPlatformTeamRole(const QString& path)
{
    if (path.startsWith(QLatin1String("/admin/")))
        return true;
    return path == Routes::BUSINESS_LISTING_FOR_APPROVAL || path == Routes::PRODUCT_LISTING_FOR_APPROVAL
        || path == Routes::UPLOAD_BULK_PRODUCTS || path == Routes::BUSINESS_LISTING_FOR_BULK_UPLOAD
        || path == Routes::PATH_PRODUCT_FORM_CONFIG;
}

bool needsBusinessDayGuard(const QString& path)
{
    return path == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB || path == Routes::ORDER_WORKFLOW_WEB
        || path == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING;
}

bool needsShippingAddressGuardFirst(const QString& path)
{
    return path == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB || path == Routes::MORVESSA_SFR_FAVOURITES_MOB
        || path == Routes::PATH_RESTAURANTS_FAVOURITES;
}

std::optional<QString> menuAccessGuardFor(const QString& path)
{
    const auto menuId = PrimaryAndSecondaryMenuWidgetForWebController::menuIdForRoute(path);
    if (!menuId || menuId->isEmpty() || *menuId == PrimaryAndSecondaryMenuWidgetForWebController::kDashboardId)
        return std::nullopt;
    return menuId;
}

} // namespace AppPages
