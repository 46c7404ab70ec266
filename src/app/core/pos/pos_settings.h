// The point-of-sale switches a business carries under "posSettings": which order types the
// point of sale offers and whether a dine-in order needs a table. A value that is missing or
// cannot be read counts as switched on, so a business never loses an order type by a bad value.
#pragma once

#include "app/base/json/json_fwd.h"

struct PosSettings {
    bool dineInEnabled = true;
    bool takeAwayEnabled = true;
    bool deliveryEnabled = true;
    bool tableSelectionMandatory = true;

    static PosSettings fromMap(const jsonio::Object& map);
    // A business's "posSettings" value; anything but an object gives the all-true settings.
    static PosSettings fromValue(const jsonio::Value& value);
    jsonio::Object toMap() const;

    // One switch: null, empty text and unknown text read as true; false, 0, "false", "0", "no"
    // and "off" (any case, blanks around) as false.
    static bool parseBool(const jsonio::Value& value);

    friend bool operator==(const PosSettings&, const PosSettings&) = default;
};
