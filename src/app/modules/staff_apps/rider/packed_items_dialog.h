// The rider's check that an order is packed: one line per product and deal of the cart, each
// ticked by a tap on its row, and "Start Delivery", which goes on only when every line is
// ticked. Closing it any other way leaves the order as it was; every opening starts unticked.
#pragma once

#include "app/modules/staff_apps/shared/staff_order_ports.h"

#include <vector>

#include <qcoro/qcorotask.h>

namespace fw {
class Navigator;
}

class PackedItemsDialog {
public:
    static inline const QString kPending =
        QStringLiteral("Please verify order items before delivery. Some items pending confirmation.");
    // True once "Start Delivery" was pressed with every line ticked; with no lines, at once.
    static QCoro::Task<bool> show(fw::Navigator* navigator, std::vector<PackedItemLine> lines);
};
