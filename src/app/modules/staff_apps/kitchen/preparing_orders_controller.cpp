/*
 * Gives the shared orders list the kitchen's detail route.
 */
#include "app/modules/staff_apps/kitchen/preparing_orders_controller.h"

#include "app/core/constants/routes.h"

QString PreparingOrdersController::detailRoute() const
{
    return Routes::PREPARING_ORDER_DETAIL_MOB;
}
