// The configuration of one fixed item: defaults, the maximum, the required minimum, ticks on
// options no longer offered, and where the quantity lands.
#include "app/modules/product_editor/shared/controllers/fixed_item_configuration.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The id doubles as the name, so a tick in a row below can be read straight off the id. The price
// is the same for every option because no check here depends on it.
OptionItem opt(const char* id, bool isDefault = false, bool available = true)
{
    OptionItem o;
    o.id = o.name = QString::fromLatin1(id);
    o.isDefault = isDefault;
    o.isAvailable = available;
    o.price = 10;
    return o;
}

// With min and max left at 0 the group sets no limit: "multiple_takes_every_default" ticks two
// options under a max of 0. A row that tests a limit passes it explicitly.
OptionGroup grp(const char* id, const char* type, std::vector<OptionItem> options, bool required = false, int64_t min = 0,
                int64_t max = 0)
{
    OptionGroup g;
    g.id = g.title = QString::fromLatin1(id);
    g.selectionType = QString::fromLatin1(type);
    g.options = std::move(options);
    g.isRequired = required;
    g.minSelection = min;
    g.maxSelection = max;
    return g;
}

// A product without variants, so the quantity has to land on the product itself. The rows for the
// plain case rely on that.
Product plain(std::vector<OptionGroup> groups)
{
    Product p = Product::empty();
    p.id = QStringLiteral("burger");
    p.optionGroups = std::move(groups);
    return p;
}

// Two variants, S at 800 and L at 1200, each with its own required crust group. "deep" is a
// default there, so choosing a variant is enough to meet the requirement, and a refusal can only
// come from the missing variation.
Product sized()
{
    Product p = plain({});
    p.id = QStringLiteral("pizza");
    for (const char* size : {"S", "L"}) {
        CombinedVariant v = CombinedVariant::empty();
        v.id = QString::fromLatin1(size);
        // Title and price differ between the two sizes, which lets a saved variant be matched even
        // when its id is blank.
        v.combinedTitle = QStringLiteral("Pizza (%1)").arg(QString::fromLatin1(size));
        v.price = size[0] == 'S' ? 800 : 1200;
        v.optionGroups = {grp("crust", "single", {opt("thin"), opt("deep", true)}, true)};
        p.variations.combinedVariants.push_back(v);
    }
    return p;
}

TEST(FixedItemConfiguration, StatesAndOutcomes)
{
    using Steps = std::function<void(FixedItemConfiguration&)>;
    const struct Row {
        const char* name;
        Product product;
        std::optional<Product> existing;
        Steps steps;
        QString error;                        // the refusal, empty when Select passes
        QHash<QString, QStringList> ticks;    // after the steps, before Select
        // A variantQuantity of -1 means that the result must hold no variants at all. Rows that
        // expect a refusal write 0 and 0, but these are not compared, since the loop moves on
        // before reading them.
        int64_t variantQuantity, ownQuantity; // where the quantity lands
    } rows[] = {
        {"single_takes_its_first_available_default",
         plain({grp("sauce", "single", {opt("mayo", true, false), opt("bbq", true), opt("chilli", true)})}),
         std::nullopt,
         {},
         {},
         {{"sauce", {"bbq"}}},
         -1,
         1},
        {"multiple_takes_every_default",
         plain({grp("extras", "multiple", {opt("egg", true), opt("cheese"), opt("olive", true)})}),
         std::nullopt,
         {},
         {},
         {{"extras", {"egg", "olive"}}},
         -1,
         1},
        {"the_maximum_refuses_a_third_tick",
         plain({grp("extras", "multiple", {opt("egg"), opt("cheese"), opt("olive")}, false, 0, 2)}),
         std::nullopt,
         [](auto& c) {
             // toggleOption answers with the refusal text, or with nothing when the tick went in.
             // Egg and cheese fill the maximum of 2.
             EXPECT_FALSE(c.toggleOption(QStringLiteral("extras"), QStringLiteral("egg")));
             EXPECT_FALSE(c.toggleOption(QStringLiteral("extras"), QStringLiteral("cheese")));
             // The third tick is refused and leaves the first two alone, so the row still expects
             // egg and cheese.
             EXPECT_EQ(c.toggleOption(QStringLiteral("extras"), QStringLiteral("olive")),
                       QStringLiteral("Maximum 2 items allowed"));
         },
         {},
         {{"extras", {"egg", "cheese"}}},
         -1,
         1},
        {"required_minimum_not_met",
         plain({grp("extras", "multiple", {opt("egg"), opt("cheese"), opt("olive")}, true, 2)}),
         std::nullopt,
         [](auto& c) { c.toggleOption(QStringLiteral("extras"), QStringLiteral("egg")); },
         QStringLiteral("Please select all required options"),
         {{"extras", {"egg"}}},
         0,
         0},
        {"a_tick_on_a_removed_option_does_not_count",
         plain({grp("sauce", "single", {opt("bbq")}, true)}),
         [] {
             // The line as it was saved earlier, when garlic was still on offer. The product now
             // offers just bbq, so the garlic tick is still listed among the ticks but cannot
             // satisfy the required group.
             Product earlier = plain({});
             OptionGroup chosen = grp("sauce", "single", {opt("garlic")});
             chosen.options[0].isSelected = true;
             earlier.selectedOptionGroups = {chosen};
             return std::optional(earlier);
         }(),
         {},
         QStringLiteral("Please select all required options"),
         {{"sauce", {"garlic"}}},
         0,
         0},
        {"a_tick_on_an_unavailable_option_is_dropped",
         plain({grp("extras", "multiple", {opt("egg"), opt("cheese", false, false)})}),
         [] {
             Product earlier = plain({});
             OptionGroup chosen = grp("extras", "multiple", {opt("egg"), opt("cheese")});
             // Both options were ticked while cheese was available. The ticks keep cheese, and it
             // is confirm that leaves it out of the result.
             chosen.options[0].isSelected = chosen.options[1].isSelected = true;
             earlier.selectedOptionGroups = {chosen};
             return std::optional(earlier);
         }(),
         {},
         {},
         {{"extras", {"egg", "cheese"}}},
         -1,
         3}, // an edited line keeps its quantity
        {"no_variation_chosen", sized(), std::nullopt, {}, QStringLiteral("Please select variation"), {}, 0, 0},
        {"the_quantity_lands_on_the_variant",
         sized(),
         std::nullopt,
         [](auto& c) {
             // The argument is a position in combinedVariants, so 1 is L. A new configuration
             // starts at quantity 1, and the steps take it to 2, 3 and back to 2.
             c.selectVariation(1);
             c.increment();
             c.increment();
             c.decrement();
         },
         {},
         {{"crust", {"deep"}}},
         2,
         0},
        {"editing_finds_the_variant_and_its_quantity",
         sized(),
         [] {
             // A saved line carries the one variant that was chosen, here L, not the product's
             // whole list. The configuration has to find it again among both sizes of the current
             // product.
             Product earlier = sized();
             earlier.variations.combinedVariants = {earlier.variations.combinedVariants[1]};
             earlier.variations.combinedVariants[0].id.clear(); // found again by title and price
             return std::optional(earlier);
         }(),
         [](auto& c) { c.decrement(); },
         {},
         {{"crust", {"deep"}}},
         2,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The 3 is the quantity of the line being edited and counts only when there is an existing
        // product. New configurations start at 1 regardless; the edited pizza goes from 3 to 2
        // with its one decrement.
        FixedItemConfiguration c(row.product, row.existing, 3);
        // Rows without steps hold an empty function, and calling that would throw.
        if (row.steps)
            row.steps(c);
        // Compared before confirm, because ticks that confirm ignores or drops are still expected
        // here.
        EXPECT_EQ(c.selectedOptionIds, row.ticks);
        const auto outcome = c.confirm();
        EXPECT_EQ(outcome.error, row.error);
        // An outcome has either an error or a product, not both and not neither. A failed ASSERT
        // leaves the whole test, so later rows do not run.
        ASSERT_EQ(outcome.product.has_value(), row.error.isEmpty());
        if (!outcome.product)
            continue;
        const Product& p = *outcome.product;
        EXPECT_EQ(p.selectedQuantity.value(), row.ownQuantity);
        if (row.variantQuantity >= 0) {
            // Of the two sizes only the chosen one remains in the result. The size is asserted
            // first so that the index below is valid.
            ASSERT_EQ(p.variations.combinedVariants.size(), 1u);
            EXPECT_EQ(p.variations.combinedVariants[0].selectedQuantity.value(), row.variantQuantity);
            EXPECT_TRUE(p.isAnyVariationSelected);
        } else {
            EXPECT_TRUE(p.variations.combinedVariants.empty());
        }
        // The result lists chosen options only, rather than whole groups with marks. For the row
        // with the unavailable cheese, this is where its absence is checked.
        for (const OptionGroup& g : p.selectedOptionGroups)
            for (const OptionItem& o : g.options) {
                EXPECT_TRUE(o.isSelected);
                EXPECT_TRUE(o.isAvailable) << "an unavailable option reached the result";
            }
    }
}

} // namespace
