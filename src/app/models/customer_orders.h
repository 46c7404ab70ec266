// Credit orders of the credit book and the payments settled against them. Read-only as JSON.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/order_parties.h"
#include "app/models/stored_object.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <vector>

struct Settlement {
    QDateTime createdDate;
    QString id;
    QString paymentMethod;
    int64_t settlementAmount = 0;
    std::vector<StoredObject> attachments; // uploaded receipt images; never an empty reference

    static Settlement empty();
    // "id" is required text.
    static Settlement fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    QString toString() const;
};

struct CustomerOrders {
    QString id;
    QString tempStatus; // "ALL_RECEIVING", "ALL_PAYMENT" or empty
    QDateTime createdDate;
    SenderInfo senderInfo;
    int64_t remainingAmount = 0; // above 0: open
    ReceiverInfo receiverInfo;
    int64_t totalAmount = 0;
    bool customerVerified = false;
    std::vector<Settlement> settlementsHistory;

    static CustomerOrders empty();
    static CustomerOrders fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    QString toString() const;
};
