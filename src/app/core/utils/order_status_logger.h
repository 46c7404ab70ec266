// The one writer of an order's status history: the entry for a status change, appending it,
// taking over the history the back end returns, and the history a status request sends.
// Stateless; the history list stays the order's own, changed in place.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/order_parties.h"

#include <QtCore/QString>

#include <optional>

struct Order;
struct User;

struct OrderStatusLogger {
    OrderStatusLogger() = delete;

    // The entry for moving an order to `status` now (UTC), made by `user` on this platform.
    static OrderStatusLog buildPendingEntry(const User& user, const QString& status,
                                            const std::optional<OrderAssignedPersonInfo>& assignedPerson = std::nullopt,
                                            bool isOrderModified = false, const QString& notes = {});
    // Appends such an entry, without notes, to the order's history.
    static void addStatusLog(const std::optional<OrderAssignedPersonInfo>& assignedPerson, const User& user, bool isOrderModified,
                             const QString& status, Order& order);
    // Replaces the order's history with the one in a reply: its "statusLogs", or only when that
    // is absent the "statusLogs" of its "Order" (else "order") map. Elements that are not maps
    // are skipped. Returns false, leaving the history as it was, when the reply holds no entry
    // or any entry fails to read: an empty or broken reply never wipes the local history.
    static bool mergeStatusLogsFromApiData(Order& order, const jsonio::Value* reply);
    static bool mergeStatusLogsFromApiData(Order& order, const jsonio::Object& reply);
    // The order's history and the pending entry last, as maps; the order is not changed.
    static jsonio::Array buildFullStatusLogsPayload(const Order& order, const OrderStatusLog& pending);
};
