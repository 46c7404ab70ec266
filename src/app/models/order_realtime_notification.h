// One realtime event about an order or a reservation.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

struct OrderRealtimeNotification {
    QString id;
    QString orderNo;
    QString senderId;
    QString receiverId;
    QString orderMode; // "ONLINE", "OFFLINE"
    // Ids of the assigned staff; none for an id-only event. Compared by identity: two events
    // read separately are never equal, two id-only events with one id are.
    std::shared_ptr<const QStringList> orderAssignmentPerson;
    // The list held an item that is not a text: the event stands, and the reader that uses the
    // list fails there (assignees() answers none).
    bool assigneeOfOtherKind = false;
    QString deliveryType;
    QString viewType;
    QString currentStatus;
    QString environment;
    QString recordType = QStringLiteral("order"); // "order" or "reservation"
    QString productId;

    OrderRealtimeNotification() = default;
    explicit OrderRealtimeNotification(QString id) : id(std::move(id)) {}

    static OrderRealtimeNotification fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    QString toString() const;
    // The assignees, empty when none; none when the list holds an item that is not a text.
    std::optional<QStringList> assignees() const
    {
        if (assigneeOfOtherKind)
            return std::nullopt;
        return orderAssignmentPerson ? *orderAssignmentPerson : QStringList();
    }

    friend bool operator==(const OrderRealtimeNotification& a, const OrderRealtimeNotification& b);
};

size_t qHash(const OrderRealtimeNotification& n, size_t seed = 0);
