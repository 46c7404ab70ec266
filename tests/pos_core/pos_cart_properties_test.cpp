/*
 * Checks the cart arithmetic over thousands of generated sales instead of a few chosen ones.
 * CartGenerator turns a seed into a run of sales, recalcSale puts one through the cart
 * calculation, and the tests state what must hold whatever was drawn. The first test repeats the
 * calculation and compares the totals; the second hands the calculated order to the payload
 * builder and compares sums. Products and typed discount texts travel beside the order, so a sale
 * is complete only as a whole Generated.
 */
#include "app/core/promo/promo_apply_core.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "app/models/pos_order.h"
#include "pos_cart_test_util.h"

#include <gtest/gtest.h>

#include <random>

namespace cart_properties {

using Calc = PosCartCalculations;

// Generated sales: plain lines, lines with options (free, unavailable, several of one), lines
// sold by their variants, deals, every discount type with well and badly typed fields, promos
// on the whole cart or on products, loyalty, both tax rates (also unset) and delivery.
class CartGenerator {
public:
    explicit CartGenerator(unsigned seed) : m_rng(seed) {}

    struct Generated {
        Order order = Order::empty();
        std::vector<Product> products;
        QString percentText;
        QString fixedText;
    };

    // Draws come from one engine in sequence, so adding, removing or moving a pick changes this
    // sale and the ones after it, and a sale number from an earlier failure then names another
    // sale.
    Generated next()
    {
        Generated g;
        const int lines = pick(0, 12);
        for (int i = 0; i < lines; ++i)
            g.products.push_back(product(i));
        // One sale in five gets a deal. Its quantity may be 0, so a deal that is listed but not
        // sold is covered too.
        if (pick(0, 4) == 0) {
            Deal d;
            d.id = QStringLiteral("deal");
            d.sellingPrice = pick(0, 3000);
            d.selectedQuantity.set(pick(0, 3));
            g.order.cart.dealsList.push_back(std::move(d));
        }
        Cart& cart = g.order.cart;
        cart.izTaxAppliedOnProducts = pick(0, 1) == 1;
        // The dereference needs each literal here to parse. Badly typed input belongs in the two
        // discount texts below, which stay strings until recalcSale.
        cart.salesTaxOnCash = *Decimal::parse(oneOf({"-1", "0", "16", "12.5", "29", "0.35"}));
        cart.taxOnCardOrBankTransfer = *Decimal::parse(oneOf({"-1", "5", "17"}));
        g.order.paymentMethod = QString::fromLatin1(oneOf({"CASH", "CREDIT_CARD", "BANK_TRANSFER"}));
        cart.deliveryCharges = pick(0, 1) ? pick(0, 500) : 0;
        cart.loyaltyDiscountAmount = pick(0, 2) == 0 ? 0 : pick(0, 3000);
        g.percentText = QString::fromLatin1(oneOf({"", "10", "12.5", "0.7", ".", "-1", "150", "abc", "33.33"}));
        g.fixedText = QString::fromLatin1(oneOf({"", "0", "300", "-20", "99999", "12.5", "x"}));
        cart.discountType = QString::fromLatin1(oneOf({"", "NONE", "PERCENTAGE", "FIXED", "PROMO_CODE"}));
        cart.percentageDiscount = *Decimal::parse(oneOf({"0", "-1", "15", "250"}));
        // Comes last because the promo works on the finished products and on the subtotal computed
        // from them.
        if (cart.discountType == QLatin1String("PROMO_CODE"))
            applyPromo(g);
        return g;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    // The list must not be empty, as pick would get the range 0 to -1. The returned pointer
    // outlives the list because it points at a string literal.
    const char* oneOf(std::initializer_list<const char*> options)
    {
        return *(options.begin() + pick(0, int(options.size()) - 1));
    }

    Product product(int index)
    {
        Product p = poscore_test::line(QStringLiteral("p%1").arg(index), pick(-1, 5000), pick(0, 5), pick(0, 1) == 1);
        if (pick(0, 2) == 0) {
            std::vector<OptionItem> options;
            // The count is drawn once, in the initialiser, and then counted down, which gives one
            // to three options.
            for (int k = pick(1, 3); k > 0; --k)
                options.push_back(
                    poscore_test::option(pick(0, 400), pick(-1, 3), pick(0, 4) != 0, pick(0, 4) == 0, pick(0, 3) != 0));
            p = poscore_test::withOptions(std::move(p), std::move(options));
            p.id += QStringLiteral("_opt_1a2b3c4d");
        }
        // Independent of the options above, so a line can have both. Both variants may draw 0,
        // which leaves a line with nothing sold.
        if (pick(0, 5) == 0) {
            // Sold by its variants: the quantity sits on each chosen variant.
            p.selectedQuantity.set(0);
            for (int k = 0; k < 2; ++k) {
                CombinedVariant v = CombinedVariant::empty();
                v.combinedTitle = QStringLiteral("V%1").arg(k);
                v.price = pick(0, 2000);
                v.selectedQuantity.set(pick(0, 3));
                p.variations.combinedVariants.push_back(std::move(v));
            }
        }
        return p;
    }

    void applyPromo(Generated& g)
    {
        PromoCode promo = PromoCode::empty(QTimeZone::utc());
        promo.code = QStringLiteral("P");
        promo.discountTypeCode = QString::fromLatin1(oneOf({"01", "02"}));
        promo.discount = pick(0, 1) ? pick(0, 100) : pick(0, 5000);
        if (!g.products.empty() && pick(0, 1)) {
            promo.izPromoAppliedOnProducts = true;
            PromoProduct pp;
            // The id product(0) starts from. If that line got options its id has a suffix, so the
            // promo also meets a cart without a plain p0.
            pp.id = QStringLiteral("p0");
            // Two in three promo products keep the default type and discount of a fresh
            // PromoProduct.
            if (pick(0, 2) == 0) {
                pp.discountTypeCode = QString::fromLatin1(oneOf({"01", "02"}));
                pp.discount = pick(0, 80);
            }
            promo.promoProducts.push_back(pp);
        }
        PromoApplyCore::OnlineLines lines;
        // Must iterate by reference: the lines keep the address of each element, and a copy would
        // be gone after its turn.
        for (Product& p : g.products)
            lines.emplace_back(p.id, &p);
        PromoApplyCore::applyToOnlineCart(g.order.cart, lines, Calc::productsSubtotal(g.products, g.order.cart), promo);
    }

    // The engine's numbers are fixed by the standard but the distribution's mapping is not, so a
    // seed repeats its sales within one build, not necessarily across standard libraries.
    std::mt19937 m_rng;
};

struct Totals {
    int64_t subtotal, discount, tax, service, grand;
    friend bool operator==(const Totals&, const Totals&) = default;
};

Totals totalsOf(const Cart& c)
{
    return {c.productsTotalAmount, c.discount, c.taxCalculatedAmount, c.serviceChargeAmount, c.cartGrandTotalAmount};
}

void recalcSale(CartGenerator::Generated& g)
{
    // The service charge is a fixed tenth of the base, cut to a whole number (105 gives 10), so
    // repeated calculations can be compared.
    Calc::recalculate(g.products, g.order, Calc::DiscountFields::fromTexts(g.percentText, g.fixedText),
                      [](int64_t base, const QString&, int64_t) { return base / 10; });
}

TEST(PosCartProperties, RecalculationIsStableAndItsTotalsHoldTogether)
{
    CartGenerator generator(20261218);
    for (int i = 0; i < 3000; ++i) {
        CartGenerator::Generated g = generator.next();
        recalcSale(g);
        const Totals once = totalsOf(g.order.cart);
        // Four more passes over the same order: a discount or tax taken from an already reduced
        // amount would drift away from the first totals.
        for (int again = 0; again < 4; ++again)
            recalcSale(g);
        const Cart& c = g.order.cart;
        SCOPED_TRACE(testing::Message() << "sale " << i << " type " << c.discountType.toStdString() << " percent "
                                        << g.percentText.toStdString() << " fixed " << g.fixedText.toStdString());
        EXPECT_EQ(totalsOf(c), once);
        EXPECT_GE(c.discount, 0);
        EXPECT_LE(c.discount, c.productsTotalAmount);
        EXPECT_EQ(c.cartGrandTotalAmount,
                  std::max<int64_t>(
                      0, c.productsTotalAmount + c.taxCalculatedAmount + c.serviceChargeAmount + c.deliveryCharges - c.discount));
        // Stops at the first failing sale, after its expectations have all reported, so the log
        // shows one sale and not thousands.
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(PosCartProperties, PlacedLinesSumToThePlacedSubtotal)
{
    CartGenerator generator(7);
    for (int i = 0; i < 3000; ++i) {
        CartGenerator::Generated g = generator.next();
        recalcSale(g);
        // The builder is given only the order, so the lines must be put into it before it is asked
        // for anything.
        g.order.cart.productsList = g.products;
        int64_t placed = 0;
        for (const PosOrderLine& line : PosOrderPayloadBuilder::buildOrderLines(g.order))
            placed += line.lineTotal;
        SCOPED_TRACE(testing::Message() << "sale " << i);
        EXPECT_EQ(placed, g.order.cart.productsTotalAmount);
        EXPECT_EQ(PosOrderPayloadBuilder::buildTotals(g.order).items, g.order.cart.productsTotalAmount);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace cart_properties
