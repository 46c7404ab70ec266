// The checkout's split bill actions against recording sheets: who may open the set-up sheet, what
// each sheet is handed, what the cashier's answer does to the order in progress, and the collect
// sheet that follows the placement of a split order.
#include "app/base/json/json_write.h"
#include "checkout_fixture.h"

#include "app/base/json/json_read.h"

namespace {

using poscheckout::CheckoutTest;

// Compared with the whole list of error toasts, so the wording must match the controller's text
// exactly. A cashier without the permission gets this same message, not one of its own.
const QString kDineInOnly = QStringLiteral("Split bill is only for dine-in orders.");
const QString kNotPlaced = QStringLiteral("Complete the order before collecting split payments.");

// Drives the controller against recording sheets: `splitSheets` notes what each opened sheet was
// handed and gives back the prepared answer, `checkoutAnswer` for the set-up sheet of a new sale
// and `existingAnswer` for that of a placed order. An answer therefore has to be in place before
// the action runs.
class CheckoutSplit : public CheckoutTest {
protected:
    void SetUp() override
    {
        CheckoutTest::SetUp();
        host.granted << QStringLiteral("POS_SPLIT_BILL");
    }
    // Toasts pile up until a test clears them, so comparing this list with a single message also
    // shows that no earlier step gave a success toast.
    QStringList successToasts() const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Success)
                out << t.message;
        return out;
    }
};

// Refusal and cancelling are told apart by the sheet log and the error toast; the configured flag
// stays false in both cases, since no answer is prepared here.
TEST_F(CheckoutSplit, TheSetUpSheetOpensOnlyForADineInOrderOfACashierWithThePermission)
{
    struct Row {
        const char* name;
        bool permission;
        const char* selectedType;
        const char* deliveryType;
        bool guestOrder;
        bool opens;
    };
    // The type selected at the checkout goes before the order's own delivery type: TAKE_AWAY over
    // IN_STORE is refused, while an empty selection lets HOME_DELIVERY decide. The delivery type
    // is matched without regard to case or surrounding blanks, and a guest order is refused even
    // when both types say dine-in.
    const Row rows[] = {
        {"dine-in with permission", true, "IN_STORE", "IN_STORE", false, true},
        {"no type chosen anywhere counts as dine-in", true, "", "", false, true},
        {"lower-case dine-in delivery type", true, "", " in_store ", false, true},
        {"without the permission", false, "IN_STORE", "IN_STORE", false, false},
        {"take-away selected", true, "TAKE_AWAY", "IN_STORE", false, false},
        {"home delivery on the order", true, "", "HOME_DELIVERY", false, false},
        {"guest order", true, "IN_STORE", "IN_STORE", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        splitSheets->openings.clear();
        host.order = poscheckout::saleOrder();
        host.order.deliveryType = QString::fromUtf8(row.deliveryType);
        if (!row.permission)
            host.granted.remove(QStringLiteral("POS_SPLIT_BILL"));
        // The selection and the guest flag belong to the controller, so they are set after the new
        // one is made; set earlier they would go to the one it replaces.
        makeController();
        controller->selectedOrderType.set(QString::fromUtf8(row.selectedType));
        controller->applyGuestOrderSelection(row.guestOrder);

        run(controller->openSplitBillConfigurator());

        EXPECT_EQ(splitSheets->sheetsOpened(), row.opens ? QStringList{QStringLiteral("checkout")} : QStringList{});
        EXPECT_EQ(errorToasts(), row.opens ? QStringList{} : QStringList{kDineInOnly});
        EXPECT_EQ(controller->isSplitBillConfigured.value(), false) << "a cancelled or refused sheet configures nothing";
        // Only the order is renewed for each row, not the host's permissions. Without this the
        // refused rows after "without the permission" would pass for the wrong reason.
        host.granted << QStringLiteral("POS_SPLIT_BILL");
    }
}

TEST_F(CheckoutSplit, ANewOrderTakesTheConfirmedSplitIntoItsKeys)
{
    host.order.cart.productsList.push_back(poscheckout::saleProduct(QStringLiteral("naan"), 100, 3));
    // The total is set by hand to agree with the lines: the fixture's 500 plus 3 naan at 100 makes
    // 800.
    host.order.cart.cartGrandTotalAmount = 800;
    // A partial payment with an advance is entered first, so that the checks below can show that
    // cancelling leaves it alone and a confirmed split clears it.
    controller->selectedPaymentMode.set(PosCheckoutBaseController::kPartialPayment);
    controller->advanceAmountController.text.set(QStringLiteral("300"));
    ASSERT_TRUE(controller->showPartialPaymentOption());

    struct Row {
        int64_t tableGuests;
        int64_t sheetGuests;
    };
    // A guest count of zero or less is handed to the sheet as 2, while a positive one passes
    // unchanged, even 1.
    for (const Row row : {Row{0, 2}, Row{-3, 2}, Row{1, 1}, Row{6, 6}}) {
        SCOPED_TRACE(row.tableGuests);
        splitSheets->openings.clear();
        host.order.tableGuestCount = row.tableGuests;
        // An empty answer stands for a cancelled sheet.
        splitSheets->checkoutAnswer.reset();
        run(controller->openSplitBillConfigurator());
        ASSERT_EQ(splitSheets->openings.size(), 1u);
        EXPECT_EQ(splitSheets->openings[0].guests, row.sheetGuests);
    }
    EXPECT_FALSE(controller->isSplitBillConfigured.value()) << "cancelled four times";
    EXPECT_EQ(host.order.splitMode, QStringLiteral("none"));
    EXPECT_EQ(controller->selectedPaymentMode.value(), PosCheckoutBaseController::kPartialPayment);

    // Three seats with three amounts that add up to the order's total: 200 + 250 + 350 = 800.
    const PosSplitBillConfigResult answer{.mode = QStringLiteral("by_amount"),
                                          .seatCount = 3,
                                          .amounts = {Decimal::fromInt(200), Decimal::fromInt(250), Decimal::fromInt(350)}};
    splitSheets->checkoutAnswer = answer;
    splitSheets->openings.clear();
    run(controller->openSplitBillConfigurator());

    ASSERT_EQ(splitSheets->openings.size(), 1u);
    // Refers into the sheet log, so it is read before the next opening adds to that log.
    const auto& opened = splitSheets->openings[0];
    EXPECT_EQ(opened.total, Decimal::fromInt(800));
    ASSERT_EQ(opened.lines.size(), 2u);
    EXPECT_EQ(jsonio::readAnyAsText(opened.lines[0].get().if_contains("productId")), QStringLiteral("tea"));
    EXPECT_EQ(jsonio::readAnyAsText(opened.lines[1].get().if_contains("productId")), QStringLiteral("naan"));

    EXPECT_EQ(host.order.splitMode, QStringLiteral("by_amount"));
    // The seat count is the single key of the split configuration; the amounts are kept apart in
    // `splitAmounts`.
    EXPECT_EQ(jsonio::readIntOrParsedText(host.order.splitConfig.get().if_contains("seatCount")), 3);
    EXPECT_EQ(host.order.splitConfig.get().size(), 1u);
    EXPECT_EQ(host.order.splitAmounts, answer.amounts);
    // A split order is paid in full by its guests, so confirming resets the payment type and mode,
    // empties the advance of 300 and withdraws the partial payment option.
    EXPECT_EQ(host.order.paymentType, QStringLiteral("FULL_PAYMENT"));
    EXPECT_EQ(controller->selectedPaymentMode.value(), PosCheckoutBaseController::kFullPayment);
    EXPECT_TRUE(controller->advanceAmountController.text.value().isEmpty());
    EXPECT_TRUE(controller->isSplitBillConfigured.value());
    // The count comes from the answer, not from the table, which still has 6 guests from the last
    // row above.
    EXPECT_EQ(controller->splitBillSummary.value(), QStringLiteral("3 guests · configured"));
    EXPECT_FALSE(controller->showPartialPaymentOption());
    EXPECT_EQ(successToasts(), QStringList{QStringLiteral("Split bill configured")});

    // Configuring again replaces every key of the earlier split.
    splitSheets->checkoutAnswer = PosSplitBillConfigResult{.mode = QStringLiteral("equal"), .seatCount = 2};
    run(controller->openSplitBillConfigurator());
    EXPECT_EQ(host.order.splitMode, QStringLiteral("equal"));
    // The second answer carries no amounts, so the three from the split by amount must not stay
    // beside the new mode.
    EXPECT_TRUE(host.order.splitAmounts.empty());
    EXPECT_EQ(controller->splitBillSummary.value(), QStringLiteral("2 guests · configured"));
}

// An order that has a `sourceOrderId` takes another path: its sheet saves the split itself and
// reports just whether it did, so the controller updates its flag, summary and payment choice but
// not the order's split keys.
TEST_F(CheckoutSplit, APlacedOrderIsSplitByTheSheetThatSavesIt)
{
    // The blanks check that the id is trimmed before it reaches the sheet as "pos-9".
    host.order.sourceOrderId = QStringLiteral(" pos-9 ");
    host.order.tableGuestCount = 4;
    for (const char* sender : {"b7", ""}) {
        SCOPED_TRACE(sender);
        host.order.senderInfo.id = QString::fromUtf8(sender);
        for (const bool saved : {false, true}) {
            SCOPED_TRACE(saved);
            splitSheets->openings.clear();
            splitSheets->existingAnswer = saved;
            // A fresh controller for each pass keeps the flag and summary of a saved split from
            // leaking into the next sender's cancelled pass.
            makeController();
            controller->selectedPaymentMode.set(PosCheckoutBaseController::kPartialPayment);
            controller->advanceAmountController.text.set(QStringLiteral("100"));

            run(controller->openSplitBillConfigurator());

            ASSERT_EQ(splitSheets->sheetsOpened(), QStringList{QStringLiteral("existing")});
            const auto& opened = splitSheets->openings[0];
            EXPECT_EQ(opened.orderId, QStringLiteral("pos-9"));
            // The sender's id names the business when there is one; an empty id falls back to the
            // host's business. `*sender` is false for the empty string because its first character
            // is the terminator.
            EXPECT_EQ(opened.businessId, *sender ? QString::fromUtf8(sender) : host.business);
            EXPECT_EQ(opened.guests, 4);
            EXPECT_EQ(opened.total, Decimal::fromInt(500));
            EXPECT_EQ(opened.lines.size(), 1u);
            EXPECT_EQ(controller->isSplitBillConfigured.value(), saved);
            // The sheet returns no seat count, so this summary names none.
            EXPECT_EQ(controller->splitBillSummary.value(), saved ? QStringLiteral("Split configured") : QString());
            EXPECT_EQ(controller->selectedPaymentMode.value(),
                      saved ? PosCheckoutBaseController::kFullPayment : PosCheckoutBaseController::kPartialPayment);
            EXPECT_EQ(controller->advanceAmountController.text.value().isEmpty(), saved);
            EXPECT_EQ(host.order.splitMode, QStringLiteral("none")) << "the back end keeps a placed order's split";
        }
    }
    // Toasts are not cleared between the passes, so this covers all four, the two saved ones
    // included.
    EXPECT_TRUE(successToasts().isEmpty());
}

TEST_F(CheckoutSplit, SplitPaymentsAreCollectedOnlyForAPlacedOrder)
{
    host.order.paymentMethod = QStringLiteral("CREDIT_CARD");
    run(controller->openSplitBillPayments());
    EXPECT_TRUE(splitSheets->openings.empty());
    EXPECT_EQ(errorToasts(), QStringList{kNotPlaced});

    // Drops the refusal just checked, so the last check judges the second call alone.
    toasts.clear();
    host.order.sourceOrderId = QStringLiteral("pos-9");
    run(controller->openSplitBillPayments());
    ASSERT_EQ(splitSheets->sheetsOpened(), QStringList{QStringLiteral("collect")});
    EXPECT_EQ(splitSheets->openings[0].businessId, QStringLiteral("b1"));
    EXPECT_EQ(splitSheets->openings[0].orderId, QStringLiteral("pos-9"));
    EXPECT_EQ(splitSheets->openings[0].paymentMethod, QStringLiteral("CREDIT_CARD"));
    EXPECT_TRUE(errorToasts().isEmpty());
}

TEST_F(CheckoutSplit, ThePlacementOfASplitOrderOpensTheCollectSheetOnceBeforeTheSaleCloses)
{
    backend.on("POST", "/api/v1/pos/orders",
               testsupport::ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-1","orderNo":3})")));
    // The split is saved under the id the placement returned, so this route has to answer as well.
    backend.on("PUT", "/api/v1/pos/orders/srv-1/splits",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"srv-1","splitMode":"equal"})")));
    // Outlives every pass: the recording sheets call `whileOpen` on every opening, the set-up
    // sheet of the next pass included.
    int successesWhileCollecting = -1;
    // Notes how many sales were finished at the moment a sheet opens; -1 means that none has
    // opened.
    splitSheets->whileOpen = [&] { successesWhileCollecting = successActions; };
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        host.order = poscheckout::saleOrder();
        makeController();
        successActions = 0;
        splitSheets->openings.clear();
        if (split) {
            splitSheets->checkoutAnswer = PosSplitBillConfigResult{.mode = QStringLiteral("equal"), .seatCount = 2};
            run(controller->openSplitBillConfigurator());
            ASSERT_TRUE(controller->isSplitBillConfigured.value());
            // The set-up sheet's opening is dropped so that the log holds just what the placement
            // opens.
            splitSheets->openings.clear();
        }
        // The set-up sheet has already stored 0 here. Without the reset the check for 0 below
        // would hold even if no collect sheet had opened.
        successesWhileCollecting = -1;

        run(controller->changeStatus(QStringLiteral("ACCEPTED")));

        EXPECT_EQ(successActions, 1);
        EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(QStringLiteral(" | ")).toStdString();
        if (!split) {
            EXPECT_TRUE(splitSheets->openings.empty());
            continue;
        }
        // The split chosen before the sale existed is given to the placed order, then collected.
        const auto saved = backend.requestsTo("PUT", "/api/v1/pos/orders/srv-1/splits");
        // Requests are kept across both passes, so a count of one also shows that the unsplit sale
        // saved no split.
        ASSERT_EQ(saved.size(), 1u);
        const auto splitBody = jsonio::parseText(QByteArray::fromStdString(saved[0].body));
        ASSERT_TRUE(splitBody && splitBody->is_object());
        EXPECT_EQ(jsonio::readTrimmedText(jsonio::find(splitBody->as_object(), "mode")), QStringLiteral("equal"));
        EXPECT_EQ(jsonio::readIntOrParsedText(jsonio::find(splitBody->as_object(), "seatCount")), 2);
        ASSERT_EQ(splitSheets->sheetsOpened(), QStringList{QStringLiteral("collect")});
        EXPECT_EQ(splitSheets->openings[0].orderId, QStringLiteral("srv-1"));
        EXPECT_EQ(splitSheets->openings[0].businessId, QStringLiteral("b1"));
        EXPECT_EQ(splitSheets->openings[0].paymentMethod, QStringLiteral("CASH"));
        EXPECT_EQ(successesWhileCollecting, 0) << "the guests pay before the sale is closed";
        EXPECT_FALSE(controller->isSplitBillConfigured.value());

        // The sale is closed: handling the success again opens nothing more.
        controller->handleOrderSuccess();
        EXPECT_EQ(splitSheets->openings.size(), 1u);
    }
    // The callback refers to a local variable of this test, so it is taken away before that
    // variable goes out of scope.
    splitSheets->whileOpen = nullptr;
}

} // namespace
