// The payment step of a delivery on the phone and its split bill: the guest amount is taken only
// as a whole amount up to the order's total; a split is offered only for a dine-in order of a
// user with the split right; a placed point-of-sale order's split is saved by its sheet and its
// progress read back, any other order carries the split to the back end with its documents; print
// now prints the step's own copy. On the phone screen a change the back end refuses leaves the
// board's order byte for byte as it was.
#include "app/modules/base/controller_dialogs.h"
#include "workflow_fixture.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/printing/receipt_printing_port.h"
#include "app/modules/online_order/shared/controllers/order_workflow_delivered_cpm_controller.h"
#include "app/modules/online_order/shared/views/delivered_cpm_sheet.h"
#include "app/custom_widgets/controls/choice_tiles.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/modules/pos/pos_feature.h"
#include "framework/async.h"
#include "support/installed_theme.h"
#include "support/registered.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace workflowtest {

namespace {

// These paths must agree with the ids that phoneOrder() gives: "ord5" is the order's own id and
// "pos5" its sourceOrderId. A change in one place only would leave the scripted replies unused and
// make the request counts below look at the wrong target.
const char* kPhoneStatusTarget = "/api/v1/workflow/orders/ord5/status";
const char* kPhoneBatchTarget = "/api/batch";
const char* kPhonePosTarget = "/api/v1/pos/orders/pos5";

// Stands in for the split bill sheets. It shows nothing, answers from its own fields and keeps a
// counter for each entry point, so a test can tell which sheet the step chose as well as what it
// was given.
struct FakeSplitSheets final : PosSplitBillSheets {
    // Empty until a test fills it, so a test that reaches the checkout sheet without setting it
    // gets "no configuration" back. It is returned as a copy and gives the same answer on every
    // call.
    std::optional<PosSplitBillConfigResult> checkoutAnswer;
    bool existingAnswer = true;
    int checkoutAsked = 0;
    int existingAsked = 0;
    int collectAsked = 0;
    // Both configuring calls write this field and totalAsked, so they hold the arguments of the
    // latest call only. Read them together with the counters to know which call that was.
    int64_t guestsAsked = 0;
    Decimal totalAsked;
    QString orderIdAsked;
    QCoro::Task<std::optional<PosSplitBillConfigResult>> configureForCheckout(std::vector<jsonio::JsonMap>, int64_t guests,
                                                                              Decimal total) override
    {
        ++checkoutAsked;
        guestsAsked = guests;
        totalAsked = total;
        co_return checkoutAnswer;
    }
    // Unlike the checkout call, this one answers only yes or no: the split itself is not returned,
    // so the step has to learn the result from the back end.
    QCoro::Task<bool> configureExisting(QString, std::vector<jsonio::JsonMap>, int64_t guests, QString orderId,
                                        Decimal total) override
    {
        ++existingAsked;
        guestsAsked = guests;
        totalAsked = total;
        orderIdAsked = orderId;
        co_return existingAnswer;
    }
    // Writes the same orderIdAsked as configureExisting, so a later collection overwrites the id
    // that the configuring call left there.
    QCoro::Task<bool> collectPayments(QString, QString orderId, QString) override
    {
        ++collectAsked;
        orderIdAsked = orderId;
        co_return true;
    }
};

// Builds the one order that all these tests start from. With posMirror it gets a sourceOrderId and
// the step treats it as already placed at the point of sale; without it the split has to travel
// with the delivery. Equal arguments give an equal order, which lets a test build a second one
// just to compare against.
Order phoneOrder(bool posMirror, const char* deliveryType = "IN_STORE")
{
    Order order = Order::empty();
    order.id = QStringLiteral("ord5");
    order.serialNo = 88;
    order.currentState = QStringLiteral("SERVED");
    order.orderType = QStringLiteral("OFFLINE");
    order.deliveryType = QString::fromUtf8(deliveryType);
    order.paymentMethod = QStringLiteral("CASH");
    order.senderInfo.id = QStringLiteral("b1");
    order.receiverInfo.id = QStringLiteral("r1");
    order.receiverInfo.name = QStringLiteral("Ayesha Khan");
    order.receiverInfo.phoneNo = QStringLiteral("0300 7654321");
    order.reference = QStringLiteral("T4");
    // The lines come to 1 x 700 + 4 x 75 = 1000. The totals below are written out, not calculated,
    // so a changed price or quantity here needs the same change there, and in the tests that rest
    // on 1000, such as the guest amount limit and the 400 + 600 split.
    for (const auto& [name, price, quantity] :
         std::vector<std::tuple<const char*, int, int>>{{"Chicken Karahi", 700, 1}, {"Garlic Naan", 75, 4}}) {
        Product line;
        line.id = QString::fromUtf8(name);
        line.productName = QString::fromUtf8(name);
        line.sellingPrice = price;
        line.selectedQuantity.set(quantity);
        order.cart.productsList.push_back(line);
    }
    order.cart.productsTotalAmount = 1000;
    order.cart.cartGrandTotalAmount = 1000;
    order.cart.taxType = QStringLiteral("S");
    if (posMirror)
        order.sourceOrderId = QStringLiteral("pos5");
    return order;
}

// Turns the order into one string so that two orders can be compared whole. The comparison covers
// exactly the fields that toMap() writes.
std::string phoneSerialized(const Order& order)
{
    return boost::json::serialize(order.toMap());
}

} // namespace

// Sets up a user with every right the step needs and a back end that accepts the delivery. A test
// then takes away a right or scripts another reply, so that only the condition it is about
// differs.
class PhonePayment : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        // The assignment replaces the whole set, so the user starts with exactly these four
        // rights. Tests erase one by its key to see the step without it.
        screen->granted = {OrderWorkflowBaseController::kChangeStatus, OrderWorkflowDeliveredCpmController::kChangePaymentMethod,
                           OrderWorkflowDeliveredCpmController::kSplitBill, OrderWorkflowBaseController::kPrintReceipt};
        backend.on("GET", "/api/v1/checkout/workflow-users",
                   testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
        backend.on("PUT", kPhoneStatusTarget, testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        backend.on("POST", kPhoneBatchTarget, testsupport::ScriptedReply::json(200, R"({"success":true})"));
    }
    // Takes the order by value and moves it into the controller, so the caller's order stays
    // separate from the one the step works on. The closing callback writes into this fixture's
    // closed list, which is how a test learns whether and with what the step ended.
    std::shared_ptr<OrderWorkflowDeliveredCpmController> step(Order order)
    {
        auto cpm = std::make_shared<OrderWorkflowDeliveredCpmController>(
            screen, std::move(order), [this](std::optional<jsonio::JsonMap> result) { closed.push_back(std::move(result)); });
        cpm->setSplitSheets(sheets);
        return cpm;
    }
    // Created by its initializer, not in SetUp, so that it already exists when a derived fixture's
    // own members are initialized. PhonePaymentScreen relies on this to register the same object.
    std::shared_ptr<FakeSplitSheets> sheets = std::make_shared<FakeSplitSheets>();
    // One entry for each time a step closes. The list's size says how often it closed; an empty
    // optional inside means it closed without a result.
    std::vector<std::optional<jsonio::JsonMap>> closed;
};

// The receipt pictures' delete asks first, in the step's own words, and removes only on Yes.
TEST_F(PhonePayment, AReceiptPictureIsRemovedOnlyAfterItsDeletionIsConfirmed)
{
    // A dialog fake that declines until answer is set. It keeps title, message and confirm text
    // joined in one string, so a single comparison checks all the words of the question.
    class Answering final : public ControllerDialogs {
    public:
        bool answer = false;
        QStringList asked;
        QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) override
        {
            asked << title + QStringLiteral(" | ") + message + QStringLiteral(" | ") + confirmText;
            co_return answer;
        }
        QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
    };
    auto dialogs = std::make_shared<Answering>();
    Order order = phoneOrder(true);
    // Built directly and not through step(), because the dialogs are a fourth constructor argument
    // that step() does not pass.
    auto cpm = std::make_shared<OrderWorkflowDeliveredCpmController>(
        screen, std::move(order), [this](std::optional<jsonio::JsonMap> result) { closed.push_back(std::move(result)); },
        dialogs);
    // Two different pictures are needed: after index 0 is removed, the remaining address shows
    // that the first went and not the second.
    cpm->receiptImages.set({QStringLiteral("https://img.example/r1.webp"), QStringLiteral("https://img.example/r2.webp")});
    const QString question = QStringLiteral("Confirmation | Are you sure you want to delete this image? | Yes, Delete");

    ASSERT_TRUE(testsupport::await(cpm->deleteImage(0)));
    EXPECT_EQ(dialogs->asked, QStringList{question});
    EXPECT_EQ(cpm->receiptImages.size(), 2u) << "kept when the question is declined";

    dialogs->answer = true;
    ASSERT_TRUE(testsupport::await(cpm->deleteImage(0)));
    ASSERT_EQ(cpm->receiptImages.size(), 1u);
    EXPECT_EQ(cpm->receiptImages.at(0), QStringLiteral("https://img.example/r2.webp"));

    // Only one picture is left, so index 5 is out of range. The asked list stays at two entries,
    // one from the declined and one from the confirmed attempt, which shows that the index is
    // checked before the question is put.
    ASSERT_TRUE(testsupport::await(cpm->deleteImage(5)));
    EXPECT_EQ(dialogs->asked.size(), 2) << "an index past the pictures asks nothing";
    EXPECT_EQ(cpm->receiptImages.size(), 1u);
}

// Each row types a text, confirms the delivery and looks at two outcomes: whether the step closed
// and what was stored or reported. An empty text counts as 0 and surrounding spaces are ignored,
// so " 12 " is stored as 12.
TEST_F(PhonePayment, TheGuestAmountIsAWholeAmountFromNothingToTheOrderTotal)
{
    // The stored amount is compared only for accepted rows and the toast only for refused ones;
    // the other field is a filler in each case.
    struct Row {
        const char* typed;
        bool accepted;
        int64_t stored;
        const char* toast;
    };
    // 1000 and 1001 lie on both sides of the limit, which is the order's total itself: the total
    // is accepted and one more is refused with the limit named in the message. A fraction, a
    // negative number and a word all share the other message.
    const Row rows[] = {
        {"", true, 0, ""},
        {" 12 ", true, 12, ""},
        {"1000", true, 1000, ""},
        {"1001", false, 0, "Guest amount cannot exceed order total (1000)."},
        {"12.5", false, 0, "Enter a valid guest amount received (0 or more)."},
        {"-1", false, 0, "Enter a valid guest amount received (0 or more)."},
        {"abc", false, 0, "Enter a valid guest amount received (0 or more)."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // The fixture lives through all the rows, so both lists are emptied for each one.
        // Otherwise the exact counts below would include the closings and toasts of earlier rows.
        toasts.clear();
        closed.clear();
        Order order = phoneOrder(true, "TAKE_AWAY");
        order.isGuestOrder = true;
        auto cpm = step(order);
        cpm->guestAmountController.text.set(QString::fromUtf8(row.typed));
        ASSERT_TRUE(testsupport::await(cpm->handleChangingOrderStatus()));
        // A refused amount must leave the step open so the user can correct it, hence no closing
        // at all and not a closing with an empty result.
        ASSERT_EQ(closed.size(), row.accepted ? 1u : 0u);
        if (row.accepted) {
            EXPECT_EQ(cpm->workingOrder().guestAmountReceived, row.stored);
            EXPECT_TRUE(errorToasts().isEmpty());
        } else {
            EXPECT_EQ(errorToasts(), QStringList{QString::fromUtf8(row.toast)});
        }
    }
}

// Checks the rule twice for each order: by whether the section is shown, and by calling the
// configurator directly. The second matters because the controller has to refuse by itself even
// when nothing on screen leads there.
TEST_F(PhonePayment, ASplitIsOfferedOnlyForADineInOrderOfAUserWithTheSplitRight)
{
    struct Row {
        const char* name;
        const char* deliveryType;
        bool guest;
        bool right;
        bool offered;
    };
    // Each refused row differs from the first in exactly one condition, so a failure points at the
    // rule that broke. An empty delivery type is treated like IN_STORE.
    const Row rows[] = {{"dine-in", "IN_STORE", false, true, true},
                        {"no delivery type counts as dine-in", "", false, true, true},
                        {"take-away", "TAKE_AWAY", false, true, false},
                        {"guest order", "IN_STORE", true, true, false},
                        {"without the right", "IN_STORE", false, false, false}};
    // The offered rows need a real answer from the sheet. The refused rows never reach it, which
    // the counter shows.
    sheets->checkoutAnswer = PosSplitBillConfigResult{QStringLiteral("equal"), 2, {}, {}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        // The right is taken away before the step is built and given back at the end of the row,
        // so a row added after this one would start with all rights again.
        if (!row.right)
            screen->granted.erase(OrderWorkflowDeliveredCpmController::kSplitBill);
        Order order = phoneOrder(false, row.deliveryType);
        order.isGuestOrder = row.guest;
        auto cpm = step(order);
        EXPECT_EQ(cpm->showSplitBillSection(), row.offered);
        // The sheets are shared by all rows and their counter is never reset, so the count before
        // the call is the baseline: an offered row must add one, a refused row nothing.
        const int asked = sheets->checkoutAsked;
        ASSERT_TRUE(testsupport::await(cpm->openSplitBillConfigurator()));
        EXPECT_EQ(sheets->checkoutAsked, asked + (row.offered ? 1 : 0));
        EXPECT_EQ(errorToasts().isEmpty(), row.offered);
        if (!row.offered) {
            EXPECT_EQ(errorToasts(), QStringList{OrderWorkflowDeliveredCpmController::kSplitOnlyDineIn});
            // The refusal must also leave the working order alone, so that a later confirmation
            // would not carry a split the user was told is not possible.
            EXPECT_EQ(cpm->workingOrder().splitMode, QStringLiteral("none"));
        }
        screen->granted.insert(OrderWorkflowDeliveredCpmController::kSplitBill);
    }
}

// Where the split bill sheets are not at hand, configuring and collecting a split change nothing
// and tell the user nothing no step of the payment gives.
TEST_F(PhonePayment, WithoutTheSplitSheetsASplitIsNeitherConfiguredNorCollected)
{
    // Both openers have the same signature, so one table of member pointers runs the same checks
    // on configuring and on collecting.
    const struct {
        const char* what;
        QCoro::Task<void> (OrderWorkflowDeliveredCpmController::*open)();
    } rows[] = {
        {"configure", &OrderWorkflowDeliveredCpmController::openSplitBillConfigurator},
        {"collect", &OrderWorkflowDeliveredCpmController::openSplitBillPayments},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        toasts.clear();
        // The order has a point-of-sale id on purpose. Without one, collecting is refused with a
        // message of its own, and the missing sheets would no longer be the only thing in the way.
        auto cpm = step(phoneOrder(true));
        // step() has already handed over the fixture's fake, so it is taken away again here. The
        // fake stays alive in the fixture and its counters can still be read at the end.
        cpm->setSplitSheets(nullptr);
        ASSERT_TRUE(cpm->showSplitBillSection());
        // The extra parentheses are required: a call binds more tightly than the .* operator. The
        // controller is dereferenced first because shared_ptr offers no ->* operator.
        ASSERT_TRUE(testsupport::await(((*cpm).*row.open)()));
        EXPECT_TRUE(errorToasts().isEmpty());
        EXPECT_FALSE(cpm->splitBillActive.value());
        EXPECT_EQ(cpm->workingOrder().splitMode, QStringLiteral("none"));
        EXPECT_TRUE(backend.requestsTo("GET", kPhonePosTarget).empty());
    }
    EXPECT_EQ(sheets->checkoutAsked + sheets->existingAsked + sheets->collectAsked, 0);
}

// Follows a split of an order that has no sourceOrderId: the checkout sheet returns the
// configuration, the step keeps it on its own copy, and only the confirmation sends it to the back
// end, in one batch of two operations.
TEST_F(PhonePayment, ASplitOfAnOrderWithoutPointOfSaleIdTravelsWithItsDocumentsAndOnlyOnConfirm)
{
    // The two shares, 400 and 600, add up to the order's total of 1000, which the sum at the end
    // of this test checks again in the request body.
    sheets->checkoutAnswer =
        PosSplitBillConfigResult{QStringLiteral("by_amount"), 2, {Decimal::fromInt(400), Decimal::fromInt(600)}, {}};
    const Order given = phoneOrder(false);
    auto cpm = step(given);
    ASSERT_TRUE(testsupport::await(cpm->openSplitBillConfigurator()));
    EXPECT_EQ(sheets->guestsAsked, 2); // no table guest count: two guests to start with
    EXPECT_EQ(sheets->totalAsked, Decimal::fromInt(1000));
    EXPECT_TRUE(cpm->splitBillActive.value());
    EXPECT_EQ(cpm->splitBillProgress.value(), QStringLiteral("2 guests \u00b7 configured"));
    EXPECT_EQ(cpm->workingOrder().paymentType, QStringLiteral("FULL_PAYMENT"));
    EXPECT_EQ(phoneSerialized(given), phoneSerialized(phoneOrder(false))); // the opener's order is not the step's

    ASSERT_TRUE(testsupport::await(cpm->handleChangingOrderStatus()));
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_TRUE(closed[0].has_value());
    // The closing result tells the opener that a split is active, so it need not look into the
    // step's order for it.
    EXPECT_TRUE(jsonio::readExactlyTrue(jsonio::find(closed[0]->get(), "splitBillActive")));
    // Cash, unchanged and without images or copy: the split alone makes the documents go.
    const auto batches = backend.requestsTo("POST", kPhoneBatchTarget);
    ASSERT_EQ(batches.size(), 1u);
    const auto operations = boost::json::parse(batches[0].body).as_object().at("operations").as_array();
    ASSERT_EQ(operations.size(), 2u);
    const auto& data = operations[0].as_object().at("data").as_object();
    // The body must carry the mode, the guest count as seatCount and both shares. The shares are
    // whole numbers, so their sum as doubles is exact and can be compared with EXPECT_EQ.
    EXPECT_EQ(data.at("splitMode").as_string(), "by_amount");
    EXPECT_EQ(data.at("splitConfig").as_object().at("seatCount").to_number<int>(), 2);
    const auto& amounts = data.at("splitAmounts").as_array();
    ASSERT_EQ(amounts.size(), 2u);
    EXPECT_EQ(amounts[0].to_number<double>() + amounts[1].to_number<double>(), 1000.0);
}

// The counterpart for an order with a sourceOrderId: the sheet saves the split itself and answers
// only true, so the step asks the back end for the order and takes the progress from the reply.
TEST_F(PhonePayment, APlacedOrdersSplitIsSavedByItsSheetAndItsProgressReadBack)
{
    // One of the two splits is "paid" and the other "open", which is what the step has to turn
    // into "1/2 paid".
    backend.on("GET", kPhonePosTarget,
               testsupport::ScriptedReply::json(
                   200,
                   areatest::envelope(R"({"id":"pos5","businessId":"b1","orderNo":88,"splitMode":"equal","splits":[)"
                                      R"({"id":"s1","status":"paid","allocatedTotal":500,"paidAmount":500},)"
                                      R"({"id":"s2","status":"open","allocatedTotal":500,"paidAmount":0}]})")));
    Order order = phoneOrder(true);
    // A guest count on the order takes the place of the starting value of two that an order
    // without one gets, so the sheet must be opened with 3.
    order.tableGuestCount = 3;
    auto cpm = step(order);
    // Nothing is active yet although the scripted order already has a split: building the
    // controller does not read it. It becomes active only once the configurator has finished and
    // the order was fetched.
    EXPECT_FALSE(cpm->splitBillActive.value());
    ASSERT_TRUE(testsupport::await(cpm->openSplitBillConfigurator()));
    EXPECT_EQ(sheets->existingAsked, 1);
    EXPECT_EQ(sheets->checkoutAsked, 0);
    EXPECT_EQ(sheets->orderIdAsked, QStringLiteral("pos5"));
    EXPECT_EQ(sheets->guestsAsked, 3);
    EXPECT_TRUE(cpm->splitBillActive.value());
    EXPECT_EQ(cpm->splitBillProgress.value(), QStringLiteral("1/2 paid"));
    EXPECT_EQ(cpm->workingOrder().splitMode, QStringLiteral("none")); // saved on the server, not on the copy

    ASSERT_TRUE(testsupport::await(cpm->openSplitBillPayments()));
    EXPECT_EQ(sheets->collectAsked, 1);
    // One read after configuring and one after collecting. The second is needed because taking a
    // payment can change the progress the step shows.
    EXPECT_EQ(backend.requestsTo("GET", kPhonePosTarget).size(), 2u);

    // Without a point-of-sale id nothing can be collected yet.
    auto legacy = step(phoneOrder(false));
    ASSERT_TRUE(testsupport::await(legacy->openSplitBillPayments()));
    EXPECT_EQ(sheets->collectAsked, 1);
    // The toasts were not cleared in this test, so the exact list also shows that configuring and
    // collecting on the placed order reported no error.
    EXPECT_EQ(errorToasts(), QStringList{OrderWorkflowDeliveredCpmController::kSplitNeedsPlacedOrder});
}

// "Print now" hands the order's A4 invoice, as the step shows it, to the invoice printing (the
// print dialog), never a station's receipt; without the print right it hands nothing over.
TEST_F(PhonePayment, PrintNowHandsTheStepsInvoiceToThePrintDialogOnlyWithThePrintRight)
{
    // Every kind of print job ends in take(), labelled with its kind. A job sent to the wrong
    // place is therefore recorded under its own label and not lost.
    struct Invoices final : PrintDataUtil {
        bool succeeds = true;
        std::vector<std::pair<QString, Order>> handed; // what was asked for, with the order as handed
        QCoro::Task<bool> generateReceiptForCustomer(Order o, bool) override { co_return take("customer", std::move(o)); }
        QCoro::Task<bool> generateReceiptForKitchen(Order o, bool) override { co_return take("kitchen", std::move(o)); }
        QCoro::Task<bool> generateReceiptForPackaging(Order o, bool) override { co_return take("packaging", std::move(o)); }
        QCoro::Task<bool> shareOrDownloadOrder(Order o) override { co_return take("invoice", std::move(o)); }
        // Records the order before it reports success or failure, so a failed invoice still counts
        // as handed over. That is why the second row below expects two.
        bool take(const char* what, Order o)
        {
            handed.emplace_back(QString::fromLatin1(what), std::move(o));
            return succeeds;
        }
    };
    const testsupport::Registered<PrintDataUtil, Invoices> invoices;
    // The rows run in order on one step. The number handed over is a running total: 1 after the
    // first row, 2 after the failed invoice, and still 2 when the right is missing.
    const struct {
        const char* what;
        bool granted, succeeds;
        QStringList toasts;
        size_t handed; // invoices handed over in all, after this row
    } rows[] = {
        {"with the right", true, true, {}, 1},
        {"the invoice could not be made", true, false, {OrderWorkflowBaseController::kPrintFailed}, 2},
        {"without the right", false, true, {TranslationKeys::textOperationNotAllowed()}, 2},
    };
    auto cpm = step(phoneOrder(true));
    // Index 1 is the credit card, as the checks on the handed orders show. The order was built
    // with CASH, so a printout of the opener's order instead of the step's would be noticed.
    cpm->selectedPaymentIndex.set(1);
    cpm->onPaymentMethodChange();
    for (const auto& row : rows) {
        // The right is not given back afterwards, so the row without it has to stay last.
        if (!row.granted)
            screen->granted.erase(OrderWorkflowBaseController::kPrintReceipt);
        invoices->succeeds = row.succeeds;
        toasts.clear();
        ASSERT_TRUE(testsupport::await(cpm->printReceiptNow())) << row.what;
        EXPECT_EQ(errorToasts(), row.toasts) << row.what;
        ASSERT_EQ(invoices->handed.size(), row.handed) << row.what;
    }
    for (const auto& [what, order] : invoices->handed) {
        EXPECT_EQ(what, QStringLiteral("invoice"));
        // The step's own choice, not yet confirmed, is on the invoice.
        EXPECT_EQ(order.paymentMethod, QStringLiteral("CREDIT_CARD"));
        EXPECT_EQ(order.id, QStringLiteral("ord5"));
    }
    EXPECT_TRUE(screen->printed.empty()) << "a station's receipt was printed";
}

// ---- the phone screen ----

namespace {

// A phone screen whose payment step is the real pop-up.
struct PhonePopupScreen final : OrderWorkflowScreenPort, std::enable_shared_from_this<PhonePopupScreen> {
    explicit PhonePopupScreen(std::shared_ptr<RecordingScreen> rights) : rights(std::move(rights)) {}
    // The same recording screen the fixture holds. Rights that a test erases there take effect
    // here at once, and what is printed or closed through this screen can still be read from the
    // fixture.
    std::shared_ptr<RecordingScreen> rights;
    bool hasTaskPermission(const QString& t, const Business& b) const override { return rights->hasTaskPermission(t, b); }
    QString taskRefusalText(const QString& t, const Business& b) const override { return rights->taskRefusalText(t, b); }
    void closeScreen(const jsonio::JsonMap& result) override { rights->closeScreen(result); }
    // shared_from_this() needs an object already owned by a shared_ptr, so this screen must be
    // created with make_shared, as the fixture does. The pop-up receives a shared pointer and can
    // keep the screen alive while it is open.
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order order) override
    {
        return DeliveredCpmPopupUtil::show(shared_from_this(), std::move(order));
    }
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool b) override { return rights->chooseDeliveredCopy(b); }
    QCoro::Task<void> printStatusReceipts(Order o, QStringList l, std::optional<bool> p) override
    {
        return rights->printStatusReceipts(std::move(o), std::move(l), p);
    }
    QCoro::Task<bool> printReceipt(ReceiptStation s, Order o) override { return rights->printReceipt(s, std::move(o)); }
    QCoro::Task<void> showSplitBillPaySheet(QString, QString, QString) override { co_return; }
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments a) override { return rights->openRefundWizard(std::move(a)); }
    QString currentRoute() const override { return rights->currentRoute(); }
    // This answer brings up the phone view. The recording screen passed directly gives the desktop
    // sheet instead, which is how the tests further down choose between the two.
    bool isLargeScreenBuild() const override { return false; }
};

} // namespace

class PhonePaymentScreen : public PhonePayment {
protected:
    void SetUp() override
    {
        // The base fixture comes first because its recording screen is wrapped at the end of this
        // method. The business is set only after the screen fixture exists, since creating that
        // one would discard it.
        PhonePayment::SetUp();
        screens.emplace();
        // A fixed size sets both the minimum and the maximum of the window. Tests of the desktop
        // sheet have to lift both limits before they can make it larger.
        screens->window()->setFixedSize(QSize(390, 844));
        // The screen fixture starts from a clean session: the order's business is the default again.
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = businessId;
        business.businessType = QStringLiteral("RESTAURANT");
        SharedPrefQuery::setBusinessAsDefault(business);
        popup = std::make_shared<PhonePopupScreen>(screen);
    }
    void TearDown() override
    {
        // The window goes first, while everything its widgets use is still there. The theme is
        // then set back because a test may have switched to the dark one, which would otherwise
        // carry over to the next test.
        screens.reset();
        installed_theme::apply(false);
        PhonePayment::TearDown();
    }
    // Whether a widget of that name is on screen now (without failing when there is none).
    bool shown(const QString& name)
    {
        // Several widgets can share a name, so one visible match is enough. isVisible() is also
        // false for a widget whose parent is hidden, so a section hidden as a whole counts as not
        // shown.
        for (QWidget* w : screens->window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return true;
        return false;
    }
    // Optional so that its lifetime can be controlled: it is built after the base SetUp and
    // destroyed before the base TearDown.
    std::optional<testsupport::ScreenFixture> screens;
    std::shared_ptr<PhonePopupScreen> popup;
    // The pop-up builds its own controller, so a test has no chance to call setSplitSheets() on
    // it. Registering the fixture's fake lets that controller find it, with the same counters the
    // tests read.
    testsupport::Registered<PosSplitBillSheets, FakeSplitSheets> splitSheets{sheets};
};

// Runs a delivery from the board through the real pop-up. The user changes the method and turns
// printing on, the back end refuses the payment change, and the board's order must then equal the
// text taken before the start.
TEST_F(PhonePaymentScreen, TheStepShowsItsSectionsAndARefusedDeliveryLeavesTheOrderAsItWas)
{
    // The refusal comes at the payment change of the point-of-sale order, so by then the user's
    // choices have been made and sent.
    backend.on("PATCH", kPhonePosTarget,
               testsupport::ScriptedReply::json(
                   403, R"({"success":false,"error":{"code":"FORBIDDEN","message":"You may not change the payment method."}})"));
    backend.on("GET", kPhonePosTarget,
               testsupport::ScriptedReply::json(
                   200,
                   areatest::envelope(R"({"id":"pos5","businessId":"b1","orderNo":88,"splitMode":"equal","splits":[)"
                                      R"({"id":"s1","status":"open","allocatedTotal":500,"paidAmount":0},)"
                                      R"({"id":"s2","status":"open","allocatedTotal":500,"paidAmount":0}]})")));
    auto owner = std::make_shared<TestBoard>(popup);
    owner->order = phoneOrder(true);
    const std::string before = phoneSerialized(owner->order);
    bool done = false;
    // The coroutine gets its data as parameters, which are copied into its frame. Captures would
    // belong to the lambda object, which need not live as long as the suspended coroutine.
    const auto deliver = [](std::shared_ptr<TestBoard> board, bool* finished) -> QCoro::Task<void> {
        co_await board->changeStatus(TabStatus{{}, QStringLiteral("DELIVERED")}, User{});
        *finished = true;
    };
    // Started without waiting for it: it finishes only when the pop-up is answered, and this same
    // function has to do the clicking. The done flag tells when it has come to its end.
    fw::spawn(deliver(owner, &done));
    // The progress depends on a reply from the back end, so it does not have to be there right
    // after opening. Waiting for it also makes sure the checks below see the split already read.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        return shown(QStringLiteral("cpmMobSplitProgress"));
    }));
    screens->settle();
    EXPECT_EQ(screens->find<QLabel>(QStringLiteral("cpmMobCustomerName"))->text(), QStringLiteral("Ayesha Khan"));
    // The placed order's split was read back: its progress and the collect button show.
    EXPECT_NE(screens->find<QWidget>(QStringLiteral("cpmMobSplitProgress")), nullptr);
    EXPECT_NE(screens->find<QWidget>(QStringLiteral("cpmMobCollectSplit")), nullptr);
    EXPECT_NE(screens->find<QWidget>(QStringLiteral("cpmMobPrintNow")), nullptr);
    screens->click(QStringLiteral("cpmMobTile_CREDIT_CARD"));
    screens->settle();
    EXPECT_NE(screens->find<QWidget>(QStringLiteral("cpmMobReceiptImages")), nullptr);
    auto* printOnDeliver = dynamic_cast<SwitchTile*>(screens->find<QWidget>(QStringLiteral("cpmMobPrintOnDeliver")));
    ASSERT_NE(printOnDeliver, nullptr) << "printing on delivery is a switch row";
    EXPECT_FALSE(printOnDeliver->value());
    screens->click(QStringLiteral("cpmMobPrintOnDeliver"));
    // Looked up again after the click, so the check reads the row that is on screen now and does
    // not depend on the earlier pointer.
    printOnDeliver = dynamic_cast<SwitchTile*>(screens->find<QWidget>(QStringLiteral("cpmMobPrintOnDeliver")));
    ASSERT_NE(printOnDeliver, nullptr);
    EXPECT_TRUE(printOnDeliver->value());
    screens->screenshot(QStringLiteral("delivered_payment_phone_light"));
    // The lower half: the print choices, the method tiles and the receipt images.
    if (QWidget* upload = screens->find<QWidget>(QStringLiteral("cpmMobUpload")))
        for (QWidget* p = upload->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) {
                // The loop climbs from the upload button to the nearest enclosing scroll area and
                // stops there, so an outer one, if there is one, is not moved.
                area->ensureWidgetVisible(upload);
                break;
            }
    screens->settle();
    screens->screenshot(QStringLiteral("delivered_payment_phone_methods"));
    installed_theme::apply(true);
    screens->settle();
    screens->screenshot(QStringLiteral("delivered_payment_phone_dark"));

    screens->click(QStringLiteral("cpmMobConfirm"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        return done;
    }));
    // The new method must really have been sent. Without this check, a step that never asked the
    // back end would also leave the order unchanged and pass.
    const auto patches = backend.requestsTo("PATCH", kPhonePosTarget);
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(boost::json::parse(patches[0].body).as_object().at("payment").as_object().at("method").as_string(), "CREDIT_CARD");
    EXPECT_EQ(phoneSerialized(owner->order), before); // refused: nothing of the step stays on the order
    EXPECT_EQ(screen->printRuns, 0);                  // nothing printed for a refused delivery
}

// The phone view with two rights missing and a guest order: the parts that depend on them must
// stay hidden, the guest amount must be there, and leaving by the back arrow must end the step
// without a result.
TEST_F(PhonePaymentScreen, TheBackArrowLeavesTheOrderUntouchedAndAUserWithoutThePrintRightSeesNoPrinting)
{
    screen->granted.erase(OrderWorkflowBaseController::kPrintReceipt);
    screen->granted.erase(OrderWorkflowDeliveredCpmController::kChangePaymentMethod);
    Order order = phoneOrder(false);
    order.isGuestOrder = true;
    // The outer optional is empty while the pop-up is open; the inner one is empty when it closed
    // without a result. Both levels are needed to tell "left by the back arrow" from "not finished
    // yet".
    std::optional<std::optional<jsonio::JsonMap>> outcome;
    const auto show = [](std::shared_ptr<OrderWorkflowScreenPort> port, Order o,
                         std::optional<std::optional<jsonio::JsonMap>>* out) -> QCoro::Task<void> {
        *out = co_await DeliveredCpmPopupUtil::show(std::move(port), std::move(o));
    };
    fw::spawn(show(popup, order, &outcome));
    screens->settle();
    ASSERT_NE(screens->find<QWidget>(QStringLiteral("deliveredCpmMobView")), nullptr);
    EXPECT_FALSE(shown(QStringLiteral("cpmMobPrint")));
    EXPECT_FALSE(shown(QStringLiteral("cpmMobPrintNow")));
    EXPECT_FALSE(shown(QStringLiteral("cpmMobConfigureSplit"))); // a guest order never splits
    EXPECT_NE(screens->find<QWidget>(QStringLiteral("cpmMobGuestAmount")), nullptr);
    // Without the payment method right a tile tap changes nothing.
    screens->click(QStringLiteral("cpmMobTile_BANK_TRANSFER"));
    screens->settle();
    // In the test above, choosing the credit card brings this section up. Here the tap must not
    // count as a choice, so the section stays away.
    EXPECT_FALSE(shown(QStringLiteral("cpmMobReceiptImages")));
    screens->click(QStringLiteral("appBarBack"));
    screens->settle();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value());
    EXPECT_TRUE(backend.requestsTo("PUT", kPhoneStatusTarget).empty());
}

} // namespace workflowtest

namespace workflowtest {

// The desktop sheet's lines: the quantity, the name a line is known by and its unit price.
TEST_F(PhonePaymentScreen, TheDesktopSheetListsEachLineWithItsQuantityNameAndUnitPrice)
{
    // The fixture fixed the window at phone size, and a resize is held within the minimum and
    // maximum. Both limits are lifted first, or the window would stay at 390 x 844.
    screens->window()->setMinimumSize(QSize(0, 0));
    screens->window()->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    screens->window()->resize(testsupport::ScreenFixture::kWindowSize);
    Order given = phoneOrder(false);
    // Expected as "Chicken Tikka Pizza (Medium)" at 1450 + 250 = 1700. The quantity of 2 must not
    // enter the price, because the sheet shows the price of one unit.
    Product sized; // a size of a pizza with a stuffed crust: named with its size, priced with its crust
    sized.id = QStringLiteral("prd-8_M");
    sized.productName = QStringLiteral("Chicken Tikka Pizza");
    sized.sellingPrice = 1450;
    CombinedVariant medium;
    medium.combinedTitle = QStringLiteral("Chicken Tikka Pizza(Medium)");
    medium.price = 1450;
    sized.variations.combinedVariants = {medium};
    OptionGroup crust = OptionGroup::empty();
    crust.id = QStringLiteral("og-crust");
    OptionItem stuffed = OptionItem::empty();
    stuffed.id = QStringLiteral("crust-stuffed");
    stuffed.name = QStringLiteral("Stuffed");
    stuffed.price = 250;
    stuffed.quantity = 1;
    stuffed.isSelected = true;
    stuffed.isAvailable = true;
    crust.options = {stuffed};
    sized.selectedOptionGroups = {crust};
    sized.selectedQuantity.set(2);
    // Its own name contains the options, but the sheet must show baseCatalogProductName, so the
    // expected line reads "Classic Beef Burger" without the part in brackets.
    Product withOptions; // a line with options, known by its catalogue product's name
    withOptions.id = QStringLiteral("prd-1#x");
    withOptions.productName = QStringLiteral("Classic Beef Burger (Fries and drink)");
    withOptions.baseCatalogProductName = QStringLiteral("Classic Beef Burger");
    withOptions.workflowLineExtras = QStringLiteral("Fries and drink");
    withOptions.sellingPrice = 850;
    withOptions.selectedQuantity.set(3);
    // The order of these calls matters: the two lines of phoneOrder() come first, these become the
    // third and fourth, and the one added last falls outside the four that are shown.
    given.cart.productsList.push_back(sized);
    given.cart.productsList.push_back(withOptions);
    Product fifth; // past the four lines shown
    fifth.id = QStringLiteral("prd-mint");
    fifth.productName = QStringLiteral("Mint Lemonade");
    fifth.sellingPrice = 180;
    fifth.selectedQuantity.set(1);
    given.cart.productsList.push_back(fifth);

    std::optional<std::optional<jsonio::JsonMap>> outcome;
    const auto show = [](std::shared_ptr<OrderWorkflowScreenPort> port, Order o,
                         std::optional<std::optional<jsonio::JsonMap>>* out) -> QCoro::Task<void> {
        *out = co_await DeliveredCpmPopupUtil::show(std::move(port), std::move(o));
    };
    fw::spawn(show(screen, given, &outcome));
    screens->settle();
    ASSERT_TRUE(shown(QStringLiteral("deliveredCpmSheet")));
    QStringList lines;
    const auto quantities = screens->window()->findChildren<QLabel*>(QStringLiteral("cpmLineQuantity"));
    const auto names = screens->window()->findChildren<QLabel*>(QStringLiteral("cpmLineName"));
    const auto prices = screens->window()->findChildren<QLabel*>(QStringLiteral("cpmLinePrice"));
    // The three lists are joined by index into one text per line, so their sizes must agree before
    // the loop reads them.
    ASSERT_EQ(quantities.size(), names.size());
    ASSERT_EQ(names.size(), prices.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        lines << quantities[i]->text() + QStringLiteral(" ") + names[i]->text() + QStringLiteral(" ") + prices[i]->text();
    // Garlic Naan shows what a unit price means here: four pieces appear as "4x" with Rs. 75, not
    // with their sum of 300.
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("1x Chicken Karahi Rs. 700"), QStringLiteral("4x Garlic Naan Rs. 75"),
                           QStringLiteral("2x Chicken Tikka Pizza (Medium) Rs. 1700"),
                           QStringLiteral("3x Classic Beef Burger Rs. 850")}));
    EXPECT_EQ(screens->find<QLabel>(QStringLiteral("cpmSubtitle"))->text(),
              QStringLiteral("Confirm payment method and complete delivery"));
    // Five lines: four shown, the fifth counted in the singular; the pill counts every line.
    const std::pair<const char*, const char*> texts[] = {
        {"cpmSummaryTitle", "Order Summary"},         {"cpmItemCount", "5 items"}, {"cpmMoreLines", "\u22EF  1 more item"},
        {"cpmPaymentTitle", "Choose Payment Method"}, {"cpmCustomerInitial", "A"},
    };
    // "5 items" counts lines, not pieces, which would be 1 + 4 + 2 + 3 + 1 = 11. The initial "A"
    // comes from the receiver's name, Ayesha Khan.
    for (const auto& [name, text] : texts) {
        auto* label = screens->find<QLabel>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << name;
    }
    // The way out stands in the header, above the customer.
    EXPECT_LT(screens->find<QWidget>(QStringLiteral("cpmConfirm"))->mapTo(screens->window(), QPoint()).y(),
              screens->find<QWidget>(QStringLiteral("cpmCustomerName"))->mapTo(screens->window(), QPoint()).y());
    screens->screenshot(QStringLiteral("delivered_payment_sheet_lines"));
    // Closing the sheet lets the started coroutine finish. It writes into the local outcome, so it
    // has to be done before this function returns.
    screens->click(QStringLiteral("cpmCancel"));
    screens->settle();
    ASSERT_TRUE(outcome.has_value());
}

// The desktop sheet in a short window: the card stops at 88 % of the height and its body scrolls
// under the header, whose two ways out stay put; the methods are equal tiles, the order's own one
// chosen, a press on another choosing it; the copy choice is a switch that writes the step's flag.
TEST_F(PhonePaymentScreen, TheDesktopSheetScrollsItsBodyUnderAFixedHeader)
{
    screens->window()->setMinimumSize(QSize(0, 0));
    screens->window()->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    screens->window()->resize(QSize(1280, 560));
    std::optional<std::optional<jsonio::JsonMap>> outcome;
    const auto show = [](std::shared_ptr<OrderWorkflowScreenPort> port, Order o,
                         std::optional<std::optional<jsonio::JsonMap>>* out) -> QCoro::Task<void> {
        *out = co_await DeliveredCpmPopupUtil::show(std::move(port), std::move(o));
    };
    fw::spawn(show(screen, phoneOrder(false), &outcome));
    screens->settle();
    auto* sheet = screens->find<QWidget>(QStringLiteral("deliveredCpmSheet"));
    ASSERT_NE(sheet, nullptr);
    // In whole numbers 560 x 88 / 100 is 492, and one more pixel is allowed for rounding.
    EXPECT_LE(sheet->height(), screens->window()->height() * 88 / 100 + 1);
    auto* body = screens->find<QScrollArea>(QStringLiteral("cpmBody"));
    ASSERT_NE(body, nullptr);
    auto* confirm = screens->find<QWidget>(QStringLiteral("cpmConfirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(body->isAncestorOf(confirm)) << "the header does not scroll";

    auto* cash = dynamic_cast<kit::ChoiceTile*>(screens->find<QWidget>(QStringLiteral("cpmChip_CASH")));
    auto* card = dynamic_cast<kit::ChoiceTile*>(screens->find<QWidget>(QStringLiteral("cpmChip_CREDIT_CARD")));
    auto* bank = dynamic_cast<kit::ChoiceTile*>(screens->find<QWidget>(QStringLiteral("cpmChip_BANK_TRANSFER")));
    ASSERT_TRUE(cash && card && bank);
    EXPECT_NEAR(card->width(), cash->width(), 1);
    EXPECT_NEAR(bank->width(), cash->width(), 1);
    EXPECT_TRUE(cash->chosen());
    EXPECT_FALSE(card->chosen());
    // In this short window the tile may lie below the visible part of the body, so it is scrolled
    // into view before it is pressed.
    body->ensureWidgetVisible(card);
    screens->settle();
    screens->click(QStringLiteral("cpmChip_CREDIT_CARD"));
    EXPECT_TRUE(card->chosen());
    EXPECT_FALSE(cash->chosen());

    auto* copy = dynamic_cast<SwitchTile*>(screens->find<QWidget>(QStringLiteral("cpmCopySwitch")));
    ASSERT_NE(copy, nullptr);
    // Taken before the body is scrolled and compared afterwards; the same position means that the
    // header did not move with it.
    const QPoint headerAt = confirm->mapTo(screens->window(), QPoint());
    // If the body fitted without scrolling, the next lines would move nothing and the check on the
    // header would pass without proving anything.
    ASSERT_GT(body->verticalScrollBar()->maximum(), 0) << "the body is taller than the room left to it";
    body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
    screens->settle();
    EXPECT_EQ(confirm->mapTo(screens->window(), QPoint()), headerAt);
    // The switch's rectangle in the coordinates of the viewport. Since contains() asks for the
    // whole of it, a switch cut off at the lower edge would fail.
    const QRect copyBox(copy->mapTo(body->viewport(), QPoint()), copy->size());
    EXPECT_TRUE(body->viewport()->rect().contains(copyBox)) << "the copy switch is reached at the end";
    EXPECT_FALSE(copy->value());
    screens->click(QStringLiteral("cpmCopySwitch"));
    EXPECT_TRUE(copy->value());
    screens->screenshot(QStringLiteral("delivered_payment_sheet_scrolled"));

    // The switch and the card write the step's own values, which "Mark as Delivered" sends.
    auto* controller = static_cast<OrderWorkflowDeliveredCpmWebSheet*>(sheet)->controller();
    EXPECT_TRUE(controller->copyOrderEnabled.value());
    EXPECT_EQ(controller->selectedPaymentIndex.value(), 1);
    // Now the other direction: the value is changed on the controller and the switch has to
    // follow, so the two are bound both ways and the switch keeps no state of its own.
    controller->copyOrderEnabled.set(false);
    screens->settle();
    EXPECT_FALSE(copy->value()) << "the switch shows the step's value";
    screens->click(QStringLiteral("cpmCancel"));
    screens->settle();
    ASSERT_TRUE(outcome.has_value());
}

// The split configured from the desktop sheet shows at once as progress and changes the button's
// text, but it lives only on the step's copy, so Cancel drops it without a request to the batch
// target.
TEST_F(PhonePaymentScreen, TheDesktopSheetSetsASplitUpOnTheStepsCopy)
{
    screens->window()->setMinimumSize(QSize(0, 0));
    screens->window()->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    screens->window()->resize(testsupport::ScreenFixture::kWindowSize);
    // Three guests on purpose: the order has no guest count, so the sheet is opened with two. The
    // "3 guests" shown later can therefore come only from this answer.
    sheets->checkoutAnswer = PosSplitBillConfigResult{QStringLiteral("equal"), 3, {}, {}};
    std::optional<std::optional<jsonio::JsonMap>> outcome;
    const auto show = [](std::shared_ptr<OrderWorkflowScreenPort> port, Order o,
                         std::optional<std::optional<jsonio::JsonMap>>* out) -> QCoro::Task<void> {
        *out = co_await DeliveredCpmPopupUtil::show(std::move(port), std::move(o));
    };
    const Order given = phoneOrder(false);
    fw::spawn(show(screen, given, &outcome)); // the recording screen is a large-screen one
    screens->settle();
    ASSERT_TRUE(shown(QStringLiteral("deliveredCpmSheet")));
    EXPECT_FALSE(shown(QStringLiteral("cpmSplitProgress")));
    screens->click(QStringLiteral("cpmConfigureSplit"));
    screens->settle();
    EXPECT_EQ(sheets->checkoutAsked, 1);
    ASSERT_TRUE(shown(QStringLiteral("cpmSplitProgress")));
    EXPECT_EQ(screens->find<QLabel>(QStringLiteral("cpmSplitProgress"))->text(), QStringLiteral("3 guests \u00b7 configured"));
    EXPECT_EQ(screens->find<QPushButton>(QStringLiteral("cpmConfigureSplit"))->text(), QStringLiteral("Reconfigure split"));
    EXPECT_FALSE(shown(QStringLiteral("cpmCollectSplit"))); // nothing to collect before the order is placed
    screens->screenshot(QStringLiteral("delivered_payment_sheet_split"));
    screens->click(QStringLiteral("cpmCancel"));
    screens->settle();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value());
    EXPECT_TRUE(backend.requestsTo("POST", kPhoneBatchTarget).empty()); // a cancelled split reaches nobody
}

} // namespace workflowtest
