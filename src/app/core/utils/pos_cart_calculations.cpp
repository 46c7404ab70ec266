#include "app/core/utils/pos_cart_calculations.h"

#include "app/base/typed_value.h"

#include "app/core/utils/order_line_modification_util.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/core/utils/sales_tax.h"
#include "app/models/order.h"
#include "app/models/promo_code.h"

#include <algorithm>

namespace {

const QString kPercentage = QStringLiteral("PERCENTAGE");
const QString kFixed = QStringLiteral("FIXED");
const QString kPromoCode = QStringLiteral("PROMO_CODE");

int64_t clampAmount(int64_t value, int64_t high)
{
    return std::clamp<int64_t>(value, 0, std::max<int64_t>(high, 0));
}

// The three sums of one pass over the lines.
sales_tax::LineSums sumCartLines(const std::vector<Product>& products, bool restaurantTaxesProducts,
                                 const QSet<QString>& promoIds)
{
    sales_tax::LineSums sums;
    for (const Product& p : products) {
        const int64_t total = pos_lines::lineTotal(p);
        sums.products += total;
        if (total != 0 && sales_tax::isTaxedAtTill(p.taxApplied, restaurantTaxesProducts)) {
            sums.taxable += total;
            if (!promoIds.isEmpty() && PosCartCalculations::isPromoLine(p.id, promoIds))
                sums.promoTaxable += total;
        }
    }
    return sums;
}

// Where the options part of a line's id ("_opt_…") starts, or -1. Asked of every taxed line each
// time a cart with a promo limited to products is priced: a plain scan of the id's units costs a
// third of QString::indexOf's search for a catalogue id of twenty letters (which converts the
// needle and finds its search method each time) and half of it for a short one.
qsizetype optionsCut(QStringView lineId)
{
    const char16_t* unit = lineId.utf16();
    for (qsizetype at = 0; at + 5 <= lineId.size(); ++at)
        if (unit[at] == u'_' && unit[at + 1] == u'o' && unit[at + 2] == u'p' && unit[at + 3] == u't' && unit[at + 4] == u'_')
            return at;
    return -1;
}

int64_t dealsTotal(const Cart& cart)
{
    int64_t total = 0;
    for (const Deal& d : cart.dealsList)
        total += pos_lines::dealLineTotal(d);
    return total;
}

} // namespace

int64_t PosCartCalculations::unitPriceWithOptions(const Product& product)
{
    return pos_lines::unitPriceWithOptions(product);
}

int64_t PosCartCalculations::lineTotalForPromoItem(const Product& product)
{
    return pos_lines::lineTotal(product);
}

int64_t PosCartCalculations::lineTotalForPromoItem(const CombinedVariant& variant)
{
    return variant.price * variant.selectedQuantity.value();
}

int64_t PosCartCalculations::productsSubtotal(const std::vector<Product>& products, const Cart& cart)
{
    return sumCartLines(products, false, {}).products + dealsTotal(cart);
}

bool PosCartCalculations::isPromoLine(const QString& lineId, const QSet<QString>& promoIds)
{
    if (promoIds.contains(lineId))
        return true;
    // Only a line with options has a base of its own to look up.
    const qsizetype cut = optionsCut(lineId);
    return cut >= 0 && promoIds.contains(QStringView(lineId).left(cut).toString());
}

Decimal PosCartCalculations::readPercentageField(const QString& text)
{
    // Refused ("150", "1e3", "12a") is no discount: never a value the cashier did not type.
    return typed::readPercent(text).value.value_or(Decimal());
}

std::optional<int64_t> PosCartCalculations::readFixedField(const QString& text)
{
    // Refused ("12a", "12.50", "-5") is no discount, never the amount accepted before it.
    return typed::readAmount(text).value.value_or(0);
}

PosCartCalculations::DiscountFields PosCartCalculations::DiscountFields::fromTexts(const QString& percentageText,
                                                                                   const QString& fixedText)
{
    return {readFixedField(fixedText), readPercentageField(percentageText)};
}

int64_t PosCartCalculations::resolveDiscount(Cart& cart, std::optional<int64_t> fixedAmount, std::optional<Decimal> percentage)
{
    const int64_t subtotal = cart.productsTotalAmount;
    int64_t part = 0;
    if (cart.discountType == kPercentage) {
        const Decimal p = std::clamp(percentage.value_or(cart.percentageDiscount), Decimal(), Decimal::fromInt(100));
        cart.percentageDiscount = p;
        part = p.timesWholeRounded(std::max<int64_t>(subtotal, 0), 100);
        cart.discountBeforeLoyalty = part;
    } else if (cart.discountType == kFixed) {
        if (fixedAmount)
            cart.discountBeforeLoyalty = std::max<int64_t>(*fixedAmount, 0);
        part = cart.discountBeforeLoyalty;
    } else if (cart.discountType == kPromoCode) {
        part = cart.discountBeforeLoyalty;
    }
    return clampAmount(part, subtotal);
}

bool PosCartCalculations::promoOnProducts(const Cart& cart)
{
    return cart.discountType == kPromoCode && cart.promoCode.izPromoAppliedOnProducts && !cart.promoCode.promoProducts.empty();
}

const QSet<QString>& PosCartCalculations::promoIdSet(const std::vector<PromoProduct>& products)
{
    // A cart is priced again after every tap while its promo stays the same: the set of the last
    // promo priced on this thread is kept with the ids it was made of, and made again only when
    // they differ (comparing a few ids costs less than hashing them into a new set).
    struct Made {
        std::vector<QString> ids;
        QSet<QString> set;
    };
    thread_local Made made;
    const bool same = std::equal(products.begin(), products.end(), made.ids.begin(), made.ids.end(),
                                 [](const PromoProduct& p, const QString& id) { return p.id == id; });
    if (!same) {
        made.ids.clear();
        made.ids.reserve(products.size());
        QSet<QString> set;
        set.reserve(qsizetype(products.size()));
        for (const PromoProduct& p : products) {
            made.ids.push_back(p.id);
            set.insert(p.id);
        }
        made.set = std::move(set);
    }
    return made.set;
}

void PosCartCalculations::applyOrderTotals(const std::vector<Product>& products, Order& order, const DiscountFields& fields,
                                           std::optional<int64_t> serviceChargeAmount)
{
    recalculate(products, order, fields,
                serviceChargeAmount
                    ? ServiceChargeRule([charge = *serviceChargeAmount](int64_t, const QString&, int64_t) { return charge; })
                    : ServiceChargeRule());
}

void PosCartCalculations::recalculate(const std::vector<Product>& products, Order& order, const DiscountFields& fields,
                                      const ServiceChargeRule& serviceCharge)
{
    Cart& cart = order.cart;
    const bool onProducts = promoOnProducts(cart);
    static const QSet<QString> none;
    sales_tax::LineSums sums =
        sumCartLines(products, cart.izTaxAppliedOnProducts, onProducts ? promoIdSet(cart.promoCode.promoProducts) : none);
    sums.products += dealsTotal(cart);
    cart.productsTotalAmount = sums.products;
    const int64_t part = resolveDiscount(cart, fields.fixedAmount, fields.percentage);
    const int64_t loyalty = clampAmount(cart.loyaltyDiscountAmount, kClampMax);
    cart.discount = clampAmount(part + loyalty, sums.products);

    cart.taxCalculatedAmount = sales_tax::taxOf(sums, cart.discount, cart.discountType, onProducts,
                                                sales_tax::rateFor(cart, order.paymentMethod));
    // The service charge is taken on what is left after the manual or promo and the loyalty
    // discounts.
    if (serviceCharge)
        cart.serviceChargeAmount =
            serviceCharge(std::max<int64_t>(0, sums.products - part - loyalty), order.deliveryType, order.tableGuestCount);
    cart.cartGrandTotalAmount = std::max<int64_t>(
        0, sums.products + cart.taxCalculatedAmount + cart.serviceChargeAmount + cart.deliveryCharges - cart.discount);
}
