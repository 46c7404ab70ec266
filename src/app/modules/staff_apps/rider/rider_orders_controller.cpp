/*
 * Reads the order out of a closed detail's result, merges it into the lists on screen and splits
 * them into tabs again.
 */
#include "app/modules/staff_apps/rider/rider_orders_controller.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"

std::optional<Order> changedOrderIn(const std::any& result)
{
    // The pointer form of any_cast gives null for an empty result or one of another type, so a
    // detail closed without a change yields no order here instead of throwing.
    const auto* map = std::any_cast<jsonio::JsonMap>(&result);
    const jsonio::Value* raw = map ? jsonio::find(map->get(), "order") : nullptr;
    if (!raw || !raw->is_object())
        return std::nullopt;
    jsonio::ReadStatus status;
    Order order = Order::fromMap(raw->get_object(), status);
    if (order.id.trimmed().isEmpty())
        return std::nullopt;
    return order;
}

QString RiderOrdersController::detailRoute() const
{
    return Routes::RIDER_ORDER_DETAIL_MOB;
}

void RiderOrdersController::takeChangedOrder(const std::any& result)
{
    if (std::optional<Order> changed = changedOrderIn(result))
        setLists(staff_orders::riderTabs(staff_orders::mergedOrder(lists(), *changed)));
}
