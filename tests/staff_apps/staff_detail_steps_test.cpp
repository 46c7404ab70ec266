// A kitchen or rider step is asked once: while its question is open, a second tap (a "Reject"
// after "Start", a second "Accept Order") asks nothing and sends nothing, and the buttons are not
// drawn loading behind the question; once the question is answered "no", the next tap asks again. A step refused by the order's status asks nothing.
// The rider's packed-items check lists the cart's products, then its deals.
#include "app/modules/staff_apps/kitchen/preparing_order_detail_controller.h"
#include "app/modules/staff_apps/rider/rider_order_detail_controller.h"
#include "framework/completer.h"
#include "framework/route_context.h"

#include "framework/async.h"
#include "support/caught_toasts.h"
#include "support/fake_session_view.h"
#include "support/registered.h"

#include "app/base/json/json_read.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "support/async.h"
#include "support/program_probes.h"
#include "app/models/business.h"
#include "app/models/user.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// A screen for tests that are not about it: permission is given for each task, so a step that is
// refused is refused by the order's status, and the dialogs return at once without a choice.
struct NoScreen final : OrderWorkflowScreenPort {
    std::vector<jsonio::JsonMap> closed;
    bool hasTaskPermission(const QString&, const Business&) const override { return true; }
    QString taskRefusalText(const QString&, const Business&) const override { return {}; }
    void closeScreen(const jsonio::JsonMap& result) override { closed.push_back(result); }
    // nullopt is a payment step that was dismissed, which leaves the order as it is.
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order) override { co_return std::nullopt; }
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool) override { co_return std::nullopt; }
    QCoro::Task<void> printStatusReceipts(Order, QStringList, std::optional<bool>) override { co_return; }
    QCoro::Task<bool> printReceipt(ReceiptStation, Order) override { co_return false; }
    QCoro::Task<void> showSplitBillPaySheet(QString, QString, QString) override { co_return; }
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments) override { co_return false; }
    QString currentRoute() const override { return {}; }
    bool isLargeScreenBuild() const override { return false; }
};

// Every question stays open until the test answers it.
struct HeldQuestions final : StaffOrderQuestions {
    // Titles in the order asked; the list's length is how the tests see that a second tap asked
    // nothing.
    QStringList asked;
    std::vector<std::vector<PackedItemLine>> checks;
    // Holds the latest question alone: a new one replaces it, so a test answers each before the
    // next is asked.
    std::unique_ptr<fw::Completer<bool>> pending;
    // The texts are taken by value because the coroutine stays suspended after the caller's
    // arguments may be gone.
    QCoro::Task<bool> confirm(QString title, QString, QString) override
    {
        asked << title;
        // The completer is in place before the coroutine suspends, so answer() finds it once the
        // question is open. The completion is then kept in the coroutine's own frame, and the wait
        // does not go through pending.
        pending = std::make_unique<fw::Completer<bool>>();
        auto answer = pending->completion();
        co_return co_await answer;
    }
    QCoro::Task<bool> verifyPackedItems(std::vector<PackedItemLine> lines) override
    {
        // The check comes without a title, so this word stands for it in asked, while its lines go
        // to checks.
        asked << QStringLiteral("packed items");
        checks.push_back(lines);
        pending = std::make_unique<fw::Completer<bool>>();
        auto answer = pending->completion();
        co_return co_await answer;
    }
    void answer(bool yes)
    {
        // Catches an answer given with no question asked before the null pointer is used; the
        // assertion leaves this method, not the calling test. pending stays set after an answer,
        // so call this once for each question.
        ASSERT_TRUE(pending);
        pending->complete(yes);
    }
};

// The sender's id decides whose order it is: a session whose business has the same id makes it the
// rider's own restaurant's order, another id makes it a foreign one.
Order orderIn(const QString& state)
{
    Order o = Order::empty();
    o.id = QStringLiteral("on-1");
    o.currentState = state;
    o.senderInfo.id = QStringLiteral("biz-demo-001");
    return o;
}

// The screens the rider's detail opened, with their arguments.
struct DetailMapOpener final : StaffOrderOpener {
    // Route and arguments in the order opened; it stays empty when a stop is refused.
    std::vector<std::pair<QString, fw::ArgMap>> opened;
    QCoro::Task<std::any> openDetail(QString route, Order) override
    {
        opened.push_back({route, {}});
        co_return std::any();
    }
    QCoro::Task<std::any> openScreen(QString route, std::any arguments) override
    {
        // The pointer form of any_cast gives null for another type rather than throwing, so such a
        // call is recorded with an empty map and its arguments then show up as absent.
        const auto* map = std::any_cast<fw::ArgMap>(&arguments);
        opened.push_back({route, map ? *map : fw::ArgMap()});
        co_return std::any();
    }
    // Says yes to each route, so the lack of a screen is not what keeps the map from opening.
    bool hasScreen(const QString&) const override { return true; }
};

// Builds and starts a detail controller, with the order inside an argument map that is itself
// inside a std::any. The kitchen's controller takes no opener, so one passed for it is ignored.
template <typename Controller>
std::shared_ptr<Controller> detailFor(const Order& order, std::shared_ptr<HeldQuestions> questions,
                                      std::shared_ptr<DetailMapOpener> opener = std::make_shared<DetailMapOpener>())
{
    fw::ArgMap args{{QStringLiteral("order"), std::any(order)}};
    std::shared_ptr<Controller> c;
    // if constexpr drops the branch not taken; with a plain if both calls would have to compile,
    // and the two constructors differ in their arguments.
    if constexpr (std::is_same_v<Controller, RiderOrderDetailController>)
        c = std::make_shared<Controller>(std::make_shared<NoScreen>(), questions, std::any(args), opener);
    else
        c = std::make_shared<Controller>(std::make_shared<NoScreen>(), questions, std::any(args));
    c->start();
    return c;
}

// Runs the posted resumptions (a question answered resumes its asker from the event loop).
void settle()
{
    // Several rounds, because one resumption may post the next: an answer first resumes the
    // question's coroutine and then the step awaiting it. The number of rounds is fixed, so a
    // question left open does not hang the test.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// isActionBusy stays false while the question is open, so it cannot be what holds back the second
// tap. The controller needs a separate guard from the moment it asks, released again on "no".
TEST(KitchenDetailSteps, ASecondTapWhileTheFirstIsAskedDoesNothing)
{
    auto questions = std::make_shared<HeldQuestions>();
    auto c = detailFor<PreparingOrderDetailController>(orderIn(QStringLiteral("ASSIGNED_TO_PREPARING")), questions);
    // The step is not waited for: it stays suspended at its question while the test goes on
    // tapping.
    fw::spawn(c->acceptOrder());
    settle();
    EXPECT_FALSE(c->isActionBusy.value()) << "the buttons do not spin behind the question";
    // Both kinds of tap are tried, the other step and the same one, since the guard has to be
    // shared between the steps and not kept for each.
    fw::spawn(c->rejectOrder());
    fw::spawn(c->acceptOrder());
    settle();
    EXPECT_EQ(questions->asked, QStringList{QStringLiteral("Start Preparing")});
    questions->answer(false);
    settle();
    EXPECT_FALSE(c->isActionBusy.value());
    // The "no" left the order in ASSIGNED_TO_PREPARING, where rejecting is allowed, so its
    // question appearing now proves that the guard was released.
    fw::spawn(c->rejectOrder());
    settle();
    EXPECT_EQ(questions->asked, (QStringList{QStringLiteral("Start Preparing"), QStringLiteral("Reject Order")}));
    questions->answer(false);
    settle();
    // Completion is refused on an order not yet started: no question.
    fw::spawn(c->completePreparation());
    settle();
    // Still the two questions from before: the status is checked ahead of asking.
    EXPECT_EQ(questions->asked.size(), 2);
    EXPECT_FALSE(c->isActionBusy.value());
}

// Each rider step, its question open: nothing drawn loading, no second question from any tap,
// and the step offered again once the question is answered "no".
TEST(RiderDetailSteps, WhileAStepsQuestionIsOpenTheButtonsDoNotSpinAndNoOtherStepIsAsked)
{
    Product burger;
    burger.productName = QStringLiteral("Burger");
    burger.selectedQuantity = ObservableField<int64_t>(1);
    Order withLines = orderIn(QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"));
    // A cart with a line in it makes acceptOrder ask for the packed items instead of the plain
    // "Accept Order".
    withLines.cart.productsList = {burger};
    using Step = QCoro::Task<void> (RiderOrderDetailController::*)();
    struct Row {
        const char* what;
        Order order;
        // A pointer to the controller's method, so that one loop can run the different steps.
        Step step;
        const char* question;
    };
    // Each order is in a state that allows its step; in another the status would refuse it and
    // there would be no question to tap behind.
    const Row rows[] = {
        {"accept, lines to check", withLines, &RiderOrderDetailController::acceptOrder, "packed items"},
        {"accept, no lines", orderIn(QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON")), &RiderOrderDetailController::acceptOrder,
         "Accept Order"},
        {"reject", orderIn(QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON")), &RiderOrderDetailController::rejectOrder,
         "Reject Order"},
        {"delivered", orderIn(QStringLiteral("HOME_DELIVERY")), &RiderOrderDetailController::markAsDelivered,
         "Mark as Delivered"},
    };
    for (const Row& row : rows) {
        auto questions = std::make_shared<HeldQuestions>();
        auto c = detailFor<RiderOrderDetailController>(row.order, questions);
        // shared_ptr has no ->* operator, so the method pointers are called through the raw
        // pointer; c keeps the object alive meanwhile.
        RiderOrderDetailController* raw = c.get();
        fw::spawn((raw->*row.step)());
        settle();
        ASSERT_EQ(questions->asked, QStringList{QString::fromLatin1(row.question)}) << row.what;
        EXPECT_FALSE(c->isActionBusy.value()) << row.what;
        // The step already asked is among the three, so at least one tap here is held back by the
        // open question and not by the order's status.
        for (Step other : {&RiderOrderDetailController::acceptOrder, &RiderOrderDetailController::rejectOrder,
                           &RiderOrderDetailController::markAsDelivered})
            fw::spawn((raw->*other)());
        settle();
        EXPECT_EQ(questions->asked.size(), 1) << row.what << ": a tap behind the open question asked again";
        questions->answer(false);
        settle();
        EXPECT_FALSE(c->isActionBusy.value()) << row.what;
        fw::spawn((raw->*row.step)());
        settle();
        EXPECT_EQ(questions->asked.size(), 2) << row.what << ": not offered again after \"no\"";
        // Answers the second question as well, so the step is not left waiting when the row's
        // objects go.
        questions->answer(false);
        settle();
    }
}

// The delivered payment step, held open until the test answers it.
struct HeldDeliveryScreen final : OrderWorkflowScreenPort {
    std::vector<jsonio::JsonMap> closed;
    // Counts the openings of the payment step; a tap that got past the guard would raise it.
    int paymentSteps = 0;
    // Completed with nullopt for a dismissed step, or with a map whose "result" is true for a
    // confirmed payment.
    std::unique_ptr<fw::Completer<std::optional<jsonio::JsonMap>>> pending;
    bool hasTaskPermission(const QString&, const Business&) const override { return true; }
    QString taskRefusalText(const QString&, const Business&) const override { return {}; }
    void closeScreen(const jsonio::JsonMap& result) override { closed.push_back(result); }
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order) override
    {
        ++paymentSteps;
        // As with the questions, the completer must exist before the wait begins, so that the test
        // can reach it.
        pending = std::make_unique<fw::Completer<std::optional<jsonio::JsonMap>>>();
        auto answer = pending->completion();
        co_return co_await answer;
    }
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool) override { co_return std::nullopt; }
    QCoro::Task<void> printStatusReceipts(Order, QStringList, std::optional<bool>) override { co_return; }
    QCoro::Task<bool> printReceipt(ReceiptStation, Order) override { co_return false; }
    QCoro::Task<void> showSplitBillPaySheet(QString, QString, QString) override { co_return; }
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments) override { co_return false; }
    QString currentRoute() const override { return {}; }
    bool isLargeScreenBuild() const override { return false; }
};

// "Mark as Delivered" confirmed opens the payment step: behind it the button does not spin and
// a second tap opens nothing; dismissed, the order stays and the step is offered again; answered,
// the detail closes with the change.
TEST(RiderDetailSteps, BehindTheOpenPaymentStepTheButtonDoesNotSpinAndASecondTapOpensNothing)
{
    // Clears the storage state an earlier test may have left, as the init below opens it in this
    // test's own directory.
    HiveServiceProbe::reset();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared ahead of closing, as dir is: locals are destroyed in reverse, so the cleanup below
    // runs while the store and the directory still exist.
    InMemorySecureStore secure;
    auto opened = testsupport::await(HiveService::init({&secure, dir.path(), nullptr}));
    ASSERT_TRUE(opened && opened->ok);
    Session::resetForTests();
    // A destructor does the cleanup because a failed ASSERT returns from the test early;
    // statements at its end would then be skipped, and the next test would find this one's
    // business and storage.
    struct Closing {
        ~Closing()
        {
            BusinessContext::instance().businessesAgainstUser.clear();
            HiveServiceProbe::reset();
        }
    } closing;
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    // The id equals the sender's id from orderIn, which makes this the business the order belongs
    // to.
    Business home = Business::empty(BusinessConfigDefaults::builtIn());
    home.id = QStringLiteral("biz-demo-001");
    session->business = home;
    // The business goes both into the session view and into the shared context; closing clears the
    // context's list again.
    BusinessContext::instance().businessesAgainstUser = {home};
    User rider;
    rider.id = QStringLiteral("usr-rider-005");
    rider.role = QStringLiteral("DELIVERY_PERSON");
    session->user = rider;
    // The rider too is set in two places, the registered view and the static Session, so both name
    // the same user.
    Session::storeLoggedInUser(rider);
    Order order = orderIn(QStringLiteral("HOME_DELIVERY"));
    // The order is assigned to the logged-in rider by id, so it is this rider's own delivery.
    order.deliveryPersonInfo.id = rider.id;
    auto screen = std::make_shared<HeldDeliveryScreen>();
    auto questions = std::make_shared<HeldQuestions>();
    fw::ArgMap args{{QStringLiteral("order"), std::any(order)}};
    // Built here and not through detailFor, whose screen answers the payment step at once and
    // could not hold it open.
    auto c = std::make_shared<RiderOrderDetailController>(screen, questions, std::any(args),
                                                          std::make_shared<DetailMapOpener>());
    c->start();
    // Collects the toasts so that a failed assertion can print what the controller said.
    testsupport::CaughtToasts toasts;

    fw::spawn(c->markAsDelivered());
    settle();
    // "Yes" leads from the question to the payment step, which then stays open until its own
    // completer is answered.
    questions->answer(true);
    settle();
    ASSERT_EQ(screen->paymentSteps, 1) << toasts.said();
    EXPECT_FALSE(c->isActionBusy.value()) << "the button spins behind the payment step";
    // The question has its answer by now, so the guard must last through the payment step and not
    // end with the question.
    fw::spawn(c->markAsDelivered());
    settle();
    EXPECT_EQ(questions->asked.size(), 1);
    EXPECT_EQ(screen->paymentSteps, 1);

    // Dismissing is no change: the detail stays open, the order keeps its status, and the guard is
    // released for the next tap.
    screen->pending->complete(std::nullopt);
    settle();
    EXPECT_FALSE(c->isActionBusy.value());
    EXPECT_TRUE(screen->closed.empty());
    EXPECT_EQ(c->order.currentState, QStringLiteral("HOME_DELIVERY"));
    fw::spawn(c->markAsDelivered());
    settle();
    ASSERT_EQ(questions->asked.size(), 2) << "not offered again after the step was dismissed";
    questions->answer(true);
    settle();
    ASSERT_EQ(screen->paymentSteps, 2);
    EXPECT_FALSE(c->isActionBusy.value());
    boost::json::object confirmed;
    // With this entry, the wait that ended in nothing above goes on to the change of status.
    confirmed["result"] = true;
    screen->pending->complete(jsonio::JsonMap(std::move(confirmed)));
    settle();
    ASSERT_EQ(screen->closed.size(), 1u) << toasts.said();
    // Whoever opened the detail learns of the change from this entry in the result it closes with.
    EXPECT_TRUE(jsonio::readExactlyTrue(jsonio::find(screen->closed.front().get(), "statusChanged")));
    EXPECT_FALSE(c->isActionBusy.value());
}

// The three questions a screen can put to the controller are checked without running a step, so no
// question is asked and nothing is sent.
TEST(KitchenDetailSteps, EachStatusOffersOnlyItsOwnSteps)
{
    struct Row {
        const char* state;
        // Covers accepting and rejecting together, as both are offered in the same state.
        bool start;
        bool complete;
    };
    // No row has both flags set, and the last three offer nothing: an order already completed,
    // rejected or delivered cannot be taken up again.
    const Row rows[] = {{"ASSIGNED_TO_PREPARING", true, false},
                        {"PREPARING", false, true},
                        {"PREPARING_COMPLETED", false, false},
                        {"REJECTED_BY_PREPARING", false, false},
                        {"DELIVERED", false, false}};
    for (const Row& r : rows) {
        auto c =
            detailFor<PreparingOrderDetailController>(orderIn(QString::fromLatin1(r.state)), std::make_shared<HeldQuestions>());
        EXPECT_EQ(c->canAcceptOrder(), r.start) << r.state;
        EXPECT_EQ(c->canRejectOrder(), r.start) << r.state;
        EXPECT_EQ(c->canCompletePreparation(), r.complete) << r.state;
    }
}

TEST(RiderDetailSteps, TheCheckListsProductsThenDealsAndIsAskedOnce)
{
    Order order = orderIn(QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"));
    Product burger;
    burger.productName = QStringLiteral("Burger");
    burger.selectedQuantity = ObservableField<int64_t>(2);
    Product fries;
    fries.productName = QStringLiteral("Fries");
    fries.selectedQuantity = ObservableField<int64_t>(1);
    Deal deal;
    deal.name = QStringLiteral("Family Deal");
    deal.selectedQuantity = ObservableField<int64_t>(1);
    // The deals are set before the products here, so the order in the list must come from the
    // controller.
    order.cart.dealsList = {deal};
    order.cart.productsList = {burger, fries};
    auto questions = std::make_shared<HeldQuestions>();
    auto c = detailFor<RiderOrderDetailController>(order, questions);
    fw::spawn(c->acceptOrder());
    // No turn of the event loop lies between the two taps, and still one check is asked.
    fw::spawn(c->acceptOrder());
    settle();
    ASSERT_EQ(questions->checks.size(), 1u);
    QStringList lines;
    for (const PackedItemLine& l : questions->checks.front())
        lines << QStringLiteral("%1 × %2").arg(l.quantity).arg(l.name);
    EXPECT_EQ(lines, (QStringList{"2 × Burger", "1 × Fries", "1 × Family Deal"}));
    questions->answer(false);
    settle();
    EXPECT_FALSE(c->isActionBusy.value());

    // No lines: a plain question instead of the check; delivery only once out for delivery.
    auto empty = detailFor<RiderOrderDetailController>(orderIn(QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON")), questions);
    fw::spawn(empty->acceptOrder());
    settle();
    // The questions are shared with the first controller, so the earlier check is still in the
    // list and the latest title is read from its end.
    EXPECT_EQ(questions->asked.back(), QStringLiteral("Accept Order"));
    questions->answer(false);
    settle();
    // The order is not out for delivery, so this tap adds no title and the last one stays "Accept
    // Order".
    fw::spawn(empty->markAsDelivered());
    settle();
    EXPECT_EQ(questions->asked.back(), QStringLiteral("Accept Order"));
    auto out = detailFor<RiderOrderDetailController>(orderIn(QStringLiteral("HOME_DELIVERY")), questions);
    EXPECT_TRUE(out->canMarkDelivered());
    EXPECT_FALSE(out->canAcceptOrder());
    EXPECT_FALSE(out->isDelivered());
}

// The two stops of a delivery: the map opens over the detail with the stop's title, its address
// in one line with no empty part, and its point only when both halves are there; the order's id
// goes along (and so its position is published) only while the order is the rider's to deliver.
// A stop without an address, or a customer without a number, is refused with its toast.
TEST(RiderDetailPlaces, EachStopOpensTheMapWithItsArgumentsOrSaysWhatIsMissing)
{
    // An absent key gets a marker of its own, so it cannot be taken for an empty text. A value
    // that is not a QString throws in any_cast and fails the test.
    const auto textOf = [](const fw::ArgMap& map, const char* key) {
        auto it = map.find(QString::fromLatin1(key));
        return it == map.end() ? QStringLiteral("<absent>") : std::any_cast<QString>(it->second);
    };
    struct Row {
        const char* name;
        QString state;
        QString address, city, latitude, longitude;
        QString senderAddress;
        bool toRestaurant;
        // When set, the stop is refused and the fields after it are not compared.
        QString toast;
        QString title, joined, lat, lng, orderId;
    };
    const QString absent = QStringLiteral("<absent>");
    // A latitude alone gives neither coordinate, so the map falls back on the address instead of
    // half a point. An address of spaces counts as missing even though the city and the point are
    // there. The order's id goes along in HOME_DELIVERY and ASSIGNED_TO_DELIVERY_PERSON and is
    // left out in DELIVERED.
    const Row rows[] = {
        {"out for delivery, with a point",
         "HOME_DELIVERY",
         "12 Canal Road",
         "Lahore",
         "31.52",
         "74.35",
         {},
         false,
         {},
         "Customer",
         "12 Canal Road, Lahore",
         "31.52",
         "74.35",
         "on-1"},
        {"given to the rider, a latitude only",
         "ASSIGNED_TO_DELIVERY_PERSON",
         "12 Canal Road",
         "",
         "31.52",
         "",
         {},
         false,
         {},
         "Customer",
         "12 Canal Road",
         absent,
         absent,
         "on-1"},
        {"delivered: the map, but nothing published",
         "DELIVERED",
         "12 Canal Road",
         "Lahore",
         "",
         "",
         {},
         false,
         {},
         "Customer",
         "12 Canal Road, Lahore",
         absent,
         absent,
         absent},
        {"no delivery address",
         "HOME_DELIVERY",
         "  ",
         "Lahore",
         "31.52",
         "74.35",
         {},
         false,
         "Customer address not available",
         {},
         {},
         {},
         {},
         {}},
        {"the restaurant from the order's sender",
         "HOME_DELIVERY",
         "",
         "",
         "",
         "",
         "1 Mall Road",
         true,
         {},
         "Restaurant",
         "1 Mall Road",
         absent,
         absent,
         "on-1"},
        {"a restaurant without an address",
         "HOME_DELIVERY",
         "",
         "",
         "",
         "",
         "",
         true,
         "Restaurant address not available",
         {},
         {},
         {},
         {},
         {}},
    };
    // The rider's own business is not the one that sent these orders: its address is not the pickup.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    // Its id differs from the orders' sender, so the restaurant has to come from senderInfo. If
    // the ids were not compared, "99 Elsewhere Street" would turn up in the restaurant row.
    Business elsewhere = Business::empty(BusinessConfigDefaults::builtIn());
    elsewhere.id = QStringLiteral("biz-other");
    elsewhere.addressInfo.address = QStringLiteral("99 Elsewhere Street");
    session->business = elsewhere;
    for (const Row& row : rows) {
        Order order = orderIn(row.state);
        order.shippingAddress.address = row.address;
        order.shippingAddress.city = row.city;
        order.shippingAddress.latitude = row.latitude;
        order.shippingAddress.longitude = row.longitude;
        order.senderInfo.address = row.senderAddress;
        // A new opener for each row, so the count of one below cannot include an earlier row's
        // opening.
        auto opener = std::make_shared<DetailMapOpener>();
        auto c = detailFor<RiderOrderDetailController>(order, std::make_shared<HeldQuestions>(), opener);
        testsupport::CaughtToasts toasts;
        if (row.toRestaurant)
            c->navigateToRestaurant();
        else
            c->navigateToCustomer();
        settle();
        if (!row.toast.isEmpty()) {
            EXPECT_EQ(toasts.caught, QStringList{row.toast}) << row.name;
            // The toast takes the map's place: a refused stop must not open it as well.
            EXPECT_TRUE(opener->opened.empty()) << row.name;
            continue;
        }
        EXPECT_TRUE(toasts.caught.isEmpty()) << row.name << ": " << toasts.said();
        ASSERT_EQ(opener->opened.size(), 1u) << row.name;
        const auto& [route, args] = opener->opened.front();
        EXPECT_EQ(route, QStringLiteral("/app/rider/in-app-map")) << row.name;
        EXPECT_EQ(textOf(args, "destinationTitle"), row.title) << row.name;
        EXPECT_EQ(textOf(args, "destinationAddress"), row.joined) << row.name;
        EXPECT_EQ(textOf(args, "destinationLat"), row.lat) << row.name;
        EXPECT_EQ(textOf(args, "destinationLng"), row.lng) << row.name;
        // The map publishes the rider's position for the order id it is given, so a delivered
        // order must arrive without one.
        EXPECT_EQ(textOf(args, "orderId"), row.orderId) << row.name;
    }

    // The pickup of an order of the rider's own business is that business, with its point.
    Business home = elsewhere;
    // Now the id matches the order's sender, so the pickup's address and point are read from the
    // business itself.
    home.id = QStringLiteral("biz-demo-001");
    home.addressInfo.address = QStringLiteral("7 Food Street");
    home.addressInfo.cityName = QStringLiteral("Lahore");
    home.addressInfo.countryName = QStringLiteral("Pakistan");
    home.addressInfo.latitude = QStringLiteral("31.58");
    home.addressInfo.longitude = QStringLiteral("74.31");
    session->business = home;
    {
        auto opener = std::make_shared<DetailMapOpener>();
        auto own = detailFor<RiderOrderDetailController>(orderIn(QStringLiteral("HOME_DELIVERY")),
                                                         std::make_shared<HeldQuestions>(), opener);
        own->navigateToRestaurant();
        settle();
        ASSERT_EQ(opener->opened.size(), 1u);
        const fw::ArgMap& args = opener->opened.front().second;
        // Street, city and country are joined by a comma and a space, in that order.
        EXPECT_EQ(textOf(args, "destinationAddress"), QStringLiteral("7 Food Street, Lahore, Pakistan"));
        EXPECT_EQ(textOf(args, "destinationLat"), QStringLiteral("31.58"));
        EXPECT_EQ(textOf(args, "destinationLng"), QStringLiteral("74.31"));
    }

    Order silent = orderIn(QStringLiteral("HOME_DELIVERY"));
    // Spaces alone count as no number, so a field that is filled but blank is refused like an
    // empty one.
    silent.shippingAddress.contactNo = QStringLiteral("   ");
    auto c = detailFor<RiderOrderDetailController>(silent, std::make_shared<HeldQuestions>());
    testsupport::CaughtToasts toasts;
    // The toast is there when the call returns, so no settle() is needed before the check.
    c->callCustomer();
    EXPECT_EQ(toasts.caught, QStringList{QStringLiteral("Customer phone number not available")});
}

} // namespace
