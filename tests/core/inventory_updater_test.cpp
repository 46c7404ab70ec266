// The deductions of a sale (adjust lines), the deduction of deals and products from an in-memory
// stock map, and the two stock calls of a storefront sale over HTTP.
#include "app/core/inventory/stock_map.h"
#include "app/core/services/comprehensive_inventory_updater.h"
#include "app/core/services/inventory_service.h"
#include "app/models/business.h"
#include "app/models/deal.h"
#include "app/models/optional_product_info.h"
#include "app/models/product.h"
#include "remote/remote_fixture.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

Product item(const char* type, const char* id, int64_t quantity)
{
    Product p;
    p.productType = QString::fromLatin1(type);
    p.id = QString::fromLatin1(id);
    p.productName = p.id;
    p.selectedQuantity.set(quantity);
    return p;
}

CombinedVariant itemVariant(const char* id, int64_t quantity)
{
    CombinedVariant v;
    v.id = QString::fromLatin1(id);
    v.selectedQuantity.set(quantity);
    return v;
}

CompositeProductInfo part(const char* productId, int64_t quantity)
{
    CompositeProductInfo c;
    c.productId = QString::fromLatin1(productId);
    c.quantity = quantity;
    return c;
}

OptionGroup chosen(const char* productId, int64_t quantity, bool selected = true)
{
    OptionItem o;
    o.productId = QString::fromLatin1(productId);
    o.quantity = quantity;
    o.isSelected = selected;
    OptionGroup g;
    g.options.push_back(o);
    return g;
}

struct AdjustCase {
    const char* name;
    std::vector<Product> items;
    std::optional<std::vector<StockAdjustLine>> lines; // none: the sale is refused
    const char* refusal = "";
};

// Failures name the row, not its bytes.
void PrintTo(const AdjustCase& c, std::ostream* os)
{
    *os << c.name;
}

// A product whose fixed item holds a fixed item of its own.
Product nestedBundle()
{
    Product inner = item("G", "box", 1);
    inner.fixedItems = {item("RM", "flour", 1)};
    Product outer = item("G", "hamper", 1);
    outer.fixedItems = {item("RM", "ribbon", 1), inner};
    return outer;
}

using Lines = std::vector<StockAdjustLine>;

StockAdjustLine line(const char* key, int64_t delta)
{
    return {QString::fromLatin1(key), delta};
}

std::vector<AdjustCase> adjustCases()
{
    std::vector<AdjustCase> cases;
    cases.push_back({"GeneralWithoutVariantsTakesItsQuantity", {item("G", "tea", 2)}, Lines{line("tea", -2)}});

    Product sized = item("G", "tea", 0);
    sized.variations.combinedVariants = {itemVariant("A", 1), itemVariant("B", 3), itemVariant("C", 0)};
    cases.push_back({"VariantsTakeTheirOwnQuantitiesAndAnEmptyOneNothing", {sized}, Lines{line("tea_A", -1), line("tea_B", -3)}});

    Product bundle = item("G", "meal", 2);
    bundle.fixedItems = {item("RM", "bun", 1), item("RM", "napkin", 0)};
    cases.push_back({"PlainProductWithFixedItemsTakesItsOwnStockAndItsItemsTimesItsQuantity",
                     {bundle},
                     Lines{line("meal", -2), line("bun", -2)}});

    Product sizedBundle = item("G", "meal", 0);
    sizedBundle.variations.combinedVariants = {itemVariant("S", 1), itemVariant("L", 3)};
    sizedBundle.fixedItems = {item("RM", "bun", 1)};
    cases.push_back({"FixedItemsOfAProductWithVariantsCountOnceWhateverTheVariantQuantities",
                     {sizedBundle},
                     Lines{line("meal_S", -1), line("meal_L", -3), line("bun", -1)}});

    Product shake = item("G", "shake", 0);
    shake.variations.combinedVariants = {itemVariant("V", 2), itemVariant("W", 0)};
    Product combo = item("G", "combo", 3);
    combo.fixedItems = {shake};
    cases.push_back(
        {"AFixedItemWithVariantsTakesEachChosenVariantTimesTheLine", {combo}, Lines{line("combo", -3), line("shake_V", -6)}});

    Product sizedWithSauce = item("G", "fries", 0);
    sizedWithSauce.variations.combinedVariants = {itemVariant("S", 2), itemVariant("L", 2)};
    sizedWithSauce.selectedOptionGroups = {chosen("dip", 2)};
    cases.push_back({"ChosenOptionsOfAProductWithVariantsCountOnceWhateverTheVariantQuantities",
                     {sizedWithSauce},
                     Lines{line("fries_S", -2), line("fries_L", -2), line("dip", -2)}});

    Product teaWithMilk = item("G", "tea", 2);
    teaWithMilk.selectedOptionGroups = {chosen("milk_opt_2", 0)};
    cases.push_back(
        {"ChosenOptionOfAPlainProductTakesFromTheWholeId", {teaWithMilk}, Lines{line("tea", -2), line("milk_opt_2", -2)}});

    Product teaWithCatalogueOptions = item("G", "tea", 1);
    teaWithCatalogueOptions.optionGroups = {chosen("milk", 1)};
    cases.push_back({"APlainProductTakesOnlyTheOptionsChosenOnTheLine", {teaWithCatalogueOptions}, Lines{line("tea", -1)}});

    Product burger = item("CP", "burger", 3);
    burger.compositeProducts = {part("patty", 2), part("bun", 1)};
    cases.push_back({"CompositeTakesEachComponentTimesItsQuantity", {burger}, Lines{line("patty", -6), line("bun", -3)}});

    Product withCheese = item("CP", "burger", 1);
    withCheese.selectedOptionGroups = {chosen("cheese_opt_2", 0), chosen("sauce", 2, false)};
    cases.push_back({"ChosenOptionOfACompositeTakesAtLeastOneFromItsBaseKey", {withCheese}, Lines{line("cheese", -1)}});

    cases.push_back({"SameRawMaterialOnTwoLinesGivesOneSummedLine",
                     {item("RM", "flour", 2), item("G", "tea", 1), item("RM", "flour", 3)},
                     Lines{line("flour", -5), line("tea", -1)}});

    cases.push_back({"UnknownTypeAndZeroQuantitiesTakeNothing", {item("X", "gift", 4), item("G", "tea", 0)}, Lines{}});
    cases.push_back({"ANegativeQuantityIsTakenAsItIs", {item("RM", "flour", -3)}, Lines{line("flour", 3)}});

    // A cart line's id carries its choices after "_opt_": the stock sits under the catalogue id.
    cases.push_back({"ALineIdWithOptionsTakesFromTheCatalogueId",
                     {item("RM", "flour_opt_k3", 2), item("G", "burger_opt_x7k2m9q0", 1)},
                     Lines{line("flour", -2), line("burger", -1)}});

    Product sauce = item("G", "sauce", 1);
    sauce.optionGroups = {chosen("chilli", 1)};
    Product dinner = item("G", "dinner", 1);
    dinner.fixedItems = {item("RM", "plate", 1), sauce};
    cases.push_back({"AFixedItemWithOptionGroupsRefusesTheSale",
                     {item("RM", "flour", 1), dinner},
                     std::nullopt,
                     "Fixed items cannot have option groups. Fixed Item: sauce"});
    cases.push_back({"NestedFixedItemsRefuseTheSale",
                     {item("RM", "flour", 1), nestedBundle()},
                     std::nullopt,
                     "Fixed items cannot have nested fixed items. Fixed Item: box"});
    return cases;
}

class AdjustLines : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustLines, SumDeductionsPerKeyInFirstTouchedOrder)
{
    const AdjustCase& c = GetParam();
    QString refused;
    EXPECT_EQ(ComprehensiveInventoryUpdater::adjustLinesForItems(c.items, &refused), c.lines);
    EXPECT_EQ(refused, QString::fromUtf8(c.refusal));
}

INSTANTIATE_TEST_SUITE_P(, AdjustLines, ::testing::ValuesIn(adjustCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InventoryMap, DealsAndProductsAreDeductedInPlaceAndUnknownKeysIgnored)
{
    Deal deal;
    deal.selectedQuantity.set(2);
    deal.fixedProducts = {item("G", "fries", 1)};
    Product cola = item("G", "cola", 1);
    cola.isSelected = true;
    Product juice = item("G", "juice", 1);
    OptionalProductInfo drinks;
    drinks.productsInfo = {cola, juice};
    deal.optionalProductsInfo = {drinks};

    StockMap stock{{"fries", 10}, {"cola", 5}, {"juice", 7}, {"tea", 3}};
    const std::vector<InventoryService::SaleItem> items{deal, item("G", "tea", 1), item("G", "ghost", 9)};
    EXPECT_TRUE(InventoryService::applyItemsOnInventoryMap(stock, items));
    EXPECT_EQ(stock.total(QStringLiteral("fries")), 8);
    EXPECT_EQ(stock.total(QStringLiteral("cola")), 3);
    EXPECT_EQ(stock.total(QStringLiteral("juice")), 7); // not chosen
    EXPECT_EQ(stock.total(QStringLiteral("tea")), 2);
    EXPECT_FALSE(stock.contains(QStringLiteral("ghost")));
}

// A fixed item that cannot be deducted stops the deduction there: the product's own stock and
// the fixed items before it are taken, nothing after it.
TEST(InventoryMap, ARefusingFixedItemStopsTheDeductionAfterWhatCameBefore)
{
    Product sauce = item("G", "sauce", 1);
    sauce.optionGroups = {chosen("chilli", 1)};
    Product dinner = item("G", "dinner", 1);
    dinner.fixedItems = {item("RM", "plate", 1), sauce, item("RM", "napkin", 1)};
    StockMap stock{{"flour", 5}, {"dinner", 5}, {"plate", 5}, {"napkin", 5}, {"tea", 5}};
    QString refusal;
    EXPECT_FALSE(InventoryService::applyItemsOnInventoryMap(stock, {item("RM", "flour", 1), dinner, item("G", "tea", 1)}, &refusal));
    EXPECT_EQ(refusal, QStringLiteral("Fixed items cannot have option groups. Fixed Item: sauce"));
    EXPECT_EQ(stock.total(QStringLiteral("flour")), 4);
    EXPECT_EQ(stock.total(QStringLiteral("dinner")), 4);
    EXPECT_EQ(stock.total(QStringLiteral("plate")), 4);
    EXPECT_EQ(stock.total(QStringLiteral("napkin")), 5) << "after the refusing item";
    EXPECT_EQ(stock.total(QStringLiteral("tea")), 5) << "the items after it";
}

class InventoryServiceTest : public remotetest::RemoteFixture {
protected:
    static Business business(bool legacySwitch)
    {
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("b/1");
        b.checkAndUpdateInventory = legacySwitch;
        return b;
    }
};

TEST_F(InventoryServiceTest, DeductionIsSentOnlyUnderTheOlderSwitchAndARefusalIsAFailure)
{
    Business enabledOnlyBySettings = business(false);
    enabledOnlyBySettings.inventoryConfig =
        boost::json::parse(R"({"inventoryEnabled":true,"profile":"standard","modules":{"lowStockAlerts":true}})").as_object();
    auto skipped = testsupport::await(InventoryService::updateInventoryStock(enabledOnlyBySettings, {item("G", "tea", 1)}));
    ASSERT_TRUE(skipped && skipped->isSuccess());
    EXPECT_TRUE(backend.requests().empty());

    backend.onSequence(
        "POST", "/api/v1/inventory-writes/adjust-stock",
        {testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})"),
         testsupport::ScriptedReply::json(409, R"({"error":{"code":"INSUFFICIENT_STOCK","message":"Not enough"}})")});
    auto sent = testsupport::await(
        InventoryService::updateInventoryStock(business(true), {item("RM", "flour", 2), item("RM", "flour", 1)}));
    ASSERT_TRUE(sent && sent->isSuccess());
    auto refused = testsupport::await(InventoryService::updateInventoryStock(business(true), {item("G", "tea", 1)}));
    ASSERT_TRUE(refused && refused->isFailure());
    EXPECT_EQ(refused->error()->code(), QStringLiteral("INSUFFICIENT_STOCK"));

    auto unknowable = testsupport::await(InventoryService::updateInventoryStock(business(true), {nestedBundle()}));
    ASSERT_TRUE(unknowable && unknowable->isFailure());
    EXPECT_EQ(unknowable->error()->code(), QStringLiteral("VALIDATION_ERROR"));
    EXPECT_EQ(unknowable->error()->userMessage(), QStringLiteral("Fixed items cannot have nested fixed items. Fixed Item: box"));

    const auto posts = backend.requestsTo("POST", "/api/v1/inventory-writes/adjust-stock");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(boost::json::parse(posts[0].body),
              boost::json::parse(R"({"businessId":"b/1","lines":[{"productId":"flour","deltaQty":-3}]})"));
    EXPECT_EQ(loaderShown, 0);
}

TEST_F(InventoryServiceTest, StockLookupAsksForTheKeysTheItemsTakeAndAFailureGivesNoEntries)
{
    Product burger = item("CP", "burger", 1);
    burger.compositeProducts = {part("patty", 1), part("bun", 1)};
    backend.onSequence(
        "POST", "/api/v1/inventory-reads/stock-lookup",
        {testsupport::ScriptedReply::json(
             200, R"({"success":true,"data":{"inventoryInfoDataMap":{"patty":{"productId":"patty","totalQuantity":4}}}})"),
         testsupport::ScriptedReply::json(500, R"({"error":{"code":"INTERNAL"}})"),
         testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"inventoryInfoDataMap":[1,2]}})")});
    auto loaded =
        testsupport::await(InventoryService::loadStockMapForItems(QStringLiteral(" b1 "), {burger, item("RM", "bun", 1)}));
    ASSERT_TRUE(loaded && loaded->isSuccess());
    EXPECT_EQ(loaded->data()->size(), 1u);
    EXPECT_EQ(loaded->data()->total(QStringLiteral("patty")), 4);
    auto failed = testsupport::await(InventoryService::loadStockMapForItems(QStringLiteral("b1"), {burger}));
    ASSERT_TRUE(failed && failed->isSuccess());
    EXPECT_TRUE(failed->data()->empty());
    // Stock data that cannot be read is no "no stock": the caller gets the failure.
    auto malformed = testsupport::await(InventoryService::loadStockMapForItems(QStringLiteral("b1"), {burger}));
    ASSERT_TRUE(malformed && malformed->isFailure());
    EXPECT_EQ(malformed->error()->code(), QStringLiteral("PARSE_ERROR"));

    const auto posts = backend.requestsTo("POST", "/api/v1/inventory-reads/stock-lookup");
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(boost::json::parse(posts[0].body), boost::json::parse(R"({"businessId":"b1","productIds":["patty","bun"]})"));

    backend.clearRequests();
    auto blank = testsupport::await(InventoryService::loadStockMapForItems(QStringLiteral("  "), {burger}));
    auto nothingTaken = testsupport::await(InventoryService::loadStockMapForItems(QStringLiteral("b1"), {item("X", "gift", 1)}));
    ASSERT_TRUE(blank && nothingTaken && blank->isSuccess() && nothingTaken->isSuccess());
    EXPECT_TRUE(blank->data()->empty());
    EXPECT_TRUE(nothingTaken->data()->empty());
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace
