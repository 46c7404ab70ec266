// What an opened held order lists: products in cart order, then deals; names, quantities and
// line prices as the cashier reads them to tell two parked orders apart.
#include "app/models/order.h"
#include "app/modules/pos/item_listings/widgets/pos_held_orders_overlay.h"

#include <gtest/gtest.h>

namespace held_order_lines_test {

// A unit price of -1 stands for a product without a price, which the table expects to be listed at
// 0.
struct ProductIn {
    const char* displayName;
    const char* productName;
    int64_t quantity;
    int64_t unitPrice;
    // A row without options can stop after the unit price. The empty default then makes the test
    // add no option group at all.
    std::vector<int64_t> optionPrices = {}; // options chosen on the line, one unit each
};
struct DealIn {
    const char* name;
    int64_t quantity;
    int64_t unitPrice;
};
// The price is for the whole line, not for one unit: 2 at 250 is expected as 500.
struct LineOut {
    const char* name;
    int64_t quantity;
    int64_t price;
    bool deal;
};
struct LinesRow {
    const char* label;
    std::vector<ProductIn> products;
    std::vector<DealIn> deals;
    std::vector<LineOut> expected;
};

class HeldOrderLines : public testing::TestWithParam<LinesRow> {};

TEST_P(HeldOrderLines, NamesQuantitiesAndPricesInCartOrder)
{
    const LinesRow& row = GetParam();
    Order order = Order::empty();
    // The order of the row is the order of the cart, and the expected lines are compared by
    // position.
    for (const ProductIn& in : row.products) {
        Product p;
        p.displayName = QString::fromUtf8(in.displayName);
        p.productName = QString::fromUtf8(in.productName);
        p.sellingPrice = in.unitPrice;
        p.selectedQuantity.set(in.quantity);
        if (!in.optionPrices.empty()) {
            OptionGroup group;
            for (const int64_t price : in.optionPrices) {
                OptionItem option;
                option.price = price;
                // Both flags are set on each option, so the expected unit price counts the row's
                // whole option list.
                option.isSelected = true;
                option.isAvailable = true;
                group.options.push_back(option);
            }
            p.selectedOptionGroups.push_back(group);
        }
        order.cart.productsList.push_back(p);
    }
    // Deals go into a list of their own in the cart, so adding them after the products here does
    // not decide the listed order. Products before deals is the doing of posHeldOrderLines.
    for (const DealIn& in : row.deals) {
        Deal d;
        d.name = QString::fromUtf8(in.name);
        d.sellingPrice = in.unitPrice;
        d.selectedQuantity.set(in.quantity);
        order.cart.dealsList.push_back(d);
    }
    const std::vector<PosHeldOrderLine> lines = posHeldOrderLines(order);
    // This has to stop the test when the counts differ, because the loop below uses the index of
    // the listed lines to read the expected ones and would run past their end.
    ASSERT_EQ(lines.size(), row.expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].name, QString::fromUtf8(row.expected[i].name));
        EXPECT_EQ(lines[i].quantity, row.expected[i].quantity);
        EXPECT_EQ(lines[i].price, row.expected[i].price);
        EXPECT_EQ(lines[i].deal, row.expected[i].deal);
    }
}

// The label becomes the last part of the test's name, so each must be unique and made of letters,
// digits or underscores. In the mixed row, 2 Lassi at 380 give 760 and 2 deals at 2000 give 4000,
// while the unnamed deal is listed as a dash.
INSTANTIATE_TEST_SUITE_P(
    Table, HeldOrderLines,
    testing::Values(
        LinesRow{"EmptyCart", {}, {}, {}},
        LinesRow{"DisplayNameTrimmedBeforeProductName", {{"  Tea Large ", "Tea", 2, 250}}, {}, {{"Tea Large", 2, 500, false}}},
        LinesRow{"BlankDisplayNameFallsBackToProductName", {{"   ", " Naan ", 3, 120}}, {}, {{"Naan", 3, 360, false}}},
        LinesRow{"NoNameAtAllShowsADash", {{"", "  ", 1, 90}}, {}, {{"-", 1, 90, false}}},
        LinesRow{"UnpricedProductShowsZero", {{"Water", "", 4, -1}}, {}, {{"Water", 4, 0, false}}},
        // The line as the order charges it: Rs. 1550 and options of 150 and 70 make Rs. 1770 a
        // unit, not the product's own price.
        LinesRow{"ALineIsPricedWithItsOptions", {{"Chicken Tikka", "", 2, 1550, {150, 70}}}, {}, {{"Chicken Tikka", 2, 3540, false}}},
        LinesRow{"DealsFollowProductsWhateverTheirOrder",
                 {{"Karahi", "", 1, 1450}, {"Lassi", "", 2, 380}},
                 {{" Family Deal ", 2, 2000}, {"", 1, 500}},
                 {{"Karahi", 1, 1450, false}, {"Lassi", 2, 760, false}, {"Family Deal", 2, 4000, true}, {"-", 1, 500, true}}},
        LinesRow{"FreeDealShowsZero", {}, {{"Gift", 3, 0}}, {{"Gift", 3, 0, true}}}),
    [](const testing::TestParamInfo<LinesRow>& info) { return std::string(info.param.label); });

} // namespace held_order_lines_test
