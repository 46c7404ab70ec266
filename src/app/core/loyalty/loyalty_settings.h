// A business's loyalty rules as the point-of-sale arithmetic uses them: how spending earns points
// and how points turn into a discount. Whoever reads them from the back end holds each value to
// its range (spend per point and points per unit at least 1, the percentage cap 0…100).
#pragma once

#include <cstdint>

struct LoyaltyEarnRate {
    int64_t spendPerPoint = 100;
    int64_t minOrderAmount = 0;
};

struct LoyaltyRedeemRate {
    int64_t pointsPerRupee = 10;
    int64_t minPointsToRedeem = 10;
    int64_t maxRedeemPerOrder = 500; // 0: no limit
    int64_t maxRedeemPctOfSubtotal = 50;
};

struct LoyaltySettings {
    bool enabled = false;
    LoyaltyEarnRate earnRate;
    LoyaltyRedeemRate redeemRate;
    bool excludeDeliveryFee = false;
    bool excludeWhenCouponApplied = false;
    bool excludeDiscountedAmount = false;
};
