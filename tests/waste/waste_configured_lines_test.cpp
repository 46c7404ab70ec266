// The stock items one unit of a configured product takes: options, fixed items of a deal and
// recipes, and when two configurations count as the same one.
#include "app/modules/waste/shared/waste_selection.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Both prices get the same value, so a test that needs them to differ has to override one
// afterwards. The category and unit are the same literals that line() puts into expected results;
// change them together.
Product item(const QString& id, const QString& name, const QString& type, int64_t price)
{
    Product p;
    p.id = id;
    p.productName = name;
    p.productType = type;
    p.sellingPrice = price;
    p.originalPrice = price;
    p.categoryId = QStringLiteral("c1");
    p.unitCode = QStringLiteral("PCS");
    return p;
}

CompositeProductInfo part(const QString& id, const QString& name, int64_t qty, int64_t price)
{
    CompositeProductInfo c;
    c.productId = id;
    c.productName = name;
    c.quantity = qty;
    c.sellingPrice = price;
    return c;
}

// Selection, availability and free flags keep their defaults. The configuredLines cases name the
// chosen options by id instead, while the panel test sets the flags itself.
OptionItem option(const QString& id, const QString& productId, const QString& name, int64_t price, int64_t qty)
{
    OptionItem o;
    o.id = id;
    o.productId = productId;
    o.name = name;
    o.price = price;
    o.quantity = qty;
    return o;
}

// Stands in for the product catalogue. Both lookups capture this object by pointer, so it has to
// outlive every function they return.
struct Catalogue {
    std::map<QString, Product> byId;
    waste::ProductLookup products() const
    {
        // An unknown id gives null. The pointer goes straight into the map, where an entry keeps
        // its address when others are added.
        return [this](const QString& id) -> const Product* {
            const auto it = byId.find(id);
            return it == byId.end() ? nullptr : &it->second;
        };
    }
    waste::NameLookup names() const
    {
        // The catalogue's name wins over the one passed in, and the fallback is used only for an
        // id the catalogue does not hold.
        return [this](const QString& id, const QString& fallback) {
            const auto it = byId.find(id);
            return it == byId.end() ? fallback : it->second.productName;
        };
    }
};

using Line = waste::BundleLine;
// Amount comes before quantity here, as in the bundle line itself, whereas part() takes the
// quantity first. Both are integers, so swapped arguments would still compile.
Line line(const QString& id, const QString& name, int64_t amount, int64_t qty)
{
    return {id, name, QStringLiteral("c1"), QStringLiteral("PCS"), amount, qty};
}

TEST(WasteConfiguredLines, EachKindOfProductGivesTheItemsItTakesOutOfStock)
{
    Catalogue cat;
    // The bun is in the catalogue as "Burger Bun" and the patty is not there at all. Expected
    // lines therefore show the catalogue name for the first and the recipe's own name for the
    // second.
    Product burger = item(QStringLiteral("zb"), QStringLiteral("Zinger"), QStringLiteral("CP"), 700);
    burger.compositeProducts = {part(QStringLiteral("bun"), QStringLiteral("Bun"), 3, 40),
                                part(QStringLiteral("pat"), QStringLiteral("Patty"), 1, 150)};
    cat.byId.emplace(burger.id, burger);
    cat.byId.emplace(QStringLiteral("bun"), item(QStringLiteral("bun"), QStringLiteral("Burger Bun"), QStringLiteral("RM"), 40));
    // One dip takes 2 cheese, and the option further down adds 2 dips, so 2 x 2 = 4 cheese are
    // expected at the ingredient's price of 30. The option's own price of 90 appears nowhere.
    Product cheeseDip = item(QStringLiteral("dip"), QStringLiteral("Cheese Dip"), QStringLiteral("CP"), 0);
    cheeseDip.compositeProducts = {part(QStringLiteral("chz"), QStringLiteral("Cheese"), 2, 30)};
    cat.byId.emplace(cheeseDip.id, cheeseDip);

    Product cola = item(QStringLiteral("cola"), QStringLiteral("Cola"), QStringLiteral("G"), 120);
    // The selected quantity of a fixed item is how many of it one deal contains.
    cola.selectedQuantity.set(1);
    Product fries = item(QStringLiteral("fry"), QStringLiteral("Fries"), QStringLiteral("G"), 200);
    fries.selectedQuantity.set(2);
    // The deal's copy of the burger carries no recipe; the catalogue's does.
    Product burgerInDeal = item(QStringLiteral("zb"), QStringLiteral("Zinger"), QStringLiteral("G"), 0);

    // The negative selling price marks a deal without a price of its own, so no line for the deal
    // itself is expected. item() copies the -1 into the original price too, which is why that is
    // reset next.
    Product deal = item(QStringLiteral("d1"), QStringLiteral("Family Deal"), QStringLiteral("G"), -1);
    deal.originalPrice = 0;
    deal.fixedItems = {fries, cola};
    // Differs from the deal only in its price, so the extra first line in its case can come from
    // nothing else.
    Product pricedDeal = deal;
    pricedDeal.sellingPrice = 500;
    Product burgerDeal = deal;
    burgerDeal.fixedItems = {burgerInDeal};
    // Two burgers per deal turn the recipe of 3 buns and 1 patty into 6 and 2. The count is set on
    // the copy inside the deal, leaving burgerInDeal as it was.
    burgerDeal.fixedItems[0].selectedQuantity.set(2);

    // The expected line has the id "pz": the "_opt_3" ending is dropped so that the stock item is
    // the base product.
    Product pizza = item(QStringLiteral("pz_opt_3"), QStringLiteral("Margherita"), QStringLiteral("G"), 900);
    OptionGroup extras;
    extras.id = QStringLiteral("g1");
    // The Jalapeno option tests the fallbacks: with no product id its own id "o2" is used, a price
    // of -1 becomes 0 and a quantity of 0 becomes 1.
    extras.options = {option(QStringLiteral("o1"), QStringLiteral("olv"), QStringLiteral("Olives"), 50, 2),
                      option(QStringLiteral("o2"), QString(), QStringLiteral("Jalapeno"), -1, 0),
                      option(QStringLiteral("o3"), QStringLiteral("dip"), QStringLiteral("Cheese Dip"), 90, 2)};
    pizza.optionGroups = {extras};

    // The chosen map goes from option group id to option ids, and the fixed map from a fixed
    // item's id to the count that replaces the deal's own.
    struct Case {
        const char* what;
        Product product;
        QHash<QString, QStringList> chosen;
        QHash<QString, int64_t> fixed;
        std::vector<Line> want;
    };
    const QHash<QString, QStringList> none;
    // An empty map means that no count was overridden, so each fixed item keeps its selected
    // quantity.
    const QHash<QString, int64_t> asSet;
    // A chosen option counts only if its group and its id both exist on the product: "gone"
    // matches no option in g1, and "o1" under g2 matches no group, so neither adds a line or
    // fails.
    const Case cases[] = {
        {"a deal without a price of its own is its fixed items alone",
         deal,
         none,
         asSet,
         {line(QStringLiteral("fry"), QStringLiteral("Fries"), 200, 2),
          line(QStringLiteral("cola"), QStringLiteral("Cola"), 120, 1)}},
        {"a priced deal also wastes itself, first",
         pricedDeal,
         none,
         asSet,
         {line(QStringLiteral("d1"), QStringLiteral("Family Deal"), 500, 1),
          line(QStringLiteral("fry"), QStringLiteral("Fries"), 200, 2),
          line(QStringLiteral("cola"), QStringLiteral("Cola"), 120, 1)}},
        {"counts given for the fixed items win; a count of 0 leaves the item out",
         deal,
         none,
         {{QStringLiteral("fry"), 5}, {QStringLiteral("cola"), 0}},
         {line(QStringLiteral("fry"), QStringLiteral("Fries"), 200, 5)}},
        {"a fixed item made of ingredients gives its recipe times its count",
         burgerDeal,
         none,
         asSet,
         {line(QStringLiteral("bun"), QStringLiteral("Burger Bun"), 40, 6),
          line(QStringLiteral("pat"), QStringLiteral("Patty"), 150, 2)}},
        {"a composite product is its recipe, never itself",
         burger,
         none,
         asSet,
         {line(QStringLiteral("bun"), QStringLiteral("Burger Bun"), 40, 3),
          line(QStringLiteral("pat"), QStringLiteral("Patty"), 150, 1)}},
        {"chosen options follow the product; a composite option gives its recipe times its count",
         pizza,
         {{QStringLiteral("g1"), {QStringLiteral("o1"), QStringLiteral("o2"), QStringLiteral("o3"), QStringLiteral("gone")}}},
         asSet,
         {line(QStringLiteral("pz"), QStringLiteral("Margherita"), 900, 1),
          line(QStringLiteral("olv"), QStringLiteral("Olives"), 50, 2),
          line(QStringLiteral("o2"), QStringLiteral("Jalapeno"), 0, 1),
          line(QStringLiteral("chz"), QStringLiteral("Cheese"), 30, 4)}},
        {"options of another group are not taken",
         pizza,
         {{QStringLiteral("g2"), {QStringLiteral("o1")}}},
         asSet,
         {line(QStringLiteral("pz"), QStringLiteral("Margherita"), 900, 1)}},
        {"a composite without a recipe still gives its own line",
         item(QStringLiteral("cx"), QStringLiteral("Box"), QStringLiteral("CP"), 300),
         none,
         asSet,
         {line(QStringLiteral("cx"), QStringLiteral("Box"), 300, 1)}},
    };
    // Comparing whole vectors checks the order as well: a priced deal or the product itself has to
    // come before its items and options.
    for (const Case& c : cases)
        EXPECT_EQ(waste::configuredLines(c.product, c.chosen, c.fixed, cat.products(), cat.names()), c.want) << c.what;
}

TEST(WasteConfiguredLines, TheSameItemsInAnyOrderAreOneConfigurationAndOnlyConfiguredBundlesMerge)
{
    // The signature writes each line as id, quantity and amount, so this one becomes "a:2:30". The
    // lines are passed as b, a and come out as a, b, which makes the order of choosing irrelevant.
    const Line a = line(QStringLiteral("a"), QStringLiteral("A"), 30, 2);
    const Line b = line(QStringLiteral("b"), QStringLiteral("B"), 0, 1);
    EXPECT_EQ(waste::linesSignature({b, a}), QStringLiteral("a:2:30|b:1:0"));
    EXPECT_EQ(waste::linesSignature({}), QString());

    // Each variant changes a single field, the amount from 30 to 35 or the quantity from 2 to 3,
    // to show that either one alone makes a different configuration.
    Line dearer = a;
    dearer.wasteAmount = 35;
    Line more = a;
    more.quantityPerBundle = 3;
    EXPECT_NE(waste::linesSignature({a, b}), waste::linesSignature({dearer, b}));
    EXPECT_NE(waste::linesSignature({a, b}), waste::linesSignature({more, b}));

    // Has the same source and lines as the bundles that may merge. Only its "simple_" id sets it
    // apart, so the id alone has to keep it from being picked.
    waste::Bundle simple;
    simple.bundleId = QStringLiteral("simple_p1");
    simple.sourceProductId = QStringLiteral("p1");
    simple.lines = {a, b};
    // Same lines but another source product, so equal contents are not enough for a merge.
    waste::Bundle other = simple;
    other.bundleId = QStringLiteral("cfg_p2_k1");
    other.sourceProductId = QStringLiteral("p2");
    waste::Bundle first = simple;
    first.bundleId = QStringLiteral("cfg_p1_k2");
    waste::Bundle second = first;
    second.bundleId = QStringLiteral("cfg_p1_k3");
    // The order matters: the two bundles that must be skipped stand ahead of the match, and of the
    // two equal configured bundles after them the earlier one is expected.
    const std::vector<waste::Bundle> list = {simple, other, first, second};

    // The result points into the list passed in, so the list has to stay alive while it is read.
    const waste::Bundle* found = waste::findMergeableConfigured(list, QStringLiteral("p1"), {b, a});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->bundleId, QStringLiteral("cfg_p1_k2"));
    EXPECT_EQ(waste::findMergeableConfigured(list, QStringLiteral("p1"), {dearer, b}), nullptr);
    // The list here is a temporary, so the returned pointer may be compared with null but not
    // followed.
    EXPECT_EQ(waste::findMergeableConfigured({simple}, QStringLiteral("p1"), {a, b}), nullptr);
}

// A configured bundle's panel lists what the till lists in its cart: its options with their price
// per bundle, a composite option or fixed item with " (Composite)" and its recipe indented under
// it, the special note and what to do when it is not available, each count at the bundle's.
TEST(WasteConfiguredLines, ThePanelOfAConfiguredBundleListsTheTillsLines)
{
    Catalogue catalogue;
    Product sauce = item(QStringLiteral("cp-sauce"), QStringLiteral("House Sauce"), QStringLiteral("CP"), 0);
    sauce.compositeProducts = {part(QStringLiteral("rm-mayo"), QStringLiteral("Mayo"), 2, 5),
                               part(QStringLiteral("rm-chili"), QStringLiteral("Chili"), 1, 3)};
    catalogue.byId[sauce.id] = sauce;
    // The recipe says "Mayo" and the catalogue "Mayonnaise"; the panel is expected to use the
    // catalogue's name.
    catalogue.byId[QStringLiteral("rm-mayo")] = item(QStringLiteral("rm-mayo"), QStringLiteral("Mayonnaise"), QStringLiteral("RM"), 5);
    catalogue.byId[QStringLiteral("rm-chili")] = item(QStringLiteral("rm-chili"), QStringLiteral("Chili"), QStringLiteral("RM"), 3);
    catalogue.byId[QStringLiteral("prd-cola")] = item(QStringLiteral("prd-cola"), QStringLiteral("Cola"), QStringLiteral("G"), 120);

    const auto withOptions = [](std::vector<OptionItem> options) {
        OptionGroup group;
        group.id = QStringLiteral("g1");
        group.options = std::move(options);
        return group;
    };
    // Two cheeses at 50 show as Rs. 100, the price of this option in one bundle. At three bundles
    // the count becomes 6 and the price stays at 100.
    OptionItem cheese = option(QStringLiteral("o-cheese"), QStringLiteral("rm-cheese"), QStringLiteral("Cheese"), 50, 2);
    cheese.isSelected = true;
    OptionItem freeOnion = option(QStringLiteral("o-onion"), QStringLiteral("rm-onion"), QStringLiteral("Onion"), 30, 1);
    freeOnion.isSelected = true;
    // A free option is still listed, but without its price of 30.
    freeOnion.isFree = true;
    OptionItem gone = option(QStringLiteral("o-gone"), QStringLiteral("rm-gone"), QStringLiteral("Olives"), 40, 1);
    gone.isSelected = true;
    // Selected but not available, so no bullet is expected for it.
    gone.isAvailable = false;
    // Stays in the selected groups without being selected itself, which shows that the flag on the
    // option decides and not its presence in the group.
    OptionItem notChosen = option(QStringLiteral("o-no"), QStringLiteral("rm-no"), QStringLiteral("Jalapeño"), 40, 1);
    // With a price of 0 no amount is shown. Its product id leads to the sauce in the catalogue,
    // which supplies the "(Composite)" mark and the indented recipe.
    OptionItem sauceOption = option(QStringLiteral("o-sauce"), QStringLiteral("cp-sauce"), QStringLiteral("Sauce"), 0, 1);
    sauceOption.isSelected = true;

    Product burger = item(QStringLiteral("prd-burger"), QStringLiteral("Burger"), QStringLiteral("G"), 650);
    burger.selectedOptionGroups = {withOptions({cheese, freeOnion, gone, notChosen, sauceOption})};
    // The spaces around the note are trimmed away in the expected text.
    burger.specialInstructions = QStringLiteral("  no salt  ");
    burger.ifNotAvailableOption = QStringLiteral("call_me");

    Product deal = item(QStringLiteral("deal-1"), QStringLiteral("Family Deal"), QStringLiteral("G"), 0);
    Product fixedCola = item(QStringLiteral("prd-cola"), QStringLiteral("Cola"), QStringLiteral("G"), 120);
    fixedCola.selectedQuantity.set(2);
    // Has no name, no recipe and a plain type, so "House Sauce" and its ingredients have to come
    // from the catalogue. Its count is never set and is taken as one per deal.
    Product fixedSauce = item(QStringLiteral("cp-sauce"), QString(), QStringLiteral("G"), 0);
    deal.fixedItems = {fixedCola, fixedSauce};
    // A note of spaces only, and a choice code that is not known, each leave their line out
    // altogether.
    deal.specialInstructions = QStringLiteral("   ");
    deal.ifNotAvailableOption = QStringLiteral("unknown");

    // The product is held by pointer, so the burger and the deal have to outlive the table.
    struct Case {
        const char* what;
        const Product* product;
        int64_t quantity;
        QStringList lines;
    };
    // Ingredient counts multiply through: 2 mayonnaise per sauce, one sauce, three burgers make 6.
    // For two deals the cola gives 2 x 2 = 4, and the sauce 2 with 4 mayonnaise and 2 chili.
    const Case cases[] = {
        {"options, a note and what to do, one burger", &burger, 1,
         {QStringLiteral("• 2x Cheese (Rs. 100)"), QStringLiteral("• 1x Onion"), QStringLiteral("• 1x Sauce (Composite)"),
          QStringLiteral("    • 2x Mayonnaise"), QStringLiteral("    • 1x Chili"), QStringLiteral("• Special: no salt"),
          QStringLiteral("• If not available: Call me")}},
        {"three burgers: counts times three, the option's price still per bundle", &burger, 3,
         {QStringLiteral("• 6x Cheese (Rs. 100)"), QStringLiteral("• 3x Onion"), QStringLiteral("• 3x Sauce (Composite)"),
          QStringLiteral("    • 6x Mayonnaise"), QStringLiteral("    • 3x Chili"), QStringLiteral("• Special: no salt"),
          QStringLiteral("• If not available: Call me")}},
        {"a count of 0 counts as one", &burger, 0,
         {QStringLiteral("• 2x Cheese (Rs. 100)"), QStringLiteral("• 1x Onion"), QStringLiteral("• 1x Sauce (Composite)"),
          QStringLiteral("    • 2x Mayonnaise"), QStringLiteral("    • 1x Chili"), QStringLiteral("• Special: no salt"),
          QStringLiteral("• If not available: Call me")}},
        {"a deal's fixed items, the composite one with its recipe; no blank note, no unknown choice", &deal, 2,
         {QStringLiteral("• 4x Cola"), QStringLiteral("• 2x House Sauce (Composite)"), QStringLiteral("    • 4x Mayonnaise"),
          QStringLiteral("    • 2x Chili")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The text is split back into lines so that each bullet is compared in order. Splitting
        // keeps empty pieces, so a trailing newline or a blank line in the text would fail the
        // comparison too.
        EXPECT_EQ(waste::posStyleBulletText(*k.product, k.quantity, catalogue.products(), catalogue.names()).split(QLatin1Char('\n')),
                  k.lines);
    }
}

} // namespace
