/*
 * Describes the held orders feature to the shell: its services, its two routes and the ports it
 * names. The services must be registered before either route opens, because the binding requires
 * both of them when it builds the controller. The phone and desktop pages share that binding and
 * differ in page, title and shell.
 */
#include "app/modules/held_orders/held_orders_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/modules/held_orders/shared/held_order_questions.h"
#include "app/modules/held_orders/shared/held_orders_controller.h"
#include "app/modules/held_orders/shared/held_orders_source.h"
#include "app/modules/held_orders/views/held_orders_view.h"
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"

namespace {

void bindController(const fw::RouteContext& ctx)
{
    // The default business is read each time the binding runs, so a controller works for the
    // business that was the default when its route opened.
    ctx.registry().put(std::make_shared<HeldOrdersController>(ctx.registry().require<HeldOrdersSource>(),
                                                              BusinessContext::getDefaultBusiness(),
                                                              ctx.registry().require<HeldOrderQuestions>()));
}

} // namespace

Feature heldOrdersFeature()
{
    auto services = [] {
        providePermanent<HeldOrdersSource, RestHeldOrdersSource>();
        // Provided through a factory because the questions come from a function, which also keeps
        // the view's dialog class out of this code. Permanent, like the source, so that it is not
        // tied to one visit to a route.
        fw::Registry::instance().provide<HeldOrderQuestions>([] { return heldOrderDialogs(); }, {.permanent = true});
    };
    auto routes = [] {
        // Only the desktop row names a shell; the phone row keeps the default of PageRow.
        return std::vector<AppPages::PageRow>{{.path = Routes::MANAGE_ON_HOLD_ORDERS,
                                               .title = QStringLiteral("Manage On Hold Orders"),
                                               .screenName = QStringLiteral("ManageOnHoldOrdersView"),
                                               .page = HeldOrdersView::phonePage,
                                               .bindings = {bindController}},
                                              {.path = Routes::MANAGE_ON_HOLD_ORDERS_WEB,
                                               .title = QStringLiteral("Hold Order Management"),
                                               .screenName = QStringLiteral("ManageOnHoldOrdersWebView"),
                                               .shell = WebShellKind::business,
                                               .page = HeldOrdersView::desktopPage,
                                               .bindings = {bindController}}};
    };
    // The ports repeat the two types registered in services; a service added there for others to
    // replace belongs in this list too.
    return {.name = QStringLiteral("held orders"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<HeldOrdersSource>(), fw::Port::of<HeldOrderQuestions>()}};
}
