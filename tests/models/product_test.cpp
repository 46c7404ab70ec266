/*
 * Pins the rules by which products, variants and option groups are read from JSON, written back,
 * copied and shown in a catalogue. The JSON tests feed short texts through readOk or readError and
 * look at the fields that come out. The catalogue tests build products with catalogueProduct,
 * split them into one product per variant, fold them back and check the stock and type labels. Two
 * conventions run through the cases: -1 stands for a price or alert that was not given, and a
 * variant product's id is the parent id, "_" and the variant id.
 */
#include "app/base/json/json_write.h"
#include "app/models/inventory.h"
#include "app/models/product.h"
#include "framework/clock.h"
#include "model_test_util.h"

using namespace modeltest;
using namespace jsonio;

namespace {

// Each row is read on its own and handed to its check. The rows hold the lenient fields, where a
// wrong type falls back to a default; the list at the end holds the strict ones, where it fails
// the whole read.
TEST(Product, ReadingRulesOfTheFields)
{
    struct Case {
        const char* json;
        std::function<void(const Product&)> check;
    };
    const Case cases[] = {
        {"{}",
         [](const Product& p) {
             // A missing selling or original price reads as -1 so that it stays apart from a real
             // price of 0, while a missing buying price or stock is simply 0.
             EXPECT_EQ(p.sellingPrice, -1);
             EXPECT_EQ(p.originalPrice, -1);
             EXPECT_EQ(p.buyingPrice, 0);
             EXPECT_EQ(p.stock, 0);
             // A missing alert is -1, but one that is present and unreadable, such as "abc" in the
             // next row, becomes 0. The two differ later: 0 is displayed as a threshold, -1 as
             // blank.
             EXPECT_EQ(p.lowInventoryAlert, -1);
             EXPECT_TRUE(p.isCurrentlyAvailable);
             EXPECT_FALSE(p.hasExpiryDate);
             EXPECT_EQ(p.selectedQuantity.value(), 0);
         }},
        {R"({"lowInventoryAlert": "abc"})", [](const Product& p) { EXPECT_EQ(p.lowInventoryAlert, 0); }},
        {R"({"lowInventoryAlert": "12"})", [](const Product& p) { EXPECT_EQ(p.lowInventoryAlert, 12); }},
        {R"({"lowInventoryAlert": 7.9})", [](const Product& p) { EXPECT_EQ(p.lowInventoryAlert, 7); }},
        {R"({"stock": "15"})", [](const Product& p) { EXPECT_EQ(p.stock, 15); }},
        {R"({"stock": "x"})", [](const Product& p) { EXPECT_EQ(p.stock, 0); }},
        {R"({"quantity": 3})", [](const Product& p) { EXPECT_EQ(p.selectedQuantity.value(), 3); }},
        {R"({"requiredQuantity": 2})", [](const Product& p) { EXPECT_EQ(p.selectedQuantity.value(), 2); }},
        {R"({"initialOrderQty": "4"})", [](const Product& p) { EXPECT_EQ(p.initialOrderQty, 4); }},
        {R"({"initialOrderQty": 2.0})", [](const Product& p) { EXPECT_EQ(p.initialOrderQty, 0); }},
        {R"({"isTimeDealProduct": "true"})", [](const Product& p) { EXPECT_FALSE(p.isTimeDealProduct); }},
        {R"({"imageUrls": " a.png "})", [](const Product& p) { EXPECT_EQ(p.imageUrls, QStringList{"a.png"}); }},
        {R"({"imageUrls": ["a.png", ""]})", [](const Product& p) { EXPECT_EQ(p.imageUrls, QStringList{"a.png"}); }},
        {R"({"imageUrls": ""})", [](const Product& p) { EXPECT_TRUE(p.imageUrls.isEmpty()); }},
        {R"({"subCategory": 5})",
         [](const Product& p) {
             // A subCategory of the wrong type reads like an empty one, and an empty one still
             // counts as available.
             EXPECT_TRUE(p.subCategory.id.isEmpty());
             EXPECT_TRUE(p.subCategory.isAvailable);
         }},
        {R"({"optionGroups": [1], "productName": "Tea"})",
         [](const Product& p) {
             // One element that is not an object empties the option groups, yet the rest of the
             // product is still read. In fixedItems the same mistake fails the product, as the
             // list of bad inputs shows.
             EXPECT_TRUE(p.optionGroups.empty());
             EXPECT_EQ(p.productName, "Tea");
         }},
        {R"({"fixedItems": [{"id": "p9"}, {"id": "p8", "productName": "Fries"}]})",
         [](const Product& p) {
             // Fixed items are read as products themselves, so an absent price in one is -1 here
             // too. The size is asserted first because the lines after it index the list.
             ASSERT_EQ(p.fixedItems.size(), 2u);
             EXPECT_EQ(p.fixedItems[0].id, "p9");
             EXPECT_EQ(p.fixedItems[0].sellingPrice, -1);
             EXPECT_EQ(p.fixedItems[1].productName, "Fries");
         }},
        {R"({"specialInstructions": 5})", [](const Product& p) { EXPECT_EQ(p.specialInstructions, "5"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(readOk<Product>(c.json));
    }
    // No fallback applies to these: a fraction in orderIndex, a number or a list where an object
    // belongs, or text for a flag is reported as an error. Note that isTimeDealProduct with the
    // text "true" is in the lenient table instead and reads as false.
    for (const char* bad : {R"({"orderIndex": 1.5})", R"({"rating": 3})", R"({"variations": []})", R"({"fixedItems": [3]})",
                            R"({"productName": 3})", R"({"sellOnline": "yes"})"})
        EXPECT_FALSE(readError<Product>(bad).isEmpty()) << bad;
}

TEST(Product, WriterKeepsItsKeysAndCopiesKeepTheMissingExpiryDate)
{
    const Product p = Product::empty();
    const Object m = p.toMap();
    // Adding or dropping a key in toMap means changing this count on purpose.
    EXPECT_EQ(m.size(), 57u);
    EXPECT_TRUE(m.at("reservationRules").is_null());
    EXPECT_TRUE(m.at("timeDealSchedule").is_null());
    EXPECT_EQ(m.at("sellingPrice").as_int64(), -1);
    // Position 30, counted from zero, pins where a key is written and not just that it exists, so
    // keys inserted before shelfNumber break this line.
    EXPECT_EQ(std::next(m.begin(), 30)->key(), "shelfNumber");

    // A product read without an expiry date keeps saying so through every copy.
    // Its map says so too: an update sent from a copy never gives it an expiry of today.
    const Product read = readOk<Product>(R"({"id": "p1"})");
    EXPECT_TRUE(read.toMap().at("expiryDate").is_null());
    EXPECT_TRUE(read.clone().toMap().at("expiryDate").is_null());
    EXPECT_FALSE(read.clone().hasExpiryDate);
    // Cloning twice catches a flag that the first copy carries over but the second one works out
    // afresh.
    EXPECT_FALSE(read.clone().clone().hadExpiryDateOnLoad);
    const Product dated = readOk<Product>(R"({"id": "p1", "expiryDate": "2026-01-01T00:00:00Z"})");
    EXPECT_TRUE(dated.clone().hasExpiryDate);
    EXPECT_EQ(dated.clone().expiryDate, QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));

    // A clone shares no observable with its source.
    Product a = readOk<Product>(R"({"selectedQuantity": 2})");
    Product b = a.clone();
    b.selectedQuantity.set(5);
    EXPECT_EQ(a.selectedQuantity.value(), 2);
}

// The back end's product form, with variations and option groups, survives a round trip.
TEST(Product, RoundTripOfACatalogueProduct)
{
    // The raw string needs the J delimiter because the JSON holds "Tea(Small)", whose closing
    // bracket and quote would end a plain R"( literal early.
    const Product p =
        readOk<Product>(R"J({"id": "p1", "productName": "Tea", "productType": "G", "status": "01", "sellingPrice": 300,
        "createdDate": {"_seconds": 1740823200}, "subCategory": {"subCategoryId": " s1 ", "name": "Hot"},
        "rating": {"totalVoters": 2, "totalRating": 9, "star5": 1},
        "variations": {"combinedVariants": [{"id": "v1", "title": "Tea", "combinedTitle": "Tea(Small)", "price": "250",
                                             "stock": 3.9, "lowInventoryAlert": 2, "compositeProducts": [{"productId": "m1", "quantity": 2}],
                                             "optionGroups": [{"id": "g", "options": [{"id": "o", "price": 10}]}]}]},
        "optionGroups": [{"id": "g1", "title": "Milk", "selectionType": "multiple", "maxSelection": 2,
                          "options": [{"id": "o1", "name": "Oat", "price": 40, "productId": "m2_v3", "inventoryType": 7}]}],
        "reservationRules": {"minPartySize": 2},
        "isTimeDealProduct": true,
        "timeDealSchedule": {"startDate": "2025-03-01", "endDate": "2025-03-31",
                             "days": [{"day": "friday", "enabled": true, "fromTime": "9:5", "toTime": "23:59"}]}})J");
    // The two written forms are compared, not the input with the output, since reading already
    // normalises: the price "250" becomes 250, stock 3.9 becomes 3 and " s1 " loses its blanks. A
    // second read and write must then change nothing.
    const Object first = p.toMap();
    const Product back = readOk<Product>(first);
    EXPECT_EQ(toJsonText(first), toJsonText(back.toMap()));
    const CombinedVariant& v = back.variations.combinedVariants.at(0);
    EXPECT_EQ(v.price, 250);
    EXPECT_EQ(v.stock, 3);
    EXPECT_EQ(v.optionGroups.at(0).options.at(0).price, 10);
    // A numeric inventory type is accepted and kept as text.
    EXPECT_EQ(back.optionGroups.at(0).options.at(0).inventoryType, "7");
    EXPECT_EQ(back.subCategory.id, "s1");
    EXPECT_DOUBLE_EQ(back.rating.average, 9.0);
    EXPECT_EQ(back.reservationRules->minPartySize, 2);
    // The window was given as "9:5"; hours and minutes are padded to two digits.
    EXPECT_EQ(back.timeDealSchedule->dayWindow("friday").fromTime, "09:05");
}

// Same split as for products: most fields fall back, while a wrong type for isAvailable fails the
// read. The numbers in each row are the expected alert, selected quantity and count of option
// groups.
TEST(ProductVariations, VariantReadingRules)
{
    struct Case {
        const char* json;
        int64_t lowAlert;
        int64_t quantity;
        size_t groups;
    };
    // The selected quantity may come from either "quantity" or "value". A bad optionGroups entry,
    // such as an id that is a number, leaves no groups but is not an error for the variant.
    const Case cases[] = {
        {"{}", -1, 0, 0},
        {R"({"lowInventoryAlert": "abc"})", 0, 0, 0},
        {R"({"lowInventoryAlert": 3.9})", 3, 0, 0},
        {R"({"quantity": 2})", -1, 2, 0},
        {R"({"value": "4"})", -1, 4, 0},
        {R"({"optionGroups": "x"})", -1, 0, 0},
        {R"({"optionGroups": [{"id": 5}]})", -1, 0, 0},
        {R"({"optionGroups": [{"id": "g"}]})", -1, 0, 1},
    };
    for (const auto& c : cases) {
        const auto v = readOk<CombinedVariant>(c.json);
        EXPECT_EQ(v.lowInventoryAlert, c.lowAlert) << c.json;
        EXPECT_EQ(v.selectedQuantity.value(), c.quantity) << c.json;
        EXPECT_EQ(v.optionGroups.size(), c.groups) << c.json;
    }
    // Text with a fraction is not truncated to 12 but gives 0, unlike the alert given as the
    // number 3.9, which becomes 3.
    EXPECT_EQ(readOk<CombinedVariant>(R"({"price": "12.5"})").price, 0);
    EXPECT_FALSE(readError<CombinedVariant>(R"({"isAvailable": "no"})").isEmpty());

    // A copy shares the quantity observable with its source.
    const CombinedVariant source = readOk<CombinedVariant>(R"({"id": "v"})");
    CombinedVariant copy = CombinedVariant::copy(source);
    // This is unlike Product::clone, so setting a quantity on such a copy also changes the variant
    // it came from.
    copy.selectedQuantity.set(3);
    EXPECT_EQ(source.selectedQuantity.value(), 3);

    CombinedVariant priced = readOk<CombinedVariant>(
        R"({"price": 500, "optionGroups": [{"options": [{"price": 50, "isSelected": true}, {"price": 0, "isSelected": true}, {"price": 70}]}]})");
    // 500 for the variant plus the selected options 50 and 0 makes 550; the option at 70 is not
    // selected and adds nothing.
    EXPECT_EQ(priced.getTotalPriceWithOptions(), 550);
}

TEST(ProductVariations, OlderFormatExpandsIntoCombinations)
{
    // Returns the combined titles next to the variations, so that order and number can be compared
    // in one step. The status must stay ok in every call, including the one with a malformed
    // entry.
    auto read = [](const char* json, const char* id, const char* name) {
        ReadStatus st;
        auto v = ProductVariations::fromMap(obj(json), id, name, st);
        EXPECT_TRUE(st.ok());
        QStringList titles;
        for (const auto& c : v.combinedVariants)
            titles.append(c.combinedTitle);
        return std::make_pair(titles, v);
    };
    // An empty combinedVariants list counts as absent, so the older format is used. The option
    // text is cut at commas, trimmed and stripped of blank parts: " Small ,Large ,, " leaves two
    // values.
    auto [titles, v] =
        read(R"({"combinedVariants": [], "productVariations": [{"optionValue": " Small ,Large ,, "}]})", "p1", "Tea");
    EXPECT_EQ(titles, QStringList({"Tea(Small)", "Tea(Large)"}));
    EXPECT_EQ(v.combinedVariants[0].title, "Tea");
    // The id is computed from the product id and the combined title, so expanding the same stored
    // product again yields the same ids and references to them keep working.
    EXPECT_EQ(v.combinedVariants[0].id, ProductVariations::legacyVariantId("p1", "Tea(Small)"));
    EXPECT_TRUE(v.combinedVariants[0].id.startsWith("lv_"));
    EXPECT_NE(v.combinedVariants[0].id, v.combinedVariants[1].id);
    // A variant nobody dated has no expiry, in memory and in its map: a new variant, or one
    // expanded from the older format, is never saved as expiring the day it was made.
    for (const CombinedVariant& made : {v.combinedVariants[0], CombinedVariant::empty()}) {
        EXPECT_FALSE(made.expiryDate.isValid());
        EXPECT_TRUE(made.toMap().at("expiryDate").is_null());
        EXPECT_TRUE(made.createdDate.isValid());
    }

    // Two options with two values each give 2 x 2 = 4 combinations. The first option varies
    // slowest, and an empty product name is replaced by "Product".
    EXPECT_EQ(read(R"({"productVariations": [{"optionValue": "Small, Large"}, {"optionValue": "Red, Blue"}]})", "p", "").first,
              QStringList({"Product(Small/Red)", "Product(Small/Blue)", "Product(Large/Red)", "Product(Large/Blue)"}));
    // One entry that is not an object discards the whole expansion, "Small" included, rather than
    // giving a partial set of variants.
    EXPECT_TRUE(read(R"({"productVariations": [{"optionValue": "Small"}, "x"]})", "p", "T").first.isEmpty());
    // Variants already stored in the newer format win, and the older entries beside them are
    // ignored.
    EXPECT_EQ(read(R"({"combinedVariants": [{"id": "v", "combinedTitle": "Own"}], "productVariations": [{"optionValue": "S"}]})",
                   "p", "T")
                  .first,
              QStringList({"Own"}));
}

// Builds a product from tuples of variant id, price, combined title and availability.
Product catalogueProduct(const char* id, const char* type,
                         std::initializer_list<std::tuple<const char*, int64_t, const char*, bool>> variants)
{
    Product p = Product::empty();
    p.id = id;
    p.productName = "Tea";
    p.productType = type;
    // The splitters filter on status, and an empty one would make
    // splitAllVariantsIntoListPutIntoMap return nothing.
    p.status = "01";
    // Kept different from the variants' stock, so a test can tell whether a figure came from the
    // product or from a variant.
    p.stock = 50;
    for (const auto& [vid, price, title, available] : variants) {
        CombinedVariant v = CombinedVariant::empty();
        v.id = vid;
        v.price = price;
        v.combinedTitle = title;
        v.isAvailable = available;
        // Derives a distinct stock from the price, so 300 gives 3 and 200 gives 2.
        v.stock = price / 100;
        p.variations.combinedVariants.push_back(v);
    }
    return p;
}

TEST(ProductCatalogue, SplittingIntoVariantProducts)
{
    const Product tea = catalogueProduct(
        "p1", "G", {{"v1", 300, "C", true}, {"v2", 200, "B", true}, {"v3", 200, "A", true}, {"v4", 100, "Z", false}});
    // With true as the second argument the unavailable v4 is left out, so four variants give three
    // products, ordered by price and then by title: A and B at 200, then C at 300.
    const auto groups = Product::splitAllVariantsIntoListPutIntoMap({tea}, true);
    ASSERT_EQ(groups.size(), 1u);
    const auto& list = groups[0].second;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].productName, "A");
    EXPECT_EQ(list[1].productName, "B");
    // The combined title becomes the product's name, while the parent's name stays in
    // baseCatalogProductName and is what the listing search uses.
    EXPECT_EQ(list[0].id, "p1_v3");
    EXPECT_EQ(list[0].baseCatalogProductName, "Tea");
    EXPECT_EQ(list[0].posListingSearchName(), "Tea");
    // This is the stock of v3, 200 / 100, and not the 50 of the parent.
    EXPECT_EQ(list[0].stock, 2);
    ASSERT_EQ(list[0].variations.combinedVariants.size(), 1u);
    // The ids trade places: the product is now p1_v3 and its single variant carries the parent's
    // id.
    EXPECT_EQ(list[0].variations.combinedVariants[0].id, "p1");
    EXPECT_EQ(tea.variations.combinedVariants.size(), 4u); // input unchanged
}

TEST(ProductCatalogue, AvailableVariantsCheapestFirst)
{
    const Product tea = catalogueProduct(
        "p1", "G", {{"v1", 300, "C", true}, {"v2", 200, "B", true}, {"v3", 200, "A", true}, {"v4", 100, "Z", false}});
    QStringList ids;
    for (const CombinedVariant& v : tea.availableCombinedVariantsSortedByPrice())
        ids << v.id;
    // v4 is the cheapest but not available; v2 and v3 tie on price and go by title.
    EXPECT_EQ(ids, (QStringList{"v3", "v2", "v1"}));
    // Having no available variant and having no variants at all both give an empty list.
    EXPECT_TRUE(catalogueProduct("p2", "G", {{"x", 1, "X", false}}).availableCombinedVariantsSortedByPrice().empty());
    EXPECT_TRUE(catalogueProduct("p3", "G", {}).availableCombinedVariantsSortedByPrice().empty());
}

TEST(ProductCatalogue, VariantProductsFoldBackIntoTheirParents)
{
    const Product tea = catalogueProduct(
        "p1", "G", {{"v1", 300, "C", true}, {"v2", 200, "B", true}, {"v3", 200, "A", true}, {"v4", 100, "Z", false}});
    const auto list = Product::splitAllVariantsIntoListPutIntoMap({tea}, true)[0].second;
    ASSERT_EQ(list.size(), 3u);

    Product plain = catalogueProduct("s1", "G", {});
    Product plainAgain = plain.clone();
    plainAgain.productName = "Second";
    // The two variant products of p1 are passed apart, with s1 between them, to show that they
    // still meet in one parent, placed where the first of them stood.
    const auto parents = Product::revertAllVarientsWithItsParentProduct({list[0], plain, list[1], plainAgain});
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[0].id, "p1");
    EXPECT_EQ(parents[0].productName, "Tea");
    EXPECT_EQ(parents[0].selectedQuantity.value(), 0);
    ASSERT_EQ(parents[0].variations.combinedVariants.size(), 2u);
    struct Expected {
        const char* id;
        const char* title;
        int64_t price;
    };
    // The parent is rebuilt from what is passed in: v1 was split off but not handed over, so it is
    // missing here. Variants follow the input order and get back their own ids, titles and prices.
    const Expected expected[] = {{"v3", "A", 200}, {"v2", "B", 200}};
    for (size_t i = 0; i < 2; ++i) {
        const CombinedVariant& v = parents[0].variations.combinedVariants[i];
        EXPECT_EQ(v.id, expected[i].id) << i;
        EXPECT_EQ(v.combinedTitle, expected[i].title) << i;
        EXPECT_EQ(v.price, expected[i].price) << i;
        EXPECT_FALSE(v.discountAppliedUsingPromo.value()) << i;
    }
    // A product that is not a variant product keeps its place; a later copy of its id replaces it.
    EXPECT_EQ(parents[1].id, "s1");
    EXPECT_EQ(parents[1].productName, "Second");

    // A variant id holding "_" comes back whole.
    const Product odd = catalogueProduct("p2", "G", {{"size_large", 300, "L", true}});
    // The combined id is p2_size_large, so cutting it at the last "_" would wrongly give the
    // variant "large". Ids made by legacyVariantId begin with "lv_" and depend on the same rule.
    const auto folded =
        Product::revertAllVarientsWithItsParentProduct(Product::splitAllVariantsIntoListPutIntoMap({odd}, false)[0].second);
    ASSERT_EQ(folded.size(), 1u);
    EXPECT_EQ(folded[0].id, "p2");
    ASSERT_EQ(folded[0].variations.combinedVariants.size(), 1u);
    EXPECT_EQ(folded[0].variations.combinedVariants[0].id, "size_large");
}

TEST(ProductCatalogue, OneCopyPerVariantByProductId)
{
    const Product two = catalogueProduct("c2", "CP", {{"a", 100, "A", true}, {"b", 200, "B", false}});
    const Product raw = catalogueProduct("r1", "RM", {});
    const Product plain = catalogueProduct("g1", "G", {});
    // Here the copies keep the product's own id, unlike the p1_v3 form of the other splitter, and
    // entries come in the order in which ids first appear. The raw product is passed twice on
    // purpose.
    const auto single =
        Product::splitAllVarientsToSingleProductAndReturnMap({two, raw, catalogueProduct("x", "", {}), plain, raw});
    struct Expected {
        const char* id;
        QStringList variantIds; // one entry per copy, "" for a copy without variants
    };
    const Expected expected[] = {
        {"c2", {"a", "b"}}, // the unavailable variant too
        {"r1", {"", ""}},   // a repeated id adds to its entry
        {"x", {}},          // a product without a type has an empty entry
        {"g1", {""}},
    };
    // Must be an assertion, because the loop uses the same index for both lists.
    ASSERT_EQ(single.size(), std::size(expected));
    for (size_t i = 0; i < single.size(); ++i) {
        EXPECT_EQ(single[i].first, expected[i].id) << i;
        QStringList got;
        for (const Product& copy : single[i].second) {
            EXPECT_EQ(copy.id, expected[i].id) << i;
            EXPECT_LE(copy.variations.combinedVariants.size(), 1u) << i;
            // A null QString compares equal to the empty text in the expected list, so it can
            // stand for a copy without variants.
            got << (copy.variations.combinedVariants.empty() ? QString() : copy.variations.combinedVariants[0].id);
        }
        EXPECT_EQ(got, expected[i].variantIds) << i;
    }
    EXPECT_EQ(two.variations.combinedVariants.size(), 2u); // input unchanged
}

TEST(ProductCatalogue, LowStockAlertTexts)
{
    // Typed text must be a whole number of zero or more once trimmed; everything else means no
    // alert. So "1.5" is refused, whereas a fraction in JSON is truncated.
    const std::pair<const char*, int64_t> typed[] = {{" 12 ", 12}, {"0", 0}, {"-3", -1}, {"1.5", -1},
                                                     {"", -1},     {"  ", -1}, {"abc", -1}};
    for (const auto& [text, value] : typed)
        EXPECT_EQ(Product::parseLowInventoryAlertFromInput(QString::fromLatin1(text)), value) << text;

    // The display is the reverse of the parsing: -1 shows as blank, and blank parses to -1 again,
    // while 0 stays visible.
    const std::pair<int64_t, const char*> shown[] = {{-1, ""}, {0, "0"}, {7, "7"}};
    for (const auto& [alert, text] : shown) {
        Product p = Product::empty();
        p.lowInventoryAlert = alert;
        EXPECT_EQ(p.lowInventoryAlertDisplayText(), QString::fromLatin1(text)) << alert;
    }

    std::vector<CombinedVariant> vs(3, CombinedVariant::empty());
    vs[0].id = "a";
    vs[0].lowInventoryAlert = 5;
    vs[1].id = "b";
    vs[1].lowInventoryAlert = -1;
    vs[2].id = "c";
    vs[2].lowInventoryAlert = 8;
    struct Case {
        QHash<QString, int64_t> drafts;
        const char* summary;
    };
    // Drafts override the stored alert by variant id. With b drafted to 0 and a to -1 the stored
    // "5, , 8" becomes ", 0, 8": a variant without an alert keeps its empty slot, so positions
    // still match the variants. A draft for an unknown id changes nothing.
    const Case cases[] = {
        {{}, "5, , 8"},
        {{{"c", 3}}, "5, , 3"},
        {{{"b", 0}, {"a", -1}}, ", 0, 8"},
        {{{"zz", 4}}, "5, , 8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Product::formatVariationLowAlertSummary(vs, c.drafts), QString::fromLatin1(c.summary)) << c.summary;
    EXPECT_EQ(Product::formatVariationLowAlertSummary({}, {{"a", 1}}), QString());
}

TEST(ProductCatalogue, SplittersByTypeAndStatus)
{
    const Product allOff = catalogueProduct("g", "G", {{"v", 100, "A", false}});
    // The product keeps its entry and just the list inside it is empty. A product refused for its
    // type or status, as below, has no entry at all.
    EXPECT_TRUE(Product::splitAllVariantsIntoListPutIntoMap({allOff}, true).at(0).second.empty());
    EXPECT_TRUE(Product::splitAllVarientsAsIndividualProduct({allOff}, false, InventoryInfo()).empty());

    Product raw = catalogueProduct("r", "RM", {});
    // Raw products stay out of the split until sellRawProductAsIndividual is set.
    EXPECT_TRUE(Product::splitAllVariantsIntoListPutIntoMap({raw}, true).empty());
    raw.sellRawProductAsIndividual = true;
    EXPECT_EQ(Product::splitAllVariantsIntoListPutIntoMap({raw}, true).at(0).second.size(), 1u);

    // Blanks around the status are ignored, and "Active" and "01" both pass; an empty status does
    // not.
    for (const auto& [status, passes] :
         std::vector<std::pair<QString, bool>>{{" Active ", true}, {"01", true}, {"02", false}, {"", false}}) {
        Product p = catalogueProduct("s", "G", {});
        p.status = status;
        EXPECT_EQ(Product::splitAllVariantsIntoListPutIntoMap({p}, true).size(), passes ? 1u : 0u) << status.toStdString();
    }

    Product composite = catalogueProduct("c", "CP", {});
    InventoryInfo inventory;
    InventoryInfoData d = InventoryInfoData::empty();
    d.totalQuantity = 9;
    inventory.insert("c", d);
    // The flag set to true drops the composite product; with false it is kept.
    EXPECT_TRUE(Product::splitAllVarientsAsIndividualProduct({composite}, true, inventory).empty());
    const auto individual = Product::splitAllVarientsAsIndividualProduct({composite}, false, inventory);
    ASSERT_EQ(individual.size(), 1u);
    // The 9 comes from the inventory entry under the product's id and replaces the 50 set by
    // catalogueProduct.
    EXPECT_EQ(individual[0].stock, 9);
}

TEST(ProductCatalogue, StockAndTypePills)
{
    const PosCatalogView on{true, {}}, off{false, {}};
    struct Case {
        int64_t stock, alert;
        const char* label;
    };
    // Out of stock is decided first, so -2 with an alert of 5 is not "Low". The alert is
    // inclusive, as 5 against 5 is low. With an alert of -1 or 0, stock above zero is never low.
    const Case cases[] = {{0, -1, "Out of stock"}, {-2, 5, "Out of stock"}, {3, 5, "Low: 3"},  {5, 5, "Low: 5"},
                          {5, 4, "Stock: 5"},      {5, -1, "Stock: 5"},     {1, 0, "Stock: 1"}};
    for (const auto& c : cases) {
        Product p = catalogueProduct("p", "G", {});
        p.stock = c.stock;
        p.lowInventoryAlert = c.alert;
        // The fallback text turns a missing label into a readable mismatch instead of reading an
        // empty optional.
        EXPECT_EQ(p.posStockPillLabel(on).value_or("none"), c.label) << c.stock << "/" << c.alert;
        EXPECT_FALSE(p.posStockPillLabel(off).has_value());
    }
    // A composite product gets no stock label even though its stock is 50.
    EXPECT_FALSE(catalogueProduct("c", "CP", {}).posStockPillLabel(on).has_value());

    Product a = catalogueProduct("a", "G", {}), b = a;
    a.stock = 2;
    b.stock = 9;
    // Several products behind one listing show their lowest and highest stock as a range. The dash
    // is not ASCII, hence fromUtf8.
    EXPECT_EQ(*Product::posStockPillLabelForListingItem(std::vector<Product>{a, b}, on), QString::fromUtf8("Stock: 2\u20139"));
    a.stock = b.stock = 0;
    EXPECT_EQ(*Product::posStockPillLabelForListingItem(std::vector<Product>{a, b}, on), "Out of stock");
    EXPECT_TRUE(Product::posStockPillIsOutForListingItem(std::vector<Product>{a, b}, on));

    Product deal = catalogueProduct("d", "G", {});
    // A single fixed item is enough to be labelled a deal, whereas option groups alone give no
    // label.
    deal.fixedItems.push_back(Product::empty());
    EXPECT_EQ(deal.posCatalogTypePillLabel(QTimeZone::utc()).value_or("none"), "Deal");
    Product options = catalogueProduct("o", "G", {});
    options.optionGroups.push_back(OptionGroup::empty());
    EXPECT_FALSE(options.posCatalogTypePillLabel(QTimeZone::utc()).has_value());
    EXPECT_EQ(catalogueProduct("r", "RM", {}).posCatalogTypePillLabel(QTimeZone::utc()).value_or("none"), "Raw Item");
    EXPECT_EQ(catalogueProduct("c", "CP", {{"v", 1, "x", true}}).posCatalogTypePillLabel(QTimeZone::utc()).value_or("none"),
              "Composite/Variation");
    EXPECT_EQ(catalogueProduct("c", "G", {{"v", 1, "x", true}}).orderInventoryTypePillLabel().value_or("none"), "Variation");
}

TEST(ProductCatalogue, DiscountsAndAlertTooltip)
{
    // Columns are selling price, original price, amount and percentage. A selling price above the
    // original gives 0 rather than a negative discount, and a selling price of 0 gives none
    // either. For 1 against 3 the amount is 2, and 2 / 3 = 66.7 rounds to 67.
    const std::tuple<int64_t, int64_t, int64_t, int64_t> cases[] = {
        {80, 100, 20, 20}, {100, 80, 0, 0}, {0, 100, 0, 0}, {1, 3, 2, 67}};
    for (const auto& [selling, original, amount, pct] : cases) {
        Product p = Product::empty();
        p.sellingPrice = selling;
        p.originalPrice = original;
        EXPECT_EQ(p.productDiscountAmount(), amount);
        EXPECT_EQ(p.productDiscountPercentage(), pct);
    }

    std::vector<CombinedVariant> vs(3, CombinedVariant::empty());
    vs[0].id = "a";
    vs[0].lowInventoryAlert = 5;
    vs[1].id = "b";
    vs[2].id = "c";
    vs[2].displayName = " Large ";
    // The last variant was given no alert, so a dash stands in its place, and its display name
    // loses the trailing blank.
    EXPECT_TRUE(Product::formatVariationLowAlertTooltip(vs).endsWith(QString::fromUtf8("Large: \u2014")));
}

TEST(OptionItem, StockPillOfALinkedVariant)
{
    Product p1 = catalogueProduct("p1", "G", {{"small", 300, "S", true}});
    p1.lowInventoryAlert = 5;
    Product cp = catalogueProduct("c1", "CP", {});
    // The lookup returns pointers into the local products, which must outlive the view, and null
    // for an unknown id. Because p1 is captured by reference, the stock changed inside the loop is
    // seen through it.
    PosCatalogView pos{true, [&](const QString& id) -> const Product* {
                           if (id == "p1")
                               return &p1;
                           if (id == "c1")
                               return &cp;
                           return nullptr;
                       }};
    struct Case {
        const char* productId;
        int64_t variantStock;
        const char* label;
        bool low, out;
    };
    // For p1_small the variant's stock is compared with the product's alert of 5, so 3 is low and
    // 9 is not. An unknown or empty variant part falls back to the product's own stock of 50. Low
    // and out exclude each other.
    const Case cases[] = {
        {"p1_small", 3, "Low: 3", true, false},       {"p1_small", 9, "Stock: 9", false, false},
        {"p1_small", 0, "Out of stock", false, true}, {"p1_small", -2, "Out of stock", false, true},
        {"p1_large", 3, "Stock: 50", false, false},   {"p1_", 3, "Stock: 50", false, false},
    };
    for (const auto& c : cases) {
        p1.variations.combinedVariants[0].stock = c.variantStock;
        OptionItem o;
        o.productId = c.productId;
        SCOPED_TRACE(c.productId);
        EXPECT_EQ(o.posOptionStockPillLabel(pos).value_or("none"), c.label);
        EXPECT_EQ(o.posOptionStockPillIsLow(pos), c.low);
        EXPECT_EQ(o.posOptionStockPillIsOut(pos), c.out);
    }
    // When the lookup finds no product, the option's own stock is shown.
    OptionItem unknown;
    unknown.productId = "zz";
    unknown.stock = 4;
    EXPECT_EQ(unknown.posOptionStockPillLabel(pos).value_or("none"), "Stock: 4");
    EXPECT_FALSE(unknown.posOptionStockPillIsLow(pos));
    OptionItem composite;
    composite.productId = "c1";
    EXPECT_FALSE(composite.posOptionStockPillLabel(pos).has_value());
    // With enforcement off even that fallback label disappears.
    pos.stockEnforced = false;
    EXPECT_FALSE(unknown.posOptionStockPillLabel(pos).has_value());
}

TEST(OptionGroup, ReadingAndTitles)
{
    const auto g = readOk<OptionGroup>(R"({"title": "Extras"})");
    EXPECT_EQ(g.selectionType, "single");
    EXPECT_TRUE(g.isVisible);
    // The price must be an integer in the JSON itself: 50.0 is refused although its value is
    // whole, and minSelection follows the same rule.
    EXPECT_FALSE(readError<OptionItem>(R"({"price": 50.0})").isEmpty());
    EXPECT_EQ(readOk<OptionItem>(R"({"price": 50})").price, 50);
    EXPECT_FALSE(readError<OptionGroup>(R"({"minSelection": 1.0})").isEmpty());
    OptionItem o;
    o.name = "Cheese";
    // A display name of blanks counts as missing and the name is used. One with text is returned
    // as it is, with its leading blank kept.
    o.displayName = "  ";
    EXPECT_EQ(o.displayTitle(), "Cheese");
    o.displayName = " Extra cheese";
    EXPECT_EQ(o.displayTitle(), " Extra cheese");
    // With the first argument true the result is "variation" for type G but empty for the
    // composite type; with false the product type is passed through.
    EXPECT_EQ(OptionItem::inventoryTypeFor(true, "CP"), "");
    EXPECT_EQ(OptionItem::inventoryTypeFor(true, "G"), "variation");
    EXPECT_EQ(OptionItem::inventoryTypeFor(false, "RM"), "RM");
}

} // namespace
