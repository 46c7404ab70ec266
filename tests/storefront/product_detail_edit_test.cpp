// The product page opened on a cart line of a product with variations: the line's variation is
// chosen again with the choices the line holds; a variation taken off the menu since is edited as
// another variation of the same product; a line of no variation there leaves nothing chosen.
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "storefront/storefront_test_records.h"

#include <gtest/gtest.h>

namespace product_detail_edit {

OptionItem sauce(const char* id, bool selected = false)
{
    OptionItem o;
    o.id = QString::fromLatin1(id);
    o.name = o.id;
    o.price = 40;
    o.isAvailable = true;
    o.isSelected = selected;
    return o;
}

// One size of the pizza: its own price and a sauce group of its own.
Product pizzaSize(const char* id, const char* name, int64_t price)
{
    Product p = sftest::onSale(id, name, price, "cat-pizza");
    p.baseCatalogProductName = QStringLiteral("Pizza");
    CombinedVariant& variant = p.variations.combinedVariants.emplace_back();
    OptionGroup sauces;
    sauces.id = QStringLiteral("og-sauce");
    sauces.title = QStringLiteral("Sauce");
    sauces.selectionType = QStringLiteral("multiple");
    sauces.options = {sauce("garlic"), sauce("chilli"), sauce("mint")};
    variant.optionGroups = {sauces};
    return p;
}

// A line of `base` with quantity 2, the chilli sauce and a note.
Product lineOf(const char* base)
{
    Product line = pizzaSize(base, "Pizza", 0);
    line.id = QString::fromLatin1(base) + QStringLiteral("_opt_ab12cd34");
    line.selectedQuantity.set(2);
    line.specialInstructions = QStringLiteral("well done");
    line.ifNotAvailableOption = QStringLiteral("call_me");
    OptionGroup chosen = line.variations.combinedVariants.front().optionGroups.front();
    chosen.options = {sauce("chilli", true)};
    line.selectedOptionGroups = {chosen};
    return line;
}

struct EditRow {
    const char* name;
    const char* lineBase;
    std::vector<const char*> menu; // the family's variation ids, as the menu holds them now
    int chosen;                    // -1: nothing chosen
};

class EditingAVariationLine : public ::testing::TestWithParam<EditRow> {
protected:
    void SetUp() override { OnlineOrderUtil::reset(); }
    void TearDown() override { OnlineOrderUtil::reset(); }
};

TEST_P(EditingAVariationLine, ChoosesTheLinesVariationOrAnotherOfItsProduct)
{
    const EditRow& row = GetParam();
    std::vector<Product> family;
    for (const char* id : row.menu)
        family.push_back(pizzaSize(id, id, 1000 + 100 * int64_t(family.size())));
    ProductDetailMobController edit(family, lineOf(row.lineBase));
    ASSERT_TRUE(edit.containVariation);
    EXPECT_EQ(edit.selectedIndex.value(), row.chosen);
    // The line's own quantity, note and fallback, whichever variation is chosen.
    EXPECT_EQ(edit.count.value(), 2);
    EXPECT_EQ(edit.specialInstructions, QStringLiteral("well done"));
    EXPECT_EQ(edit.ifNotAvailableOption.value(), QStringLiteral("call_me"));
    if (row.chosen < 0) {
        EXPECT_TRUE(edit.optionGroups.value().empty());
        EXPECT_FALSE(edit.isAddToCartEnabled()) << "a variation must be picked first";
        return;
    }
    ASSERT_EQ(edit.optionGroups.value().size(), 1u);
    EXPECT_EQ(edit.selectedOptions.value().value(QStringLiteral("og-sauce")), QStringList{QStringLiteral("chilli")});
    EXPECT_EQ(edit.getTotalPriceWithOptions(), 1000 + 100 * row.chosen + 40);
    EXPECT_TRUE(edit.isAddToCartEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EditingAVariationLine,
    ::testing::Values(EditRow{"ItsOwnVariationStillOnTheMenu", "prd-070_2", {"prd-070_1", "prd-070_2"}, 1},
                      EditRow{"ItsVariationGoneAnotherOfTheProductTakesIt", "prd-070_2", {"prd-070_5", "prd-070_7"}, 0},
                      EditRow{"OnlyAnotherProductsVariationsThereNothingChosen", "prd-070_2", {"prd-071_1", "prd-071_2"}, -1},
                      EditRow{"ABaseWithoutAVariationPartMatchesNoSibling", "prd-070", {"prd-070x_1", "prd-0701_2"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace product_detail_edit
