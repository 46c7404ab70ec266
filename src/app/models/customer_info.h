// A customer of a business as the point of sale reads it: who receives the order, and whether the
// customer is the business's walk-in counter customer.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

struct CustomerInfo {
    QString id;
    QString name;
    QString phoneNo;
    QString status;
    QString imageUrl;
    QString email;
    QString address;
    QString createdDate;
    QString businessId;
    bool walkInCounterCustomer = false;
    bool defaultWalkInCounterCustomer = false;

    static CustomerInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    // The record's JSON as it was read, so an offline copy reads back the same customer.
    jsonio::Object toMap() const;
};
