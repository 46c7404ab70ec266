/*
 * Splits the rider's loaded orders into the home's three lists and its delivery count, and names
 * the routes for an order's detail and the full orders screen.
 */
#include "app/modules/staff_apps/rider/rider_dashboard_controller.h"

#include "app/core/constants/routes.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "framework/async.h"

QString RiderDashboardController::detailRoute() const
{
    return Routes::RIDER_ORDER_DETAIL_MOB;
}

void RiderDashboardController::applyOrders(std::vector<Order> orders)
{
    // f is a local result, so its lists are moved out, not copied.
    staff_orders::RiderFigures f = staff_orders::riderFigures(std::move(orders));
    newOrders.set(std::move(f.newOrders));
    activeOrders.set(std::move(f.activeOrders));
    recentDeliveries.set(std::move(f.recentDeliveries));
    totalDeliveries.set(f.totalDeliveries);
}

void RiderDashboardController::navigateToOrders()
{
    open(Routes::RIDER_ORDERS_MOB);
}
