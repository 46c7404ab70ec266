// The priced content of an order: product and deal lines and the amounts the point of sale
// and the storefront work out for it. Amounts are whole currency units; the three rates are
// percentages with a fraction (Decimal).
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/decimal.h"
#include "app/models/deal.h"
#include "app/models/product.h"
#include "app/models/promo_code.h"

#include <vector>

struct Cart {
    std::vector<Product> productsList;
    std::vector<Deal> dealsList;
    int64_t totalItemInCart = 0;
    int64_t productsTotalAmount = 0;
    int64_t cartGrandTotalAmount = 0;
    int64_t deliveryCharges = 0;
    int64_t discount = 0;
    // The manual or promo part of `discount`, kept apart from the loyalty discount so that every
    // recalculation derives `discount` from the same two parts instead of from its own last
    // result. Not sent: a cart read back takes it as `discount` less the loyalty discount.
    int64_t discountBeforeLoyalty = 0;
    Decimal percentageDiscount;
    QString discountType; // "NONE", "FIXED", "PERCENTAGE", "PROMO_CODE"; empty when blank
    PromoCode promoCode;
    bool izTaxAppliedOnProducts = false;
    QString taxType; // "S" sales tax, else VAT
    int64_t taxCalculatedAmount = 0;
    Decimal salesTaxOnCash;
    Decimal taxOnCardOrBankTransfer;
    int64_t serviceChargeAmount = 0;
    int64_t loyaltyPointsToRedeem = 0;
    int64_t loyaltyDiscountAmount = 0;

    static Cart empty();
    static Cart fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    // The manual or promo part of a cart read back with `discount` and `loyaltyDiscount`.
    static int64_t discountBeforeLoyaltyOf(int64_t discount, int64_t loyaltyDiscount);
    jsonio::Object toMap() const;
    QString toString() const;

    // The tax percentage of a payment method; an unset rate (-1) is stored back as 0.
    Decimal getTax(const QString& paymentMethod);
};
