// What a composite product costs from catalogue prices, and which stock movements belong to
// which component of its recipe.
#include "app/core/inventory/composite_cost_model.h"
#include "app/core/inventory/composite_inventory_cost_breakdown.h"
#include "app/models/composite_product_info.h"
#include "app/models/inventory.h"

#include <gtest/gtest.h>

namespace {

// One text serves as both id and name, because these tests tell components apart by id alone. The
// price is per unit: two buns at 150 and one patty at 80 make the 380 expected in the first row of
// CatalogueTotals.
CompositeProductInfo part(const char* id, int64_t quantity, int64_t price)
{
    CompositeProductInfo c;
    c.productId = QString::fromLatin1(id);
    c.productName = QString::fromLatin1(id);
    c.quantity = quantity;
    c.sellingPrice = price;
    return c;
}

// The trailing defaults describe an option that is paid, available and not chosen at the start. A
// quantity of 0 does not make an option free: the cheese at price 40 and quantity 0 is expected to
// cost 40, while the sauce at quantity 3 costs 120.
OptionItem option(const char* id, int64_t price, int64_t quantity = 0, bool isDefault = false, bool isFree = false,
                  bool available = true)
{
    OptionItem o;
    o.id = QString::fromLatin1(id);
    o.name = o.id;
    o.price = price;
    o.quantity = quantity;
    o.isDefault = isDefault;
    o.isFree = isFree;
    o.isAvailable = available;
    return o;
}

// The selection text is "single" or "multiple" and decides how choices combine. In a single group
// one choice replaces another; in a multiple group the chosen prices add up.
OptionGroup group(const char* id, const char* selection, std::vector<OptionItem> options)
{
    OptionGroup g;
    g.id = QString::fromLatin1(id);
    g.title = g.id;
    g.selectionType = QString::fromLatin1(selection);
    g.options = std::move(options);
    return g;
}

TEST(CompositeCostModel, CatalogueTotals)
{
    // The four figures are stated separately so that a cost counted in the wrong part shows up
    // even when the total happens to be right. The total is the sum of the other three, as in 380
    // + 50 + 40 = 470.
    struct Row {
        const char* name;
        std::vector<CompositeProductInfo> parts;
        std::vector<int64_t> fixed;
        std::vector<OptionGroup> groups;
        int64_t components, fixedCost, options, total;
    };
    // After the first row, each row leaves out the parts it does not test, so their expected cost
    // is 0. In the row with two defaults, the first one, at 10, is expected to win; adding both
    // would give 40.
    const Row rows[] = {
        {"recipe, fixed item and a default option",
         {part("bun", 2, 150), part("patty", 1, 80)},
         {50},
         {group("extra", "multiple", {option("cheese", 40, 0, true)})},
         380,
         50,
         40,
         470},
        {"an option's quantity multiplies it", {}, {}, {group("g", "multiple", {option("sauce", 40, 3, true)})}, 0, 0, 120, 120},
        {"a free option adds nothing", {}, {}, {group("g", "multiple", {option("salt", 40, 0, true, true)})}, 0, 0, 0, 0},
        {"an unavailable default is not counted",
         {},
         {},
         {group("g", "multiple", {option("gone", 40, 0, true, false, false)})},
         0,
         0,
         0,
         0},
        {"one choice of a single-choice group with two defaults",
         {},
         {},
         {group("size", "single", {option("small", 10, 0, true), option("large", 30, 0, true)})},
         0,
         0,
         10,
         10},
        {"fixed items count once each", {}, {70, 30}, {}, 0, 100, 0, 100},
    };
    for (const auto& r : rows) {
        Product p;
        p.compositeProducts = r.parts;
        // A fixed item has a price but no quantity here, so 70 and 30 must come to 100.
        for (int64_t price : r.fixed) {
            Product f;
            f.sellingPrice = price;
            p.fixedItems.push_back(f);
        }
        p.optionGroups = r.groups;
        // No option is toggled before the figures are read, so the options price comes from the
        // defaults alone.
        const CompositeCostModel model(p);
        EXPECT_EQ(model.productComponentsCost(), r.components) << r.name;
        EXPECT_EQ(model.fixedItemsCost(), r.fixedCost) << r.name;
        EXPECT_EQ(model.productOptionsPrice(), r.options) << r.name;
        EXPECT_EQ(model.simpleTotal(), r.total) << r.name;
    }
}

TEST(CompositeCostModel, OptionChoiceIsSharedByGroupIdAndNeverChangesTheProduct)
{
    Product p;
    // "small" starts as the choice for "size", while "extra" has no default and adds nothing until
    // something is ticked.
    p.optionGroups = {group("size", "single", {option("small", 10, 0, true), option("large", 30)}),
                      group("extra", "multiple", {option("egg", 25), option("ham", 35)})};
    CombinedVariant v;
    v.id = QStringLiteral("v1");
    v.combinedTitle = QStringLiteral("Meal(Big)");
    v.compositeProducts = {part("rice", 2, 40)};
    // The variation holds its own copy of "size", and the shared group id is the only link between
    // the two. It is not given "extra", so the ham's 35 must not appear in its price.
    v.optionGroups = {p.optionGroups[0]};
    p.variations.combinedVariants = {v};
    CompositeCostModel model(p);

    // The last argument is false for the single-choice group and true for the multiple one.
    // Choosing "large" drops "small", so the group goes from 10 to 30 and stays there after the
    // repeat.
    model.toggleOption(QStringLiteral("size"), QStringLiteral("large"), false);
    model.toggleOption(QStringLiteral("size"), QStringLiteral("large"), false); // a second tap keeps it
    // The "extra" group goes from 25 to 60 and, once the egg is unticked, to 35. In a multiple
    // group a second toggle removes the option, unlike in the single group above.
    model.toggleOption(QStringLiteral("extra"), QStringLiteral("egg"), true);
    model.toggleOption(QStringLiteral("extra"), QStringLiteral("ham"), true);
    model.toggleOption(QStringLiteral("extra"), QStringLiteral("egg"), true); // untick
    EXPECT_EQ(model.productOptionsPrice(), 30 + 35);
    const auto variations = model.variationCosts();
    // This has to stop the test on failure, because the lines below index the first element.
    ASSERT_EQ(variations.size(), 1u);
    EXPECT_EQ(variations[0].title, QStringLiteral("Meal(Big)"));
    EXPECT_EQ(variations[0].componentsCost, 80);
    EXPECT_EQ(variations[0].optionsPrice, 30); // the variation's copy of "size" follows the same choice
    EXPECT_EQ(variations[0].total(), 110);
    // "large" is chosen inside the model by now, yet the caller's product must still show it as
    // not selected.
    EXPECT_FALSE(p.optionGroups[0].options[1].isSelected);
}

TEST(CompositeCostModel, StockMovementsMatchTheirComponent)
{
    struct Row {
        const char* component;
        const char* record;
        bool matches;
    };
    // An underscore suffix narrows an id. A bare "P7" takes its own records and those of "P7_1",
    // while "P7_2" takes the bare "P7" but not its sibling "P7_1". "P70" shows that a common
    // prefix is not enough. A leading underscore belongs to the id, so "_X" and "X" differ, and a
    // blank component or an empty record matches nothing.
    const Row rows[] = {{"P7", "P7", true},      {"P7", "P7_1", true}, {"P7", "P70", false}, {"P7_2", "P7", true},
                        {"P7_2", "P7_1", false}, {"_X", "_X", true},   {"_X", "_X_1", true}, {"_X", "X", false},
                        {" ", "P7", false},      {"P7", "", false}};
    for (const auto& r : rows)
        EXPECT_EQ(CompositeInventoryCostBreakdown::recordMatchesComponent(QString::fromLatin1(r.component),
                                                                          QString::fromLatin1(r.record)),
                  r.matches)
            << r.component << " / " << r.record;
}

} // namespace
