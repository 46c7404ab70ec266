// Completes an order before its detail is shown. Lists, reports and dashboards often hold an
// order without its lines; such an order is loaded in full from the store it lives in: the
// order workflow's store (asked by the source order id first) or the point-of-sale store (asked
// by the order's id first), in the order that suits the order's kind. Nothing is kept between
// calls; a failure never escapes: the caller always gets an order back.
#pragma once

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

struct Order;

class OrderDetailHydrator {
public:
    static QCoro::Task<Order> ensureFullAny(Order order, bool showLoading = false);
    static QCoro::Task<Order> ensureFullPos(Order order, bool showLoading = false);
    static QCoro::Task<Order> ensureFullLegacy(Order order, bool showLoading = false);
    static bool alreadyFull(const Order& order);
    // The order read again from its store, whatever it holds already, as a screen that shows it
    // catches up; none when neither store gave it in full (no message: the screen keeps what it
    // shows).
    static QCoro::Task<std::optional<Order>> readAgain(Order order);
    static inline const QString kLoadFailed =
        QStringLiteral("Could not load full order details. Please check your connection and try again.");
};
