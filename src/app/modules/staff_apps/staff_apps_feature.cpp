/*
 * Registers the kitchen's and the rider's screens as routes, and offers the role-based home
 * functions that a landing page can call. Each route pairs a binding, which puts a controller in
 * the route's registry, with a page factory, which finds that controller by type and hands it to a
 * view. The binding therefore has to run before the page is made, and both must name the same
 * controller type. The homes on their own paths are additionally framed by the StaffHomeShell.
 */
#include "app/modules/staff_apps/staff_apps_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/models/user.h"
#include "app/modules/staff_apps/kitchen/kitchen_views.h"
#include "app/modules/staff_apps/kitchen/preparing_dashboard_controller.h"
#include "app/modules/staff_apps/kitchen/preparing_order_detail_controller.h"
#include "app/modules/staff_apps/kitchen/preparing_orders_controller.h"
#include "app/modules/staff_apps/rider/rider_dashboard_controller.h"
#include "app/modules/staff_apps/rider/rider_earnings_controller.h"
#include "app/modules/staff_apps/rider/rider_earnings_view.h"
#include "app/modules/staff_apps/rider/rider_in_app_map_controller.h"
#include "app/modules/staff_apps/rider/rider_in_app_map_view.h"
#include "app/modules/staff_apps/rider/rider_order_detail_controller.h"
#include "app/modules/staff_apps/rider/rider_orders_controller.h"
#include "app/modules/staff_apps/rider/rider_views.h"
#include "app/modules/staff_apps/shared/staff_order_screen.h"
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::Access;
using AppPages::PageRow;

namespace {

// Compared exactly, including case, with the role of the signed-in user. A further role with a
// home needs a branch in hasStaffHome, staffHomeRoute, bindStaffHome and staffHomePage alike, or
// these will disagree.
const QString kCook = QStringLiteral("ORDER_PREPARATION");
const QString kRider = QStringLiteral("DELIVERY_PERSON");

std::shared_ptr<AssignedOrdersSource> assignedOrders(const fw::RouteContext& ctx)
{
    return ctx.registry().require<AssignedOrdersSource>();
}

// Fits any controller built from an order source and an opener, so the two order lists are bound
// with it as well as the homes.
template <typename Controller>
void bindHome(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<Controller>(assignedOrders(ctx), makeStaffOrderOpener(ctx.navigator())));
}

// The controller receives the route's arguments as they came, so reading the order out of them is
// left to its constructor.
template <typename Controller>
void bindDetail(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<Controller>(makeStaffOrderScreen(ctx.navigator(), ctx.id),
                                                    makeStaffOrderQuestions(ctx.navigator()), ctx.arguments));
}

// Separate from bindDetail because the rider's controller takes an opener as a fourth argument.
void bindRiderDetail(const fw::RouteContext& ctx)
{
    ctx.registry().put(std::make_shared<RiderOrderDetailController>(makeStaffOrderScreen(ctx.navigator(), ctx.id),
                                                                    makeStaffOrderQuestions(ctx.navigator()), ctx.arguments,
                                                                    makeStaffOrderOpener(ctx.navigator())));
}

PageRow staffRow(const QString& path, const QString& title, const QString& screen, fw::PageFactory page, fw::Binding binding)
{
    PageRow row;
    row.path = path;
    row.title = title;
    row.screenName = screen;
    // Every staff route asks for a signed-in user and no more; the row carries no role, so a cook
    // and a rider pass the same condition on each other's paths.
    row.access = Access::signedIn;
    row.page = std::move(page);
    row.bindings = {std::move(binding)};
    return row;
}

// The page a staff screen's `view` makes over the controller the route bound.
template <typename Controller>
fw::PageFactory controllerPage(QWidget* (*view)(std::shared_ptr<Controller>, QWidget*))
{
    // The view is made without a parent, so whoever calls the factory has to place the widget and
    // take ownership of it.
    return [view](const fw::RouteContext& ctx) -> QWidget* { return view(ctx.find<Controller>(), nullptr); };
}

// A staff home at its own path stands in the role shell, as it does at the phone's landing: the
// menu's drawer, the business's line and the profile menu are its ways on and out.
template <typename Controller>
fw::PageFactory homeInRoleShell(QWidget* (*view)(std::shared_ptr<Controller>, QWidget*))
{
    return [view](const fw::RouteContext& ctx) -> QWidget* {
        // The shell is required here and again in bindHomeInRoleShell, so a home on its own path
        // depends on one being registered. The view goes in without a parent and the framed widget
        // is what the route shows.
        return ctx.registry().require<StaffHomeShell>()->frame(ctx, view(ctx.find<Controller>(), nullptr));
    };
}

template <typename Controller>
void bindHomeInRoleShell(const fw::RouteContext& ctx)
{
    // Prepares the shell for the same route context that the page later passes to frame, so this
    // binding and homeInRoleShell belong together in a route's row.
    ctx.registry().require<StaffHomeShell>()->bind(ctx);
    bindHome<Controller>(ctx);
}

} // namespace

bool hasStaffHome(const QString& role)
{
    return role == kCook || role == kRider;
}

QString staffHomeRoute(const QString& role)
{
    if (role == kCook)
        return Routes::PREPARING_DASHBOARD_MOB;
    if (role == kRider)
        return Routes::RIDER_DASHBOARD_MOB;
    // Any other role gets an empty string, so callers should ask hasStaffHome first or check for
    // empty before navigating.
    return {};
}

void bindStaffHome(const fw::RouteContext& ctx)
{
    // The role is read from the session when the route is bound. A role that is neither cook nor
    // rider binds nothing, and staffHomePage then has no controller from here to show.
    const QString role = Session::getLoggedInUser().role;
    if (role == kCook)
        bindHome<PreparingDashboardController>(ctx);
    else if (role == kRider)
        bindHome<RiderDashboardController>(ctx);
}

QWidget* staffHomePage(const fw::RouteContext& ctx)
{
    // Chosen by the controller that is bound, not by reading the role again, so the page matches
    // what bindStaffHome set up. The kitchen is looked for first, and null means that neither home
    // was found.
    if (auto kitchen = ctx.find<PreparingDashboardController>())
        return preparingDashboardView(kitchen);
    if (auto rider = ctx.find<RiderDashboardController>())
        return riderDashboardView(rider);
    return nullptr;
}

void bindKitchenDesktopHome(const fw::RouteContext& ctx)
{
    // Binds the cook's dashboard whatever the session's role is, unlike bindStaffHome; deciding
    // who gets the desktop home is up to the caller.
    bindHome<PreparingDashboardController>(ctx);
}

QWidget* kitchenDesktopHomePage(const fw::RouteContext& ctx, KitchenOrderPanel panel)
{
    auto kitchen = ctx.find<PreparingDashboardController>();
    // The panel is moved into the view only when a dashboard controller is found; otherwise the
    // result is null and callers must allow for that.
    return kitchen ? preparingDashboardWebView(std::move(kitchen), std::move(panel)) : nullptr;
}

Feature staffAppsFeature()
{
    // Only the order source is registered here. StaffHomeShell is listed among the ports below but
    // has to be provided elsewhere before a home route opens.
    auto services = [] {
        fw::Registry::instance().provide<AssignedOrdersSource>([] { return makeRestAssignedOrdersSource(); },
                                                               {.permanent = true});
    };
    auto routes = [] {
        return std::vector<PageRow>{
            staffRow(Routes::PREPARING_DASHBOARD_MOB, QStringLiteral("Preparing Dashboard"),
                     QStringLiteral("PreparingDashboardView"), homeInRoleShell(&preparingDashboardView),
                     bindHomeInRoleShell<PreparingDashboardController>),
            staffRow(Routes::PREPARING_ORDERS_MOB, QStringLiteral("My Orders"), QStringLiteral("PreparingOrdersView"),
                     controllerPage(&preparingOrdersView), bindHome<PreparingOrdersController>),
            staffRow(Routes::PREPARING_ORDER_DETAIL_MOB, QStringLiteral("Order Details"),
                     QStringLiteral("PreparingOrderDetailView"), controllerPage(&preparingOrderDetailView),
                     bindDetail<PreparingOrderDetailController>),
            staffRow(Routes::RIDER_DASHBOARD_MOB, QStringLiteral("Rider Dashboard"), QStringLiteral("RiderDashboardView"),
                     homeInRoleShell(&riderDashboardView), bindHomeInRoleShell<RiderDashboardController>),
            staffRow(Routes::RIDER_ORDERS_MOB, QStringLiteral("Rider Orders"), QStringLiteral("RiderOrdersView"),
                     controllerPage(&riderOrdersView), bindHome<RiderOrdersController>),
            staffRow(Routes::RIDER_ORDER_DETAIL_MOB, QStringLiteral("Order Details"), QStringLiteral("RiderOrderDetailView"),
                     controllerPage(&riderOrderDetailView), bindRiderDetail),
            staffRow(Routes::RIDER_IN_APP_MAP_MOB, QStringLiteral("Map"), QStringLiteral("RiderInAppMapView"),
                     controllerPage(&riderInAppMapView),
                     [](const fw::RouteContext& ctx) {
                         // The map works from its ports and the route's arguments alone, so it
                         // needs no order source.
                         ctx.registry().put(std::make_shared<RiderInAppMapController>(programRiderMapPorts(), ctx.arguments));
                     }),
            staffRow(Routes::RIDER_EARNINGS_MOB, QStringLiteral("Rider Earnings"), QStringLiteral("RiderEarningsView"),
                     controllerPage(&riderEarningsView),
                     [](const fw::RouteContext& ctx) {
                         // Takes the order source without an opener, which is why bindHome does
                         // not fit this controller.
                         ctx.registry().put(std::make_shared<RiderEarningsController>(assignedOrders(ctx)));
                     }),
        };
    };
    return {.name = QStringLiteral("kitchen and rider apps"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<AssignedOrdersSource>(), fw::Port::of<StaffHomeShell>()}};
}
