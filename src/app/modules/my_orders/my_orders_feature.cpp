#include "app/modules/my_orders/my_orders_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/my_orders/shared/my_orders_controller.h"
#include "app/modules/my_orders/shared/my_orders_source.h"
#include "app/modules/my_orders/shared/my_order_detail_mob_controller.h"
#include "app/modules/my_orders/views/my_order_detail_mob_view.h"
#include "app/modules/my_orders/shared/track_rider_map_controller.h"
#include "app/modules/my_orders/views/my_orders_view.h"
#include "app/modules/my_orders/views/track_rider_map_view.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

Feature myOrdersFeature()
{
    auto services = [] {
        fw::Registry::instance().provide<MyOrdersSource>([] { return std::make_shared<RestMyOrdersSource>(); },
                                                         {.permanent = true});
    };
    auto routes = [] {
        return std::vector<AppPages::PageRow>{
            {.path = Routes::MY_ORDERS_WEB,
             .title = QStringLiteral("My Orders"),
             .screenName = QStringLiteral("MyOrderWorkflowWebView"),
             .access = AppPages::Access::signedIn,
             .page = MyOrdersView::desktopPage,
             .bindings = {[](const fw::RouteContext& ctx) {
                 // "Track your order" after a checkout names the order to show beside the list.
                 ctx.registry().put(std::make_shared<MyOrderWorkflowWebController>(
                     ctx.registry().require<MyOrdersSource>(),
                     MyOrderListingMobController::readArguments(ctx.arguments).justPlacedOrder));
             }}},
            {.path = Routes::MY_ORDERS,
             .title = QStringLiteral("My Orders"),
             .screenName = QStringLiteral("MyOrderListingMobView"),
             .access = AppPages::Access::signedIn,
             .page = MyOrdersView::phonePage,
             .bindings = {[](const fw::RouteContext& ctx) {
                 ctx.registry().put(std::make_shared<MyOrderListingMobController>(
                     ctx.registry().require<MyOrdersSource>(), MyOrderListingMobController::readArguments(ctx.arguments)));
             }}},
            AppPages::screenRow<MyOrderDetailMobView>(Routes::MY_ORDER_DETAIL, QStringLiteral("My Order Detail"),
                                                      {.access = AppPages::Access::signedIn,
                                                       .bindings = {fw::putNew<MyOrderDetailMobController>(
                                                           fw::argument<Order>(QStringLiteral("order"), Order::empty()))}}),
            {.path = Routes::PATH_ORDERS_TRACK_RIDER,
             .title = QStringLiteral("Track Rider"),
             .screenName = QStringLiteral("TrackRiderMapView"),
             .access = AppPages::Access::signedIn,
             .page = [](const fw::RouteContext& ctx) -> QWidget* {
                 return trackRiderMapView(ctx.find<TrackRiderMapController>());
             },
             .bindings = {fw::putNew<TrackRiderMapController>(fw::fresh(&programTrackRiderPorts), fw::routeArguments())}}};
    };
    return {
        .name = QStringLiteral("my orders"), .services = services, .routes = routes, .ports = {fw::Port::of<MyOrdersSource>()}};
}
