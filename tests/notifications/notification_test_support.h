// What the notification tests share: a session context and tab tables they set themselves, and
// a counter of the board refresh events the listeners send.
#pragma once

#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/notifications/listener_context.h"
#include "app/models/order_realtime_notification.h"

#include <QtCore/QCoreApplication>

#include <memory>

namespace notifytest {

inline ListenerContext staff(const QString& role, const QString& userId = QStringLiteral("u1"))
{
    ListenerContext c;
    c.profileKind = QStringLiteral("business");
    c.role = role;
    c.userId = userId;
    c.defaultBusinessId = QStringLiteral("b1");
    c.homeBusinessId = QStringLiteral("b1");
    c.environment = QStringLiteral("prod");
    return c;
}

// The tabs of an admin's board: both channels, three delivery tabs, a few statuses each.
inline TabSkeleton adminTabs()
{
    const QStringList counter = {QStringLiteral("PENDING"), QStringLiteral("ACCEPTED"), QStringLiteral("DELIVERED")};
    const QStringList delivery = {QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"), QStringLiteral("HOME_DELIVERY"),
                                  QStringLiteral("DELIVERED")};
    ChannelTabs tabs = {{QStringLiteral("TAKE_AWAY"), counter},
                        {QStringLiteral("IN_STORE"), counter},
                        {QStringLiteral("HOME_DELIVERY"), delivery}};
    return {tabs, tabs};
}

struct Doc {
    QString orderNo = QStringLiteral("7");
    QString mode = QStringLiteral("ONLINE");
    QString delivery = QStringLiteral("TAKE_AWAY");
    QString status = QStringLiteral("PENDING");
    QString sender = QStringLiteral("b1");
    QString environment = QStringLiteral("prod");
    QStringList assignees;
    bool assigneeOfOtherKind = false; // the list held an item that is not a text
    QString id = QStringLiteral("n1");
    QString receiver;
};

inline OrderRealtimeNotification make(const Doc& d)
{
    OrderRealtimeNotification n(d.id);
    n.orderNo = d.orderNo;
    n.orderMode = d.mode;
    n.deliveryType = d.delivery;
    n.currentStatus = d.status;
    n.senderId = d.sender;
    n.environment = d.environment;
    n.receiverId = d.receiver;
    n.orderAssignmentPerson = std::make_shared<const QStringList>(d.assignees);
    n.assigneeOfOtherKind = d.assigneeOfOtherKind;
    return n;
}

// Counts the refresh events delivered while it lives.
class RefreshCounter {
public:
    RefreshCounter()
        : m_subscription(DashboardRefreshBus::listen([this](DashboardRefreshEvent e) {
              if (e == DashboardRefreshEvent::orderWorkflowBadgeSync)
                  ++badgeSyncs;
              if (e == DashboardRefreshEvent::orderWorkflow)
                  ++reloads;
          }))
    {}
    // The bus delivers after the sender returned.
    void deliver() { QCoreApplication::processEvents(); }
    int badgeSyncs = 0;
    int reloads = 0;

private:
    fw::Subscription m_subscription;
};

} // namespace notifytest
