/*
 * Checks how a menu analysis answer in JSON becomes a MenuAnalysisResult, and what that result
 * offers afterwards. Reading goes through readOk where it has to succeed, and through readRecord
 * where the outcome or the error text is itself under test. The later tests build products,
 * variants and results in memory or from short JSON and pin the derived values: catalogue type,
 * whole prices, titles, the sub-category fallback and fitness for import. The tests share no
 * mutable state, so their order does not matter.
 */
#include "app/base/json/json_write.h"
#include "app/models/menu_analysis.h"
#include "model_test_util.h"

#include <QtCore/QTimeZone>

using namespace modeltest;
using namespace jsonio;

namespace {

// The first product sets its flags against the reader's defaults and carries fractional prices;
// the second has a name and nothing else. One document so covers filled and absent fields. The
// Small variant and the Lemon option also leave out fields that their neighbours have.
constexpr const char* kFullMenu = R"({"menuAnalysis": {
    "restaurantName": "Blue Door", "analysisDate": "2025-03-01T10:00:00.000Z", "totalProducts": 2,
    "products": [
      {"productName": "Tea", "displayName": "Masala Tea", "description": "Spiced", "basePrice": 449.5,
       "productType": "compositeProduct", "category": "Drinks", "subCategory": "Hot",
       "hasVariations": true,
       "variations": {"variationTypes": [{"type": "Size", "values": ["Small", "Large"]}],
                      "variants": [{"combination": "Small", "price": 350},
                                   {"combination": "Large", "displayName": "Big one", "price": 420.25,
                                    "description": "Half litre"}]},
       "hasOptionGroups": true,
       "optionGroups": [{"title": "Extras", "description": "Pick any", "isRequired": true,
                         "selectionType": "multiple", "minSelection": 1, "maxSelection": 3,
                         "options": [{"name": "Honey", "price": 20.5, "description": "Local", "isDefault": true},
                                     {"name": "Lemon"}]}],
       "images": ["a.png", "b.png"], "sellOnline": false, "taxApplied": true,
       "isCurrentlyAvailable": false, "isSynced": true, "syncedProductId": "p-7"},
      {"productName": "Bun"}
    ]}})";

// Reads the fixture, writes it with toMap and reads that map again. The first pass pins the
// reader, the second shows that writer and reader agree.
TEST(MenuAnalysis, FullMenuReadsAndSurvivesItsOwnWriter)
{
    const auto first = readOk<MenuAnalysisResult>(kFullMenu);
    // The lines below index products[0] and products[1], so a wrong count has to end the test here
    // and not merely be reported.
    ASSERT_EQ(first.products.size(), 2u);
    EXPECT_EQ(first.restaurantName, "Blue Door");
    EXPECT_EQ(first.analysisDate, QDateTime(QDate(2025, 3, 1), QTime(10, 0), QTimeZone::utc()));
    EXPECT_EQ(first.totalProducts, 2);
    EXPECT_FALSE(first.error.has_value());

    const AIProductData& tea = first.products[0];
    EXPECT_EQ(tea.displayName, "Masala Tea");
    // The raw value counts ten-thousandths: 449.5 * 10000 = 4495000, and 420.25 below gives
    // 4202500. Comparing raw integers keeps floating point out of the expectation.
    EXPECT_EQ(tea.basePrice, Decimal::fromRaw(4495000));
    EXPECT_EQ(tea.subCategory, "Hot");
    ASSERT_TRUE(tea.variations.has_value());
    ASSERT_EQ(tea.variations->variants.size(), 2u);
    EXPECT_EQ(tea.variations->variationTypes[0].values, QStringList({"Small", "Large"}));
    EXPECT_EQ(tea.variations->variants[1].price, Decimal::fromRaw(4202500));
    EXPECT_EQ(tea.variations->variants[1].description, "Half litre");
    ASSERT_EQ(tea.optionGroups.size(), 1u);
    const AIOptionGroupData& extras = tea.optionGroups[0];
    EXPECT_EQ(extras.selectionType, "multiple");
    EXPECT_EQ(extras.maxSelection, 3);
    ASSERT_EQ(extras.options.size(), 2u);
    EXPECT_EQ(extras.options[0].price, Decimal::fromRaw(205000));
    EXPECT_TRUE(extras.options[0].isDefault);
    // Lemon has no description in the JSON, and the reader keeps that as an absent value, which is
    // not the same as an empty text.
    EXPECT_FALSE(extras.options[1].description.has_value());
    EXPECT_EQ(tea.images, QStringList({"a.png", "b.png"}));
    // These three flags hold the reverse of their defaults (sold online, untaxed, available), so a
    // reader that skipped one of the keys would be caught here.
    EXPECT_FALSE(tea.sellOnline);
    EXPECT_TRUE(tea.taxApplied);
    EXPECT_FALSE(tea.isCurrentlyAvailable);
    EXPECT_EQ(tea.syncedProductId, "p-7");

    // Written and read again, the record writes the same map: nothing lost, no absent field
    // turned into an empty one, no fraction rounded away.
    const Object written = first.toMap();
    const auto second = readOk<MenuAnalysisResult>(written);
    // Wrapped as Value, the two maps compare as whole JSON trees, which also covers fields without
    // an expectation of their own, such as the option group's title.
    EXPECT_EQ(Value(second.toMap()), Value(written));
    EXPECT_FALSE(second.products[1].displayName.has_value());
    EXPECT_FALSE(second.products[1].variations.has_value());
    EXPECT_EQ(second.products[0].basePrice, tea.basePrice);
}

// Pins the defaults twice: first with the keys left out, then with the keys present but null. Both
// forms have to lead to the same values.
TEST(MenuAnalysis, BareProductTakesTheDefaults)
{
    // The price is a JSON integer here, while the full menu uses fractions; 120 has to become the
    // same Decimal as fromInt(120).
    const auto r = readOk<MenuAnalysisResult>(R"({"menuAnalysis": {"products": [{"productName": "Tea", "basePrice": 120}]}})");
    EXPECT_FALSE(r.error.has_value());
    EXPECT_FALSE(r.restaurantName.has_value());
    EXPECT_FALSE(r.analysisDate.has_value());
    EXPECT_FALSE(r.totalProducts.has_value());
    ASSERT_EQ(r.products.size(), 1u);
    const AIProductData& p = r.products[0];
    EXPECT_FALSE(p.displayName.has_value());
    // Without a displayName the title falls back to the product's own name.
    EXPECT_EQ(p.displayTitle(), "Tea");
    EXPECT_EQ(p.basePrice, Decimal::fromInt(120));
    EXPECT_EQ(p.productType, "generalProduct");
    EXPECT_TRUE(p.sellOnline);
    EXPECT_FALSE(p.taxApplied);
    EXPECT_TRUE(p.isCurrentlyAvailable);
    EXPECT_FALSE(p.isSynced);
    EXPECT_FALSE(p.hasVariations);
    EXPECT_FALSE(p.variations.has_value());
    EXPECT_FALSE(p.hasOptionGroups);
    EXPECT_TRUE(p.optionGroups.empty());
    EXPECT_TRUE(p.images.empty());

    // Nulls count as absent, down to the option groups' own defaults.
    const auto n = readOk<MenuAnalysisResult>(R"({"menuAnalysis": {"restaurantName": null, "totalProducts": null,
        "products": [{"productName": null, "sellOnline": null, "variations": null, "basePrice": null,
                      "optionGroups": [{"selectionType": null, "minSelection": null, "options": null}]}]}})");
    ASSERT_EQ(n.products.size(), 1u);
    // A null name reads as empty text and a null price as zero. Neither fails the read, although
    // an unnamed product is refused later by isValidForImport.
    EXPECT_EQ(n.products[0].productName, "");
    EXPECT_TRUE(n.products[0].sellOnline);
    EXPECT_TRUE(n.products[0].basePrice.isZero());
    EXPECT_EQ(n.products[0].optionGroups[0].selectionType, "single");
}

// Separates three outcomes: a clean read, a read that succeeds but carries an error in the result,
// and a read that fails with no result at all.
TEST(MenuAnalysis, ReadOutcomes)
{
    // The error and products columns are compared just for rows that do not fail; in failing rows
    // they are placeholders.
    struct Case {
        const char* json;
        bool fails;
        const char* error; // the result's error when the read succeeds
        size_t products;
    };
    // A missing or null menuAnalysis still reads, with the error set in the result, while a value
    // of the wrong JSON kind fails the whole read, however deep it sits. Numbers are strict too:
    // 3.0 is refused for a count, "450" for a price, and 1e20 is refused although it is a number.
    // The one lenient row is the date: "yesterday" is text that is no date, and it reads without
    // an error.
    const Case cases[] = {
        {R"({"menuAnalysis": null})", false, "Invalid response format", 0},
        {R"({})", false, "Invalid response format", 0},
        {R"({"menuAnalysis": {}})", false, nullptr, 0},
        {R"({"menuAnalysis": {"products": null}})", false, nullptr, 0},
        {R"({"menuAnalysis": []})", true, nullptr, 0},
        {R"({"menuAnalysis": "x"})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": {}}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"productName": "A"}, 5]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"restaurantName": 5}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"analysisDate": 5}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"analysisDate": "yesterday"}})", false, nullptr, 0},
        {R"({"menuAnalysis": {"totalProducts": 3.0}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"totalProducts": "3"}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"basePrice": "450"}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"basePrice": 1e20}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"productName": 7}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"hasVariations": "true"}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"variations": []}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"variations": {"variants": ["Small"]}}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"variations": {"variants": [{"price": "350"}]}}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"variations": {"variationTypes": [{"values": [1]}]}}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"images": ["a", 2]}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"images": "a.png"}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"optionGroups": {}}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"optionGroups": [{"title": "Extras", "minSelection": 1.5}]}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"optionGroups": [{"maxSelection": "2"}]}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"optionGroups": [{"options": [{"price": true}]}]}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"optionGroups": [{"options": [{"isDefault": 1}]}]}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"syncedProductId": 12}]}})", true, nullptr, 0},
        {R"({"menuAnalysis": {"products": [{"productName": "A"}, {"productName": "B"}]}})", false, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        QString error;
        // Calls readRecord directly because readOk would report a test failure for the rows that
        // are meant to fail.
        const auto r = readRecord<MenuAnalysisResult>(obj(c.json), &error);
        if (c.fails) {
            EXPECT_FALSE(r.has_value());
            EXPECT_FALSE(error.isEmpty());
            // There is no record to look into after a failed read, so the checks below must not be
            // reached.
            continue;
        }
        ASSERT_TRUE(r.has_value()) << error.toStdString();
        // A null in the row stands for no error and has to become nullopt. A QString built from it
        // would be an empty text inside the optional, which does not equal an absent error.
        EXPECT_EQ(r->error, c.error ? std::optional<QString>(c.error) : std::nullopt);
        EXPECT_EQ(r->products.size(), c.products);
    }
}

// The bad field sits in the second product, behind a valid empty one, so the zero-based path has
// to say products[1]. The value 1.5 fails because minSelection takes whole numbers.
TEST(MenuAnalysis, ReadFailureNamesWhereItHappened)
{
    QString error;
    EXPECT_FALSE(readRecord<MenuAnalysisResult>(
        obj(R"({"menuAnalysis": {"products": [{}, {"optionGroups": [{"title": "Extras", "minSelection": 1.5}]}]}})"), &error));
    EXPECT_TRUE(error.contains("products[1]")) << error.toStdString();
    EXPECT_TRUE(error.contains("minSelection")) << error.toStdString();
}

// Pins the two conversions towards the catalogue: the type word to its short code, and the decimal
// price to a whole one.
TEST(MenuAnalysis, CatalogueTypeAndPrice)
{
    // Both the long and the short words are recognised, in the letter cases shown. Whatever is not
    // recognised falls to "G", and that includes "raw material" with its space, which is not taken
    // for rawMaterial.
    const struct {
        const char* type;
        const char* catalogue;
    } types[] = {{"generalProduct", "G"}, {"GENERAL", "G"}, {"compositeProduct", "CP"}, {"Composite", "CP"},
                 {"rawMaterial", "RM"},   {"raw", "RM"},    {"raw material", "G"},      {"", "G"},
                 {"drink", "G"}};
    for (const auto& t : types)
        EXPECT_EQ(AIProductData::catalogueProductType(t.type), t.catalogue) << t.type;

    // Halves round away from zero: 449.5 gives 450, 0.5 gives 1 and -2.5 gives -3. 449.4999 stays
    // at 449, so the price is not first rounded to fewer decimals, which would lift it to 449.5
    // and then 450. A product with variations answers -1 whatever its base price is.
    const struct {
        const char* basePrice;
        bool hasVariations;
        int64_t selling;
    } prices[] = {{"449.5", false, 450}, {"449.4999", false, 449}, {"120", false, 120}, {"0.5", false, 1},
                  {"0", false, 0},       {"-2.5", false, -3},      {"449.5", true, -1}};
    for (const auto& p : prices) {
        AIProductData d;
        // The parse result is dereferenced unchecked, so each price text in the table must be a
        // valid decimal.
        d.basePrice = *Decimal::parse(p.basePrice);
        d.hasVariations = p.hasVariations;
        EXPECT_EQ(d.sellingPrice(), p.selling) << p.basePrice << " " << p.hasVariations;
    }
}

// The three variants differ in one respect each: a plain combination, an empty combination, and
// one with a display name of its own.
TEST(MenuAnalysis, VariantTitlesAndPrices)
{
    const auto r = readOk<MenuAnalysisResult>(R"({"menuAnalysis": {"products": [{"productName": "Tea", "hasVariations": true,
        "variations": {"variants": [{"combination": "Small", "price": 350}, {"combination": "", "price": 99.5},
                                    {"combination": "Single-Vanilla", "displayName": "Vanilla", "price": 0.49}]}}]}})");
    ASSERT_EQ(r.products.size(), 1u);
    const auto& v = r.products[0].variations->variants;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FALSE(v[0].displayName.has_value());
    EXPECT_FALSE(v[0].description.has_value());
    // The combined title puts the combination in brackets after the product name. An empty
    // combination drops the brackets too, so the second variant is just "Tea".
    EXPECT_EQ(v[0].combinedTitle("Tea"), "Tea(Small)");
    EXPECT_EQ(v[0].displayTitle(), "Small");
    EXPECT_EQ(v[0].wholePrice(), 350);
    EXPECT_EQ(v[1].combinedTitle("Tea"), "Tea");
    // Variant prices round to whole numbers as well: 99.5 becomes 100, and 0.49 below becomes 0.
    EXPECT_EQ(v[1].wholePrice(), 100);
    // The combined title is built from the combination even where a displayName exists;
    // displayTitle is the one that prefers "Vanilla".
    EXPECT_EQ(v[2].combinedTitle("Tea"), "Tea(Single-Vanilla)");
    EXPECT_EQ(v[2].displayTitle(), "Vanilla");
    EXPECT_EQ(v[2].wholePrice(), 0);
}

// Follows one product through the fallback step by step: nothing set gives empty text, then the
// category, then the sub-category once it has text.
TEST(MenuAnalysis, SubCategoryNameFallsBackToCategory)
{
    AIProductData p;
    EXPECT_EQ(p.subCategoryName(), "");
    p.category = "Drinks";
    EXPECT_EQ(p.subCategoryName(), "Drinks");
    // A sub-category that is set but empty counts as missing, so the category still answers.
    p.subCategory = "";
    EXPECT_EQ(p.subCategoryName(), "Drinks");
    p.subCategory = "Hot";
    EXPECT_EQ(p.subCategoryName(), "Hot");
}

// Each refused row breaks one rule and is otherwise acceptable, so a failure points to the rule
// concerned.
TEST(MenuAnalysis, ImportAcceptance)
{
    AIVariationsData oneVariant;
    // A single variant is enough for a flagged product; the variation types stay empty here and do
    // not prevent acceptance.
    oneVariant.variants.push_back(AIVariant{QStringLiteral("Small"), std::nullopt, Decimal::fromInt(350), std::nullopt});

    auto product = [](const char* name, bool hasVariations, std::optional<AIVariationsData> variations) {
        AIProductData p;
        p.productName = name;
        p.hasVariations = hasVariations;
        p.variations = std::move(variations);
        return p;
    };
    auto result = [](std::vector<AIProductData> products) {
        MenuAnalysisResult r;
        r.products = std::move(products);
        return r;
    };
    // The product in this result would be accepted by itself, so the refusal can come from nothing
    // but the error.
    MenuAnalysisResult withError = result({product("Tea", false, std::nullopt)});
    withError.error = QStringLiteral("Invalid response format");

    // The flag decides whether variations matter. With hasVariations false, an empty variations
    // record is accepted; with it true, both an absent record and one without variants are
    // refused. One unnamed product refuses the whole result, even beside a named one.
    const struct {
        const char* what;
        MenuAnalysisResult result;
        bool accepted;
    } cases[] = {
        {"one plain product", result({product("Tea", false, std::nullopt)}), true},
        {"variants present", result({product("Tea", true, oneVariant)}), true},
        {"variants listed but not flagged", result({product("Tea", false, AIVariationsData{})}), true},
        {"no products", result({}), false},
        {"error set", withError, false},
        {"failure result", MenuAnalysisResult::failed(QStringLiteral("Failed to parse JSON: x")), false},
        {"unnamed product", result({product("Tea", false, std::nullopt), product("", false, std::nullopt)}), false},
        {"flagged without variations", result({product("Tea", true, std::nullopt)}), false},
        {"flagged with no variants", result({product("Tea", true, AIVariationsData{})}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result.isValidForImport(), c.accepted) << c.what;
}

// Covers the start and the end of a product's editing: the blank product, and the copy that
// carries the id it was synced under.
TEST(MenuAnalysis, NewProductAndSyncedCopy)
{
    const AIProductData blank = AIProductData::newProduct();
    EXPECT_EQ(blank.productName, "New Product");
    EXPECT_TRUE(blank.basePrice.isZero());
    EXPECT_EQ(blank.productType, "generalProduct");
    EXPECT_TRUE(blank.sellOnline);
    EXPECT_TRUE(blank.isCurrentlyAvailable);
    EXPECT_FALSE(blank.isSynced);
    EXPECT_FALSE(blank.displayName.has_value());
    EXPECT_FALSE(blank.syncedProductId.has_value());

    // Name and images are changed first, so that the copy can be seen to take the edited values
    // and not those of a new product.
    AIProductData edited = blank;
    edited.productName = QStringLiteral("Tea");
    edited.images = QStringList{QStringLiteral("a.png")};
    // Passing an id both stores it and marks the copy as synced; the other fields checked here
    // come over unchanged.
    const AIProductData synced = edited.copyWith(QStringLiteral("p-9"));
    EXPECT_TRUE(synced.isSynced);
    EXPECT_EQ(synced.syncedProductId, "p-9");
    EXPECT_EQ(synced.productName, "Tea");
    EXPECT_EQ(synced.images, edited.images);
    EXPECT_FALSE(edited.isSynced); // the original stays as it was
}

} // namespace
