// The rules of held orders that need no back end: reading a list reply, the hold id a record is
// stored under, the order they are shown in and the search over them.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/order.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace held_orders {

// The held orders of a list reply's data ("HoldOrders", none when absent); entries that are no map
// or do not read as an order are left out, the others kept in their order. None when "HoldOrders"
// is there but is no list: the reply cannot be read.
std::optional<std::vector<Order>> parseHeldOrders(const jsonio::Object& data);
// One held record (the order map itself or under "HoldOrder"); none when it does not read.
std::optional<Order> parseHeldOrder(const jsonio::Object& record);
// Gives an order without a hold id the first non-blank of the record's "holdId", "id", "_docId".
void normalizeHoldId(Order& order, const jsonio::Object& record);
// The higher order number first; orders without a number last; equal numbers keep their order.
std::vector<Order> newestFirst(std::vector<Order> orders);
// The orders whose order number, business name, total, item count or customer name holds the
// trimmed text (letter case ignored), in their given order; all of them for a blank text.
std::vector<Order> filterHeldOrders(const std::vector<Order>& orders, const QString& text);
// True while the order's cart holds an item, a product line or a deal line.
bool cartHasItems(const Order& order);
// An order discounted by a promo code is never held.
bool blocksHoldDueToPromo(const Order& order);
// What a row shows: the item count (the cart's count, else its product lines), the order
// number ("#000042", "—" without one) and the time of the hold.
int64_t itemCount(const Order& order);
QString orderNumberText(const Order& order);
QString heldAtText(const Order& order);

} // namespace held_orders
