// The phone's refund wizard and its home, against a gateway the test answers: the wizard starts
// as a whole refund of the order it was handed, refuses one already refunded, and sends what its
// steps chose; the home lists the deliverable-and-unrefunded orders by channel and delivery type,
// newest first, and its search finds an order by its number in every way it is written.
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/models/product.h"
#include "app/core/storage/hive_service.h"
#include "app/modules/refund/shared/refund_in_flight.h"
#include "app/modules/refund/manage_home_s1/refund_manage_home_s1_controller.h"
#include "app/modules/refund/shared/controllers/refund_wizard_controller.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/route_context.h"
#include "support/async.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

namespace {

// Stands in for the server. A test fills the answers before it calls the wizard or the home, and
// reads afterwards what was asked for. The two completers let a test stop a call halfway: the call
// is logged first and then waits, so the test can look at the state in between.
class AnsweringGateway final : public RefundGateway {
public:
    std::map<QString, jsonio::Object> records;
    std::vector<Order> listed;
    bool listFails = false; // the orders cannot be read
    std::vector<QString> read;
    std::vector<PosRefundRequest> sent;
    // While set, a refund waits for the test to answer it.
    std::optional<fw::Completer<bool>> held;
    // While set, an order's read waits for the test to answer it.
    std::optional<fw::Completer<bool>> heldReads;

    QCoro::Task<std::optional<jsonio::Object>> posOrder(QString orderId, bool) override
    {
        // Logged before the wait, so a read that is still held already counts. The record is
        // looked up after the wait, and an id without a record gives nullopt, as an order that
        // could not be read.
        read.push_back(orderId);
        if (heldReads) {
            // The value passed to complete() is thrown away: true and false both just let the read
            // go on. The optional stays set once answered, so it is the completer, not this flag,
            // that decides whether a later read has to wait.
            auto answer = heldReads->completion();
            (void)co_await answer;
        }
        auto it = records.find(orderId);
        if (it == records.end())
            co_return std::nullopt;
        co_return it->second;
    }
    // Finds nothing for an online order, so a wizard test that needs lines has to hand over an
    // order whose record posOrder can find.
    QCoro::Task<std::optional<jsonio::Object>> onlineOrder(QString, QString, bool) override { co_return std::nullopt; }
    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> processRefund(PosRefundRequest request) override
    {
        // Stored before the wait for the same reason as a read: a test that sees one entry here
        // knows the request is out and not yet answered. The request is moved in, so tests inspect
        // this stored one.
        sent.push_back(std::move(request));
        if (held) {
            auto answer = held->completion();
            (void)co_await answer;
        }
        // The answer is a success with type "partial" whatever was asked, even for a refund with
        // add-on items. Tests of the type must therefore look at the stored request, not at this
        // reply.
        co_return remote::ApiResult<jsonio::JsonMap>::success(jsonio::JsonMap(jsonio::Object{{"type", "partial"}}));
    }
    QCoro::Task<std::optional<std::vector<Order>>> deskOrders(QString, QString) override
    {
        // nullopt means the read failed, while an empty list means there are no orders. The home
        // has to tell these two apart, so the flag must not be replaced by clearing the list.
        if (listFails)
            co_return std::nullopt;
        co_return listed;
    }
    QCoro::Task<std::optional<RefundModel>> refundOf(QString) override { co_return std::nullopt; }
};

// Answers each dialog at once from its fields, without waiting for a person, and counts what was
// shown. A test sets the answer before the call that opens the dialog.
class CountingDialogs final : public RefundDialogs {
public:
    int errors = 0;
    int successes = 0;
    // The add-on picker: what it was handed each time, and what it gives back (none: cancelled).
    std::vector<std::vector<Product>> handed;
    std::optional<std::vector<Product>> picked;
    // The answer to "remove this item?"; how often it was asked.
    bool yes = true;
    int asked = 0;
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        // Counted before the answer is given, so a declined question counts as well: one no
        // followed by one yes leaves the count at 2.
        ++asked;
        co_return yes;
    }
    QCoro::Task<std::optional<std::vector<Product>>> pickAddOns(std::vector<Product> previous, Business) override
    {
        // One entry per opening, in order: handed[0] is what the first opening received, handed[1]
        // the second. A cancelled opening is recorded too.
        handed.push_back(std::move(previous));
        // A copy: the answer stays for the next opening.
        co_return std::optional<std::vector<Product>>(picked);
    }
    QCoro::Task<void> error(QString, QString, QString) override
    {
        ++errors;
        co_return;
    }
    QCoro::Task<void> success(QString, QString) override
    {
        ++successes;
        co_return;
    }
};

// Builds an order whose id follows from its number: 7 gives "pos-7", also used as the source id.
// No time is set, so orders made here differ in age by their number alone. The sender is biz-1,
// the same business that the stored record names.
Order wzOrder(int64_t number, const QString& type, const QString& delivery, const QString& state)
{
    Order o = Order::empty();
    o.id = QStringLiteral("pos-%1").arg(number);
    o.sourceOrderId = o.id;
    o.serialNo = number;
    o.orderType = type;
    o.deliveryType = delivery;
    o.currentState = state;
    o.senderInfo.id = QStringLiteral("biz-1");
    return o;
}

// Two burgers at 650 and a tea at 150.
jsonio::Object wzRecord(const QString& id)
{
    // The order of these lines matters: tests reach them by position, 0 for the burger and 1 for
    // the tea. The whole comes to 2 x 650 + 1 x 150 = 1450, the figure a whole refund must show.
    boost::json::array lines{
        {{"productId", "burger"}, {"name", "Burger"}, {"qty", 2}, {"sellingPrice", 650}, {"lineTotal", 1300}},
        {{"productId", "tea"}, {"name", "Tea"}, {"qty", 1}, {"sellingPrice", 150}, {"lineTotal", 150}}};
    // The id follows the order but orderNo is 7 for each record, so a test that checks the number
    // has to use order 7, as the one about the note on the disk does.
    return boost::json::object{{"id", id.toStdString()}, {"businessId", "biz-1"}, {"orderNo", 7}, {"lines", lines}};
}

// Packs the order the way a page receives its route arguments. Without an origin the key is left
// out altogether, not set to an empty text, which is how the fallback route gets tested.
std::any wzArguments(const Order& order, std::optional<QString> origin)
{
    fw::ArgMap map;
    map[QStringLiteral("order")] = order;
    map[QStringLiteral("orderId")] = order.id;
    map[QStringLiteral("businessId")] = order.senderInfo.id;
    if (origin)
        map[QStringLiteral("originRoute")] = *origin;
    return std::any(map);
}

// Keeps the order of the list, so comparing its result checks the sorting as well as which orders
// are shown.
std::vector<int64_t> numbersOf(const std::vector<Order>& orders)
{
    std::vector<int64_t> out;
    for (const Order& o : orders)
        out.push_back(o.serialNo);
    return out;
}

// The signed-in member is read from the program's box, opened in a folder of the test's own.
class RefundWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The box has to be open before the sign-in, which stores the user in it. If opening
        // fails, the fatal assertion ends SetUp and the test body is not run.
        ASSERT_TRUE(testsupport::openTestBox(m_store, m_dir.path() + QStringLiteral("/appdata")));
        signInAs(QStringLiteral("SYSTEM_ADMIN"));
    }
    // Runs before the fixture's members are destroyed, so the shared service lets go of its box
    // while the folder and the secure store still exist. It also keeps one test's sign-in from
    // reaching the next.
    void TearDown() override { HiveServiceProbe::reset(); }

    // May be called again inside a test to change the role; the later user replaces the
    // administrator from SetUp. Do it before the wizard or home is used. The id usr-1 is what a
    // sent refund must name as the one who processed it.
    static void signInAs(const QString& role)
    {
        User user = User::empty();
        user.id = QStringLiteral("usr-1");
        user.name = QStringLiteral("Sana");
        user.role = role;
        ASSERT_TRUE(Session::storeLoggedInUser(user));
        // Signed in on the business's profile, not the personal one.
        SharedPrefQuery::setDefaultState(SharedPrefQuery::kBusiness);
    }

    // googletest builds a new fixture for each test, so logs and counters start empty there.
    // Within one test they are shared by all the wizards it creates and keep adding up.
    std::shared_ptr<AnsweringGateway> gateway = std::make_shared<AnsweringGateway>();
    std::shared_ptr<CountingDialogs> dialogs = std::make_shared<CountingDialogs>();

private:
    // Declared ahead of the store, so it is destroyed after it; the folder and its files are
    // removed last.
    QTemporaryDir m_dir;
    InMemorySecureStore m_store;
};

} // namespace

TEST_F(RefundWizard, StartsAsAWholeRefundOfTheHandedOrderAndReturnsWhereItWasOpened)
{
    struct Case {
        std::optional<QString> origin;
        QString expected;
    };
    // The first case hands over a route and expects it back; the second hands over none and
    // expects the refund home. Both must start the same whole refund, so the checks below run for
    // each.
    for (const Case& k : {Case{QStringLiteral("/app/order/details"), QStringLiteral("/app/order/details")},
                          Case{std::nullopt, QStringLiteral("/refunds/manage-home")}}) {
        const Order order = wzOrder(7, QStringLiteral("OFFLINE"), QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED"));
        gateway->records[order.id] = wzRecord(order.id);
        auto wizard = std::make_shared<RefundWizardController>(gateway, dialogs, nullptr, wzArguments(order, k.origin));
        (void)testsupport::await(wizard->ensureInitializedFromArguments());
        EXPECT_TRUE(wizard->isInitialized);
        EXPECT_EQ(wizard->originRoute, k.expected);
        ASSERT_EQ(wizard->lineStates.value().size(), 2u);
        for (const RefundLineState& l : wizard->lineStates.value()) {
            EXPECT_TRUE(l.selected) << l.productId.toStdString();
            EXPECT_EQ(l.refundQty, l.orderedQty) << l.productId.toStdString();
            EXPECT_EQ(l.disposition, QStringLiteral("inventory"));
        }
        EXPECT_EQ(wizard->refundTotalAmount.value(), Decimal::fromInt(1450));
        // With no add-on items there is nothing to set against the refund, so the net amount
        // equals the total: 1450 in both.
        EXPECT_EQ(wizard->netRefundAmount.value(), Decimal::fromInt(1450));
        EXPECT_FALSE(wizard->isLoading.value());
        EXPECT_EQ(wizard->resolveApiOrderId(), order.id);
    }
}

// The type is picked on the first step while the order's lines still load: the lines arrive as
// that type starts them, not as a whole refund.
TEST_F(RefundWizard, ATypePickedWhileTheLinesLoadIsKept)
{
    const Order order = wzOrder(7, QStringLiteral("OFFLINE"), QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED"));
    gateway->records[order.id] = wzRecord(order.id);
    // Must be set before the wizard starts. Otherwise the read would be answered straight away and
    // there would be no loading phase in which to pick a type.
    gateway->heldReads.emplace();
    auto wizard = std::make_shared<RefundWizardController>(gateway, dialogs, nullptr, wzArguments(order, std::nullopt));
    // Spawned rather than awaited: awaiting would wait for a read that this same test answers
    // further down, and it would not get there. The check that follows relies on the start having
    // run as far as the held read.
    fw::spawn(wizard->ensureInitializedFromArguments(), QStringLiteral("start"));
    ASSERT_TRUE(wizard->isLoading.value());
    wizard->selectRefundType(RefundFlowLogic::kPartial);
    gateway->heldReads->complete(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return wizard->isInitialized; }));
    ASSERT_EQ(wizard->lineStates.value().size(), 2u);
    EXPECT_EQ(wizard->refundType.value(), RefundFlowLogic::kPartial);
    for (const RefundLineState& l : wizard->lineStates.value())
        EXPECT_FALSE(l.isActive()) << l.productId.toStdString();
    // Whole lines would give 1450 here. Zero shows that the late record was laid out for a partial
    // refund, with nothing chosen yet.
    EXPECT_EQ(wizard->refundTotalAmount.value(), Decimal());
}

TEST_F(RefundWizard, AnOrderAlreadyRefundedIsNotStarted)
{
    // Written in mixed case here, while the home's test uses capitals; the refusal has to hold for
    // this spelling too.
    const Order order = wzOrder(9, QStringLiteral("OFFLINE"), QStringLiteral("TAKE_AWAY"), QStringLiteral("Refunded"));
    // The record is there to be found, so the empty results below come from the refusal and not
    // from a read that had nothing to return.
    gateway->records[order.id] = wzRecord(order.id);
    auto wizard = std::make_shared<RefundWizardController>(gateway, dialogs, nullptr, wzArguments(order, std::nullopt));
    (void)testsupport::await(wizard->ensureInitializedFromArguments());
    EXPECT_FALSE(wizard->isInitialized);
    EXPECT_TRUE(wizard->lineStates.value().empty());
    EXPECT_TRUE(gateway->read.empty()) << "nothing is read for an order that cannot be refunded";
}

TEST_F(RefundWizard, WithoutTheRefundRightNothingIsLoadedOrSent)
{
    // Takes the place of the administrator from SetUp before the wizard exists, so both the start
    // and the later press run under this role.
    signInAs(QStringLiteral("CUSTOMER"));
    const Order order = wzOrder(7, QStringLiteral("OFFLINE"), QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED"));
    gateway->records[order.id] = wzRecord(order.id);
    auto wizard = std::make_shared<RefundWizardController>(gateway, dialogs, nullptr, wzArguments(order, std::nullopt));
    (void)testsupport::await(wizard->ensureInitializedFromArguments());
    EXPECT_FALSE(wizard->isInitialized);
    EXPECT_TRUE(gateway->read.empty());
    // A form filled in all the same is refused at the press.
    wizard->order = order;
    // Fills the form directly, because the refused start left it empty. Together with the order
    // and the reason this makes the refund complete.
    wizard->applyOrderData(wzRecord(order.id), RefundFlowLogic::kFull);
    wizard->selectReason(QStringLiteral("Other"));
    // No value means no complaint. This has to hold first: with an incomplete form the empty send
    // log below would say nothing about the missing right.
    ASSERT_FALSE(wizard->validateBeforeSubmit().has_value());
    (void)testsupport::await(wizard->confirmRefund());
    EXPECT_TRUE(gateway->sent.empty());
    EXPECT_EQ(dialogs->successes, 0);
}

// The steps' choices reach the request: a partial refund of one burger of two into waste, the
// tea left out, the reason and the trimmed notes; confirmed twice, sent once per press that was
// not already running, and "Refund processed" shown for it.
TEST_F(RefundWizard, ConfirmSendsWhatTheStepsChose)
{
    const Order order = wzOrder(7, QStringLiteral("OFFLINE"), QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED"));
    gateway->records[order.id] = wzRecord(order.id);
    auto wizard = std::make_shared<RefundWizardController>(gateway, dialogs, nullptr, wzArguments(order, std::nullopt));
    (void)testsupport::await(wizard->ensureInitializedFromArguments());
    wizard->selectRefundType(RefundFlowLogic::kPartial);
    EXPECT_EQ(wizard->refundTotalAmount.value(), Decimal()) << "a partial refund starts with nothing chosen";
    wizard->selectReason(QStringLiteral("Damaged item"));
    wizard->notes.input(QStringLiteral("  cold  "));
    // Switching a line on in a partial refund begins at one unit, not at the two that were
    // ordered, which gives the 650 checked below rather than 1300.
    wizard->toggleLine(0, true);
    wizard->setLineDisposition(0, QStringLiteral("waste"));
    EXPECT_EQ(wizard->refundTotalAmount.value(), Decimal::fromInt(650));

    // Keeps the first press unanswered while the second arrives. Answered at once, the first could
    // be over by then, and a second request would be allowed.
    gateway->held.emplace();
    fw::spawn(wizard->confirmRefund(), QStringLiteral("first press"));
    fw::spawn(wizard->confirmRefund(), QStringLiteral("second press"));
    // That a second request does not come cannot be waited for, so the event loop gets a few turns
    // in which it could show up. The count is checked at the end.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(wizard->isSubmitting.value());
    gateway->held->complete(true);
    // Waits for both signs, as the test does not depend on which comes first: the submitting flag
    // falling or the success dialog being counted.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !wizard->isSubmitting.value() && dialogs->successes > 0; }));
    ASSERT_EQ(gateway->sent.size(), 1u);
    const PosRefundRequest& r = gateway->sent[0];
    EXPECT_EQ(r.orderId, order.id);
    EXPECT_EQ(r.businessId, QStringLiteral("biz-1"));
    EXPECT_EQ(r.type, QStringLiteral("partial"));
    EXPECT_EQ(r.reason, QStringLiteral("Damaged item"));
    EXPECT_EQ(r.notes, QStringLiteral("cold"));
    ASSERT_EQ(r.refundLines.size(), 1u);
    EXPECT_EQ(r.refundLines[0].productId, QStringLiteral("burger"));
    EXPECT_EQ(r.refundLines[0].qty, Decimal::fromInt(1));
    EXPECT_EQ(r.refundLines[0].disposition, QStringLiteral("waste"));
    // The whole returned quantity is booked as waste: one unit returned with disposition "waste"
    // gives a waste quantity of 1, equal to the line's quantity.
    EXPECT_EQ(r.refundLines[0].wasteQty, Decimal::fromInt(1));
    EXPECT_EQ(r.processedBy.get().at("id").as_string(), "usr-1");
    EXPECT_EQ(dialogs->successes, 1);
}

// The refund is noted on the disk before its request leaves, and crossed out once its answer is
// handled: a program killed in between finds the note on its next start.
TEST_F(RefundWizard, ARefundIsNotedWhileItIsSentAndCrossedOutOnceAnswered)
{
    const Order order = wzOrder(7, QStringLiteral("OFFLINE"), QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED"));
    gateway->records[order.id] = wzRecord(order.id);
    auto wizard = std::make_shared<RefundWizardController>(gateway, dialogs, nullptr, wzArguments(order, std::nullopt));
    (void)testsupport::await(wizard->ensureInitializedFromArguments());
    // The wizard already starts as a whole refund, so a reason is all that is chosen here before
    // the press.
    wizard->selectReason(QStringLiteral("Late delivery"));
    EXPECT_FALSE(refund_in_flight::pending().has_value()) << "nothing noted before Confirm";

    gateway->held.emplace();
    fw::spawn(wizard->confirmRefund(), QStringLiteral("press"));
    // Once the gateway has logged the request it is out but held, which is the moment a program
    // could be killed. The note is read then, before any answer exists.
    ASSERT_TRUE(testsupport::waitUntil([&] { return gateway->sent.size() == 1; }));
    const std::optional<RefundInFlight> noted = refund_in_flight::pending();
    ASSERT_TRUE(noted.has_value()) << "noted while the request is out";
    EXPECT_EQ(noted->orderId, order.id);
    EXPECT_EQ(noted->businessId, QStringLiteral("biz-1"));
    EXPECT_EQ(noted->orderNo, 7);
    gateway->held->complete(true);
    // The note is checked as soon as submitting has ended, so it must be gone by then and not at
    // some later point.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !wizard->isSubmitting.value(); }));
    EXPECT_FALSE(refund_in_flight::pending().has_value()) << "crossed out once answered";
}

TEST_F(RefundWizard, ContinueOfTheTypeStepNeedsAReasonAndAnOrder)
{
    // Empty arguments leave the wizard without an order. A reason is picked all the same, so that
    // the missing order is what stops the step.
    auto none = std::make_shared<RefundWizardController>(gateway, dialogs, nullptr, std::any());
    (void)testsupport::await(none->ensureInitializedFromArguments());
    none->selectReason(QStringLiteral("Other"));
    (void)testsupport::await(none->proceedFromTypeStep());
    EXPECT_TRUE(gateway->read.empty()) << "without an order nothing is read";

    const Order order = wzOrder(7, QStringLiteral("OFFLINE"), QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED"));
    gateway->records[order.id] = wzRecord(order.id);
    // Also started without arguments and not initialized; the order is put in by hand. No lines
    // are held yet, so the step itself has to load them.
    auto wizard = std::make_shared<RefundWizardController>(gateway, dialogs, nullptr, std::any());
    wizard->order = order;
    (void)testsupport::await(wizard->proceedFromTypeStep());
    EXPECT_TRUE(wizard->lineStates.value().empty()) << "without a reason the step stays and loads nothing";
    wizard->selectReason(QStringLiteral("Other"));
    (void)testsupport::await(wizard->proceedFromTypeStep());
    EXPECT_EQ(wizard->lineStates.value().size(), 2u) << "the lines load when none were held";
}

TEST_F(RefundWizard, TheHomeListsRefundableOrdersByChannelAndDeliveryTypeNewestFirst)
{
    signInAs(QStringLiteral("STORE_MANAGER"));
    const QString pos = QStringLiteral("OFFLINE");
    const QString online = QStringLiteral("ONLINE");
    const QString delivered = QStringLiteral("DELIVERED");
    // Deliberately out of order, with 199 last. Newest first must give 199, 5, 3; comparing the
    // numbers as text would put 199 behind the others. Order 6 is refunded and 7 still being
    // prepared, so neither may appear under any tab.
    gateway->listed = {wzOrder(3, pos, QStringLiteral("TAKE_AWAY"), delivered),
                       wzOrder(5, pos, QStringLiteral("TAKE_AWAY"), delivered),
                       wzOrder(4, pos, QStringLiteral("IN_STORE"), delivered),
                       wzOrder(6, pos, QStringLiteral("TAKE_AWAY"), QStringLiteral("REFUNDED")),
                       wzOrder(7, pos, QStringLiteral("TAKE_AWAY"), QStringLiteral("PREPARING")),
                       wzOrder(8, online, QStringLiteral("HOME_DELIVERY"), delivered),
                       wzOrder(199, pos, QStringLiteral("TAKE_AWAY"), delivered)};
    auto owned = std::make_shared<RefundManageHomeS1Controller>(gateway, nullptr);
    RefundManageHomeS1Controller& home = *owned;
    (void)testsupport::await(home.fetchAllOrders());
    ASSERT_FALSE(home.tabs.value().empty());
    EXPECT_EQ(home.selectedTab.value(), home.tabs.value().front().value);

    struct Case {
        QString channel;
        QString tab;
        std::vector<int64_t> shown;
    };
    // One home goes through all the cases, so their order counts: the last one of each channel
    // leaves its tab behind, HOME_DELIVERY for OFFLINE and TAKE_AWAY for ONLINE. The checks after
    // the loop depend on this.
    for (const Case& k : {Case{pos, QStringLiteral("TAKE_AWAY"), {199, 5, 3}}, Case{pos, QStringLiteral("IN_STORE"), {4}},
                          Case{pos, QStringLiteral("HOME_DELIVERY"), {}}, Case{online, QStringLiteral("HOME_DELIVERY"), {8}},
                          Case{online, QStringLiteral("TAKE_AWAY"), {}}}) {
        // The channel goes first, because changing it brings back that channel's own tab; the
        // click then opens the one this case wants.
        home.changeSelectedType(k.channel);
        home.handleClick(k.tab);
        EXPECT_EQ(numbersOf(home.orders.value()), k.shown) << k.channel.toStdString() << " " << k.tab.toStdString();
    }
    // Each channel comes back to the tab it was left on.
    home.changeSelectedType(pos);
    EXPECT_EQ(home.selectedTab.value(), QStringLiteral("HOME_DELIVERY"));
    home.changeSelectedType(online);
    EXPECT_EQ(home.selectedTab.value(), QStringLiteral("TAKE_AWAY"));
}

// A list that cannot be read says so instead of "No Record Found", and keeps what it showed;
// the next good read clears the failure.
TEST_F(RefundWizard, TheHomeTellsAFailedReadAndKeepsItsOrders)
{
    signInAs(QStringLiteral("STORE_MANAGER"));
    auto owned = std::make_shared<RefundManageHomeS1Controller>(gateway, nullptr);
    RefundManageHomeS1Controller& home = *owned;
    const QString failed = QStringLiteral("Something went wrong. Please try again.");

    // Fails before anything was ever shown, so the empty list that results has to come with the
    // error text to be told from a home without orders.
    gateway->listFails = true;
    (void)testsupport::await(home.fetchAllOrders());
    EXPECT_FALSE(home.isLoading.value());
    EXPECT_EQ(home.loadError.value(), failed) << "a first read that fails is no empty list";
    EXPECT_TRUE(home.orders.value().empty());

    gateway->listFails = false;
    gateway->listed = {wzOrder(5, QStringLiteral("OFFLINE"), QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED"))};
    (void)testsupport::await(home.fetchAllOrders());
    EXPECT_TRUE(home.loadError.value().isEmpty());
    ASSERT_EQ(numbersOf(home.orders.value()), std::vector<int64_t>{5});

    // Now there is something to lose: order 5 is on the screen, and the failed read must set the
    // error without clearing it.
    gateway->listFails = true;
    (void)testsupport::await(home.fetchAllOrders());
    EXPECT_EQ(home.loadError.value(), failed);
    EXPECT_EQ(numbersOf(home.orders.value()), std::vector<int64_t>{5}) << "what was shown stays";
}

TEST_F(RefundWizard, TheHomeSearchFindsAnOrderByItsNumberWrittenAnyWay)
{
    const QString pos = QStringLiteral("OFFLINE");
    // Chosen so that a part of a number can match: "99" sits at the end of 199 and at the start of
    // 990. No number contains a 7, which gives the query without a result.
    gateway->listed = {wzOrder(45, pos, QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED")),
                       wzOrder(199, pos, QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED")),
                       wzOrder(990, pos, QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED")),
                       wzOrder(12, pos, QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED"))};
    signInAs(QStringLiteral("STORE_MANAGER"));
    auto owned = std::make_shared<RefundManageHomeS1Controller>(gateway, nullptr);
    RefundManageHomeS1Controller& home = *owned;
    (void)testsupport::await(home.fetchAllOrders());
    home.handleClick(QStringLiteral("TAKE_AWAY"));
    struct Case {
        QString query;
        std::vector<int64_t> shown;
    };
    // Leading zeros and the number sign do not count: "#000045" finds 45. Each query searches the
    // whole tab, not the previous result; otherwise "99" would find nothing after "#000045". The
    // empty query brings all four back, newest first.
    for (const Case& k :
         {Case{QStringLiteral("#000045"), {45}}, Case{QStringLiteral("99"), {990, 199}}, Case{QStringLiteral("000012"), {12}},
          Case{QStringLiteral("7"), {}}, Case{QString(), {990, 199, 45, 12}}}) {
        home.filterList(k.query);
        EXPECT_EQ(numbersOf(home.orders.value()), k.shown) << k.query.toStdString();
    }
    // Leaves a filter in place that matches one order, so that the four shown after the click
    // prove it was dropped, even though the same tab was already open.
    home.filterList(QStringLiteral("45"));
    home.handleClick(QStringLiteral("TAKE_AWAY"));
    EXPECT_EQ(home.orders.value().size(), 4u) << "a tab opened again shows all of its orders";
}

namespace {

// Builds a product as the picker returns it, with its quantity already chosen. An option, when
// given, becomes a single selected item in one group; that choice is what sets two lines of the
// same product apart. The name is "Kabab" whatever the id.
Product wzPicked(const QString& id, int64_t price, int64_t qty, const QString& option = {})
{
    Product p = Product::empty();
    p.id = id;
    p.productName = QStringLiteral("Kabab");
    p.sellingPrice = price;
    p.selectedQuantity.set(qty);
    if (!option.isEmpty()) {
        OptionGroup g;
        g.id = QStringLiteral("g-1");
        OptionItem o;
        o.id = option;
        o.name = option;
        o.productId = QStringLiteral("prd-") + option;
        o.quantity = 1;
        o.isSelected = true;
        g.options = {o};
        p.selectedOptionGroups = {g};
    }
    return p;
}

} // namespace

// A refund with add-on items: the picker's choice becomes the add-on lines, they are set against
// the refund, and when they cost more the customer pays the rest by the method chosen. The request
// carries the add-ons and the payment; the picker is handed back its own choice when it opens again.
TEST_F(RefundWizard, AddOnItemsAreSetAgainstTheRefundAndTheCustomerPaysTheRest)
{
    // Opening the picker involves a business, so a default one is stored first, with the same id
    // as the order's sender.
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-1");
    ASSERT_TRUE(SharedPrefQuery::storeDefaultBusiness(business));
    const Order order = wzOrder(7, QStringLiteral("OFFLINE"), QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED"));
    gateway->records[order.id] = wzRecord(order.id);
    auto wizard = std::make_shared<RefundWizardController>(gateway, dialogs, nullptr, wzArguments(order, std::nullopt));
    (void)testsupport::await(wizard->ensureInitializedFromArguments());
    // The type comes before the line: picking a type lays the lines out anew, so a burger switched
    // on earlier would not stay as chosen.
    wizard->selectRefundType(RefundFlowLogic::kWithAddItems);
    wizard->selectReason(QStringLiteral("Wrong product delivered"));
    wizard->toggleLine(0, true); // one burger, 650

    dialogs->picked = std::vector<Product>{wzPicked(QStringLiteral("kabab"), 500, 1, QStringLiteral("raita")),
                                           wzPicked(QStringLiteral("kabab"), 500, 1, QStringLiteral("salad"))};
    (void)testsupport::await(wizard->openAddOnCatalogPicker());
    ASSERT_EQ(wizard->addOnItems.value().size(), 2u) << "the same product with other options is another line";
    wizard->incrementAddOnQty(1);
    EXPECT_EQ(wizard->addOnItems.value()[0].qty, Decimal::fromInt(1)) << "plus raises the line tapped, not its twin";
    EXPECT_EQ(wizard->addOnItems.value()[1].qty, Decimal::fromInt(2));
    // One at 500 and two at 500 make 1500. Against the 650 for the burger the customer owes 1500 -
    // 650 = 850, and the net refund stops at zero instead of going negative.
    EXPECT_EQ(wizard->addOnTotalAmount.value(), Decimal::fromInt(1500));
    EXPECT_EQ(wizard->customerPaysAmount.value(), Decimal::fromInt(850));
    EXPECT_EQ(wizard->netRefundAmount.value(), Decimal());

    // Opening the picker again hands it back what it gave, options and all, at today's quantity.
    dialogs->picked.reset();
    (void)testsupport::await(wizard->openAddOnCatalogPicker());
    ASSERT_EQ(dialogs->handed.size(), 2u);
    // Entry 1 is the second opening. Its quantity of 2 comes from the plus pressed after picking,
    // since the picker itself had returned 1.
    ASSERT_EQ(dialogs->handed[1].size(), 2u);
    EXPECT_EQ(dialogs->handed[1][1].selectedOptionGroups.size(), 1u);
    EXPECT_EQ(dialogs->handed[1][1].selectedQuantity.value(), 2);
    EXPECT_EQ(wizard->addOnItems.value().size(), 2u) << "a cancelled picker leaves the lines";

    // Without a way to pay the rest nothing is sent; then by card.
    wizard->setCustomerPaymentMethod(QStringLiteral("  "));
    // A method made of blanks counts as none, so the 850 still has no way to be paid and the check
    // answers with this message.
    EXPECT_EQ(wizard->validateBeforeSubmit(), QStringLiteral("Select how the customer will pay the remaining amount."));
    wizard->paymentChoice.input(QStringLiteral("CREDIT_CARD"));
    EXPECT_EQ(wizard->customerPaymentMethod.value(), QStringLiteral("CREDIT_CARD"));
    (void)testsupport::await(wizard->confirmRefund());
    ASSERT_EQ(gateway->sent.size(), 1u);
    const PosRefundRequest& r = gateway->sent[0];
    EXPECT_EQ(r.type, QStringLiteral("with_add_items"));
    ASSERT_EQ(r.addOnLines.size(), 2u);
    EXPECT_EQ(r.addOnLines[1].productId, QStringLiteral("kabab"));
    EXPECT_EQ(r.addOnLines[1].qty, Decimal::fromInt(2));
    EXPECT_EQ(r.addOnLines[1].lineTotal, Decimal::fromInt(1000));
    // Compared as exact text, so the payment may carry the method and nothing else; an added field
    // such as an amount would fail here.
    EXPECT_EQ(boost::json::serialize(r.customerPayment.get()), R"({"method":"CREDIT_CARD"})");
}

// Another type drops the add-on items, so neither they nor a payment for them are sent; a line
// goes at one unit on the step's minus, and on the desk's delete only once it was confirmed.
TEST_F(RefundWizard, AnotherTypeDropsTheAddOnsAndRemovingOneAsksFirst)
{
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-1");
    ASSERT_TRUE(SharedPrefQuery::storeDefaultBusiness(business));
    const Order order = wzOrder(7, QStringLiteral("OFFLINE"), QStringLiteral("TAKE_AWAY"), QStringLiteral("DELIVERED"));
    gateway->records[order.id] = wzRecord(order.id);
    auto wizard = std::make_shared<RefundWizardController>(gateway, dialogs, nullptr, wzArguments(order, std::nullopt));
    (void)testsupport::await(wizard->ensureInitializedFromArguments());
    wizard->selectRefundType(RefundFlowLogic::kWithAddItems);
    // The kabab has two units and the tea one. Once the kabab is removed, the tea moves up to
    // position 0 and stands at the single unit that the minus test needs.
    dialogs->picked = std::vector<Product>{wzPicked(QStringLiteral("kabab"), 500, 2), wzPicked(QStringLiteral("tea"), 150, 1)};
    (void)testsupport::await(wizard->openAddOnCatalogPicker());
    ASSERT_EQ(wizard->addOnItems.value().size(), 2u);

    dialogs->yes = false;
    (void)testsupport::await(wizard->confirmRemoveAddOnItem(0));
    EXPECT_EQ(wizard->addOnItems.value().size(), 2u) << "kept when the question is declined";
    dialogs->yes = true;
    (void)testsupport::await(wizard->confirmRemoveAddOnItem(0));
    ASSERT_EQ(wizard->addOnItems.value().size(), 1u);
    EXPECT_EQ(dialogs->asked, 2);
    wizard->decrementAddOnQty(0);
    EXPECT_TRUE(wizard->addOnItems.value().empty()) << "minus at one unit removes the line at once";
    EXPECT_EQ(wizard->addOnTotalAmount.value(), Decimal());

    (void)testsupport::await(wizard->openAddOnCatalogPicker());
    // The picker's answer is still set, so opening it again fills the lines. Without them the
    // change of type below would have nothing to drop.
    ASSERT_FALSE(wizard->addOnItems.value().empty());
    wizard->selectRefundType(RefundFlowLogic::kPartial);
    EXPECT_TRUE(wizard->addOnItems.value().empty());
    wizard->selectReason(QStringLiteral("Other"));
    // A partial refund starts with no line chosen, so the tea is switched on to give the request
    // something to refund.
    wizard->toggleLine(1, true);
    (void)testsupport::await(wizard->confirmRefund());
    ASSERT_EQ(gateway->sent.size(), 1u);
    EXPECT_TRUE(gateway->sent[0].addOnLines.empty());
    EXPECT_TRUE(gateway->sent[0].customerPayment.empty());
}
