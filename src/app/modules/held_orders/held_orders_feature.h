// The held orders of the business: the phone list (Routes::MANAGE_ON_HOLD_ORDERS) and the
// desktop table (Routes::MANAGE_ON_HOLD_ORDERS_WEB), reached from the side menu.
#pragma once

#include "app/modules/held_orders/shared/held_order_rules.h"
#include "app/modules/held_orders/shared/held_orders_rest.h"

struct Feature;

Feature heldOrdersFeature();
// Other features read held records by the rules in held_order_rules.h (held_orders::
// parseHeldOrders, parseHeldOrder) and list them through held_orders_rest.h (held_orders::
// readHeldOrders), so every screen finds the same hold id in the same record.
