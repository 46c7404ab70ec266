// A business's service charge: whether it applies, to which orders, and how much it adds to an
// order. Read leniently from the business's "serviceChargeConfig" map; a reading never fails.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <cstdint>

struct ServiceChargeConfig {
    bool enabled = false;
    QString name = QStringLiteral("Service Charge");
    QString type = QStringLiteral("percentage"); // "percentage", "fixed" or "per_person"
    // Percent, fixed amount or amount per guest, by type. Held exactly: a rate of 1.15 % of 1000
    // must charge 12, which binary floating point rounds down to 11.
    Decimal rate;
    QString appliesTo = QStringLiteral("all"); // "all", "dine_in" or "takeaway_only"
    bool isWaivable = true;

    static ServiceChargeConfig fromMap(const jsonio::Object& map);
    jsonio::Object toMap() const;

    // The charge for one order in whole currency units, rounded half away from zero. The order
    // type is the order's delivery type; an empty type counts as dine-in. A guest count below 1
    // counts as one guest; a negative chargeable amount as 0.
    int64_t computeAmount(const QString& orderType, int64_t guestCount, int64_t chargeableAmount) const;

    friend bool operator==(const ServiceChargeConfig&, const ServiceChargeConfig&) = default;
};
