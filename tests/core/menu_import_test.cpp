// The menu import: cleaning and parsing the pasted text (on a worker thread, superseded parses
// dropped), the item checks, the conversion to catalogue products and the one batch request
// over HTTP.
#include "app/core/services/menu_import_services.h"
#include "app/base/json/json_read.h"
#include "app/models/business.h"
#include "app/models/category.h"
#include "remote/remote_fixture.h"
#include "support/pool_gate.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// A document with a single product, used bare and wrapped in fences, so every accepted case can
// expect the same one "Tea".
const char* kMenu = R"({"menuAnalysis":{"restaurantName":"Cafe","totalProducts":1,"products":[
    {"productName":"Tea","basePrice":12.5,"category":"Drinks"}]}})";

// The text is a std::string because several cases are put together at run time. Only the start of
// the error is compared, since details of the parse failure may follow it.
struct ParseCase {
    const char* name;
    std::string text;
    const char* errorPrefix; // empty: parses
};

class MenuParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MenuParsing, CleansFencesAndRefusesUnusableDocuments)
{
    const ParseCase& c = GetParam();
    const MenuAnalysisResult r = AIMenuAnalysisService::parseMenuText(QString::fromStdString(c.text));
    if (*c.errorPrefix == '\0') {
        // The streamed part is evaluated only when the assertion fails, which is just when error
        // holds a value, so dereferencing it here is sound.
        ASSERT_FALSE(r.error.has_value()) << r.error->toStdString();
        ASSERT_EQ(r.products.size(), 1u);
        EXPECT_EQ(r.products[0].productName, QStringLiteral("Tea"));
        return;
    }
    ASSERT_TRUE(r.error.has_value());
    EXPECT_TRUE(r.error->startsWith(QString::fromLatin1(c.errorPrefix))) << r.error->toStdString();
    EXPECT_TRUE(r.products.empty());
}

// Two kinds of refusal are kept apart. Text that is not JSON, a top-level list or a price given as
// text is a parse failure; a well-formed document without an analysis, without products or with
// empty variants lacks required fields. The case names become test names, so they must be unique
// and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    , MenuParsing,
    ::testing::Values(
        ParseCase{"Bare", kMenu, ""}, ParseCase{"FencedWithJson", std::string("```json\n") + kMenu + "\n```", ""},
        ParseCase{"FencedWithByteOrderMark", std::string("\xEF\xBB\xBF  ```json\n") + kMenu + "\n```  ", ""},
        ParseCase{"PlainFence", std::string("```") + kMenu + "```", ""},
        ParseCase{"TopLevelList", "[1,2]", "Failed to parse JSON: "}, ParseCase{"NotJson", "the menu", "Failed to parse JSON: "},
        ParseCase{"PriceAsText", R"({"menuAnalysis":{"products":[{"productName":"Tea","basePrice":"12"}]}})",
                  "Failed to parse JSON: "},
        ParseCase{"NoAnalysis", R"({"menu":{}})", "Invalid JSON format or missing required fields"},
        ParseCase{"NoProducts", R"({"menuAnalysis":{"products":[]}})", "Invalid JSON format or missing required fields"},
        ParseCase{"VariationsWithoutVariants",
                  R"({"menuAnalysis":{"products":[{"productName":"Tea","hasVariations":true,"variations":{"variants":[]}}]}})",
                  "Invalid JSON format or missing required fields"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuParsingOffThread, ALaterParseSupersedesAnEarlierOne)
{
    AIMenuAnalysisService service;
    // Holds up the worker pool until open is called. Without it the first parse could finish
    // before the second is requested, and there would be nothing to supersede.
    testsupport::PoolGate busy; // the first parse is still running when the second is asked for
    auto first = service.parseMenuJSON(QString::fromLatin1(kMenu));
    auto second = service.parseMenuJSON(QStringLiteral("[]"));
    busy.open();
    auto dropped = await(std::move(first));
    auto latest = await(std::move(second));
    ASSERT_TRUE(dropped && latest);
    // Three layers are at play: await's optional, then an empty value for a parse that was
    // superseded, then the error inside a result. The later parse fails on its "[]", but it is
    // still delivered as a result.
    EXPECT_FALSE(dropped->has_value());
    ASSERT_TRUE(latest->has_value());
    EXPECT_TRUE((*latest)->error->startsWith(QStringLiteral("Failed to parse JSON: ")));
}

// Takes only the product array and wraps it into a whole document, then reads it with fromMap.
// That skips the checks of parseMenuText, so items it would refuse, such as empty variants, can
// still reach the tests.
std::vector<AIProductData> itemsOf(const char* products)
{
    const std::string text = std::string(R"({"menuAnalysis":{"products":)") + products + "}}";
    jsonio::ReadStatus status;
    MenuAnalysisResult r = MenuAnalysisResult::fromMap(boost::json::parse(text).as_object(), status);
    // A non-fatal check, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return r.products;
}

TEST(MenuItems, ChecksListEveryProblemItemByItem)
{
    // A product without a name is reported by its position counted from 1, the others by name. One
    // product may give several problems, as the first does, and of Juice's two variants only the
    // one priced -2 is listed.
    const auto items = itemsOf(R"([{"productName":"","basePrice":-1},
        {"productName":"Tea","hasVariations":true},
        {"productName":"Coffee","hasVariations":true,"variations":{"variants":[]}},
        {"productName":"Juice","hasVariations":true,"variations":{"variants":[{"combination":"Small","price":-2},{"combination":"Big","price":3}]}}])");
    EXPECT_EQ(ProductBatchCreatorService::validateProducts(items),
              (QStringList{"Product 1: Product name is required", "Product 1: Price cannot be negative",
                           "Tea: Has variations but variations data is missing", "Coffee: Has variations but no variants found",
                           "Juice (Small): Variant price cannot be negative"}));
}

// Two sub-categories are already there, so a newly made one takes show order 3.
Business targetBusiness()
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("b1");
    b.name = QStringLiteral("Cafe");
    SubCategory drinks;
    drinks.id = QStringLiteral("s1");
    drinks.name = QStringLiteral("Drinks");
    SubCategory snacks;
    snacks.id = QStringLiteral("s2");
    snacks.name = QStringLiteral("Snacks");
    b.businessSubCategories = {drinks, snacks};
    return b;
}

TEST(MenuItems, BecomeCatalogueProductsOfTheBusiness)
{
    // The raw string needs its own delimiter: the last image entry contains a closing bracket
    // followed by a quote, which would end a plain raw string too early.
    const auto items = itemsOf(R"json([
        {"productName":"Tea","basePrice":12.5,"productType":"Composite","subCategory":"  DRINKS ",
         "images":["https://cdn.example.com/tea.png","file:///etc/passwd","http://cdn.example.com/x.png","javascript:alert(1)"]},
        {"productName":"Flour","basePrice":-0.5,"productType":"RAW","category":"s2"},
        {"productName":"Cake","productType":"raw_material","category":"Bakery","hasVariations":true,
         "variations":{"variants":[{"combination":"Slice","price":2.5},{"combination":"","displayName":"Whole","price":20}]}},
        {"productName":"Bun","category":"Bakery"}])json");
    const auto products = ProductBatchCreatorService::createProductsFromAIFormat(items, targetBusiness());
    ASSERT_EQ(products.size(), 4u);

    EXPECT_EQ(products[0].productType, QStringLiteral("CP"));
    // Prices become whole numbers with halves rounded away from zero: 12.5 gives 13, and Flour's
    // -0.5 gives -1.
    EXPECT_EQ(products[0].sellingPrice, 13);
    EXPECT_EQ(products[0].subCategory.id, QStringLiteral("s1")); // name matched without case and blanks
    // Of the four addresses only the https one is kept; file, plain http and script entries are
    // dropped.
    EXPECT_EQ(products[0].imageUrls, QStringList{"https://cdn.example.com/tea.png"});
    EXPECT_EQ(products[0].businessId, QStringLiteral("b1"));
    EXPECT_TRUE(products[0].id.isEmpty());

    EXPECT_EQ(products[1].productType, QStringLiteral("RM"));
    EXPECT_EQ(products[1].sellingPrice, -1);
    EXPECT_EQ(products[1].subCategory.id, QStringLiteral("s2")); // matched by id

    // "RAW" is recognised as a raw material but "raw_material" is not, and it ends up as G.
    EXPECT_EQ(products[2].productType, QStringLiteral("G"));
    // Not a rounded price as it was for Flour: Cake has variants and names no base price.
    EXPECT_EQ(products[2].sellingPrice, -1);
    ASSERT_EQ(products[2].variations.combinedVariants.size(), 2u);
    // The title is the product name with the combination in brackets. An empty combination leaves
    // the bare name, and the display name is kept separately.
    EXPECT_EQ(products[2].variations.combinedVariants[0].combinedTitle, QStringLiteral("Cake(Slice)"));
    EXPECT_EQ(products[2].variations.combinedVariants[0].price, 3);
    EXPECT_EQ(products[2].variations.combinedVariants[1].combinedTitle, QStringLiteral("Cake"));
    EXPECT_EQ(products[2].variations.combinedVariants[1].displayName, QStringLiteral("Whole"));

    // Two products naming the same new sub-category get two records with different ids.
    EXPECT_EQ(products[2].subCategory.name, QStringLiteral("Bakery"));
    EXPECT_EQ(products[2].subCategory.showOrder, 3);
    EXPECT_FALSE(products[2].subCategory.id.isEmpty());
    EXPECT_NE(products[2].subCategory.id, products[3].subCategory.id);
}

class MenuBatchTest : public remotetest::RemoteFixture {};

TEST_F(MenuBatchTest, ImportsTheValidProductsInOneBatchAndReportsTheRest)
{
    // The first import is accepted and the second refused, in this order.
    backend.onSequence("POST", "/api/batch", {ScriptedReply::json(200, "{}"), ScriptedReply::json(500, "{}")});
    const auto items = itemsOf(R"([{"productName":"Tea","basePrice":5,"category":"Drinks"},
                                   {"productName":"","basePrice":5},
                                   {"productName":"Bun","basePrice":2,"category":"Bakery"}])");
    ProductBatchCreatorService service;
    auto products = ProductBatchCreatorService::createProductsFromAIFormat(items, targetBusiness());
    // Index 2 is Bun, because the conversion keeps the nameless item in its place. That is also
    // why the error below can speak of "Product 2".
    const QString bakeryId = products[2].subCategory.id;

    auto imported = await(service.importProductsBatch(targetBusiness(), products));
    ASSERT_TRUE(imported);
    EXPECT_TRUE(imported->success);
    EXPECT_EQ(imported->message, QStringLiteral("Successfully imported 2 product(s)"));
    EXPECT_EQ(imported->totalProducts, 3);
    // The three products split into two sent and one held back, and the import still counts as a
    // success.
    EXPECT_EQ(imported->successCount, 2);
    EXPECT_EQ(imported->failedCount, 1);
    EXPECT_EQ(imported->errors, QStringList{"Product 2: Product name is required"});
    EXPECT_EQ(loaderShown, 1);

    const auto sent = backend.requestsTo("POST", "/api/batch");
    ASSERT_EQ(sent.size(), 1u);
    const auto ops = boost::json::parse(sent[0].body).at("operations").as_array();
    // Two product writes, then the business's product counter, then its sub-category list, all in
    // one request.
    ASSERT_EQ(ops.size(), 4u);
    // A product goes to "products" and names its business in its own data only.
    EXPECT_EQ(ops[0].at("collectionPath"), "products");
    EXPECT_FALSE(ops[0].as_object().contains("businessId"));
    EXPECT_EQ(ops[0].at("data").at("businessId"), "b1");
    EXPECT_EQ(ops[0].at("data").at("productName"), "Tea");
    EXPECT_EQ(ops[1].at("data").at("productName"), "Bun");
    EXPECT_EQ(ops[2].at("collectionPath"), "businesses");
    EXPECT_EQ(ops[2].at("docId"), "b1");
    // Raised by the two products actually sent, not by the three handed in.
    EXPECT_EQ(ops[2].at("incrementFields"), boost::json::parse(R"({"totalProductsCount":2})"));
    const auto& subs = ops[3].at("data").at("businessSubCategories").as_array();
    ASSERT_EQ(subs.size(), 3u); // the business's two and the new one
    // The new sub-category is stored under the same id that Bun was given at conversion; with
    // another id the product would point to nothing.
    EXPECT_EQ(subs[2].at("id").as_string(), bakeryId.toStdString().c_str());
    EXPECT_EQ(subs[2].at("showOrder"), 3);

    // The same products meet the 500 reply. The batch fails as a whole, so all three count as
    // failed, including the one that was invalid from the start, and the general message heads the
    // error list.
    auto refused = await(service.importProductsBatch(targetBusiness(), products));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->successCount, 0);
    EXPECT_EQ(refused->failedCount, 3);
    ASSERT_EQ(refused->errors.size(), 2);
    EXPECT_EQ(refused->errors[0], refused->message);
    EXPECT_EQ(refused->products.size(), 3u);

    auto none = await(service.importProductsBatch(targetBusiness(), {}));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->message, QStringLiteral("No products to import"));
    std::vector<Product> nameless(1, Product::empty());
    auto allBad = await(service.importProductsBatch(targetBusiness(), nameless));
    ASSERT_TRUE(allBad);
    EXPECT_EQ(allBad->message, QStringLiteral("No valid products to import. All products have errors."));
    // Still the two requests from before: an empty list and a list with only invalid products are
    // both answered without calling the back end.
    EXPECT_EQ(backend.requestsTo("POST", "/api/batch").size(), 2u);
}

} // namespace
