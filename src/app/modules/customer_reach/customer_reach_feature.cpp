/*
 * Describes customer reach to the app as a feature: the routes for its web and mobile views, the
 * dialogs service they need, and a port for that service. Opening a route runs bindController,
 * which builds the controller from the registry's dialogs and the screen's own pickers.
 */
#include "app/modules/customer_reach/customer_reach_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/one_screen_rows.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/customer_reach/shared/controllers/customer_reach_controller.h"
#include "app/modules/customer_reach/shared/views/customer_reach_screen.h"
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "framework/route_context.h"

namespace customer_reach_feature {

// One controller per opening of the route, closed with it.
void bindController(const fw::RouteContext& ctx)
{
    // The dialogs are required from the route's registry, so they must have been provided before a
    // route opens. The scope is asked of the session at each binding.
    ctx.registry().put(std::make_shared<CustomerReachController>(ctx.registry().require<ControllerDialogs>(),
                                                                 CustomerReachScreen::schedulePicker(), CustomerReachScreen::chatOpener(),
                                                                 CustomerReachScope::ofSession(), CustomerReachScreen::imagePicker()));
}

} // namespace customer_reach_feature

Feature customerReachFeature()
{
    auto routes = [] {
        // Both paths get the same binder, so either view works with the same kind of controller.
        return one_screen_rows::rows<CustomerReachScreen, CustomerReachController>(
            {QStringLiteral("Customer Reach"), Routes::CUSTOMER_REACH_WEB, QStringLiteral("CustomerReachWebView"),
             Routes::CUSTOMER_REACH, QStringLiteral("CustomerReachMobView")},
            &customer_reach_feature::bindController);
    };
    return {.name = QStringLiteral("customer_reach"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}
