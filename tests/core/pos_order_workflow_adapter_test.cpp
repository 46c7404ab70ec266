/*
 * Checks the translation between a back-end sale record and the client's Order, in both directions
 * and for partial updates. JSON text is decoded into a PosOrder, the adapter turns that into an
 * Order together with a business and a reading user, and the resulting fields are compared. The
 * round-trip tests start from an Order instead: the payload builder makes a place request from it,
 * the request gets an id and is decoded as if it had been stored, and the reopened order must
 * match what was sent. Patch tests apply a decoded reply to an order that already holds values, to
 * see which ones move. One fixture runs the adapter's re-read against a scripted back end, with a
 * session view and an opened test box in place.
 */
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/order_line_modification_util.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/user.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "framework/clock.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

namespace {

using Adapter = PosOrderWorkflowAdapter;

// Text that does not parse is reported as a failure with the JSON itself, and an empty PosOrder is
// returned so that the caller can run on without touching an empty result.
PosOrder adapterPos(const char* json)
{
    auto parsed = jsonio::parseText(QByteArray(json));
    EXPECT_TRUE(parsed) << json;
    return parsed ? PosPayload::decodeOrder(*parsed) : PosOrder{};
}

// The id matters beyond the sender: records that carry no businessId still yield a parentId ending
// in _b1, so the expectations depend on this value. Name and phone reappear in senderInfo.
Business adapterBusiness()
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("b1");
    b.name = QStringLiteral("Saffron House");
    b.phoneNo = QStringLiteral("042-111");
    b.imageUrl = QStringLiteral("https://img.example/logo.png");
    return b;
}

// The user who reads the record. Its id, role and name are expected back on the reader's own
// sales, so the role must stay different from the ORDER_TAKER of the other seller for the rows to
// tell the two apart.
User adapterUser()
{
    User u;
    u.id = QStringLiteral("u1");
    u.name = QStringLiteral("Ayla");
    u.role = QStringLiteral("CASHIER");
    return u;
}

// The sales person of a till sale: its seller named as the record names them; the reader's own
// name and role only on the reader's own sale, never on another's.
TEST(PosOrderAdapter, TheSalesPersonIsTheSellerNeverTheReaderOfAnothersSale)
{
    // The last three members are the expected sales person. An empty role or name is an
    // expectation too: the adapter must leave it blank instead of borrowing it from someone else.
    struct Row {
        const char* name;
        const char* json;
        const char* id;
        const char* role;
        const char* personName;
    };
    // The cashier outranks the named sales person. In o5 the cashier is c5 but the details belong
    // to t9, so the id c5 is kept and the details are dropped. In o4 the cashier is empty,
    // createdBy gives t9, and the details match that id, so they are used. In o6 nothing is named
    // and the reader u1 is taken.
    const Row rows[] = {
        {"a taker's sale read by the reader (a cashier here)",
         R"({"id":"o1","orderNo":1,"source":{"cashierId":"t9"},"createdBy":"t9",
             "salesPersonInfo":{"id":"t9","name":"Hina","role":"ORDER_TAKER"}})",
         "t9", "ORDER_TAKER", "Hina"},
        {"another's sale the record does not name", R"({"id":"o2","orderNo":2,"source":{"cashierId":"c5"}})", "c5", "", ""},
        {"the reader's own sale", R"({"id":"o3","orderNo":3,"source":{"cashierId":"u1"}})", "u1", "CASHIER", "Ayla"},
        {"no cashier: whoever placed it", R"({"id":"o4","orderNo":4,"source":{"cashierId":""},"createdBy":"t9",
             "salesPersonInfo":{"id":"t9","name":"Hina","role":"ORDER_TAKER"}})",
         "t9", "ORDER_TAKER", "Hina"},
        {"a record naming someone else than its cashier", R"({"id":"o5","orderNo":5,"source":{"cashierId":"c5"},
             "salesPersonInfo":{"id":"t9","name":"Hina","role":"ORDER_TAKER"}})",
         "c5", "", ""},
        {"nobody named at all: the reader", R"({"id":"o6","orderNo":6})", "u1", "CASHIER", "Ayla"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The checks after this do not abort on failure, so one wrong row still lets the remaining
        // rows run under their own trace.
        const Order o = Adapter::toClientOrderPattern(adapterPos(row.json), adapterBusiness(), adapterUser());
        EXPECT_EQ(o.salesPersonInfo.id, QString::fromLatin1(row.id));
        EXPECT_EQ(o.salesPersonInfo.role, QString::fromLatin1(row.role));
        EXPECT_EQ(o.salesPersonInfo.name, QString::fromLatin1(row.personName));
    }
}

TEST(PosOrderAdapter, ConvertsARecordOfTheBackEnd)
{
    fw::ScopedVirtualClock clock;
    // The raw string needs its own json delimiter, because texts such as "1 Sugar (Free)" contain
    // a closing parenthesis followed by a quote, which would end a plain raw string early. The
    // values come in loose forms: quantities and amounts as text, flags as "1", "Yes" and "no",
    // and padded strings, all of which must arrive typed and trimmed.
    const PosOrder pos = adapterPos(R"json({
        "id":"o7","businessId":"b1","orderNo":31,"status":"confirmed","workflowState":"",
        "notes":"no ice","placedAt":" 2026-03-01T10:00:00Z ",
        "lines":[
          {"productId":"tea","name":"Tea","variantKey":"Tea( Small )","qty":2,"sellingPrice":200,"originalPrice":0,
           "lineTotal":400,"meta":{"workflowLineBullets":["Tea(Small)","1 Sugar (Free)"],"initialQty":"2",
           "modificationTag":" qty_plus "}},
          {"productId":"cake","name":"Cake","qty":0,"sellingPrice":150,"lineTotal":0},
          {"productId":"gift","name":"Gift","qty":"3","sellingPrice":0,"lineTotal":0}],
        "totals":{"items":0,"total":0,"tax":30,"discount":"20","loyaltyDiscount":5,"serviceCharge":12.9,"paid":550},
        "payment":{"method":"","status":"PARTIAL"},
        "customer":{"phone":" 0300 "},
        "source":{"cashierId":""},
        "deliveryType":"","reference":" R-9 ","restaurantTableId":"t4","orderDataMode":"",
        "createCopyOnDelivered":"1","isGuestOrder":"Yes","isCopyOrder":"no","guestAmountReceived":"250",
        "refundSummary":{"net":10},"preparingPersonInfo":{"id":"k1","name":"Chef","role":"KITCHEN"},
        "packagingPersonInfo":"nobody",
        "shippingAddress":{"fullName":"Sam","address":"12 Mall Road"},
        "cartDiscountType":"PROMO_CODE","cartPercentageDiscount":"12.5","promoCodeLabel":" SAVE ",
        "loyalty":{"pointsToRedeem":0},"loyaltyPointsToRedeem":"40"})json");
    const Order o = Adapter::toClientOrderPattern(pos, adapterBusiness(), adapterUser());

    EXPECT_EQ(o.id, "o7");
    EXPECT_EQ(o.sourceOrderId, "o7");
    EXPECT_EQ(o.serialNo, 31);
    EXPECT_EQ(o.orderType, "OFFLINE");
    // With an empty workflowState the state is derived from the status, here confirmed to
    // ACCEPTED.
    EXPECT_EQ(o.currentState, "ACCEPTED");
    EXPECT_EQ(o.specialInstruction, "no ice");
    // The padded text must still parse, and the comparison is with an instant in UTC, so the
    // result does not depend on the time zone of the machine.
    EXPECT_EQ(o.createdDate, QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(o.senderInfo.name, "Saffron House");
    EXPECT_EQ(o.senderInfo.phoneNo, "042-111");
    // A customer without an id gets one made from the order id, walkin_ plus o7. The parent id
    // then appends the business id to it, giving walkin_o7_b1.
    EXPECT_EQ(o.receiverInfo.id, "walkin_o7");
    EXPECT_EQ(o.receiverInfo.name, "Walk-in");
    EXPECT_EQ(o.receiverInfo.phoneNo, "0300");
    EXPECT_EQ(o.parentId, "walkin_o7_b1");
    // The cashier is empty and the record has neither createdBy nor a sales person, so the sale
    // falls to the reader.
    EXPECT_EQ(o.salesPersonInfo.id, "u1");
    EXPECT_EQ(o.salesPersonInfo.role, "CASHIER");
    // An empty payment method reads as cash. The empty delivery type and data mode below get
    // defaults in the same way, IN_STORE and actual.
    EXPECT_EQ(o.paymentMethod, "CASH");
    EXPECT_EQ(o.paymentType, "PARTIAL");
    EXPECT_EQ(o.settlementAmount, 550);
    EXPECT_EQ(o.deliveryType, "IN_STORE");
    EXPECT_EQ(o.reference, "R-9");
    EXPECT_EQ(o.orderDataMode, "actual");
    EXPECT_TRUE(o.copyEnabledAtPOS);
    EXPECT_TRUE(o.isGuestOrder);
    EXPECT_FALSE(o.isCopyOrder);
    EXPECT_EQ(o.guestAmountReceived, 250);
    EXPECT_FALSE(o.refundSummary.empty());
    EXPECT_EQ(o.preparingPersonInfo.name, "Chef");
    // The record holds a plain string where a person object belongs. That gives an empty person
    // and does not spoil the rest of the order.
    EXPECT_TRUE(o.packagingPersonInfo.id.isEmpty());
    EXPECT_EQ(o.shippingAddress.fullName, "Sam");

    const Cart& c = o.cart;
    ASSERT_EQ(c.productsList.size(), 3u);
    const Product& tea = c.productsList[0];
    // The variant key is taken as the display name exactly as recorded, inner blanks included,
    // while the variant read out of its parentheses is trimmed to Small.
    EXPECT_EQ(tea.displayName, "Tea( Small )");
    ASSERT_EQ(tea.variations.combinedVariants.size(), 1u);
    EXPECT_EQ(tea.variations.combinedVariants[0].displayName, "Small");
    // The record's original price is 0, so the selling price of 200 stands in for it.
    EXPECT_EQ(tea.variations.combinedVariants[0].originalPrice, 200);
    EXPECT_EQ(tea.variations.combinedVariants[0].selectedQuantity.value(), 2);
    // The bullets become one text, a line per entry, each with a leading bullet sign.
    EXPECT_EQ(tea.workflowLineExtras, QStringLiteral("• Tea(Small)\n• 1 Sugar (Free)"));
    EXPECT_EQ(tea.initialOrderQty, 2);
    EXPECT_EQ(tea.orderModificationTag, "qty_plus");
    EXPECT_EQ(c.productsList[1].selectedQuantity.value(), 1); // a line of 0 still counts once
    EXPECT_EQ(c.productsList[2].selectedQuantity.value(), 3);
    // 400 + 150 × 1 + 0: the sums stand in for the totals the record left at 0.
    EXPECT_EQ(c.cartGrandTotalAmount, 550);
    EXPECT_EQ(c.productsTotalAmount, 550);
    // 2 teas, 1 cake counted from its quantity of 0, and 3 gifts from the text "3" make 6.
    EXPECT_EQ(c.totalItemInCart, 6);
    EXPECT_EQ(c.taxCalculatedAmount, 30);
    EXPECT_EQ(c.discount, 20);
    // The fraction is cut off, not rounded: 12.9 becomes 12.
    EXPECT_EQ(c.serviceChargeAmount, 12);
    EXPECT_EQ(c.loyaltyDiscountAmount, 5);
    EXPECT_EQ(c.discountType, "PROMO_CODE");
    EXPECT_EQ(c.percentageDiscount, *Decimal::parse("12.5"));
    EXPECT_EQ(c.promoCode.code, "SAVE");
    // The nested loyalty object says 0, so the points come from the top-level text "40".
    EXPECT_EQ(c.loyaltyPointsToRedeem, 40);
}

TEST(PosOrderAdapter, WorkflowStatusPaymentAndCustomerReadings)
{
    struct Row {
        const char* json;
        const char* state;
        const char* paymentType;
        const char* receiverId;
        const char* parentId;
    };
    // A filled workflowState wins over the status: " Pos Accepted " is trimmed, upper-cased and
    // joined with an underscore, although the status says completed. A missing payment status
    // reads as FULL, whereas pending gives an empty payment type. Without an order id the walk-in
    // id has no suffix, so the parent is walkin_b1.
    const Row rows[] = {
        {R"({"id":"o1","status":"in_progress"})", "PREPARING", "FULL", "walkin_o1", "walkin_o1_b1"},
        {R"({"id":"o1","status":"on_hold"})", "ACCEPTED", "FULL", "walkin_o1", "walkin_o1_b1"},
        {R"({"id":"o1","status":"completed","workflowState":" Pos Accepted "})", "POS_ACCEPTED", "FULL", "walkin_o1",
         "walkin_o1_b1"},
        {R"({"status":"CANCELLED","payment":{"status":"paid"}})", "REJECTED_BY_ADMIN", "FULL", "walkin", "walkin_b1"},
        {R"({"id":"o2","status":"pending","payment":{"status":" Pending "},"customer":{"id":"c9","name":""}})", "PENDING", "",
         "c9", "c9_b1"},
        {R"({"id":"o3","status":"refunded","payment":{"status":"partial"},"customer":{"id":" c5 ","name":"Zoya"}})", "REFUNDED",
         "PARTIAL", "c5", "c5_b1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const Order o = Adapter::toClientOrderPattern(adapterPos(row.json), adapterBusiness(), adapterUser());
        EXPECT_EQ(o.currentState, row.state);
        EXPECT_EQ(o.paymentType, row.paymentType);
        EXPECT_EQ(o.receiverInfo.id, row.receiverId);
        EXPECT_EQ(o.parentId, row.parentId);
        // Holds for the c9 row as well, whose customer name is empty: some name has to be filled
        // in for display.
        EXPECT_FALSE(o.receiverInfo.name.isEmpty());
    }
}

TEST(PosOrderAdapter, APatchReplyChangesOnlyWhatItCarries)
{
    // The order starts with values of its own, so that a field left alone can be told from one
    // overwritten by a blank.
    Order o = Order::empty();
    o.senderInfo.id = QStringLiteral("b1");
    o.serialNo = 12;
    o.reference = QStringLiteral("keep me");
    o.restaurantTableId = QStringLiteral("t1");
    o.orderDataMode = QStringLiteral("copy");
    o.paymentMethod = QStringLiteral("CREDIT_CARD");
    o.isGuestOrder = true;
    o.billingAddress.firstName = QStringLiteral("Old");
    o.deliveryPersonInfo.id = QStringLiteral("r1");

    // Three cases of blank input are mixed here. An order number of 0, an empty payment method, an
    // empty data mode and an address that is no object are ignored; an empty table id is a real
    // value and clears the table; an absent reference or guest flag leaves the order's own value.
    Adapter::applyPosOrderPatchToClientOrderPattern(
        o, adapterPos(R"({"id":"o1","orderNo":0,"status":"completed","restaurantTableId":"","orderDataMode":"",
                          "billingAddress":"none","payment":{"method":""},"totals":{"paid":900},
                          "lines":[{"productId":"p1","name":"Pulao","qty":2,"sellingPrice":450}]})"));
    EXPECT_EQ(o.currentState, "DELIVERED");
    EXPECT_EQ(o.serialNo, 12);
    EXPECT_EQ(o.reference, "keep me");
    EXPECT_EQ(o.restaurantTableId, "");
    EXPECT_EQ(o.orderDataMode, "copy");
    EXPECT_EQ(o.paymentMethod, "CREDIT_CARD");
    EXPECT_TRUE(o.isGuestOrder);
    EXPECT_EQ(o.billingAddress.firstName, "Old");
    EXPECT_TRUE(o.deliveryPersonInfo.id.isEmpty()); // persons are always replaced
    EXPECT_EQ(o.settlementAmount, 900);
    // The patch takes no business, so the suffix b1 comes from the sender id the order already
    // had, and o1 from the reply.
    EXPECT_EQ(o.parentId, "walkin_o1_b1");
    ASSERT_EQ(o.cart.productsList.size(), 1u);
    // The reply carries no total, so the sum of its lines is used: 2 × 450 = 900.
    EXPECT_EQ(o.cart.cartGrandTotalAmount, 900);

    // Here the reference is present but empty, which clears it, unlike the first reply where it
    // was absent. A number above 0 now replaces the old 12.
    Adapter::applyPosOrderPatchToClientOrderPattern(o, adapterPos(R"({"id":"o1","orderNo":13,"reference":""})"));
    EXPECT_EQ(o.serialNo, 13);
    EXPECT_EQ(o.reference, "");
}

TEST(PosOrderAdapter, APlacedOrderReadsBackAsItWasSent)
{
    // The payload of a held order whose payment is pending, with a modification history, goes to
    // the back end and comes back: patching from the record read back must not call it paid.
    Order sent = Order::empty();
    sent.id = QStringLiteral("o1");
    sent.currentState = QStringLiteral("HOLD");
    // An empty payment type is how a pending payment looks on the client. It has to survive the
    // trip, or the reopened order would count as fully paid.
    sent.paymentType = QString();
    sent.receiverInfo.id = QStringLiteral("c1");
    Product tea = Product::empty();
    tea.id = QStringLiteral("tea");
    tea.productName = QStringLiteral("Tea");
    // The product has no price of its own; the money sits on its variants, 2 × 200 + 3 × 400 =
    // 1600, which is the grand total set below.
    tea.sellingPrice = 0;
    for (auto [title, price, qty] : {std::tuple{"Tea(Small)", 200, 2}, std::tuple{"Tea(Large)", 400, 3}}) {
        CombinedVariant v = CombinedVariant::empty();
        v.combinedTitle = QString::fromUtf8(title);
        v.price = price;
        v.selectedQuantity.set(qty);
        tea.variations.combinedVariants.push_back(v);
    }
    sent.cart.productsList = {tea};
    sent.cart.cartGrandTotalAmount = 1600;
    // Must run before the payload is built, so that what it records on the order is there when the
    // lines and the mirrored members are taken from it.
    OrderLineModificationUtil::ensureBaselineOnPlace(sent);

    PosPlaceOrder place;
    place.businessId = QStringLiteral("b1");
    // The status is the API's own wording, while the raw state HOLD travels in workflowState.
    // Reading back relies on the latter, since an on_hold status alone would give ACCEPTED.
    place.status = PosOrderPayloadBuilder::v1PlaceOrderStatus(sent.currentState);
    place.workflowState = sent.currentState;
    place.lines = PosOrderPayloadBuilder::buildOrderLines(sent);
    place.totals = PosOrderPayloadBuilder::buildTotals(sent);
    place.payment = PosOrderPayloadBuilder::buildPayment(sent);
    place.customer = *PosOrderPayloadBuilder::buildCustomerStub(sent);
    place.mirror = PosOrderPayloadBuilder::workflowMirrorFields(sent);
    jsonio::Object record = PosPayload::forPlaceOrder(place);
    // The request is built without an order id. It is added here so that the payload can pass for
    // a stored record.
    record["id"] = "o1";

    const Order back =
        Adapter::toClientOrderPattern(PosPayload::decodeOrder(jsonio::Value(record)), adapterBusiness(), adapterUser());
    EXPECT_EQ(back.currentState, "HOLD");
    EXPECT_EQ(PosOrderPayloadBuilder::buildPayment(back).status, "pending");
    EXPECT_EQ(PosOrderPayloadBuilder::buildTotals(back).paid, 0);
    EXPECT_EQ(back.cart.cartGrandTotalAmount, 1600);
    // One product with two variants is sent as two lines, and each line comes back as a product of
    // its own.
    ASSERT_EQ(back.cart.productsList.size(), 2u);
    int64_t resent = 0;
    // The reopened order is turned into lines once more; if splitting the variants lost or doubled
    // an amount, the sum would no longer be 1600.
    for (const PosOrderLine& line : PosOrderPayloadBuilder::buildOrderLines(back))
        resent += line.lineTotal;
    EXPECT_EQ(resent, 1600);
    // Tracked as sold, variant by variant: reading the order back marks no line as changed.
    EXPECT_EQ(back.baselineLines.size(), 2u);
    for (const Product& line : back.cart.productsList)
        EXPECT_EQ(line.orderModificationTag, "") << line.displayName.toStdString();
}

// A dine-in sale's guests at its table come back with the record, so that a modification of the
// order sends them again; a patch reply that leaves them out keeps them.
TEST(PosOrderAdapter, TheGuestsAtADineInTableReadBackAsSent)
{
    Order sent = Order::empty();
    sent.id = QStringLiteral("o1");
    sent.currentState = QStringLiteral("ACCEPTED");
    sent.paymentType = QStringLiteral("FULL");
    sent.receiverInfo.id = QStringLiteral("c1");
    sent.deliveryType = QStringLiteral("IN_STORE");
    sent.restaurantTableId = QStringLiteral("t4");
    sent.reference = QStringLiteral("Family Table · #4");
    // The value that is followed through the test: it leaves with the mirrored members and has to
    // be on the order again after decoding.
    sent.tableGuestCount = 3;
    Product tea = Product::empty();
    tea.id = QStringLiteral("tea");
    tea.productName = QStringLiteral("Tea");
    tea.sellingPrice = 250;
    tea.selectedQuantity.set(2);
    sent.cart.productsList = {tea};
    sent.cart.cartGrandTotalAmount = 500;

    PosPlaceOrder place;
    place.businessId = QStringLiteral("b1");
    place.status = PosOrderPayloadBuilder::v1PlaceOrderStatus(sent.currentState);
    place.workflowState = sent.currentState;
    place.lines = PosOrderPayloadBuilder::buildOrderLines(sent);
    place.totals = PosOrderPayloadBuilder::buildTotals(sent);
    place.payment = PosOrderPayloadBuilder::buildPayment(sent);
    place.customer = *PosOrderPayloadBuilder::buildCustomerStub(sent);
    place.mirror = PosOrderPayloadBuilder::workflowMirrorFields(sent);
    jsonio::Object record = PosPayload::forPlaceOrder(place);
    record["id"] = "o1";

    Order back = Adapter::toClientOrderPattern(PosPayload::decodeOrder(jsonio::Value(record)), adapterBusiness(), adapterUser());
    EXPECT_EQ(back.restaurantTableId, "t4");
    EXPECT_EQ(back.tableGuestCount, 3);
    // Counts the key in the mirrored members, so 1 means that the guest count would be sent again
    // with the reopened order.
    EXPECT_EQ(PosOrderPayloadBuilder::workflowMirrorFields(back).get().count("tableGuestCount"), 1u)
        << "a modification would drop the guests";

    // A reply without the count leaves 3 in place; the next one carries 5 and replaces it.
    Adapter::applyPosOrderPatchToClientOrderPattern(back, adapterPos(R"({"id":"o1","orderNo":13})"));
    EXPECT_EQ(back.tableGuestCount, 3);
    Adapter::applyPosOrderPatchToClientOrderPattern(back, adapterPos(R"({"id":"o1","orderNo":13,"tableGuestCount":5})"));
    EXPECT_EQ(back.tableGuestCount, 5);
}

// Fixture for the tests that make requests: it adds a session view and an opened box to the
// scripted remote back end.
class PosOrderAdapterFetch : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        // Comes first because opening the box uses the store and the directory inherited from the
        // base fixture.
        RemoteFixture::SetUp();
        // The business of a re-read order is looked up in the session's stored lists.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
    }
    void TearDown() override
    {
        // Undone in reverse order, while the base fixture is still standing.
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
    // Being a member, the registration lasts as long as the test object. Tests choose the reading
    // user through it.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> view;
};

TEST_F(PosOrderAdapterFetch, ReadsAShortOrderAgainOrKeepsIt)
{
    // The adapter is given no user in this test; it takes the reader from the session view, which
    // is why Ayla turns up as the sales person at the end.
    view->user = adapterUser();
    // Both expiry times lie ahead, and the request counts below leave room for the order read
    // alone.
    holdTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"), future(), future());
    // The slash within the id o/1 has to be percent-encoded, or the id would split into two path
    // segments and miss this route.
    backend.on("GET", "/api/v1/pos/orders/o%2F1",
               testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"id":"o/1","businessId":"b1","status":"pending",
                   "lines":[{"productId":"p1","name":"Pulao","qty":2,"sellingPrice":450}],"totals":{"total":900}}})"));
    backend.on("GET", "/api/v1/pos/orders/gone", testsupport::ScriptedReply::json(404, R"({"success":false})"));

    Order full = Order::empty();
    full.id = QStringLiteral("o/1");
    full.cart.productsList.push_back(Product::empty());
    // An id made of blanks counts as none, so the source order id is used, trimmed from " o/1 " to
    // o/1 before it goes into the path.
    Order shortById = Order::empty();
    shortById.id = QStringLiteral(" ");
    shortById.sourceOrderId = QStringLiteral(" o/1 ");
    shortById.senderInfo.id = QStringLiteral("b1");
    Order missing = Order::empty();
    missing.id = QStringLiteral("gone");
    Order noId = Order::empty();

    // The number of requests shows whether the back end was asked at all, and the number of lines
    // shows which order came back, the one read or the one handed in.
    struct Row {
        const char* name;
        Order order;
        size_t requests;
        size_t lines;
    };
    const Row rows[] = {
        {"an order with lines is not asked for", full, 0, 1},
        {"by the source order id when it has no id", shortById, 1, 1},
        {"a failed read gives the order back", missing, 1, 0},
        {"no id at all", noId, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for every row, so that the count below belongs to that row alone.
        backend.clearRequests();
        const auto out = testsupport::await(Adapter::ensureFullOrder(row.order));
        // A value is expected even for the 404 row: a failed read is not passed on as an error but
        // answered with the order that was handed in.
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(backend.requests().size(), row.requests);
        EXPECT_EQ(out->cart.productsList.size(), row.lines);
    }
    // Read once more outside the table, to look at the fields that a fetched order gets from its
    // record and from the session.
    const auto read = testsupport::await(Adapter::ensureFullOrder(shortById));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->id, "o/1");
    EXPECT_EQ(read->senderInfo.id, "b1");
    EXPECT_EQ(read->salesPersonInfo.name, "Ayla");
    EXPECT_EQ(read->cart.cartGrandTotalAmount, 900);
}

} // namespace

namespace {

// Builds a group whose options are all selected. The tuples hold id, name and price, in that
// order.
OptionGroup roundTripGroup(const char* id, const char* title, std::initializer_list<std::tuple<const char*, const char*, int>> options)
{
    OptionGroup g = OptionGroup::empty();
    g.id = QString::fromUtf8(id);
    g.title = QString::fromUtf8(title);
    for (auto [optionId, name, price] : options) {
        OptionItem o = OptionItem::empty();
        o.id = QString::fromUtf8(optionId);
        o.name = QString::fromUtf8(name);
        o.price = price;
        o.isSelected = true;
        // Derived from the price, so an option of 350 is not free and one of 0 would be.
        o.isFree = price == 0;
        g.options.push_back(o);
    }
    return g;
}

// A till sale as the till makes it: two burgers with a meal option and a note, a large pizza sold
// as a size of its own with a crust, a discount of one kind, and the business's 16 % on cash.
Order roundTripSale(const QString& discountType)
{
    Order sale = Order::empty();
    sale.id = QStringLiteral("o9");
    sale.currentState = QStringLiteral("ACCEPTED");
    sale.paymentType = QStringLiteral("FULL");
    sale.paymentMethod = QStringLiteral("CASH");
    sale.receiverInfo.id = QStringLiteral("walkin");
    Product burger = Product::empty();
    burger.id = QStringLiteral("prd-001_opt_meal");
    burger.productName = QStringLiteral("Classic Beef Burger");
    burger.productType = QStringLiteral("G");
    // The price without options. With the meal at 350 a burger comes to 1000, and the two of them
    // to 2000.
    burger.sellingPrice = 650;
    burger.taxApplied = true;
    burger.selectedQuantity.set(2);
    burger.specialInstructions = QStringLiteral("No onions, extra ketchup");
    burger.selectedOptionGroups = {roundTripGroup("og-001-meal", "Make it a meal", {{"meal-fries", "Fries and drink", 350}})};
    Product parent = Product::empty();
    parent.id = QStringLiteral("prd-008");
    parent.productName = QStringLiteral("Margherita");
    parent.productType = QStringLiteral("G");
    parent.taxApplied = true;
    CombinedVariant large = CombinedVariant::empty();
    large.id = QStringLiteral("prd-008-L");
    large.combinedTitle = QStringLiteral("Size(Large)");
    large.displayName = QStringLiteral("Large");
    large.price = 1800;
    large.originalPrice = 1800;
    // The size is made a product in its own right first. Its variation list is then replaced by
    // that single size, carrying the parent's details and the parent's id, which leaves one
    // variant from which the size can be read.
    Product pizza = large.convertVariantToProduct(parent);
    pizza.variations.combinedVariants = {addProductInfoWithVariant(large, parent)};
    pizza.variations.combinedVariants.front().id = QStringLiteral("prd-008");
    pizza.selectedQuantity.set(1);
    pizza.selectedOptionGroups = {roundTripGroup("og-008-crust", "Crust", {{"crust-stuffed", "Stuffed", 250}})};
    sale.cart.productsList = {burger, pizza};
    sale.cart.izTaxAppliedOnProducts = true;
    // Two different rates are set. The sale is paid in cash, so 16 has to apply; a tax worked out
    // at 5 would show that the payment method was ignored.
    sale.cart.salesTaxOnCash = Decimal::fromInt(16);
    sale.cart.taxOnCardOrBankTransfer = Decimal::fromInt(5);
    sale.cart.discountType = discountType;
    // Just one of the two fields is filled, to match the discount kind: 12.5 percent, or a fixed
    // 403.
    PosCartCalculations::DiscountFields fields;
    if (discountType == QLatin1String("PERCENTAGE"))
        fields.percentage = Decimal::parse(QStringLiteral("12.5"));
    else
        fields.fixedAmount = 403;
    // Comes last, since it works from the lines, rates, payment method and discount kind set above
    // and writes the resulting amounts into the cart.
    PosCartCalculations::applyOrderTotals(sale.cart.productsList, sale, fields, std::nullopt);
    return sale;
}

// Holds the same switch and rates as the cart in roundTripSale. Keep the two in step, or totalling
// a reopened sale would arrive at a different tax.
Business taxingBusiness()
{
    Business b = adapterBusiness();
    b.izTaxAppliedOnProducts = true;
    b.salesTaxOnCash = Decimal::fromInt(16);
    b.taxOnCardOrBankTransfer = Decimal::fromInt(5);
    return b;
}

// What the local back end keeps of a sale: the lines, totals, payment and customer, but none of
// the mirrored members (the discount's kind among them) unless asked to.
jsonio::Object recordOf(const Order& sale, bool keepMirror)
{
    PosPlaceOrder place;
    place.businessId = QStringLiteral("b1");
    place.status = PosOrderPayloadBuilder::v1PlaceOrderStatus(sale.currentState);
    place.workflowState = sale.currentState;
    place.lines = PosOrderPayloadBuilder::buildOrderLines(sale);
    place.totals = PosOrderPayloadBuilder::buildTotals(sale);
    place.payment = PosOrderPayloadBuilder::buildPayment(sale);
    place.customer = *PosOrderPayloadBuilder::buildCustomerStub(sale);
    // Without these members the record still has the discount's amount among its totals, but no
    // longer says whether it was a percentage.
    if (keepMirror)
        place.mirror = PosOrderPayloadBuilder::workflowMirrorFields(sale);
    jsonio::Object record = PosPayload::forPlaceOrder(place);
    record["id"] = "o9";
    return record;
}

// The lines of a record without their display bullets (a size's bullet follows the name it is
// read back under).
QString linesOf(const jsonio::Object& record)
{
    jsonio::Value lines = *jsonio::find(record, "lines");
    for (jsonio::Value& line : lines.as_array())
        line.as_object()["meta"].as_object().erase("workflowLineBullets");
    // Comparing the text form covers all remaining members of the lines as well as their order,
    // and a mismatch prints both sides in full.
    return jsonio::textForm(lines);
}

} // namespace

// Follows one sale through five stages: totalled, recorded, reopened, totalled again and recorded
// again. The amounts of the first stage are the yardstick for the later ones, so they are asserted
// before anything is sent.
TEST(PosOrderAdapter, APlacedSaleReopensWithItsOptionsDiscountAndTaxAndTotalsAgainToTheSameMoney)
{
    struct Case {
        const char* discountType;
        bool keepMirror;
        int64_t discount;
    };
    // 2 × (650 + 350) + (1800 + 250) = 4050.
    for (const Case& c : {Case{"PERCENTAGE", true, 506}, Case{"PERCENTAGE", false, 506}, Case{"FIXED", false, 403}}) {
        SCOPED_TRACE(std::string(c.discountType) + (c.keepMirror ? " with its kind on record" : " as an amount only"));
        const Order sale = roundTripSale(QString::fromUtf8(c.discountType));
        ASSERT_EQ(sale.cart.productsTotalAmount, 4050);
        // 12.5 percent of 4050 is 506.25, kept as 506; the fixed discount stays 403.
        ASSERT_EQ(sale.cart.discount, c.discount);
        const int64_t tax = sale.cart.taxCalculatedAmount;
        // Whole-number rounding at one half. For 506 the base is 3544, and 3544 × 16 = 56704 gives
        // 567 with a remainder of 4, so 567 stands. For 403 the base is 3647, and 58352 leaves 52,
        // so 583 goes up to 584.
        ASSERT_EQ(tax, (4050 - c.discount) * 16 / 100 + ((4050 - c.discount) * 16 % 100 >= 50 ? 1 : 0));
        const jsonio::Object record = recordOf(sale, c.keepMirror);

        Order back = Adapter::toClientOrderPattern(PosPayload::decodeOrder(jsonio::Value(record)), taxingBusiness(), adapterUser());
        ASSERT_EQ(back.cart.productsList.size(), 2u);
        const Product& burger = back.cart.productsList[0];
        EXPECT_EQ(burger.productName, "Classic Beef Burger");
        EXPECT_EQ(burger.specialInstructions, "No onions, extra ketchup");
        ASSERT_EQ(burger.selectedOptionGroups.size(), 1u);
        EXPECT_EQ(burger.selectedOptionGroups[0].title, "Make it a meal");
        ASSERT_EQ(burger.selectedOptionGroups[0].options.size(), 1u);
        EXPECT_EQ(burger.selectedOptionGroups[0].options[0].name, "Fries and drink");
        EXPECT_EQ(pos_lines::lineTotal(burger), 2000);
        // The line is named by its product; its size, read from the variant key, names it on screens.
        EXPECT_EQ(back.cart.productsList[1].productName, "Margherita");
        EXPECT_EQ(pos_lines::soldLineName(back.cart.productsList[1]), "Margherita (Large)");
        // The size at 1800 plus the stuffed crust at 250, sold once.
        EXPECT_EQ(pos_lines::lineTotal(back.cart.productsList[1]), 2050);

        // Totalled again (modification, delivered step): the same money, not the bare prices.
        PosCartCalculations::applyOrderTotals(back.cart.productsList, back, {}, std::nullopt);
        // The totals were worked out with empty discount fields, so the discount has to come from
        // the reopened order itself, even when the record held only its amount.
        EXPECT_EQ(back.cart.productsTotalAmount, 4050);
        EXPECT_EQ(back.cart.discount, c.discount);
        EXPECT_EQ(back.cart.taxCalculatedAmount, tax);
        // 4050 − 506 + 567 = 4111 for the percentage, and 4050 − 403 + 584 = 4231 for the fixed
        // amount.
        EXPECT_EQ(back.cart.cartGrandTotalAmount, 4050 - c.discount + tax);

        // Sent again, the lines are the ones first sent: names, options and amounts.
        const jsonio::Object resent = recordOf(back, c.keepMirror);
        EXPECT_EQ(linesOf(resent), linesOf(record));
        // Guards the comparison above, which would also hold if the crust had been missing from
        // both records.
        EXPECT_NE(linesOf(record).indexOf(QStringLiteral("Stuffed")), -1);
        EXPECT_EQ(jsonio::textForm(*jsonio::find(resent, "totals")), jsonio::textForm(*jsonio::find(record, "totals")));
    }
}

// The cash handed over and the change given back, as the back end kept them, stay with the order
// read from it (and with every copy of it), whether it is read whole or patched by a reply.
TEST(PosOrderAdapter, ThePaymentAsRecordedStaysWithTheOrder)
{
    // The last three members are the cash handed over, the change given back and what the business
    // keeps, paid less change: 3000 − 448 = 2552.
    struct Case {
        const char* totals;
        int64_t paid, change, kept;
    };
    // The third case is a part payment, where the kept amount follows the 400 paid and not the
    // total of 1000. In the last one nothing about paying is recorded, so all three are 0 although
    // the payment status says paid.
    const Case cases[] = {
        {R"({"total":2552,"paid":3000,"change":448})", 3000, 448, 2552},
        {R"({"total":2552,"paid":2552,"change":0})", 2552, 0, 2552},
        {R"({"total":1000,"paid":400,"change":0})", 400, 0, 400},
        {R"({"total":900})", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totals);
        const std::string json =
            std::string(R"({"id":"o1","orderNo":5,"payment":{"method":"CASH","status":"paid"},"totals":)") + c.totals + "}";
        const PosOrder pos = adapterPos(json.c_str());
        const Order read = Adapter::toClientOrderPattern(pos, adapterBusiness(), adapterUser());
        // Starts empty, so the amounts checked on it can only have come from the reply.
        Order patched = Order::empty();
        Adapter::applyPosOrderPatchToClientOrderPattern(patched, pos);
        const std::optional<Order> copy = read.clone();
        ASSERT_TRUE(copy.has_value());
        // Pointers let the three orders share the same checks without being copied into the list,
        // which would put further copies under test instead of the orders themselves.
        for (const Order* o : std::initializer_list<const Order*>{&read, &patched, &*copy}) {
            EXPECT_EQ(o->paidAmount, c.paid);
            EXPECT_EQ(o->changeAmount, c.change);
            EXPECT_EQ(o->settlementAmount, c.kept);
        }
    }
}
