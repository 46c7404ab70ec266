// One row of the platform's order table, set once from an order and its business's name, and the
// status tab an order lists under besides "All".
#pragma once

#include <QtCore/QString>

#include <cstdint>

struct Order;

struct ViewOrderRow {
    QString orderId;
    int64_t serialNo = -1; // -1 when the order has no number
    QString customerName;
    int64_t settlementAmount = 0; // whole currency units
    QString currentState;         // the order's normalised status code
    QString businessName;         // empty when the business is not known
    QString businessId;

    static ViewOrderRow of(const Order& order, const QString& businessName);
    // What the search looks through: the number in its written forms, the customer and the business.
    QString searchText() const;
};

namespace all_orders {

inline const QString kAll = QStringLiteral("ALL");
inline const QString kPending = QStringLiteral("PENDING");
inline const QString kProcessing = QStringLiteral("PROCESSING");
inline const QString kDelivered = QStringLiteral("DELIVERED");
inline const QString kRejected = QStringLiteral("REJECTED");
inline const QString kRefunded = QStringLiteral("REFUNDED");
inline const QString kRestore = QStringLiteral("RESTORE");

// The one status tab (other than "All" and "Restore") an order of status `state` lists under;
// empty when it lists under "All" only.
QString statusTabOf(const QString& state);

} // namespace all_orders
