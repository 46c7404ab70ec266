#include "app/routes/route_entries.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/auth_middleware.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/business_day_routing.h"
#include "app/routes/responsive_widget.h"
#include "app/routes/route_guards.h"

namespace AppPages {

namespace {

// The row names its screen once: a page that does not name itself (a fw::ScreenView) takes the
// row's screen name, the name tests and the route walk find the screen by. A page that holds a
// widget of that name already keeps it there.
fw::PageFactory namedRoutePage(fw::PageFactory page, QString screenName)
{
    if (!page || screenName.isEmpty())
        return page;
    return [page = std::move(page), screenName = std::move(screenName)](const fw::RouteContext& ctx) -> QWidget* {
        QWidget* built = page(ctx);
        if (built && built->objectName().isEmpty() && !built->findChild<QObject*>(screenName))
            built->setObjectName(screenName);
        return built;
    };
}

fw::PageFactory wrapRoutePage(fw::PageFactory page, Wrap wrap, QString screenName)
{
    page = namedRoutePage(std::move(page), std::move(screenName));
    if (wrap == Wrap::bare || !page)
        return page;
    return [page = std::move(page)](const fw::RouteContext& ctx) -> QWidget* { return responsiveWidget(page(ctx)); };
}

} // namespace

fw::RouteEntry guardedEntry(PageRow row)
{
    std::vector<fw::Middleware> guards;
    if (row.shippingAddressFirst)
        guards.emplace_back(RequireShippingAddressMiddleware());
    const bool loginRequired = row.access != Access::open;
    const bool businessRequired = row.access == Access::business;
    guards.emplace_back(AuthMiddleware(row.screenName, loginRequired, businessRequired));
    // Which menu and which team a screen belongs to is read from the route tables by its path, so
    // a new screen's row cannot forget its guard.
    if (QString menu = Routes::menuGuarding(row.path); loginRequired && !menu.isEmpty())
        guards.emplace_back(MenuAccessMiddleware(std::move(menu)));
    if (row.dayBound)
        guards.emplace_back(BusinessDayRouteMiddleware());
    if (Routes::isPlatformTeamRoute(row.path))
        guards.emplace_back(PlatformTeamRoleMiddleware());
    return {.path = std::move(row.path),
            .title = std::move(row.title),
            .page = wrapRoutePage(std::move(row.page), row.wrap, row.screenName),
            .bindings = std::move(row.bindings),
            .middlewares = std::move(guards),
            .frameSlot = webShellSlotName(row.shell)};
}

fw::RouteEntry unguardedEntry(PageRow row)
{
    return {.path = std::move(row.path),
            .title = std::move(row.title),
            .page = wrapRoutePage(std::move(row.page), row.wrap, row.screenName),
            .bindings = std::move(row.bindings),
            .frameSlot = webShellSlotName(row.shell)};
}

fw::RouteEntry entryOf(PageRow row)
{
    return row.unguarded ? unguardedEntry(std::move(row)) : guardedEntry(std::move(row));
}

} // namespace AppPages
