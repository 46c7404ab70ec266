/*
 * Pure arithmetic on whole currency units and points, with no state between calls. For earning,
 * computeEarnBase gives the amount that computeEarnPoints then divides into points. computeRedeem
 * stands apart and turns requested points into a discount. All three give zero while the rules are
 * disabled.
 */
#include "app/core/loyalty/loyalty_calculator.h"

#include "app/core/utils/pos_cart_calculations.h"

#include <algorithm>

namespace {

int64_t loyaltyClamp(int64_t value)
{
    return std::clamp<int64_t>(value, 0, PosCartCalculations::kClampMax);
}

} // namespace

int64_t LoyaltyCalculator::computeEarnBase(bool couponApplied, int64_t deliveryFee, int64_t manualDiscount, int64_t productsTotal,
                                           const LoyaltySettings& settings)
{
    if (!settings.enabled || (settings.excludeWhenCouponApplied && couponApplied))
        return 0;
    int64_t base = std::max<int64_t>(productsTotal, 0);
    // Each deduction is held at 0 or above, so a discount larger than the products total gives a
    // base of 0.
    if (settings.excludeDiscountedAmount)
        base = loyaltyClamp(base - manualDiscount);
    // The products total never held the fee; the business asks for it to be taken off anyway.
    if (settings.excludeDeliveryFee)
        base = loyaltyClamp(base - deliveryFee);
    return base;
}

int64_t LoyaltyCalculator::computeEarnPoints(int64_t earnBase, const LoyaltySettings& settings)
{
    // The test on spendPerPoint protects the division below. At 100 per point, a base of 250 earns
    // 2 points.
    if (!settings.enabled || earnBase < settings.earnRate.minOrderAmount || settings.earnRate.spendPerPoint <= 0)
        return 0;
    return std::max<int64_t>(earnBase, 0) / settings.earnRate.spendPerPoint;
}

std::pair<int64_t, int64_t> LoyaltyCalculator::computeRedeem(int64_t productsTotal, int64_t manualDiscount,
                                                             int64_t requestedPoints, const LoyaltySettings& settings,
                                                             int64_t availablePoints)
{
    const LoyaltyRedeemRate& rate = settings.redeemRate;
    if (!settings.enabled || requestedPoints <= 0 || requestedPoints < rate.minPointsToRedeem)
        return {0, 0};
    const int64_t base = loyaltyClamp(productsTotal - manualDiscount);
    if (base == 0 || rate.pointsPerRupee <= 0)
        return {0, 0};
    int64_t points = requestedPoints;
    if (rate.maxRedeemPerOrder > 0)
        points = std::min(points, rate.maxRedeemPerOrder);
    points = std::min(points, std::max<int64_t>(availablePoints, 0));
    // The minimum is tested again because the order limit or the wallet may have pushed the points
    // below it.
    if (points < rate.minPointsToRedeem)
        return {0, 0};
    // With a base of 1000 and 50 percent, the cap is 500. At 10 points per unit, 95 points give a
    // discount of 9, well under it.
    const int64_t cap = base * std::clamp<int64_t>(rate.maxRedeemPctOfSubtotal, 0, 100) / 100;
    const int64_t discount = std::min(points / rate.pointsPerRupee, cap);
    if (discount <= 0)
        return {0, 0};
    // The points used are worked back from the discount, so neither a remainder nor points above
    // the cap are spent: a discount of 9 uses 90 of the 95 points.
    return {discount, discount * rate.pointsPerRupee};
}
