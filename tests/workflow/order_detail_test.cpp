// The staff order detail's controller against the fake back end: how a status change flows from
// the quick action bar or the change-status dialog to the order shown, what it prints, what a
// refusal leaves behind, and which replies still count once another order is shown.
#include "workflow_fixture.h"
#include "support/fake_realtime_source.h"
#include "app/core/utils/staff_attendance_status.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/printing/receipt_printing_port.h"
#include "app/core/utils/app_settings.h"
#include "app/models/business.h"
#include "framework/async.h"
#include "app/custom_widgets/order_status_detail_card/order_status_detail_card.h"
#include "app/modules/order_detail/shared/controllers/my_order_detail_web_right_panel_controller.h"
#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "app/modules/order_detail/shared/controllers/order_detail_screen.h"
#include "app/modules/order_detail/web/views/my_order_detail_web_right_panel_view.h"
#include "app/core/utils/url_utils.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "app/modules/order_detail/shared/widgets/order_detail_dialogs.h"
#include "app/modules/order_detail/shared/widgets/order_detail_shared_widgets.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include "app/modules/order_detail/shared/widgets/order_refund_summary_widgets.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <atomic>

#include <condition_variable>
#include <future>
#include <mutex>
#include <set>

// Texts read as texts in a failed check.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Called by the test framework when a row comparison fails. The emphasis is printed because two
// rows may agree in label and value and differ only there, as in {"Net refund", "Rs. 150.00",
// emphasized}.
inline void PrintTo(const RefundSectionRow& row, std::ostream* out)
{
    *out << '{' << '"' << row.label.toStdString() << "\", \"" << row.value.toStdString() << '"'
         << (row.emphasize ? ", emphasized}" : "}");
}

namespace workflowtest {

namespace {

// The program's own screen adapter (receipts go through the real print coordinator), with the
// permissions and the screen closing recorded.
struct DetailScreen final : OrderDetailScreen {
    DetailScreen() : OrderDetailScreen(nullptr, 0) {}
    // Task ids for which the permission check answers no. The set starts empty, so everything is
    // permitted until a test puts an id in.
    std::set<QString> refused;
    std::vector<jsonio::JsonMap> closedWith;
    // One entry for each call that asks for receipts, holding the options asked for. A run with an
    // empty option list counts as a run too, which the printed stations alone would not show.
    std::vector<QStringList> receiptRuns;
    bool hasTaskPermission(const QString& taskId, const Business&) const override { return refused.count(taskId) == 0; }
    // The task id is part of the text, so a test that reads the toast also learns which permission
    // was asked for, for example "No right to ORDERS_REJECT".
    QString taskRefusalText(const QString& taskId, const Business&) const override
    {
        return QStringLiteral("No right to ") + taskId;
    }
    // Only notes the result; no window is closed.
    void closeScreen(const jsonio::JsonMap& result) override { closedWith.push_back(result); }
    // Notes the options first and then runs the real printing, which ends in the registered
    // Receipts. The order matters: the options are moved into the base call, so a copy taken
    // afterwards could find them empty. A run whose printing fails is still noted.
    QCoro::Task<void> printStatusReceipts(Order order, QStringList options, std::optional<bool> printOnDeliver) override
    {
        receiptRuns.push_back(options);
        co_await OrderDetailScreen::printStatusReceipts(std::move(order), std::move(options), printOnDeliver);
    }
};

// Stands in for the printers. Each kind of receipt leaves its station name in the list and answers
// with the same flag, so one flag makes all of them fail.
struct Receipts final : PrintDataUtil {
    bool succeeds = true;
    std::vector<QString> printed;
    QCoro::Task<bool> generateReceiptForCustomer(Order, bool) override { co_return record("customer"); }
    QCoro::Task<bool> generateReceiptForKitchen(Order, bool) override { co_return record("kitchen"); }
    QCoro::Task<bool> generateReceiptForPackaging(Order, bool) override { co_return record("packaging"); }
    QCoro::Task<bool> shareOrDownloadOrder(Order) override { co_return record("invoice"); }
    // The station is noted before the outcome is given, so a failed attempt still appears in the
    // list. The row for a failing receipt relies on this: it expects "kitchen" together with an
    // error toast.
    bool record(const char* station)
    {
        printed.push_back(QString::fromLatin1(station));
        return succeeds;
    }
};

// The dialogs as a user would answer them: the staff picker hands over `pick`, every opened
// dialog is counted.
struct Dialogs final : OrderDetailDialogs {
    int changeStatusOpened = 0, reasonOpened = 0, verificationOpened = 0, modificationOpened = 0;
    // What the staff picker answers. It is read when the picker is opened, so a test must set it
    // before it selects a person; left empty, the picker comes back with nobody.
    std::optional<User> pick;
    std::vector<QString> called;
    // Returns at once without choosing anything. Tests that need a choice call the controller's
    // prepare, choose and save methods themselves, in the order the real dialog would.
    QCoro::Task<void> openChangeStatusDialog(OrderStatusEntry) override
    {
        ++changeStatusOpened;
        co_return;
    }
    QCoro::Task<void> openReasonDialog() override
    {
        ++reasonOpened;
        co_return;
    }
    QCoro::Task<void> openVerificationDialog() override
    {
        ++verificationOpened;
        co_return;
    }
    // Ignores both arguments, so the answer is the same whichever role or business the controller
    // asks for.
    QCoro::Task<std::optional<User>> pickStaff(QString, QString) override { co_return pick; }
    QCoro::Task<void> openForModification(Order) override
    {
        ++modificationOpened;
        co_return;
    }
    void callPhone(QString number) override { called.push_back(number); }
    void openMapDirections(double, double) override {}
};

// Holds the id that orderIn gives its orders. An order renamed by a test, such as ord-8, has its
// status changed under another path, and requests counted here would not include it.
const char* kStatusPath = "/api/v1/workflow/orders/ord-7/status";

// Holds a reply on the server thread until the test lets it go (bounded, so a failed test ends).
struct Gate {
    std::mutex mutex;
    std::condition_variable cv;
    // Stays true once set, so a wait that begins after the release goes straight through.
    bool open = false;
    // The flag is changed under the mutex. Without that, a waiter that has just seen it false but
    // is not yet asleep could miss the notification and sit out the full time.
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        cv.notify_all();
    }
    void wait()
    {
        // The condition is checked before sleeping and after each wake-up, so neither an early
        // release nor a spurious wake-up does harm. When the time runs out the outcome is ignored
        // and the held reply is simply sent.
        std::unique_lock lock(mutex);
        cv.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
    }
};

// Turns the whole order into one text. Comparing two such texts finds a change in any field that
// toMap writes, without naming the fields. The realtime test also uses it to build the order
// inside a reply.
std::string canonical(const Order& order)
{
    return boost::json::serialize(order.toMap());
}

} // namespace

// Today's attendance as the back end answers it: a record of each person checked in.
struct ShiftsToday final : AttendanceListSource {
    // Ids of the people with a check-in today. A person who is not in it gets an empty list as the
    // answer, not an absent one, so the question counts as answered.
    std::set<QString> checkedIn;
    // Goes up on every question, whoever it is about, so a test can tell that a decision rested on
    // the attendance and was not made without asking.
    int asked = 0;
    QCoro::Task<std::optional<std::vector<Attendance>>> listAttendance(AttendanceQuery query) override
    {
        ++asked;
        std::vector<Attendance> out;
        if (checkedIn.count(query.employeeId)) {
            Attendance a;
            a.employeeId = query.employeeId;
            a.attendanceDate = query.attendanceDate;
            // One hour before the program's own clock. Only the check-in is filled in, so the
            // record reads as a shift that is still running.
            a.checkIn = fw::Clock::instance().now().addSecs(-3600);
            out.push_back(a);
        }
        co_return out;
    }
};

// Common ground of the tests below: fakes for the screen, the dialogs, the printers and the
// attendance, an order to start from, and a way to open it. A test scripts the back end first,
// then opens the order, acts, and reads what the fakes recorded.
class OrderDetailTest : public WorkflowTest {
protected:
    // The base comes first because it provides the back end scripted here. The fakes go into the
    // registry before any controller exists, so one opened later finds them there.
    void SetUp() override
    {
        WorkflowTest::SetUp();
        fw::Registry::instance().put<PrintDataUtil>(receipts);
        fw::Registry::instance().put<AttendanceListSource>(shifts);
        // Default answer to the staff list: nobody linked. Tests that need other people or a slow
        // answer script the same path again.
        backend.on("GET", "/api/v1/checkout/workflow-users",
                   testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
    }
    void TearDown() override
    {
        // The test lets go of its controller while everything the base fixture set up is still in
        // place.
        controller.reset();
        WorkflowTest::TearDown();
    }

    // Builds the order most tests start from: one line at 900, serial number 42, sent by the
    // fixture's business to a customer with a phone number. It is an OFFLINE order; tests about
    // verifying the customer or reading the order again switch it to ONLINE after calling this.
    Order orderIn(const QString& state, const QString& deliveryType = QStringLiteral("IN_STORE")) const
    {
        Order order = Order::empty();
        order.id = QStringLiteral("ord-7");
        order.serialNo = 42;
        order.orderType = QStringLiteral("OFFLINE");
        order.deliveryType = deliveryType;
        order.currentState = state;
        order.senderInfo.id = businessId;
        order.receiverInfo.id = QStringLiteral("cust-1");
        order.receiverInfo.name = QStringLiteral("Ayesha");
        order.receiverInfo.phoneNo = QStringLiteral("+92 300 1234567");
        Product line;
        line.id = QStringLiteral("p1");
        line.productName = QStringLiteral("Karahi");
        line.sellingPrice = 900;
        line.selectedQuantity = ObservableField<int64_t>(1);
        order.cart.productsList.push_back(line);
        return order;
    }

    // Makes a new controller, registers it and waits until the order is fully opened. Calling it
    // again in a loop replaces the controller, so each round starts from fresh state. The
    // assertion inside ends only this helper: the calling test goes on after a failed opening.
    void open(const Order& order, OrderDetailController::Layout layout = OrderDetailController::Layout::Desktop)
    {
        controller = std::make_shared<OrderDetailController>(layout, detailScreen, dialogs);
        fw::Registry::instance().put(controller);
        OrderDetailOptions options;
        options.enablePersonAssignment = false;
        options.enableStatusChange = true;
        ASSERT_TRUE(testsupport::await(controller->initializeOrder(order, options)));
    }

    // Lets spawned work run until the status call (when one is due) was answered and handled:
    // the order moved on, or the refusal was shown.
    void settle(bool statusCallDue, int revisionBefore)
    {
        // The revision must be taken before the action starts. Taken afterwards, a change that was
        // already handled would look like no change, and the wait would run until its limit. The
        // outcome of the wait is not checked here; the assertions of the test decide.
        if (statusCallDue)
            testsupport::waitUntil(
                [&] { return controller->timelineRevision.value() != revisionBefore || !errorToasts().isEmpty(); });
        // A few more rounds of events let work that follows the reply, such as queued toasts,
        // finish before the test looks. When no call is due, these rounds are all the waiting
        // there is.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // The fakes are created with the fixture. The test framework builds a new fixture for each
    // test, so nothing recorded in one test reaches the next, though it does carry over between
    // the rows of a loop inside one test.
    std::shared_ptr<DetailScreen> detailScreen = std::make_shared<DetailScreen>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<Receipts> receipts = std::make_shared<Receipts>();
    std::shared_ptr<ShiftsToday> shifts = std::make_shared<ShiftsToday>();
    // Empty until open is called or a test makes its own. Tests that need the opening itself to
    // hang make their own, since open waits for the opening to end.
    std::shared_ptr<OrderDetailController> controller;
};

// ---- the status flow ----

enum class Action { QuickSelfPreparing, DialogSelfPreparing, RejectWithReason, AssignPreparing, AssignRider, ModifyPartial };

// One row of the status flow: the starting state, the user's action, the back end's answer and
// everything that must be seen afterwards.
struct FlowCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from row to row.
    const char* name;
    const char* state;
    Action action;
    int backendStatus; // of the status call; 0: no call expected
    bool receiptFails;
    // Read only when the back end accepted the change. Refused and unsent rows leave it empty,
    // because there the whole order is compared with what it was before.
    const char* expectState;
    // The stations in the order they print. An empty list means that nothing may print.
    std::vector<const char*> expectPrinted;
    const char* expectError; // the one error toast, or null
    // Last and with a default, so only the row that needs an open shift has to give it.
    bool personOnShift = false; // the chosen person has an open check-in today
};

class StatusFlow : public OrderDetailTest, public testing::WithParamInterface<FlowCase> {};

// Performs one action and compares the traces it leaves: the number of status calls, the error
// toasts, the receipts and the order. Only after an accepted call may the order differ from what
// was shown; in all other rows it has to be the same text as before.
TEST_P(StatusFlow, AppliesOnlyWhatTheBackEndAccepted)
{
    const FlowCase& c = GetParam();
    // Set before the action, because the receipts run within it.
    receipts->succeeds = !c.receiptFails;
    backend.on("PUT", kStatusPath,
               c.backendStatus == 200
                   ? testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})"))
                   : testsupport::ScriptedReply::json(c.backendStatus,
                                                      areatest::refusal("TASK_NOT_ALLOWED", "Changing orders was turned off")));
    Order given = orderIn(QString::fromLatin1(c.state));
    // The payment type has to be on the order before it is opened, since the controller decides on
    // the order it was given.
    if (c.action == Action::ModifyPartial)
        given.paymentType = QStringLiteral("PARTIAL");
    open(given);
    // Taken from the controller after the opening and not from the given order, so anything the
    // opening itself fills in does not count as a change.
    const std::string before = canonical(controller->order);
    const int revision = controller->timelineRevision.value();
    // The state needs at least one entry for this role, because the first one is taken without a
    // check. It supplies the options a user would be offered, so the test never makes up an option
    // of its own.
    const auto entry = controller->filterDataByStatusAndRole(given.currentState, QStringLiteral("SUPER_ADMIN")).front();
    // Finds the offered option that leads to the target, either among the assignments or among the
    // plain choices, and returns a copy. A missing one is reported as a failure and an empty
    // option is returned, since a fatal assertion cannot be used in a function that returns a
    // value.
    const auto optionTo = [&](const char* target, bool assignment) {
        for (const auto& o : assignment ? entry.orderAssignmentOptions : entry.radioButtonOptions)
            if (o.changeStatusTo == QLatin1String(target))
                return o;
        ADD_FAILURE() << "no option to " << target;
        return OrderStatusOption{};
    };
    User person;
    person.id = QStringLiteral("staff-9");
    person.name = QStringLiteral("Bilal");
    person.role = QStringLiteral("ORDER_PREPARATION");
    dialogs->pick = person;
    // The attendance is asked for the business the session has chosen.
    auto session = std::make_shared<testsupport::FakeSessionView>();
    session->business = Business::empty(BusinessConfigDefaults::builtIn());
    session->business->id = businessId;
    // Kept in an optional so that only the rider rows replace the session; the other rows run with
    // what the fixture provides. It is declared outside the condition because the replacement has
    // to last through the action.
    std::optional<testsupport::Registered<SessionView, testsupport::FakeSessionView>> chosen;
    if (c.action == Action::AssignRider)
        chosen.emplace(session);
    // The person has to be checked in before the assignment is saved. This line is what separates
    // the blocked rider from the assigned one: the order, the person and the action are the same
    // in both rows.
    if (c.personOnShift)
        shifts->checkedIn.insert(person.id);

    switch (c.action) {
    case Action::QuickSelfPreparing:
        // The quick bar must be in use for this state, otherwise the next call would test an
        // action no user could reach.
        ASSERT_TRUE(controller->useQuickActions.value());
        testsupport::await(controller->handleQuickStatusOption(optionTo("PREPARING", false)));
        break;
    case Action::DialogSelfPreparing:
        // The dialog's order of calls: prepare, choose, save. The target is the same as for the
        // quick action, but this path prints nothing while the quick one prints the kitchen
        // receipt.
        controller->prepareChangeStatusDialog();
        controller->chooseRadioOption(optionTo("PREPARING", false));
        EXPECT_EQ(testsupport::await(controller->saveChangeStatusDialog(entry)), std::optional<bool>(true));
        break;
    case Action::RejectWithReason:
        controller->chooseRejectionReason(QStringLiteral("002"));
        // Gives its answer at once, before the back end has replied. True means only that the
        // reason was taken up, so the row with a 403 gets true as well; the outcome is seen after
        // settle.
        EXPECT_TRUE(controller->saveReasonDialog());
        break;
    case Action::AssignPreparing:
    case Action::AssignRider: {
        const char* target = c.action == Action::AssignRider ? "ASSIGNED_TO_DELIVERY_PERSON" : "ASSIGNED_TO_PREPARING";
        controller->prepareChangeStatusDialog();
        controller->chooseAssignmentOption(optionTo(target, true));
        // The role to pick from comes from the chosen option, so the option has to be chosen
        // first: without it there would be nothing to read the role from. The picker then answers
        // with the person set above.
        testsupport::await(controller->selectPerson(controller->selectedAssignmentOption->selectRoleFromFunction));
        EXPECT_EQ(controller->selectedAssigneeName.value(), QStringLiteral("Bilal"));
        // The dialog closes whenever the change was sent, even if it is refused: with 403 the
        // expected answer is true. It stays open only for the rider who is not checked in, where
        // no call goes out.
        const bool closes = c.backendStatus != 0;
        EXPECT_EQ(testsupport::await(controller->saveChangeStatusDialog(entry)), std::optional<bool>(closes));
        break;
    }
    case Action::ModifyPartial:
        controller->prepareChangeStatusDialog();
        controller->chooseRadioOption(optionTo("MODIFY_ORDER", false));
        // Refused before anything is sent: the dialog stays open, which the false says, and the
        // screen for modifying the order is not opened.
        EXPECT_EQ(testsupport::await(controller->saveChangeStatusDialog(entry)), std::optional<bool>(false));
        EXPECT_EQ(dialogs->modificationOpened, 0);
        break;
    }
    // Rows with a status of 0 wait for no reply, since none would come and the wait would only run
    // to its limit.
    settle(c.backendStatus != 0, revision);

    // An exact count, so a change sent twice fails just as one never sent does.
    EXPECT_EQ(backend.requestsTo("PUT", kStatusPath).size(), c.backendStatus ? 1u : 0u);
    // The whole list is compared, so a second toast fails the row even when the expected one is
    // there.
    EXPECT_EQ(errorToasts(), c.expectError ? QStringList{QString::fromUtf8(c.expectError)} : QStringList{});
    std::vector<QString> expectPrinted;
    for (const char* s : c.expectPrinted)
        expectPrinted.push_back(QString::fromLatin1(s));
    EXPECT_EQ(receipts->printed, expectPrinted);
    if (c.action == Action::AssignRider) {
        // Asked for in both rider rows. For the blocked rider it shows that the refusal rests on
        // an answer from the attendance and not on a failure to ask. The exact number of questions
        // is left open.
        EXPECT_GT(shifts->asked, 0) << "the rider's attendance was asked of the back end";
    }
    if (c.backendStatus != 200) {
        // Refused or never sent: the order is exactly as it was shown.
        EXPECT_EQ(canonical(controller->order), before);
        return;
    }
    // The state shown must now be the target of the chosen option. The checks below add the
    // details that travel with it, the reason or the person, which the refused rows prove are not
    // written early.
    EXPECT_EQ(controller->order.currentState, QString::fromLatin1(c.expectState));
    if (c.action == Action::RejectWithReason) {
        EXPECT_EQ(controller->order.rejectionReasonCode, QStringLiteral("002"));
    }
    if (c.action == Action::AssignPreparing) {
        EXPECT_EQ(controller->order.preparingPersonInfo.id, QStringLiteral("staff-9"));
    }
    if (c.action == Action::AssignRider) {
        EXPECT_EQ(controller->order.deliveryPersonInfo.id, QStringLiteral("staff-9"));
    }
}

// The rows work in pairs. PREPARING from the quick bar prints for the kitchen and from the dialog
// prints nothing; a printer that fails gives a toast but keeps PREPARING; a rejection or an
// assignment with 200 writes its reason or person and with 403 leaves the order untouched; the
// same rider is stopped without a check-in and assigned with one.
INSTANTIATE_TEST_SUITE_P(
    Rows, StatusFlow,
    testing::Values(
        FlowCase{"QuickActionPrintsItsDefaultReceipts",
                 "ASSIGNED_TO_PREPARING",
                 Action::QuickSelfPreparing,
                 200,
                 false,
                 "PREPARING",
                 {"kitchen"},
                 nullptr},
        FlowCase{"DialogPrintsNone", "ASSIGNED_TO_PREPARING", Action::DialogSelfPreparing, 200, false, "PREPARING", {}, nullptr},
        FlowCase{"ReceiptFailureKeepsTheChange",
                 "ASSIGNED_TO_PREPARING",
                 Action::QuickSelfPreparing,
                 200,
                 true,
                 "PREPARING",
                 {"kitchen"},
                 "Failed to generate receipt. Please try again."},
        FlowCase{"RejectionAppliesItsReason", "PENDING", Action::RejectWithReason, 200, false, "REJECTED_BY_ADMIN", {}, nullptr},
        FlowCase{"RefusedRejectionLeavesNoReason",
                 "PENDING",
                 Action::RejectWithReason,
                 403,
                 false,
                 "",
                 {},
                 "Changing orders was turned off"},
        FlowCase{"AssignmentWritesThePersonOnSuccess",
                 "ACCEPTED",
                 Action::AssignPreparing,
                 200,
                 false,
                 "ASSIGNED_TO_PREPARING",
                 {},
                 nullptr},
        FlowCase{"RefusedAssignmentWritesNoPerson",
                 "ACCEPTED",
                 Action::AssignPreparing,
                 403,
                 false,
                 "",
                 {},
                 "Changing orders was turned off"},
        FlowCase{"RiderNotCheckedInIsBlocked",
                 "ACCEPTED",
                 Action::AssignRider,
                 0,
                 false,
                 "",
                 {},
                 "Cannot assign order. Rider must be checked in to receive orders."},
        FlowCase{"RiderCheckedInIsAssigned",
                 "ACCEPTED",
                 Action::AssignRider,
                 200,
                 false,
                 "ASSIGNED_TO_DELIVERY_PERSON",
                 {},
                 nullptr,
                 true},
        FlowCase{"ModifyRefusedOnPartialPayment",
                 "ACCEPTED",
                 Action::ModifyPartial,
                 0,
                 false,
                 "",
                 {},
                 "Partial/Advance payment order can not be modified"}),
    [](const testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

// ---- one permission gate, both sizes ----

struct GateCase {
    const char* name;
    OrderDetailController::Layout layout;
    // The one permission taken away. The toast has to name exactly this task, so asking for a
    // different one fails the row.
    const char* refusedTask;
    // Only RejectWithReason is told apart; any other value presses the change-status button.
    Action action;
};

class PermissionGate : public OrderDetailTest, public testing::WithParamInterface<GateCase> {};

TEST_P(PermissionGate, RefusesBeforeAnyRequest)
{
    const GateCase& c = GetParam();
    // Taken away before the opening, so the permission is missing from the first moment the order
    // is shown.
    detailScreen->refused.insert(QString::fromLatin1(c.refusedTask));
    open(orderIn(QStringLiteral("PENDING")), c.layout);
    // Forgets what the opening has sent so far. A staff list request may still follow, which is
    // why the check below allows reads and forbids everything else.
    backend.clearRequests();
    if (c.action == Action::RejectWithReason) {
        controller->chooseRejectionReason(QStringLiteral("001"));
        // The answer is false, so the reason dialog would stay open on a refusal, unlike the true
        // it gives when the reason is taken up.
        EXPECT_FALSE(controller->saveReasonDialog());
    } else {
        // The permission is asked before the dialog opens, so the counter must stay at zero. With
        // the right in place this call would lead to the dialog.
        testsupport::await(controller->handleChangingOrderStatus());
        EXPECT_EQ(dialogs->changeStatusOpened, 0);
    }
    // Gives a request that was wrongly started the time to reach the back end, so that the loop
    // below can see it.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    for (const auto& sent : backend.requests())
        EXPECT_EQ(sent.method, "GET") << sent.target; // the staff list of the opening, nothing more
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("No right to ") + QString::fromLatin1(c.refusedTask)});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PermissionGate,
    testing::Values(GateCase{"DesktopStatusButton", OrderDetailController::Layout::Desktop, "ORDERS_CHANGE_STATUS",
                             Action::DialogSelfPreparing},
                    GateCase{"MobileStatusButton", OrderDetailController::Layout::Mobile, "ORDERS_CHANGE_STATUS",
                             Action::DialogSelfPreparing},
                    GateCase{"DesktopReject", OrderDetailController::Layout::Desktop, "ORDERS_REJECT", Action::RejectWithReason},
                    GateCase{"MobileReject", OrderDetailController::Layout::Mobile, "ORDERS_REJECT", Action::RejectWithReason}),
    [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// ---- the invoice ----

TEST_F(OrderDetailTest, TheInvoiceIsHandedOnOnlyWhereOfferedAndPermitted)
{
    struct Case {
        const char* name;
        OrderDetailController::Layout layout;
        bool refused;
        // Whether the invoice reaches the receipts fake. It differs from being offered: the second
        // row offers the invoice and still hands nothing on.
        bool handed;
        const char* error;
    };
    const Case cases[] = {
        {"the desktop panel offers it", OrderDetailController::Layout::Desktop, false, true, nullptr},
        {"without the print right the reason is said", OrderDetailController::Layout::Desktop, true, false,
         "No right to ORDERS_PRINT_RECEIPT"},
        {"the phone screen only when its opener asks", OrderDetailController::Layout::Mobile, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so what the previous row recorded and refused has to be
        // cleared before the next one starts.
        toasts.clear();
        receipts->printed.clear();
        detailScreen->refused.clear();
        if (c.refused)
            detailScreen->refused.insert(QStringLiteral("ORDERS_PRINT_RECEIPT"));
        open(orderIn(QStringLiteral("DELIVERED")), c.layout);
        // Being offered depends on the layout alone. The desktop row without the print right still
        // expects true here; the missing right shows only when the invoice is asked for.
        EXPECT_EQ(controller->canDownloadInvoice(), c.layout == OrderDetailController::Layout::Desktop);
        // Called even where the invoice is not offered. On the phone layout it has to do nothing
        // and say nothing, while the missing right is answered with its text.
        testsupport::await(controller->shareOrDownloadOrder());
        EXPECT_EQ(receipts->printed, c.handed ? std::vector<QString>{QStringLiteral("invoice")} : std::vector<QString>{});
        EXPECT_EQ(errorToasts(), c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList());
        // The busy flag has to be down again on every path, also where the call ended early. A
        // flag left up would show sharing as still going on.
        EXPECT_FALSE(controller->isSharingOrder.value());
    }
}

// ---- races ----

TEST_F(OrderDetailTest, TwoQuickOpeningsKeepOnlyTheSecondOrdersUsers)
{
    Gate first;
    // Atomic because the handler counts on the server's thread while the test reads the number on
    // its own.
    std::atomic<int> calls{0};
    backend.onRequest("GET", "/api/v1/checkout/workflow-users", [&](const testsupport::RecordedRequest&) {
        // The addition gives back the number before it, so 0 marks the first request, which is
        // held. All later ones get the new list at once.
        if (calls.fetch_add(1) == 0) {
            first.wait();
            return testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[{"id":"old","name":"Old"}]})"));
        }
        return testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[{"id":"new","name":"New"}]})"));
    });
    controller = std::make_shared<OrderDetailController>(OrderDetailController::Layout::Desktop, detailScreen, dialogs);
    fw::Registry::instance().put(controller);
    Order a = orderIn(QStringLiteral("ACCEPTED"));
    Order b = orderIn(QStringLiteral("ACCEPTED"));
    b.id = QStringLiteral("ord-8");
    // Started without waiting for it: its reply is held until further down, so waiting here would
    // block the test.
    fw::spawn(controller->initializeOrder(a));
    // The first request has to be at the server before the second order is opened. Otherwise the
    // second order's request might arrive first, be counted as number 0 and be the one that is
    // held.
    ASSERT_TRUE(testsupport::waitUntil([&] { return calls.load() == 1; }));
    ASSERT_TRUE(testsupport::await(controller->initializeOrder(b)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->linkedUsers.size() == 1; }));
    first.release();
    // The first request was cancelled when the second started: nothing of it lands.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // Fatal on purpose, since the next line reads the first element.
    ASSERT_EQ(controller->linkedUsers.size(), 1u);
    EXPECT_EQ(controller->linkedUsers[0].id, QStringLiteral("new"));
    // Dropping the first request must not be reported to the user as a failure.
    EXPECT_TRUE(errorToasts().isEmpty());
}

TEST_F(OrderDetailTest, ClosingMidRequestShowsNothing)
{
    Gate held;
    // Answers with an error that would raise a toast if anyone were still there to show it. The
    // refund look-up below answers with success, so both kinds of late reply are covered.
    backend.onRequest("GET", "/api/v1/checkout/workflow-users", [&](const testsupport::RecordedRequest&) {
        held.wait();
        return testsupport::ScriptedReply::json(500, areatest::refusal("BOOM", "Server fell over"));
    });
    backend.onRequest("GET", "/api/v1/pos/orders/ord-7/refund", [&](const testsupport::RecordedRequest&) {
        held.wait();
        return testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"r1","netRefund":5})"));
    });
    controller = std::make_shared<OrderDetailController>(OrderDetailController::Layout::Mobile, detailScreen, dialogs);
    fw::Registry::instance().put(controller);
    // This state makes the opening ask for the refund record too, so two requests are under way at
    // once.
    Order refunded = orderIn(QStringLiteral("REFUNDED"));
    fw::spawn(controller->initializeOrder(refunded));
    // Both requests have to be waiting at the server before the close, otherwise the test would
    // close before there is anything to arrive late.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() >= 2; }));
    controller->close();
    // The test and the registry each hold the controller. Both let go before the replies are
    // released, so the replies arrive when neither keeps it alive any longer.
    controller.reset();
    fw::Registry::instance().remove<OrderDetailController>();
    held.release();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // Looks at toasts of every kind, not just errors, because a closed screen has nothing to say.
    EXPECT_TRUE(toasts.empty());
}

TEST_F(OrderDetailTest, ALateVerificationReplyForThePreviousOrderIsDropped)
{
    Gate held;
    backend.onRequest("GET", "/api/v1/workflow/orders", [&](const testsupport::RecordedRequest& r) {
        // The two orders are told apart by the customer's id in the query. Only the first
        // customer's answer is held, and it is the one with two orders.
        if (r.target.find("first-time") != std::string::npos) {
            held.wait(); // the first order's customer: two orders, which would verify them
            return testsupport::ScriptedReply::json(200, areatest::envelope(R"({"Orders":[{},{}]})"));
        }
        return testsupport::ScriptedReply::json(200, areatest::envelope(R"({"Orders":[{}]})"));
    });
    controller = std::make_shared<OrderDetailController>(OrderDetailController::Layout::Desktop, detailScreen, dialogs);
    fw::Registry::instance().put(controller);
    Order a = orderIn(QStringLiteral("PENDING"));
    a.orderType = QStringLiteral("ONLINE");
    a.receiverInfo.id = QStringLiteral("first-time");
    Order b = a;
    b.id = QStringLiteral("ord-8");
    b.receiverInfo.id = QStringLiteral("newcomer");
    // With status changes and assignments off, the opening asks only for the customer's orders.
    // The count of one further down can therefore be read as the look-up being held.
    OrderDetailOptions quiet;
    quiet.enableStatusChange = false;
    quiet.enablePersonAssignment = false;
    fw::spawn(controller->initializeOrder(a, quiet));
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() == 1; }));
    ASSERT_TRUE(testsupport::await(controller->initializeOrder(b, quiet)));
    // The second customer has one order, which does not verify. This is the value the late reply
    // must not overturn.
    EXPECT_FALSE(controller->customerVerified.value());
    held.release();
    // The condition is never true, so this simply keeps events running for 200 milliseconds. That
    // gives the released reply time to arrive and do its damage, if it could.
    testsupport::waitUntil([&] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(controller->customerVerified.value());
    EXPECT_EQ(controller->order.id, QStringLiteral("ord-8"));
}

struct VerifyCase {
    const char* name;
    int status;
    // The body of a successful answer. It is not used with other statuses, where a refusal is sent
    // instead.
    const char* data;
    bool verified;
};

class Verification : public OrderDetailTest, public testing::WithParamInterface<VerifyCase> {};

// The list must hold more than one order to verify the customer: two give true, one gives false.
// An answer without a list and a server error both give false, so a failed look-up never counts as
// verified.
TEST_P(Verification, OnlyTheBackEndsListVerifies)
{
    const VerifyCase& c = GetParam();
    backend.on("GET", "/api/v1/workflow/orders",
               c.status == 200 ? testsupport::ScriptedReply::json(200, areatest::envelope(c.data))
                               : testsupport::ScriptedReply::json(c.status, areatest::refusal("BOOM")));
    Order order = orderIn(QStringLiteral("PENDING"));
    // The orders from orderIn are OFFLINE; the verification is tested on one placed online.
    order.orderType = QStringLiteral("ONLINE");
    open(order);
    EXPECT_EQ(controller->customerVerified.value(), c.verified);
    const auto sent = backend.requestsTo("GET", "/api/v1/workflow/orders");
    ASSERT_EQ(sent.size(), 1u);
    // The query has to carry the business, so that the customer's orders are counted within this
    // business.
    EXPECT_NE(sent[0].target.find("businessId=b1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Rows, Verification,
                         testing::Values(VerifyCase{"TwoOrdersVerify", 200, R"({"Orders":[{},{}]})", true},
                                         VerifyCase{"FirstOrderNeedsVerifying", 200, R"({"Orders":[{}]})", false},
                                         VerifyCase{"NoListFailsClosed", 200, R"({})", false},
                                         VerifyCase{"ErrorFailsClosed", 500, "", false}),
                         [](const testing::TestParamInfo<VerifyCase>& info) { return std::string(info.param.name); });

namespace {
// Behaves like a device on which no program takes the link, the case in which one would expect a
// message or a copied number.
struct NoCallingApp final : UrlLauncher {
    std::vector<QUrl> asked;
    bool canOpen(const QUrl&) override { return false; }
    // Notes the link and then reports failure, so the test can check both the link and the silence
    // that follows.
    bool open(const QUrl& url) override
    {
        asked.push_back(url);
        return false;
    }
    bool openInWebView(const QUrl&) override { return false; }
};
} // namespace

// The call is a "tel" link with the number as its path; whether a program took it is not the
// user's to hear, and the clipboard is left alone.
TEST_F(OrderDetailTest, ACallLaunchesTheTelLinkAndSaysNothing)
{
    auto launcher = std::make_shared<NoCallingApp>();
    UrlUtilsProbe::setLauncher(launcher);
    // A marker text. If the call copied the number as a way out, it would no longer be there at
    // the end.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    OrderDetailDialogsOnScreen screen(nullptr, true);
    screen.callPhone(QStringLiteral("+923001234567"));
    // Taken back before the first assertion, because a fatal one would leave the test early and
    // the launcher would stay in place for later tests.
    UrlUtilsProbe::setLauncher(nullptr);
    ASSERT_EQ(launcher->asked.size(), 1u);
    EXPECT_EQ(launcher->asked[0].scheme(), QStringLiteral("tel"));
    EXPECT_EQ(launcher->asked[0].path(), QStringLiteral("+923001234567"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(OrderDetailTest, TheFirstOrderShownGetsItsReasons)
{
    // The session supplies the table that turns a reason code into its text. It is registered
    // before the opening, because the texts are looked up while the first order is being opened.
    auto view = std::make_shared<testsupport::FakeSessionView>();
    jsonio::ReadStatus status;
    view->config =
        AppConfig::fromMap(boost::json::parse(R"({"orderRejectionReasons":[{"id":"002","label":"Out of Stock items"}],)"
                                              R"("orderRefundReasons":[{"id":"003","label":"Late Delivery"}]})")
                               .as_object(),
                           status);
    // A table that was not read properly would leave the texts empty and make the checks below
    // fail for a misleading reason.
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session{view};
    Order rejected = orderIn(QStringLiteral("REJECTED_BY_ADMIN"));
    rejected.rejectionReasonCode = QStringLiteral("002");
    // Opened at once, before any view made the controller ready.
    open(rejected);
    // The order carries only the code 002; the text comes from the entry with that id in the
    // session's table.
    EXPECT_EQ(controller->rejectionReason.value(), QStringLiteral("Out of Stock items"));
    Order refunded = orderIn(QStringLiteral("REFUNDED"));
    refunded.refundReasonCode = QStringLiteral("003");
    // No refund record is found, so the reason can come only from the code on the order itself:
    // 003 gives "Late Delivery".
    backend.on("GET", "/api/v1/pos/orders/ord-7/refund",
               testsupport::ScriptedReply::json(404, areatest::refusal("REFUND_NOT_FOUND")));
    ASSERT_TRUE(testsupport::await(controller->initializeOrder(refunded)));
    EXPECT_EQ(controller->refundReason.value(), QStringLiteral("Late Delivery"));
    // The same controller now shows another order, so the reason of the rejected one has to be
    // gone.
    EXPECT_TRUE(controller->rejectionReason.value().isEmpty());
}

TEST_F(OrderDetailTest, RouteArgumentsOfTheWrongKindTakeTheirDefaults)
{
    // The arguments as a route hands them over, each value with its own type. A flag of another
    // type is not converted, the default stays: the text "false" leaves status changes on, and the
    // number 1 is not read as a flag either. The real flag for the download is taken over.
    fw::ArgMap arguments;
    arguments[QStringLiteral("order")] = orderIn(QStringLiteral("ACCEPTED"));
    arguments[QStringLiteral("enableStatusChange")] = QStringLiteral("false"); // a text, not a flag
    arguments[QStringLiteral("enableDownload")] = true;
    arguments[QStringLiteral("showCurrentState")] = 1;
    controller = std::make_shared<OrderDetailController>(OrderDetailController::Layout::Mobile, detailScreen, dialogs,
                                                         std::any(arguments));
    fw::Registry::instance().put(controller);
    // Called without an order, so the controller has to take the one from the route arguments.
    ASSERT_TRUE(testsupport::await(controller->initializeOrder()));
    EXPECT_EQ(controller->order.id, QStringLiteral("ord-7"));
    EXPECT_TRUE(controller->enableStatusChange);
    EXPECT_TRUE(controller->enableDownload);
    EXPECT_TRUE(controller->showCurrentState.value());
    // The serial number is filled up with zeros to six digits: 42 becomes 000042.
    EXPECT_EQ(controller->orderTitle.value(), QStringLiteral("Order # 000042"));
}

TEST_F(OrderDetailTest, CallButtonNeedsADialableNumber)
{
    // Spaces and dashes are dropped and a leading plus is kept. A text without digits, such as the
    // placeholder "----" or "call me", gives an empty result, which means there is nothing to
    // dial.
    const std::pair<const char*, const char*> rows[] = {
        {"+92 300 1234567", "+923001234567"}, {"0300-1234567", "03001234567"}, {"----", ""}, {"", ""}, {"call me", ""}};
    for (const auto& [given, dialable] : rows)
        EXPECT_EQ(OrderDetailController::dialablePhone(QString::fromUtf8(given)), QString::fromUtf8(dialable)) << given;
    Order order = orderIn(QStringLiteral("ACCEPTED"));
    order.receiverInfo.phoneNo.clear();
    open(order);
    // A missing number is shown as the placeholder. The button has to judge it by its digits,
    // since the text shown is not empty.
    EXPECT_EQ(controller->customerPhone.value(), QStringLiteral("----"));
    EXPECT_FALSE(controller->canCallCustomer());
    // Called directly although the button is not offered: the action checks the number itself and
    // passes nothing to the phone.
    controller->contactToCustomer();
    EXPECT_TRUE(dialogs->called.empty());
}

// ---- the refund section and the money rows ----

struct RefundSectionCase {
    const char* name;
    const char* state;
    const char* summary; // the order's refund summary
    const char* record;  // the refund record, or null
    // Whether the section appears at all. It can appear with a single head row and no amounts, as
    // the refunded order without any details shows.
    bool shown;
    std::vector<RefundSectionRow> head;
    std::vector<RefundSectionRow> amounts;
};

// Needs no back end and no controller, because the rows are worked out from the order and the
// record alone.
class RefundSectionRows : public testing::TestWithParam<RefundSectionCase> {
protected:
    // The rows' labels are texts of the language table: without it they read as their keys.
    void SetUp() override { l10n::installTranslations(); }
};

TEST_P(RefundSectionRows, ResolvesRecordOverOrder)
{
    const RefundSectionCase& c = GetParam();
    Order order = Order::empty();
    order.currentState = QString::fromLatin1(c.state);
    order.refundSummary = jsonio::JsonMap(boost::json::parse(c.summary).as_object());
    // Stays empty where the row has no record. That differs from a record without values: without
    // one, only the order's own summary is used.
    std::optional<RefundModel> record;
    if (c.record)
        record = RefundModel::fromMap(boost::json::parse(c.record).as_object());
    const RefundSection s = OrderRefundSummaryWidgets::resolve(order, record);
    EXPECT_EQ(s.shown, c.shown);
    // Lists are compared in order, so rows in the wrong place fail as well as wrong texts.
    EXPECT_EQ(s.headRows, c.head);
    EXPECT_EQ(s.amountRows, c.amounts);
}

// In the row with both sources the record's 150.5 is shown and not the order's 999, " Late " and "
// CASH " lose their spaces, and a payment due of 0 gets no row. An amount given as the text "150"
// becomes "Rs. 150.00", while "NaN" and "abc" give no row. A refunded order always has the
// section, with a dash for an unknown type.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefundSectionRows,
    testing::Values(
        RefundSectionCase{"RefundedWithNothingShowsTypeDash", "REFUNDED", "{}", nullptr, true, {{"Refund type", "\u2014"}}, {}},
        RefundSectionCase{"NotRefundedShowsNothing", "DELIVERED", "{}", nullptr, false, {}, {}},
        RefundSectionCase{"NumericTextCounts",
                          "DELIVERED",
                          R"({"type":"partial","netRefund":"150"})",
                          nullptr,
                          true,
                          {{"Refund type", "Partial refund"}},
                          {{"Net refund", "Rs. 150.00", true}}},
        RefundSectionCase{"UnparsableTextHidesTheRow",
                          "REFUNDED",
                          R"({"netRefund":"NaN","refundAmount":"abc"})",
                          nullptr,
                          true,
                          {{"Refund type", "\u2014"}},
                          {}},
        RefundSectionCase{"RecordWinsOverTheOrder",
                          "DELIVERED",
                          R"({"type":"full","netRefund":999})",
                          R"({"type":"with_add_items","reason":" Late ","refundAmount":200.5,"addOnAmount":50,"netRefund":150.5,)"
                          R"("customerPaymentDue":0,"customerPayment":{"method":" CASH "}})",
                          true,
                          {{"Refund type", "Refund with add-on items"}, {"Refund Reason", "Late"}},
                          {{"Refund amount", "Rs. 200.50"},
                           {"Add-on items", "Rs. 50.00"},
                           {"Net refund", "Rs. 150.50", true},
                           {"Customer payment method", "CASH"}}},
        RefundSectionCase{"MethodAloneIsNotShown",
                          "REFUNDED",
                          R"({"customerPayment":{"method":"CASH"}})",
                          nullptr,
                          true,
                          {{"Refund type", "\u2014"}},
                          {}}),
    [](const testing::TestParamInfo<RefundSectionCase>& info) { return std::string(info.param.name); });

TEST(OrderDetailMoney, LineAmountsAndSummaryRows)
{
    l10n::installTranslations();
    Product line;
    line.sellingPrice = 250;
    line.selectedQuantity = ObservableField<int64_t>(3);
    OptionGroup group;
    OptionItem paid;
    paid.name = QStringLiteral("Cheese");
    paid.price = 50;
    paid.quantity = 1;
    paid.isSelected = true;
    // Copied from the paid option and changed in one flag only, so the price of 50 stays. If the
    // free or the unavailable option were counted, the sum would show it.
    OptionItem free = paid;
    free.name = QStringLiteral("Napkins");
    free.isFree = true;
    OptionItem gone = paid;
    gone.name = QStringLiteral("Olives");
    gone.isAvailable = false;
    group.options = {paid, free, gone};
    line.selectedOptionGroups = {group};
    // The amount of a single unit: 250 for the product and 50 for the cheese. The quantity of 3 is
    // not multiplied in, and the free and the unavailable option add nothing.
    EXPECT_EQ(OrderDetailSharedWidgets::productOrderLineTotalAmount(line), 300);
    EXPECT_EQ(OrderDetailSharedWidgets::productOrderLineDisplayQuantity(line), 3);
    // The count is that of the whole line, one piece for each of the 3 units, while the price
    // remains that of one piece. The free option is listed without a price.
    EXPECT_EQ(OrderDetailSharedWidgets::selectedOptionBulletLine(paid, 3), QStringLiteral("\u2022 3x Cheese (Rs. 50)"));
    EXPECT_EQ(OrderDetailSharedWidgets::selectedOptionBulletLine(free, 3), QStringLiteral("\u2022 3x Napkins"));

    Product variant;
    // With no price on the product itself, the figures come from its variants: the quantity 2 is
    // that of the large one, and the unit price 400 is that of the small one.
    variant.sellingPrice = 0;
    CombinedVariant small, large;
    small.price = 400;
    large.price = 600;
    large.selectedQuantity = ObservableField<int64_t>(2);
    variant.variations.combinedVariants = {small, large};
    EXPECT_EQ(OrderDetailSharedWidgets::productOrderLineDisplayQuantity(variant), 2);
    EXPECT_EQ(OrderDetailSharedWidgets::productOrderLineUnitBasePrice(variant), 400);
    Deal deal;
    // A deal on which nothing is set still counts as one piece.
    EXPECT_EQ(OrderDetailSharedWidgets::productOrderLineDisplayQuantityDeal(deal), 1);

    Order order = Order::empty();
    order.id = QStringLiteral("o1");
    order.serialNo = 5;
    order.paymentType = QStringLiteral("PARTIAL");
    order.settlementAmount = 500;
    order.paymentMethod = QStringLiteral("CASH");
    order.deliveryType = QStringLiteral("HOME_DELIVERY");
    // The figures fit together: 1200 for the products, 150 delivery, 60 service and 192 tax make
    // 1602, and 192 is 16 percent of 1200. The total is set here and not worked out by the rows.
    order.cart.productsTotalAmount = 1200;
    order.cart.deliveryCharges = 150;
    order.cart.serviceChargeAmount = 60;
    order.cart.taxCalculatedAmount = 192;
    order.cart.salesTaxOnCash = Decimal::fromInt(16);
    order.cart.taxType = QStringLiteral("S");
    order.cart.cartGrandTotalAmount = 1602;
    order.cart.loyaltyPointsToRedeem = 30;
    OrderLoyaltyFigures loyalty{true, 12, 0, true};
    // The label for the service charge is handed in, so the row carries whatever text the caller
    // gives. The 12 points of the loyalty figures become "+12 pts", and the 30 from the cart
    // become "-30 pts".
    const auto rows = OrderDetailSharedWidgets::summaryRows(order, QStringLiteral("Service"), loyalty);
    std::vector<std::pair<QString, QString>> got;
    for (const auto& r : rows)
        got.emplace_back(r.label, r.value);
    // The loyalty row stands where the discount row stands in the plain list further down, and the
    // initial payment appears because the order is part-paid and has a serial number.
    const std::vector<std::pair<QString, QString>> want{
        {"Sub Total", "Rs. 1200"},  {"Initial Payment", "Rs. 500"}, {"Loyalty (30 pts)", "Rs. 0"}, {"Points earned", "+12 pts"},
        {"Points used", "-30 pts"}, {"Delivery", "Rs. 150"},        {"Service", "Rs. 60"},         {"Sales Tax", "192 (16%)"},
        {"Payment", "Cash"},        {"Total", "Rs. 1602"}};
    EXPECT_EQ(got, want);
    order.serialNo = -1; // an order not placed yet shows no initial payment
    // Both are needed for the plain list: no points are redeemed and no programme is running, so
    // the three rows about points go and the discount row comes back.
    order.cart.loyaltyPointsToRedeem = 0;
    loyalty.programEnabled = false;
    QStringList plain;
    for (const auto& r : OrderDetailSharedWidgets::summaryRows(order, QStringLiteral("Service"), loyalty))
        plain << r.label;
    EXPECT_EQ(plain, (QStringList{"Sub Total", "Discount", "Delivery", "Service", "Sales Tax", "Payment", "Total"}));
}

// Under "Payment" the detail goes straight to the total, whatever the back end recorded as handed
// over, given back or still owed: the order's detail has no rows for those.
TEST_F(OrderDetailTest, SummaryGoesFromThePaymentToTheTotal)
{
    struct Case {
        const char* name;
        // A piece of text from the middle of the order: it starts inside the payment object,
        // closes it, and adds the totals. It is not valid JSON by itself; the line that builds the
        // order supplies the beginning and the last brace.
        const char* record; // the payment status and the totals as the back end keeps them
        std::vector<std::pair<QString, QString>> want;
    };
    const Case cases[] = {
        {"more recorded as handed over than the total", R"("status":"paid"},"totals":{"total":2552,"paid":3000,"change":448})",
         {{"Payment", "Cash"}, {"Total", "Rs. 2552"}}},
        {"paid exactly", R"("status":"paid"},"totals":{"total":2552,"paid":2552,"change":0})",
         {{"Payment", "Cash"}, {"Total", "Rs. 2552"}}},
        {"paid below its total", R"("status":"paid"},"totals":{"total":3052,"paid":2552,"change":0})",
         {{"Payment", "Cash"}, {"Total", "Rs. 3052"}}},
        {"part-paid: shown as its initial payment only", R"("status":"partial"},"totals":{"total":2552,"paid":500,"change":0})",
         {{"Payment", "Cash"}, {"Total", "Rs. 2552"}}},
        {"nothing recorded", R"("status":"pending"},"totals":{"total":2552,"paid":0,"change":0})",
         {{"Payment", "Cash"}, {"Total", "Rs. 2552"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string json = std::string(R"({"id":"pos-1","orderNo":7,"payment":{"method":"CASH",)") + c.record + "}";
        auto parsed = jsonio::parseText(QByteArray::fromStdString(json));
        ASSERT_TRUE(parsed);
        // Goes through the same decoding and conversion as a reply from the back end, so a figure
        // picked up on the way there would show in the rows.
        const Order order = PosOrderWorkflowAdapter::toClientOrderPattern(PosPayload::decodeOrder(*parsed), Business::empty(BusinessConfigDefaults::builtIn()), User{});
        std::vector<std::pair<QString, QString>> got;
        bool fromPayment = false;
        for (const auto& r : OrderDetailSharedWidgets::summaryRows(order, QStringLiteral("Service"), OrderLoyaltyFigures{})) {
            // Turns true at the first "Payment" row and stays so, which keeps that row and
            // everything after it. Rows above it are ignored, and with them the initial payment of
            // the part-paid order.
            fromPayment = fromPayment || r.label == QLatin1String("Payment");
            if (fromPayment)
                got.emplace_back(r.label, r.value);
        }
        EXPECT_EQ(got, c.want);
    }
}

// ---- the customer's panel ----

TEST_F(OrderDetailTest, CustomerStatusCardSpeaksOfTheCodeAsStored)
{
    struct Row {
        const char* code;
        bool refunded;
        const char* label;
        char16_t icon;
        // A function and not a text, so the sentence is looked up when the row is checked.
        QString (*sentence)();
    };
    // The label, the icon and the sentence follow different rules. A refund changes only the
    // label: DELIVERED reads "Refunded" but keeps the delivered sentence. The label accepts other
    // spellings, while the icon and the sentence go by the exact code, so "delivered" is labelled
    // "Delivered" with the icon and sentence of a pending order.
    const Row rows[] = {
        {"DELIVERED", true, "Refunded", 0xe877, &TranslationKeys::textOrderStatusDescDelivered},
        {"HOME_DELIVERY", false, "On the way", 0xea72, &TranslationKeys::textOrderStatusDescOnTheWay},
        {"ASSIGNED_TO_DELIVERY_PERSON", false, "Assigned to Rider", 0xea72,
         &TranslationKeys::textOrderStatusDescAssignedForDelivery},
        {"POS_ACCEPTED", false, "Accepted", 0xef6e, &TranslationKeys::textOrderStatusDescPending},
        {"delivered", false, "Delivered", 0xef6e, &TranslationKeys::textOrderStatusDescPending},
        {"", false, "Pending", 0xef6e, &TranslationKeys::textOrderStatusDescPending},
    };
    for (const Row& r : rows) {
        Order order = Order::empty();
        order.currentState = QString::fromLatin1(r.code);
        // The refund is marked by its id; the state itself stays DELIVERED.
        if (r.refunded)
            order.refundId = QStringLiteral("ref-1");
        std::unique_ptr<OrderStatusDetailCard> card(OrderStatusDetailCard::forOrder(order));
        EXPECT_EQ(card->statusLabel(), QString::fromUtf8(r.label)) << r.code;
        EXPECT_EQ(OrderStatusDetailCard::iconForState(order.currentState), r.icon) << r.code;
        EXPECT_EQ(card->description(), r.sentence()) << r.code;
    }
}

namespace {
// The customer's side of the screen, with nothing opened for real: calls are noted, and the review
// flag decides whether the program has review screens.
struct CustomerScreen final : MyOrderDetailScreen {
    std::vector<QString> called;
    bool reviewScreens = true;
    QCoro::Task<void> openProductsToReview(Order) override { co_return; }
    // Answers true, as if the customer had finished the review.
    QCoro::Task<bool> openBusinessReview(Business, Order) override { co_return true; }
    void callPhone(QString number) override { called.push_back(number); }
    bool opensReviews(bool) const override { return reviewScreens; }
};
} // namespace

// A delivered order offers its review only where the review screen exists; without it the button
// is not shown at all (it would only say the screen is missing).
TEST_F(OrderDetailTest, CustomerIsOfferedAReviewOnlyWhereTheReviewScreenExists)
{
    // No reviews so far, so a missing button cannot be explained by the order being reviewed
    // already.
    backend.on("GET", "/api/v1/reviews", testsupport::ScriptedReply::json(200, areatest::envelope("[]")));
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "review screen" : "no review screen");
        auto screen = std::make_shared<CustomerScreen>();
        screen->reviewScreens = exists;
        auto panel = std::make_shared<MyOrderDetailWebRightPanelController>(screen);
        // Two panels of one type are registered in this test. The tag keeps them apart, so the
        // second does not take the place of the first.
        fw::Registry::instance().put(panel, {.tag = exists ? QStringLiteral("with") : QStringLiteral("without")});
        ASSERT_TRUE(testsupport::await(panel->initializeOrder(orderIn(QStringLiteral("DELIVERED")))));
        MyOrderDetailWebRightPanelView view(panel);
        QCoreApplication::processEvents();
        // The widget must not exist at all when there is no review screen; one that is merely
        // hidden would still be found and fail the check.
        EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("addReviewButton")) != nullptr, exists);
    }
}

// The customer's own order shows the whole delivery address: the floor and street given with the
// delivery details as well as the place on the map, each once and in that order.
TEST_F(OrderDetailTest, CustomerSeesTheWholeDeliveryAddress)
{
    backend.on("GET", "/api/v1/reviews", testsupport::ScriptedReply::json(200, areatest::envelope("[]")));
    const struct {
        const char* name;
        const char* floor;
        const char* street;
        const char* address;
        const char* shown; // nullptr: no address line
    } rows[] = {
        {"all three", "2nd floor", "Street 5", "House 12, F-7/2, Islamabad", "2nd floor, Street 5, House 12, F-7/2, Islamabad"},
        {"the map's place alone", "", " ", "House 12, F-7/2, Islamabad", "House 12, F-7/2, Islamabad"},
        {"a street that repeats the place", "", "House 12, F-7/2, Islamabad", "House 12, F-7/2, Islamabad",
         "House 12, F-7/2, Islamabad"},
        {"no address", "", "", "", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto screen = std::make_shared<CustomerScreen>();
        auto panel = std::make_shared<MyOrderDetailWebRightPanelController>(screen);
        fw::Registry::instance().put(panel, {.tag = QString::fromLatin1(row.name)});
        Order order = orderIn(QStringLiteral("PENDING"));
        order.shippingAddress.floor = QString::fromUtf8(row.floor);
        order.shippingAddress.street = QString::fromUtf8(row.street);
        order.shippingAddress.address = QString::fromUtf8(row.address);
        ASSERT_TRUE(testsupport::await(panel->initializeOrder(order)));
        MyOrderDetailWebRightPanelView view(panel);
        QCoreApplication::processEvents();
        auto* line = view.findChild<QLabel*>(QStringLiteral("myOrderShippingAddress"));
        // With all three parts empty the label is not created, so there is no empty line in the
        // panel.
        if (!row.shown) {
            EXPECT_EQ(line, nullptr);
            continue;
        }
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QString::fromUtf8(row.shown));
    }
}

TEST_F(OrderDetailTest, CustomerReviewButtonBelongsToTheOrderShown)
{
    // A setting of the whole program, not of this panel, which is why the last line of the test
    // switches it off again.
    AppSettings::enableBusinessLevelRating = true;
    Gate held;
    backend.onRequest("GET", "/api/v1/reviews", [&](const testsupport::RecordedRequest& r) {
        // Only the first order's look-up is held, and its answer holds a review. The second order
        // is told at once that it has none.
        if (r.target.find("ord-reviewed") != std::string::npos) {
            held.wait();
            return testsupport::ScriptedReply::json(200, areatest::envelope(R"([{"id":"rv1"}])"));
        }
        return testsupport::ScriptedReply::json(200, areatest::envelope("[]"));
    });
    auto screen = std::make_shared<CustomerScreen>();
    auto panel = std::make_shared<MyOrderDetailWebRightPanelController>(screen);
    fw::Registry::instance().put(panel);
    Order reviewed = orderIn(QStringLiteral("DELIVERED"));
    reviewed.id = QStringLiteral("ord-reviewed");
    Order fresh = orderIn(QStringLiteral("DELIVERED"));
    fresh.id = QStringLiteral("ord-fresh");
    fw::spawn(panel->initializeOrder(reviewed));
    // The look-up of the first order has to be at the server before the second order is shown,
    // otherwise no late reply would exist.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() == 1; }));
    ASSERT_TRUE(testsupport::await(panel->initializeOrder(fresh)));
    held.release();
    // Runs events for 200 milliseconds with a condition that is never met, so the late reply has
    // arrived by the time the button is checked.
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(200));
    // The first order's "already reviewed" answer came late: the second order's button stays on.
    EXPECT_TRUE(panel->canAddReview.value());
    AppSettings::enableBusinessLevelRating = false;
}

TEST_F(OrderDetailTest, CustomerCallsOnlyDialableNumbers)
{
    struct Row {
        const char* name;
        const char* reply; // of the rider's phone look-up
        const char* toast;
        const char* dialled;
    };
    // The placeholder is treated like an empty number: both give the toast and no call. A real
    // number loses its space before it is dialled, so "0300 7654321" goes out as "03007654321".
    const Row rows[] = {
        {"NoPhone", R"({"id":"r1","phoneNo":""})", "Rider phone number not available", nullptr},
        {"Placeholder", R"({"id":"r1","phoneNo":"----"})", "Rider phone number not available", nullptr},
        {"Dialled", R"({"id":"r1","phoneNo":"0300 7654321"})", nullptr, "03007654321"},
    };
    for (const Row& r : rows) {
        toasts.clear();
        // Scripted anew for each row on the same path, so the look-up made in this round gets this
        // row's answer.
        backend.on("GET", "/api/v1/users/r1/phone", testsupport::ScriptedReply::json(200, areatest::envelope(r.reply)));
        auto screen = std::make_shared<CustomerScreen>();
        auto panel = std::make_shared<MyOrderDetailWebRightPanelController>(screen);
        fw::Registry::instance().put(panel, {.tag = QString::fromLatin1(r.name)});
        Order order = orderIn(QStringLiteral("HOME_DELIVERY"));
        // The id is what the phone number is looked up by. The order itself carries no number for
        // the rider.
        order.deliveryPersonInfo.id = QStringLiteral("r1");
        ASSERT_TRUE(testsupport::await(panel->initializeOrder(order)));
        ASSERT_TRUE(testsupport::await(panel->contactToRider()));
        EXPECT_EQ(errorToasts(), r.toast ? QStringList{QString::fromUtf8(r.toast)} : QStringList{}) << r.name;
        EXPECT_EQ(screen->called, r.dialled ? std::vector<QString>{QString::fromLatin1(r.dialled)} : std::vector<QString>{})
            << r.name;
        // A restaurant with no number offers no call at all.
        EXPECT_FALSE(panel->canCallSeller());
    }
}

// ---- the panel follows the order's current state ----

namespace {

// The payment step as a user finishes it: it accepts the delivery and hands the order back
// delivered; each opening is counted.
struct DeliveringStep final : DeliveredOrderStep {
    int opened = 0;
    // The order arrives as a copy, so setting the state here does not touch the one shown. The
    // controller learns of the delivery only through the returned map, with the outcome under
    // "result" and the order under "order".
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order order) override
    {
        ++opened;
        order.currentState = QStringLiteral("DELIVERED");
        jsonio::Object result;
        result["result"] = true;
        result["order"] = order.toMap();
        co_return jsonio::JsonMap(std::move(result));
    }
    // No choice is made, so this question contributes no answer to the flow.
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool) override { co_return std::nullopt; }
    QCoro::Task<void> collectSplitPayments(QString, QString, QString) override { co_return; }
};

// Both parts count: the options may be filled while the bar is not in use, and then a user could
// not press them.
bool offersQuickTarget(const OrderDetailController& c, const QString& target)
{
    const auto& shown = c.quickStatusOptions.value();
    return c.useQuickActions.value()
        && std::any_of(shown.begin(), shown.end(), [&](const OrderStatusOption& o) { return o.changeStatusTo == target; });
}

} // namespace

// A button left from before an accepted change, or pressed again while the change is on its
// way, changes nothing more: the back end hears of the change once and it prints once.
TEST_F(OrderDetailTest, AStatusActionRunsOnceAndThePanelShowsTheNewStatussActions)
{
    // In flight: the kitchen's "Preparing", pressed again while its status call is held.
    Gate held;
    backend.onRequest("PUT", kStatusPath, [&](const testsupport::RecordedRequest&) {
        held.wait();
        return testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})"));
    });
    open(orderIn(QStringLiteral("ASSIGNED_TO_PREPARING")));
    ASSERT_TRUE(offersQuickTarget(*controller, QStringLiteral("PREPARING")));
    // A copy, because the controller replaces its list once the change is accepted. This is the
    // button as it was drawn before, and it is pressed again further down.
    OrderStatusOption preparing;
    for (const auto& o : controller->quickStatusOptions.value())
        if (o.changeStatusTo == QLatin1String("PREPARING"))
            preparing = o;
    const int revision = controller->timelineRevision.value();
    bool firstDone = false, secondDone = false;
    // A coroutine started from a lambda reads its captures from the lambda object and not from its
    // own frame. The object therefore has to outlive both runs, which it does because the test
    // waits for both before it goes on.
    const auto press = [this, preparing](bool& done) -> QCoro::Task<void> {
        co_await controller->handleQuickStatusOption(preparing);
        done = true;
    };
    fw::spawn(press(firstDone));
    // The first press has to be waiting at the server. Only then does the second one meet a change
    // that is under way.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("PUT", kStatusPath).size() == 1; }));
    fw::spawn(press(secondDone));
    held.release();
    // Both presses have to come to an end. The second may not hang just because it had nothing to
    // do.
    ASSERT_TRUE(testsupport::waitUntil([&] { return firstDone && secondDone; }));
    settle(false, revision);
    EXPECT_EQ(backend.requestsTo("PUT", kStatusPath).size(), 1u);
    EXPECT_EQ(receipts->printed, std::vector<QString>{QStringLiteral("kitchen")});
    EXPECT_EQ(controller->order.currentState, QStringLiteral("PREPARING"));
    // The new state's bar no longer offers the step that was just taken.
    EXPECT_FALSE(offersQuickTarget(*controller, QStringLiteral("PREPARING")));

    // After an accepted change: the old "Preparing" button pressed once more sends nothing.
    testsupport::await(controller->handleQuickStatusOption(preparing));
    settle(false, revision);
    // Still the one call from before. The option is checked against the state the order has now,
    // not the one it had when the button was drawn.
    EXPECT_EQ(backend.requestsTo("PUT", kStatusPath).size(), 1u);
    EXPECT_EQ(receipts->printed.size(), 1u);
}

// A delivered order offers the refund as its status action to the roles the status table gives it
// (the managers); an order refunded or cancelled offers nothing.
TEST_F(OrderDetailTest, ADeliveredOrdersOneActionIsTheRefundForTheRolesGivenIt)
{
    struct Case {
        const char* role;
        const char* state;
        bool offered;
    };
    const Case cases[] = {{"SUPER_ADMIN", "DELIVERED", true},
                          {"STORE_MANAGER", "DELIVERED", true},
                          {"ORDER_TAKER", "DELIVERED", false},
                          {"DELIVERY_PERSON", "DELIVERED", false},
                          {"SUPER_ADMIN", "REFUNDED", false},
                          {"SUPER_ADMIN", "REJECTED_BY_ADMIN", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.state);
        // Signed in before the order is opened, so the actions are worked out for this role.
        signIn(QString::fromLatin1(c.role));
        open(orderIn(QString::fromLatin1(c.state)));
        EXPECT_EQ(controller->showStatusChange.value(), c.offered);
        if (c.offered) {
            EXPECT_EQ(controller->statusButtonLabel.value(), TranslationKeys::textRefund());
        }
        // False in every row. Even where the refund is offered it is a single button and not an
        // entry in the quick bar.
        EXPECT_FALSE(controller->useQuickActions.value());
    }
    signIn(QStringLiteral("SUPER_ADMIN"));
}

TEST_F(OrderDetailTest, DeliveredCannotBePressedAgainOnceTheOrderIsDelivered)
{
    auto step = std::make_shared<DeliveringStep>();
    fw::Registry::instance().put<DeliveredOrderStep>(step);
    // The first status from which a super admin delivers a home delivery in one press.
    Order given = orderIn(QString(), QStringLiteral("HOME_DELIVERY"));
    // The starting state is looked up and not written down, so the test keeps working when the
    // table changes. Each candidate is opened with its own controller, and the loop stops while
    // the fitting one is still shown. If none fits, the assertion after the loop ends the test.
    for (const OrderStatusEntry& entry : OrderStatusOptionsResolver::entries()) {
        given.currentState = entry.status;
        open(given);
        if (offersQuickTarget(*controller, QStringLiteral("DELIVERED")))
            break;
    }
    ASSERT_TRUE(offersQuickTarget(*controller, QStringLiteral("DELIVERED")));
    // Kept as a copy, because the bar is empty once the order is delivered and the same button is
    // pressed again later.
    OrderStatusOption delivered;
    for (const auto& o : controller->quickStatusOptions.value())
        if (o.changeStatusTo == QLatin1String("DELIVERED"))
            delivered = o;
    // Taken just before the press, so the checks further down count only what the press itself
    // adds.
    const size_t runsBefore = detailScreen->receiptRuns.size();

    testsupport::await(controller->handleQuickStatusOption(delivered));
    settle(false, 0);
    // The payment step was opened once. It is also what delivers the order in this test, by
    // handing it back as DELIVERED.
    ASSERT_EQ(step->opened, 1);
    // The panel now shows the delivered order: no status is left to move to, and its one action
    // is the refund.
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->order.currentState == QLatin1String("DELIVERED"); }));
    EXPECT_TRUE(controller->showStatusChange.value());
    EXPECT_EQ(controller->statusButtonLabel.value(), TranslationKeys::textRefund());
    EXPECT_FALSE(controller->useQuickActions.value());
    EXPECT_TRUE(controller->quickStatusOptions.value().empty());
    // One more run of receipts, whatever it contains. What matters here is that the second press
    // below does not add another.
    EXPECT_EQ(detailScreen->receiptRuns.size(), runsBefore + 1);

    // The button from before the delivery, pressed again. Neither the payment step nor the
    // receipts may run a second time, since that would take a payment twice.
    testsupport::await(controller->handleQuickStatusOption(delivered));
    settle(false, 0);
    EXPECT_EQ(step->opened, 1);
    EXPECT_EQ(detailScreen->receiptRuns.size(), runsBefore + 1);
    fw::Registry::instance().remove<DeliveredOrderStep>();
}

// ---- catching up after the realtime channel was down ----

TEST_F(OrderDetailTest, TheShownOrderIsReadAgainWhenTheChannelIsBackAndAFailedReadKeepsItAsShown)
{
    auto channel = std::make_shared<testsupport::FakeRealtimeSource>();
    // Registered before the order is opened, so the controller can find the channel while it
    // opens.
    fw::Registry::instance().put<RealtimeEventSource>(channel);
    channel->establish();
    Order shownOrder = orderIn(QStringLiteral("ACCEPTED"));
    shownOrder.orderType = QStringLiteral("ONLINE");
    Order moved = shownOrder;
    moved.currentState = QStringLiteral("PREPARING");
    // Counted on the server's thread and read by the test, so it has to be atomic. It also chooses
    // the answer: the first read succeeds, all later ones fail.
    std::atomic<int> reads{0};
    backend.onRequest("GET", "/api/v1/workflow/orders/ord-7", [&](const testsupport::RecordedRequest&) {
        // The first read finds the order moved on while nobody heard of it; the second fails.
        if (++reads == 1)
            return testsupport::ScriptedReply::json(200, areatest::envelope(R"({"Order":)" + canonical(moved) + "}"));
        return testsupport::ScriptedReply::json(500, R"({"success":false,"error":{"message":"down"}})");
    });
    open(shownOrder);
    // The controller counts as ready once a view is attached and shown. The test waits for that
    // before it drops the channel.
    QWidget view;
    controller->attachView(&view);
    view.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->isReady(); }));
    EXPECT_EQ(reads.load(), 0) << "nothing is read again before the channel drops";

    // The pair of calls is a reconnection. The first connection, made before the order was opened,
    // led to no read, as the check above shows; coming back after a drop does.
    channel->drop();
    channel->establish();
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->order.currentState == QLatin1String("PREPARING"); }));
    EXPECT_EQ(controller->currentStatus, QStringLiteral("PREPARING"));
    // The order went through its text form and back, and the serial number shows that it arrived
    // whole and not just with a new state.
    EXPECT_EQ(controller->order.serialNo, 42);

    // Taken after the successful read. An unchanged number later means that the failed read did
    // not even redraw the order.
    const int shownRevision = controller->orderRevision.value();
    channel->drop();
    channel->establish();
    ASSERT_TRUE(testsupport::waitUntil([&] { return reads.load() >= 2; }));
    // The count goes up when the request reaches the server, before the answer is back. These
    // rounds give the failed answer time to be handled, so the checks below do not pass too early.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(controller->order.currentState, QStringLiteral("PREPARING"));
    EXPECT_EQ(controller->orderRevision.value(), shownRevision) << "a failed read shows nothing new";
    EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(u'|').toStdString();

    // The controller is closed first, while the channel is still registered, and only then is the
    // channel taken out of the registry.
    controller->close();
    fw::Registry::instance().remove<RealtimeEventSource>({}, fw::Registry::RemoveMode::Force);
}

} // namespace workflowtest
