/*
 * Subscribes one handler per kind of realtime event and passes the payload on to the listener
 * concerned, or to the dashboard bus for a plain refresh. All the wiring happens in the
 * constructor, and the resulting subscriptions are kept together in m_subscriptions. The handlers
 * hold no state of their own beyond shared pointers to the listeners.
 */
#include "app/core/notifications/order_notification_routing.h"

#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/notifications/my_order_realtime_listeners.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/notifications/web_app_order_notifications_controller.h"
#include "app/core/realtime/realtime_event_source.h"
#include "framework/log.h"

// The source is used only during construction and not stored. The handlers capture the shared
// pointers by value, so a listener lives at least as long as a handler that uses it.
OrderNotificationRouting::OrderNotificationRouting(RealtimeEventSource& source,
                                                   std::shared_ptr<OrderWorkflowRealtimeListeners> workflow,
                                                   std::shared_ptr<MyOrderRealtimeListeners> myOrders,
                                                   std::shared_ptr<WebAppOrderNotificationsController> inApp)
{
    using E = RealtimeEvent;
    m_subscriptions.push_back(source.on(E::NotificationSnapshot, [workflow](const RealtimeEventPayload& p) {
        workflow->applyNotificationSnapshot(p.notifications);
        qCDebug(lcRealtime).noquote() << "[MORVESSA-SOCKET] snapshot applied → workflow badge total="
                                      << workflow->totalCount().value();
    }));
    // The payload has one change type for all its notifications. Each of them is counted and
    // announced separately, unlike in a snapshot.
    m_subscriptions.push_back(source.on(E::NotificationUpsert, [workflow](const RealtimeEventPayload& p) {
        for (const auto& n : p.notifications)
            workflow->applyRemoteOrderNotification(p.changeType, n);
        qCDebug(lcRealtime).noquote() << "[MORVESSA-SOCKET] upsert applied (" + p.changeType + ") → workflow badge total="
                                      << workflow->totalCount().value();
    }));
    m_subscriptions.push_back(source.on(E::NotificationRemove, [workflow](const RealtimeEventPayload& p) {
        // The order number names the order; an id alone names the notification.
        if (!p.orderNo.isEmpty()) {
            // Forgets the order in both channels; the notifications in the payload are then not
            // looked at.
            workflow->purgeLocalUnreadHighlightForOrderNo(p.orderNo);
            return;
        }
        // Takes the ordinary event path, so a reservation is found by its id and orderNotified is
        // emitted, which the purge above does not do.
        for (const auto& n : p.notifications)
            if (!n.id.isEmpty())
                workflow->applyRemoteOrderNotification(QStringLiteral("removed"), n);
    }));
    m_subscriptions.push_back(source.on(E::WorkflowRefresh, [](const RealtimeEventPayload&) {
        DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    }));
    // Serves both the snapshot and the added event: a snapshot is fed in document by document, and
    // nothing is cleared here beforehand. Null documents are skipped because the call dereferences
    // them.
    auto toInApp = [inApp](const RealtimeEventPayload& p) {
        for (const auto& document : p.documents)
            if (document)
                inApp->processSocketNotification(*document);
    };
    m_subscriptions.push_back(source.on(E::AppNotificationSnapshot, toInApp));
    m_subscriptions.push_back(source.on(E::AppNotificationAdded, toInApp));
    m_subscriptions.push_back(source.on(E::MyOrderNotificationSnapshot, [myOrders](const RealtimeEventPayload& p) {
        myOrders->applyMyOrderNotificationSnapshot(p.notifications);
    }));
    // Upsert and remove share this handler, so the payload's change type decides what happens, not
    // the kind of event.
    auto myOrderChange = [myOrders](const RealtimeEventPayload& p) {
        for (const auto& n : p.notifications)
            myOrders->applyRemoteMyOrderNotification(p.changeType, n);
    };
    m_subscriptions.push_back(source.on(E::MyOrderNotificationUpsert, myOrderChange));
    m_subscriptions.push_back(source.on(E::MyOrderNotificationRemove, myOrderChange));
}
