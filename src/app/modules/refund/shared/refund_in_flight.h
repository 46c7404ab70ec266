// The refund being sent, written down before its request leaves and crossed out once its answer
// is handled. A program closed in between finds the note on its next start: the refund lists
// then tell whether the back end took that refund, and the screen says so once.
#pragma once

#include "app/models/order.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct RefundInFlight {
    QString orderId; // the id the refund request went to
    QString businessId;
    int64_t orderNo = 0;
};

namespace refund_in_flight {

// Written through to the disk before it returns: a kill after the request is sent finds it.
QCoro::Task<void> remember(RefundInFlight note);
void forget();
std::optional<RefundInFlight> pending();

// What became of the noted refund, given the business's delivered and refunded orders as just
// loaded: the text to show, or nothing when the lists do not hold the order (the note stays for
// a later load). A note of another business is left alone.
std::optional<QString> outcome(const RefundInFlight& note, const QString& businessId, const std::vector<Order>& orders);

// The note's outcome against `orders`, crossed out once told; nothing without a note or outcome.
std::optional<QString> settle(const QString& businessId, const std::vector<Order>& orders);

} // namespace refund_in_flight
