// The lines a storefront order is placed with, built from a real cart: a size is written inside
// its product's line (two sizes of one product are two lines of the product's id), a plain
// product keeps its cart line id and only its chosen options. The readers of a placed order (the
// receipt and kitchen ticket, the cook's screen, the order detail, the refund's lines, the totals)
// read those lines back as the sizes, quantities and prices that were ordered.
#include "app/core/printing/print_data_util.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/core/utils/storefront_cart.h"
#include "app/base/json/json_read.h"
#include "app/models/order.h"
#include "app/models/order_holders.h"
#include "app/modules/order_detail/shared/widgets/order_detail_shared_widgets.h"
#include "app/modules/refund/shared/refund_flow_logic.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "app/modules/storefront/shared/controllers/checkout_order_lines.h"
#include "storefront/storefront_test_records.h"

#include <gtest/gtest.h>

namespace checkout_order_lines {

OptionItem option(const char* id, int64_t price)
{
    OptionItem o;
    o.id = QString::fromLatin1(id);
    o.name = o.id;
    o.price = price;
    o.isAvailable = true;
    return o;
}

OptionGroup group(const char* id, std::vector<OptionItem> options)
{
    OptionGroup g;
    g.id = QString::fromLatin1(id);
    g.title = g.id;
    g.selectionType = QStringLiteral("multiple");
    g.options = std::move(options);
    return g;
}

CombinedVariant size(const char* id, const char* title, const char* shown, int64_t price, const char* code)
{
    CombinedVariant v = CombinedVariant::empty();
    v.id = QString::fromLatin1(id);
    v.combinedTitle = QString::fromLatin1(title);
    v.displayName = QString::fromLatin1(shown);
    v.price = price;
    v.originalPrice = price;
    v.productCode = QString::fromLatin1(code);
    v.barCode = QString::fromLatin1(code) + QStringLiteral("-bar");
    return v;
}

// The catalogue's pizza: three sizes, the small one's price on the product itself.
Product pizza()
{
    Product p = sftest::onSale("prd-008", "Margherita", 900, "cat-pizza");
    p.code = QStringLiteral("MG");
    p.barCode = QStringLiteral("MG-bar");
    p.optionGroups = {group("og-crust", {option("thin", 0), option("stuffed", 200)})};
    p.variations.combinedVariants = {size("prd-008-S", "Size(Small)", "Small", 900, "MG-S"),
                                     size("prd-008-M", "Size(Medium)", "Medium", 1400, "MG-M"),
                                     size("prd-008-L", "Size(Large)", "Large", 1800, "MG-L")};
    return p;
}

Product fries()
{
    Product p = sftest::onSale("prd-020", "Fries", 300, "cat-sides");
    p.optionGroups = {group("og-dip", {option("garlic", 50), option("chilli", 50)})};
    return p;
}

// The menu's entry for one size, as the menu lists it.
Product menuSize(const char* variantId)
{
    for (const Product& entry : Product::listingGroupOf(pizza()))
        if (entry.id == QStringLiteral("prd-008_") + QString::fromLatin1(variantId))
            return entry;
    ADD_FAILURE() << "no menu entry for " << variantId;
    return {};
}

// Only the chosen options of `from`, each selected.
OptionGroup chosen(const OptionGroup& from, const char* optionId)
{
    OptionGroup g = from;
    g.options.clear();
    for (OptionItem o : from.options)
        if (o.id == QString::fromLatin1(optionId)) {
            o.isSelected = true;
            g.options.push_back(o);
        }
    return g;
}

class CheckoutOrderLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        OnlineOrderUtil::reset();
        StorefrontCart cart;
        const Product medium = menuSize("prd-008-M");
        cart.addConfigured({medium, {chosen(pizza().optionGroups.front(), "stuffed")}, 2, {}, storefront::kIfNotAvailableRemove});
        fries_line = cart.addConfigured(
            {fries(), {chosen(fries().optionGroups.front(), "garlic")}, 1, {}, storefront::kIfNotAvailableRemove});
        cart.addConfigured({menuSize("prd-008-S"), {}, 1, {}, storefront::kIfNotAvailableRemove});
        lines = checkout_lines::restoreProductsAndRemoveUnselectedFromDeal(cart.productLines());
    }
    void TearDown() override { OnlineOrderUtil::reset(); }

    // The order as a reader gets it: written and read back.
    Order placed() const
    {
        Order order = Order::empty();
        order.id = QStringLiteral("u1_biz-demo-001_42");
        order.orderType = QStringLiteral("ONLINE");
        order.cart.productsList.clear();
        for (const Product& p : lines)
            order.cart.productsList.push_back(p.clone());
        jsonio::ReadStatus status;
        return Order::fromMap(order.toMap(), status);
    }

    QString fries_line;
    std::vector<Product> lines;
};

TEST_F(CheckoutOrderLines, EachSizeIsALineOfItsProductAndAPlainProductKeepsItsCartLine)
{
    ASSERT_EQ(lines.size(), 3u);
    struct Want {
        const char* id;
        const char* name;
        int64_t price;
        const char* code;
        const char* variantId; // empty: no variations
        const char* variantTitle;
        int64_t variantPrice;
        const char* variantCode;
        int64_t qty; // the size's own quantity, or the plain line's
    };
    // The sizes come first, in the order of the product's first line, then the fries.
    const Want want[] = {
        {"prd-008", "Margherita", 900, "MG", "prd-008-M", "Size(Medium)", 1400, "MG-M", 2},
        {"prd-008", "Margherita", 900, "MG", "prd-008-S", "Size(Small)", 900, "MG-S", 1},
        {"", "Fries", 300, "", "", "", 0, "", 1},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Product& line = lines[i];
        const Want& w = want[i];
        EXPECT_EQ(line.productName, QString::fromLatin1(w.name));
        EXPECT_EQ(line.sellingPrice, w.price);
        if (*w.variantId == '\0') {
            EXPECT_EQ(line.id, fries_line) << "a plain product keeps its cart line id";
            EXPECT_TRUE(line.variations.combinedVariants.empty());
            EXPECT_EQ(line.selectedQuantity.value(), w.qty);
            continue;
        }
        EXPECT_EQ(line.id, QString::fromLatin1(w.id));
        EXPECT_EQ(line.code, QString::fromLatin1(w.code));
        EXPECT_EQ(line.barCode, QStringLiteral("MG-bar"));
        EXPECT_EQ(line.selectedQuantity.value(), 0) << "the quantity is the size's";
        ASSERT_EQ(line.variations.combinedVariants.size(), 1u) << "exactly the one size";
        const CombinedVariant& v = line.variations.combinedVariants.front();
        EXPECT_EQ(v.id, QString::fromLatin1(w.variantId));
        EXPECT_EQ(v.combinedTitle, QString::fromLatin1(w.variantTitle));
        EXPECT_EQ(v.price, w.variantPrice);
        EXPECT_EQ(v.productCode, QString::fromLatin1(w.variantCode));
        EXPECT_EQ(v.barCode, QString::fromLatin1(w.variantCode) + QStringLiteral("-bar"));
        EXPECT_EQ(v.selectedQuantity.value(), w.qty);
        EXPECT_FALSE(v.discountAppliedUsingPromo.value());
    }
    // Only the chosen options, and only the groups that have one.
    ASSERT_EQ(lines[0].selectedOptionGroups.size(), 1u);
    ASSERT_EQ(lines[0].selectedOptionGroups.front().options.size(), 1u);
    EXPECT_EQ(lines[0].selectedOptionGroups.front().options.front().id, QStringLiteral("stuffed"));
    EXPECT_TRUE(lines[1].selectedOptionGroups.empty()) << "the small keeps its own choices, not the medium's";
    ASSERT_EQ(lines[2].selectedOptionGroups.size(), 1u);
    ASSERT_EQ(lines[2].selectedOptionGroups.front().options.size(), 1u);
    EXPECT_EQ(lines[2].selectedOptionGroups.front().options.front().id, QStringLiteral("garlic"));
    EXPECT_TRUE(lines[2].selectedOptionGroups.front().options.front().isSelected);
}

TEST_F(CheckoutOrderLines, LinesAtZeroAndUnchosenOptionsAreLeftOut)
{
    Product unchosen = fries();
    unchosen.id = QStringLiteral("prd-020_opt_00000000");
    unchosen.selectedQuantity.set(1);
    unchosen.selectedOptionGroups = {fries().optionGroups.front()}; // listed, none selected
    Product none = fries();
    none.id = QStringLiteral("prd-020_opt_11111111");
    none.selectedQuantity.set(0);
    const auto out = checkout_lines::restoreProductsAndRemoveUnselectedFromDeal({&unchosen, &none});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.front().id, unchosen.id);
    EXPECT_TRUE(out.front().selectedOptionGroups.empty()) << "a group without a chosen option is dropped";
}

TEST_F(CheckoutOrderLines, OneSizeChosenTwiceWithOtherOptionsIsTwoLinesAtTheirOwnPrices)
{
    OnlineOrderUtil::reset();
    StorefrontCart cart;
    const OptionGroup crust = pizza().optionGroups.front();
    cart.addConfigured({menuSize("prd-008-M"), {chosen(crust, "thin")}, 1, {}, storefront::kIfNotAvailableRemove});
    cart.addConfigured({menuSize("prd-008-M"), {chosen(crust, "stuffed")}, 3, {}, storefront::kIfNotAvailableRemove});
    const auto out = checkout_lines::restoreProductsAndRemoveUnselectedFromDeal(cart.productLines());
    ASSERT_EQ(out.size(), 2u);
    for (const Product& line : out) {
        EXPECT_EQ(line.id, QStringLiteral("prd-008"));
        ASSERT_EQ(line.variations.combinedVariants.size(), 1u);
        EXPECT_EQ(line.variations.combinedVariants.front().id, QStringLiteral("prd-008-M"));
    }
    EXPECT_EQ(pos_lines::lineTotal(out[0]), 1400);
    EXPECT_EQ(pos_lines::lineTotal(out[1]), (1400 + 200) * 3);
}

TEST_F(CheckoutOrderLines, ThePlacedOrdersReadersReadTheSizesAsOrdered)
{
    const Order order = placed();
    ASSERT_EQ(order.cart.productsList.size(), 3u);
    const Product& medium = order.cart.productsList[0];
    const Product& small = order.cart.productsList[1];

    // What each line charges, as the totals, the receipt and the refund weigh it.
    EXPECT_EQ(pos_lines::lineTotal(medium), (1400 + 200) * 2);
    EXPECT_EQ(pos_lines::lineTotal(small), 900);
    EXPECT_EQ(pos_lines::lineTotal(order.cart.productsList[2]), 350);

    const auto receipt = printing::PrintDataUtil::receiptLines(order);
    std::vector<std::tuple<QString, int64_t, int64_t>> printed;
    for (const auto& line : receipt)
        if (line.qty > 0 && line.rate > 0 && !line.name.startsWith(QLatin1Char(' ')))
            printed.emplace_back(line.name, line.qty, line.rate);
    ASSERT_GE(printed.size(), 3u);
    EXPECT_EQ(printed[0], std::make_tuple(QStringLiteral("Margherita (Medium)"), int64_t(2), int64_t(1400)));

    // The rider's packed-items check: the size sold, by its own title, with its quantity.
    EXPECT_EQ(staff_orders::itemDisplayName(medium), QStringLiteral("Size(Medium)"));
    EXPECT_EQ(staff_orders::itemQuantity(medium), 2);
    EXPECT_EQ(staff_orders::itemDisplayName(small), QStringLiteral("Size(Small)"));
    EXPECT_EQ(staff_orders::itemQuantity(small), 1);
    EXPECT_EQ(OrderDetailSharedWidgets::productOrderLineUnitBasePrice(medium), 1400);
    EXPECT_EQ(OrderDetailSharedWidgets::productOrderLineTotalAmount(medium), 1600);
    EXPECT_EQ(OrderDetailSharedWidgets::productOrderLineDisplayQuantity(medium), 2);
    EXPECT_TRUE(OrderDetailSharedWidgets::productBulletText(medium).contains(QStringLiteral("Medium")));

    // A refund names each size apart, the stuffed medium by its option too.
    const jsonio::Object data = RefundFlowLogic::orderDataFromLegacy(order);
    const jsonio::Array& refundLines = jsonio::find(data, "lines")->as_array();
    ASSERT_EQ(refundLines.size(), 3u);
    const auto idOf = [&](size_t i) { return jsonio::readAnyAsText(jsonio::find(refundLines[i].as_object(), "productId")); };
    const auto qtyOf = [&](size_t i) { return jsonio::find(refundLines[i].as_object(), "qty")->to_number<int64_t>(); };
    EXPECT_EQ(idOf(0), QStringLiteral("prd-008_prd-008-M_opt_og-crust:stuffed:1"));
    EXPECT_EQ(qtyOf(0), 2);
    EXPECT_EQ(idOf(1), QStringLiteral("prd-008_prd-008-S"));
    EXPECT_EQ(qtyOf(1), 1);
    EXPECT_EQ(idOf(2), fries_line);
    // Each at the unit it was charged, options included, as the back end refunds it.
    const auto unitOf = [&](size_t i) { return jsonio::find(refundLines[i].as_object(), "sellingPrice")->to_number<int64_t>(); };
    EXPECT_EQ(unitOf(0), 1400 + 200);
    EXPECT_EQ(unitOf(1), 900);
    EXPECT_EQ(unitOf(2), 350);
}

} // namespace checkout_order_lines
