/*
 * Checks the in-memory rules behind a sale: the holder of the current sale, line ids, the
 * settings' switches, unit prices and the rows of the catalogue. The holder is one object for the
 * whole process, so its tests share state and rely on clear() to start from an empty sale.
 * Clearing announces the change at once but lets the catalogue rows go on a worker, which is why
 * one test waits for the pool before looking at lifetimes. The rows are then compared with the
 * product groups that splitting the same catalogue makes, first through reads that need no
 * products and last through the products themselves.
 */
#include "app/core/pos/pos_settings.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/models/offline_order_util.h"
#include "pos_cart_test_util.h"
#include "framework/work_pool.h"

#include <boost/json.hpp>

#include <QtCore/QThreadPool>

#include <gtest/gtest.h>

namespace sale_holder {

using poscore_test::line;
using poscore_test::option;
using poscore_test::withOptions;

TEST(OfflineOrderUtil, OneHolderPerProcessAndClearBeforeUseLeavesItEmpty)
{
    auto first = OfflineOrderUtilTest::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, OfflineOrderUtilTest::getInstance());
    // An earlier test in the same process may have left a sale in the holder, so emptiness can
    // only be expected after clearing.
    first->clear();
    EXPECT_TRUE(first->catalogueBuckets.empty());
    EXPECT_TRUE(first->currentOrder.value().cart.productsList.empty());
    EXPECT_FALSE(first->isModifyingOrder());
}

TEST(OfflineOrderUtil, ClearStartsANewSaleDisposesHandedOutFieldsAndAnnouncesInOrder)
{
    auto holder = OfflineOrderUtilTest::getInstance();
    // The test keeps its own pointer to the field, so it can still ask whether the field was
    // disposed after the holder has dropped it.
    auto field = std::make_shared<QuantityField>(QStringLiteral("2"));
    holder->quantityControllers.insert(QStringLiteral("p1"), field);
    holder->selectedProducts.insert(QStringLiteral("p1"), line(QStringLiteral("p1"), 100, 2));
    Order sale = Order::empty();
    sale.cart.productsList = {line(QStringLiteral("p1"), 100, 2)};
    holder->currentOrder.set(sale);
    // A non-empty id in orderBeforeModification is what marks the sale as a change to an existing
    // order; clear() must empty it for isModifyingOrder() to turn false.
    holder->orderBeforeModification.id = QStringLiteral("o1");
    holder->allowOnlyAdditionsInModification = true;

    // The listeners are attached after the holder is filled, so the list records only what clear()
    // announces.
    std::vector<QString> heard;
    auto s1 = holder->currentOrder.subscribe([&](const Order&) { heard.push_back(QStringLiteral("order")); });
    auto s2 = holder->catalogueBuckets.subscribe([&](const auto&) { heard.push_back(QStringLiteral("buckets")); });
    auto s3 = holder->quantityControllers.subscribe([&](const auto&) { heard.push_back(QStringLiteral("quantities")); });
    auto s4 = holder->selectedProducts.subscribe([&](const auto&) { heard.push_back(QStringLiteral("selected")); });
    holder->clear();

    EXPECT_TRUE(field->isDisposed());
    EXPECT_FALSE(holder->quantityControllers.contains(QStringLiteral("p1")));
    EXPECT_TRUE(holder->selectedProducts.empty());
    EXPECT_TRUE(holder->currentOrder.value().cart.productsList.empty());
    EXPECT_FALSE(holder->isModifyingOrder());
    EXPECT_FALSE(holder->allowOnlyAdditionsInModification);
    // Comparing the whole list pins both the order of the announcements and that each of the four
    // is made once.
    EXPECT_EQ(heard,
              (std::vector<QString>{QStringLiteral("order"), QStringLiteral("buckets"), QStringLiteral("quantities"),
                                    QStringLiteral("selected")}));
}

// The sale's catalogue rows are let go with the sale, on a worker: a listener hears the empty
// catalogue at once, and once the workers are done nothing holds the previous sale's rows (nor
// the catalogue they came from).
TEST(OfflineOrderUtil, ClearLetsThePreviousSalesRowsGoAndAnnouncesTheEmptyCatalogue)
{
    auto holder = OfflineOrderUtilTest::getInstance();
    holder->clear();
    // Weak pointers watch the row and the catalogue without keeping them alive.
    std::weak_ptr<const PosCatalogueRow> row;
    std::weak_ptr<const std::vector<Product>> catalogue;
    {
        // The strong pointers live in this inner block only, so after it the holder alone keeps
        // the rows, and through the lazy row the stored catalogue, alive.
        auto stored = std::make_shared<const std::vector<Product>>(std::vector<Product>{line(QStringLiteral("p1"), 100, 0)});
        // This row points into the shared catalogue instead of owning products, so it has to keep
        // the whole vector alive. The plain row below carries its own product list.
        auto lazy = std::make_shared<const PosCatalogueRow>(stored, stored->front(), QStringLiteral("p1"));
        auto plain = std::make_shared<const PosCatalogueRow>(std::vector<Product>{line(QStringLiteral("p2"), 50, 0)}, false,
                                                             QStringLiteral("p2"));
        row = plain;
        catalogue = stored;
        // The plain row is placed in two buckets, so it expires only when both have been let go.
        holder->catalogueBuckets.set({{OfflineOrderUtilTest::kAllSubCategories, {lazy, plain}}, {QStringLiteral("s1"), {plain}}});
    }
    // Without these two checks the later ones could pass simply because the holder never kept
    // anything.
    ASSERT_FALSE(row.expired());
    ASSERT_FALSE(catalogue.expired());
    std::vector<size_t> heard;
    auto listening = holder->catalogueBuckets.subscribe([&](const auto& buckets) { heard.push_back(buckets.size()); });
    holder->clear();
    // The listener has already heard the size 0 here, before the wait for the workers: the
    // announcement doesn't depend on the rows being freed.
    EXPECT_EQ(heard, std::vector<size_t>{0});
    EXPECT_TRUE(holder->catalogueBuckets.empty());
    // The rows are released on a worker, so checking expiry before the pool is done would depend
    // on timing.
    fw::workPool().waitForDone();
    EXPECT_TRUE(row.expired());
    EXPECT_TRUE(catalogue.expired());
    // A sale cleared again with no rows still tells its listeners.
    holder->clear();
    EXPECT_EQ(heard, (std::vector<size_t>{0, 0}));
}

TEST(OfflineOrderUtil, OnlyAdditionsRefuseLoweringALineBelowWhatTheOrderHeld)
{
    auto holder = OfflineOrderUtilTest::getInstance();
    holder->clear();
    holder->orderBeforeModification.id = QStringLiteral("o1");
    // The order held 3 of p1_v1 before the change; the table below is measured against that
    // number.
    holder->orderBeforeModification.cart.productsList = {line(QStringLiteral("p1_v1"), 100, 3)};
    struct Row {
        const char* lineId;
        int64_t quantity;
        bool additionsOnly;
        bool refused;
    };
    // With additions only, a quantity below the held one is refused: 2 is below 3, while 3 itself
    // passes. The id with an option suffix is reduced to p1_v1 and so compared with the same 3. In
    // the last row the restriction is off, so even 0 is accepted.
    for (const Row& row : {Row{"p1_v1", 2, true, true}, Row{"p1_v1", 3, true, false},
                           Row{"p1_v1_opt_ab12cd34", 2, true, true}, // matched by its canonical id
                           Row{"p2", 0, true, false},                // a new line held nothing
                           Row{"p1_v1", 0, false, false}}) {
        holder->allowOnlyAdditionsInModification = row.additionsOnly;
        EXPECT_EQ(holder->refusesQuantity(QString::fromLatin1(row.lineId), row.quantity), row.refused)
            << row.lineId << " " << row.quantity;
    }
}

TEST(PosLineId, CanonicalAndBaseProductIds)
{
    struct Row {
        const char* id;
        const char* canonical;
        const char* base;
    };
    // The canonical id drops the "_opt_" part with what follows it. The base id takes away one
    // level only: p1_small gives p1, but p1_small_opt_1a2b3c4d gives p1_small, so the variant is
    // still in it.
    for (const Row& row : {Row{"p1", "p1", "p1"}, Row{"p1_small", "p1_small", "p1"},
                           Row{"p1_small_opt_1a2b3c4d", "p1_small", "p1_small"}, Row{"p1_opt_1a2b3c4d", "p1", "p1"}}) {
        const QString id = QString::fromLatin1(row.id);
        EXPECT_EQ(pos_line_id::canonicalId(id), QString::fromLatin1(row.canonical)) << row.id;
        EXPECT_EQ(pos_line_id::baseProductId(id), QString::fromLatin1(row.base)) << row.id;
    }
}

TEST(PosSettings, ReadsEachSwitchLenientlyAndWritesTheFourKeysInOrder)
{
    struct Row {
        const char* json;
        PosSettings expected;
    };
    // The expected values are in the order dine-in, take-away, delivery, table selection. A key
    // that is missing reads as true, so {"dineInEnabled":false} turns off the first alone. Text is
    // trimmed and compared without regard to case, as "  OFF " shows, and a value that isn't an
    // object gives the default settings.
    for (const Row& row : {Row{"{}", {}}, Row{R"({"dineInEnabled":false})", {false, true, true, true}},
                           Row{R"({"deliveryEnabled":"  OFF "})", {true, true, false, true}},
                           Row{R"({"takeAwayEnabled":0,"tableSelectionMandatory":"no"})", {true, false, true, false}},
                           Row{"[1]", {}}, Row{"null", {}}}) {
        EXPECT_EQ(PosSettings::fromValue(boost::json::parse(row.json)), row.expected) << row.json;
    }
    // Neighbouring switches have opposite values, so two adjacent fields written under each
    // other's keys would show. Comparing the serialized text also fixes the order of the keys.
    const PosSettings s{false, true, false, true};
    EXPECT_EQ(boost::json::serialize(s.toMap()),
              R"({"dineInEnabled":false,"takeAwayEnabled":true,"deliveryEnabled":false,"tableSelectionMandatory":true})");
}

TEST(PosSettings, ParseBool)
{
    struct Row {
        const char* json;
        bool expected;
    };
    // Reading is lenient towards true: a zero, false, or the words "no", "false" and "0" switch
    // off, while null, a list and the number 2 all count as on.
    for (const Row& row :
         {Row{"0", false}, Row{"2", true}, Row{R"("No")", false}, Row{R"("yes")", true}, Row{R"("")", true}, Row{"[1,2]", true},
          Row{"null", true}, Row{"false", false}, Row{R"(" false ")", false}, Row{"0.0", false}, Row{R"("0")", false}}) {
        EXPECT_EQ(PosSettings::parseBool(boost::json::parse(row.json)), row.expected) << row.json;
    }
}

TEST(PosPriceWithOptions, OneRuleForEveryUnit)
{
    // The variant costs 600 against the product's 400, so the expected 650 can only be the
    // variant's price plus the option's 50.
    CombinedVariant large = CombinedVariant::empty();
    large.price = 600;
    struct Row {
        const char* name;
        Product product;
        const CombinedVariant* variant;
        int64_t expected;
    };
    // The optional arguments of option() are, in order, available, free and selected. With
    // quantities the sum is 400 + 50 * 3 + 20 * 1 = 570, as a quantity of 0 counts as 1. A selling
    // price of -1 counts as 0, so only the option's 50 remains.
    const std::vector<Row> rows{
        {"plain", line(QStringLiteral("a"), 400, 1), nullptr, 400},
        {"selected available option counts, unavailable one not",
         withOptions(line(QStringLiteral("a"), 400, 1), {option(50, 1), option(30, 1, false)}), nullptr, 450},
        {"option quantity multiplies; 0 counts as 1",
         withOptions(line(QStringLiteral("a"), 400, 1), {option(50, 3), option(20, 0)}), nullptr, 570},
        {"free and unselected options add nothing",
         withOptions(line(QStringLiteral("a"), 400, 1), {option(50, 1, true, true), option(70, 1, true, false, false)}), nullptr,
         400},
        {"a variant line takes the variant's price and the product's options",
         withOptions(line(QStringLiteral("a"), 400, 0), {option(50, 1)}), &large, 650},
        {"an unset selling price never lowers the unit", withOptions(line(QStringLiteral("a"), -1, 1), {option(50, 1)}), nullptr,
         50},
    };
    for (const Row& row : rows)
        EXPECT_EQ(pos_lines::unitPriceWithOptions(row.product, row.variant), row.expected) << row.name;
}

} // namespace sale_holder

namespace stored_rows {

Product stored(const char* id, const char* type, int64_t price)
{
    Product p;
    p.id = QString::fromLatin1(id);
    p.productName = QStringLiteral("Name ") + p.id;
    p.code = QStringLiteral("C-") + p.id;
    p.productType = QString::fromLatin1(type);
    p.status = QStringLiteral("01");
    p.sellingPrice = price;
    p.selectedQuantity.set(3); // a stored quantity never shows on a tile
    return p;
}

CombinedVariant variant(const char* id, const char* title, int64_t price, bool available = true)
{
    CombinedVariant v;
    v.id = QString::fromLatin1(id);
    v.combinedTitle = QString::fromLatin1(title);
    v.productCode = QStringLiteral("V-") + v.id;
    v.price = price;
    v.isAvailable = available;
    return v;
}

// A row over a stored product holds exactly the group splitting makes of it, with the same ids and
// search fields read without making the products, for every kind of stored product.
TEST(StoredCatalogueRow, HoldsTheGroupSplittingMakesAndReadsItsIdsWithoutMakingIt)
{
    // The expected order is tea_m, tea_s, tea_l: the cheaper ones come first, and of the two at
    // 200 m precedes s although s is stored first. The fourth variant is the cheapest, but it is
    // not available and so is not listed.
    Product sizes = stored("tea", "G", 0);
    sizes.variations.combinedVariants = {variant("l", "Tea(Large)", 300), variant("s", "Tea(Small)", 200),
                                         variant("m", "Tea(Medium)", 200), variant("x", "Tea(Gone)", 100, false)};
    Product composite = stored("box", "CP", 0);
    composite.variations.combinedVariants = {variant("a", "Box(A)", 500)};
    Product rawSold = stored("flour", "RM", 90);
    rawSold.sellRawProductAsIndividual = true;
    rawSold.variations.combinedVariants = {variant("k", "Flour(1kg)", 90)}; // a raw item lists itself
    // The only variant is unavailable, and the product isn't listed in its place, so the group is
    // empty.
    Product noneAvailable = stored("soup", "G", 0);
    noneAvailable.variations.combinedVariants = {variant("b", "Soup(Bowl)", 150, false)};
    const std::vector<Product> catalogue{stored("naan", "G", 60), sizes, composite, rawSold, noneAvailable,
                                         stored("odd", "X", 10)};
    // The rows share this copy and refer to products inside it; splitting works on the separate
    // vector, so the two results are made independently.
    const auto snapshot = std::make_shared<const std::vector<Product>>(catalogue);
    const Product::ProductGroups groups = Product::splitAllVariantsIntoListPutIntoMap(catalogue, true);
    // Splitting gives one group per stored product in the same order, empty ones included, and the
    // loop relies on that to pair catalogue entry i with group i.
    ASSERT_EQ(groups.size(), catalogue.size());
    // A variant's id is its parent's id, "_" and its own, as in box_a, while naan and flour keep
    // theirs. The last two groups are empty: soup has nothing available, and odd has a type that
    // isn't listed.
    const std::vector<QStringList> expectedIds{{"naan"}, {"tea_m", "tea_s", "tea_l"}, {"box_a"}, {"flour"}, {}, {}};
    for (size_t i = 0; i < catalogue.size(); ++i) {
        // The reference goes into the snapshot and not the local catalogue, because the row is
        // given the snapshot to keep its product alive.
        const Product& source = (*snapshot)[i];
        SCOPED_TRACE(source.id.toStdString());
        const std::vector<Product>& group = groups[i].second;
        // The size is compared before empty groups are skipped, so it is also checked for products
        // that list nothing.
        ASSERT_EQ(Product::listingGroupSize(source), group.size());
        QStringList groupIds;
        for (const Product& p : group)
            groupIds << p.id;
        EXPECT_EQ(groupIds, expectedIds[i]);
        if (group.empty())
            continue;
        const PosCatalogueRow row(snapshot, source, source.id);
        EXPECT_EQ(row.size(), group.size());
        // The row is a list by the size of its group, not by having variants: box has one variant
        // and is a single tile, while tea with three is a list.
        EXPECT_EQ(row.isList, group.size() > 1);
        EXPECT_EQ(row.frontId(), group.front().id);
        // The ids and search fields are read before products() is called, so these checks run
        // while the row has not yet been asked for its products.
        const std::vector<Product::ListingEntry> entries = row.entries();
        ASSERT_EQ(entries.size(), group.size());
        for (size_t k = 0; k < group.size(); ++k) {
            EXPECT_EQ(entries[k].id, group[k].id);
            EXPECT_EQ(entries[k].baseCatalogProductName, group[k].baseCatalogProductName);
            EXPECT_EQ(entries[k].productName, group[k].productName);
            EXPECT_EQ(entries[k].code, group[k].code);
            EXPECT_TRUE(row.anyProductId([&](QStringView id) { return id == group[k].id; }));
        }
        if (Product::listsEachVariant(source)) { // a variant's product never goes by its parent's id
            EXPECT_FALSE(row.anyProductId([&](QStringView id) { return id == source.id; }));
        }
        // Now the row is asked for the products themselves, which must match the split group in
        // the same order.
        const std::vector<Product>& made = row.products();
        ASSERT_EQ(made.size(), group.size());
        for (size_t k = 0; k < group.size(); ++k) {
            EXPECT_EQ(made[k].id, group[k].id);
            EXPECT_EQ(made[k].sellingPrice, group[k].sellingPrice);
            EXPECT_EQ(made[k].productName, group[k].productName);
            // The stored products were given a quantity of 3, so 0 shows that it is reset and not
            // carried over from the catalogue.
            EXPECT_EQ(made[k].selectedQuantity.value(), 0);
        }
    }
}

} // namespace stored_rows
