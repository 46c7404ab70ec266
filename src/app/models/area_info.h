// One delivery area of a business: a distance range ("001" … "0015") or the one standard area,
// with its charge and estimated delivery time.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <cstdint>

struct AreaInfo {
    QString id;
    QString name;
    QString cityCode;
    QString estimatedDeliveryTime; // "30-40", "2.5", …
    QString deliveryTimeType;      // "01" days, "02" hours, "03" minutes; anything else has no unit
    int64_t deliveryCharges = 0;   // whole currency units

    // Every text empty, no charge.
    static AreaInfo empty() { return {}; }
    // Texts from any value's text form; a charge that is neither a number nor a numeric text
    // records a failure (and reads 0).
    static AreaInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    bool isEmpty() const { return id.isEmpty() && name.isEmpty() && deliveryCharges == 0; }
    // The estimate in its own unit: "30-45 Minutes", "1-2 Hours", "2 Days"; an unknown unit
    // writes none, so the text ends with the space.
    QString getTranslatedDeliveryTime() const;
    // Every field by name, for logs.
    QString toString() const;
    friend bool operator==(const AreaInfo&, const AreaInfo&) = default;
};
