// The delivery address of the system (a saved address and the one inside every order), and the
// city and state records of the geography lists.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <vector>

namespace fw {
template <typename T>
class Rx;
}

struct ShippingAddress {
    QDateTime createdDate;
    QString id;
    QString fullName;
    QString contactNo;
    QString country;
    QString province;
    QString city;
    QString area;
    QString street;
    QString floor;
    QString address; // cleaned on reading and writing
    QString latitude;
    QString longitude;
    QString deliveryInstruction;
    QString label; // "Home", "Work", "Other" or a typed name
    QString linkedWithId;

    // Created now, every text empty.
    static ShippingAddress empty();
    // Texts from any value's text form; a date text that does not parse records a failure.
    static ShippingAddress fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    ShippingAddress clone() const;
    QString toString() const;
    // The address as one line for people to read ("Flat 3, Street 5, G-9 Markaz, Islamabad"): the
    // floor, street and area, the place picked on the map and the City, and with `withRegion` the
    // province and country as well (a destination for a maps search). Empty parts are left out,
    // and a street, area, City or country that a longer part names as whole words (the City a
    // picked place's text ends with) is not written twice.
    QString displayLine(bool withRegion = false) const;
    friend bool operator==(const ShippingAddress&, const ShippingAddress&) = default;

    // Drops a leading plus code and "Unnamed Road," and folds runs of blanks.
    static QString cleanAddressString(const QString& address);

    // The saved addresses of the signed-in user, replaced after each load.
    static fw::Rx<std::vector<ShippingAddress>>& shippingAddresses();
};

struct GeoCity {
    QString id;
    QString subdivisionCode;
    QString code;
    QString name;
    QString timezone;
    static GeoCity fromMap(const jsonio::Object& map);
};

struct GeoSubdivision {
    QString id;
    QString code;
    QString name;
    static GeoSubdivision fromMap(const jsonio::Object& map);
};
