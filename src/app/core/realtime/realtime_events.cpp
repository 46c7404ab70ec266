/*
 * Turns the name and JSON data of a realtime event into a typed payload, then filters that payload
 * by business. A wire name is looked up to get the enum value, decodeRealtimeEvent picks a reader
 * by that value, and the reader fills one shared payload. Readers report trouble as text, where an
 * empty string means success, and a non-empty one makes the decoder drop the whole payload.
 * keepForBusiness works on an already decoded payload and may shrink its notification list in
 * place.
 */
#include "app/core/realtime/realtime_events.h"

#include "app/base/json/json_read.h"

using namespace jsonio;

// The position in this table is the enum's numeric value, and both lookups below rely on it, so a
// new event must take the same place in the enum and here. A name too few would still compile and
// leave an empty string at the end.
const std::array<QString, kRealtimeEventCount>& realtimeEventNames()
{
    static const std::array<QString, kRealtimeEventCount> names{
        QStringLiteral("notification.snapshot"),
        QStringLiteral("notification.upsert"),
        QStringLiteral("notification.remove"),
        QStringLiteral("workflow.refresh"),
        QStringLiteral("app_notification.snapshot"),
        QStringLiteral("app_notification.added"),
        QStringLiteral("my_order_notification.snapshot"),
        QStringLiteral("my_order_notification.upsert"),
        QStringLiteral("my_order_notification.remove"),
        QStringLiteral("permission.updated"),
        QStringLiteral("business.status.changed"),
        QStringLiteral("user.status.changed"),
        QStringLiteral("business_day.changed"),
        QStringLiteral("business_day.snapshot"),
    };
    return names;
}

QString realtimeEventName(RealtimeEvent event)
{
    // at() throws std::out_of_range for a value outside the enum's range instead of reading past
    // the table.
    return realtimeEventNames().at(static_cast<size_t>(event));
}

// The match is exact and case-sensitive. "workflow.refresh" is found at index 3, which casts back
// to WorkflowRefresh; an unknown name gives nullopt.
std::optional<RealtimeEvent> realtimeEventFromName(QStringView name)
{
    const auto& names = realtimeEventNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<RealtimeEvent>(i);
    return std::nullopt;
}

namespace {

RealtimeDecoded refused(QString problem)
{
    return RealtimeDecoded{std::nullopt, std::move(problem)};
}

// Decodes every object element of "notifications"; elements of another kind are skipped, a
// document with a field of the wrong kind fails the whole event.
QString readNotificationList(const Object& map, RealtimeEventPayload& out)
{
    ReadStatus status;
    ObjectReader r(map, status);
    const Array* list = r.optionalList("notifications");
    // The status is checked before the pointer, because a null list with a good status is accepted
    // as a snapshot without notifications.
    if (!status.ok())
        return status.message();
    if (!list)
        return {};
    for (size_t i = 0; i < list->size(); ++i) {
        const Value& item = (*list)[i];
        if (!item.is_object())
            continue;
        // A fresh status per element ties the message to its index, which also counts skipped
        // elements: a failure in the third element reads "notifications[2]: ...". Elements already
        // added don't matter then, since the caller discards the payload.
        ReadStatus itemStatus;
        out.notifications.push_back(OrderRealtimeNotification::fromMap(item.get_object(), itemStatus));
        if (!itemStatus.ok())
            return QStringLiteral("notifications[%1]: %2").arg(i).arg(itemStatus.message());
    }
    return {};
}

QString readUpsert(const Object& map, RealtimeEventPayload& out)
{
    const Value* notification = find(map, "notification");
    if (!notification || !notification->is_object())
        return QStringLiteral("notification: expected an object");
    ReadStatus status;
    out.notifications.push_back(OrderRealtimeNotification::fromMap(notification->get_object(), status));
    if (!status.ok())
        return QStringLiteral("notification.") + status.message();
    ObjectReader r(map, status);
    out.changeType = r.text("changeType", QStringLiteral("modified"));
    if (!status.ok())
        return status.message();
    // The list was empty before this call, so front() is the notification just read; its sender
    // stands for the business.
    out.businessId = out.notifications.front().senderId;
    return {};
}

QString readAppDocuments(const Object& map, RealtimeEvent event, RealtimeEventPayload& out)
{
    // Each document is copied once into a shared constant object, so copies of the payload share
    // it and it doesn't depend on the lifetime of the received data.
    auto keep = [&out](const Object& doc) { out.documents.push_back(std::make_shared<const Object>(doc)); };
    if (event == RealtimeEvent::AppNotificationAdded) {
        const Value* notification = find(map, "notification");
        if (!notification || !notification->is_object())
            return QStringLiteral("notification: expected an object");
        keep(notification->get_object());
        return {};
    }
    // Unlike the order snapshot, a missing list is refused here.
    const Value* list = find(map, "notifications");
    if (!list || !list->is_array())
        return QStringLiteral("notifications: expected a list");
    for (const Value& item : list->get_array())
        if (item.is_object())
            keep(item.get_object());
    return {};
}

// The business named by a business-day event: its own field, else the business day's.
QString businessOfDayEvent(const Object& map)
{
    // Trimming comes before the emptiness test, so an id of blanks also falls through to the
    // nested one.
    QString id = readAnyAsText(find(map, "businessId")).trimmed();
    if (!id.isEmpty())
        return id;
    const Value* day = find(map, "businessDay");
    return day && day->is_object() ? readAnyAsText(find(day->get_object(), "businessId")).trimmed() : QString();
}

} // namespace

RealtimeDecoded decodeRealtimeEvent(RealtimeEvent event, const Value* data)
{
    RealtimeEventPayload out;
    out.event = event;
    const bool isObject = data && data->is_object();
    if (isObject)
        out.object = std::make_shared<const Object>(data->get_object());
    // Handled before the object check, so this event is accepted without data. An object, if sent,
    // is still kept and may name the business.
    if (event == RealtimeEvent::WorkflowRefresh) {
        if (isObject)
            out.businessId = readAnyAsText(find(*out.object, "businessId")).trimmed();
        return RealtimeDecoded{std::move(out), {}};
    }
    if (!isObject)
        return refused(QStringLiteral("payload: expected an object"));
    // Refers into the object that `out` owns, so it is valid only while `out` holds it.
    const Object& map = *out.object;

    QString problem;
    switch (event) {
    case RealtimeEvent::NotificationSnapshot:
    case RealtimeEvent::MyOrderNotificationSnapshot: problem = readNotificationList(map, out); break;
    case RealtimeEvent::NotificationUpsert:
    case RealtimeEvent::MyOrderNotificationUpsert: problem = readUpsert(map, out); break;
    case RealtimeEvent::NotificationRemove:
    case RealtimeEvent::MyOrderNotificationRemove: {
        out.changeType = QStringLiteral("removed");
        // For the customer-order removal orderNo stays empty, so that event needs an id. With
        // orderNo "A7" and id "9", "notification.remove" yields only the order number.
        if (event == RealtimeEvent::NotificationRemove)
            out.orderNo = readAnyAsText(find(map, "orderNo"));
        const QString id = readAnyAsText(find(map, "id"));
        // An order number names the notification on its own; the id is used only without one.
        if (out.orderNo.isEmpty() && !id.isEmpty())
            out.notifications.emplace_back(id);
        if (out.orderNo.isEmpty() && id.isEmpty())
            problem = QStringLiteral("neither orderNo nor id");
        out.businessId = readAnyAsText(find(map, "businessId")).trimmed();
        break;
    }
    case RealtimeEvent::AppNotificationSnapshot:
    case RealtimeEvent::AppNotificationAdded: problem = readAppDocuments(map, event, out); break;
    case RealtimeEvent::PermissionUpdated:
    case RealtimeEvent::BusinessStatusChanged: out.businessId = readAnyAsText(find(map, "businessId")).trimmed(); break;
    case RealtimeEvent::BusinessDayChanged:
    case RealtimeEvent::BusinessDaySnapshot: out.businessId = businessOfDayEvent(map); break;
    // No business is read for a user status change, so keepForBusiness lets it through.
    // WorkflowRefresh has already returned above.
    case RealtimeEvent::UserStatusChanged:
    case RealtimeEvent::WorkflowRefresh: break;
    }
    if (!problem.isEmpty())
        return refused(problem);
    return RealtimeDecoded{std::move(out), {}};
}

bool keepForBusiness(RealtimeEventPayload& payload, const QString& businessId, const QString& userId)
{
    if (businessId.isEmpty())
        return true;
    const bool myOrders =
        payload.event == RealtimeEvent::MyOrderNotificationSnapshot || payload.event == RealtimeEvent::MyOrderNotificationUpsert;
    // A notification without a sender is never foreign. For business "5", one from "8" to "5"
    // stays in a customer-order event but is foreign in a plain one.
    auto foreign = [&](const OrderRealtimeNotification& n) {
        if (n.senderId.isEmpty() || n.senderId == businessId)
            return false;
        // Without the test for an empty userId, a notification with no receiver would match a
        // missing user.
        return !(myOrders && (n.receiverId == businessId || (!userId.isEmpty() && n.receiverId == userId)));
    };
    switch (payload.event) {
    case RealtimeEvent::NotificationSnapshot:
    // An emptied snapshot is still kept as an event.
    case RealtimeEvent::MyOrderNotificationSnapshot: std::erase_if(payload.notifications, foreign); return true;
    case RealtimeEvent::NotificationUpsert:
    // Needs a decoded upsert, which holds exactly one notification; front() on an empty list is
    // undefined.
    case RealtimeEvent::MyOrderNotificationUpsert: return !foreign(payload.notifications.front());
    case RealtimeEvent::AppNotificationSnapshot:
    case RealtimeEvent::AppNotificationAdded: return true;
    default: return payload.businessId.isEmpty() || payload.businessId == businessId;
    }
}
