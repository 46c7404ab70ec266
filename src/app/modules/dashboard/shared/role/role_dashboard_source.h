// Where the staff dashboards' data comes from: the orders of a staff member's part of the work
// over a period (the board's list and the till's list, merged, for the roles that sell or cook;
// the board's list alone for packing and delivery) and today's open check-in.
#pragma once

#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/user.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

enum class RoleOrdersKind { preparing, cashier, orderTaker, packaging, delivery };

class RoleDashboardSource {
public:
    virtual ~RoleDashboardSource() = default;
    struct Orders {
        std::vector<Order> orders;
        // The user's texts of the lists that could not be read; with every list failed, nothing
        // was read at all (`orders` is then empty and means nothing).
        QStringList failures;
        bool allFailed = false;
        bool truncated = false; // a page cap was reached with orders left
    };
    // The orders of the business created from 00:00 of `from` to the end of `to` that concern
    // the user in the role's part of the work.
    virtual QCoro::Task<Orders> orders(RoleOrdersKind kind, Business business, User user, QDate from, QDate to) = 0;
    struct CheckIn {
        bool failed = false;                // the records could not be read
        std::optional<QDateTime> openSince; // checked in and not out
    };
    virtual QCoro::Task<CheckIn> checkIn(QString userId, QString tenantId, QString dayKey) = 0;
};

class RestRoleDashboardSource final : public RoleDashboardSource {
public:
    QCoro::Task<Orders> orders(RoleOrdersKind kind, Business business, User user, QDate from, QDate to) override;
    QCoro::Task<CheckIn> checkIn(QString userId, QString tenantId, QString dayKey) override;
};
