// The realtime channel's order events reach the listeners that file them, end to end from the
// event's JSON.
#include "notification_test_support.h"

#include "app/core/notifications/my_order_realtime_listeners.h"
#include "app/core/notifications/order_notification_routing.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/notifications/web_app_order_notifications_controller.h"
#include "app/core/ui/web_title_manager.h"
#include "support/fake_realtime_source.h"

#include <gtest/gtest.h>

using namespace notifytest;

namespace notification_routing_test {

// Joins a fake realtime source to three real listeners through the routing under test. A test
// pushes an event's JSON and then reads the listeners, so parsing, routing and filing are
// exercised together; push also reports whether the event was taken.
class Routing : public ::testing::Test {
protected:
    // Matches the senderId of the events below. It is set in the constructor's body, so after the
    // member initialisers have already built the routing.
    Routing() { source.businessId = QStringLiteral("b1"); }
    static std::shared_ptr<WebAppOrderNotificationsController> makeInApp()
    {
        // Neither navigate nor showCard is supplied, so these tests look at the active list and
        // involve no card.
        WebAppOrderNotificationsController::Sources s;
        s.context = [] { return staff(QStringLiteral("SUPER_ADMIN")); };
        s.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC); };
        s.playSound = [] {};
        return std::make_shared<WebAppOrderNotificationsController>(s);
    }
    // The count in the window title is process-wide, and an app notification raises it.
    ~Routing() override { WebTitleManager::resetTitle(); }

    testsupport::FakeRealtimeSource source;
    std::shared_ptr<OrderWorkflowRealtimeListeners> workflow = std::make_shared<OrderWorkflowRealtimeListeners>(
        OrderWorkflowRealtimeListeners::Sources{[] { return staff(QStringLiteral("SUPER_ADMIN")); }, &adminTabs});
    std::shared_ptr<MyOrderRealtimeListeners> myOrders =
        std::make_shared<MyOrderRealtimeListeners>(MyOrderRealtimeListeners::Sources{
            [] { return staff(QStringLiteral("SUPER_ADMIN")); }, [] { return QStringList{QStringLiteral("PENDING")}; }});
    std::shared_ptr<WebAppOrderNotificationsController> inApp = makeInApp();
    // Declared last because its initialiser uses the source and all three listeners, and members
    // are built in declaration order. Destruction runs the other way, so the routing goes before
    // what it refers to.
    OrderNotificationRouting routing{source, workflow, myOrders, inApp};
};

// Follows the total through three events: the snapshot files order 7, the upsert adds order 8 and
// makes it 2, and the removal brings it back to 1.
TEST_F(Routing, OrderEventsFillAndEmptyTheBadges)
{
    const char* order = R"({"id":"n1","orderNo":"7","senderId":"b1","orderMode":"OFFLINE","deliveryType":"IN_STORE",
                            "currentStatus":"ACCEPTED","environment":"prod"})";
    ASSERT_TRUE(source.push(RealtimeEvent::NotificationSnapshot, std::string(R"({"notifications":[)") + order + "]}"));
    EXPECT_EQ(workflow->countUnreadNotifications(QStringLiteral("IN_STORE"), std::nullopt, QStringLiteral("OFFLINE")), 1);
    ASSERT_TRUE(source.push(RealtimeEvent::NotificationUpsert,
                            R"({"notification":{"id":"n2","orderNo":"8","senderId":"b1","orderMode":"ONLINE",
                                "deliveryType":"TAKE_AWAY","currentStatus":"PENDING"}})"));
    EXPECT_EQ(workflow->totalCount().value(), 2);
    // The event names order 7 but carries the id of order 8's notification. Order 8 is still
    // unread afterwards, so the order number decides what is removed here, not the id.
    ASSERT_TRUE(source.push(RealtimeEvent::NotificationRemove, R"({"orderNo":"7","id":"n2"})"));
    EXPECT_EQ(workflow->totalCount().value(), 1);
    EXPECT_TRUE(workflow->hasUnreadNotificationForOrder(QStringLiteral("ONLINE"), QStringLiteral("8")));
}

TEST_F(Routing, AppNotificationsAndOwnOrdersReachTheirListeners)
{
    // Stamped 12:05, five minutes after the controller's fixed clock, and addressed to the role
    // that the listener context reports.
    ASSERT_TRUE(source.push(RealtimeEvent::AppNotificationAdded,
                            R"({"notification":{"id":"a1","environment":"prod","timestamp":"2026-03-01T12:05:00Z",
                                "receivers":[{"id":"u1","role":"SUPER_ADMIN"}]}})"));
    EXPECT_EQ(inApp->activeNotifications().size(), 1u);

    ASSERT_TRUE(source.push(RealtimeEvent::MyOrderNotificationUpsert,
                            R"({"changeType":"added","notification":{"id":"m1","orderNo":"9","senderId":"b1",
                                "receiverId":"b1","orderMode":"ONLINE","currentStatus":"PENDING"}})"));
    EXPECT_TRUE(myOrders->allMyOrdersMaps().contains(QStringLiteral("9")));
    // This removal carries just the id, while the map is keyed by order number. The listener has
    // to get from m1 to order 9 and also clear it from the pending orders.
    ASSERT_TRUE(source.push(RealtimeEvent::MyOrderNotificationRemove, R"({"id":"m1"})"));
    EXPECT_TRUE(myOrders->allMyOrdersMaps().isEmpty());
    EXPECT_TRUE(myOrders->allOnlinePendingOrders().isEmpty());
}

} // namespace notification_routing_test
