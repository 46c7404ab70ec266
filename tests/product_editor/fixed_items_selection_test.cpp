// The lines of a deal's fixed items: their keys, the options hash, and how lines merge.
#include "app/modules/product_editor/shared/controllers/fixed_items_selection.h"

#include <gtest/gtest.h>

namespace {

// Each pair is an option id and whether it is ticked. Quantity is fixed at 1 because it is part of
// the text that gets hashed, as the JSON quoted further down shows.
OptionGroup chosen(const char* groupId, std::vector<std::pair<const char*, bool>> options)
{
    OptionGroup g;
    g.id = QString::fromLatin1(groupId);
    for (const auto& [id, selected] : options) {
        OptionItem o;
        o.id = QString::fromLatin1(id);
        o.isSelected = selected;
        o.quantity = 1;
        g.options.push_back(o);
    }
    return g;
}

// Builds a line as a finished configuration would deliver it, with at most one variant. Without a
// variant and groups, its key is the bare product id.
Product line(const char* id, std::optional<CombinedVariant> variant = std::nullopt, std::vector<OptionGroup> options = {},
             int64_t quantity = 1)
{
    Product p = Product::empty();
    p.id = QString::fromLatin1(id);
    if (variant)
        p.variations.combinedVariants = {*variant};
    p.selectedOptionGroups = std::move(options);
    // Set last, once the variant is in place, so the setter sees the complete line. Tests read it
    // back through getItemQuantity and need not know where it is stored.
    FixedItemsSelection::setItemQuantity(p, quantity);
    return p;
}

// A blank id is allowed on purpose: it makes the key fall back to the variant's place, title or
// price.
CombinedVariant variant(const char* id, const char* title, int64_t price)
{
    CombinedVariant v = CombinedVariant::empty();
    v.id = QString::fromLatin1(id);
    v.combinedTitle = QString::fromLatin1(title);
    v.price = price;
    return v;
}

// The rows go through the ways a variant is named in a key: by its id, by its index in the
// catalogue, by price alone when the title is blank, and by a hash of the title plus the price.
TEST(FixedItemsKeys, KeyNamesProductVariationAndChoices)
{
    FixedItemsSelection s;
    s.productsById.insert(QStringLiteral("tea"), line("tea", variant("", "Tea (Small)", 100)));
    // Added by hand because line() takes a single variant. The catalogue's tea now has Small at
    // index 0 and Large at index 1, both without ids, which is why the Large row expects "tea_i1".
    s.productsById[QStringLiteral("tea")].variations.combinedVariants.push_back(variant("", "Tea (Large)", 150));
    // The ticks are given as o2, o1 here and as o1, o2 in the "options" row, yet both must hash
    // alike. The order of ticking must not split one configuration into two lines.
    const QString sauces =
        FixedItemsSelection::buildOptionsHash({chosen("g1", {{"o2", true}, {"o1", true}}), chosen("g0", {{"x", true}})});
    // " v9 " is trimmed, and it wins over the index although Tea (Small) is in the catalogue.
    // Burger is not in productsById and still gets a key. A line with a group but no tick gets the
    // hash of an empty choice, so its key differs from that of a plain burger.
    const struct {
        const char* name;
        Product line;
        QString key;
    } rows[] = {
        {"plain_id", line("burger"), QStringLiteral("burger")},
        {"variant_id", line("tea", variant(" v9 ", "Tea (Small)", 100)), QStringLiteral("tea_v9")},
        {"index_in_the_catalogue", line("tea", variant("", "Tea (Large)", 150)), QStringLiteral("tea_i1")},
        {"price_without_title", line("tea", variant("", " ", 120)), QStringLiteral("tea_p120")},
        // FNV-1a 64 of "Tea (Huge)", unsigned, in decimal: the same on every run and machine.
        {"title_hash", line("tea", variant("", "Tea (Huge)", 200)), QStringLiteral("tea_t_18374851919129995141_p200")},
        {"options", line("burger", std::nullopt, {chosen("g1", {{"o1", true}, {"o2", true}}), chosen("g0", {{"x", true}})}),
         QStringLiteral("burger_opt_") + sauces},
        {"no_choice_still_hashes", line("burger", std::nullopt, {chosen("g1", {{"o1", false}})}),
         QStringLiteral("burger_opt_") + FixedItemsSelection::buildOptionsHash({})},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(s.buildCartItemKey(r.line), r.key);
    }
    EXPECT_EQ(sauces.size(), 8);
    // FNV-1a 64 of [{"groupId":"g0","optionId":"x","quantity":1},{"groupId":"g1",…"o1"…},{…"o2"…}]
    // in base 36, first eight characters.
    EXPECT_EQ(sauces, QStringLiteral("1ov0phdu"));
    // One different option id is enough to change the hash, otherwise two configurations would
    // merge into one line.
    EXPECT_NE(FixedItemsSelection::buildOptionsHash({chosen("g1", {{"o1", true}})}),
              FixedItemsSelection::buildOptionsHash({chosen("g1", {{"o2", true}})}));
}

// One selection is carried through the whole test, so each step starts from the lines the previous
// one left. selectedKeys gives the order of the lines and selectedItems their contents.
TEST(FixedItemsKeys, LinesMergeByKey)
{
    FixedItemsSelection s;
    const Product burger = line("burger");
    for (int i = 0; i < 3; ++i)
        s.incrementSimpleItem(burger);
    ASSERT_EQ(s.selectedKeys, QStringList{QStringLiteral("burger")});
    EXPECT_EQ(FixedItemsSelection::getItemQuantity(s.selectedItems[QStringLiteral("burger")]), 3);

    // The two choices differ in a single option, so product and variant are the same and only the
    // options part separates the keys.
    const auto cheese = std::vector<OptionGroup>{chosen("g1", {{"cheese", true}})};
    const auto corn = std::vector<OptionGroup>{chosen("g1", {{"corn", true}})};
    // The first two calls share a key and add up, 2 + 1 = 3. Corn has its own key and becomes a
    // third line.
    s.applyConfiguration(line("pizza", variant("m", "Pizza (M)", 900), cheese, 2));
    s.applyConfiguration(line("pizza", variant("m", "Pizza (M)", 900), cheese, 1));
    s.applyConfiguration(line("pizza", variant("m", "Pizza (M)", 900), corn, 1));
    // Asserted because the next lines take keys by position: burger, cheese, corn.
    ASSERT_EQ(s.selectedKeys.size(), 3);
    const QString cheeseKey = s.selectedKeys[1];
    const QString cornKey = s.selectedKeys[2];
    EXPECT_EQ(FixedItemsSelection::getItemQuantity(s.selectedItems[cheeseKey]), 3);

    // Editing the corn line into the cheese configuration merges it there, in the cheese line's place.
    s.applyConfiguration(line("pizza", variant("m", "Pizza (M)", 900), cheese, 4), cornKey);
    EXPECT_EQ(s.selectedKeys, (QStringList{QStringLiteral("burger"), cheeseKey}));
    // The edited line's 4 is added to the 3 already there, and the corn key is gone.
    EXPECT_EQ(FixedItemsSelection::getItemQuantity(s.selectedItems[cheeseKey]), 7);
    // Editing a line and keeping its configuration leaves it where it was.
    s.applyConfiguration(line("burger", std::nullopt, {}, 5), QStringLiteral("burger"));
    EXPECT_EQ(s.selectedKeys.first(), QStringLiteral("burger"));
    // The edit replaces the old quantity of 3; it is not added, which would give 8.
    EXPECT_EQ(FixedItemsSelection::getItemQuantity(s.selectedItems[QStringLiteral("burger")]), 5);

    // The form's fixed items come back as lines; two with one key become one line with both.
    s.restorePreviousSelection(
        {line("burger", std::nullopt, {}, 2), line("fries", std::nullopt, {}, 0), line("burger", std::nullopt, {}, 3)});
    // Restoring starts afresh, so the cheese pizza is gone. The two burgers join as 2 + 3 = 5 in
    // the place of the first.
    EXPECT_EQ(s.selectedKeys, (QStringList{QStringLiteral("burger"), QStringLiteral("fries")}));
    const auto result = s.selectionResult();
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(FixedItemsSelection::getItemQuantity(result[0]), 5);
    EXPECT_EQ(FixedItemsSelection::getItemQuantity(result[1]), 1); // raised to 1
}

} // namespace

namespace {

TEST(FixedItemsKeys, CatalogueTabsAndSearch)
{
    // The name of the subcategory is its id in capitals, so a mix-up of the two would show.
    auto product = [](const char* id, const char* name, const char* sub) {
        Product p = Product::empty();
        p.id = QString::fromLatin1(id);
        p.productName = QString::fromLatin1(name);
        p.subCategory.id = QString::fromLatin1(sub);
        p.subCategory.name = QString::fromLatin1(sub).toUpper();
        return p;
    };
    FixedItemsCatalogue catalogue;
    // Four products give two tabs: p1 and p3 share one, and p4, with a blank subcategory, gets
    // none. It is still listed under "AllSubCategories".
    catalogue.build({product("p1", "Zinger Burger", "burgers"), product("p2", "Fries", "sides"),
                     product("p3", "Beef Burger", "burgers"), product("p4", "Loose item", "")});
    ASSERT_EQ(catalogue.categories().size(), 2u);
    EXPECT_EQ(catalogue.categories()[0].id, QStringLiteral("burgers"));
    // Search ignores case and stays within the tab. A query of blanks counts as no search, but
    // otherwise blanks matter: "beef " is found in "Beef Burger", while "burger " is not, as
    // nothing follows the word there.
    const struct {
        const char* tab;
        const char* query;
        QStringList ids;
    } rows[] = {
        {"AllSubCategories", "", {"p1", "p2", "p3", "p4"}},
        {"AllSubCategories", "BURGER", {"p1", "p3"}},
        {"burgers", "   ", {"p1", "p3"}},
        {"burgers", "beef ", {"p3"}},
        {"burgers", "burger ", {}}, // the query as typed, its blank included
        {"sides", "burger", {}},
        {"missing", "", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.tab) + "/" + r.query);
        QStringList ids;
        for (const Product* p : catalogue.filter(QString::fromLatin1(r.tab), QString::fromLatin1(r.query)))
            ids << p->id;
        // Comparing lists also checks the order, which must be that of the products passed to
        // build.
        EXPECT_EQ(ids, r.ids);
    }
}

} // namespace
