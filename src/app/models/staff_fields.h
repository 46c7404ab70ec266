// The reading rules of the staff records (pay, leave): the strict rules, and a date-time that is
// missing or null is now, in local time.
#pragma once

#include "app/base/json/json_fields.h"
#include "framework/clock.h"

struct StaffFieldRules : jsonio::StrictRules {
    using StrictRules::read;
    static void read(const jsonio::ObjectReader& r, const char* key, QDateTime& member)
    {
        member = r.isSet(key) ? r.dateTime(key) : fw::localNow();
    }
};
