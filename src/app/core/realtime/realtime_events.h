// The events the back end pushes over the realtime channel, and the typed payload each listener
// receives. A payload is decoded once, where it arrives, so listeners never read raw JSON for the
// order notifications and a malformed event is stopped before it reaches any of them.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/order_realtime_notification.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <array>
#include <memory>
#include <optional>
#include <vector>

enum class RealtimeEvent {
    NotificationSnapshot,        // "notification.snapshot"
    NotificationUpsert,          // "notification.upsert"
    NotificationRemove,          // "notification.remove"
    WorkflowRefresh,             // "workflow.refresh"
    AppNotificationSnapshot,     // "app_notification.snapshot"
    AppNotificationAdded,        // "app_notification.added"
    MyOrderNotificationSnapshot, // "my_order_notification.snapshot"
    MyOrderNotificationUpsert,   // "my_order_notification.upsert"
    MyOrderNotificationRemove,   // "my_order_notification.remove"
    PermissionUpdated,           // "permission.updated"
    BusinessStatusChanged,       // "business.status.changed"
    UserStatusChanged,           // "user.status.changed"
    BusinessDayChanged,          // "business_day.changed"
    BusinessDaySnapshot,         // "business_day.snapshot"
};

inline constexpr size_t kRealtimeEventCount = 14;

// The wire names, in the order of the enum.
const std::array<QString, kRealtimeEventCount>& realtimeEventNames();
QString realtimeEventName(RealtimeEvent event);
std::optional<RealtimeEvent> realtimeEventFromName(QStringView name);

struct RealtimeEventPayload {
    RealtimeEvent event = RealtimeEvent::WorkflowRefresh;
    // Upserts: the given change type, "modified" when missing. Removals: "removed".
    QString changeType;
    // Order notifications: every object element of a snapshot; the one notification of an
    // upsert; for a removal by id, one notification that carries only that id.
    std::vector<OrderRealtimeNotification> notifications;
    // "notification.remove": the order number, "" when the event names none.
    QString orderNo;
    // The business the payload names ("" when it names none); the channel drops an event whose
    // business is not the connection's own.
    QString businessId;
    // App notifications: the object elements of a snapshot, or the one added notification.
    std::vector<std::shared_ptr<const jsonio::Object>> documents;
    // The payload object as received (null for "workflow.refresh"): the permission, status and
    // business-day handlers take it whole.
    std::shared_ptr<const jsonio::Object> object;
};

// Either a payload or the reason the event was not delivered. `problem` is for the log: it
// names fields and ids, never values of personal data.
struct RealtimeDecoded {
    std::optional<RealtimeEventPayload> payload;
    QString problem;
};

// Decodes the data of one event. A payload that is not an object (other than for
// "workflow.refresh", which reads none) or a document whose fields do not decode gives a problem.
RealtimeDecoded decodeRealtimeEvent(RealtimeEvent event, const jsonio::Value* data);

// Keeps what belongs to the connection's business: false when the payload names another
// business; snapshot elements of another business are taken out. A customer-order event is also
// kept when it is addressed to the business or to the signed-in user. App notifications are
// left to the in-app notification rules, which know their receivers. An empty `businessId`
// keeps everything.
bool keepForBusiness(RealtimeEventPayload& payload, const QString& businessId, const QString& userId);
