// The unread order notifications of the current business, as the realtime channel files them:
// by channel ("ONLINE", "OFFLINE"), delivery-type tab and status tab, plus the reservation
// notifications, and the badge counts derived from them. Nothing is stored on disk; one instance
// lives in the service registry for the whole run.
#pragma once

#include "app/core/notifications/listener_context.h"
#include "app/core/services/orders_unread_count.h"
#include "app/models/order_realtime_notification.h"
#include "framework/rx.h"
#include "framework/signal.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OrderWorkflowRealtimeListeners final : public OrdersUnreadCount {
public:
    using OrderMap = QMap<QString, OrderRealtimeNotification>; // order number → notification
    using StatusMaps = QMap<QString, OrderMap>;                // status key → orders
    using TabMaps = QMap<QString, StatusMaps>;                 // delivery-type tab → statuses

    // What the listeners read of the program; each defaults to the session's own.
    struct Sources {
        std::function<ListenerContext()> context;
        std::function<TabSkeleton()> tabs;
    };

    explicit OrderWorkflowRealtimeListeners(Sources sources = {});

    // The registered instance; one is registered on first use.
    static std::shared_ptr<OrderWorkflowRealtimeListeners> instance();

    // One event: "removed", "added", or any other text for a modification.
    void applyRemoteOrderNotification(const QString& changeType, const OrderRealtimeNotification& notification);
    // Replaces everything by the full list; one recount and one badge-sync for the whole list.
    void applyNotificationSnapshot(const std::vector<OrderRealtimeNotification>& notifications);
    // Forgets the order's notification here only.
    void purgeLocalUnreadHighlightForOrderNo(const QString& orderNo);
    // Deletes it at the back end without waiting for the reply, and forgets it here.
    void deleteOnlineOfflineNotificationWithoutWait(const OrderRealtimeNotification& notification);
    void deleteReservationNotification(const QString& id);

    bool hasUnreadNotificationForOrder(const QString& channel, const QString& orderNo) const;
    // The unread badge of a tab. `orderNumbers` unset counts every notification; a set counts only
    // the orders in it, so an empty set (no order loaded) counts none.
    int countUnreadNotifications(const QString& tabKey, const std::optional<QSet<QString>>& orderNumbers, const QString& channel,
                                 const QString& statusKey = QString()) const;
    int getOnlineCount() const;
    int getOfflineCount() const;

    // At sign-out: everything of the old session is dropped, so the next user never sees its
    // highlights or badges.
    void dispose();

    const TabMaps& onlineNotificationsMap() const { return m_online; }
    const TabMaps& offlineNotificationsMap() const { return m_offline; }
    const QHash<QString, OrderRealtimeNotification>& allOnlineOfflineOrdersMaps() const { return m_all; }
    const QHash<QString, OrderRealtimeNotification>& allReservationsNotificationsMap() const { return m_reservations; }
    // Bumped whenever the maps changed, so their observers rebuild.
    const fw::Rx<quint64>& revision() const { return m_revision; }
    // One event as it was filed, with its change type, told before the boards' badge-sync: a
    // board that holds the order can move it to its new status at once, row by row.
    fw::Signal<const QString&, const OrderRealtimeNotification&> orderNotified;

    const fw::Rx<int>& totalCount() const override { return m_totalCount; }
    const fw::Rx<int>& reservationCount() const override { return m_reservationCount; }

private:
    enum class Change { Added, Modified, Removed };
    void ensureSkeleton();
    void buildSkeleton();
    void file(Change change, const OrderRealtimeNotification& notification, const ListenerContext& context);
    void forget(const OrderRealtimeNotification& notification);
    void removeOrderByOrderNo(const QString& orderNo);
    static void removeFromTabs(TabMaps& tabs, const QString& orderNo);
    void recount();
    void changed();
    ListenerContext context() const;

    Sources m_sources;
    TabMaps m_online;
    TabMaps m_offline;
    QHash<QString, OrderRealtimeNotification> m_all;
    QHash<QString, OrderRealtimeNotification> m_reservations;
    bool m_skeletonBuilt = false;
    fw::Rx<int> m_totalCount{0};
    fw::Rx<int> m_reservationCount{0};
    fw::Rx<quint64> m_revision{0};
};
