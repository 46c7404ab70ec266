// Hands the realtime channel's order events to the listeners that file them: the workflow board's
// unread maps, the own-order maps and the in-app notifications. Lives as long as its
// subscriptions: drop it to stop routing.
#pragma once

#include "framework/subscription.h"

#include <memory>
#include <vector>

class RealtimeEventSource;
class OrderWorkflowRealtimeListeners;
class MyOrderRealtimeListeners;
class WebAppOrderNotificationsController;

class OrderNotificationRouting {
public:
    OrderNotificationRouting(RealtimeEventSource& source, std::shared_ptr<OrderWorkflowRealtimeListeners> workflow,
                             std::shared_ptr<MyOrderRealtimeListeners> myOrders,
                             std::shared_ptr<WebAppOrderNotificationsController> inApp);

private:
    std::vector<fw::Subscription> m_subscriptions;
};
