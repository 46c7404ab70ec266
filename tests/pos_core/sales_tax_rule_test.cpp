// One tax rule at the till and at the storefront: a product line is taxed when the restaurant
// applies tax on its products and the product carries tax, at the payment method's rate, after
// the discount, rounded once. The same basket is priced through the till's recalculation and the
// storefront's totals, and both must give the table's tax.
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/sales_tax.h"
#include "app/core/utils/storefront_cart_rules.h"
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

struct Row {
    const char* name;
    std::vector<Product> lines;
    bool restaurantTaxes;
    const char* method;
    int64_t tax;
    const char* shown; // the tax as the till and the storefront show it
};

class OneTaxRule : public ::testing::TestWithParam<Row> {};

TEST_P(OneTaxRule, TheTillAndTheStorefrontChargeTheSameTax)
{
    const Row& row = GetParam();

    Order order = Order::empty();
    order.paymentMethod = QString::fromLatin1(row.method);
    order.cart.izTaxAppliedOnProducts = row.restaurantTaxes;
    order.cart.salesTaxOnCash = Decimal::fromInt(16);
    order.cart.taxOnCardOrBankTransfer = Decimal::fromInt(5);
    order.cart.discountType = QStringLiteral("NONE");
    Cart online = order.cart;

    PosCartCalculations::recalculate(row.lines, order, {}, [](int64_t, const QString&, int64_t) { return int64_t(0); });
    EXPECT_EQ(order.cart.taxCalculatedAmount, row.tax) << "at the till";
    EXPECT_EQ(order.cart.cartGrandTotalAmount, order.cart.productsTotalAmount + row.tax);

    std::vector<const Product*> lines;
    for (const Product& p : row.lines)
        lines.push_back(&p);
    const storefront::CartTotals t = storefront::totalsFor(lines, online, order.paymentMethod);
    EXPECT_EQ(t.tax, row.tax) << "online";
    EXPECT_EQ(t.products, order.cart.productsTotalAmount);

    EXPECT_EQ(sales_tax::withRate(QString::number(t.tax), t.tax, t.rate), QString::fromUtf8(row.shown));
    EXPECT_EQ(storefront::taxAmountText(t), QStringLiteral("Rs. ") + QString::fromUtf8(row.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OneTaxRule,
    ::testing::Values(Row{"TaxedBurgersInCash", {burgers(true)}, true, "CASH", 352, "352 (16%)"},
                      Row{"TaxedBurgersByCard", {burgers(true)}, true, "CREDIT_CARD", 110, "110 (5%)"},
                      Row{"TaxedBurgersByBankTransfer", {burgers(true)}, true, "BANK_TRANSFER", 110, "110 (5%)"},
                      Row{"TaxedBurgersWhileTheRestaurantTaxesNothing", {burgers(true)}, false, "CASH", 0, "0"},
                      Row{"AnUntaxedDrinkInCash", {drink(false)}, true, "CASH", 0, "0"},
                      Row{"AnUntaxedDrinkByCard", {drink(false)}, true, "CREDIT_CARD", 0, "0"},
                      Row{"AnUntaxedDrinkWhileTheRestaurantTaxesNothing", {drink(false)}, false, "CREDIT_CARD", 0, "0"},
                      Row{"BurgersAndAnUntaxedDrinkInCash", {burgers(true), drink(false)}, true, "CASH", 352, "352 (16%)"},
                      Row{"BurgersAndAnUntaxedDrinkByCard", {burgers(true), drink(false)}, true, "CREDIT_CARD", 110, "110 (5%)"},
                      Row{"BurgersAndATaxedDrinkInCash", {burgers(true), drink(true)}, true, "CASH", 405, "405 (16%)"},
                      Row{"NothingTaxedWithTheTaxOff", {burgers(true), drink(true)}, false, "CASH", 0, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DiscountRow {
    const char* name;
    const char* type;
    int64_t discount;
    int64_t tax;
};

class DiscountedTax : public ::testing::TestWithParam<DiscountRow> {};

// 2,200 of taxed burgers and a 330 untaxed drink: a discount comes off the taxed share pro rata on
// both channels, so no tax is charged on money the customer does not pay.
TEST_P(DiscountedTax, ComesOffTheTaxedShareAlikeOnBothChannels)
{
    const DiscountRow& row = GetParam();
    const std::vector<Product> products{burgers(true), drink(false)};
    Order order = Order::empty();
    order.paymentMethod = QStringLiteral("CASH");
    order.cart.izTaxAppliedOnProducts = true;
    order.cart.salesTaxOnCash = Decimal::fromInt(16);
    order.cart.discountType = QString::fromLatin1(row.type);
    Cart online = order.cart;
    online.discount = row.discount;
    PosCartCalculations::recalculate(products, order,
                                     PosCartCalculations::DiscountFields::fromTexts(QString(), QString::number(row.discount)),
                                     [](int64_t, const QString&, int64_t) { return int64_t(0); });
    EXPECT_EQ(order.cart.taxCalculatedAmount, row.tax) << "at the till";
    std::vector<const Product*> lines{&products[0], &products[1]};
    EXPECT_EQ(storefront::totalsFor(lines, online, QStringLiteral("CASH")).tax, row.tax) << "online";
}

INSTANTIATE_TEST_SUITE_P(Rows, DiscountedTax,
                         ::testing::Values(DiscountRow{"NoDiscount", "NONE", 0, 352},
                                           // 253 × 2,200 / 2,530 = 220 off the taxed 2,200: 16 % of 1,980.
                                           DiscountRow{"TenPercentOfTheBasket", "FIXED", 253, 317},
                                           DiscountRow{"TheWholeBasket", "FIXED", 2530, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace sales_tax_rows
