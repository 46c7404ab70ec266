/*
 * Checks the till's discount, tax, promo, loyalty and service charge arithmetic against small
 * worked examples, each result being written as text and compared with an expected string. Helper
 * functions build a sale, a promo, loyalty settings or a cart with the few values a row cares
 * about, and the row's lambda runs the pricing code on them. Pricing writes its results back into
 * the sale's own cart, so rows that price the same sale twice show whether an earlier result leaks
 * into a later one. A separate test at the end checks which cart line ids a product-limited promo
 * covers.
 */
#include "app/core/inventory/service_charge_config.h"
#include "app/core/loyalty/loyalty_calculator.h"
#include "app/core/loyalty/order_discount_breakdown.h"
#include "app/core/promo/promo_apply_core.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/sales_tax.h"
#include "pos_cart_test_util.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace cart_pricing_rows {

using Calc = PosCartCalculations;
using poscore_test::line;
using poscore_test::option;
using poscore_test::withOptions;

// One sale as the hosts run it: lines, the discount fields as typed, and a fixed service charge,
// in a business that applies tax on its products (a line is taxed when it carries tax).
struct Sale {
    Order order = taxingOrder();
    static Order taxingOrder()
    {
        Order o = Order::empty();
        // With this switch on, each line is taxed whatever its own flag says, so a row that needs
        // the per-line flag has to turn it off first, as P7 does.
        o.cart.izTaxAppliedOnProducts = true;
        return o;
    }
    std::vector<Product> products;
    // Kept as raw text because refusing bad input is part of what is tested: "200." or "." must
    // reach the parser exactly as typed. Both fields may be filled or empty; the cart's discount
    // type decides which one counts.
    QString percentText;
    QString fixedText;
    // The final amount, not a rate: recalc() hands it to the pricing code unchanged, whatever the
    // subtotal or order type.
    int64_t serviceCharge = 0;

    Sale& lines(std::vector<Product> p)
    {
        products = std::move(p);
        return *this;
    }
    Sale& type(const char* t)
    {
        order.cart.discountType = QString::fromLatin1(t);
        return *this;
    }
    // Reprices the same products and order in place, so the second round starts from the totals
    // the first one wrote. The texts are parsed again in each round, which is why a row can change
    // a field between two calls and see the effect. Returns the sale itself for chaining.
    Sale& recalc(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            Calc::recalculate(products, order, Calc::DiscountFields::fromTexts(percentText, fixedText),
                              [this](int64_t, const QString&, int64_t) { return serviceCharge; });
        return *this;
    }
    Cart& cart() { return order.cart; }
};

// One line of quantity 1, so the cart's subtotal equals the amount given and the expected numbers
// can be worked out by hand.
Sale subtotalOf(int64_t amount, bool taxed = false)
{
    Sale s;
    s.products = {line(QStringLiteral("p1"), amount, 1, taxed)};
    return s;
}

QString n(int64_t v)
{
    return QString::number(v);
}

// For computeRedeem the first number is the money taken off and the second the points spent, so
// "50,500" means 500 points paid for 50.
QString pair(std::pair<int64_t, int64_t> v)
{
    return n(v.first) + u',' + n(v.second);
}

// Type "01" takes off a fixed amount and "02" a percentage, so the same discount number means 300
// rupees in one and 300 percent in the other. Listing product ids also sets the flag that limits
// the promo to products; P20 needs the flag without a list and sets it by hand.
PromoCode promo(const char* type, int64_t discount, QStringList productIds = {})
{
    PromoCode p = PromoCode::empty(QTimeZone::utc());
    p.code = QStringLiteral("SAVE");
    p.discountTypeCode = QString::fromLatin1(type);
    p.discount = discount;
    p.izPromoAppliedOnProducts = !productIds.isEmpty();
    for (const QString& id : productIds) {
        PromoProduct pp;
        pp.id = id;
        p.promoProducts.push_back(pp);
    }
    return p;
}

// The result holds pointers into the caller's vector, so that vector must outlive it and must not
// grow or shrink while it is in use.
PromoApplyCore::OnlineLines onlineLines(std::vector<Product>& products)
{
    PromoApplyCore::OnlineLines out;
    for (Product& p : products)
        out.emplace_back(p.id, &p);
    return out;
}

// Applies the promo to the sale the way the hosts do, then recalculates.
QString promoDiscount(Sale s, const PromoCode& code, int64_t base)
{
    // The amount returned is the one this call stores in the cart from the base passed in; no
    // lines are repriced here. That is how P17 can use a sale without products: a fixed 500 on
    // base 300 is cut to 300, while on base 0 it stays 500. Percentages drop the fraction, unlike
    // typed ones: 25 % of 1999 is 499.75 and gives 499. The sale is a copy, so the caller's is
    // untouched.
    PromoApplyCore::applyToOnlineCart(s.cart(), onlineLines(s.products), base, code);
    return n(s.cart().discount);
}

// The arguments come in another order than the fields of the rate, and all four are integers, so a
// swap would still compile. With loyalty(50, 10, 500), 10 points are worth 1, at most 500 points
// go on one order, and at most 50 % of the amount can be paid in points. On 200 the percentage
// allows 100, but 500 points stop it at 50 (P24); a maximum of 0 means no limit, so P23 reaches
// 100 for 1000 points.
LoyaltySettings loyalty(int64_t pct, int64_t ppr, int64_t maxPerOrder, int64_t minPoints = 10)
{
    LoyaltySettings s;
    s.enabled = true;
    s.redeemRate = {ppr, minPoints, maxPerOrder, pct};
    return s;
}

ServiceChargeConfig charge(const char* type, int64_t rate, const char* appliesTo = "all")
{
    ServiceChargeConfig c;
    c.enabled = true;
    c.type = QString::fromLatin1(type);
    c.rate = Decimal::fromInt(rate);
    c.appliesTo = QString::fromLatin1(appliesTo);
    return c;
}

// Lines of one cart are joined by " | ", while the rows put " / " between carts, so an unexpected
// extra line in one cart shows up in the compared text.
QString breakdown(const Cart& cart)
{
    QStringList out;
    for (const OrderDiscountLine& l : OrderDiscountBreakdown::linesFor(cart))
        out << l.label + QStringLiteral(" = ") + l.value;
    return out.join(QStringLiteral(" | "));
}

// Sets the stored results directly, without pricing, so a row can describe carts whose amounts
// disagree, such as a loyalty amount above the whole discount. The percent text must be a valid
// decimal, because the parse result is dereferenced unchecked.
Cart discountCart(const char* type, int64_t discount, int64_t loyaltyAmount, int64_t points, const char* percent = "0")
{
    Cart c = Cart::empty();
    c.discountType = QString::fromLatin1(type);
    c.discount = discount;
    c.loyaltyDiscountAmount = loyaltyAmount;
    c.loyaltyPointsToRedeem = points;
    c.percentageDiscount = *Decimal::parse(percent);
    return c;
}

// The lambda runs inside the test, not while the table is being built, so a failure is reported
// under its own row. Text results let one row check several values at once.
struct PricingRow {
    const char* name;
    std::function<QString()> actual;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// PricingRow. Without it, failure output would show the struct's raw bytes instead of the row's
// name.
void PrintTo(const PricingRow& row, std::ostream* os)
{
    *os << row.name;
}

class PosPricingTable : public testing::TestWithParam<PricingRow> {};

TEST_P(PosPricingTable, WorkedNumbers)
{
    const PricingRow& row = GetParam();
    EXPECT_EQ(row.actual().toStdString(), std::string(row.expected)) << row.name;
}

// Each row builds its own input, so rows can be added or run alone. The name's first word becomes
// part of the test name and must hold only letters, digits or underscores.
const PricingRow kPricingRows[] = {
    {"P1 percentage 10 of 1005 rounds half away",
     [] {
         // 10 % of 1005 is 100.5, which rounds up to 101.
         Sale s = subtotalOf(1005);
         s.percentText = QStringLiteral("10");
         return n(s.type("PERCENTAGE").recalc().cart().discount);
     },
     "101"},
    {"P2 percentage 13 of 1150",
     [] {
         // 13 % of 1150 is 149.5, so this is also an exact half.
         Sale s = subtotalOf(1150);
         s.percentText = QStringLiteral("13");
         return n(s.type("PERCENTAGE").recalc().cart().discount);
     },
     "150"},
    {"P3 fixed 1500 on 1200 is cut to the subtotal",
     [] {
         Sale s = subtotalOf(1200);
         s.fixedText = QStringLiteral("1500");
         return n(s.type("FIXED").recalc().cart().discount);
     },
     "1200"},
    {"P4 fixed 1500 on an empty cart takes nothing off delivery, tax or service",
     [] {
         // The subtotal is 0, so the fixed discount is cut to 0 and the total is 200 + 40 = 240.
         // Were the 1500 taken off the whole bill, the total would go negative.
         Sale s;
         s.fixedText = QStringLiteral("1500");
         s.serviceCharge = 40;
         s.cart().deliveryCharges = 200;
         s.type("FIXED").recalc();
         return u"discount="_s + n(s.cart().discount) + u" grand="_s + n(s.cart().cartGrandTotalAmount);
     },
     "discount=0 grand=240"},
    {"P5 no discount type leaves the loyalty amount alone",
     [] {
         // Both spellings of "no type" must behave alike: the manual part is 0 and the discount is
         // just the loyalty 50.
         QStringList out;
         for (const char* type : {"NONE", ""}) {
             Sale s = subtotalOf(1000);
             s.cart().loyaltyDiscountAmount = 50;
             out << n(s.type(type).recalc().cart().discount);
         }
         return out.join(u',');
     },
     "50,50"},
    {"P6 an unset card rate is stored as 0 and taxes nothing",
     [] {
         Sale s = subtotalOf(1000, true);
         s.cart().salesTaxOnCash = Decimal::fromInt(16);
         // A rate of -1 stands for unset. Used as it is, it would give a tax of -10 on 1000;
         // pricing replaces it with 0 in the cart itself, which the printed rate confirms.
         s.cart().taxOnCardOrBankTransfer = Decimal::fromInt(-1);
         s.order.paymentMethod = QStringLiteral("CREDIT_CARD");
         s.recalc();
         const QString card =
             u"card tax="_s + n(s.cart().taxCalculatedAmount) + u" rate="_s + s.cart().taxOnCardOrBankTransfer.toString();
         // Same sale, other payment method: 16 % of 1000 is 160, so clearing the card rate left
         // the cash rate alone.
         s.order.paymentMethod = QStringLiteral("CASH");
         return card + u" cash tax="_s + n(s.recalc().cart().taxCalculatedAmount);
     },
     "card tax=0 rate=0 cash tax=160"},
    {"P7 a discount comes off the taxable part pro rata",
     [] {
         Sale s;
         // Only 800 of the 1200 is taxable, so that part bears 150 × 800 / 1200 = 100 of the
         // discount. The base is 700 and the tax 70.
         s.products = {line(QStringLiteral("t"), 800, 1, true), line(QStringLiteral("u"), 400, 1)};
         s.fixedText = QStringLiteral("150");
         s.cart().salesTaxOnCash = Decimal::fromInt(10);
         // Without the business's switch only the product that carries its own is taxable.
         s.cart().izTaxAppliedOnProducts = false;
         s.type("FIXED").recalc();
         const QString own = u"discount="_s + n(s.cart().discount) + u" base="_s
             + n(sales_tax::baseAfterDiscount({1200, 800, 0}, 150, u"FIXED"_s, false)) + u" tax="_s
             + n(s.cart().taxCalculatedAmount);
         // With it, every line is: 10 % of 1,200 − 150.
         s.cart().izTaxAppliedOnProducts = true;
         return own + u" all lines tax="_s + n(s.recalc().cart().taxCalculatedAmount);
     },
     "discount=150 base=700 tax=70 all lines tax=105"},
    {"P8 a promo on products comes off those products only",
     [] { return n(sales_tax::baseAfterDiscount({1000, 1000, 200}, 300, u"PROMO_CODE"_s, true)); }, "800"},
    {"P9 a taxable base of 0 gives no tax",
     [] {
         // 0 taxed at any rate is 0, so the row does not depend on which rate the payment method
         // selects.
         Order o = Order::empty();
         o.cart.salesTaxOnCash = Decimal::fromInt(16);
         return n(sales_tax::taxOn(0, sales_tax::rateFor(o.cart, o.paymentMethod)));
     },
     "0"},
    {"P10 per person with no guests counts one", [] { return n(charge("per_person", 50).computeAmount(u"IN_STORE"_s, 0, 0)); },
     "50"},
    {"P11 percentage service charge on a negative base", [] { return n(charge("percentage", 10).computeAmount({}, 1, -500)); },
     "0"},
    {"P12 take-away only does not charge an order of empty type",
     [] { return n(charge("percentage", 10, "takeaway_only").computeAmount({}, 1, 1000)); }, "0"},
    {"P13 a waived service charge comes off the total at once",
     [] {
         Sale s = subtotalOf(1000);
         s.serviceCharge = 100;
         // Read into a local before the charge changes, because the second recalc() overwrites the
         // same total. The total is rebuilt from the current charge, not adjusted from the last
         // one, hence 1100 and then 1000.
         const int64_t charged = s.recalc().cart().cartGrandTotalAmount;
         s.serviceCharge = 0;
         return n(charged) + u',' + n(s.recalc().cart().cartGrandTotalAmount);
     },
     "1100,1000"},
    {"P14 a line of quantity 0 and a free option add nothing",
     [] {
         Sale s;
         // 300 × 2 = 600. The option is priced at 40 but marked free, and the other line costs 999
         // × 0, so neither adds to the total.
         s.products = {withOptions(line(QStringLiteral("a"), 300, 2), {option(40, 1, true, true)}),
                       line(QStringLiteral("b"), 999, 0)};
         return n(s.recalc().cart().productsTotalAmount);
     },
     "600"},
    {"P15 price with a selected available option and an unavailable one",
     [] {
         // 400 + 50 = 450; the option of 30 is unavailable and left out, otherwise the price would
         // be 480.
         return n(Calc::unitPriceWithOptions(withOptions(line(u"a"_s, 400, 1), {option(50, 1), option(30, 1, false)})));
     },
     "450"},
    {"P16 whole-cart promo 25 percent of 1999 drops the fraction",
     [] { return promoDiscount(subtotalOf(1999), promo("02", 25), 1999); }, "499"},
    {"P17 fixed promo 500 on base 300 and on base 0",
     [] { return promoDiscount(Sale{}, promo("01", 500), 300) + u',' + promoDiscount(Sale{}, promo("01", 500), 0); }, "300,500"},
    {"P18 a percentage promo on products weighs only their lines",
     [] {
         Sale s;
         s.products = {line(u"a"_s, 1000, 1), line(u"b"_s, 1000, 1)};
         // 10 % of the 1000 on the promo's own line is 100; taking it from the base of 2000 would
         // give 200.
         return promoDiscount(s, promo("02", 10, {u"a"_s}), 2000);
     },
     "100"},
    {"P18b the taxable share of a product promo follows its products when they change between two pricings",
     [] {
         // The promo's id set is kept between pricings: a promo with other products must not be
         // priced with the last one's.
         Sale s;
         // The second line counts as product "b", by its id before "_opt_". With the promo on "a",
         // 300 comes off the taxable 1050 and 10 % of 750 is 75. With it on "b", that line is
         // worth only 50, so 10 % of 1000 is 100.
         s.products = {line(u"a"_s, 1000, 1, true), line(u"b_opt_1"_s, 50, 1, true)};
         s.order.paymentMethod = u"CASH"_s;
         s.cart().salesTaxOnCash = Decimal::fromInt(10);
         PromoApplyCore::applyToOnlineCart(s.cart(), onlineLines(s.products), 1050, promo("01", 300, {u"a"_s}));
         const QString first = n(s.recalc().cart().taxCalculatedAmount);
         // Only the promo is swapped and the cart is not applied to again, so recalc() alone has
         // to notice the new product list. A leftover id set would give 75 twice.
         s.cart().promoCode = promo("01", 300, {u"b"_s});
         return first + u',' + n(s.recalc().cart().taxCalculatedAmount);
     },
     "75,100"},
    {"P19 a product-limited promo with none of its products in the cart fails and changes nothing",
     [] {
         Sale s;
         // The promo covers "b", whose quantity is 0, and "a" is not in its list, so there is
         // nothing to discount.
         s.products = {line(u"a"_s, 1000, 1), line(u"b"_s, 500, 0)};
         // An arbitrary earlier discount: finding 7 still there, and the type still empty, shows
         // that a refused promo writes nothing to the cart.
         s.cart().discount = 7;
         const PromoApplyResult r =
             PromoApplyCore::applyToOnlineCart(s.cart(), onlineLines(s.products), 1000, promo("02", 10, {u"b"_s}));
         return r.message.value_or(QString()) + u" discount="_s + n(s.cart().discount) + u" type="_s + s.cart().discountType;
     },
     "This promo cannot be applied to any available items discount=7 type="},
    {"P20 the product flag with no listed products covers the whole cart",
     [] {
         PromoCode p = promo("02", 10);
         p.izPromoAppliedOnProducts = true;
         return promoDiscount(subtotalOf(1500), p, 1500);
     },
     "150"},
    {"P21 the per-order limit cuts typed points",
     [] { return pair(LoyaltyCalculator::computeRedeem(1000, 0, 1205, loyalty(50, 10, 500), 2000)); }, "50,500"},
    {"P22 points short of a whole unit stay in the wallet",
     [] { return pair(LoyaltyCalculator::computeRedeem(1000, 0, 105, loyalty(50, 10, 500), 2000)); }, "10,100"},
    {"P23 the percentage cap binds",
     [] { return pair(LoyaltyCalculator::computeRedeem(200, 0, 1500, loyalty(50, 10, 0), 2000)); }, "100,1000"},
    {"P24 the per-order limit binds before the cap",
     [] { return pair(LoyaltyCalculator::computeRedeem(200, 0, 1500, loyalty(50, 10, 500), 2000)); }, "50,500"},
    {"P25 a manual discount equal to the subtotal leaves nothing to redeem",
     [] { return pair(LoyaltyCalculator::computeRedeem(1000, 1000, 500, loyalty(50, 10, 500), 2000)); }, "0,0"},
    {"P26 zero, negative or too few points, or a balance below the minimum",
     [] {
         // The minimum is 20 here, so 19 points are refused although they would cover one whole
         // unit of 10. The last call types 500 points, but the wallet's 19 is below the minimum
         // too.
         const LoyaltySettings s = loyalty(50, 10, 500, 20);
         return pair(LoyaltyCalculator::computeRedeem(1000, 0, 0, s, 2000)) + u' '
             + pair(LoyaltyCalculator::computeRedeem(1000, 0, -5, s, 2000)) + u' '
             + pair(LoyaltyCalculator::computeRedeem(1000, 0, 19, s, 2000)) + u' '
             + pair(LoyaltyCalculator::computeRedeem(1000, 0, 500, s, 19));
     },
     "0,0 0,0 0,0 0,0"},
    {"P27 earning: 100 per point on 250, at and below the minimum",
     [] {
         LoyaltySettings s;
         s.enabled = true;
         // One point per 100 spent, from 250 upwards: 250 / 100 gives 2 with the rest dropped, and
         // 249 earns nothing although it also holds two full hundreds.
         s.earnRate = {100, 250};
         return n(LoyaltyCalculator::computeEarnPoints(250, s)) + u',' + n(LoyaltyCalculator::computeEarnPoints(249, s));
     },
     "2,0"},
    {"P28 loyalty lines: all loyalty, loyalty above the discount, points with no amount",
     [] {
         // In the second cart the loyalty amount of 90 is shown as 60, the cart's whole discount,
         // while the points stay 900. The third still gets a line, because points alone are enough
         // to show one.
         return breakdown(discountCart("NONE", 80, 80, 800)) + u" / "_s + breakdown(discountCart("NONE", 60, 90, 900)) + u" / "_s
             + breakdown(discountCart("NONE", 0, 0, 5));
     },
     "Loyalty (800 pts) = Rs. 80 / Loyalty (900 pts) = Rs. 60 / Loyalty (5 pts) = Rs. 0"},
    {"P29 percentage notes and the per-product promo note",
     [] {
         // A stored percentage of -1 with a promo gives the note "(per product)" instead of a
         // percent figure.
         Cart perProduct = discountCart("PROMO_CODE", 80, 0, 0, "-1");
         perProduct.promoCode = promo("01", 20);
         // The spaces around the code are deliberate: the printed line must show it trimmed.
         perProduct.promoCode.code = u" SUMMER "_s;
         return breakdown(discountCart("PERCENTAGE", 125, 0, 0, "12.5")) + u" / "_s
             + breakdown(discountCart("PERCENTAGE", 100, 0, 0, "10")) + u" / "_s
             + breakdown(discountCart("PERCENTAGE", 333, 0, 0, "33.33")) + u" / "_s + breakdown(perProduct);
     },
     "Discount % = Rs. 125 (12.5%) / Discount % = Rs. 100 (10%) / Discount % = Rs. 333 (33.33%) / "
     "Promo (SUMMER) = Rs. 80 (per product)"},
    {"P37 order numbers",
     [] {
         // Numbers are padded with zeros to six digits, longer ones are not cut, and a negative
         // one becomes dashes.
         return AppUtils::formatDatabaseNumber(42) + u',' + AppUtils::formatDatabaseNumber(1234567) + u','
             + AppUtils::formatDatabaseNumber(-1);
     },
     "000042,1234567,-----"},
    {"P39 tax 10 percent of 1005 rounds half away",
     [] {
         // Tax rounds like a typed percentage: 100.5 becomes 101.
         Sale s = subtotalOf(1005, true);
         s.cart().salesTaxOnCash = Decimal::fromInt(10);
         return n(s.recalc().cart().taxCalculatedAmount);
     },
     "101"},
    {"X1 tax and manual percentage 29 of 50",
     [] {
         // 29 % of 50 is exactly 14.5 and must give 15. Binary floating point can land just below
         // the half and give 14, so this row guards the decimal arithmetic in both the tax and the
         // discount.
         Sale s = subtotalOf(50, true);
         s.cart().salesTaxOnCash = Decimal::fromInt(29);
         const QString tax = n(s.recalc().cart().taxCalculatedAmount);
         Sale m = subtotalOf(50);
         m.percentText = QStringLiteral("29");
         return tax + u',' + n(m.type("PERCENTAGE").recalc().cart().discount);
     },
     "15,15"},
    {"X2 whole-cart promo 29 percent of 100", [] { return promoDiscount(subtotalOf(100), promo("02", 29), 100); }, "29"},
    {"X3 whole-cart promo 35 percent of 180", [] { return promoDiscount(subtotalOf(180), promo("02", 35), 180); }, "63"},
    {"X4 manual 0.7 percent of 2500",
     [] {
         Sale s = subtotalOf(2500);
         // A fractional rate with an exact half: 0.7 % of 2500 is 17.5, so 18.
         s.percentText = QStringLiteral("0.7");
         return n(s.type("PERCENTAGE").recalc().cart().discount);
     },
     "18"},
    {"X5 promo 300 with loyalty 50 gives 350 however often it is recalculated",
     [] {
         Sale s = subtotalOf(1000);
         PromoApplyCore::applyToOnlineCart(s.cart(), onlineLines(s.products), 1000, promo("01", 300));
         s.cart().loyaltyDiscountAmount = 50;
         const QString once = n(s.recalc().cart().discount);
         // The stored discount already includes the loyalty 50, so adding it again in each round
         // would give 400 and then 450. Three rounds in all must leave 300 + 50 = 350 and a total
         // of 650.
         return once + u',' + n(s.recalc(2).cart().discount) + u" grand="_s + n(s.cart().cartGrandTotalAmount);
     },
     "350,350 grand=650"},
    // A refused text is no discount: never the last amount accepted (the till once kept 200 here).
    {"X6 a fixed amount no longer typed as a whole number counts for nothing beside loyalty 50",
     [] {
         Sale s = subtotalOf(1000);
         s.cart().loyaltyDiscountAmount = 50;
         s.fixedText = QStringLiteral("200");
         // 200 + 50 loyalty. The next two texts are refused, so only the 50 remains; a remembered
         // 200 would show as 250 again.
         const QString accepted = n(s.type("FIXED").recalc().cart().discount);
         s.fixedText = QStringLiteral("200.");
         const QString first = n(s.recalc().cart().discount);
         s.fixedText = QStringLiteral("12a");
         return accepted + u',' + first + u',' + n(s.recalc().cart().discount);
     },
     "250,50,50"},
    {"X6b a percentage above 100 is no discount, neither 100 % nor the 15 % before it",
     [] {
         Sale s = subtotalOf(1000);
         s.percentText = QStringLiteral("15");
         const QString accepted = n(s.type("PERCENTAGE").recalc().cart().discount);
         // Out of range is refused, not lowered to 100 %, which would make the whole sale of 1000
         // free.
         s.percentText = QStringLiteral("150");
         const QString refused = n(s.recalc().cart().discount);
         s.percentText = QStringLiteral("150 %");
         return accepted + u',' + refused + u',' + n(s.recalc().cart().discount);
     },
     "150,0,0"},
    {"A12 after a promo, a percentage typed as \".\" gives no discount",
     [] {
         Sale s = subtotalOf(1000);
         PromoApplyCore::applyToOnlineCart(s.cart(), onlineLines(s.products), 1000, promo("01", 300));
         // The promo's 300 is still in the cart when the type changes. A lone point is no number,
         // so the typed percentage counts as 0 and the old 300 must not survive.
         s.percentText = QStringLiteral(".");
         s.type("PERCENTAGE").recalc();
         return n(s.cart().discount) + u" grand="_s + n(s.cart().cartGrandTotalAmount);
     },
     "0 grand=1000"},
    {"A12 the promo's -1 percentage never becomes a negative discount when no field is given",
     [] {
         Sale s = subtotalOf(1000);
         PromoApplyCore::applyToOnlineCart(s.cart(), onlineLines(s.products), 1000, promo("01", 300));
         s.type("PERCENTAGE");
         // Called directly because recalc() always passes parsed texts, and here no field value
         // may be given. What is left is the -1 the promo stored as percentage; applied to 1000 it
         // would be a discount of -10 and raise the total to 1010.
         Calc::applyOrderTotals(s.products, s.order, {}, std::nullopt);
         return n(s.cart().discount) + u" grand="_s + n(s.cart().cartGrandTotalAmount);
     },
     "0 grand=1000"},
};

// Takes the row name up to its first space and adds the zero-based index, so the first row becomes
// "P1_0". The index keeps names unique where two rows share a first word, as the A12 rows do.
// Inserting a row shifts the suffix of those after it, so filters on full names must follow.
std::string pricingRowName(const testing::TestParamInfo<PricingRow>& info)
{
    std::string out;
    for (const char* c = info.param.name; *c && *c != ' '; ++c)
        out += *c;
    return out + "_" + std::to_string(info.index);
}

// Without this the parameterized test has no rows to run. Tests appear as
// PricingRows/PosPricingTable.WorkedNumbers/P1_0 and so on.
INSTANTIATE_TEST_SUITE_P(PricingRows, PosPricingTable, testing::ValuesIn(kPricingRows), pricingRowName);

// A line counts for a promo limited to products by its own id, or by the id before the first
// "_opt_" of a line with options; nothing else in the id cuts it.
TEST(PromoLineIds, ALineCountsByItsIdOrByItsIdBeforeItsOptions)
{
    // The ids are chosen to be awkward: one has an underscore of its own, and one ends in "_opt"
    // without the closing underscore, so it must match whole and not be cut.
    const QSet<QString> promo{u"a"_s, u"Xk3fP9qLm2Rt8vWz_b"_s, u"p1_opt"_s};
    // Rows that must not count include near misses of the marker (other case, missing letter, no
    // final underscore), a longer id that merely starts with "a", and ids that leave nothing
    // before the marker.
    const struct {
        QString id;
        bool counts;
    } rows[] = {
        {u"a"_s, true},
        {u"a_opt_1"_s, true},
        {u"a_opt_"_s, true},
        {u"a_opt"_s, false},
        {u"a_op_1"_s, false},
        {u"a_Opt_1"_s, false},
        {u"ab"_s, false},
        {u"ab_opt_1"_s, false},
        {u"Xk3fP9qLm2Rt8vWz_b"_s, true},
        {u"Xk3fP9qLm2Rt8vWz_b_opt_g1/o2x1"_s, true},
        {u"Xk3fP9qLm2Rt8vWz_opt_1"_s, false},
        {u"a_opt_1_opt_2"_s, true},
        {u"p1_opt"_s, true},
        {u"p1_opt_opt_"_s, false}, // cut at the first "_opt_": "p1", which is not in the promo
        {u"_opt_a"_s, false},
        {QString(), false},
    };
    for (const auto& row : rows) {
        // The loop shares one test, so the trace adds the line id to a failure; EXPECT lets the
        // remaining ids be checked as well.
        SCOPED_TRACE(row.id.toStdString());
        EXPECT_EQ(Calc::isPromoLine(row.id, promo), row.counts);
    }
}

} // namespace cart_pricing_rows
