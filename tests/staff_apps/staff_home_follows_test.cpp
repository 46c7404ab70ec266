// The cook's and the rider's homes read their orders again, quietly, when an order changes: a
// change this program made (from any screen) and one the order channel tells of. Changes heard
// while a read runs ask for one more read, not one each. The rider's home opens the orders with
// no arguments.
#include "app/core/constants/routes.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/models/user.h"
#include "app/modules/staff_apps/kitchen/preparing_dashboard_controller.h"
#include "app/modules/staff_apps/rider/rider_dashboard_controller.h"
#include "app/modules/staff_apps/rider/rider_orders_controller.h"
#include "framework/completer.h"
#include "framework/route_context.h"
#include "support/async.h"
#include "support/test_box.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace staff_home_follows_test {

// Answers each read with the orders it holds then; a read can be held open until released.
struct CountingOrders final : AssignedOrdersSource {
    int reads = 0;
    std::vector<Order> orders;
    std::shared_ptr<fw::Completer<int>> gate; // while set, reads wait for it
    QCoro::Task<Reply> assignedOrders(QString, QString, Person) override
    {
        ++reads;
        if (auto waiting = gate)
            co_await waiting->completion();
        co_return Reply{orders, std::nullopt};
    }
};

struct NoScreens final : StaffOrderOpener {
    QStringList opened;
    std::any lastArguments;
    QCoro::Task<std::any> openDetail(QString route, Order) override
    {
        opened << route;
        co_return std::any{};
    }
    QCoro::Task<std::any> openScreen(QString route, std::any arguments) override
    {
        opened << route;
        lastArguments = std::move(arguments);
        co_return std::any{};
    }
    bool hasScreen(const QString&) const override { return true; }
};

Order delivered(const char* id)
{
    Order o = Order::empty();
    o.id = QString::fromLatin1(id);
    o.currentState = QStringLiteral("DELIVERED");
    o.createdDate = QDateTime(QDate(2027, 1, 2), QTime(9, 0), Qt::UTC);
    return o;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class StaffHomeFollows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openTestBox(store, dir.path() + QStringLiteral("/box")));
        User rider = User::empty();
        rider.id = QStringLiteral("usr-rider-005");
        rider.role = QStringLiteral("DELIVERY_PERSON");
        rider.defaultBusinessId = QStringLiteral("biz-demo-001");
        ASSERT_TRUE(Session::storeLoggedInUser(rider));
    }
    // The rider's home after its first read, settled.
    std::shared_ptr<RiderDashboardController> openHome()
    {
        auto home = std::make_shared<RiderDashboardController>(source, std::make_shared<NoScreens>());
        home->start();
        settle();
        return home;
    }
    static void tellOfAnOrder()
    {
        OrderRealtimeNotification n;
        n.orderNo = QStringLiteral("4343");
        OrderWorkflowRealtimeListeners::instance()->orderNotified.emit(QStringLiteral("modified"), n);
    }

    QTemporaryDir dir;
    InMemorySecureStore store;
    std::shared_ptr<CountingOrders> source = std::make_shared<CountingOrders>();
};

TEST_F(StaffHomeFollows, AChangeMadeHereOrToldByTheChannelReadsTheFiguresAgainWithoutTheSkeleton)
{
    const struct {
        const char* name;
        std::function<void()> change;
        int extraReads;
    } rows[] = {
        {"an order changed in this program", [] { DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow); }, 1},
        {"the channel tells of an order", [] { tellOfAnOrder(); }, 1},
        // Badges only: the figures do not move.
        {"only the board's badges changed", [] { DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflowBadgeSync); },
         0},
        {"a sale's figures changed", [] { DashboardRefreshBus::emit(DashboardRefreshEvent::sales); }, 0},
    };
    for (const auto& row : rows) {
        source->orders.clear();
        source->reads = 0;
        auto home = openHome();
        ASSERT_EQ(source->reads, 1) << row.name;
        EXPECT_EQ(home->totalDeliveries.value(), 0) << row.name;
        source->orders = {delivered("a")};
        int skeletons = 0;
        const fw::Subscription watching = home->isLoading.subscribe([&](bool loading) { skeletons += loading ? 1 : 0; });
        row.change();
        settle();
        EXPECT_EQ(source->reads, 1 + row.extraReads) << row.name;
        EXPECT_EQ(home->totalDeliveries.value(), row.extraReads) << row.name;
        EXPECT_EQ(skeletons, 0) << row.name << ": the figures stay on screen while they are read";
        home->close();
    }
}

TEST_F(StaffHomeFollows, ChangesHeardDuringAReadAskForOneMoreReadAndNoneAfterTheHomeCloses)
{
    auto home = openHome();
    ASSERT_EQ(source->reads, 1);
    source->gate = std::make_shared<fw::Completer<int>>();
    tellOfAnOrder();
    settle();
    ASSERT_EQ(source->reads, 2) << "the first change starts a read";
    // Three more while it runs, and the last one brings a delivery.
    tellOfAnOrder();
    DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    tellOfAnOrder();
    settle();
    EXPECT_EQ(source->reads, 2) << "a change heard during a read waits for it";
    source->orders = {delivered("a")};
    auto gate = std::exchange(source->gate, nullptr);
    gate->complete(1);
    settle();
    EXPECT_EQ(source->reads, 3) << "one more read for all the changes heard meanwhile";
    EXPECT_EQ(home->totalDeliveries.value(), 1);

    home->close();
    tellOfAnOrder();
    DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    settle();
    EXPECT_EQ(source->reads, 3) << "a closed home reads nothing";
}

// The home opens the orders with nothing to pass on, so every opening starts on "New".
TEST_F(StaffHomeFollows, TheRidersHomeOpensTheOrdersWithoutArgumentsAndTheyStartOnNew)
{
    auto opener = std::make_shared<NoScreens>();
    opener->lastArguments = std::any(fw::ArgMap{{QStringLiteral("selectedTab"), std::any(1)}});
    RiderDashboardController home(source, opener);
    home.navigateToOrders();
    settle();
    EXPECT_EQ(opener->opened, QStringList{Routes::RIDER_ORDERS_MOB});
    EXPECT_FALSE(opener->lastArguments.has_value()) << "the orders were opened with arguments";
    RiderOrdersController orders(source, opener);
    EXPECT_EQ(orders.selectedTab.value(), 0);
}

} // namespace staff_home_follows_test
