/*
 * Reads small JSON texts into catalogue, stock, customer-order and review records and pins what
 * each reader accepts, fills in or refuses. A readable text goes through readOk, and a refused one
 * is recognised by the non-empty error text of readError. The sub-category and unit tests go on to
 * merge, sort and look up whole lists, and the purchase test follows the cost arithmetic of a
 * stock line. The tests share no data, so each can be changed alone.
 */
#include "app/models/category.h"
#include "app/models/customer_orders.h"
#include "app/models/inventory.h"
#include "app/models/optional_product_info.h"
#include "app/models/reviews.h"
#include "app/models/unit.h"
#include "framework/clock.h"
#include "model_test_util.h"
#include "support/virtual_clock.h"

using namespace modeltest;
using namespace jsonio;

namespace {

TEST(SubCategory, IdsAndTextsAreReadLeniently)
{
    EXPECT_EQ(readOk<SubCategory>(R"({"key": "k1"})").id, "k1");
    // A blank id is passed over as if it were missing. The key tried next is subCategoryId, which
    // wins over _id, and _id in turn wins over key.
    EXPECT_EQ(readOk<SubCategory>(R"({"id": "  ", "subCategoryId": "s9", "_id": "x"})").id, "s9");
    EXPECT_EQ(readOk<SubCategory>(R"({"_id": "x", "key": "k"})").id, "x");
    EXPECT_EQ(readOk<SubCategory>(R"({"name": 5})").name, "5");
    // Leniency covers a sub-category's ids and texts but not its numbers: showOrder as text is
    // refused. A Category is stricter still and refuses a number as its name.
    EXPECT_FALSE(readError<SubCategory>(R"({"showOrder": "3"})").isEmpty());
    EXPECT_FALSE(readError<Category>(R"({"name": 5})").isEmpty());
    SubCategory s;
    s.id = "  ";
    s.key = " k1 ";
    // The blank id is replaced by the key with its outer spaces removed.
    EXPECT_EQ(SubCategory::normalizeForPos(s).id, "k1");
}

SubCategory sub(const char* id, const char* category, int64_t order, const char* name = "", bool available = true)
{
    SubCategory s;
    s.id = id;
    s.categoryId = category;
    s.showOrder = order;
    s.name = name;
    s.isAvailable = available;
    return s;
}

Category category(const char* id, int64_t order, std::vector<SubCategory> subs, bool available = true)
{
    Category c;
    c.id = id;
    c.name = id;
    c.showOrder = order;
    c.isAvailable = available;
    c.subCategories = std::move(subs);
    return c;
}

TEST(Category, MergingPlatformAndOwnSubCategories)
{
    // The own list holds one entry for each case: s1 repeats a platform id, b1 is new in c1, o1
    // belongs to the unconfigured c7, "off" is unavailable and the last has no id. The last two
    // appear nowhere in the merged result. The orphan's c7 becomes a group made up for it.
    const std::vector<Category> config{category("c1", 1, {sub("s1", "c1", 2, "Tea"), sub("s2", "c1", 1, "Coffee")}),
                                       category("c2", 20000, {sub("s3", "c2", 1, "", false)}),
                                       category("c3", 3, {sub("s4", "c3", 1)})};
    const std::vector<SubCategory> own{sub("s1", "c1", 0, "Mine"), sub("b1", "c1", 0), sub("o1", "c7", 5),
                                       sub("off", "c1", 0, "", false), sub("", "c1", 0)};
    const auto merged = Category::mergeWithBusinessSubCategories(config, own);
    QStringList ids;
    for (const auto& c : merged)
        ids.append(c.id);
    // c2 has no available sub-category; the orphan group sorts by its showOrder 9999.
    EXPECT_EQ(ids, QStringList({"c1", "c3", "c7"}));
    EXPECT_EQ(merged[2].name, "Category c7");
    EXPECT_EQ(merged[2].showOrder, 9999);
    QStringList c1;
    for (const auto& s : merged[0].subCategories)
        c1.append(s.id + ":" + s.name);
    // Sorted by showOrder: b1 has 0, s2 has 1 and s1 has 2. The platform's s1 keeps its own order
    // and name, so the business's order 0 and "Mine" have no effect.
    EXPECT_EQ(c1, QStringList({"b1:", "s2:Coffee", "s1:Tea"}));

    // One entry per id: the platform's non-empty fields, empty ones filled from the business's.
    const auto all = Category::businessSubCategories(merged, {}, own);
    const auto s1 = std::find_if(all.begin(), all.end(), [](const SubCategory& s) { return s.id == "s1"; });
    ASSERT_NE(s1, all.end());
    EXPECT_EQ(s1->name, "Tea");
    EXPECT_EQ(s1->source, "system");
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const SubCategory& s) { return s.id == "s1"; }), 1);

    // Both have order 2, so the name decides, by character code: capital D comes before small d.
    // They are handed in the other way round to show that sorting happened.
    const auto sorted = Category::sortedBusinessSubCategoriesFrom({sub("a", "c", 2, "drinks"), sub("b", "c", 2, "Drinks")});
    EXPECT_EQ(sorted[0].name, "Drinks");
    EXPECT_EQ(sorted[0].source, "custom");
    EXPECT_EQ(Category::restrictToCategoryIds(config, {"c3"}).size(), 1u);
}

TEST(Unit, ListingAndLookup)
{
    Array units = boost::json::parse(R"([
        {"id": "U2", "name": "Volume", "showOrder": 2, "subUnits": [{"id": "L", "name": "Litre", "showOrder": 2},
                                                                     {"id": "KG", "name": "Other kg", "showOrder": 1}]},
        {"id": "U1", "name": "Weight", "showOrder": 1, "subUnits": [{"id": "KG", "name": "Kilogram"},
                                                                     {"id": "MG", "isAvailable": false}]},
        {"id": "U3", "showOrder": 0, "isAvailable": false, "subUnits": [{"id": "X"}]},
        {"id": "U4", "showOrder": 3}])")
                      .as_array();
    ReadStatus st;
    const auto list = Unit::getListOfUnits(units, st);
    ASSERT_TRUE(st.ok());
    // Four units less the unavailable U3 leaves U1, U2 and U4 in showOrder. Sub-units are filtered
    // too: U1 loses MG and keeps KG.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, "U1");
    EXPECT_EQ(list[0].subUnits.size(), 1u);
    EXPECT_TRUE(list[2].subUnits.empty());
    EXPECT_EQ(units[0].as_object().at("id").as_string(), "U3"); // the configuration's list is sorted in place
    // KG sits under both U2 and U1. The text lists U2 first, but the array has been sorted by now
    // and the match comes from U1.
    EXPECT_EQ(Unit::findUnitAndSubUnit(units, "KG", st).first.id, "U1");
    EXPECT_EQ(Unit::findUnitAndSubUnit(units, "MG", st).second.name, "");
    // X exists only under the unavailable U3, so the lookup gives a blank unit.
    EXPECT_EQ(Unit::findUnitAndSubUnit(units, "X", st).first.id, "");
    // Reading a single unit keeps unavailable sub-units; they are dropped when the list is built.
    EXPECT_EQ(readOk<Unit>(R"({"subUnits": [{"id": "a", "isAvailable": false}]})").subUnits.size(), 1u);
    Array bad = boost::json::parse(R"([{"id": 5}])").as_array();
    ReadStatus badStatus;
    Unit::getListOfUnits(bad, badStatus);
    EXPECT_FALSE(badStatus.ok());
}

TEST(Inventory, HistoryAndSummaryReading)
{
    // totalPrice stands in for a missing amount, and the unit cost is derived from it: 500 / 5 =
    // 100.
    const auto h = readOk<InventoryHistory>(R"({"totalPrice": 500, "quantity": 5})");
    EXPECT_EQ(h.amount, 500);
    EXPECT_EQ(h.effectiveUnitCostMinor(), 100);
    EXPECT_EQ(h.eventType, "stock_purchase");
    // Text that is not a whole number becomes 0 without an error, so a reader of amount cannot
    // tell it from a real zero.
    EXPECT_EQ(readOk<InventoryHistory>(R"({"amount": "12.5"})").amount, 0);
    EXPECT_EQ(readOk<InventoryHistory>(R"({"amount": "300"})").amount, 300);
    const auto ids = readOk<InventoryHistory>(R"({"_docId": 42, "unitCode": "KG"})");
    EXPECT_EQ(ids.id, "42");
    EXPECT_EQ(ids.productUnitCode, "KG");
    struct Cost {
        const char* json;
        int64_t minor;
    };
    // Prices are in major units and costs in minor ones, hence the factor of 100: 19.99 gives 1999
    // and 0.125 gives 12.5, rounded to 13. A binary double holds 1.005 slightly low, so reaching
    // 101 needs decimal arithmetic. A cost already in minor units wins over the price: 350, not
    // 900.
    const Cost costs[] = {{R"({"perUnitPrice": 19.99})", 1999},
                          {R"({"perUnitPrice": "0.125"})", 13},
                          {R"({"perUnitPrice": 1.005})", 101}, // 100.5 minor units, half away from zero
                          {R"({"newAverageUnitCostMinor": 350, "perUnitPrice": 9})", 350}};
    for (const auto& c : costs)
        EXPECT_EQ(readOk<InventoryHistory>(c.json).effectiveUnitCostMinor(), c.minor) << c.json;

    // Three outcomes to keep apart: numeric text is converted, null gives -1, and text that is no
    // number gives 0.
    EXPECT_EQ(readOk<InventoryInfoData>(R"({"lowInventoryAlert": "5"})").lowInventoryAlert, 5);
    EXPECT_EQ(readOk<InventoryInfoData>(R"({"lowInventoryAlert": null})").lowInventoryAlert, -1);
    EXPECT_EQ(readOk<InventoryInfoData>(R"({"lowInventoryAlert": "abc"})").lowInventoryAlert, 0);
    EXPECT_EQ(readOk<InventoryInfoData>(R"({"averageUnitCost": 1500})").averageUnitCostMinor, 1500);
    // A quantity written with a decimal point is refused even when its value is whole.
    EXPECT_FALSE(readError<InventoryInfoData>(R"({"totalQuantity": 4.0})").isEmpty());
    const auto info = readOk<InventoryInfo>(R"({"inventoryInfoDataMap": {"p1": {"totalQuantity": 4}, "p2": {}}})");
    EXPECT_EQ(info.find("p1")->totalQuantity, 4);
    EXPECT_EQ(info.inventoryInfoDataMap[1].first, "p2");
    EXPECT_EQ(info.find("p3"), nullptr);
}

TEST(Inventory, PurchaseLineCosts)
{
    InventoryInfoData summary = InventoryInfoData::empty();
    summary.totalQuantity = 30;
    summary.averageUnitCostMinor = 200;
    Inventory line = Inventory::empty();
    EXPECT_EQ(line.id.size(), 32);
    line.quantity = 10;
    line.perUnitPrice = *Decimal::parse("2.50");
    // The price 2.50 is 250 minor units, times 10 is 2500. The average weighs old and new stock:
    // (30 * 200 + 10 * 250) / 40 = 212.5, which is stored as 212, so the half is not rounded up
    // here.
    line.applyPurchaseCosts(&summary);
    EXPECT_EQ(line.purchaseUnitCostMinor, 250);
    EXPECT_EQ(line.lineTotalCostMinor, 2500);
    EXPECT_EQ(line.quantityBefore, 30);
    EXPECT_EQ(line.quantityAfter, 40);
    EXPECT_EQ(line.newAverageUnitCostMinor, 212);

    summary.totalQuantity = -5;
    Inventory small = Inventory::empty();
    small.quantity = 3;
    small.perUnitPrice = Decimal::fromInt(1);
    // Weighing the negative stock would give (-5 * 200 + 3 * 100) / -2 = 350, a cost nobody paid.
    small.applyPurchaseCosts(&summary);
    EXPECT_EQ(small.quantityAfter, -2);
    // The stock below zero weighs nothing: the new units set the average.
    EXPECT_EQ(small.newAverageUnitCostMinor, 100);
    summary.averageUnitCostMinor = 100;
    summary.totalQuantity = -5;
    Inventory tenAtTwo = Inventory::empty();
    tenAtTwo.quantity = 10;
    tenAtTwo.perUnitPrice = Decimal::fromInt(2);
    // Here the stock ends above zero, at 5, and the rule still holds: it looks at the quantity
    // before the purchase. Weighing it would give (-500 + 2000) / 5 = 300.
    tenAtTwo.applyPurchaseCosts(&summary);
    EXPECT_EQ(tenAtTwo.newAverageUnitCostMinor, 200);
    // A typed total stands as the line's cost.
    Inventory typed = Inventory::empty();
    typed.quantity = 3;
    typed.perUnitPrice = *Decimal::parse("33.3333");
    // Without a summary there is no earlier stock to weigh. Three units at the rounded 3333 would
    // come to 9999, so the typed 10000 keeps the unit that rounding loses.
    typed.applyPurchaseCosts(nullptr, 10000);
    EXPECT_EQ(typed.lineTotalCostMinor, 10000);
    EXPECT_EQ(typed.purchaseUnitCostMinor, 3333);
    EXPECT_EQ(typed.newAverageUnitCostMinor, 3333);

    // notes and expiryDate are written only when set, which takes the map from 20 keys to 22.
    const Object m = small.toMap();
    EXPECT_EQ(m.size(), 20u);
    EXPECT_EQ(std::prev(m.end())->key(), "vendorInfo");
    small.notes = "n";
    small.expiryDate = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(small.toMap().size(), 22u);
}

TEST(CustomerOrders, ReadingRules)
{
    fw::ScopedVirtualClock clock;
    const auto c = readOk<CustomerOrders>("{}");
    EXPECT_EQ(c.createdDate, clock->now());
    EXPECT_TRUE(c.settlementsHistory.empty());
    EXPECT_EQ(readOk<CustomerOrders>(R"({"createdDate": {"_seconds": 1740823200}})").createdDate,
              readOk<CustomerOrders>(R"({"createdDate": "2025-03-01T10:00:00Z"})").createdDate);
    for (const char* attachments :
         {R"({"id": "s"})", R"({"id": "s", "attachments": null})", R"({"id": "s", "attachments": "x"})"})
        EXPECT_TRUE(readOk<Settlement>(attachments).attachments.empty()) << attachments;
    // One unreadable settlement makes the whole customer record unreadable.
    EXPECT_FALSE(readError<CustomerOrders>(R"({"settlementsHistory": [{"settlementAmount": 5}]})").isEmpty());
    EXPECT_FALSE(readError<CustomerOrders>(R"({"totalAmount": 1500.0})").isEmpty());
    EXPECT_EQ(readOk<CustomerOrders>(R"({"totalAmount": 1500})").totalAmount, 1500);
}

TEST(Reviews, RatingsAndSchedules)
{
    for (const char* json : {R"({"rating": 4})", R"({"rating": "4"})", R"({"rating": 4.0})"})
        EXPECT_DOUBLE_EQ(readOk<Reviews>(json).rating, 4.0) << json;
    EXPECT_DOUBLE_EQ(readOk<Reviews>(R"({"rating": null})").rating, 0.0);
    EXPECT_FALSE(readError<Reviews>(R"({"rating": "good"})").isEmpty());
    // empty() marks the order number with -1, while a record read without the key gets 0.
    EXPECT_EQ(Reviews::empty().orderNumber, -1);
    EXPECT_EQ(readOk<Reviews>("{}").orderNumber, 0);
    EXPECT_EQ(readOk<Reviews>("{}").toMap().size(), 13u);
    EXPECT_DOUBLE_EQ(readOk<Rating>(R"({"totalRating": 4.5})").average, 4.5);
    EXPECT_FALSE(readOk<Rating>(R"({"average": 3})").toString().contains("average"));
    EXPECT_TRUE(readOk<TimeSchedule>("{}").isOpen);
    EXPECT_FALSE(readError<TimeSchedule>(R"({"isOpen": "no"})").isEmpty());
}

TEST(OptionalProductInfo, ReadingAndListingRows)
{
    const auto info = readOk<OptionalProductInfo>("{}");
    EXPECT_TRUE(info.productsInfo.empty());
    EXPECT_TRUE(info.toMap().at("productsInfo").as_array().empty());
    // A description that only repeats the name, apart from case and outer spaces, is shown as the
    // placeholder, as is an empty one.
    EXPECT_EQ(ViewProduct::listingDescription("  Tea ", "tea"), "---");
    EXPECT_EQ(ViewProduct::listingDescription("Hot tea", "tea"), "Hot tea");
    EXPECT_EQ(ViewProduct::listingDescription("", "tea"), "---");
    const auto composite = readOk<CompositeProductInfo>("{}");
    EXPECT_EQ(composite.toMap().size(), 5u);
    EXPECT_FALSE(readError<CompositeProductInfo>(R"({"quantity": 2.5})").isEmpty());
}

} // namespace
