/*
 * Supplies the rules screen with its controller: it takes the business from the route arguments or
 * builds an empty one from the configuration, then registers a factory for the controller in the
 * route's registry.
 */
#include "app/modules/order_notifications/shared/bindings/business_orders_notification_permissions_binding.h"

#include "app/core/session/session_view.h"
#include "app/models/config/app_config.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/order_notifications/shared/controllers/business_orders_notification_permissions_base_controller.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void BusinessOrdersNotificationPermissionsBinding::dependencies(const fw::RouteContext& ctx)
{
    auto dialogs = ctx.registry().require<ControllerDialogs>();
    std::optional<Business> passed = fw::argValue<Business>(ctx.arguments, QStringLiteral("business"));
    // Without a business the screen shows the configuration's rules, which cannot be saved.
    const AppConfig* config = session_view::appConfig();
    Business business = passed
        ? std::move(*passed)
        : Business::empty(config ? BusinessConfigDefaults::fromAppConfig(*config) : BusinessConfigDefaults::builtIn());
    // The factory may run after this method has returned, so it holds its own copies of the
    // dialogs pointer and the business.
    ctx.registry().lazyPut<BusinessOrdersNotificationPermissionsBaseController>(
        [dialogs, business] { return std::make_shared<BusinessOrdersNotificationPermissionsBaseController>(dialogs, business); });
}
