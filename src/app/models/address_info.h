// The postal and map address of a business (also of a partner request).
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

struct AddressInfo {
    QString countryCode;
    QString countryName;
    QString transCountryName; // text key of the translated name
    QString cityCode;
    QString cityName;
    QString transCityName;
    QString stateCode;
    QString stateName;
    QString transStateName;
    QString address;
    QString latitude; // decimal degrees as text
    QString longitude;

    // The built-in default: Pakistan, no city.
    static AddressInfo defaultAddress();
    // Every key strict text.
    static AddressInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    friend bool operator==(const AddressInfo&, const AddressInfo&) = default;
};
