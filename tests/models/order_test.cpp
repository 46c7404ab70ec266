/*
 * Tests the order record and the classes around it: status logs, split lines, realtime
 * notifications, the status lists of placed orders, the online cart, tab labels and sales totals.
 * The order tests go from JSON to record and back, separating fields that tolerate odd values from
 * those that fail the read. The holder and cart tests change objects in memory and look at the
 * lists, the shared products and the number of notifications. Where a time is compared with the
 * present, a virtual clock is put in place first.
 */
#include "app/base/json/json_write.h"
#include "app/models/order.h"
#include "app/models/order_holders.h"
#include "app/models/order_realtime_notification.h"
#include "app/models/tab_status.h"
#include "framework/clock.h"
#include "framework/translations.h"
#include "model_test_util.h"
#include "support/virtual_clock.h"

using namespace modeltest;
using namespace jsonio;

namespace {

// An empty map has to read without error, and the blank order has to write a map that leaves out
// its unused parts.
TEST(Order, EmptyMapReadsAsTheBlankOrder)
{
    // The order takes its creation date from this clock. With the real one, time could pass
    // between the read and the comparison below.
    fw::ScopedVirtualClock clock;
    const Order o = readOk<Order>("{}");
    EXPECT_EQ(o.orderDataMode, "actual");
    EXPECT_EQ(o.splitMode, "none");
    EXPECT_EQ(o.serialNo, -1);
    EXPECT_EQ(o.currentState, "");
    EXPECT_EQ(o.createdDate, clock->now());
    EXPECT_TRUE(o.cart.productsList.empty());
    EXPECT_TRUE(o.receiverInfo.id.isEmpty());
    EXPECT_FALSE(o.isGuestOrder);

    // The split, refund and modification parts are left out when empty, but statusLogs is written
    // even then, as an empty array. The serial number is written as -1 and not omitted.
    const Object m = Order::empty().toMap();
    for (const char* absent : {"splitConfig", "splitAmounts", "splitAssignments", "refundSummary", "baselineLines",
                               "removedLines", "modificationHistory"})
        EXPECT_FALSE(m.contains(absent)) << absent;
    EXPECT_TRUE(m.at("statusLogs").as_array().empty());
    EXPECT_EQ(m.at("serialNo").as_int64(), -1);
}

// Collects the tolerant fields, where an odd value becomes a default or is converted and the read
// still succeeds. The tolerance differs from field to field, so each row pins its own.
TEST(Order, FieldRulesDifferAsEachFieldSays)
{
    struct Case {
        const char* json;
        std::function<void(const Order&)> check;
    };
    // Guest counts take "4" but turn 4.0 and "x" into 0. The guest flag takes no text, so "true"
    // reads as false. A single "T1" is not turned into a list of one table.
    const Case cases[] = {
        {R"({"currentState": "pending"})", [](const Order& o) { EXPECT_EQ(o.currentState, "PENDING"); }},
        {R"({"currentState": "in_progress"})", [](const Order& o) { EXPECT_EQ(o.currentState, "PREPARING"); }},
        {R"({"currentState": "completed"})", [](const Order& o) { EXPECT_EQ(o.currentState, "DELIVERED"); }},
        {R"({"currentState": "cancelled"})", [](const Order& o) { EXPECT_EQ(o.currentState, "REJECTED_BY_ADMIN"); }},
        {R"({"currentState": "Assigned To Preparing"})",
         [](const Order& o) { EXPECT_EQ(o.currentState, "ASSIGNED_TO_PREPARING"); }},
        {R"({"currentState": "pos accepted"})", [](const Order& o) { EXPECT_EQ(o.currentState, "POS_ACCEPTED"); }},
        {R"({"splitMode": null})", [](const Order& o) { EXPECT_EQ(o.splitMode, "none"); }},
        {R"({"splitMode": 2})", [](const Order& o) { EXPECT_EQ(o.splitMode, "2"); }},
        {R"({"tableGuestCount": "4"})", [](const Order& o) { EXPECT_EQ(o.tableGuestCount, 4); }},
        {R"({"tableGuestCount": 4.0})", [](const Order& o) { EXPECT_EQ(o.tableGuestCount, 0); }},
        {R"({"tableGuestCount": "x"})", [](const Order& o) { EXPECT_EQ(o.tableGuestCount, 0); }},
        {R"({"isGuestOrder": "true"})", [](const Order& o) { EXPECT_FALSE(o.isGuestOrder); }},
        {R"({"restaurantTableIds": [12, "T2"]})",
         [](const Order& o) {
             // Ids given as numbers become texts, so a list with mixed kinds keeps both of its
             // entries.
             EXPECT_EQ(o.restaurantTableIds, QStringList({"12", "T2"}));
         }},
        {R"({"restaurantTableIds": "T1"})", [](const Order& o) { EXPECT_TRUE(o.restaurantTableIds.isEmpty()); }},
        {R"({"splitAmounts": ["10.5", 3, "x"]})",
         [](const Order& o) {
             // An unreadable amount becomes 0 and keeps its place, so the amounts after it do not
             // move up. The baseline lines below differ: entries that are not objects are dropped,
             // and one of three remains.
             ASSERT_EQ(o.splitAmounts.size(), 3u);
             EXPECT_EQ(o.splitAmounts[0].toString(), "10.5");
             EXPECT_EQ(o.splitAmounts[1].toString(), "3");
             EXPECT_EQ(o.splitAmounts[2].toString(), "0");
         }},
        {R"({"baselineLines": [{"a": 1}, "x", 5]})", [](const Order& o) { EXPECT_EQ(o.baselineLines.size(), 1u); }},
        {R"({"statusLogs": null})", [](const Order& o) { EXPECT_TRUE(o.statusLogs.empty()); }},
        {R"({"refundSummary": {"netRefund": "12.5"}})",
         [](const Order& o) {
             // A net refund above zero is enough to count as refunded, and so is a refund id by
             // itself, as two rows below show. A zero net refund with an id of blanks is not.
             EXPECT_EQ(o.refundNetAmount().toString(), "12.5");
             EXPECT_TRUE(o.hasRefund());
         }},
        {R"({"refundSummary": {"netRefund": 0}, "refundId": "  "})", [](const Order& o) { EXPECT_FALSE(o.hasRefund()); }},
        {R"({"refundId": "R1"})", [](const Order& o) { EXPECT_TRUE(o.hasRefund()); }},
        {R"({"deliveryType": " HOME_DELIVERY "})", [](const Order& o) { EXPECT_TRUE(o.isHomeDeliveryOrder()); }},
        {R"({"paymentMethod": "VOUCHER"})", [](const Order& o) { EXPECT_EQ(o.getPaymentMethodDesc(), "VOUCHER"); }},
        {R"({"paymentMethod": "CREDIT_CARD", "orderType": "OFFLINE"})",
         [](const Order& o) {
             // Compared with the translated text and not a fixed word, so the row holds in
             // whichever language is loaded. VOUCHER above comes back as it is.
             EXPECT_EQ(o.getPaymentMethodDesc(), fw::tr(QStringLiteral("textCreditCard")));
             EXPECT_EQ(o.getOrderTypeDesc(true), "POS");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(readOk<Order>(c.json));
    }
}

// The counterpart to the tolerant fields: here one wrong value fails the whole order. Text is
// refused for serialNo although the guest count accepts it, and a nested or listed record passes
// its failure up with the full path.
TEST(Order, StrictFieldsFailTheWholeRead)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"serialNo": "12"})", "serialNo"},
        {R"({"statusLogs": "x"})", "statusLogs"},
        {R"({"id": 5})", "id"},
        {R"({"createdDate": "yesterday"})", "createdDate"},
        {R"({"deliveryPersonInfo": {"id": 7}})", "deliveryPersonInfo.id"},
        {R"({"cart": {"totalItemInCart": 3.0}})", "cart.totalItemInCart"},
        {R"({"cart": {"productsList": [{"orderIndex": 1.5}]}})", "cart.productsList[0].orderIndex"},
        {R"({"statusLogs": [{"isOrderModified": "yes"}]})", "statusLogs[0].isOrderModified"},
    };
    for (const auto& [json, path] : cases)
        EXPECT_TRUE(readError<Order>(json).startsWith(QString::fromUtf8(path) + ":"))
            << json << " -> " << readError<Order>(json).toStdString();
}

// A held point-of-sale order is stored as its map and read back: nothing may be lost.
TEST(Order, HeldOrderSurvivesItsOwnWriterAndReader)
{
    // The raw string needs its J delimiter: the text contains "Tea(S)", and its closing bracket
    // followed by a quote would end a plain raw string right there.
    const Order o = readOk<Order>(R"J({
        "id": "o1", "parentId": "c1_b1", "deliveryType": "IN_STORE", "orderType": "OFFLINE", "currentState": "Hold",
        "paymentMethod": "CASH", "receiptImages": ["r.png"], "restaurantTableIds": ["T1", "T2"], "tableGuestCount": 3,
        "splitMode": "equal", "splitConfig": {"parts": 2}, "splitAmounts": [10.5, 20.25],
        "splitAssignments": [{"line": 0}], "createdDate": "2025-03-01T10:00:00.000Z",
        "refundSummary": {"netRefund": 4, "refundAmount": "5.5"}, "serialNo": 17, "settlementAmount": 100,
        "isGuestOrder": true, "guestAmountReceived": 500,
        "senderInfo": {"id": "b1", "name": "Cafe"}, "receiverInfo": {"id": "c1"},
        "salesPersonInfo": {"role": "CASHIER", "name": "Ali", "id": "u1"},
        "shippingAddress": {"id": "a1", "city": "Lahore", "latitude": "31.5"},
        "statusLogs": [{"userId": "u1", "orderStatus": "HOLD", "orderStatusModifiedDate": 1740823200,
                        "orderAssignedPersonInfo": {"userId": "u2"}, "isOrderModified": true}],
        "baselineLines": [{"id": "p1", "qty": 2}],
        "cart": {"totalItemInCart": 2, "cartGrandTotalAmount": 900, "percentageDiscount": "12.5", "discountType": "PERCENTAGE",
                 "salesTaxOnCash": 16, "taxOnCardOrBankTransfer": "5.25", "serviceChargeAmount": 40, "loyaltyPointsToRedeem": "3",
                 "promoCode": {"code": "SAVE", "discountTypeCode": "02", "discount": 10,
                               "promoProducts": [{"id": "p1", "discount": "5", "discountTypeCode": "01"}]},
                 "productsList": [{"id": "p1", "productName": "Tea", "sellingPrice": 300, "selectedQuantity": 2,
                                   "expiryDate": "2025-12-31T00:00:00.000Z",
                                   "variations": {"combinedVariants": [{"id": "v1", "combinedTitle": "Tea(S)", "price": 300,
                                                                        "selectedQuantity": 2}]},
                                   "selectedOptionGroups": [{"id": "g1", "options": [{"id": "o1", "price": 50, "isSelected": true}]}],
                                   "timeDealSchedule": {"startDate": "2025-03-01", "endDate": "2025-03-31"}}],
                 "dealsList": [{"id": "d1", "name": "Combo", "sellingPrice": 700, "quantity": 1,
                                "fixedProducts": [{"id": "p2", "productName": "Fries"}]}]}
    })J");
    // The status arrives as "Hold" and is a code from here on, so both writes below start from the
    // normalised form.
    ASSERT_EQ(o.currentState, "HOLD");
    const Object first = o.toMap();
    const Order back = readOk<Order>(first);
    const Object second = back.toMap();
    // Compared as text, so key order counts as well. Equal texts alone would not notice a field
    // already dropped by the first read, since it would be missing from both; the values below
    // close that gap.
    EXPECT_EQ(toJsonText(first), toJsonText(second));
    // And the values, not just the text.
    EXPECT_EQ(back.splitAmounts.at(1).toString(), "20.25");
    EXPECT_EQ(back.cart.percentageDiscount.toString(), "12.5");
    EXPECT_EQ(back.cart.taxOnCardOrBankTransfer.toString(), "5.25");
    EXPECT_EQ(back.cart.productsList.at(0).selectedOptionGroups.at(0).options.at(0).price, 50);
    EXPECT_EQ(back.cart.dealsList.at(0).fixedProducts.at(0).productName, "Fries");
    EXPECT_EQ(back.statusLogs.at(0).orderAssignedPersonInfo->userId, "u2");
    EXPECT_EQ(back.shippingAddress.city, "Lahore");
    // The flag is not in the JSON; it follows from the expiry date being there.
    EXPECT_TRUE(back.cart.productsList.at(0).hasExpiryDate);
    EXPECT_EQ(back.cart.promoCode.promoProducts.at(0).discount, 5);
    // Key order of the writer.
    auto it = first.begin();
    EXPECT_EQ(it->key(), "id");
    EXPECT_EQ((++it)->key(), "parentId");
    // The sender was read with just an id and a name, yet address stands third among its keys: the
    // writer emits it even when it was not given.
    EXPECT_EQ(second.at("senderInfo").as_object().begin()[2].key(), "address");
}

// The status is assigned directly, past the reader that would have normalised it. The copy still
// comes out with the code, so a clone is not always equal to its source field by field.
TEST(Order, CloneNormalisesTheStatusAgain)
{
    Order o = Order::empty();
    o.currentState = "Pending";
    // value() throws when clone gives nothing, so a failed copy fails the test instead of being
    // read.
    const Order c = o.clone().value();
    EXPECT_EQ(c.currentState, "PENDING");
    EXPECT_TRUE(c.splitConfig.empty());
}

// The size of the number decides its unit: 1740823200 is taken as seconds and 1740823200000 as
// milliseconds, and both mean 10:00 UTC on 1 March 2025. An absent person is written as an
// explicit null, not left out.
TEST(OrderStatusLog, AssignedPersonAndEpochDates)
{
    const OrderStatusLog log = readOk<OrderStatusLog>(R"({"orderStatusModifiedDate": 1740823200})");
    EXPECT_FALSE(log.orderAssignedPersonInfo.has_value());
    EXPECT_TRUE(log.toMap().at("orderAssignedPersonInfo").is_null());
    EXPECT_EQ(log.orderStatusModifiedDate, QDateTime::fromSecsSinceEpoch(1740823200, Qt::UTC));
    const OrderStatusLog ms = readOk<OrderStatusLog>(R"({"orderStatusModifiedDate": 1740823200000})");
    EXPECT_EQ(ms.orderStatusModifiedDate, log.orderStatusModifiedDate);
    EXPECT_EQ((SalesPersonInfo{"R", "N", "I"}).toMap().begin()->key(), "role");
}

// Split lines read their numbers leniently: a number or numeric text counts, anything else in
// these rows gives 0, including true.
TEST(PosSplitLineAllocation, NumberRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2.5", "2.5"}, {"\"3\"", "3"}, {"\"abc\"", "0"}, {"null", "0"}, {"true", "0"}};
    for (const auto& [json, expected] : cases) {
        // The value needs a name of its own because num takes a pointer to it.
        const Value v = boost::json::parse(json);
        EXPECT_EQ(PosSplitLineAllocation::num(&v).toString(), expected) << json;
    }
    // The line index is cut and not rounded, so 2.9 gives 2. Compare the cart's totalItemInCart,
    // where even 3.0 fails the read.
    EXPECT_EQ(PosSplitLineAllocation::fromMap(obj(R"({"lineIndex": 2.9, "qty": "1.5"})")).lineIndex, 2);
}

// Covers the defaults, the conversions and the equality of notifications. An absent and a null
// assignee list both read; text in place of the list fails.
TEST(OrderRealtimeNotification, ReadingAndIdentity)
{
    const auto n = readOk<OrderRealtimeNotification>("{}");
    EXPECT_EQ(n.recordType, "order");
    EXPECT_EQ(n.assignees(), QStringList());
    EXPECT_EQ(OrderRealtimeNotification("A").assignees(), QStringList());
    const auto r =
        readOk<OrderRealtimeNotification>(R"({"recordType": "RESERVATION", "productId": 42, "orderAssignmentPerson": null})");
    // The record type is lower-cased on reading, and the numeric product id becomes text.
    EXPECT_EQ(r.recordType, "reservation");
    EXPECT_EQ(r.productId, "42");
    EXPECT_FALSE(readError<OrderRealtimeNotification>(R"({"orderAssignmentPerson": "u1"})").isEmpty());
    // An item of another kind does not fail the read; it fails whoever uses the list.
    const auto odd = readOk<OrderRealtimeNotification>(R"({"orderNo": "7", "orderAssignmentPerson": ["u1", 5]})");
    EXPECT_EQ(odd.orderNo, "7");
    // The absent value marks a list that cannot be used, which is different from the empty list of
    // a notification without assignees.
    EXPECT_FALSE(odd.assignees().has_value());
    EXPECT_EQ(readOk<OrderRealtimeNotification>(R"({"orderAssignmentPerson": ["u1", "b1"]})").assignees(),
              (QStringList{"u1", "b1"}));

    const char* json = R"({"id": "A", "orderAssignmentPerson": ["u1"]})";
    // Two reads of the same JSON give unequal notifications although id and assignees agree, while
    // two built from just the id "A" below are equal.
    EXPECT_FALSE(readOk<OrderRealtimeNotification>(json) == readOk<OrderRealtimeNotification>(json));
    const OrderRealtimeNotification a("A"), b("A");
    EXPECT_TRUE(a == b);
    // Equal objects must hash alike, or a hash container would fail to find one by the other.
    EXPECT_EQ(qHash(a), qHash(b));
}

// An order with just the fields that the lists go by. The type defaults to OFFLINE, which keeps
// these orders in the offline map.
std::shared_ptr<Order> placed(const char* id, int64_t serial, const char* type = "OFFLINE")
{
    auto o = std::make_shared<Order>(Order::empty());
    o->id = id;
    o->serialNo = serial;
    o->orderType = type;
    return o;
}

// Follows one order through the lists, then checks what happens when another order resembles it.
TEST(OnlineOfflineOrdersAfterPlacedUtil, MovesOrdersBetweenStatusLists)
{
    auto holder = OnlineOfflineOrdersAfterPlacedUtil::empty();
    auto o1 = placed("o1", 5);
    // Source and target are the same status, so nothing happens: the order is not added, and not
    // even an empty list is created in the map.
    holder.moveOrderToStatus(o1, "PENDING", "PENDING");
    EXPECT_TRUE(holder.offlineOrderMap.empty());

    holder.offlineOrderMap["PENDING"] = {o1};
    holder.moveOrderToStatus(o1, "PENDING", "ACCEPTED");
    EXPECT_TRUE(holder.offlineOrderMap["PENDING"].empty());
    ASSERT_EQ(holder.offlineOrderMap["ACCEPTED"].size(), 1u);
    EXPECT_EQ(holder.offlineOrderMap["ACCEPTED"][0], o1);
    // The order has already left PENDING and is in ACCEPTED. Repeating the move must not add it
    // twice.
    holder.moveOrderToStatus(o1, "PENDING", "ACCEPTED");
    EXPECT_EQ(holder.offlineOrderMap["ACCEPTED"].size(), 1u);
    EXPECT_TRUE(holder.onlineOrderMaps.empty());

    // Two unnumbered orders are different orders: the second is appended.
    auto u1 = placed("u1", -1), u2 = placed("u2", -1);
    holder.offlineOrderMap["HOLD"] = {u1};
    holder.moveOrderToStatus(u2, "PENDING", "HOLD");
    EXPECT_EQ(holder.offlineOrderMap["HOLD"].size(), 2u);
    // Two numbered orders with one number count as the same.
    holder.moveOrderToStatus(placed("other", 5), "X", "ACCEPTED");
    EXPECT_EQ(holder.offlineOrderMap["ACCEPTED"].size(), 1u);
}

// Runs the same call twice, first with a fixed discount that it must leave alone, then with a
// promo code that it must undo in both the order and the cart's products.
TEST(OnlineOrderUtil, RemovingAVoucherResetsThePromoAndTheLines)
{
    // Starts from a reset state, so that nothing left in the cart or order by earlier use can
    // influence the counts.
    OnlineOrderUtil& util = OnlineOrderUtil::reset();
    int refreshes = 0;
    auto sub = util.orderInProgress.subscribe([&](const auto&) { ++refreshes; });
    util.orderInProgress.update([](auto& box) { box.order.cart.discountType = "FIXED"; });
    // Cleared after the set-up, so that the number below covers just the notifications caused by
    // the call under test.
    refreshes = 0;
    util.removeVoucherIfCartModified();
    // A fixed discount is not a voucher, so there is neither a change nor a notification.
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(util.orderInProgress.value().order.cart.discountType, "FIXED");

    // The product is shared with the cart item, so what the call does to the cart line can be read
    // from this pointer afterwards.
    auto product = std::make_shared<Product>(Product::empty());
    product->discountAppliedUsingPromo.set(true);
    product->inventoryState = "LOW";
    util.onlineCartItems.update([&](auto& box) { box.items.push_back({"p1", product}); });
    util.orderInProgress.update([](auto& box) {
        box.order.cart.discountType = "PROMO_CODE";
        box.order.cart.discount = 50;
        box.order.cart.promoCode.code = "SAVE";
    });
    refreshes = 0;
    util.removeVoucherIfCartModified();
    const Cart& cart = util.orderInProgress.value().order.cart;
    EXPECT_EQ(cart.discountType, "NONE");
    EXPECT_EQ(cart.discount, 0);
    EXPECT_TRUE(cart.promoCode.code.isEmpty());
    EXPECT_FALSE(product->discountAppliedUsingPromo.value());
    EXPECT_TRUE(product->inventoryState.isEmpty());
    // Type, amount and promo code are reset together with a single notification, so a subscriber
    // is not shown a half-cleared cart.
    EXPECT_EQ(refreshes, 1);
}

// The flag passed to tabLabelKey selects between two labels for HOME_DELIVERY. tabLabelKey gives
// translation keys, while fixedTabLabel gives the finished text.
TEST(TabStatus, LabelsAndTextForms)
{
    EXPECT_EQ((TabStatus{"", "PREPARING"}).toString(), "TabStatus(resId: , value: PREPARING)");
    EXPECT_EQ(tabLabelKey("HOME_DELIVERY", true), "textHomeDelivery");
    EXPECT_EQ(tabLabelKey("HOME_DELIVERY", false), "textInDelivery");
    EXPECT_EQ(tabLabelKey("REJECTED_BY_PREPARING", false), "textRejectedByPrepraring");
    EXPECT_EQ(fixedTabLabel("ASSIGNED_TO_ORDER_TAKER"), "Assigned to Taker");
}

// Sales count delivered and refunded orders alike, and refunds are then taken off to give the net.
// Pending orders stay out of the sums but not out of the channel list.
TEST(SalesHistoryAggregateResult, CountsDeliveredAndRefundedOrders)
{
    auto make = [](const char* state, const char* method, int64_t total, const char* net = nullptr) {
        Order o = Order::empty();
        o.currentState = state;
        o.paymentMethod = method;
        o.orderType = "OFFLINE";
        o.cart.cartGrandTotalAmount = total;
        // Without a net amount the refund summary stays empty, which is how the REFUNDED order of
        // 400 is built.
        if (net)
            o.refundSummary.get()["netRefund"] = net;
        return o;
    };
    const std::vector<Order> orders{make("DELIVERED", "CASH", 1000), make("REFUNDED", "CREDIT_CARD", 400),
                                    make("DELIVERED", "CASH", 600, "99.5"), make("PENDING", "CASH", 5000)};
    const auto r = SalesHistoryAggregateResult::compute(orders);
    // 1000 + 400 + 600 = 2000; the pending 5000 is left out. Cash is 1000 + 600 = 1600, as the 400
    // was paid by card.
    EXPECT_EQ(r.totalSales, 2000);
    EXPECT_EQ(r.totalCash, 1600);
    // The REFUNDED order has no net amount and counts in full, 400. The delivered one has 99.5,
    // which rounds to 100. The net is then 2000 - 500 = 1500.
    EXPECT_EQ(r.totalRefunds, 400 + 100);
    EXPECT_EQ(r.netSales, 1500);
    // The channel list holds the pending order too, hence four and not three.
    EXPECT_EQ(r.ordersByChannel.at("offlineOrders").size(), 4u);
}

} // namespace
