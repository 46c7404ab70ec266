// Fields that hold other records: the stock history's supplier, a product's reservation rules and a
// settlement's attachments are read into their records and written in the records' form.
#include "app/base/json/json_write.h"
#include "app/models/category.h"
#include "app/models/customer_orders.h"
#include "app/models/dashboard_menu.h"
#include "app/models/inventory.h"
#include "app/models/option_group.h"
#include "app/models/order_parties.h"
#include "app/models/shipping_address.h"
#include "app/models/product.h"
#include "app/models/stored_object.h"
#include "model_test_util.h"

using namespace modeltest;

namespace record_fields_test {

std::string compact(const char* json)
{
    return boost::json::serialize(boost::json::parse(json));
}

TEST(StockHistorySupplier, IsReadIntoTheSupplierRecord)
{
    // A supplier read from the stock history is sent again by stock-in in the same form.
    const char* supplier = R"({"id":"v1","name":"Fresh Farms","contactPersonName":"Ali","phoneNo":"0300","status":"01",
        "imageUrl":"","email":"f@example.com","address":"Lahore","notes":"","createdDate":"2024-05-01T08:00:00.000Z",
        "businessId":"b1"})";
    const std::string history = std::string(R"({"id":"h1","vendorInfo":)") + supplier + "}";
    Inventory line = Inventory::empty();
    line.vendorInfo = readOk<InventoryHistory>(history.c_str()).vendorInfo;
    EXPECT_EQ(boost::json::serialize(line.toMap().at("vendorInfo")), compact(supplier));
    EXPECT_EQ(readOk<InventoryHistory>(R"({"id":"h2"})").vendorInfo.name, "");
    EXPECT_EQ(readError<InventoryHistory>(R"({"vendorInfo":{"name":5}})"), "vendorInfo.name: expected text");
}

TEST(ProductReservationRules, KeepTheirWireForm)
{
    const char* rules = R"({"reservationDate":"2025-06-01","advanceBookingDays":3,"minAdvanceBookingHours":1,
        "minPartySize":2,"maxPartySize":8,"timeSlotDuration":45,"openingTime":"12:00","closingTime":"22:00",
        "cancellationDeadlineHours":12,"cancellationFee":150.5,"allowCancellation":false,"requireDeposit":true,
        "depositPercentage":25.0,"minDepositAmount":500.0,"adultPrice":2000,"childPrice10To18":1500,"childPriceBelow10":0})";
    const std::string product = std::string(R"({"id":"p1","reservationRules":)") + rules + "}";
    const Product p = readOk<Product>(product.c_str());
    ASSERT_TRUE(p.reservationRules.has_value());
    EXPECT_EQ(p.reservationRules->maxPartySize, 8);
    // Compared as values: the fractional amounts are written as JSON fractions ("2.5E1").
    EXPECT_EQ(p.toMap().at("reservationRules"), boost::json::parse(rules));
    EXPECT_TRUE(readOk<Product>(R"({"id":"p1","reservationRules":null})").toMap().at("reservationRules").is_null());
    EXPECT_EQ(readError<Product>(R"({"reservationRules":{"maxPartySize":"8"}})"),
              "reservationRules.maxPartySize: expected an integer");
}

// A map in the written form reads and writes back to the same text, key for key.
TEST(WrittenForms, OptionGroupsAndMenuEntriesWriteBackTheMapTheyRead)
{
    const char* group = R"({"id":"g1","title":"Size","description":"","isRequired":true,"selectionType":"multiple",
        "minSelection":1,"maxSelection":2,"orderIndex":3,"options":[{"id":"o1","name":"Large","displayName":"L",
        "description":"","price":150,"originalPrice":200,"isAvailable":false,"isSelected":true,"imageUrl":"",
        "orderIndex":1,"stock":5,"productId":"p9","isDefault":true,"isFree":false,"quantity":2,"inventoryType":"RM"}],
        "isVisible":false})";
    EXPECT_EQ(boost::json::serialize(readOk<OptionGroup>(group).toMap()), compact(group));
    EXPECT_EQ(readOk<OptionItem>(R"({"inventoryType":7})").inventoryType, "7");

    const char* parent = R"({"items":[{"title":"Orders","icon":"cart","id":"m1","allocation":["ADMIN"],
        "businessTypes":["RESTAURANT"],"showOrder":1,"isAvailable":{"android":true,"desktop":false},"isDynamic":true}],
        "title":"Sales","id":"p1","icon":"chart","allocation":[],"businessTypes":[],"showIn":"top","showOrder":2,
        "isAvailable":{"desktop":true},"isDynamic":false,"isActionable":true})";
    EXPECT_EQ(boost::json::serialize(readOk<DashboardMenuItemParent>(parent).toMap()), compact(parent));
    EXPECT_EQ(readError<DashboardMenuItem>(R"({"isAvailable":{"desktop":"yes"}})"), "isAvailable: expected boolean values");
    const char* drawer = R"({"id":"d1","icon":"gear","title":"Settings","showIn":"bottom","isDynamic":true})";
    EXPECT_EQ(boost::json::serialize(readOk<DrawerItem>(drawer).toMap()), compact(drawer));
}

TEST(WrittenForms, OrderPartiesLogsAndAddressesWriteBackTheMapTheyRead)
{
    const char* sender = R"({"id":"u1","name":"Ali","address":"Mall Road","role":"ADMIN","phoneNo":"0300","imageUrl":""})";
    EXPECT_EQ(boost::json::serialize(readOk<SenderInfo>(sender).toMap()), compact(sender));
    const char* log = R"({"userId":"u1","userName":"Ali","userRole":"ADMIN","userPhoneNo":"0300","userEmail":"a@x.pk",
        "orderStatus":"03","orderStatusModifiedDate":"2025-03-01T10:00:00.000Z","notes":"","platform":"linux",
        "orderAssignedPersonInfo":{"userId":"r1","userName":"Rider","userRole":"RIDER","userPhoneNo":"0311","userEmail":""},
        "isOrderModified":true})";
    EXPECT_EQ(boost::json::serialize(readOk<OrderStatusLog>(log).toMap()), compact(log));
    EXPECT_EQ(readError<OrderStatusLog>(R"({"orderAssignedPersonInfo":{"userName":1}})"),
              "orderAssignedPersonInfo.userName: expected text");
    const char* statusLog = R"({"id":"s1","changedDate":"2025-03-01T10:00:00.000Z","changedBy":"u1","changedByName":"Ali",
        "oldStatus":"new","newStatus":"inprogress","notes":"called"})";
    EXPECT_EQ(boost::json::serialize(readOk<StatusLog>(statusLog).toMap()), compact(statusLog));
    const char* address = R"({"createdDate":"2025-03-01T10:00:00.000Z","id":"a1","fullName":"Sana","contactNo":"0300",
        "country":"PK","province":"Punjab","city":"Lahore","area":"Gulberg","street":"Main","floor":"2",
        "address":"12 Main Boulevard","latitude":"31.5","longitude":"74.3","deliveryInstruction":"Ring","label":"Home",
        "linkedWithId":"c1"})";
    EXPECT_EQ(boost::json::serialize(readOk<ShippingAddress>(address).toMap()), compact(address));
    EXPECT_EQ(readOk<ShippingAddress>(R"({"contactNo":3001234567})").contactNo, "3001234567");
}

TEST(WrittenForms, CategoriesWriteBackTheMapTheyRead)
{
    const char* category = R"({"id":"c1","key":"drinks","name":"Drinks","imageUrl":"","showOrder":2,"isAvailable":false,
        "subCategories":[{"id":"s1","key":"tea","name":"Tea","emoji":"","showOrder":1,"isAvailable":true,"categoryId":"c1",
        "orderIndex":4,"source":"custom"}]})";
    EXPECT_EQ(boost::json::serialize(readOk<Category>(category).toMap()), compact(category));
    const SubCategory sub = readOk<SubCategory>(R"({"_id":" s9 ","name":" Cold ","emoji":5})");
    EXPECT_EQ(sub.id, "s9");
    EXPECT_EQ(sub.name, "Cold");
    EXPECT_EQ(sub.emoji, "5");
    EXPECT_EQ(readError<Category>(R"({"subCategories":[{"showOrder":"1"}]})"), "subCategories[0].showOrder: expected an integer");
}

TEST(SettlementAttachments, AreStoredReferencesWithoutEmptyOnes)
{
    const Settlement s = readOk<Settlement>(R"({"id":"s1","attachments":["https://cdn.example.com/r.png",
        {"bucket":"receipts","objectKey":"b1/r2.jpg","mimeType":"image/jpeg"}, "", null, 5, {"objectKey":"  "}]})");
    EXPECT_EQ(boost::json::serialize(StoredObject::listToMaps(s.attachments)),
              compact(R"([{"objectKey":"https://cdn.example.com/r.png"},
                          {"bucket":"receipts","objectKey":"b1/r2.jpg","mimeType":"image/jpeg"}])"));
}

} // namespace record_fields_test
