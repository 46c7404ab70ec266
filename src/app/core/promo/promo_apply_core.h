// Promo code rules shared by the storefront carts and the point of sale: whether a code is in
// its date window, which lines a product-limited code covers, and the discount it writes into
// the cart. Lines are weighed by the one price with options, as the subtotal and the placed
// lines are, so a promo never discounts money the cart does not charge.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

struct Cart;
struct CombinedVariant;
struct Product;
struct PromoCode;

struct PromoApplyResult {
    bool success = false;
    std::optional<QString> message;
    std::vector<std::pair<QString, Product*>> eligibleLines;

    static PromoApplyResult failure();
    static inline const QString kNotApplicableText = QStringLiteral("This promo cannot be applied to any available items");
};

class PromoApplyCore {
public:
    // A cart line: a product, a bundle (a variant sold as a line) or anything else (a deal),
    // which counts for nothing here.
    using OnlineLine = std::variant<std::monostate, Product*, CombinedVariant*>;
    using OnlineLines = std::vector<std::pair<QString, OnlineLine>>;
    using EligibleLines = std::vector<std::pair<QString, Product*>>;

    // "01" active, "03" not started, "04" expired, against the clock's now.
    static QString voucherStatus(const QDateTime& start, const QDateTime& end);
    // The product lines (quantity 1 or more) whose product the promo names, in cart order; each is
    // marked as discounted by the promo. Empty unless the promo is limited to listed products.
    static EligibleLines collectEligibleOnlineLines(const OnlineLines& lines, const PromoCode& promo);
    static int64_t eligibleOnlineProductsTotal(const EligibleLines& lines);
    static int64_t eligibleOnlineProductsTotal(const OnlineLines& lines);
    static PromoApplyResult applyToOnlineCart(Cart& cart, const OnlineLines& lines, int64_t baseAmount, const PromoCode& promo);
    // Writes the type, the promo, the discount (also as the cart's amount before loyalty) and
    // the percentage (-1 for a fixed or per-product promo).
    static void writeDiscountToCart(Cart& cart, const PromoCode& promo, const EligibleLines& eligible, int64_t baseAmount);
};
