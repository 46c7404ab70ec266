// A customer of a business as the point of sale reads it: who receives the order, and whether the
// customer is the business's walk-in counter customer.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

struct CustomerInfo {
    QString id;
    QString name;
    QString phoneNo;
    QString imageUrl;
    bool walkInCounterCustomer = false;
    bool defaultWalkInCounterCustomer = false;

    static CustomerInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};
