// One country of the back end's geography lists, as the business address form offers it.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

struct GeoCountry {
    QString id;   // the row's id, or its two-letter code when it has none
    QString iso2; // the code sent back in the state and city lists and stored in the address
    QString name;
    QString defaultTimezone; // a business's time zone when its city has none
    QString subdivisionLabel = QStringLiteral("State");
    bool hasSubdivisions = false; // false: the form skips the state list

    // Lenient: every text field is the value's text form (empty when missing); never fails.
    static GeoCountry fromMap(const jsonio::Object& map);
    jsonio::Object toMap() const;
    friend bool operator==(const GeoCountry&, const GeoCountry&) = default;
};
