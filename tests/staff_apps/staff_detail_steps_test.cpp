// A kitchen or rider step is asked once: while its question is open, a second tap (a "Reject"
// after "Start", a second "Accept Order") asks nothing and sends nothing; once the question is
// answered "no", the next tap asks again. A step refused by the order's status asks nothing.
// The rider's packed-items check lists the cart's products, then its deals.
#include "app/modules/staff_apps/kitchen/preparing_order_detail_controller.h"
#include "app/modules/staff_apps/rider/rider_order_detail_controller.h"
#include "framework/completer.h"
#include "framework/route_context.h"

#include "framework/async.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

namespace {

struct NoScreen final : OrderWorkflowScreenPort {
    std::vector<jsonio::JsonMap> closed;
    bool hasTaskPermission(const QString&, const Business&) const override { return true; }
    QString taskRefusalText(const QString&, const Business&) const override { return {}; }
    void closeScreen(const jsonio::JsonMap& result) override { closed.push_back(result); }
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
    QStringList asked;
    std::vector<std::vector<PackedItemLine>> checks;
    std::unique_ptr<fw::Completer<bool>> pending;
    QCoro::Task<bool> confirm(QString title, QString, QString) override
    {
        asked << title;
        pending = std::make_unique<fw::Completer<bool>>();
        auto answer = pending->completion();
        co_return co_await answer;
    }
    QCoro::Task<bool> verifyPackedItems(std::vector<PackedItemLine> lines) override
    {
        asked << QStringLiteral("packed items");
        checks.push_back(lines);
        pending = std::make_unique<fw::Completer<bool>>();
        auto answer = pending->completion();
        co_return co_await answer;
    }
    void answer(bool yes)
    {
        ASSERT_TRUE(pending);
        pending->complete(yes);
    }
};

Order orderIn(const QString& state)
{
    Order o = Order::empty();
    o.id = QStringLiteral("on-1");
    o.currentState = state;
    o.senderInfo.id = QStringLiteral("biz-demo-001");
    return o;
}

template <typename Controller>
std::shared_ptr<Controller> detailFor(const Order& order, std::shared_ptr<HeldQuestions> questions)
{
    fw::ArgMap args{{QStringLiteral("order"), std::any(order)}};
    auto c = std::make_shared<Controller>(std::make_shared<NoScreen>(), questions, std::any(args));
    c->start();
    return c;
}

// Runs the posted resumptions (a question answered resumes its asker from the event loop).
void settle()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

TEST(KitchenDetailSteps, ASecondTapWhileTheFirstIsAskedDoesNothing)
{
    auto questions = std::make_shared<HeldQuestions>();
    auto c = detailFor<PreparingOrderDetailController>(orderIn(QStringLiteral("ASSIGNED_TO_PREPARING")), questions);
    fw::spawn(c->acceptOrder());
    settle();
    EXPECT_TRUE(c->isActionBusy.value());
    fw::spawn(c->rejectOrder());
    fw::spawn(c->acceptOrder());
    settle();
    EXPECT_EQ(questions->asked, QStringList{QStringLiteral("Start Preparing")});
    questions->answer(false);
    settle();
    EXPECT_FALSE(c->isActionBusy.value());
    fw::spawn(c->rejectOrder());
    settle();
    EXPECT_EQ(questions->asked, (QStringList{QStringLiteral("Start Preparing"), QStringLiteral("Reject Order")}));
    questions->answer(false);
    settle();
    // Completion is refused on an order not yet started: no question.
    fw::spawn(c->completePreparation());
    settle();
    EXPECT_EQ(questions->asked.size(), 2);
    EXPECT_FALSE(c->isActionBusy.value());
}

TEST(KitchenDetailSteps, EachStatusOffersOnlyItsOwnSteps)
{
    struct Row {
        const char* state;
        bool start;
        bool complete;
    };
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
    order.cart.dealsList = {deal};
    order.cart.productsList = {burger, fries};
    auto questions = std::make_shared<HeldQuestions>();
    auto c = detailFor<RiderOrderDetailController>(order, questions);
    fw::spawn(c->acceptOrder());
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
    EXPECT_EQ(questions->asked.back(), QStringLiteral("Accept Order"));
    questions->answer(false);
    settle();
    fw::spawn(empty->markAsDelivered());
    settle();
    EXPECT_EQ(questions->asked.back(), QStringLiteral("Accept Order"));
    auto out = detailFor<RiderOrderDetailController>(orderIn(QStringLiteral("HOME_DELIVERY")), questions);
    EXPECT_TRUE(out->canMarkDelivered());
    EXPECT_FALSE(out->canAcceptOrder());
    EXPECT_FALSE(out->isDelivered());
}

} // namespace
