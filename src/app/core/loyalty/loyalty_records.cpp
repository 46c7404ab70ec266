/*
 * Builds the loyalty settings, the wallet and the pair of them from JSON maps.
 * LoyaltyContext::fromMap hands its two nested maps to the other readers. A nested map that is
 * missing or of another type is replaced by an empty one, so every reader runs to its end and
 * falls back on its defaults.
 */
#include "app/core/loyalty/loyalty_records.h"

#include "app/base/json/json_read.h"

#include <algorithm>

namespace {

const jsonio::Object& mapAt(const jsonio::Object& map, std::string_view key)
{
    // Static because the function returns a reference; a local object would be gone before the
    // caller reads it.
    static const jsonio::Object empty;
    const jsonio::Value* v = jsonio::find(map, key);
    return v && v->is_object() ? v->get_object() : empty;
}

int64_t clamped(const jsonio::Object& map, std::string_view key, int64_t def, int64_t lo, int64_t hi)
{
    // The limits apply to the fallback as well, and `lo` must not exceed `hi`. A percentage of 150
    // is held to 100, a spendPerPoint of 0 is raised to 1.
    return std::clamp(jsonio::readIntOrParsedText(jsonio::find(map, key), def), lo, hi);
}

} // namespace

LoyaltyBusinessSettings LoyaltyBusinessSettings::fromMap(const jsonio::Object& map)
{
    LoyaltyBusinessSettings s;
    // The text under "_id" is the fallback for "id".
    s.id = jsonio::readAnyAsText(jsonio::find(map, "id"), jsonio::readAnyAsText(jsonio::find(map, "_id")));
    s.businessId = jsonio::readAnyAsText(jsonio::find(map, "businessId"));
    s.expiryDays = clamped(map, "expiryDays", 365, 0, 3650);
    LoyaltySettings& r = s.rules;
    r.enabled = jsonio::readExactlyTrue(jsonio::find(map, "enabled"));
    const jsonio::Object& earn = mapAt(map, "earnRate");
    r.earnRate.spendPerPoint = clamped(earn, "spendPerPoint", 100, 1, 1'000'000);
    r.earnRate.minOrderAmount = clamped(earn, "minOrderAmount", 0, 0, 10'000'000);
    const jsonio::Object& redeem = mapAt(map, "redeemRate");
    r.redeemRate.pointsPerRupee = clamped(redeem, "pointsPerRupee", 10, 1, 100'000);
    r.redeemRate.minPointsToRedeem = clamped(redeem, "minPointsToRedeem", 10, 0, 1'000'000);
    // The range starts at 0 because computeRedeem applies this limit only when it is above 0.
    r.redeemRate.maxRedeemPerOrder = clamped(redeem, "maxRedeemPerOrder", 500, 0, 1'000'000);
    r.redeemRate.maxRedeemPctOfSubtotal = clamped(redeem, "maxRedeemPctOfSubtotal", 50, 0, 100);
    r.excludeDeliveryFee = jsonio::readExactlyTrue(jsonio::find(map, "excludeDeliveryFee"));
    r.excludeWhenCouponApplied = jsonio::readExactlyTrue(jsonio::find(map, "excludeWhenCouponApplied"));
    r.excludeDiscountedAmount = jsonio::readExactlyTrue(jsonio::find(map, "excludeDiscountedAmount"));
    return s;
}

LoyaltyWallet LoyaltyWallet::fromMap(const jsonio::Object& map)
{
    LoyaltyWallet w;
    // The balance is taken without a range; computeRedeem treats a negative one as 0.
    w.available = jsonio::readIntOrParsedText(jsonio::find(map, "available"), 0);
    return w;
}

LoyaltyContext LoyaltyContext::fromMap(const jsonio::Object& map)
{
    LoyaltyContext c;
    c.settings = LoyaltyBusinessSettings::fromMap(mapAt(map, "settings"));
    c.wallet = LoyaltyWallet::fromMap(mapAt(map, "wallet"));
    return c;
}
