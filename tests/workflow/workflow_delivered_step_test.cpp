// The payment step of a delivery: it edits its own copy of the order, so a cancelled step or a
// change the back end refused leaves the board's order exactly as it was; a confirmed step
// hands the edited order over. For an order without a point-of-sale id the step changes the
// status itself and then writes the order documents; a failed write is retried without a
// second status change, and success is reported only once the last write went through.
#include "app/core/constants/translation_keys.h"
#include "workflow_fixture.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include "app/core/utils/pos_order_payload_builder.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/models/pos_order.h"
#include "app/modules/online_order/mobile/views/order_workflow_detail_cpm_mob_view.h"
#include "app/modules/online_order/shared/controllers/order_workflow_delivered_cpm_controller.h"
#include "data/remote/v1/pos/pos_order_api.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>

namespace workflowtest {

namespace {

// The order id in the first target and the till id in the second must match the ones
// deliverableOrder sets, ord1 and pos9. The scripted replies and the request counts in the tests
// are both looked up by these exact paths.
const char* kDeliveredStatusTarget = "/api/v1/workflow/orders/ord1/status";
const char* kDeliveredPosTarget = "/api/v1/pos/orders/pos9";
const char* kDeliveredBatchTarget = "/api/batch";

// Compares orders as text, so a change to any field that toMap writes shows up, not just a change
// to the payment method.
std::string serialized(const Order& order)
{
    return boost::json::serialize(order.toMap());
}

// Builds one unpaid-for-change order: a single tea at 1,000, in cash, still at HOME_DELIVERY. The
// flag adds only the till id, and that decides the route: with it the delivery goes out as one
// PATCH of the till order, without it as a PUT of the status, followed by a batch when there are
// documents to write.
Order deliverableOrder(bool posMirror)
{
    Order order = Order::empty();
    order.id = QStringLiteral("ord1");
    order.serialNo = 41;
    order.currentState = QStringLiteral("HOME_DELIVERY");
    order.orderType = QStringLiteral("OFFLINE");
    order.deliveryType = QStringLiteral("TAKE_AWAY");
    order.paymentMethod = QStringLiteral("CASH");
    // The two ids matter for the batch: the order is written once under the business and once
    // under the receiver, which is where the tests' count of two operations comes from.
    order.senderInfo.id = QStringLiteral("b1");
    order.receiverInfo.id = QStringLiteral("r1");
    order.receiverInfo.name = QStringLiteral("Noor");
    Product tea;
    tea.id = QStringLiteral("p1");
    tea.productName = QStringLiteral("Tea");
    tea.sellingPrice = 1000;
    tea.selectedQuantity.set(1);
    order.cart.productsList.push_back(tea);
    order.cart.productsTotalAmount = 1000;
    order.cart.cartGrandTotalAmount = 1000;
    order.cart.taxType = QStringLiteral("S");
    order.cart.salesTaxOnCash = Decimal::fromInt(5);
    order.cart.taxOnCardOrBankTransfer = Decimal::fromInt(10);
    if (posMirror)
        order.sourceOrderId = QStringLiteral("pos9");
    return order;
}

// A screen whose payment step is the real step's controller, driven as the user would drive it.
struct SteppingScreen final : OrderWorkflowScreenPort {
    // Wraps the fixture's recording screen and does not copy it. What a test later grants or reads
    // on that screen therefore holds for the board and for the step alike.
    explicit SteppingScreen(std::shared_ptr<RecordingScreen> rights) : rights(std::move(rights)) {}
    std::shared_ptr<RecordingScreen> rights;
    // What the user does on the step: pick a method (index), then confirm or cancel.
    int pickMethod = 1;
    bool confirm = true;
    bool printOnDeliver = false; // the step's "print the receipt on delivery" switch
    // Counts openings even when the step is then cancelled or refused, so a test can tell "the
    // step was never reached" from "the step was reached and sent nothing".
    int opened = 0; // how many times the step was shown

    bool hasTaskPermission(const QString& taskId, const Business& business) const override
    {
        return rights->hasTaskPermission(taskId, business);
    }
    QString taskRefusalText(const QString& taskId, const Business& business) const override
    {
        return rights->taskRefusalText(taskId, business);
    }
    void closeScreen(const jsonio::JsonMap& result) override { rights->closeScreen(result); }
    // Plays the whole visit to the step in one go: build the controller, tap a method, set the
    // print switch, then confirm or cancel. The returned value is empty both when the user cancels
    // and when a confirmed step stays open because it was refused, so the board gets no edited
    // order in either case.
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order order) override
    {
        ++opened;
        std::optional<jsonio::JsonMap> outcome;
        // The callback writes into a local variable of this coroutine, so it has to run before
        // co_return; that is why the confirmation is awaited and not merely started. The step is
        // given the wrapped screen directly, so its own rights questions do not pass through this
        // class.
        auto step = std::make_shared<OrderWorkflowDeliveredCpmController>(
            rights, std::move(order), [&outcome](std::optional<jsonio::JsonMap> result) { outcome = std::move(result); });
        // The index must be set before the change handler runs, since the handler acts on the
        // current selection. With the default index 1 the order goes from CASH to CREDIT_CARD,
        // provided the right to change the method is granted.
        step->selectedPaymentIndex.set(pickMethod);
        step->onPaymentMethodChange();
        // Has to be set before the confirmation, because the answer travels with the result that
        // the confirmation hands over.
        step->printReceiptOnDeliver.set(printOnDeliver);
        if (confirm)
            co_await step->handleChangingOrderStatus();
        else
            step->cancel();
        co_return outcome;
    }
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool b) override { return rights->chooseDeliveredCopy(b); }
    // The optional is passed on as it came, so "no answer" stays distinct from "do not print" and
    // the print switch test can tell the two apart.
    QCoro::Task<void> printStatusReceipts(Order o, QStringList l, std::optional<bool> p) override
    {
        return rights->printStatusReceipts(std::move(o), std::move(l), p);
    }
    QCoro::Task<bool> printReceipt(ReceiptStation s, Order o) override { return rights->printReceipt(s, std::move(o)); }
    // Finishes at once and records nothing, unlike the forwarded calls around it.
    QCoro::Task<void> showSplitBillPaySheet(QString, QString, QString) override { co_return; }
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments a) override { return rights->openRefundWizard(std::move(a)); }
    QString currentRoute() const override { return rights->currentRoute(); }
    // Fixed at true, whatever the wrapped screen is set to.
    bool isLargeScreenBuild() const override { return true; }
};

// One visit to the step and what the board's order should look like afterwards. The patch status
// matters only for a confirmed till order; the rows for the board's own orders carry 200 so that
// the refusal check is skipped for them. The expected method is read only when the order should
// change, since the unchanged rows compare the whole order instead.
struct BoardOutcome {
    const char* name;
    bool posMirror;
    bool confirm;
    int patchStatus; // the point-of-sale patch's reply
    bool expectUnchanged;
    const char* expectMethod;
};

} // namespace

// Drives a board from end to end, with the real step controller behind its payment step. The
// status change and the batch are scripted here to succeed; the PATCH of a till order is left to
// each test, as its reply is what varies.
class DeliveredStep : public WorkflowTest, public testing::WithParamInterface<BoardOutcome> {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        // Both rights are needed for a card row to pass: one lets the confirmation go through, the
        // other lets the tapped method take effect. Without the second the order would be
        // delivered still in cash.
        screen->granted = {OrderWorkflowBaseController::kChangeStatus, OrderWorkflowDeliveredCpmController::kChangePaymentMethod};
        stepping = std::make_shared<SteppingScreen>(screen);
        backend.on("GET", "/api/v1/checkout/workflow-users",
                   testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
        backend.on("PUT", kDeliveredStatusTarget, testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        backend.on("POST", kDeliveredBatchTarget, testsupport::ScriptedReply::json(200, R"({"success":true})"));
    }
    // Gives work queued on the event loop a few turns to run before the assertions read toasts and
    // receipts. Awaiting the status change alone does not cover what was posted for later.
    static void deliverPosted()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    std::shared_ptr<SteppingScreen> stepping;
};

// Runs the status change from the board down to the back end and compares the board's order before
// and after. In the refused till row the step itself succeeds and hands over an order paid by
// card; the PATCH then fails with 403, so the board must not take that order over before the reply
// has arrived.
TEST_P(DeliveredStep, TheBoardsOrderChangesOnlyWithAConfirmedAcceptedDelivery)
{
    const BoardOutcome& c = GetParam();
    const std::string reply = c.patchStatus == 200
        ? areatest::envelope(R"({"id":"pos9","orderNo":41,"status":"confirmed","workflowState":"DELIVERED"})")
        : R"({"success":false,"error":{"code":"FORBIDDEN","message":"You may not change the payment method."}})";
    backend.on("PATCH", kDeliveredPosTarget, testsupport::ScriptedReply::json(c.patchStatus, reply));
    auto owner = std::make_shared<TestBoard>(stepping);
    owner->order = deliverableOrder(c.posMirror);
    // The snapshot is taken from the finished order and before the status change starts, so any
    // later difference comes from the change itself.
    const std::string before = serialized(owner->order);
    stepping->confirm = c.confirm;

    // This says only that the status change ran to its end. A cancelled or refused delivery also
    // passes here; what became of it is checked below.
    ASSERT_TRUE(testsupport::await(owner->changeStatus(TabStatus{{}, QStringLiteral("DELIVERED")}, User{})));
    deliverPosted();

    // Success is said once, and only for a delivery the back end took.
    QStringList successes;
    // Other kinds are left out because a refused delivery raises an error toast, which has its own
    // check further down.
    for (const auto& t : toasts)
        if (t.kind == fw::ToastKind::Success)
            successes << t.message;
    if (c.expectUnchanged) {
        EXPECT_EQ(serialized(owner->order), before);
        EXPECT_TRUE(successes.isEmpty()) << successes.join(u'|').toStdString();
    } else {
        EXPECT_EQ(owner->order.paymentMethod, QString::fromUtf8(c.expectMethod));
        // Comparing against a list of one catches a missing message and a message shown twice.
        EXPECT_EQ(successes, QStringList{TranslationKeys::textOrderStatusChangedSuccess()});
    }
    // A cancelled till order is left out, as there is no request body to read. The method can be
    // written out as CREDIT_CARD because both confirmed till rows tap index 1.
    if (c.posMirror && c.confirm) {
        const auto patches = backend.requestsTo("PATCH", kDeliveredPosTarget);
        ASSERT_EQ(patches.size(), 1u);
        const auto sent = boost::json::parse(patches[0].body).as_object();
        EXPECT_EQ(sent.at("payment").as_object().at("method").as_string(), "CREDIT_CARD");
    }
    // Only the refused till row gets here. The toast expected is the fixed permission text, not
    // the sentence inside the 403 reply, and the one-item list also requires that it is shown
    // once.
    if (c.patchStatus != 200 && c.confirm) {
        // The refusal is said once, in the server's words.
        EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("You do not have permission to perform this action.")}) << "the code's own text";
    }
}

// Three till rows cover cancel, refusal and acceptance; the two rows for the board's own orders
// cover cancel and acceptance. A failing write for the latter is handled inside the step and is
// tested on the controller directly, in DeliveredFinalize.
INSTANTIATE_TEST_SUITE_P(Outcomes, DeliveredStep,
                         testing::Values(BoardOutcome{"PosCancelledStaysAsItWas", true, false, 200, true, "CASH"},
                                         BoardOutcome{"PosRefusedStaysAsItWas", true, true, 403, true, "CASH"},
                                         BoardOutcome{"PosAcceptedTakesTheCard", true, true, 200, false, "CREDIT_CARD"},
                                         BoardOutcome{"LegacyCancelledStaysAsItWas", false, false, 200, true, "CASH"},
                                         BoardOutcome{"LegacyConfirmedTakesTheCard", false, true, 200, false, "CREDIT_CARD"}),
                         [](const testing::TestParamInfo<BoardOutcome>& info) { return std::string(info.param.name); });

// The step's print switch reaches the receipts as the board's print-on-deliver answer, both for a
// sale of the till and for an order of the board's own.
class DeliveredPrintSwitch : public DeliveredStep {};

// A plain test on a parameterised fixture: it uses the set-up but must not call GetParam, which
// has no value here. It loops over the four combinations itself.
TEST_F(DeliveredPrintSwitch, IsHandedToTheReceiptsAsItWasSet)
{
    // The set-up scripts only the requests for the board's own orders, so the till half of the
    // loop needs this reply.
    backend.on("PATCH", kDeliveredPosTarget,
               testsupport::ScriptedReply::json(
                   200, areatest::envelope(R"({"id":"pos9","orderNo":41,"status":"confirmed","workflowState":"DELIVERED"})")));
    for (const bool posMirror : {true, false}) {
        for (const bool print : {true, false}) {
            SCOPED_TRACE(std::string(posMirror ? "till sale" : "board order") + (print ? ", print on" : ", print off"));
            // The recording screen is shared by all four rounds and its list only grows, so it is
            // emptied to leave one round's answers.
            screen->printOnDeliverPassed.clear();
            // A new board for each round, because the order of the previous one has already been
            // delivered.
            auto owner = std::make_shared<TestBoard>(stepping);
            owner->order = deliverableOrder(posMirror);
            stepping->printOnDeliver = print;
            ASSERT_TRUE(testsupport::await(owner->changeStatus(TabStatus{{}, QStringLiteral("DELIVERED")}, User{})));
            deliverPosted();
            // Exactly one answer, and a set one: an empty optional would not equal false, so a
            // switch that was lost on the way fails in the "print off" rounds too.
            EXPECT_EQ(screen->printOnDeliverPassed, std::vector<std::optional<bool>>{print});
        }
    }
}

// Works on the step's controller without a board, so what is sent here is sent by the step alone.
// The batch reply is not scripted in the set-up because the tests differ in whether the write
// succeeds.
class DeliveredFinalize : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        backend.on("PUT", kDeliveredStatusTarget, testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
    }
    std::shared_ptr<OrderWorkflowDeliveredCpmController> step(Order order)
    {
        // The callback holds the fixture by pointer and appends each result, so the length of the
        // list tells how often the step closed: zero means it is still open.
        return std::make_shared<OrderWorkflowDeliveredCpmController>(
            screen, std::move(order), [this](std::optional<jsonio::JsonMap> result) { closed.push_back(std::move(result)); });
    }
    std::vector<std::optional<jsonio::JsonMap>> closed;
};

// Confirms the same step twice. The first time the PUT succeeds and the batch gets 500, leaving
// the step open; the second time only the batch is sent again. The totals are therefore one PUT
// and two POSTs, and a single closing.
TEST_F(DeliveredFinalize, AFailedDocumentWriteIsRetriedWithoutASecondStatusChange)
{
    screen->granted = {OrderWorkflowBaseController::kChangeStatus, OrderWorkflowDeliveredCpmController::kChangePaymentMethod};
    backend.on("POST", kDeliveredBatchTarget,
               testsupport::ScriptedReply::json(500, R"({"success":false,"message":"disk full"})"));
    auto cpm = step(deliverableOrder(false));
    // The method has to change for this test to work: an order left in cash with no copy writes no
    // documents, so there would be no batch to fail.
    cpm->selectedPaymentIndex.set(2);
    cpm->onPaymentMethodChange();

    ASSERT_TRUE(testsupport::await(cpm->handleChangingOrderStatus()));
    EXPECT_TRUE(closed.empty()); // not reported as done: the documents were not written
    EXPECT_EQ(backend.requestsTo("PUT", kDeliveredStatusTarget).size(), 1u);
    EXPECT_EQ(backend.requestsTo("POST", kDeliveredBatchTarget).size(), 1u);
    // The step's own copy already stands at DELIVERED although nothing was reported as done, which
    // reflects that the back end accepted the status.
    EXPECT_EQ(cpm->workingOrder().currentState, QStringLiteral("DELIVERED"));

    // Replaces the failing reply for the same target. The controller is kept and not rebuilt,
    // since it is what has to remember that the status went through.
    backend.on("POST", kDeliveredBatchTarget, testsupport::ScriptedReply::json(200, R"({"success":true})"));
    ASSERT_TRUE(testsupport::await(cpm->handleChangingOrderStatus()));
    // The recorded requests were not cleared, so this is the count over both attempts, and the
    // retry is the second batch, at index 1.
    EXPECT_EQ(backend.requestsTo("PUT", kDeliveredStatusTarget).size(), 1u);
    const auto batches = backend.requestsTo("POST", kDeliveredBatchTarget);
    ASSERT_EQ(batches.size(), 2u);
    const auto operations = boost::json::parse(batches[1].body).as_object().at("operations").as_array();
    EXPECT_EQ(operations.size(), 2u); // the order under the business and under the receiver
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_TRUE(closed[0].has_value());
    EXPECT_TRUE(jsonio::readExactlyTrue(jsonio::find(closed[0]->get(), "result")));
}

// The step reads only the workflow users of the roles the business tells of a delivered order of
// that type; a business that tells of another type or status only reads them all.
TEST_F(DeliveredFinalize, TheWorkflowUsersAskedAreTheRolesTheDeliveredNoticeGoesTo)
{
    // The list of users may be empty, because only the query of the request is examined.
    backend.on("GET", "/api/v1/checkout/workflow-users",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
    struct Row {
        const char* name;
        const char* rules;
        const char* expectRoles; // null: no "roles" sent
    };
    // The order is OFFLINE, goes to DELIVERED and is sent by the business. The first row matches
    // on all three; each of the others differs in a single key (type, side or status), so a lookup
    // that ignored one of these levels would send CASHIER and fail that row.
    const Row rows[] = {
        {"the order's type and delivered",
         R"({"OFFLINE":{"fromSender":{"DELIVERED":{"allocation":["SUPER_ADMIN","DELIVERY_PERSON"]}}}})",
         "SUPER_ADMIN,DELIVERY_PERSON"},
        {"another type", R"({"ONLINE":{"fromSender":{"DELIVERED":{"allocation":["CASHIER"]}}}})", nullptr},
        {"another status", R"({"OFFLINE":{"fromSender":{"ACCEPTED":{"allocation":["CASHIER"]}}}})", nullptr},
        {"from the receiver only", R"({"OFFLINE":{"fromReceiver":{"DELIVERED":{"allocation":["CASHIER"]}}}})", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        // Starts from the stored business and changes only the notification rules, so its id stays
        // b1. It must be stored again before the step is built, as the step takes the rules from
        // the stored default business.
        Business business = BusinessContext::getDefaultBusiness();
        business.senderReceiverOrderNotifications = jsonio::JsonMap(boost::json::parse(row.rules).as_object());
        SharedPrefQuery::storeDefaultBusiness(business);
        auto cpm = step(deliverableOrder(false));
        ASSERT_TRUE(testsupport::await(cpm->loadOrderWorkflowUsersForCpm()));
        const auto asked = backend.requestsTo("GET", "/api/v1/checkout/workflow-users");
        ASSERT_EQ(asked.size(), 1u);
        // The recorded target is only a path with its query; a made-up host turns it into a
        // complete URL that QUrl can take apart.
        const QUrlQuery query(QUrl(QString::fromStdString("http://x" + asked[0].target)).query());
        EXPECT_EQ(query.queryItemValue(QStringLiteral("businessId")), QStringLiteral("b1"));
        // The roles are one comma-separated value in the order of the rule. Full decoding is asked
        // for because the comma may be sent percent-encoded. When no rule applies the parameter
        // must be absent, not merely empty.
        if (row.expectRoles)
            EXPECT_EQ(query.queryItemValue(QStringLiteral("roles"), QUrl::FullyDecoded), QString::fromUtf8(row.expectRoles));
        else
            EXPECT_FALSE(query.hasQueryItem(QStringLiteral("roles")));
    }
}

// One way of confirming the step and what it should leave behind. An expected operation count of 0
// means that no batch is sent at all, not that an empty one is sent.
struct FinalizeCase {
    const char* name;
    bool posMirror;
    bool mayChangeMethod;
    int pick; // the chip tapped; -1 none
    bool copy;
    bool expectDone;
    size_t expectBatchOperations; // legacy orders only
    bool expectCopyId;
};

class DeliveredFinalizeRules : public DeliveredFinalize, public testing::WithParamInterface<FinalizeCase> {};

// Checks how three choices combine: the kind of order, the tapped method with or without the right
// to it, and the copy switch. For example, a tap on card without the right leaves the order in
// cash, so the status is changed by one PUT and no documents follow.
TEST_P(DeliveredFinalizeRules, RightsMethodsAndCopies)
{
    const FinalizeCase& c = GetParam();
    screen->granted = {OrderWorkflowBaseController::kChangeStatus};
    backend.on("POST", kDeliveredBatchTarget, testsupport::ScriptedReply::json(200, R"({"success":true})"));
    Order order = deliverableOrder(c.posMirror);
    // Gives the order a receipt image up front, so that its removal for a cash payment can be
    // seen.
    order.receiptImages = {QStringLiteral("https://img.example/r1.webp")};
    auto cpm = step(order);
    // Without the right the chips are shown but a tap changes nothing; with it the method follows.
    if (c.pick >= 0) {
        // The right is granted after the controller was built, so the step has to ask for it at
        // the tap and cannot rely on an answer taken at construction.
        if (c.mayChangeMethod)
            screen->granted.insert(OrderWorkflowDeliveredCpmController::kChangePaymentMethod);
        cpm->selectedPaymentIndex.set(c.pick);
        cpm->onPaymentMethodChange();
    }
    cpm->copyOrderEnabled.set(c.copy);
    ASSERT_TRUE(testsupport::await(cpm->handleChangingOrderStatus()));

    ASSERT_EQ(closed.size(), c.expectDone ? 1u : 0u);
    // Holds for the tap without the right as well: it is ignored quietly, not answered with an
    // error.
    EXPECT_TRUE(errorToasts().isEmpty());
    if (!c.expectDone)
        return;
    const jsonio::Object& result = closed[0]->get();
    // The copy id is expected only for a till order with the copy switch on. With the same switch
    // on, an order of the board's own returns no id, because the step writes the copy itself in
    // its batch.
    EXPECT_EQ(jsonio::readTrimmedText(jsonio::find(result, "posDeliveredCopyDocId")).isEmpty(), !c.expectCopyId);
    // Asks the step's copy and not the table, so it also covers the row where card was tapped
    // without the right and the order stayed in cash.
    if (cpm->workingOrder().paymentMethod == QLatin1String("CASH")) {
        EXPECT_TRUE(cpm->workingOrder().receiptImages.isEmpty()); // a cash payment keeps no receipts
    }
    // For a till order the step only hands the order over; the board sends the change afterwards.
    // A PUT from here would change the status a second time.
    if (c.posMirror) {
        EXPECT_TRUE(backend.requests().empty() || backend.requestsTo("PUT", kDeliveredStatusTarget).empty());
        return;
    }
    const auto batches = backend.requestsTo("POST", kDeliveredBatchTarget);
    // One status change is expected even when there are no documents to write.
    EXPECT_EQ(backend.requestsTo("PUT", kDeliveredStatusTarget).size(), 1u);
    if (c.expectBatchOperations == 0) {
        EXPECT_TRUE(batches.empty());
    } else {
        ASSERT_EQ(batches.size(), 1u);
        const auto operations = boost::json::parse(batches[0].body).as_object().at("operations").as_array();
        // A changed method writes the order under the business and under the receiver, 2
        // operations. With the copy switch on there are 4, even though the method is unchanged.
        EXPECT_EQ(operations.size(), c.expectBatchOperations);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DeliveredFinalizeRules,
    testing::Values(FinalizeCase{"LegacyUnchangedCashWritesNoDocuments", false, false, -1, false, true, 0, false},
                    FinalizeCase{"LegacyTapWithoutTheRightKeepsCash", false, false, 1, false, true, 0, false},
                    FinalizeCase{"LegacyCardWithTheRightWritesTheOrderTwice", false, true, 1, false, true, 2, false},
                    FinalizeCase{"LegacyCopyWritesFourDocuments", false, false, -1, true, true, 4, false},
                    FinalizeCase{"PosCopyGetsACopyId", true, false, -1, true, true, 0, true},
                    FinalizeCase{"PosWithoutCopyHasNoCopyId", true, true, 2, false, true, 0, false}),
    [](const testing::TestParamInfo<FinalizeCase>& info) { return std::string(info.param.name); });

// The set-up would answer a PUT with success, so the missing right is the only thing that can hold
// the request back here.
TEST_F(DeliveredFinalize, WithoutTheStatusRightNothingIsSentAndTheStepStaysOpen)
{
    screen->granted = {OrderWorkflowDeliveredCpmController::kChangePaymentMethod};
    // The refusal text comes from the screen, and the step must show that text as it stands, not
    // words of its own.
    screen->refusalTexts[OrderWorkflowBaseController::kChangeStatus] = QStringLiteral("Ask a manager to close orders.");
    auto cpm = step(deliverableOrder(false));
    ASSERT_TRUE(testsupport::await(cpm->handleChangingOrderStatus()));
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(backend.requestsTo("PUT", kDeliveredStatusTarget).empty());
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Ask a manager to close orders.")});
}

// The one rule for a rider: taking an order out needs no status right, and neither does reaching
// the payment step of a delivery, but "Mark as Delivered" asks every role for the status right.
// Without it nothing reaches the back end and the step says why; with it the same rider delivers.
class DeliveredRider : public WorkflowTest, public testing::WithParamInterface<bool> {
protected:
    // Leaves the granted rights to the test, which changes them halfway. Both routes are scripted
    // to succeed because the parameter decides whether the order is a till order.
    void SetUp() override
    {
        WorkflowTest::SetUp();
        signIn(QStringLiteral("DELIVERY_PERSON"));
        stepping = std::make_shared<SteppingScreen>(screen);
        backend.on("GET", "/api/v1/checkout/workflow-users",
                   testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
        backend.on("PUT", kDeliveredStatusTarget, testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        backend.on("POST", kDeliveredBatchTarget, testsupport::ScriptedReply::json(200, R"({"success":true})"));
        backend.on(
            "PATCH", kDeliveredPosTarget,
            testsupport::ScriptedReply::json(
                200, areatest::envelope(R"({"id":"pos9","orderNo":41,"status":"confirmed","workflowState":"DELIVERED"})")));
    }
    std::shared_ptr<TestBoard> ridersBoard()
    {
        auto owner = std::make_shared<TestBoard>(stepping);
        owner->order = deliverableOrder(GetParam());
        owner->order.deliveryPersonInfo.id = QStringLiteral("u1"); // the signed-in rider's own order
        return owner;
    }
    // Adds up both routes, so the test can expect the same number for either kind of order: one of
    // the two counts stays at 0.
    size_t sent() const
    {
        return backend.requestsTo("PUT", kDeliveredStatusTarget).size() + backend.requestsTo("PATCH", kDeliveredPosTarget).size();
    }
    std::shared_ptr<SteppingScreen> stepping;
};

// The same rider tries twice. The first try opens the step, sends nothing and shows the refusal;
// then the status right is added and a fresh board delivers with a single request.
TEST_P(DeliveredRider, ReachesThePaymentStepButMarksDeliveredOnlyWithTheStatusRight)
{
    screen->granted = {OrderWorkflowDeliveredCpmController::kChangePaymentMethod};
    screen->refusalTexts[OrderWorkflowBaseController::kChangeStatus] = QStringLiteral("Ask a manager to close orders.");
    auto refused = ridersBoard();
    const std::string before = serialized(refused->order);
    ASSERT_TRUE(testsupport::await(refused->changeStatus(TabStatus{{}, QStringLiteral("DELIVERED")}, User{})));
    QCoreApplication::processEvents();
    EXPECT_EQ(stepping->opened, 1) << "the rider reaches the payment step without the status right";
    EXPECT_EQ(sent(), 0u);
    // The refused step returned no result, so the board has no edited order to take over, even
    // though the step had already switched its own copy to another method.
    EXPECT_EQ(serialized(refused->order), before);
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Ask a manager to close orders.")});

    // Toasts pile up over the test, so the first refusal is removed before the second try is
    // checked for errors. The openings and the requests are not reset, which is why the step count
    // below is 2 while the request count is 0 + 1.
    toasts.clear();
    screen->granted.insert(OrderWorkflowBaseController::kChangeStatus);
    auto allowed = ridersBoard();
    ASSERT_TRUE(testsupport::await(allowed->changeStatus(TabStatus{{}, QStringLiteral("DELIVERED")}, User{})));
    QCoreApplication::processEvents();
    EXPECT_EQ(stepping->opened, 2);
    EXPECT_EQ(sent(), 1u);
    EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Orders, DeliveredRider, testing::Values(false, true), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "TillOrder" : "LegacyOrder");
});

// A till order comes to the step as the back end recorded it, read through the adapter: the step
// shows and sends that money under the method it was paid with, lists what was sold, and calls
// the service charge by the business's own name.
class DeliveredTillOrder : public WorkflowTest {};

// Reads till records through the adapter and checks that opening the step does not price them
// again. In the second record the lines are 2 × (650 + 350) + 2,030 = 4,030; less 403 and plus 100
// for service that gives 3,727, which must appear unchanged.
TEST_F(DeliveredTillOrder, KeepsTheRecordedTaxDiscountAndTotalUnderItsOwnMethod)
{
    struct Case {
        const char* name;
        const char* record;
        const char* total;
        const char* discount;
        QStringList items;
    };
    const Case cases[] = {
        {"taxed",
         R"json({"id":"pos9","businessId":"b1","orderNo":41,"status":"confirmed","workflowState":"HOME_DELIVERY",
            "lines":[{"productId":"p1","name":"Tea","qty":1,"sellingPrice":1000,"lineTotal":1000}],
            "totals":{"items":1000,"discount":0,"tax":50,"serviceCharge":0,"total":1050,"paid":1050,"change":0},
            "payment":{"method":"CASH","status":"paid"},"customer":{"id":"walkin"}})json",
         "Rs. 1050",
         "Rs. 0",
         {QStringLiteral("1 × Tea  Rs. 1000")}},
        {"fixed discount and a charge",
         R"json({"id":"pos9","businessId":"b1","orderNo":42,"status":"confirmed","workflowState":"HOME_DELIVERY",
            "lines":[{"productId":"p2","name":"Classic Beef Burger","qty":2,"sellingPrice":650,"lineTotal":2000,
                      "meta":{"chosenOptions":[{"groupId":"g","optionId":"o","qty":1,"groupTitle":"Make it a meal",
                              "name":"Fries and drink","price":350,"isFree":false}]}},
                     {"productId":"p3","name":"Margherita (Large)","variantKey":"Size(Large)","qty":1,"sellingPrice":2030,"lineTotal":2030}],
            "totals":{"items":4030,"discount":403,"tax":0,"serviceCharge":100,"total":3727,"paid":3727,"change":0},
            "payment":{"method":"CASH","status":"paid"},"customer":{"id":"walkin"}})json",
         "Rs. 3727",
         "Rs. 403",
         {QStringLiteral("2 × Classic Beef Burger (Fries and drink)  Rs. 2000"),
          QStringLiteral("1 × Margherita (Large)  Rs. 2030")}},
    };
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = businessId;
    business.businessType = QStringLiteral("RESTAURANT");
    business.izTaxAppliedOnProducts = true;
    // The second record has a tax of 0 although the business charges 5 % in cash. Taking the tax
    // from the current settings and not from the record would therefore show up.
    business.salesTaxOnCash = Decimal::fromInt(5);
    business.taxOnCardOrBankTransfer = Decimal::fromInt(10);
    // Takes the default configuration and changes two keys, so the remaining settings keep their
    // built-in values.
    jsonio::Object charge = business.serviceChargeConfig.get();
    charge["enabled"] = true;
    charge["name"] = "Table service";
    business.serviceChargeConfig = jsonio::JsonMap(std::move(charge));
    SharedPrefQuery::storeDefaultBusiness(business);
    // The status right is not granted because this test never confirms; it only switches methods
    // and reads the amounts.
    screen->granted = {OrderWorkflowDeliveredCpmController::kChangePaymentMethod};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = jsonio::parseText(QByteArray(c.record));
        ASSERT_TRUE(parsed);
        Order order = PosOrderWorkflowAdapter::toClientOrderPattern(PosPayload::decodeOrder(*parsed), business, User{});
        order.senderInfo.id = businessId;
        // Read from the test's own order, which the step copies. It stays the reference however
        // often the step prices its copy again.
        const int64_t recordedTax = order.cart.taxCalculatedAmount;
        auto step = std::make_shared<OrderWorkflowDeliveredCpmController>(screen, order, [](std::optional<jsonio::JsonMap>) {});
        step->setPaymentMethod();
        EXPECT_EQ(step->grandTotalText.value(), QString::fromUtf8(c.total));
        // Only the beginning is compared, so the step may show something after the amount.
        EXPECT_EQ(step->discountText.value().left(QString::fromUtf8(c.discount).size()), QString::fromUtf8(c.discount));
        EXPECT_EQ(step->workingOrder().cart.taxCalculatedAmount, recordedTax);
        // The amount at the end of a line is for the whole line, not for one unit: two burgers at
        // 1,000 each read Rs. 2000. The chosen options stand in brackets after the name.
        EXPECT_EQ(step->lineItemTexts.value(), c.items);
        EXPECT_EQ(step->serviceChargeLabel.value(), "Table service");

        // Card is taxed at its own rate; back to cash, the recorded money again.
        step->selectedPaymentIndex.set(1);
        step->onPaymentMethodChange();
        // The recorded taxes are 50 and 0, and neither may survive the switch to card. The test
        // asks only for a difference and leaves the exact figure open.
        EXPECT_NE(step->workingOrder().cart.taxCalculatedAmount, recordedTax);
        step->selectedPaymentIndex.set(0);
        step->onPaymentMethodChange();
        EXPECT_EQ(step->grandTotalText.value(), QString::fromUtf8(c.total));
        // The totals built for the back end are worked out from the edited copy, so this catches a
        // step that shows the recorded total but would send another: 1,050 and 3,727 are expected
        // again.
        EXPECT_EQ(PosOrderPayloadBuilder::buildTotals(step->workingOrder()).total, order.cart.cartGrandTotalAmount);
    }
}

// Lines with paid options, as a till sale and as an online order come to the step: every amount
// the step shows (its lines on both sizes, its subtotal and total, under either method) carries
// the options' prices, as the back end charged them.
TEST_F(DeliveredTillOrder, EveryAmountShownCarriesTheOptionPrices)
{
    // One order with a paid option, read either through the till adapter or directly as an online
    // order. The subtotal also serves as the expected total, because the records carry no tax,
    // discount or delivery charge.
    struct Case {
        const char* name;
        bool tillSale;
        const char* record;
        const char* phoneUnit; // the phone's price of the first line, one unit with its options
        const char* subtotal;
        const char* phoneName = ""; // the first line's name on the phone, when checked
    };
    // The expected figures: 2 × (650 + 350) + 280 = 2,280 for the till sale, 650 + 350 + 280 =
    // 1,280 for the online order, and 2 × (1,400 + 250) + 900 = 4,200 for the two sizes. The phone
    // shows one unit of the first line, so 1,000 for the burgers and 1,400 + 250 = 1,650 for the
    // medium pizza.
    const Case cases[] = {
        {"till sale", true,
         R"json({"id":"pos9","businessId":"b1","orderNo":43,"status":"confirmed","workflowState":"HOME_DELIVERY",
            "lines":[{"productId":"p2","name":"Classic Beef Burger","qty":2,"sellingPrice":650,"lineTotal":2000,
                      "meta":{"chosenOptions":[{"groupId":"g","optionId":"o","qty":1,"groupTitle":"Make it a meal",
                              "name":"Fries and drink","price":350,"isFree":false}]}},
                     {"productId":"p4","name":"Mint Margarita","qty":1,"sellingPrice":280,"lineTotal":280}],
            "totals":{"items":2280,"discount":0,"tax":0,"serviceCharge":0,"total":2280,"paid":2280,"change":0},
            "payment":{"method":"CASH","status":"paid"},"customer":{"id":"walkin"}})json",
         "Rs. 1000", "Rs. 2280"},
        {"online order", false, R"json({"id":"guest_b1_7","serialNo":7,"orderType":"ONLINE","currentState":"HOME_DELIVERY",
            "deliveryType":"HOME_DELIVERY","paymentMethod":"CASH","paymentType":"FULL","senderInfo":{"id":"b1"},
            "receiverInfo":{"id":"c1","name":"Guest"},
            "cart":{"productsList":[{"id":"p2","productName":"Classic Beef Burger","sellingPrice":650,"selectedQuantity":1,
                                     "selectedOptionGroups":[{"id":"g","name":"Make it a meal","options":[
                                         {"id":"o","name":"Fries and drink","price":350,"quantity":1,"isSelected":true}]}]},
                                    {"id":"p4","productName":"Mint Margarita","sellingPrice":280,"selectedQuantity":1}],
                    "productsTotalAmount":1280,"cartGrandTotalAmount":1280}})json",
         "Rs. 1000", "Rs. 1280"},
        // Two sizes of one pizza as the storefront writes them: each size inside a line of the
        // product, with its own price and quantity (two stuffed mediums, one small).
        {"online order of two sizes", false, R"json({"id":"c1_b1_8","serialNo":8,"orderType":"ONLINE","currentState":"HOME_DELIVERY",
            "deliveryType":"HOME_DELIVERY","paymentMethod":"CASH","paymentType":"FULL","senderInfo":{"id":"b1"},
            "receiverInfo":{"id":"c1","name":"Customer"},
            "cart":{"productsList":[{"id":"p8","productName":"Margherita","baseCatalogProductName":"Margherita","displayName":"Medium",
                                     "sellingPrice":900,"selectedQuantity":0,
                                     "selectedOptionGroups":[{"id":"g8","name":"Crust","options":[
                                         {"id":"stuffed","name":"Stuffed","price":250,"quantity":1,"isSelected":true}]}],
                                     "variations":{"combinedVariants":[{"id":"p8-M","combinedTitle":"Size(Medium)","price":1400,
                                                                        "selectedQuantity":2}]}},
                                    {"id":"p8","productName":"Margherita","baseCatalogProductName":"Margherita","displayName":"Small",
                                     "sellingPrice":900,"selectedQuantity":0,
                                     "variations":{"combinedVariants":[{"id":"p8-S","combinedTitle":"Size(Small)","price":900,
                                                                        "selectedQuantity":1}]}}],
                    "productsTotalAmount":4200,"cartGrandTotalAmount":4200}})json",
         "Rs. 1650", "Rs. 4200", "Margherita (Medium)"},
    };
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = businessId;
    business.businessType = QStringLiteral("RESTAURANT");
    SharedPrefQuery::storeDefaultBusiness(business);
    screen->granted = {OrderWorkflowDeliveredCpmController::kChangePaymentMethod};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = jsonio::parseText(QByteArray(c.record));
        ASSERT_TRUE(parsed);
        Order order;
        if (c.tillSale) {
            order = PosOrderWorkflowAdapter::toClientOrderPattern(PosPayload::decodeOrder(*parsed), business, User{});
        } else {
            jsonio::ReadStatus status;
            order = Order::fromMap(parsed->get_object(), status);
            ASSERT_TRUE(status.ok()) << status.message().toStdString();
        }
        order.senderInfo.id = businessId;
        auto step = std::make_shared<OrderWorkflowDeliveredCpmController>(screen, order, [](std::optional<jsonio::JsonMap>) {});
        step->setPaymentMethod();
        EXPECT_EQ(step->subTotalText.value(), QString::fromUtf8(c.subtotal));
        EXPECT_EQ(step->grandTotalText.value(), QString::fromUtf8(c.subtotal));
        // Under another method the step prices the lines again: still with their options.
        step->selectedPaymentIndex.set(1);
        step->onPaymentMethodChange();
        // The subtotal must not depend on the payment method. If the options were dropped while
        // pricing again, the till sale would fall from 2,280 to 1,580.
        EXPECT_EQ(step->subTotalText.value(), QString::fromUtf8(c.subtotal));
        // Only a lower bound, since the built-in settings decide whether paying by card adds tax.
        EXPECT_GE(step->workingOrder().cart.cartGrandTotalAmount, order.cart.cartGrandTotalAmount);
        // Goes back to cash before the phone view is built, so the view is read under the method
        // the order came with.
        step->selectedPaymentIndex.set(0);
        step->onPaymentMethodChange();

        // Built on the same controller as the checks above, so the phone's lines are compared for
        // the very order whose totals were just read.
        OrderWorkflowDetailCpmMobView phone(step);
        QStringList texts;
        for (const QLabel* label : phone.findChildren<QLabel*>())
            texts << label->text();
        // A label's whole text has to equal the price; an amount inside a longer text would not
        // count.
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.phoneUnit))) << texts.join(QStringLiteral(" | ")).toStdString();
        // An empty name skips the check. Otherwise exactly one label must contain the text, which
        // fails when the size is missing from the line and when the line is listed twice.
        if (*c.phoneName) {
            EXPECT_EQ(texts.filter(QString::fromUtf8(c.phoneName)).size(), 1) << texts.join(QStringLiteral(" | ")).toStdString();
        }
        EXPECT_FALSE(texts.contains(QStringLiteral("Rs. 650"))) << "a line priced without its option";
    }
}

} // namespace workflowtest
