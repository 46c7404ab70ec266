/*
 * Reads lists of online and point-of-sale orders, and single backup entries that wrap one order of
 * either kind. Each order is read with a status of its own, so one unreadable order is dropped
 * without failing the records around it.
 */
#include "app/models/platform_orders.h"

#include "app/base/json/json_read.h"

#include <boost/json.hpp>

namespace platform_orders_detail {

template <typename T>
std::vector<T> readableOf(const jsonio::Value* list)
{
    std::vector<T> out;
    if (!list || !list->is_array())
        return out;
    for (const jsonio::Value& item : list->get_array()) {
        if (!item.is_object())
            continue;
        // A fresh status for each item keeps one failure from rejecting the items after it.
        jsonio::ReadStatus status;
        T record = T::fromMap(item.get_object(), status);
        if (status.ok())
            out.push_back(std::move(record));
    }
    return out;
}

} // namespace platform_orders_detail

// The caller's status is left untouched: a missing list gives an empty vector, and skipped orders
// are not reported.
PlatformOrders PlatformOrders::fromMap(const jsonio::Object& map, jsonio::ReadStatus&)
{
    PlatformOrders orders;
    orders.online = platform_orders_detail::readableOf<Order>(jsonio::find(map, "Orders"));
    orders.pos = platform_orders_detail::readableOf<PosOrder>(jsonio::find(map, "PosOrders"));
    return orders;
}

PlatformOrderBackup PlatformOrderBackup::fromMap(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    jsonio::ObjectReader r(map, status);
    PlatformOrderBackup entry;
    entry.orderId = r.anyText("orderId");
    // The original id stands in only when "orderId" yields an empty text.
    if (entry.orderId.isEmpty())
        entry.orderId = r.anyText("originalId");
    entry.businessId = r.text("businessId");
    entry.backupDate = r.text("backupDate");
    const jsonio::Value* data = jsonio::find(map, "data");
    if (!data || !data->is_object())
        return entry;
    // Read on its own: an order that cannot be read leaves the entry without one, not the list
    // without every entry.
    jsonio::ReadStatus orderStatus;
    // The match is exact; any channel other than "online" is read as a point-of-sale order.
    if (r.text("channel") == QLatin1String("online")) {
        Order order = Order::fromMap(data->get_object(), orderStatus);
        if (orderStatus.ok())
            entry.online = std::move(order);
    } else {
        PosOrder order = PosOrder::fromMap(data->get_object(), orderStatus);
        if (orderStatus.ok())
            entry.pos = std::move(order);
    }
    return entry;
}
