// What the kitchen's and the riders' controllers need from outside: the orders given to the
// signed-in member, the questions they ask, and the order detail screens they open.
#pragma once

#include "app/models/order.h"

#include <QtCore/QString>

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// The orders a business gave to one of its cooks or riders. The back end answers only with the
// caller's own orders whatever is asked.
class AssignedOrdersSource {
public:
    enum class Person { cook, rider };
    struct Reply {
        std::vector<Order> orders;
        std::optional<QString> failure; // the user's text of a refused or failed read
    };
    virtual ~AssignedOrdersSource() = default;
    virtual QCoro::Task<Reply> assignedOrders(QString businessId, QString personId, Person person) = 0;
};

// One line of the packed-items check.
struct PackedItemLine {
    QString name;
    int64_t quantity = 0;
};

// The questions of a kitchen or rider step, each answered in a dialog over the screen.
class StaffOrderQuestions {
public:
    virtual ~StaffOrderQuestions() = default;
    // True when the member confirmed.
    virtual QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) = 0;
    // True once every line was ticked and the delivery started; false when the check was closed.
    virtual QCoro::Task<bool> verifyPackedItems(std::vector<PackedItemLine> lines) = 0;
};

// Opens an order's detail screen with the order completed first, and answers what the screen
// closed with (empty when it was left with Back).
class StaffOrderOpener {
public:
    virtual ~StaffOrderOpener() = default;
    virtual QCoro::Task<std::any> openDetail(QString route, Order order) = 0;
    // Another screen pushed over this one; answers what it closed with.
    virtual QCoro::Task<std::any> openScreen(QString route, std::any arguments) = 0;
    // Whether the program has that screen (a tab to a screen not built is not offered).
    virtual bool hasScreen(const QString& route) const = 0;
};
