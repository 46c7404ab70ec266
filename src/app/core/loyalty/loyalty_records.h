// The loyalty records the point of sale reads from the back end: a business's settings (with the
// business they belong to), a customer's wallet, and both together. Every value is held to its
// range on reading, so the arithmetic never divides by zero or caps by a negative percentage.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/core/loyalty/loyalty_settings.h"

#include <QtCore/QString>

#include <cstdint>

struct LoyaltyBusinessSettings {
    QString id;
    QString businessId; // empty: settings that hold for every business
    int64_t expiryDays = 365;
    LoyaltySettings rules;

    static LoyaltyBusinessSettings fromMap(const jsonio::Object& map);
};

struct LoyaltyWallet {
    int64_t available = 0;

    static LoyaltyWallet fromMap(const jsonio::Object& map);
};

struct LoyaltyContext {
    LoyaltyBusinessSettings settings;
    LoyaltyWallet wallet;

    static LoyaltyContext fromMap(const jsonio::Object& map);
};
