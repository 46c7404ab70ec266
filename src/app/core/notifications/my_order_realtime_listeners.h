// The order notifications addressed to the signed-in user or business (their own orders), by
// status tab and by order number, and per business the online orders still waiting for
// acceptance. Filled only by the realtime channel; one instance lives in the service registry.
#pragma once

#include "app/core/notifications/listener_context.h"
#include "app/models/order_realtime_notification.h"
#include "framework/rx.h"

#include <QtCore/QHash>
#include <QtCore/QMap>

#include <functional>
#include <memory>
#include <vector>

class MyOrderRealtimeListeners {
public:
    using OrderMap = QMap<QString, OrderRealtimeNotification>; // order number → notification

    struct Sources {
        std::function<ListenerContext()> context;
        std::function<QStringList()> statusKeys; // the own-orders tabs of the signed-in role
    };

    explicit MyOrderRealtimeListeners(Sources sources = {});
    static std::shared_ptr<MyOrderRealtimeListeners> instance();

    // "removed", "added", or any other text for a modification.
    void applyRemoteMyOrderNotification(const QString& changeType, const OrderRealtimeNotification& notification);
    void applyMyOrderNotificationSnapshot(const std::vector<OrderRealtimeNotification>& notifications);
    // At sign-out: the next session starts from nothing.
    void dispose();

    // status key → notifications, one entry per own-orders tab.
    const QMap<QString, std::vector<OrderRealtimeNotification>>& myOrdersScreenOrdersMap() const { return m_byStatus; }
    const OrderMap& allMyOrdersMaps() const { return m_all; }
    // sender (business id) → its pending online orders.
    const QMap<QString, OrderMap>& allOnlinePendingOrders() const { return m_pending; }
    const fw::Rx<quint64>& revision() const { return m_revision; }

private:
    enum class Change { Added, Modified, Removed };
    void ensureTabs();
    void resetMaps();
    void apply(Change change, const OrderRealtimeNotification& notification, const ListenerContext& context);
    void syncPending(const OrderRealtimeNotification& notification);
    void dropPending(const QString& senderId, const QString& orderNo);
    void addToMaps(const OrderRealtimeNotification& notification);
    void removeByOrderNo(const QString& orderNo);
    void removeEverywhere(const OrderRealtimeNotification& notification);
    void index(const OrderRealtimeNotification& notification);

    Sources m_sources;
    QMap<QString, std::vector<OrderRealtimeNotification>> m_byStatus;
    OrderMap m_all;
    QMap<QString, OrderMap> m_pending;
    // Removal events carry only the notification's id: this finds the order and sender it named.
    struct Named {
        QString orderNo;
        QString senderId;
    };
    QHash<QString, Named> m_byId;
    bool m_tabsReady = false;
    fw::Rx<quint64> m_revision{0};
};
