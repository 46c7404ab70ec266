/*
 * Applies a promo code to a cart in a fixed order: collect the lines the promo covers, refuse a
 * product-limited promo whose lines are worth nothing, then write the discount. The collected
 * lines come first because their total decides the amount the discount is taken from. Results go
 * straight into the caller's objects, as a mark on each covered product and as the discount fields
 * of the cart. Amounts are whole int64_t numbers throughout.
 */
#include "app/core/promo/promo_apply_core.h"

#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/models/cart.h"

#include <QtCore/QSet>

#include <algorithm>

PromoApplyResult PromoApplyResult::failure()
{
    return {false, kNotApplicableText, {}};
}

namespace {

// An empty set is how the callers recognise a promo that is not limited to products.
QSet<QString> promoLimitIds(const PromoCode& promo)
{
    QSet<QString> ids;
    if (promo.izPromoAppliedOnProducts)
        for (const auto& p : promo.promoProducts)
            ids.insert(p.id);
    return ids;
}

} // namespace

QString PromoApplyCore::voucherStatus(const QDateTime& start, const QDateTime& end)
{
    return PromoCode::getStatus(start, end);
}

PromoApplyCore::EligibleLines PromoApplyCore::collectEligibleOnlineLines(const OnlineLines& lines, const PromoCode& promo)
{
    const QSet<QString> ids = promoLimitIds(promo);
    EligibleLines eligible;
    if (ids.isEmpty())
        return eligible;
    for (const auto& [id, line] : lines) {
        Product* const* product = std::get_if<Product*>(&line);
        // Two null checks are needed: get_if gives null for a bundle or a deal, and the product
        // pointer held in the line may itself be null.
        if (!product || !*product || (*product)->selectedQuantity.value() < 1
            || !PosCartCalculations::isPromoLine((*product)->id, ids))
            continue;
        (*product)->discountAppliedUsingPromo.set(true);
        // The list borrows the product pointers of the cart lines, so it must not outlive those
        // products.
        eligible.emplace_back(id, *product);
    }
    return eligible;
}

int64_t PromoApplyCore::eligibleOnlineProductsTotal(const EligibleLines& lines)
{
    int64_t total = 0;
    for (const auto& [id, product] : lines)
        total += PosCartCalculations::lineTotalForPromoItem(*product);
    return total;
}

// Unlike the overload above, this totals a whole cart, bundles included, with no look at any
// promo. Deals and null pointers add nothing.
int64_t PromoApplyCore::eligibleOnlineProductsTotal(const OnlineLines& lines)
{
    int64_t total = 0;
    for (const auto& [id, line] : lines) {
        if (Product* const* product = std::get_if<Product*>(&line); product && *product)
            total += PosCartCalculations::lineTotalForPromoItem(**product);
        else if (CombinedVariant* const* variant = std::get_if<CombinedVariant*>(&line); variant && *variant)
            total += PosCartCalculations::lineTotalForPromoItem(**variant);
    }
    return total;
}

PromoApplyResult PromoApplyCore::applyToOnlineCart(Cart& cart, const OnlineLines& lines, int64_t baseAmount,
                                                   const PromoCode& promo)
{
    const bool limited = !promoLimitIds(promo).isEmpty();
    EligibleLines eligible = collectEligibleOnlineLines(lines, promo);
    // A total of 0 covers both no matching line and matching lines worth nothing. The return comes
    // before any write, so the cart's discount fields stay as they were. An unlimited promo skips
    // this test, since its list is empty by design.
    if (limited && eligibleOnlineProductsTotal(eligible) == 0)
        return PromoApplyResult::failure();
    writeDiscountToCart(cart, promo, eligible, baseAmount);
    return {true, std::nullopt, std::move(eligible)};
}

void PromoApplyCore::writeDiscountToCart(Cart& cart, const PromoCode& promo, const EligibleLines& eligible, int64_t baseAmount)
{
    cart.discountType = QStringLiteral("PROMO_CODE");
    cart.promoCode = promo;
    const auto store = [&cart](int64_t amount, Decimal percentage) {
        cart.discount = amount;
        cart.discountBeforeLoyalty = amount;
        cart.percentageDiscount = percentage;
    };
    // Per-product promos are settled first and return, so neither the base amount nor the discount
    // type code plays a part in them.
    if (promo.hasProductWiseDiscount()) {
        // Each line under the promo product id it was found by (a line with options by its base).
        const QSet<QString> ids = promoLimitIds(promo);
        std::vector<std::pair<QString, PromoCode::CartLine>> lines;
        for (const auto& [id, product] : eligible)
            lines.emplace_back(ids.contains(product->id) ? product->id : pos_lines::baseProductId(product->id),
                               static_cast<const Product*>(product));
        store(promo.computeProductWiseDiscountTotal(lines), Decimal::fromInt(-1));
        return;
    }
    const int64_t eligibleTotal = eligibleOnlineProductsTotal(eligible);
    // Covered lines worth 800 in a cart of 2,000 give a base of 800; with no covered lines the
    // base is the full 2,000.
    const int64_t base = eligibleTotal > 0 ? eligibleTotal : baseAmount;
    if (promo.discountTypeCode == QLatin1String("02")) {
        // The whole-cart percentage drops its fraction (25 % of 1,999 is 499), on exact integers.
        const Decimal percent = Decimal::fromInt(promo.discount);
        // Multiplying before dividing matters: 25 / 100 alone would be 0 in integers. The clamps
        // keep the result between 0 and the base, so 150 % of 800 gives 800.
        store(std::max<int64_t>(base, 0) * std::clamp<int64_t>(promo.discount, 0, 100) / 100, percent);
    } else if (promo.discountTypeCode == QLatin1String("01")) {
        // A fixed discount is capped at the base: 500 off lines worth 300 takes 300.
        store(base >= 1 ? std::min(promo.discount, base) : promo.discount, Decimal::fromInt(-1));
    }
}
