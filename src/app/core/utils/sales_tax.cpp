/*
 * Turns the line sums of a sale into its tax in whole units. For a till sale, taxOf first takes
 * the discount off the taxed base and then applies the rate with rounding; a storefront order goes
 * through onlineTaxOf, which knows no discount and truncates. The functions keep no state.
 */
#include "app/core/utils/sales_tax.h"

#include "app/core/utils/app_utils.h"
#include "app/models/cart.h"

#include <algorithm>
#include <cstdint>

namespace sales_tax {

Decimal rateFor(Cart& cart, const QString& paymentMethod)
{
    return std::max(cart.getTax(paymentMethod), Decimal());
}

// With 600 taxed, 200 of it covered by a product promo, a discount of 300 leaves 400: the extra
// 100 is dropped, not moved to the other taxed lines.
int64_t baseAfterDiscount(const LineSums& sums, int64_t discount, const QString& discountType, bool promoOnProducts)
{
    const int64_t taxable = sums.taxable;
    if (discount <= 0 || taxable <= 0)
        return taxable;
    // A promo on chosen products is taken off those products: none of it off the taxed lines when
    // it covers none of them.
    if (discountType == QLatin1String("PROMO_CODE") && promoOnProducts)
        return std::max<int64_t>(taxable - sums.promoTaxable, 0)
            + std::max<int64_t>(sums.promoTaxable - std::min(discount, sums.promoTaxable), 0);
    if (sums.products > 0) {
        // A discount of 100 on products of 1000, 600 of them taxed, takes 60 off the base and
        // leaves 540.
        const int64_t reduction = Decimal::fromInt(discount).timesWholeRounded(taxable, sums.products);
        return std::max<int64_t>(taxable - reduction, 0);
    }
    return taxable;
}

int64_t taxOn(int64_t base, Decimal rate)
{
    if (base < 1 || rate <= Decimal())
        return 0;
    return rate.timesWholeRounded(base, 100);
}

// At 2.5 percent, 150 gives 3.75, which is 3 here and 4 in taxOn.
int64_t taxOnTruncated(int64_t base, Decimal rate)
{
    if (base < 1 || rate <= Decimal())
        return 0;
    // Both operands are below 2^63, so the product fits in 127 bits.
    const __int128 scaled = static_cast<__int128>(rate.raw()) * base / (static_cast<__int128>(100) * Decimal::kScale);
    return scaled > INT64_MAX ? INT64_MAX : static_cast<int64_t>(scaled);
}

int64_t onlineTaxOf(int64_t taxable, Decimal rate)
{
    return taxOnTruncated(taxable, rate);
}

int64_t taxOf(const LineSums& sums, int64_t discount, const QString& discountType, bool promoOnProducts, Decimal rate)
{
    return taxOn(baseAfterDiscount(sums, discount, discountType, promoOnProducts), rate);
}

QString withRate(const QString& amountShown, int64_t tax, Decimal rate)
{
    if (tax <= 0)
        return amountShown;
    return AppUtils::formatTaxAmount(amountShown, rate.toDouble());
}

} // namespace sales_tax
