/*
 * Serves the order summary in two independent ways. linesFor builds label and value texts from the
 * cart alone, splitting its discount so that the amounts shown add up to the clamped total.
 * fetchLoyaltyPointsForOrder is a coroutine that asks a source for one page at a time and adds up
 * the entries of a single order.
 */
#include "app/core/loyalty/order_discount_breakdown.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/models/cart.h"

#include <algorithm>

namespace {

QString breakdownAmount(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

// A percentage as the summary writes it: whole values without decimals, a value with one decimal
// as it stands (12.5), anything finer with two (33.33).
QString breakdownPercent(const Decimal& value)
{
    // The raw value counts steps of 1/kScale, so a zero remainder means a whole number; the next
    // test does the same for tenths.
    if (value.raw() % Decimal::kScale == 0)
        return QString::number(value.truncated());
    if (value.raw() % (Decimal::kScale / 10) == 0)
        return value.toString();
    return value.toFixed(2);
}

QString manualDiscountLabel(const Cart& cart)
{
    if (cart.discountType == QLatin1String("PROMO_CODE")) {
        const QString code = cart.promoCode.code.trimmed();
        // A code of blanks only is treated as no code, which avoids empty brackets in the label.
        return code.isEmpty() ? QStringLiteral("Promo code") : QStringLiteral("Promo (") + code + u')';
    }
    if (cart.discountType == QLatin1String("PERCENTAGE"))
        return QStringLiteral("Discount %");
    if (cart.discountType == QLatin1String("FIXED"))
        return QStringLiteral("Fixed discount");
    return QStringLiteral("Discount");
}

QString manualDiscountAmount(const Cart& cart, int64_t manual)
{
    const QString amount = breakdownAmount(manual);
    // A percentage of 0 or below is not shown; the line then carries the amount alone.
    if (cart.discountType == QLatin1String("PERCENTAGE") && cart.percentageDiscount > Decimal())
        return amount + QStringLiteral(" (") + breakdownPercent(cart.percentageDiscount) + QStringLiteral("%)");
    if (cart.discountType == QLatin1String("PROMO_CODE") && !cart.promoCode.discountTypeCode.isEmpty()
        && cart.promoCode.discount > 0) {
        // A percentage of exactly -1 marks a promo applied per product. It is tested first, since
        // no single rate could then stand beside the amount.
        if (cart.percentageDiscount == Decimal::fromInt(-1))
            return amount + QStringLiteral(" (per product)");
        if (cart.promoCode.discountTypeCode == QLatin1String("02"))
            return amount + QStringLiteral(" (") + QString::number(cart.promoCode.discount) + QStringLiteral("%)");
    }
    return amount;
}

} // namespace

std::vector<OrderDiscountLine> OrderDiscountBreakdown::linesFor(const Cart& cart)
{
    const int64_t total = std::clamp<int64_t>(cart.discount, 0, PosCartCalculations::kClampMax);
    // The cart's discount includes the loyalty part, so loyalty is limited to the total and the
    // manual part is what remains. A discount of 150 with loyalty 50 leaves 100 manual; with
    // loyalty 200 it gives 150 loyalty and 0 manual, and no manual line.
    const int64_t loyalty = std::clamp<int64_t>(cart.loyaltyDiscountAmount, 0, total);
    const int64_t manual = total - loyalty;
    std::vector<OrderDiscountLine> lines;
    if (manual > 0)
        lines.push_back({manualDiscountLabel(cart), manualDiscountAmount(cart, manual)});
    // Points set for redemption bring up the line even when their amount is 0. An amount without a
    // point count is labelled with the bare word "points".
    if (loyalty > 0 || cart.loyaltyPointsToRedeem > 0) {
        const QString points = cart.loyaltyPointsToRedeem >= 1
            ? QString::number(cart.loyaltyPointsToRedeem) + QStringLiteral(" pts")
            : QStringLiteral("points");
        lines.push_back({QStringLiteral("Loyalty (") + points + u')', breakdownAmount(loyalty)});
    }
    return lines;
}

// The ids are taken by value so that they live in the coroutine frame across each wait. The source
// is only referenced and must outlive the task.
QCoro::Task<OrderLoyaltyPointsSummary> OrderDiscountBreakdown::fetchLoyaltyPointsForOrder(LoyaltyTransactionSource& source,
                                                                                          QString businessId, QString customerId,
                                                                                          QString orderId)
{
    businessId = businessId.trimmed();
    customerId = customerId.trimmed();
    orderId = orderId.trimmed();
    if (businessId.isEmpty() || customerId.isEmpty() || orderId.isEmpty())
        co_return OrderLoyaltyPointsSummary{};
    int64_t earned = 0;
    int64_t redeemed = 0;
    // Pages are numbered from 1. With 50 entries a page and 5 pages, at most 250 transactions are
    // asked for, so an order further back gives zeros.
    for (int page = 1; page <= kMaxPages; ++page) {
        auto request = source.listCustomerTransactions(businessId, customerId, kPageSize, page);
        const std::optional<LoyaltyTransactionPage> reply = co_await std::move(request);
        if (!reply || reply->items.empty())
            break;
        for (const LoyaltyTransactionRecord& t : reply->items) {
            if (t.orderId.trimmed() != orderId)
                continue;
            const QString type = t.type.trimmed();
            if (type.compare(QLatin1String("earned"), Qt::CaseInsensitive) == 0)
                earned += t.points;
            else if (type.compare(QLatin1String("redeemed"), Qt::CaseInsensitive) == 0)
                redeemed += t.points;
        }
        // The current page is always summed in full before this test. Once both sums are above
        // zero, no further page is requested.
        if ((earned > 0 && redeemed > 0) || !reply->hasNext)
            break;
    }
    co_return OrderLoyaltyPointsSummary{earned, redeemed};
}
