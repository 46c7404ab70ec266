/*
 * Sends the release request for the table of a held order. The list form awaits releaseForHold for
 * each order in turn, and that call sends nothing when the trimmed table id or hold id is empty.
 */
#include "app/core/utils/pos_table_occupancy_service.h"

#include "app/core/utils/pos_table_occupancy_util.h"
#include "app/models/order.h"
#include "data/remote/v1/tables/table_api.h"

QCoro::Task<> PosTableOccupancyService::releaseForHold(Order order, bool showLoading)
{
    const QString tableId = order.restaurantTableId.trimmed();
    const QString holdId = order.holdId.trimmed();
    if (tableId.isEmpty() || holdId.isEmpty())
        co_return;
    const QString bindingId = PosTableOccupancyUtil::holdBindingId(holdId);
    auto request = RestaurantTableApi::releaseForPos(bindingId, showLoading, tableId);
    co_await std::move(request);
}

QCoro::Task<> PosTableOccupancyService::releaseForHoldOrders(std::vector<Order> orders)
{
    // The list is a by-value parameter kept in the coroutine frame, so its orders can be moved out
    // between suspensions.
    for (Order& order : orders) {
        auto release = releaseForHold(std::move(order), false);
        co_await std::move(release);
    }
}
