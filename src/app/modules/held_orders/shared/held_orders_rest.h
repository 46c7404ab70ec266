// The business's held orders as the back end lists them, read one way for every screen that lists
// them (the held-orders screens and the till's held orders), so both show the same records and
// the same failure text.
#pragma once

#include "app/models/order.h"

#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

namespace held_orders {

struct Listing {
    std::vector<Order> orders; // in the order of the reply
    QString error;             // empty when the list was read
};
QCoro::Task<Listing> readHeldOrders(QString businessId);

} // namespace held_orders
