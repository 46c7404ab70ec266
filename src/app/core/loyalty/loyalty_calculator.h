// The points a sale earns and the discount that redeeming points gives. Every division drops its
// remainder; points that do not make up a whole currency unit stay in the customer's wallet.
#pragma once

#include "app/core/loyalty/loyalty_settings.h"

#include <cstdint>
#include <utility>

class LoyaltyCalculator {
public:
    static int64_t computeEarnBase(bool couponApplied, int64_t deliveryFee, int64_t manualDiscount, int64_t productsTotal,
                                   const LoyaltySettings& settings);
    static int64_t computeEarnPoints(int64_t earnBase, const LoyaltySettings& settings);
    // (discount amount, points used); (0, 0) when nothing can be redeemed.
    static std::pair<int64_t, int64_t> computeRedeem(int64_t productsTotal, int64_t manualDiscount, int64_t requestedPoints,
                                                     const LoyaltySettings& settings, int64_t availablePoints);
};
