// Orders and their lines kept whole: copies, the placed-order holders and deal quantities.
#include "app/models/deal.h"
#include "app/models/order.h"
#include "app/models/order_holders.h"
#include "framework/clock.h"
#include "model_test_util.h"
#include "support/virtual_clock.h"

using namespace modeltest;

namespace order_records_test {

// Builds an order with one product line (quantity 2) and one deal line (quantity 1), setting no
// dates on the lines. The two quantities differ so that a mix-up between the lists would show.
Order heldOrderWithLines()
{
    Order o = Order::empty();
    o.id = "held-1";
    Product tea;
    tea.id = "p1";
    tea.selectedQuantity.set(2);
    Deal lunch;
    lunch.id = "d1";
    lunch.selectedQuantity.set(1);
    o.cart.productsList.push_back(std::move(tea));
    o.cart.dealsList.push_back(std::move(lunch));
    return o;
}

// A copy either has both lines or does not exist: clone returns an empty optional when a line
// cannot be copied, and its error names the line.
TEST(OrderClone, KeepsEveryLineOrFailsVisibly)
{
    fw::ScopedVirtualClock clock;
    // Lines built in code, with their dates never set, are copied with the order.
    const std::optional<Order> copy = heldOrderWithLines().clone();
    // The checks below look inside the optional and index both lists, so these have to hold first.
    ASSERT_TRUE(copy.has_value());
    ASSERT_EQ(copy->cart.productsList.size(), 1u);
    ASSERT_EQ(copy->cart.dealsList.size(), 1u);
    EXPECT_EQ(copy->cart.dealsList[0].id, "d1");
    EXPECT_EQ(copy->cart.productsList[0].selectedQuantity.value(), 2);

    // A line holding a date its reader refuses (beyond the year 9999) makes the copy fail
    // with the line named, instead of a copy without the deal.
    Order bad = heldOrderWithLines();
    // The product line stays valid and just the deal is spoiled, so the error has to lead to the
    // deal list.
    bad.cart.dealsList[0].createdDate = QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC);
    QString error;
    EXPECT_FALSE(bad.clone(&error).has_value());
    EXPECT_TRUE(error.startsWith("cart.dealsList[0].createdDate")) << error.toStdString();
}

// Makes an order known by its id, its number, both or neither. An empty id and the serial -1 stand
// for "not given yet". The OFFLINE type places it in offlineOrderMap, the map that the test fills
// and reads.
std::shared_ptr<Order> placedOrder(const char* id, int64_t serial)
{
    auto o = std::make_shared<Order>(Order::empty());
    o->id = id;
    o->serialNo = serial;
    o->orderType = "OFFLINE";
    return o;
}

// Two orders count as one when they share an id, a real serial number or the same object. Blank
// ids and -1 serials are not evidence of sameness; if they were, a second unsaved order would be
// lost from the list.
TEST(OrderHolders, OrdersWithoutIdsAreDifferentOrdersUnlessTheyAreOne)
{
    struct Case {
        const char* name;
        std::shared_ptr<Order> held, moved;
        size_t expected; // orders in the target list after the move
    };
    // Held and moved are the same pointer in the second row, which is what sets it apart from the
    // first, where two separate orders have equal fields.
    auto unsaved = placedOrder("", -1);
    const Case cases[] = {
        {"two unsaved orders", placedOrder("", -1), placedOrder("", -1), 2},
        {"the same unsaved order", unsaved, unsaved, 1},
        {"one id", placedOrder("o1", -1), placedOrder("o1", -1), 1},
        {"one number", placedOrder("", 7), placedOrder("", 7), 1},
        {"different ids", placedOrder("o1", -1), placedOrder("o2", -1), 2},
    };
    for (const Case& c : cases) {
        auto holder = OnlineOfflineOrdersAfterPlacedUtil::empty();
        // The held order is already in the target list and PENDING is never filled, so the
        // resulting size depends purely on whether the moved order is recognised.
        holder.offlineOrderMap["HOLD"] = {c.held};
        holder.moveOrderToStatus(c.moved, "PENDING", "HOLD");
        EXPECT_EQ(holder.offlineOrderMap["HOLD"].size(), c.expected) << c.name;
    }
}

// Null and absent both take the quantity, here 2, but an explicit 0 stays 0: the fallback must not
// treat zero as missing. A number written as text, "3", is accepted.
TEST(DealQuantity, ANullSelectedQuantityFallsBackToTheQuantity)
{
    struct Case {
        const char* json;
        int64_t expected;
    };
    const Case cases[] = {
        {R"({"quantity": 2, "selectedQuantity": null})", 2},
        {R"({"quantity": 2})", 2},
        {R"({"quantity": 2, "selectedQuantity": "3"})", 3},
        {R"({"quantity": 2, "selectedQuantity": 0})", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readOk<Deal>(c.json).selectedQuantity.value(), c.expected) << c.json;
}

// Reads an order, writes it back and compares just the address part. Latitude and longitude have
// to stay texts.
TEST(OrderShippingAddress, KeepsItsWireFormThroughTheAddressRecord)
{
    fw::ScopedVirtualClock clock;
    struct Case {
        const char* order;
        const char* address; // as the order writes it back
    };
    const Case cases[] = {
        {R"({"shippingAddress": {"createdDate": "2025-03-01T10:00:00.000Z", "id": "a1", "fullName": "Sara",
            "contactNo": "0300", "country": "PK", "province": "Punjab", "city": "Lahore", "area": "Gulberg",
            "street": "5", "floor": "2", "address": "12 Main Boulevard", "latitude": "31.5", "longitude": "74.3",
            "deliveryInstruction": "ring twice", "label": "Home", "linkedWithId": "u1"}})",
         R"({"createdDate": "2025-03-01T10:00:00.000Z", "id": "a1", "fullName": "Sara", "contactNo": "0300",
            "country": "PK", "province": "Punjab", "city": "Lahore", "area": "Gulberg", "street": "5", "floor": "2",
            "address": "12 Main Boulevard", "latitude": "31.5", "longitude": "74.3", "deliveryInstruction": "ring twice",
            "label": "Home", "linkedWithId": "u1"})"},
        // Without an address the order writes the blank one, created at the moment of reading.
        {"{}", R"({"createdDate": "2025-01-01T00:00:00.000Z", "id": "", "fullName": "", "contactNo": "", "country": "",
            "province": "", "city": "", "area": "", "street": "", "floor": "", "address": "", "latitude": "",
            "longitude": "", "deliveryInstruction": "", "label": "", "linkedWithId": ""})"},
    };
    // The clock must be set before the orders are read, because the blank address takes its
    // createdDate from it at that moment.
    clock->setNow(QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
    for (const Case& c : cases) {
        // Copied into a value of its own: the map returned by toMap is a temporary and is gone
        // after this statement, so a reference into it would dangle.
        const jsonio::Value written = readOk<Order>(c.order).toMap().at("shippingAddress");
        // The expected text is parsed and serialised to drop its line breaks and spaces. Key order
        // survives this, so the comparison also pins the order in which the address is written.
        EXPECT_EQ(boost::json::serialize(written), boost::json::serialize(boost::json::parse(c.address))) << c.order;
    }
}

} // namespace order_records_test
