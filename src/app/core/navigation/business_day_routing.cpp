#include "app/core/navigation/business_day_routing.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/screen_size_utils.h"
#include "framework/ports.h"
#include "framework/registry.h"

namespace {

bool businessDayLargeScreen()
{
    return AppPlateform::isWebOrDesktopPlateform && ScreenSizeUtils::isWebDesktop();
}

} // namespace

QString BusinessDayRouteMiddleware::startOfDayRoute()
{
    return businessDayLargeScreen() ? Routes::START_OF_DAY_WEB : Routes::START_OF_DAY_MOB;
}

QString BusinessDayRouteMiddleware::endOfDayRoute()
{
    return businessDayLargeScreen() ? Routes::END_OF_DAY_WEB : Routes::END_OF_DAY_MOB;
}

bool BusinessDayRouteMiddleware::isBusinessDayRoute(const QString& route)
{
    return route == Routes::START_OF_DAY_WEB || route == Routes::START_OF_DAY_MOB || route == Routes::END_OF_DAY_WEB
        || route == Routes::END_OF_DAY_MOB || route == Routes::MANAGE_BUSINESS_DAY_WEB
        || route == Routes::MANAGE_BUSINESS_DAY_MOB;
}

std::optional<fw::Redirect> BusinessDayRouteMiddleware::redirect(const QString& route) const
{
    if (isBusinessDayRoute(route))
        return std::nullopt;
    const std::shared_ptr<BusinessDayRouteGate> gate = fw::pending<BusinessDayRouteGate>();
    if (!gate)
        return std::nullopt;
    if (gate->isEodCompletionPending())
        return fw::Redirect{endOfDayRoute(), {}};
    const std::optional<bool> open = gate->dayOpenState();
    if (open == false)
        return fw::Redirect{startOfDayRoute(), {}};
    if (!open)
        gate->refreshIfStale();
    return std::nullopt;
}
