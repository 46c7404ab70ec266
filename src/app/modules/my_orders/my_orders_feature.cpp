/*
 * Describes the order screens to the shell as one Feature value: the page rows, the service behind
 * them and the port they depend on. Each row asks for a signed-in user. The two list rows read
 * their route arguments through the same reader, so an opener can pass the same arguments to
 * either; the desktop keeps only the order out of them.
 */
#include "app/modules/my_orders/my_orders_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/my_orders/shared/my_orders_controller.h"
#include "app/modules/my_orders/shared/my_orders_source.h"
#include "app/modules/my_orders/shared/my_order_detail_mob_controller.h"
#include "app/modules/my_orders/views/my_order_detail_mob_view.h"
#include "app/modules/my_orders/shared/track_rider_map_controller.h"
#include "app/modules/my_orders/views/my_orders_view.h"
#include "app/modules/my_orders/views/track_rider_map_view.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"
#include "app/shell/screen_row.h"

Feature myOrdersFeature()
{
    // Handed over as a callable, so the rows are built when it is called, not when the feature is
    // described.
    auto routes = [] {
        return std::vector<AppPages::PageRow>{
            // "Track your order" after a checkout names the order to show beside the list.
            AppPages::controllerRow<MyOrderWorkflowWebController, AppPages::Made::atOpen>(
                Routes::MY_ORDERS_WEB, QStringLiteral("My Orders"), MyOrdersView::desktopPage,
                {.access = AppPages::Access::signedIn}, fw::required<MyOrdersSource>(),
                fw::fromRoute([](const fw::RouteContext& ctx) {
                    // An order with a blank id comes out of the reader as none, and the desktop
                    // then opens nothing by itself.
                    return MyOrderListingMobController::readArguments(ctx.arguments).justPlacedOrder;
                })),
            AppPages::controllerRow<MyOrderListingMobController, AppPages::Made::atOpen>(
                Routes::MY_ORDERS, QStringLiteral("My Orders"), MyOrdersView::phonePage, {.access = AppPages::Access::signedIn},
                fw::required<MyOrdersSource>(), fw::fromRoute([](const fw::RouteContext& ctx) {
                    // The phone needs the whole set: the two flags decide where back leads, the
                    // order what is listed first.
                    return MyOrderListingMobController::readArguments(ctx.arguments);
                })),
            AppPages::screenRow<MyOrderDetailMobView>(Routes::MY_ORDER_DETAIL, QStringLiteral("My Order Detail"),
                                                      {.access = AppPages::Access::signedIn,
                                                       .bindings = {fw::putNew<MyOrderDetailMobController>(
                                                           fw::argument<Order>(QStringLiteral("order"), Order::empty()))}}),
            AppPages::controllerRow<TrackRiderMapController, AppPages::Made::atOpen>(
                Routes::PATH_ORDERS_TRACK_RIDER, QStringLiteral("Track Rider"),
                [](const fw::RouteContext& ctx) -> QWidget* { return trackRiderMapView(ctx.find<TrackRiderMapController>()); },
                {.access = AppPages::Access::signedIn}, fw::fresh(&programTrackRiderPorts), fw::routeArguments())};
    };
    // The interface provided here, the port and the one both list rows require are the same type,
    // so they change together.
    return {.name = QStringLiteral("my orders"),
            .services = providePermanent<MyOrdersSource, RestMyOrdersSource>,
            .routes = routes,
            .ports = {fw::Port::of<MyOrdersSource>()}};
}
