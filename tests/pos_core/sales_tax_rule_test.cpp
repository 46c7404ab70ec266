// The tax of one basket on each channel. At the till every product line is taxed with its options
// when the restaurant applies tax, rounded once, after the discount; online only the lines whose
// product carries its own switch are, with their options too, before any discount, truncated. The
// same basket is priced through the till's recalculation and the storefront's totals, each against
// its own column of the table.
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/sales_tax.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"
#include "app/models/cart.h"
#include "pos_cart_test_util.h"

#include <gtest/gtest.h>

namespace sales_tax_rows {

using poscore_test::line;
using poscore_test::option;
using poscore_test::withOptions;

// 2 × a burger of 650 with large fries and a drink (450), and a soft drink of 330.
Product burgers(bool taxed)
{
    return withOptions(line(QStringLiteral("burger"), 650, 2, taxed), {option(450, 1)});
}
Product drink(bool taxed)
{
    return line(QStringLiteral("drink"), 330, 1, taxed);
}

// A cart as the order preparation leaves it: the restaurant's switch, and its rates only when it
// applies tax.
Order orderFor(bool restaurantTaxes, const char* method)
{
    Order order = Order::empty();
    order.paymentMethod = QString::fromLatin1(method);
    order.cart.izTaxAppliedOnProducts = restaurantTaxes;
    order.cart.salesTaxOnCash = restaurantTaxes ? Decimal::fromInt(16) : Decimal();
    order.cart.taxOnCardOrBankTransfer = restaurantTaxes ? Decimal::fromInt(5) : Decimal();
    order.cart.discountType = QStringLiteral("NONE");
    return order;
}

struct Row {
    const char* name;
    std::vector<Product> lines;
    bool restaurantTaxes;
    const char* method;
    int64_t tillTax;
    const char* tillShown;
    int64_t onlineTax;
    const char* onlineShown;
};

class TaxByChannel : public ::testing::TestWithParam<Row> {};

TEST_P(TaxByChannel, TheTillAndTheStorefrontEachChargeTheirOwnTax)
{
    const Row& row = GetParam();
    Order order = orderFor(row.restaurantTaxes, row.method);
    Cart online = order.cart;

    PosCartCalculations::recalculate(row.lines, order, {}, [](int64_t, const QString&, int64_t) { return int64_t(0); });
    EXPECT_EQ(order.cart.taxCalculatedAmount, row.tillTax) << "at the till";
    EXPECT_EQ(order.cart.cartGrandTotalAmount, order.cart.productsTotalAmount + row.tillTax);
    const Decimal tillRate = sales_tax::rateFor(order.cart, order.paymentMethod);
    EXPECT_EQ(sales_tax::withRate(QString::number(row.tillTax), row.tillTax, tillRate), QString::fromUtf8(row.tillShown));

    std::vector<const Product*> lines;
    for (const Product& p : row.lines)
        lines.push_back(&p);
    const storefront::CartTotals t = storefront::totalsFor(lines, online, order.paymentMethod);
    EXPECT_EQ(t.tax, row.onlineTax) << "online";
    EXPECT_EQ(t.products, order.cart.productsTotalAmount) << "both channels price the lines alike";
    EXPECT_EQ(t.grandTotal, t.products + row.onlineTax);
    storefront_cart_steps::SummaryTexts shown;
    shown.show(t, online);
    EXPECT_EQ(shown.taxAmountText.value(), QString::fromUtf8(row.onlineShown)) << "as the carts and the checkout write it";
}

// Till: 16 % (5 % by card) of every line with its options, rounded. Online: of 2 × 1,100 for the
// burgers with their options and 330 for a drink that carries tax, truncated.
INSTANTIATE_TEST_SUITE_P(
    Rows, TaxByChannel,
    ::testing::Values(
        Row{"TaxedBurgersInCash", {burgers(true)}, true, "CASH", 352, "352 (16%)", 352, "352 (16%)"},
        Row{"TaxedBurgersByCard", {burgers(true)}, true, "CREDIT_CARD", 110, "110 (5%)", 110, "110 (5%)"},
        Row{"TaxedBurgersByBankTransfer", {burgers(true)}, true, "BANK_TRANSFER", 110, "110 (5%)", 110, "110 (5%)"},
        Row{"TaxedBurgersWhileTheRestaurantTaxesNothing", {burgers(true)}, false, "CASH", 0, "0", 0, "0 (0%)"},
        // 16 % of 330 is 52.8: the till rounds it to 53; online the drink is not taxed.
        Row{"ADrinkWithoutItsSwitchInCash", {drink(false)}, true, "CASH", 53, "53 (16%)", 0, "0 (16%)"},
        Row{"ADrinkWithoutItsSwitchByCard", {drink(false)}, true, "CREDIT_CARD", 17, "17 (5%)", 0, "0 (5%)"},
        Row{"ADrinkWithoutItsSwitchWhileTheRestaurantTaxesNothing", {drink(false)}, false, "CREDIT_CARD", 0, "0", 0, "0 (0%)"},
        // Till 16 % of 2,530 = 404.8; online 16 % of 2,200.
        Row{"BurgersAndADrinkWithoutItsSwitchInCash", {burgers(true), drink(false)}, true, "CASH", 405, "405 (16%)", 352, "352 (16%)"},
        // Till 5 % of 2,530 = 126.5; online 5 % of 2,200.
        Row{"BurgersAndADrinkWithoutItsSwitchByCard", {burgers(true), drink(false)}, true, "CREDIT_CARD", 127, "127 (5%)", 110, "110 (5%)"},
        // Both 16 % of 2,530 = 404.8: the till rounds, the storefront truncates.
        Row{"BurgersAndATaxedDrinkInCash", {burgers(true), drink(true)}, true, "CASH", 405, "405 (16%)", 404, "404 (16%)"},
        // 16 % of 1,999 = 319.84: the till rounds, the storefront truncates.
        Row{"APlainTaxedLineOf1999", {line(QStringLiteral("plate"), 1999, 1, true)}, true, "CASH", 320, "320 (16%)", 319, "319 (16%)"},
        Row{"NothingTaxedWithTheTaxOff", {burgers(true), drink(true)}, false, "CASH", 0, "0", 0, "0 (0%)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DiscountRow {
    const char* name;
    const char* type;
    int64_t discount;
    int64_t tillTax;
    int64_t onlineTax;
};

class DiscountedTax : public ::testing::TestWithParam<DiscountRow> {};

// 2,200 of burgers with their options and a 330 drink without its own switch: at the till a
// discount comes off the taxed base pro rata; online the taxed lines are taxed as priced, whatever
// the discount.
TEST_P(DiscountedTax, ComesOffTheTillsTaxedBaseAndLeavesTheStorefrontsWhole)
{
    const DiscountRow& row = GetParam();
    const std::vector<Product> products{burgers(true), drink(false)};
    Order order = orderFor(true, "CASH");
    order.cart.discountType = QString::fromLatin1(row.type);
    Cart online = order.cart;
    online.discount = row.discount;
    PosCartCalculations::recalculate(products, order,
                                     PosCartCalculations::DiscountFields::fromTexts(QString(), QString::number(row.discount)),
                                     [](int64_t, const QString&, int64_t) { return int64_t(0); });
    EXPECT_EQ(order.cart.taxCalculatedAmount, row.tillTax) << "at the till";
    std::vector<const Product*> lines{&products[0], &products[1]};
    EXPECT_EQ(storefront::totalsFor(lines, online, QStringLiteral("CASH")).tax, row.onlineTax) << "online";
}

INSTANTIATE_TEST_SUITE_P(Rows, DiscountedTax,
                         ::testing::Values(DiscountRow{"NoDiscount", "NONE", 0, 405, 352},
                                           // Till: all 2,530 taxed, 253 off: 16 % of 2,277 = 364.32.
                                           // Online: 16 % of the burgers' 2,200 still.
                                           DiscountRow{"TenPercentOfTheBasket", "FIXED", 253, 364, 352},
                                           DiscountRow{"TheWholeBasket", "FIXED", 2530, 0, 352}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PromoBaseRow {
    const char* name;
    std::vector<const char*> promoProducts; // empty: the promo covers the whole cart
    int64_t promo;                          // the promo amount the promo application stored
    int64_t tillTax;
};

class PromoTaxedBase : public ::testing::TestWithParam<PromoBaseRow> {};

// A restaurant that taxes only the products carrying their own switch: a 1,000 plate that does and
// a 1,000 drink that does not, in cash at 16 %. A promo limited to products comes off its own
// products' taxed money only, so one that covers no taxed line leaves the taxed base whole; a promo
// on the whole cart is spread over the taxed share.
TEST_P(PromoTaxedBase, APromoOnProductsComesOffTheTaxedMoneyOfItsOwnProductsOnly)
{
    const PromoBaseRow& row = GetParam();
    const std::vector<Product> products{line(QStringLiteral("plate"), 1000, 1, true), line(QStringLiteral("drink"), 1000, 1, false)};
    Order order = Order::empty();
    order.paymentMethod = QStringLiteral("CASH");
    order.cart.izTaxAppliedOnProducts = false;
    order.cart.salesTaxOnCash = Decimal::fromInt(16);
    order.cart.discountType = QStringLiteral("PROMO_CODE");
    order.cart.discount = row.promo;
    order.cart.discountBeforeLoyalty = row.promo;
    order.cart.promoCode = PromoCode::empty(QTimeZone::utc());
    order.cart.promoCode.code = QStringLiteral("SAVE");
    order.cart.promoCode.discountTypeCode = QStringLiteral("01");
    order.cart.promoCode.discount = row.promo;
    order.cart.promoCode.izPromoAppliedOnProducts = !row.promoProducts.empty();
    for (const char* id : row.promoProducts) {
        PromoProduct covered;
        covered.id = QString::fromLatin1(id);
        order.cart.promoCode.promoProducts.push_back(covered);
    }
    PosCartCalculations::recalculate(products, order, PosCartCalculations::DiscountFields::fromTexts(QString(), QString()),
                                     [](int64_t, const QString&, int64_t) { return int64_t(0); });
    EXPECT_EQ(order.cart.discount, row.promo);
    EXPECT_EQ(order.cart.taxCalculatedAmount, row.tillTax);
    EXPECT_EQ(order.cart.cartGrandTotalAmount, 2000 - row.promo + row.tillTax);
}

INSTANTIATE_TEST_SUITE_P(Rows, PromoTaxedBase,
                         ::testing::Values(
                             // Only the untaxed drink is covered: 16 % of the whole 1,000 (not of
                             // 850, as spreading 300 over both lines would give).
                             PromoBaseRow{"CoversNoTaxedLine", {"drink"}, 300, 160},
                             // The plate is covered: 16 % of 700.
                             PromoBaseRow{"CoversTheTaxedLine", {"plate"}, 300, 112},
                             // More than the plate's money: its taxed money goes, nothing more.
                             PromoBaseRow{"MoreThanTheTaxedLine", {"plate"}, 1500, 0},
                             // The whole cart: 300 × 1,000 / 2,000 = 150 off the taxed 1,000.
                             PromoBaseRow{"WholeCartSpreadOverTheTaxedShare", {}, 300, 136}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace sales_tax_rows
