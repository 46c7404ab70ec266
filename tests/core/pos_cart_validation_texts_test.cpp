// The texts that explain a refused cart: line labels, matching of a validation entry to cart
// lines, reasons, short options and shortage statements.
#include "app/core/inventory/pos_cart_validation_texts.h"
#include "app/core/inventory/stock_map.h"
#include "app/models/pos_cart.h"
#include "app/models/product.h"

#include <gtest/gtest.h>

namespace pos_cart_validation_texts_test {

// Decodes the literals as UTF-8, which the bullet sign at the head of the shortage statements
// depends on.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// Starts from CombinedVariant::empty() so that a row states only the fields its case is about. The
// selected quantity stays 0 unless given, and only the tea line of the option test gives one,
// because there the line takes its quantity from the variant.
CombinedVariant variant(const char* combinedTitle, const char* displayName = "", int64_t selected = 0)
{
    CombinedVariant v = CombinedVariant::empty();
    v.combinedTitle = q(combinedTitle);
    v.displayName = q(displayName);
    v.selectedQuantity.set(selected);
    return v;
}

// Leaves the line's own selectedQuantity as Product::empty() has it; a test that needs a quantity
// sets it afterwards, on the product or on its variant. The variants are taken by value and moved
// in, so a row can list them inline.
Product product(const char* id, const char* name, const char* baseName = "", const char* displayName = "",
                std::vector<CombinedVariant> variants = {})
{
    Product p = Product::empty();
    p.id = q(id);
    p.productName = q(name);
    p.baseCatalogProductName = q(baseName);
    p.displayName = q(displayName);
    p.variations.combinedVariants = std::move(variants);
    return p;
}

// A label is the base name followed by the variant in brackets, both trimmed. The variant part is
// the bracketed text of its title, so "Burger (Large)" gives "Large" and the label "Burger
// (Large)"; a title without brackets is used whole, and the variant's own display name wins over
// both. A product name that already ends in brackets is kept as it is, hence the doubled
// "(Large)". When the product's display name equals its base name, the variant is left off.
TEST(PosCartValidationTexts, LineLabels)
{
    // The base is looked for in the catalogue name first and then in the product name: " Shake "
    // wins over "Large". A blank name counts as none, which is why "  " leaves just "Small". The
    // display name "Crispy" does not replace "Fries", so a line without variants is labelled by
    // its product name.
    const struct {
        const char* name;
        Product product;
        const char* label;
    } rows[] = {
        {"variant in brackets of its title", product("p1", "Burger", "", "", {variant("Burger (Large)")}), "Burger (Large)"},
        {"display name equal to the base", product("p1", "Burger", "", "Burger", {variant("Burger (Large)")}), "Burger"},
        {"brackets of the product name first", product("p1", "Burger (Large)", "", "", {variant("Large")}),
         "Burger (Large) (Large)"},
        {"variant's display name", product("p1", "Tea", "", "", {variant("Tea(Small)", " Small cup ")}), "Tea (Small cup)"},
        {"title without brackets", product("p1", "Tea", "", "", {variant(" Iced ")}), "Tea (Iced)"},
        {"base catalogue name first", product("p1", "Large", " Shake ", "", {variant("Large")}), "Shake (Large)"},
        {"no base: the variant alone", product("p1", "  ", "", "", {variant("Small")}), "Small"},
        {"without variants", product("p1", " Fries ", "", "Crispy"), "Fries"},
        {"without any name", product("p1", "", ""), "Unknown item"},
        {"blank variant, no names", product("p1", "", "", "", {variant("")}), "Unknown item"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PosCartValidationTexts::cartLineDisplayLabel(r.product), q(r.label)) << r.name;
}

// An entry and a cart line belong together when their ids agree up to the "_opt_" suffix, and, if
// the entry names a variant, when that variant is the line's as well. Ids are compared whole after
// the cut: "p1" must not pick up "p10", and "p" must not pick up anything.
TEST(PosCartValidationTexts, EntriesMatchTheirCartLines)
{
    // The first and third lines are the same size with different options. Both match "p1", but
    // they share a label, so the expected list names "Burger (Small)" once, in cart order.
    const std::vector<Product> cart{
        product("p1_opt_aa", "Burger", "", "", {variant("Burger (Small)")}),
        product("p1_opt_bb", "Burger", "", "", {variant("Burger (Large)")}),
        product("p1_opt_cc", "Burger", "", "", {variant("Burger (Small)")}),
        product("p2", "Fries"),
        product("p10", "Cola"),
    };
    // A blank variant key means no restriction to a variant, and a key is trimmed before it is
    // compared. An id with nothing in front of "_opt_" reduces to an empty one, which matches no
    // line, just as an empty id does.
    const struct {
        const char* productId;
        const char* variantKey;
        QStringList labels;
    } rows[] = {
        {"p1", "", {"Burger (Small)", "Burger (Large)"}},
        {"p1_opt_zz", "  ", {"Burger (Small)", "Burger (Large)"}},
        {"p1", " Burger (Large) ", {"Burger (Large)"}},
        {"p1", "Burger (Medium)", {}},
        {"p2", "", {"Fries"}},
        {"p", "", {}},
        {"", "", {}},
        {"_opt_x", "", {}},
    };
    for (const auto& r : rows) {
        const QString id = q(r.productId), key = q(r.variantKey);
        EXPECT_EQ(PosCartValidationTexts::cartLineDisplayLabelsForProductId(cart, id, key), r.labels) << r.productId;
        // The single-line matcher is run over the same cart so that it cannot drift from the label
        // list. It returns a bool, which adds 1 for a match.
        int matched = 0;
        for (const Product& p : cart)
            matched += PosCartValidationTexts::cartLineMatchesValidation(p, id, key);
        // Only "some or none" can be compared, not the counts: "p1" without a variant matches
        // three lines but yields two labels, since equal labels are merged.
        EXPECT_EQ(matched > 0, !r.labels.isEmpty()) << r.productId;
    }
}

// Known codes are recognised after trimming and in either case. The amounts are added only when
// both are present, so an available 2 without a requested amount gives the plain sentence. An
// unknown code is shown trimmed in its own spelling, and a blank one becomes "unavailable".
TEST(PosCartValidationTexts, ReasonTexts)
{
    // A typed empty optional lets a row say that an amount was not sent, which is a different case
    // from an amount of zero.
    const std::optional<Decimal> none;
    const auto d = [](const char* t) { return Decimal::parse(t); };
    const struct {
        const char* code;
        std::optional<Decimal> available, requested;
        const char* text;
    } rows[] = {
        {"insufficient_stock", d("2"), d("5"), "Insufficient stock (available: 2, requested: 5)"},
        {" INSUFFICIENT_STOCK ", d("1.5"), d("2.25"), "Insufficient stock (available: 1.5, requested: 2.25)"},
        {"INSUFFICIENT_STOCK", none, none, "Insufficient stock"},
        {"INSUFFICIENT_STOCK", d("2"), none, "Insufficient stock"},
        {"not_found", none, none, "Product not found"},
        {"INACTIVE", none, none, "Product is inactive or unavailable"},
        {"TIME_DEAL_OUTSIDE_WINDOW", none, none, "This time deal is not available right now (outside its active hours)"},
        {"NOT_POS_SELLABLE", none, none, "This product cannot be sold at the register"},
        {" OUT_OF_HOURS ", none, none, "OUT_OF_HOURS"},
        {"", none, none, "unavailable"},
        {"   ", none, none, "unavailable"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PosCartValidationTexts::formatValidationReason(q(r.code), r.available, r.requested), q(r.text)) << r.code;
}

// Options come out selected, so a case for an unselected one has to clear the flag itself. The
// defaults describe an option that is available and taken once.
OptionItem option(const char* name, const char* productId, bool available = true, int64_t quantity = 1,
                  const char* displayName = "")
{
    OptionItem o;
    o.name = q(name);
    o.displayName = q(displayName);
    o.productId = q(productId);
    o.isAvailable = available;
    o.isSelected = true;
    o.quantity = quantity;
    return o;
}

OptionGroup group(const char* title, std::vector<OptionItem> options)
{
    OptionGroup g;
    g.title = q(title);
    g.options = std::move(options);
    return g;
}

// An option is short when it is marked unavailable or when its known stock is below its quantity
// times the quantity of the line. The labels follow the order of the groups, the selected groups
// before the catalogue's.
TEST(PosCartValidationTexts, ShortOptionsOfALine)
{
    // A key with 0 means known to be sold out, while an absent key means that nothing is known and
    // so never makes an option short. Sauce and pickles show the two cases side by side.
    const StockMap stock{{"cheese", 5}, {"p9_a", 3}, {"p9_b", 1}, {"sauce", 0}};
    Product line = product("p1", "Burger");
    line.selectedQuantity.set(2);
    // Unavailable but not selected: it must stay out of the result, since the customer did not ask
    // for it.
    OptionItem notChosen = option("Onion", "onion", false);
    notChosen.isSelected = false;
    // Group titles are trimmed, and an untitled group is announced as "Options". Bacon is listed
    // by its display name rather than its name. The id "sauce_opt_1" is looked up in the stock as
    // "sauce", otherwise its 0 would go unnoticed.
    line.selectedOptionGroups = {
        group(" Extras ", {option("Cheese", "cheese", true, 2), option("Bacon", "", false, 1, "Crispy bacon"), notChosen}),
        group("", {option("Sauce", "sauce_opt_1"), option("Pickles", "pickles")}),
        group("Sides", {option("Chips", "p9", true, 2), option("Slaw", "p9", true, 1)}),
    };
    // The line has no variants, so its own catalogue groups are read in addition to the selected
    // ones; Mayo is found there through its availability alone.
    line.optionGroups = {group("Catalogue", {option("Mayo", "", false)})};
    // Cheese: 5 for 2 × 2; bacon unavailable; sauce 0 for 2; pickles unknown; p9 knows 3 (its
    // largest variant) for 4, enough for 2.
    const QStringList expected{"Extras: Crispy bacon", "Options: Sauce", "Sides: Chips", "Catalogue: Mayo"};
    EXPECT_EQ(PosCartValidationTexts::outOfStockSelectedOptionLabels(line, &stock), expected);

    // Without a stock map only unavailable options count.
    EXPECT_EQ(PosCartValidationTexts::outOfStockSelectedOptionLabels(line, nullptr),
              (QStringList{"Extras: Crispy bacon", "Catalogue: Mayo"}));
    // An empty map gives the same result as no map, because an id that is missing from it is not
    // treated as sold out.
    const StockMap empty;
    EXPECT_EQ(PosCartValidationTexts::outOfStockSelectedOptionLabels(line, &empty),
              (QStringList{"Extras: Crispy bacon", "Catalogue: Mayo"}));

    // A variant line reads its first variant's groups instead of the catalogue's, and its
    // quantity from the variants when the line has none of its own.
    Product variantLine = product("p3", "Tea", "", "", {variant("Tea(Small)", "", 3)});
    // One oat for each of the 3 teas needs 3, and the stock knows 2. With the line's own quantity
    // instead of the variant's 3, the option would not come out short.
    variantLine.variations.combinedVariants[0].optionGroups = {group("Milk", {option("Oat", "oat", true, 1)})};
    // Brings the Mayo group along, so the result would contain "Catalogue: Mayo" if the line's
    // groups were read in spite of the variant having its own.
    variantLine.optionGroups = line.optionGroups;
    const StockMap oat{{"oat", 2}};
    EXPECT_EQ(PosCartValidationTexts::outOfStockSelectedOptionLabels(variantLine, &oat), QStringList{"Milk: Oat"});
}

// The amounts are fixed at 1.5 and 4, so the statements differ only in role and names. The
// fraction also shows that quantities are not cut to whole numbers in the text.
PosStockShortage shortage(const char* role, const char* product, const char* productId, const char* parent, const char* parentId,
                          const char* group = "", const char* via = "")
{
    PosStockShortage s;
    s.role = q(role);
    s.productName = q(product);
    s.productId = q(productId);
    s.parentProductName = q(parent);
    s.parentProductId = q(parentId);
    s.groupTitle = q(group);
    s.viaProductName = q(via);
    s.available = *Decimal::parse("1.5");
    s.requested = *Decimal::parse("4");
    return s;
}

// The role text is used twice: on its own with a capital, and inside the statement in lower case,
// including what stands in its brackets ("via Chicken" becomes "via chicken"). A missing name
// falls back to the id, and a missing id to "item" for the short product or "cart item" for the
// parent.
TEST(PosCartValidationTexts, ShortageTexts)
{
    // Roles are matched trimmed and in either case. An option carries its group in brackets and in
    // its label, an ingredient the product it came through. An unknown role such as " Garnish " is
    // shown trimmed, and an empty one reads "Component".
    const struct {
        PosStockShortage shortage;
        const char* role;
        const char* optionLabel;
        const char* statement;
    } rows[] = {
        {shortage("INGREDIENT", "Flour", "f1", "Pizza", "p1", "", " Chicken "), "Ingredient (via Chicken)", "Flour",
         "\u2022 In \"Pizza\", \"Flour\" is used as a ingredient (via chicken) and does not have enough stock "
         "(available: 1.5, needed: 4)."},
        {shortage("ingredient", "", "f1", "", "p1"), "Ingredient", "f1",
         "\u2022 In \"p1\", \"f1\" is used as a ingredient and does not have enough stock (available: 1.5, needed: 4)."},
        {shortage("OPTION", "Cheese", "c1", "Burger", "b1", " Extras "), "Option (Extras)", "Extras: Cheese",
         "\u2022 In \"Burger\", \"Cheese\" is used as a option (extras) and does not have enough stock "
         "(available: 1.5, needed: 4)."},
        {shortage("option", "", "", "", ""), "Option", "item",
         "\u2022 In \"cart item\", \"item\" is used as a option and does not have enough stock (available: 1.5, needed: 4)."},
        {shortage(" fixed_item ", "Cola", "", "Meal", ""), "Fixed item", "Cola",
         "\u2022 In \"Meal\", \"Cola\" is used as a fixed item and does not have enough stock (available: 1.5, needed: 4)."},
        {shortage("VARIANT", "Large", "", "Shake", ""), "Variation", "Large",
         "\u2022 In \"Shake\", \"Large\" is used as a variation and does not have enough stock (available: 1.5, needed: 4)."},
        {shortage("PARENT", "Shake", "", "", ""), "Product", "Shake",
         "\u2022 In \"cart item\", \"Shake\" is used as a product and does not have enough stock (available: 1.5, needed: 4)."},
        {shortage(" Garnish ", "Mint", "", "Tea", ""), "Garnish", "Mint",
         "\u2022 In \"Tea\", \"Mint\" is used as a garnish and does not have enough stock (available: 1.5, needed: 4)."},
        {shortage("", "Mint", "", "Tea", ""), "Component", "Mint",
         "\u2022 In \"Tea\", \"Mint\" is used as a component and does not have enough stock (available: 1.5, needed: 4)."},
    };
    for (const auto& r : rows) {
        const PosStockShortage& s = r.shortage;
        EXPECT_EQ(PosCartValidationTexts::formatShortageRole(s.role, s.groupTitle, s.viaProductName), q(r.role)) << r.role;
        EXPECT_EQ(PosCartValidationTexts::formatShortageOptionLabel(s), q(r.optionLabel)) << r.role;
        EXPECT_EQ(PosCartValidationTexts::formatShortageStatement(s), q(r.statement)) << r.role;
    }
}

} // namespace pos_cart_validation_texts_test
