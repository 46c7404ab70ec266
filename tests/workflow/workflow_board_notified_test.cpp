// A realtime notification about a loaded order moves that order to its new status on the board in
// place, and the badge-sync that follows it filters nothing again while the listing is current;
// notifications the board cannot apply leave the listing as it was, and a badge-sync after the
// search or the loaded orders changed still filters the listing again.
#include "workflow_fixture.h"

#include "app/core/notifications/order_workflow_realtime_listeners.h"

#include <QtCore/QCoreApplication>

namespace workflowtest {

namespace {

Order notifiedOrder(int64_t serial, const QString& state, const QDateTime& created)
{
    Order order = Order::empty();
    order.id = QStringLiteral("o-%1").arg(serial);
    order.serialNo = serial;
    order.orderType = QStringLiteral("OFFLINE");
    order.deliveryType = QStringLiteral("IN_STORE");
    order.currentState = state;
    order.createdDate = created;
    order.senderInfo.id = QStringLiteral("b1");
    return order;
}

OrderRealtimeNotification notice(const char* number, const char* status, const char* mode = "OFFLINE")
{
    OrderRealtimeNotification n(QStringLiteral("ntf-%1").arg(QString::fromLatin1(number)));
    n.orderNo = QString::fromLatin1(number);
    n.orderMode = QString::fromLatin1(mode);
    n.deliveryType = QStringLiteral("IN_STORE");
    n.currentStatus = QString::fromLatin1(status);
    return n;
}

} // namespace

class BoardNotified : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        board->initTabsData();
        board->selectedOfflineSecondLevelTab =
            OfflineOrdersTabSecondLevelStatus{{QStringLiteral("Accepted"), QStringLiteral("ACCEPTED")}};
        // Orders 40 down to 1: the odd ones accepted, the even ones in preparation.
        const QDateTime created = clock->now().addSecs(-60);
        for (int64_t n = 40; n >= 1; --n)
            board->loadedOrders.push_back(std::make_shared<const Order>(
                notifiedOrder(n, n % 2 ? QStringLiteral("ACCEPTED") : QStringLiteral("PREPARING"), created)));
        ASSERT_TRUE(testsupport::await(board->workflowApplyListingFromLoadedItemsAsync(true)));
        ASSERT_EQ(board->workflowFilteredViewItems.size(), 20u);
        board->workflowListenForRefreshes();
        watch = board->workflowFilteredViewItems.onChange([this](const fw::ListChange<WorkflowViewOrder>& change) {
            (change.kind == fw::RxChangeKind::Reset ? wholeSets : rowChanges) += 1;
        });
    }

    std::vector<int64_t> listed() const
    {
        std::vector<int64_t> out;
        for (const auto& row : board->workflowFilteredViewItems.value())
            out.push_back(row.orderNo);
        return out;
    }
    QString loadedState(int64_t serial) const
    {
        for (const auto& order : board->loadedOrders)
            if (order->serialNo == serial)
                return order->currentState;
        return QStringLiteral("<none>");
    }
    // What the realtime channel does with an event: the listeners file it, the board hears it,
    // and the badge-sync reaches the board after the sender returned.
    void notify(const QString& changeType, const OrderRealtimeNotification& n)
    {
        OrderWorkflowRealtimeListeners::instance()->applyRemoteOrderNotification(changeType, n);
        QCoreApplication::processEvents();
    }

    fw::Subscription watch;
    int wholeSets = 0;
    int rowChanges = 0;
};

TEST_F(BoardNotified, AStatusChangeOfALoadedOrderMovesItsRowInPlaceWithoutFilteringAgain)
{
    const int countsBefore = board->counterUpdates;
    // 39 leaves "Accepted"; 38 enters it between 39's old place and 37.
    notify(QStringLiteral("modified"), notice("39", "PREPARING"));
    EXPECT_EQ(loadedState(39), QStringLiteral("PREPARING"));
    ASSERT_EQ(listed().size(), 19u);
    EXPECT_EQ(listed().front(), 37);
    notify(QStringLiteral("modified"), notice("38", "accepted"));
    EXPECT_EQ(loadedState(38), QStringLiteral("ACCEPTED"));
    const std::vector<int64_t> now = listed();
    ASSERT_EQ(now.size(), 20u);
    EXPECT_EQ((std::vector<int64_t>(now.begin(), now.begin() + 3)), (std::vector<int64_t>{38, 37, 35}));
    EXPECT_EQ(board->workflowOrdersById.at(QStringLiteral("o-38"))->currentState, QStringLiteral("ACCEPTED"));
    EXPECT_EQ(board->workflowListingPagedViewItems.value().front().orderNo, 38);

    EXPECT_EQ(wholeSets, 0); // neither the events nor their badge-syncs filtered the listing again
    EXPECT_GE(rowChanges, 2);
    EXPECT_EQ(board->counterUpdates, countsBefore + 2); // each badge-sync still redrew the counts
}

struct IgnoredCase {
    const char* name;
    const char* changeType;
    OrderRealtimeNotification notification;
};

class BoardNotifiedIgnored : public BoardNotified, public testing::WithParamInterface<IgnoredCase> {};

TEST_P(BoardNotifiedIgnored, LeavesTheLoadedAndListedOrdersAsTheyWere)
{
    const IgnoredCase& c = GetParam();
    const std::vector<int64_t> before = listed();
    EXPECT_FALSE(board->workflowApplyNotifiedOrder(QString::fromLatin1(c.changeType), c.notification));
    notify(QString::fromLatin1(c.changeType), c.notification);
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(loadedState(39), QStringLiteral("ACCEPTED"));
    EXPECT_EQ(loadedState(38), QStringLiteral("PREPARING"));
    EXPECT_EQ(rowChanges, 0);
    EXPECT_EQ(board->loadedOrders.size(), 40u);
}

INSTANTIATE_TEST_SUITE_P(Notifications, BoardNotifiedIgnored,
                         testing::Values(IgnoredCase{"ANewOrderWaitsForTheRead", "added", notice("41", "ACCEPTED")},
                                         IgnoredCase{"AnAddedEventOfALoadedOrder", "added", notice("39", "PREPARING")},
                                         IgnoredCase{"ARemoval", "removed", notice("39", "PREPARING")},
                                         IgnoredCase{"TheOtherChannel", "modified", notice("39", "PREPARING", "ONLINE")},
                                         IgnoredCase{"AStatusTheBoardDoesNotKnow", "modified", notice("39", "SHIPPED")},
                                         IgnoredCase{"AnEmptyStatus", "modified", notice("39", "")},
                                         IgnoredCase{"ANumberNotLoaded", "modified", notice("77", "PREPARING")},
                                         IgnoredCase{"NoNumber", "modified", notice("", "PREPARING")},
                                         IgnoredCase{"TheSameStatus", "modified", notice("39", "ACCEPTED")}),
                         [](const testing::TestParamInfo<IgnoredCase>& info) { return std::string(info.param.name); });

// The badge-sync filters again once what the listing was filtered from or by has changed: a search
// typed without its own re-apply, or orders a host assigned.
TEST_F(BoardNotified, ABadgeSyncAfterTheSearchOrTheLoadedOrdersChangedFiltersAgain)
{
    board->searchTextController.text.set(QStringLiteral("no order has this text"));
    notify(QStringLiteral("modified"), notice("77", "PREPARING"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return wholeSets == 1; }));
    EXPECT_TRUE(board->workflowFilteredViewItems.empty());

    board->searchTextController.text.set(QString());
    notify(QStringLiteral("modified"), notice("77", "PREPARING"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return wholeSets == 2; }));
    ASSERT_EQ(listed().size(), 20u);

    // A record replaced in place by a host, the vector and its size kept.
    board->loadedOrders[0] = std::make_shared<const Order>(notifiedOrder(40, QStringLiteral("ACCEPTED"), clock->now()));
    notify(QStringLiteral("modified"), notice("77", "PREPARING"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return wholeSets == 3; }));
    EXPECT_EQ(listed().front(), 40);

    // Listed again and nothing changed since: the next badge-sync filters nothing.
    notify(QStringLiteral("modified"), notice("77", "PREPARING"));
    QCoreApplication::processEvents();
    EXPECT_EQ(wholeSets, 3);
}

} // namespace workflowtest
