// The tax of a sale, by the rule of its channel, and the one text of it.
//
// At the till, when the restaurant applies tax on its products every product line is taxed with
// its options, whatever the product's own switch (when it does not, both rates are 0); a discount
// comes off the taxed base pro rata (a promo limited to products comes off those products only),
// and the tax is rounded once to a whole unit, halves away from zero.
// At the storefront a line is taxed when the restaurant applies tax and the product carries its
// own switch, on its unit price with its paid options; the base is the taxed lines as priced,
// before any discount or voucher, and the tax is truncated to a whole unit. A deal line is never
// taxed. Every storefront screen (the phone cart, the large-window cart, the checkout) and the
// back end tax one basket this one way, so the total a customer is shown is the one charged.
// Both: the rate is the payment method's: the card or bank transfer rate for "CREDIT_CARD" and
// "BANK_TRANSFER", the cash rate for anything else; an unset rate (-1) is 0.
#pragma once

#include "app/base/decimal.h"

#include <QtCore/QString>

#include <cstdint>

struct Cart;

namespace sales_tax {

// Whether a product line sold at the till of a restaurant that does (or does not) apply tax on
// products is taxed, given whether the product carries its own tax switch: every line when it
// does, else only those that carry their own switch (the rates are then 0). Asked of every line
// each time a cart is priced, so it is defined here, where the pricing loop can inline it.
constexpr bool isTaxedAtTill(bool productTaxApplied, bool restaurantTaxesProducts)
{
    return restaurantTaxesProducts || productTaxApplied;
}
// Whether a product line ordered at the storefront is taxed.
constexpr bool isTaxedOnline(bool productTaxApplied, bool restaurantTaxesProducts)
{
    return restaurantTaxesProducts && productTaxApplied;
}

// The rate of the payment method in percent, never below 0. Reading stores an unset -1 rate back
// into the cart as 0.
Decimal rateFor(Cart& cart, const QString& paymentMethod);

// What the lines of a sale come to.
struct LineSums {
    int64_t products = 0;     // every line's total
    int64_t taxable = 0;      // the taxed lines' totals
    int64_t promoTaxable = 0; // the taxed lines' totals that a promo limited to products covers
};

// The taxed base after the discount: unchanged without a discount; a promo limited to products
// ("PROMO_CODE" with promoOnProducts) off the taxed lines it covers only, so nothing off the taxed
// base when it covers only untaxed ones; any other discount spread over the taxed share of the
// products.
int64_t baseAfterDiscount(const LineSums& sums, int64_t discount, const QString& discountType, bool promoOnProducts);

// `rate` percent of `base`, halves away from zero; 0 for a base or a rate of 0 or less.
int64_t taxOn(int64_t base, Decimal rate);

// `rate` percent of `base`, truncated toward zero (the storefront's rounding).
int64_t taxOnTruncated(int64_t base, Decimal rate);

// The tax of a storefront order's taxed lines at the rate: the discount does not lower it.
int64_t onlineTaxOf(int64_t taxable, Decimal rate);

// The tax of a till sale's lines at the rate, after its discount.
int64_t taxOf(const LineSums& sums, int64_t discount, const QString& discountType, bool promoOnProducts, Decimal rate);

// The amount of tax as a screen shows it beside its name, given the amount as that screen writes
// money: "352 (16%)" with the rate that was charged, and the amount alone ("0") when no tax was
// charged, so that no rate is shown that nothing paid.
QString withRate(const QString& amountShown, int64_t tax, Decimal rate);

} // namespace sales_tax
