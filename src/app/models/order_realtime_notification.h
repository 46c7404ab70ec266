// One realtime event about an order or a reservation.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

struct OrderRealtimeNotification {
    QString id;
    QString orderNo;
    QString senderId;
    QString receiverId;
    QString orderMode; // "ONLINE", "OFFLINE"
    // Ids of the assigned staff; none for an id-only event. Compared by identity: two events
    // read separately are never equal, two id-only events with one id are.
    std::shared_ptr<const QStringList> orderAssignmentPerson;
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
    // The assignees, empty when none.
    QStringList assignees() const { return orderAssignmentPerson ? *orderAssignmentPerson : QStringList(); }

    friend bool operator==(const OrderRealtimeNotification& a, const OrderRealtimeNotification& b);
};

size_t qHash(const OrderRealtimeNotification& n, size_t seed = 0);
