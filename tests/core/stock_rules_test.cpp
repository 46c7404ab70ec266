// The strict stock test, the stock-key collector and the stock subtraction on shared fixtures:
// what one reads of a line, the other two must read the same way.
#include "app/core/inventory/inventory_utility.h"
#include "app/core/inventory/inventory_wise_product_utility.h"
#include "app/core/inventory/stock_requirements.h"
#include "app/models/business.h"
#include "app/models/product.h"

#include <gtest/gtest.h>

namespace {

// An empty productId makes an option that is linked to no stock item. A quantity of 0 is passed on
// as it is, because the rules count such an option as one.
OptionItem option(const char* productId, int64_t quantity, bool selected = true, int64_t price = 0)
{
    OptionItem o;
    o.productId = QString::fromLatin1(productId);
    o.quantity = quantity;
    o.isSelected = selected;
    o.price = price;
    return o;
}

OptionGroup group(std::vector<OptionItem> options)
{
    OptionGroup g;
    g.options = std::move(options);
    return g;
}

CompositeProductInfo component(const char* productId, int64_t quantity)
{
    CompositeProductInfo c;
    c.productId = QString::fromLatin1(productId);
    c.quantity = quantity;
    return c;
}

// Components and groups belong to this variant alone and are taken times its own quantity, whereas
// product-level options follow the sum over all variants.
CombinedVariant variant(const char* id, int64_t quantity, std::vector<CompositeProductInfo> components = {},
                        std::vector<OptionGroup> groups = {})
{
    CombinedVariant v;
    v.id = QString::fromLatin1(id);
    v.selectedQuantity.set(quantity);
    v.compositeProducts = std::move(components);
    v.optionGroups = std::move(groups);
    return v;
}

// The name is set to the id, so a test that needs to tell apart several lines with the same id
// must set productName afterwards.
Product product(const char* type, const char* id, int64_t quantity, int64_t price = 100)
{
    Product p;
    p.productType = QString::fromLatin1(type);
    p.id = QString::fromLatin1(id);
    p.productName = p.id;
    p.selectedQuantity.set(quantity);
    p.sellingPrice = price;
    return p;
}

Product withVariants(Product p, std::vector<CombinedVariant> variants)
{
    p.variations.combinedVariants = std::move(variants);
    return p;
}

QStringList ids(const std::vector<Product>& products)
{
    QStringList out;
    for (const auto& p : products)
        out.append(p.id);
    return out;
}

// The needs are totals for the whole line, not per unit, with one entry per stock key. Their order
// counts, since they are compared as lists with both the computed needs and the collected keys.
struct Fixture {
    const char* name;
    Product line;
    std::vector<StockNeed> needs;
};

std::vector<Fixture> fixtures()
{
    std::vector<Fixture> f;
    // The stock key is the part of the id before "_opt_". The stock test, the collector and the
    // subtraction must all cut it the same way, or one of them would look for a key that the map
    // does not have.
    f.push_back({"cart line id cut before _opt_", product("G", "burger_opt_x7k2m9q0", 2), {{"burger", 2}}});

    // A variant left at 0 takes nothing, so its key need not exist.
    f.push_back({"unchosen variant takes nothing",
                 withVariants(product("G", "burger", 0), {variant("large", 2), variant("small", 0)}),
                 {{"burger_large", 2}}});

    // Variants plus product-level options only: the variants hold the stock, and the options
    // are taken once per unit of the whole line (1 + 2).
    {
        Product p = withVariants(product("G", "burger", 0), {variant("a", 1), variant("b", 2)});
        // The option's product id is cut before "_opt_" as well, giving tea. Its 2 per unit times
        // 3 units of the line makes 6. The variants use the keys burger_a and burger_b, and plain
        // burger is not asked for.
        p.selectedOptionGroups = {group({option("tea_opt_k3", 2)})};
        f.push_back({"variants with product-level options", p, {{"burger_a", 1}, {"burger_b", 2}, {"tea", 6}}});
    }

    // A bundle without variants has no stock of its own; its fixed items are taken by their own
    // rules times the line's quantity.
    {
        Product p = product("G", "meal", 3);
        // Per meal this is 1 fries, 2 small cola and 1 dough, each times 3 meals: 3, 6 and 3. The
        // pizza is a composite, so it is replaced by its component and has no key of its own; the
        // large cola at 0 adds nothing.
        p.fixedItems = {product("G", "fries", 1),
                        withVariants(product("G", "cola", 0), {variant("small", 2), variant("large", 0)}), [] {
                            Product pizza = product("CP", "pizza", 1);
                            pizza.compositeProducts = {component("dough", 1)};
                            return pizza;
                        }()};
        f.push_back({"bundle without variants", p, {{"fries", 3}, {"cola_small", 6}, {"dough", 3}}});
    }

    // A bundle with variants: fixed items and product-level options follow the sum of the
    // variants' quantities.
    {
        Product p = withVariants(product("G", "combo", 0), {variant("v1", 1), variant("v2", 2)});
        p.fixedItems = {product("G", "fries", 1)};
        // A selected option with quantity 0 counts as one, so sauce needs 1 * (1 + 2) = 3.
        p.selectedOptionGroups = {group({option("sauce", 0)})};
        f.push_back({"bundle with variants", p, {{"combo_v1", 1}, {"combo_v2", 2}, {"fries", 3}, {"sauce", 3}}});
    }

    // A component and an option drawing on one stock item are added together.
    {
        Product p = product("CP", "pizza", 3);
        p.compositeProducts = {component("flour", 2), component("cheese", 1)};
        // Cheese is 1 from the component plus 1 from the option, whose 0 counts as one, times 3
        // pizzas: 6. The olive option is not selected and the last one has no linked product, so
        // neither adds a need. Cheese keeps the place where it was first met, after flour.
        p.optionGroups = {group({option("cheese", 0), option("olive", 1, false), option("", 4)})};
        f.push_back({"composite sharing a key with an option", p, {{"flour", 6}, {"cheese", 6}}});
    }

    {
        // Flour is 1 * 1 from small plus 2 * 2 from large, so 5. Sauce belongs to large only: 1 *
        // 2 = 2. The huge variant is at 0, so truffle is not needed at all.
        Product p = withVariants(product("CP", "pizza", 0),
                                 {variant("small", 1, {component("flour", 1)}),
                                  variant("large", 2, {component("flour", 2)}, {group({option("sauce", 1)})}),
                                  variant("huge", 0, {component("truffle", 1)})});
        // Product-level, so it is taken once for each of the 1 + 2 pizzas: 2 * 3 = 6.
        p.selectedOptionGroups = {group({option("olive", 2)})};
        f.push_back({"composite with variants", p, {{"flour", 5}, {"sauce", 2}, {"olive", 6}}});
    }

    f.push_back({"raw material", product("RM", "salt", 4), {{"salt", 4}}});
    // A type outside G, CP and RM has no needs, so it passes the strict test against any stock
    // that it does not touch.
    f.push_back({"other type takes nothing", product("X", "voucher", 4), {}});
    return f;
}

} // namespace

TEST(StockRules, WhatEachLineTakes)
{
    for (const auto& f : fixtures())
        EXPECT_EQ(StockRequirements::forProduct(f.line), f.needs) << f.name;
}

// For every fixture and for stock at, just below and without each needed key: the line passes
// the strict test exactly when subtracting it leaves every key it touches present and not
// negative; the collector asks for exactly the keys the test reads and the subtraction changes.
TEST(StockRules, TestCollectorAndSubtractionAgree)
{
    for (const auto& f : fixtures()) {
        const QStringList keys = InventorySkuKeys::collectFromItems({f.line});
        QStringList needKeys;
        for (const auto& n : f.needs)
            needKeys.append(n.key);
        // Checks order and duplicates too: each key once, in the order of the needs.
        EXPECT_EQ(keys, needKeys) << f.name;

        // Variation -1 stocks every need exactly. After that each need i has two variations: 2 * i
        // stocks it one short, and 2 * i + 1 leaves its key out. With two needs the loop runs from
        // -1 to 3, and variation 3 drops the second key. A line without needs gets only the -1
        // run.
        for (int variation = -1; variation < int(f.needs.size()) * 2; ++variation) {
            // No fixture needs this key, so it shows whether the subtraction changes anything
            // outside the line's own keys.
            StockMap stock{{QStringLiteral("unrelated"), 7}};
            for (size_t i = 0; i < f.needs.size(); ++i) {
                // The test for variation >= 0 is required: -1 / 2 is 0 in C++, so without it the
                // exact-stock run would treat the first need as touched.
                const bool touched = variation >= 0 && size_t(variation / 2) == i;
                if (touched && variation % 2 == 1)
                    continue; // key absent
                stock.insert(f.needs[i].key, [&] {
                    InventoryInfoData d;
                    d.totalQuantity = f.needs[i].quantity - (touched ? 1 : 0);
                    return d;
                }());
            }
            const bool passes = InventoryUtility::CheckOutOfStock(true, stock, {f.line}).outOfStock.empty();

            // The subtraction works on a copy, because the untouched stock is compared with the
            // result below.
            StockMap after = stock;
            // The false turns off the stock check, so the line is served and subtracted even when
            // stock is short. With true, a short line would be skipped and no negative total would
            // ever show.
            const auto served = InventoryAllocationUtility::allocateProductsByPriorityOnExistingInventory(
                false, std::vector<Product>{f.line}, after);
            ASSERT_EQ(served.size(), 1u);
            bool noneShort = true;
            for (const auto& key : keys) {
                // A total is absent when the map lacks the key. The subtraction does not create
                // missing keys, so absence has to count as short here.
                const auto total = after.total(key);
                noneShort = noneShort && total && *total >= 0;
            }
            EXPECT_EQ(passes, noneShort) << f.name << " variation " << variation;
            // Stops the two sides from agreeing on a wrong answer: exact stock must pass, and one
            // unit short or one missing key must fail.
            EXPECT_EQ(passes, variation < 0) << f.name << " variation " << variation;
            for (const auto& [key, data] : after.entries()) {
                if (!keys.contains(key)) {
                    // value() throws when the original map has no such key, so an entry added by
                    // the subtraction fails the test just as a changed total does.
                    EXPECT_EQ(data.totalQuantity, stock.total(key).value()) << f.name << " changed " << key.toStdString();
                }
            }
        }
    }
}

TEST(StockRules, StrictTestReport)
{
    Product a = product("G", "cake", 4, 10); // amount 40
    Product b = product("G", "cake", 4, 50); // amount 200
    Product c = product("G", "pie", 1, 1);
    const StockMap stock{{QStringLiteral("cake"), 5}};

    // Each product is judged on its own against the whole stock.
    auto report = InventoryUtility::CheckOutOfStock(true, stock, {a, b});
    // The two cakes need 8 together and only 5 are in stock, yet each passes with its own 4.
    // Passing this test therefore does not mean that all products can be served together.
    EXPECT_TRUE(report.outOfStock.empty());
    // The report holds a pointer to the caller's map, not a copy, so it must not be used after
    // that map is gone.
    EXPECT_EQ(report.inventoryState, &stock);

    // Failing products come in priority order, highest amount first.
    Product bigger = product("G", "cake", 6, 50);
    // The amounts are 1 for c, 40 for a and 300 for bigger. The pie has no stock entry and bigger
    // wants 6 of 5, so those two fail; a passes and is left out of the report.
    report = InventoryUtility::CheckOutOfStock(true, stock, {c, a, bigger});
    EXPECT_EQ(ids(report.outOfStock), (QStringList{QStringLiteral("cake"), QStringLiteral("pie")}));
    // Both cake lines have the same id, so the quantity shows that it is the one with 6 that was
    // reported.
    EXPECT_EQ(report.outOfStock.front().selectedQuantity.value(), 6);

    // Nothing is tested while the business does not check its stock.
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.checkAndUpdateInventory = false;
    // The map is empty, so the pie can pass only because the switch is off. The same call with the
    // switch on reports it.
    EXPECT_TRUE(InventoryUtility::CheckOutOfStock(business, StockMap{}, {c}).outOfStock.empty());
    business.checkAndUpdateInventory = true;
    EXPECT_EQ(InventoryUtility::CheckOutOfStock(business, StockMap{}, {c}).outOfStock.size(), 1u);

    // A negative total fails even a line that takes nothing of it.
    EXPECT_EQ(InventoryUtility::CheckOutOfStock(true, StockMap{{QStringLiteral("pie"), -1}}, {product("G", "pie", 0)})
                  .outOfStock.size(),
              1u);
}

TEST(StockRules, PriorityAmountReadsChosenGroupsOnly)
{
    // Per unit this gives 100 for the product, 30 for the option whose quantity 0 counts as one,
    // and 3 * 10 for the next: 160. The unselected, free and unavailable options add nothing.
    // Times the line's 2 units makes 320.
    Product p = product("G", "tea", 2, 100);
    OptionItem free = option("", 1, true, 50);
    free.isFree = true;
    OptionItem unavailable = option("", 1, true, 70);
    unavailable.isAvailable = false;
    p.selectedOptionGroups = {
        group({option("", 0, true, 30), option("", 3, true, 10), option("", 1, false, 99), free, unavailable})};
    // Groups on offer, as opposed to chosen ones, must not raise the priority; reading this one
    // would add 1000 per unit.
    p.optionGroups = {group({option("", 1, true, 1000)})};
    EXPECT_EQ(InventoryAllocationUtility::getProductTotalAmountForPriority(p), (100 + 30 + 30) * 2);
}

TEST(StockAllocation, ServesByPriorityWholeOrNothing)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int64_t, int64_t>> lines; // (quantity of "flour", amount per unit)
        QStringList served;                             // by product id
        int64_t left;
    };
    // Each case starts with 5 flour, and the priority is quantity times unit amount. In the first,
    // the amounts are 100, 200 and 300: p2 leaves 3, p1 leaves 1, and p0 needs 2, so it is skipped
    // and not served in part. In the second, p0 (500) leaves 1 and p1 needs 2. In the last, both
    // come to 30, so the earlier line wins.
    const Case cases[] = {
        {"third does not fit", {{2, 50}, {2, 100}, {2, 150}}, {"p2", "p1"}, 1},
        {"cheaper skipped", {{4, 125}, {2, 50}}, {"p0"}, 1},
        {"cheaper still fits", {{4, 125}, {1, 100}}, {"p0", "p1"}, 0},
        {"equal amounts: earlier first", {{3, 10}, {3, 10}}, {"p0"}, 2},
    };
    for (const auto& c : cases) {
        std::vector<Product> lines;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            Product p = product("RM", "flour", c.lines[i].first, c.lines[i].second);
            // All lines share the id flour, since they compete for one stock item, so the name
            // carries the line's index.
            p.productName = QStringLiteral("p%1").arg(i);
            lines.push_back(p);
        }
        // Made anew for each case, because the call below subtracts what it serves from this very
        // map.
        StockMap stock{{QStringLiteral("flour"), 5}};
        const auto served = InventoryAllocationUtility::allocateProductsByPriorityOnExistingInventory(true, lines, stock);
        QStringList names;
        for (const auto& p : served)
            names.append(p.productName);
        EXPECT_EQ(names, c.served) << c.name;
        EXPECT_EQ(stock.total(QStringLiteral("flour")), c.left) << c.name;
    }
}

TEST(StockAllocation, CopyAndSwitch)
{
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.checkAndUpdateInventory = true;
    // The ghost has the higher amount, 1000 against 20, so it is tried first. Not being able to
    // serve it must not block the flour after it.
    const std::vector<Product> lines{product("RM", "flour", 2, 10), product("G", "ghost", 1, 1000)};
    const StockMap stock{{QStringLiteral("flour"), 5}};

    // The caller's map stays as it was; an item the map lacks is never served.
    const auto served = InventoryAllocationUtility::allocateProductsByPriority(business, stock, lines);
    EXPECT_EQ(ids(served), QStringList{QStringLiteral("flour")});
    EXPECT_EQ(stock.total(QStringLiteral("flour")), 5);

    // Without stock checks every product is served, in priority order, and still consumed.
    business.checkAndUpdateInventory = false;
    // This variant of the call changes the map it is given, so it gets a copy and stock keeps its
    // 5.
    StockMap live = stock;
    EXPECT_EQ(ids(InventoryAllocationUtility::allocateProductsByPriorityOnExistingInventory(business, lines, live)),
              (QStringList{QStringLiteral("ghost"), QStringLiteral("flour")}));
    // 5 - 2 = 3: switching off the stock check stops the refusing, not the subtracting.
    EXPECT_EQ(live.total(QStringLiteral("flour")), 3);
    // Serving an item that the map lacks must not add an entry for it, not even a negative one.
    EXPECT_FALSE(live.contains(QStringLiteral("ghost")));
}

TEST(StockKeys, CollectorDedupesAcrossProducts)
{
    // Both products use flour, so it is listed once, where it was first met. The component without
    // a product id gives no key, and quantities play no part.
    Product a = product("CP", "pizza", 1);
    a.compositeProducts = {component("flour", 1), component("cheese", 1)};
    Product b = product("CP", "bread", 1);
    b.compositeProducts = {component("flour", 2), component("", 1)};
    EXPECT_EQ(InventorySkuKeys::collectFromItems({a, b}), (QStringList{QStringLiteral("flour"), QStringLiteral("cheese")}));
}

TEST(StockInEligibility, ProductsAndFilters)
{
    Product bundle = product("G", "meal", 1);
    bundle.fixedItems = {product("G", "fries", 1)};
    // The variant is at quantity 0. Having a variant at all makes the bundle eligible, since stock
    // can then be held per variant; the quantity does not matter.
    Product bundleWithVariants = withVariants(bundle, {variant("v", 0)});
    // The underscore in the id marks this as one variant of a product. The rule holds for G only:
    // the raw material salt_fine is not taken for a variation row.
    Product variationRow = product("G", "burger_large", 1);
    Product named = product("G", "burger", 1);
    // The id has no underscore here, so the base catalogue name alone turns this into a variation
    // row.
    named.baseCatalogProductName = QStringLiteral(" Burger ");
    struct Case {
        const char* name;
        Product p;
        bool allowed;
        bool variationRow;
        // Matching a filter does not make a product eligible: a bundle without variants matches
        // general but may not be stocked in. A variation row matches variation and not general, so
        // the two lists do not overlap.
        bool general, variation, raw;
    };
    const Case cases[] = {
        {"raw material", product("RM", "salt_fine", 1), true, false, false, false, true},
        {"composite", product("CP", "pizza", 1), false, false, false, false, false},
        {"plain general", product("G", "tea", 1), true, false, true, false, false},
        {"bundle without variants", bundle, false, false, true, false, false},
        {"bundle with variants", bundleWithVariants, true, false, true, false, false},
        {"variation row by id", variationRow, true, true, false, true, false},
        {"variation row by name", named, true, true, false, true, false},
        {"other type", product("X", "x", 1), false, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InventoryEligibility::isAllowedStockInProduct(c.p), c.allowed) << c.name;
        EXPECT_EQ(InventoryEligibility::isStockInVariationRow(c.p), c.variationRow) << c.name;
        // Even a composite or an unknown type matches this filter, so eligibility has to be
        // checked separately.
        EXPECT_TRUE(InventoryEligibility::matchesStockInProductTypeFilter(c.p, StockInProductTypeFilter::all)) << c.name;
        EXPECT_EQ(InventoryEligibility::matchesStockInProductTypeFilter(c.p, StockInProductTypeFilter::general), c.general)
            << c.name;
        EXPECT_EQ(InventoryEligibility::matchesStockInProductTypeFilter(c.p, StockInProductTypeFilter::variation), c.variation)
            << c.name;
        EXPECT_EQ(InventoryEligibility::matchesStockInProductTypeFilter(c.p, StockInProductTypeFilter::rawMaterial), c.raw)
            << c.name;
    }
    EXPECT_EQ(InventoryEligibility::filterForTab(2), StockInProductTypeFilter::variation);
    // An index outside the tabs falls back to all.
    EXPECT_EQ(InventoryEligibility::filterForTab(9), StockInProductTypeFilter::all);
}

TEST(CatalogueStockFilter, KeepsWhatCanBeSold)
{
    const StockMap stock{{QStringLiteral("tea"), 1},      {QStringLiteral("milk"), 0},     {QStringLiteral("burger_a"), 2},
                         {QStringLiteral("burger_b"), 1}, {QStringLiteral("burger_c"), 0}, {QStringLiteral("coffee_large"), 2},
                         {QStringLiteral("flour"), 3},    {QStringLiteral("fries"), 4}};
    // Products and variants in this test have quantity 0, because a catalogue entry has not been
    // chosen yet. Availability is judged for one unit, not for selectedQuantity.
    auto burger = [](std::vector<CombinedVariant> v) { return withVariants(product("G", "burger", 0), std::move(v)); };
    // Stock holds 3 flour, so 3 per pizza is just enough for one and 4 is short.
    auto pizza = [](int64_t flourPerUnit) {
        Product p = product("CP", "pizza", 0);
        p.compositeProducts = {component("flour", flourPerUnit)};
        return p;
    };
    Product withFreeOption = product("G", "tea", 0);
    // Milk is at 0, but the option without a linked product needs no stock. One usable option is
    // enough for the group.
    withFreeOption.optionGroups = {group({option("", 1), option("milk", 1)})};
    Product linkedToVariant = product("G", "tea", 0);
    // The id is cut to coffee, which has no entry of its own, but coffee_large is in stock and a
    // stocked variant is enough.
    linkedToVariant.optionGroups = {group({option("coffee_opt_z", 1)})};
    Product emptyGroup = product("G", "tea", 0);
    // A group that offers nothing cannot be satisfied, so it makes the product unavailable
    // although tea itself is in stock.
    emptyGroup.optionGroups = {group({})};
    Product bundle = product("G", "meal", 0);
    bundle.fixedItems = {product("G", "fries", 1)};
    // Copied before the milk is added, so bundle keeps only its stocked item. One item at 0 is
    // enough to drop the whole bundle.
    Product brokenBundle = bundle;
    brokenBundle.fixedItems.push_back(product("G", "milk", 1));
    Product variantsAndOptions = burger({variant("a", 0), variant("b", 0)});
    variantsAndOptions.optionGroups = {group({option("tea", 1)})};
    struct Case {
        const char* name;
        Product p;
        bool kept;
    };
    // Variants are stricter than options: burger_c at 0 drops the burger even though a and b are
    // in stock. A composite without components is dropped too, and so is type X, although its id
    // matches the stocked tea.
    const Case cases[] = {
        {"simple in stock", product("G", "tea", 0), true},
        {"simple at 0", product("G", "milk", 0), false},
        {"all variants in stock", burger({variant("a", 0), variant("b", 0)}), true},
        {"one variant out", burger({variant("a", 0), variant("b", 0), variant("c", 0)}), false},
        {"option without linked product", withFreeOption, true},
        {"option linked to a stocked variant", linkedToVariant, true},
        {"group without options", emptyGroup, false},
        {"composite with enough for one", pizza(3), true},
        {"composite short", pizza(4), false},
        {"composite without components", product("CP", "pizza", 0), false},
        {"bundle of stocked items", bundle, true},
        {"bundle with one unavailable item", brokenBundle, false},
        {"variants with product-level options", variantsAndOptions, true},
        {"other type", product("X", "tea", 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InventoryWiseProductUtility::isProductCompletelyAvailable(c.p, stock), c.kept) << c.name;

    const std::vector<Product> list{product("G", "milk", 0), product("X", "x", 0), product("G", "tea", 0)};
    EXPECT_EQ(ids(InventoryWiseProductUtility::filterAvailableProducts(true, stock, list)), QStringList{QStringLiteral("tea")});
    // An empty map filters nothing, so all 3 products stay, even the type X one. The strict stock
    // test does the opposite and fails a line whose key is missing from an empty map.
    EXPECT_EQ(ids(InventoryWiseProductUtility::filterAvailableProducts(true, StockMap{}, list)).size(), 3);
    // With the check switched off the stock is not consulted, so the milk at 0 stays in the list.
    EXPECT_EQ(ids(InventoryWiseProductUtility::filterAvailableProducts(false, stock, list)).size(), 3);
}
