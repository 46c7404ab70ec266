// One row of the order board's listing, read from an order once.
#pragma once

#include "app/models/order.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>

struct WorkflowViewOrder {
    QString id;
    int64_t orderNo = -1;
    QDateTime time;
    QString status;
    QString reference;
    QString deliveryType;
    QString orderType;
    QString customerName; // "----" when the receiver has no name
    int64_t total = 0;

    static WorkflowViewOrder fromOrder(const Order& order);
    // The trimmed reference, or "—".
    QString listingTableOrReference() const;
    QString listingOrderTypeLabel() const;
    // The same for a business type read once for many rows (reading the default business is not
    // cheap).
    QString listingOrderTypeLabel(const QString& businessType) const;
    bool operator==(const WorkflowViewOrder&) const = default;
};
