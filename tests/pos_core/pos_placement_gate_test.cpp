// What the placement sends and refuses: the refusals of the gate before anything is placed, the
// "pos/orders" body key by key, a held order's number and held copy, the delivered copy switch,
// the patch of a modified order with its status log, and the success action that runs once.
#include "checkout_fixture.h"

#include "app/core/utils/order_line_modification_util.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "data/remote/remote_env.h"
#include "support/json_golden.h"

namespace {

using testsupport::ScriptedReply;

// Each test starts from a back end that accepts a placement as srv-9 with number 57, drives
// changeStatus() on the controller, and then reads the recorded requests together with the host's
// order. A new sale goes out as a POST, a change to an order that has a sourceOrderId as a PATCH
// on that id.
class PlacementGate : public poscheckout::CheckoutTest {
protected:
    void SetUp() override
    {
        CheckoutTest::SetUp();
        // The switches outlive the test, so the old version is kept here and put back in
        // TearDown(); without that, later tests in the process would see this one.
        previousVersion = remote::switches().appVersion;
        remote::switches().appVersion = QStringLiteral("2.3.1");
        backend.on("POST", "/api/v1/pos/orders",
                   ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-9","orderNo":57,"status":"confirmed"})")));
    }
    void TearDown() override
    {
        remote::switches().appVersion = previousVersion;
        CheckoutTest::TearDown();
    }
    std::vector<testsupport::RecordedRequest> placements() const { return backend.requestsTo("POST", "/api/v1/pos/orders"); }
    QString previousVersion;
};

TEST_F(PlacementGate, RefusalsBeforeThePlacementLeaveTheOrderAsItWas)
{
    struct Row {
        const char* name;
        std::function<void(poscheckout::ScriptedCheckoutHost&, testsupport::FakeBackend&)> change;
        const char* toast; // nullptr: the validation dialog instead
        // How many cart validations reach the server, which shows where the gate stopped: 0 for a
        // check made before the request or when offline, 1 for the customer check, which comes
        // after the server's answer.
        size_t validations;
    };
    const Row rows[] = {
        {"no business on the order", [](auto& h, auto&) { h.order.senderInfo.id = QStringLiteral(" "); },
         "Business is not selected — cannot place order.", 0},
        {"nothing to sell", [](auto& h, auto&) { h.order.cart.productsList.clear(); }, "Cart is empty — nothing to place.", 0},
        {"stock refuses", [](auto& h, auto&) { h.stockMessage = QStringLiteral("Only 4 Tea left in stock"); },
         "Only 4 Tea left in stock", 0},
        {"validation unreachable (offline)", [](auto&, auto&) { isConnectionAvailable().set(false); },
         "Could not reach the server. Please check your internet connection and try again.", 0},
        {"the server finds the cart not valid",
         [](auto&, auto& b) {
             // Replaces the accepting reply registered in the loop, because change runs after it;
             // the next row registers that one again.
             b.on("POST", "/api/v1/pos/cart/validate",
                  ScriptedReply::json(
                      200, areatest::envelope(R"({"ok":false,"unavailable":[{"productId":"tea","reason":"INACTIVE"}]})")));
         },
         nullptr, 1},
        {"no customer", [](auto& h, auto&) { h.order.receiverInfo.id.clear(); },
         "Customer id is required. Please select a customer from the list.", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        backend.clearRequests();
        isConnectionAvailable().set(true);
        backend.on("POST", "/api/v1/pos/cart/validate", ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        // A fresh host drops what the previous row changed, such as an emptied cart or a stock
        // message, and starts its dialog count from zero.
        host = poscheckout::ScriptedCheckoutHost{};
        host.order = poscheckout::saleOrder();
        host.user.role = QStringLiteral("CASHIER");
        makeController();
        // Applied last, so that it is the one departure from an order that would be placed; run
        // earlier, the resets above would undo it.
        row.change(host, backend);

        run(controller->changeStatus(QStringLiteral("ACCEPTED")));
        EXPECT_EQ(errorToasts(), row.toast ? QStringList{QString::fromUtf8(row.toast)} : QStringList());
        // A cart the server finds invalid opens the dialog in place of a toast, so a row expects
        // one or the other.
        EXPECT_EQ(host.validationDialogs, row.toast ? 0 : 1);
        EXPECT_EQ(backend.requestsTo("POST", "/api/v1/pos/cart/validate").size(), row.validations);
        EXPECT_TRUE(placements().empty());
        EXPECT_TRUE(controller->isCheckoutEnabled.value());
        EXPECT_TRUE(host.order.statusLogs.empty()) << "a refused attempt leaves no status log";
        EXPECT_TRUE(host.order.baselineLines.empty()) << "nor a baseline";
        EXPECT_EQ(successActions, 0);
    }
}

TEST_F(PlacementGate, TheNewOrderBodyKeyByKey)
{
    host.order.specialInstruction = QStringLiteral("no onions");
    host.order.reference = QStringLiteral("T4");
    host.order.serialNo = 42; // allocated when the order was held
    host.order.holdId = QStringLiteral("hold-3");
    controller->createSeparateCopy.set(true);

    run(controller->changeStatus(QStringLiteral("DELIVERED")));
    const auto sent = placements();
    ASSERT_EQ(sent.size(), 1u);
    // The header's key is repeated in the body as clientOrderId, so the order can be looked up by
    // it later.
    EXPECT_EQ(sent[0].header("idempotency-key"), "key-1");
    const QByteArray body = jsonio::toJsonText(*jsonio::parseText(QByteArray::fromStdString(sent[0].body)));
    // Two tea at 250 make the 500 in items, total and paid, so change is 0. DELIVERED travels as
    // workflowState, with the coarser status completed beside it. The baseline's lineKey joins
    // product and variant with a bar, and reads tea| as the variant is empty.
    const QByteArray golden = testsupport::goldenJson(R"json({"businessId":"b1","channel":"pos","status":"completed",
        "lines":[{"productId":"tea","variantKey":"","name":"tea","code":"","qty":2,"sellingPrice":250,"originalPrice":250,
                  "taxAmount":0,"discountAmount":0,"lineTotal":500,"unitCode":"","meta":{"productType":"G","initialQty":2}}],
        "totals":{"items":500,"discount":0,"tax":0,"serviceCharge":0,"total":500,"paid":500,"change":0},
        "payment":{"method":"CASH","status":"paid","txnRef":""},
        "customer":{"id":"c1","name":"Sam","phone":"0300"},
        "source":{"device":"windows","terminalId":"","cashierId":"u1","appVersion":"0.0.1"},
        "notes":"no onions","workflowState":"DELIVERED","placedAt":"2026-03-01T10:00:00.000Z","clientOrderId":"key-1",
        "orderNo":42,
        "deliveryType":"IN_STORE","reference":"T4","isGuestOrder":false,"guestAmountReceived":0,"createCopyOnDelivered":true,
        "baselineLines":[{"lineKey":"tea|","productId":"tea","variantKey":"","name":"tea","qty":2,"isDeal":false}],
        "loyalty":{"pointsToRedeem":0,"promoCodeApplied":false,"deliveryFee":0}})json");
    EXPECT_EQ(body, golden);

    // The held copy goes, the server's number is shown and the success action runs once.
    EXPECT_EQ(host.heldCopiesDeleted, QStringList{QStringLiteral("hold-3")});
    EXPECT_TRUE(host.order.holdId.isEmpty());
    EXPECT_EQ(host.order.sourceOrderId, QStringLiteral("srv-9"));
    // The order was sent with 42, but the number in the server's reply wins and takes its place.
    EXPECT_EQ(host.order.serialNo, 57);
    EXPECT_EQ(controller->orderNumberDisplay.value(), QStringLiteral("000057"));
    // Built from customer, business and server number, so the id cannot be final before the reply;
    // parentId is the same without the number.
    EXPECT_EQ(host.order.id, QStringLiteral("c1_b1_57"));
    EXPECT_EQ(host.order.parentId, QStringLiteral("c1_b1"));
    EXPECT_EQ(successActions, 1);
    // The switch goes back to off, so the next order does not ask for a copy by accident.
    EXPECT_FALSE(controller->createSeparateCopy.value());
    controller->handleOrderSuccess();
    EXPECT_EQ(successActions, 1) << "the success action runs once per order";
}

TEST_F(PlacementGate, TheSeparateCopyIsAskedOnlyForADeliveredOrder)
{
    for (const char* target : {"DELIVERED", "ACCEPTED", "SERVED"}) {
        SCOPED_TRACE(target);
        backend.clearRequests();
        // The pass before left its order placed, with a server id, and a controller whose success
        // action had run. Each pass therefore takes a new order and controller, and the switch is
        // set afterwards because it belongs to the controller.
        host.order = poscheckout::saleOrder();
        makeController();
        controller->createSeparateCopy.set(true);
        run(controller->changeStatus(QString::fromUtf8(target)));
        const auto sent = placements();
        ASSERT_EQ(sent.size(), 1u);
        const auto body = jsonio::parseText(QByteArray::fromStdString(sent[0].body));
        ASSERT_TRUE(body && body->is_object());
        // The key is sent in every case: at() throws if it is missing, so the two other statuses
        // must carry an explicit false.
        EXPECT_EQ(body->as_object().at("createCopyOnDelivered").as_bool(), std::string(target) == "DELIVERED");
        EXPECT_FALSE(body->as_object().contains("orderNo")) << "a new order has no number yet";
    }
}

TEST_F(PlacementGate, AModifiedOrderIsPatchedWithItsStatusLogAndTheChangeSummary)
{
    // The order as first placed: 2 tea; now 3 tea and 1 cake.
    Order placed = poscheckout::saleOrder();
    placed.id = QStringLiteral("c1_b1_57");
    // The slash checks that the id is escaped in the path: srv/9 must be requested as srv%2F9, or
    // it would split into two segments.
    placed.sourceOrderId = QStringLiteral("srv/9");
    // Taken while the cart still holds 2 tea. The change summary needs that earlier state, so the
    // baseline has to exist before the edits below.
    OrderLineModificationUtil::ensureBaselineOnPlace(placed);
    host.before = placed;
    host.order = placed;
    host.order.cart.productsList[0].selectedQuantity.set(3);
    host.order.cart.productsList.push_back(poscheckout::saleProduct(QStringLiteral("cake"), 100, 1));
    // 3 tea at 250 and 1 cake at 100 make 850.
    host.order.cart.productsTotalAmount = 850;
    host.order.cart.cartGrandTotalAmount = 850;
    // The server fails twice, then answers with the order as it stored it.
    auto calls = std::make_shared<std::atomic<int>>(0);
    backend.onRequest("PATCH", "/api/v1/pos/orders/srv%2F9", [calls](const testsupport::RecordedRequest& r) {
        // The count is raised before the comparison, so calls 1 and 2 get the 502 and call 3 gets
        // its own body echoed back. The counter sits behind a shared pointer so that every copy of
        // the handler counts on the same one.
        if (++*calls <= 2)
            return ScriptedReply::json(502, areatest::refusal("BAD_GATEWAY"));
        auto stored = jsonio::parseText(QByteArray::fromStdString(r.body));
        auto order = stored && stored->is_object() ? stored->as_object() : jsonio::Object();
        order["id"] = "srv/9";
        order["orderNo"] = 57;
        return ScriptedReply::json(200, areatest::envelope(jsonio::toJsonText(order).toStdString()));
    });

    toasts.clear();
    // Nothing is reset between attempts, so an entry left by a failed one would show up in the
    // next body.
    for (int attempt = 0; attempt < 3; ++attempt)
        run(controller->changeStatus(QStringLiteral("ACCEPTED")));
    EXPECT_EQ(errorToasts().size(), 2u) << "a refused save of the modification is not told";
    EXPECT_TRUE(placements().empty()) << "a modification is never placed anew";
    const auto patches = backend.requestsTo("PATCH", "/api/v1/pos/orders/srv%2F9");
    ASSERT_EQ(patches.size(), 3u);
    EXPECT_FALSE(patches[2].hasHeader("idempotency-key"));
    // Failed attempts add nothing: every attempt sends one history entry and one status entry.
    EXPECT_EQ(patches[0].body, patches[2].body);
    const auto body = jsonio::parseText(QByteArray::fromStdString(patches[2].body));
    ASSERT_TRUE(body && body->is_object());
    const auto& log = body->as_object().at("statusLog").as_object();
    EXPECT_EQ(jsonio::readAnyAsText(log.if_contains("orderStatus")), QStringLiteral("ACCEPTED"));
    EXPECT_TRUE(log.at("isOrderModified").as_bool());
    // The summary is computed again from the saved order; the check after it rules out two empty
    // texts passing as equal.
    EXPECT_EQ(jsonio::readAnyAsText(log.if_contains("notes")), OrderLineModificationUtil::buildModificationSummary(host.order));
    EXPECT_FALSE(jsonio::readAnyAsText(log.if_contains("notes")).isEmpty());
    EXPECT_EQ(body->as_object().at("modificationHistory").as_array().size(), 1u);
    EXPECT_EQ(host.order.modificationHistory.size(), 1u);
    // The local order ends with one entry too, though each of the three attempts sent one: those
    // of the two failed attempts were taken back.
    EXPECT_EQ(host.order.statusLogs.size(), 1u);
    EXPECT_EQ(successActions, 1);
}

// A modification saved straight into the kitchen names the cook, as a new sale does: the back end
// refuses an assignment that names no one.
TEST_F(PlacementGate, AModificationSavedIntoAnAssignmentNamesItsPerson)
{
    Order placed = poscheckout::saleOrder();
    placed.id = QStringLiteral("c1_b1_57");
    placed.sourceOrderId = QStringLiteral("srv-9");
    OrderLineModificationUtil::ensureBaselineOnPlace(placed);
    host.before = placed;
    host.order = placed;
    host.order.cart.productsList[0].selectedQuantity.set(3);
    host.order.preparingPersonInfo.id = QStringLiteral("usr-cook");
    host.order.preparingPersonInfo.name = QStringLiteral("Cook");
    host.order.preparingPersonInfo.role = QStringLiteral("ORDER_PREPARATION");
    backend.on("PATCH", "/api/v1/pos/orders/srv-9",
               ScriptedReply::json(200, areatest::envelope(R"({"id":"srv-9","orderNo":57})")));

    run(controller->changeStatus(QStringLiteral("ASSIGNED_TO_PREPARING")));
    const auto patches = backend.requestsTo("PATCH", "/api/v1/pos/orders/srv-9");
    ASSERT_EQ(patches.size(), 1u) << errorToasts().join(u'|').toStdString();
    const auto body = jsonio::parseText(QByteArray::fromStdString(patches[0].body));
    ASSERT_TRUE(body && body->is_object());
    EXPECT_EQ(jsonio::readAnyAsText(body->as_object().if_contains("workflowState")), QStringLiteral("ASSIGNED_TO_PREPARING"));
    const auto* cook = body->as_object().if_contains("preparingPersonInfo");
    // if_contains() gives null for a missing key, so this stops the test before the pointer is
    // read, and prints the body that was sent.
    ASSERT_TRUE(cook && cook->is_object()) << patches[0].body;
    EXPECT_EQ(jsonio::readAnyAsText(cook->as_object().if_contains("id")), QStringLiteral("usr-cook"));
}

} // namespace
