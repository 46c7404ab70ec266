// The checkout's checks before an order reaches the status dialog: the order's own fields, the
// guest amount, the payment mode and advance, the total and the permission, and the status
// entry offered to each role; then the order type and the switches that exclude each other.
#include "checkout_fixture.h"

namespace {

using poscheckout::CheckoutTest;

class CheckoutChecks : public CheckoutTest {
protected:
    void SetUp() override
    {
        // The base runs first so that its host is set up before the choice is cleared; in the
        // other order the base could put a choice back.
        CheckoutTest::SetUp();
        host.statusChoice.reset(); // the dialog is closed: nothing is placed here
    }
};

// Each row starts from a complete sale order, spoils one thing and expects either a pass or
// exactly one message.
TEST_F(CheckoutChecks, TheFirstMissingFieldOfTheOrderIsNamed)
{
    struct Row {
        const char* name;
        // The change gets the host as well as the order because the table message is held by the
        // host and not by the order.
        std::function<void(Order&, poscheckout::ScriptedCheckoutHost&)> change;
        const char* toast; // nullptr: the order passes
    };
    const Row rows[] = {
        {"complete", [](Order&, auto&) {}, nullptr},
        {"no customer, no type",
         [](Order& o, auto&) {
             // Two fields are missing but one message is expected, the customer's. That fixes the
             // sequence of the two checks: customer before order type.
             o.receiverInfo.id.clear();
             o.deliveryType.clear();
         },
         "Please select customer and then proceed"},
        {"no order type", [](Order& o, auto&) { o.deliveryType.clear(); }, "Please select order type and then proceed"},
        {"delivery without address", [](Order& o, auto&) { o.deliveryType = QStringLiteral("HOME_DELIVERY"); },
         "Please add delivery address and then proceed"},
        {"delivery with address",
         [](Order& o, auto&) {
             // The same delivery type as the row before, now with an address, so the address alone
             // makes the difference between refusal and pass.
             o.deliveryType = QStringLiteral("HOME_DELIVERY");
             o.shippingAddress.address = QStringLiteral("1 Mall Road");
         },
         nullptr},
        {"no payment method", [](Order& o, auto&) { o.paymentMethod.clear(); }, "Please select payment type and then proceed"},
        {"the table check speaks last",
         [](Order&, auto& h) { h.tableMessage = QStringLiteral("Please select a table and then proceed"); },
         "Please select a table and then proceed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The host and controller are shared by the rows, so the messages, the order and the table
        // message go back to their starting state before each change.
        toasts.clear();
        host.order = poscheckout::saleOrder();
        host.tableMessage.clear();
        row.change(host.order, host);
        // The check must return true exactly when the row names no message: a silent refusal fails
        // here, and so does a pass that still complains.
        EXPECT_EQ(controller->validateOrderBeforeCheckout(), row.toast == nullptr);
        // The whole list is compared, so a second message after the first would fail the row too.
        EXPECT_EQ(errorToasts(), row.toast ? QStringList{QString::fromUtf8(row.toast)} : QStringList());
    }
}

// The table walks `selectPaymentMode` through its refusals against a total of 500. The limits
// differ: a guest amount may equal the total (500 passes, 501 does not), while an advance has to
// stay below it (500 is refused with its own text, 600 with the general one).
TEST_F(CheckoutChecks, PaymentModeGuestAmountAndAdvanceAreCheckedBeforeTheDialog)
{
    struct Row {
        const char* name;
        const char* paymentType;
        bool guest;
        const char* guestAmount;
        const char* advance;
        bool partialAllowed;
        // The host's own wording for a missing permission. When it is empty, "Operation not
        // allowed" is shown instead.
        const char* refusalText;
        const char* toast; // nullptr: the dialog opens
        // Both amounts are expected on the order after the call. Refused rows expect 0, so a
        // refusal must not leave a half-filled order behind. An accepted advance of " 200 " is
        // trimmed and settles 200, not the 500 of the full payment.
        int64_t settlement;
        int64_t guestReceived;
    };
    const Row rows[] = {
        {"full payment settles the total", "FULL", false, "", "", true, "", nullptr, 500, 0},
        {"FULL_PAYMENT too", "FULL_PAYMENT", false, "", "", true, "", nullptr, 500, 0},
        {"no payment type", "", false, "", "", true, "", "Please select an option and then proceed", 0, 0},
        {"an unknown payment type", "CREDIT", false, "", "", true, "", "Please select an option and then proceed", 0, 0},
        {"guest amount not a number", "FULL", true, "abc", "", true, "", "Enter a valid guest amount received (0 or more).", 0,
         0},
        {"guest amount negative", "FULL", true, "-1", "", true, "", "Enter a valid guest amount received (0 or more).", 0, 0},
        {"guest amount equal to the total", "FULL", true, "500", "", true, "", nullptr, 500, 500},
        {"guest amount above the total", "FULL", true, "501", "", true, "", "Guest amount cannot exceed order total (500).", 0,
         0},
        {"empty guest amount stores 0", "FULL", true, " ", "", true, "", nullptr, 500, 0},
        {"partial without permission", "PARTIAL", false, "", "200", false, "", "Operation not allowed", 0, 0},
        {"partial refused in the business's words", "PARTIAL", false, "", "200", false, "Ask the manager", "Ask the manager", 0,
         0},
        {"partial without advance", "PARTIAL", false, "", "", true, "", "Please input advance amount and then proceed", 0, 0},
        {"advance of 0", "PARTIAL", false, "", "0", true, "", "Invalid advance amount entered", 0, 0},
        {"advance with a fraction", "PARTIAL", false, "", "12.5", true, "", "Invalid advance amount entered", 0, 0},
        {"advance above the total", "PARTIAL", false, "", "600", true, "", "Invalid advance amount entered", 0, 0},
        {"advance equal to the total", "PARTIAL", false, "", "500", true, "", "Amount must be less then total amount Ex: 500", 0,
         0},
        {"advance below the total", "PARTIAL", false, "", " 200 ", true, "", nullptr, 200, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        // The host counts across rows, so without this the second accepted row would read 2.
        host.dialogsOpened = 0;
        host.order = poscheckout::saleOrder();
        host.order.paymentType = QString::fromUtf8(row.paymentType);
        host.refusalText = QString::fromUtf8(row.refusalText);
        // Assigned and not appended, so the partial payment right given to one row does not leak
        // into the next.
        host.granted = {QStringLiteral("POS_CREATE_ORDER")};
        if (row.partialAllowed)
            host.granted << QStringLiteral("POS_PARTIAL_PAYMENT");
        // These three inputs belong to the controller and keep their value between rows, so they
        // are written every time, even when the row leaves them blank.
        controller->guestOrderSelected.set(row.guest);
        controller->guestAmountController.text.set(QString::fromUtf8(row.guestAmount));
        controller->advanceAmountController.text.set(QString::fromUtf8(row.advance));

        run(controller->selectPaymentMode());
        EXPECT_EQ(errorToasts(), row.toast ? QStringList{QString::fromUtf8(row.toast)} : QStringList());
        EXPECT_EQ(host.dialogsOpened, row.toast ? 0 : 1);
        EXPECT_EQ(host.order.settlementAmount, row.settlement);
        // A blank guest amount is accepted as 0, while "abc" and "-1" are refused; the row with "
        // " checks that spaces count as blank.
        EXPECT_EQ(host.order.guestAmountReceived, row.guestReceived);
        // Checked after refusals as well as after an opened dialog: neither outcome may leave
        // checkout switched off, or the cashier could not try again.
        EXPECT_TRUE(controller->isCheckoutEnabled.value());
    }
}

// Three gates in front of the dialog: the total, the permission, then the role. The row with a
// total of 0 has no rights at all and still gets the total's message, which shows that the total
// is looked at first.
TEST_F(CheckoutChecks, TheTotalThePermissionAndTheRoleDecideWhetherTheDialogOpens)
{
    struct Row {
        const char* name;
        int64_t total;
        bool modifying;
        QSet<QString> granted;
        const char* role;
        const char* toast;
        // Null together with a null `toast` is a case of its own: the rider's order passes the
        // total and the permission, but there is no entry to offer, so nothing opens and nothing
        // is said.
        const char* offeredEntry; // nullptr: no dialog
    };
    // Shared by most rows. The modifying row uses it on purpose: the right to create does not
    // cover a change to a placed order.
    const QSet<QString> create{QStringLiteral("POS_CREATE_ORDER")};
    const Row rows[] = {
        {"a cashier is offered the counter entry", 500, false, create, "CASHIER", nullptr, "POS_ACCEPTED"},
        {"an order taker gets its own entry", 500, false, create, "ORDER_TAKER", nullptr, "POS_ACCEPTED_ORDER_TAKER"},
        {"a role in no allocation gets no dialog and is told nothing", 500, false, create, "RIDER", nullptr, nullptr},
        {"a total of 0 is refused before any permission",
         0,
         false,
         {},
         "CASHIER",
         "Order cannot be placed, as total amount is invalid",
         nullptr},
        {"a new order needs POS_CREATE_ORDER",
         500,
         false,
         {QStringLiteral("POS_MODIFY_ORDER")},
         "CASHIER",
         "Operation not allowed",
         nullptr},
        {"a modification needs POS_MODIFY_ORDER", 500, true, create, "CASHIER", "Operation not allowed", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        host.order = poscheckout::saleOrder();
        host.order.cart.cartGrandTotalAmount = row.total;
        // An empty earlier order means a new sale; giving it an id turns the same call into a
        // modification, which then asks for the other permission.
        host.before = Order::empty();
        if (row.modifying)
            host.before.id = QStringLiteral("placed-1");
        host.granted = row.granted;
        host.user.role = QString::fromUtf8(row.role);
        host.dialogsOpened = 0;

        run(controller->proceedOrder());
        EXPECT_EQ(errorToasts(), row.toast ? QStringList{QString::fromUtf8(row.toast)} : QStringList());
        EXPECT_EQ(host.dialogsOpened, row.offeredEntry ? 1 : 0);
        EXPECT_TRUE(controller->isCheckoutEnabled.value());
        // The entries are read straight from the role table, so this part checks the table itself,
        // while the dialog count above checks what the controller did with it.
        const auto entries = PosCheckoutBaseController::entriesForRole(QString::fromUtf8(row.role));
        if (row.offeredEntry) {
            // An assertion and not an expectation, because `front()` on an empty list in the next
            // line is undefined behaviour.
            ASSERT_FALSE(entries.empty());
            EXPECT_EQ(entries.front().status, QString::fromUtf8(row.offeredEntry));
        }
    }
}

// When the selected type is switched off, the next enabled one is taken in the sequence dine-in,
// take-away, delivery. With dine-in off and both others on, `IN_STORE` becomes `TAKE_AWAY`; with
// only delivery on it becomes `HOME_DELIVERY`.
TEST_F(CheckoutChecks, OrderTypesFollowTheBusinessSwitches)
{
    struct Row {
        const char* name;
        bool dineIn, takeAway, delivery;
        // With no type enabled there is nothing to move to, so the row expects the old selection
        // to stay and not to become empty.
        const char* selected;
        const char* after;
    };
    const Row rows[] = {
        {"an enabled type stays", true, true, true, "TAKE_AWAY", "TAKE_AWAY"},
        {"dine-in off moves to take-away", false, true, true, "IN_STORE", "TAKE_AWAY"},
        {"only delivery left", false, false, true, "IN_STORE", "HOME_DELIVERY"},
        {"nothing enabled keeps the selection", false, false, false, "IN_STORE", "IN_STORE"},
        {"an empty selection takes the first enabled", true, true, true, "", "IN_STORE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.settings.dineInEnabled = row.dineIn;
        host.settings.takeAwayEnabled = row.takeAway;
        host.settings.deliveryEnabled = row.delivery;
        // The controller carries the result of the previous row, so the selection is set again
        // before the correction runs.
        controller->selectedOrderType.set(QString::fromUtf8(row.selected));
        controller->ensureSelectedOrderTypeAllowed();
        EXPECT_EQ(controller->selectedOrderType.value(), QString::fromUtf8(row.after));
    }

    // The controller's selection wins over the order's delivery type: `IN_STORE` against
    // `HOME_DELIVERY` is dine-in, `TAKE_AWAY` against `IN_STORE` is not. The order is consulted
    // when the selection is empty, ignoring case and outer spaces, and two empty values count as
    // dine-in.
    struct DineIn {
        const char* selected;
        const char* deliveryType;
        bool dineIn;
    };
    for (const DineIn& d : {DineIn{"", "", true}, DineIn{"", " in_store ", true}, DineIn{"", "TAKE_AWAY", false},
                            DineIn{"TAKE_AWAY", "IN_STORE", false}, DineIn{"IN_STORE", "HOME_DELIVERY", true}}) {
        // The two inputs make up the label, since these rows carry no name; the first one reads
        // "/".
        SCOPED_TRACE(std::string(d.selected) + "/" + d.deliveryType);
        controller->selectedOrderType.set(QString::fromUtf8(d.selected));
        host.order.deliveryType = QString::fromUtf8(d.deliveryType);
        EXPECT_EQ(controller->isPosDineInSelected(), d.dineIn);
    }
}

// One controller goes through the whole sequence, so each block depends on the state the block
// before it left. Moving a block changes what the later checks mean.
TEST_F(CheckoutChecks, GuestOrderPartialPaymentAndSplitBillExcludeEachOther)
{
    host.granted << QStringLiteral("POS_SPLIT_BILL");
    // A split needs a dine-in order here; the last block switches to take-away to show that it is
    // then dropped.
    controller->selectedOrderType.set(QStringLiteral("IN_STORE"));

    // Partial payment without the permission leaves the mode as it was.
    host.granted.remove(QStringLiteral("POS_PARTIAL_PAYMENT"));
    // The permission is asked for at the moment of the toggle, so granting it two lines further
    // down is enough for the later toggle to work.
    controller->togglePartialPayment();
    EXPECT_EQ(controller->selectedPaymentMode.value(), PosCheckoutBaseController::kFullPayment);
    host.granted << QStringLiteral("POS_PARTIAL_PAYMENT");

    // A configured split: the partial option goes; a guest order then clears the split and forces
    // full payment.
    host.order.splitMode = QStringLiteral("by_seat");
    host.order.splitConfig = jsonio::JsonMap(jsonio::Object{{"seatCount", "3"}});
    // The order was changed directly, which the controller cannot notice by itself; the sync call
    // copies the split from the order into the fields the screen reads.
    controller->syncSplitBillUiFromCurrentOrder();
    // The seat count is stored as the string "3" and still shows up as the number of guests.
    EXPECT_EQ(controller->splitBillSummary.value(), QStringLiteral("3 guests · configured"));
    EXPECT_FALSE(controller->showPartialPaymentOption());
    EXPECT_TRUE(controller->showSplitBillSection());
    // The guest order is off at this point, so the toggle turns it on. It stays on until partial
    // payment turns it off in the next block.
    controller->toggleGuestOrder();
    EXPECT_FALSE(controller->isSplitBillConfigured.value());
    // The split has to leave the order as well as the screen, otherwise it would still be sent
    // along. Cleared is written as "none", not as an empty string.
    EXPECT_EQ(host.order.splitMode, QStringLiteral("none"));
    EXPECT_FALSE(controller->showSplitBillSection());
    EXPECT_EQ(controller->selectedPaymentMode.value(), PosCheckoutBaseController::kFullPayment);

    // Partial payment switches the guest order off and clears its amount.
    controller->guestAmountController.text.set(QStringLiteral("100"));
    // The full payment mode was just confirmed, so this toggle switches partial payment on; called
    // twice it would not test the exclusion.
    controller->togglePartialPayment();
    EXPECT_TRUE(controller->isPartialPaymentSelected());
    EXPECT_FALSE(controller->guestOrderSelected.value());
    EXPECT_TRUE(controller->guestAmountController.text.value().isEmpty());

    // Without a seat count a split reads "Split configured"; a take-away order loses it.
    host.order.splitMode = QStringLiteral("by_amount");
    // An empty configuration with a split mode set still counts as a configured split; what is
    // missing is just the number for the summary.
    host.order.splitConfig = jsonio::JsonMap();
    controller->syncSplitBillUiFromCurrentOrder();
    EXPECT_EQ(controller->splitBillSummary.value(), QStringLiteral("Split configured"));
    controller->selectedOrderType.set(QStringLiteral("TAKE_AWAY"));
    // Changing the type alone is not what is tested here: this call looks at the new type and
    // removes a split it does not allow.
    controller->syncSplitBillEligibility();
    EXPECT_FALSE(controller->isSplitBillConfigured.value());
}

} // namespace

namespace {

// The phone number is the same for everybody, and the assignment test below compares it with what
// reaches the order.
User staff(const char* id, const char* name, const char* role)
{
    User u;
    u.id = QString::fromUtf8(id);
    u.name = QString::fromUtf8(name);
    u.role = QString::fromUtf8(role);
    u.phoneNo = QStringLiteral("0301");
    return u;
}

TEST_F(CheckoutChecks, TheStatusDialogGivesItsTargetOnlyWhenTheChoiceIsComplete)
{
    // Copied and not bound by reference, since the list returned by `entriesForRole` is a
    // temporary that is gone after this line.
    const OrderStatusEntry entry = PosCheckoutBaseController::entriesForRole(QStringLiteral("CASHIER")).front();
    // Looks an option up by its title in both lists of the entry, so the rows can name options the
    // way the dialog shows them.
    auto option = [&entry](const char* title) {
        for (const auto* list : {&entry.radioButtonOptions, &entry.orderAssignmentOptions})
            for (const OrderStatusOption& o : *list)
                if (o.title == QLatin1String(title))
                    return o;
        // A wrong title fails the test without stopping it. `ASSERT` and `FAIL` cannot be used
        // here, as they return nothing and this lambda returns an option.
        ADD_FAILURE() << "no option " << title;
        return OrderStatusOption{};
    };
    const QSet<QString> all{QStringLiteral("ORDERS_CHANGE_STATUS"), QStringLiteral("ORDERS_ASSIGN_PREPARING"),
                            QStringLiteral("ORDERS_ASSIGN_RIDER")};
    // A row plays one visit to the dialog: an optional status, an optional assignment, an optional
    // person, then the confirmation. Target and message exclude each other: a row has one of them
    // and null for the other.
    struct Row {
        const char* name;
        const char* status;     // nullptr: none chosen
        const char* assignment; // nullptr: none chosen
        const char* picker;     // the person picked through this picker; nullptr: nobody
        QSet<QString> granted;
        const char* target; // nullptr: refused
        const char* toast;
    };
    const Row rows[] = {
        {"nothing chosen", nullptr, nullptr, nullptr, all, nullptr, "Please select an option and then proceed"},
        {"a status option", "Accept Order", nullptr, nullptr, all, "ACCEPTED", nullptr},
        {"a status option without the right", "Delivered", nullptr, nullptr, {}, nullptr, "Operation not allowed"},
        {"an assignment without a person", nullptr, "Assign to Preparing Person", nullptr, all, nullptr,
         "Please select preparing person and then proceed"},
        {"a rider without a person", nullptr, "Assign to Rider", nullptr, all, nullptr,
         "Please select delivery person and then proceed"},
        {"an assignment without its right",
         nullptr,
         "Assign to Preparing Person",
         "selectPreparingPerson",
         {QStringLiteral("ORDERS_CHANGE_STATUS")},
         nullptr,
         "Operation not allowed"},
        {"an assignment with its person", nullptr, "Assign to Preparing Person", "selectPreparingPerson", all,
         "ASSIGNED_TO_PREPARING", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        host.order = poscheckout::saleOrder();
        host.granted = row.granted;
        // Options and person stay in the controller between rows; without the reset, "nothing
        // chosen" would inherit a choice once a row is placed before it.
        controller->resetStatusDialog();
        if (row.status)
            controller->chooseStatusOption(option(row.status));
        if (row.assignment)
            controller->chooseAssignmentOption(option(row.assignment));
        // The person comes after the assignment because choosing an option forgets the person
        // picked so far.
        if (row.picker)
            controller->pickPerson(QString::fromUtf8(row.picker), staff("u7", "Ali", "CHEF"));
        const auto target = controller->confirmStatusSelection(entry);
        // A refusal has to come back as no value at all, not as an empty status.
        EXPECT_EQ(target, row.target ? std::optional<QString>(QString::fromUtf8(row.target)) : std::nullopt);
        EXPECT_EQ(errorToasts(), row.toast ? QStringList{QString::fromUtf8(row.toast)} : QStringList());
        // The person may reach the order on success alone: the row without the assignment right
        // picks u7 too and must leave the order's field empty. The check reads the preparing
        // person, so a successful rider row would need a check of its own field.
        const bool assigned = row.target && row.assignment;
        EXPECT_EQ(host.order.preparingPersonInfo.id, assigned ? QStringLiteral("u7") : QString());
    }
}

TEST_F(CheckoutChecks, AnAssignmentIsLoggedWithThePickedPersonAndPickingAnotherReplacesThem)
{
    const OrderStatusEntry entry = PosCheckoutBaseController::entriesForRole(QStringLiteral("CASHIER")).front();
    // Taken by position, so the test depends on the rider being the third assignment option
    // offered to a cashier. Reordering that list breaks it here first.
    const OrderStatusOption rider = entry.orderAssignmentOptions.at(2);
    controller->chooseAssignmentOption(rider);
    // The first pick is there to be replaced: two different pickers are used, and still the second
    // has to empty what the first one filled.
    controller->pickPerson(QStringLiteral("selectPreparingPerson"), staff("u7", "Ali", "CHEF"));
    controller->pickPerson(QStringLiteral("selectDeliveryPerson"), staff("u8", "Bilal", "RIDER"));
    EXPECT_TRUE(controller->selectedPreparingPerson.id.isEmpty()) << "one person at a time";
    EXPECT_EQ(controller->selectedPersonLabel.value(), QStringLiteral("Bilal"));
    // The status decides which of the picked people is returned. `ACCEPTED`, checked a few lines
    // below, assigns nobody and gives no value even while the rider is still picked.
    const auto assigned = controller->getAssignedPersonInfo(QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"));
    ASSERT_TRUE(assigned);
    EXPECT_EQ(assigned->userId, QStringLiteral("u8"));
    EXPECT_EQ(assigned->userRole, QStringLiteral("RIDER"));
    EXPECT_EQ(assigned->userPhoneNo, QStringLiteral("0301"));
    EXPECT_FALSE(controller->getAssignedPersonInfo(QStringLiteral("ACCEPTED")));

    // Scripted before `changeStatus` runs, because the status change posts the order and needs a
    // reply to finish.
    backend.on("POST", "/api/v1/pos/orders",
               testsupport::ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-1","orderNo":3})")));
    run(controller->changeStatus(QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON")));
    // The size is asserted before the element is read, and exactly one entry is expected: the
    // status change must not log twice.
    ASSERT_EQ(host.order.statusLogs.size(), 1u);
    ASSERT_TRUE(host.order.statusLogs[0].orderAssignedPersonInfo);
    // The person travels from the picker into the log entry, so u8 here and the status below show
    // that the two were recorded together.
    EXPECT_EQ(host.order.statusLogs[0].orderAssignedPersonInfo->userId, QStringLiteral("u8"));
    EXPECT_EQ(host.order.statusLogs[0].orderStatus, QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"));

    // Choosing another option forgets the person.
    controller->chooseAssignmentOption(rider);
    EXPECT_TRUE(controller->selectedDeliveryPerson.id.isEmpty());
    EXPECT_TRUE(controller->selectedPersonLabel.value().isEmpty());
}

} // namespace
