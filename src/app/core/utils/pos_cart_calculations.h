// The pricing of a point-of-sale order: the subtotal, the manual or promo discount with the
// loyalty discount, the taxable base, the sales tax by payment method, the service charge and
// the grand total, written into the cart's total fields that every screen and the placed order
// read.
//
// Money is whole currency units in int64_t; percentages are exact decimals read from text. A
// percentage of an amount is rounded once, halves away from zero (29 % of 50 is 15, 0.7 % of
// 2,500 is 18), on exact integers; binary floating point would round 14.5 down to 14.
//
// A recalculation is a function of the lines and the inputs, never of its own last result: the
// subtotal is summed from the lines each time, and `discount` is the manual or promo part
// (kept in `discountBeforeLoyalty`) plus the loyalty discount, so running it again changes
// nothing. 0 ≤ discount ≤ subtotal: a discount never eats tax, service or delivery charges.
#pragma once

#include "app/base/decimal.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct Cart;
struct CombinedVariant;
struct Order;
struct Product;
struct PromoProduct;

class PosCartCalculations {
public:
    // Upper bound of an amount clamped below at 0.
    static constexpr int64_t kClampMax = int64_t(1) << 30;

    // The one price rule (pos_lines::unitPriceWithOptions) and the line totals built on it.
    static int64_t unitPriceWithOptions(const Product& product);
    static int64_t lineTotalForPromoItem(const Product& product);
    static int64_t lineTotalForPromoItem(const CombinedVariant& variant);
    // The subtotal: every product line and every deal line of the order, as they are placed.
    static int64_t productsSubtotal(const std::vector<Product>& products, const Cart& cart);

    // A line counts for a product-limited promo by its id or by its id before its options part.
    static bool isPromoLine(const QString& lineId, const QSet<QString>& promoIds);

    // The discount fields as the cashier typed them, read by the typed readers (typed_value.h).
    // Empty text is 0; text they refuse (150 %, "12a", "12.50" rupees) is no discount, never a
    // cut value nor the amount entered before.
    static Decimal readPercentageField(const QString& text);
    static std::optional<int64_t> readFixedField(const QString& text);

    // The manual or promo discount for the cart's discount type, between 0 and the subtotal.
    // "PERCENTAGE": the given percentage, else the stored one, held to 0…100 (a promo stores -1,
    // which must never become a negative discount) and stored. "FIXED": the given amount, else
    // the one entered before. "PROMO_CODE": the amount the promo application stored. Writes
    // `discountBeforeLoyalty` for a given amount or a percentage; reads nothing it writes.
    // The subtotal is the cart's `productsTotalAmount`.
    static int64_t resolveDiscount(Cart& cart, std::optional<int64_t> fixedAmount, std::optional<Decimal> percentage);

    // The tax is the till's rule in sales_tax.h: every product line when the business taxes.

    // Whether the applied promo is limited to products.
    static bool promoOnProducts(const Cart& cart);
    // The ids of a promo's products as a set, made once for as long as the same promo is priced
    // on the calling thread (valid until the next call on it).
    static const QSet<QString>& promoIdSet(const std::vector<PromoProduct>& products);

    struct DiscountFields {
        std::optional<int64_t> fixedAmount;
        std::optional<Decimal> percentage;
        // From the cashier's two fields, as readPercentageField and readFixedField read them.
        static DiscountFields fromTexts(const QString& percentageText, const QString& fixedText);
    };
    // The service charge of a chargeable base (the checkout's rule: its waive switch and the
    // business's configuration) for the order's delivery type and guest count.
    using ServiceChargeRule = std::function<int64_t(int64_t base, const QString& deliveryType, int64_t guests)>;

    // Writes `productsTotalAmount`, `discount`, `discountBeforeLoyalty` (see resolveDiscount),
    // `taxCalculatedAmount`, `serviceChargeAmount` (when given) and `cartGrandTotalAmount`.
    static void applyOrderTotals(const std::vector<Product>& products, Order& order, const DiscountFields& fields,
                                 std::optional<int64_t> serviceChargeAmount);
    // The whole recalculation of the order in progress: the discount, the service charge on what
    // is left after the discount and the loyalty discount, then the totals. The products are
    // the sale's product lines (the deal lines come from the order's cart).
    static void recalculate(const std::vector<Product>& products, Order& order, const DiscountFields& fields,
                            const ServiceChargeRule& serviceCharge);
};
