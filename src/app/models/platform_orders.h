// The platform administrator's view of the orders of every business: each order read from the
// channel it lives in (an online order in the order board's form, a till's sale as the till
// reads it), and the deleted orders the backup store keeps, each with the order as it was.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/order.h"
#include "app/models/pos_order.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

struct PlatformOrders {
    std::vector<Order> online;
    std::vector<PosOrder> pos;

    // An order that cannot be read is left out; the others still list.
    static PlatformOrders fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};

// One deleted order of the backup store. Exactly one of `online` and `pos` holds the order once
// it was read; neither when the entry carries no order.
struct PlatformOrderBackup {
    QString orderId; // "orderId", else "originalId"
    QString businessId;
    QString backupDate; // ISO-8601, UTC
    std::optional<Order> online;
    std::optional<PosOrder> pos;

    bool hasOrder() const { return online.has_value() || pos.has_value(); }
    static PlatformOrderBackup fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};
