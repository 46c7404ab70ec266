#include "app/models/app_notification.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <QtCore/QSet>

using namespace jsonio;

namespace {

QString pairs(const QStringList& names, const QStringList& values, QChar open, QChar close, const char* cls)
{
    QStringList parts;
    for (qsizetype i = 0; i < names.size(); ++i)
        parts.append(names[i] + QStringLiteral(": ") + values.value(i));
    return QString::fromLatin1(cls) + open + parts.join(QStringLiteral(", ")) + close;
}

// A nested map: absent or null reads as an empty map.
template <typename T>
T nested(const ObjectReader& r, const char* key)
{
    const Object* map = r.optionalMap(key);
    ReadStatus::Scope scope(r.status(), key);
    return T::fromJson(map ? *map : Object(), r.status());
}

} // namespace

AppNotification::Sender AppNotification::Sender::fromJson(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    return {r.text("id"), r.text("phone"), r.text("name"), r.text("role")};
}

Object AppNotification::Sender::toJson() const
{
    Object m;
    m["id"] = str(id);
    m["phone"] = str(phone);
    m["name"] = str(name);
    m["role"] = str(role);
    return m;
}

QString AppNotification::Sender::toString() const
{
    return pairs({"id", "phone", "name", "role"}, {id, phone, name, role}, u'{', u'}', "Sender");
}

AppNotification::Receiver AppNotification::Receiver::fromJson(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    AppNotification::Receiver rc{r.text("id"), r.text("phone"), r.text("name"), r.text("role"), {}};
    for (const char* key : {"businessId", "homeBusinessId", "defaultBusinessId"}) {
        if (r.isSet(key)) {
            rc.businessId = r.anyText(key);
            break;
        }
    }
    return rc;
}

Object AppNotification::Receiver::toJson() const
{
    Object m;
    m["id"] = str(id);
    m["phone"] = str(phone);
    m["name"] = str(name);
    m["role"] = str(role);
    m["businessId"] = str(businessId);
    return m;
}

QString AppNotification::Receiver::toString() const
{
    return pairs({"id", "phone", "name", "role", "businessId"}, {id, phone, name, role, businessId}, u'{', u'}', "Receiver");
}

AppNotification::Info AppNotification::Info::fromJson(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    return {r.text("title"), r.text("body"),           r.text("orderNo"),   r.text("businessId"),
            r.text("type"),  r.text("targetActivity"), r.text("parentTab"), r.text("subTab")};
}

Object AppNotification::Info::toJson() const
{
    Object m;
    m["title"] = str(title);
    m["body"] = str(body);
    m["orderNo"] = str(orderNo);
    m["businessId"] = str(businessId);
    m["type"] = str(type);
    m["targetActivity"] = str(targetActivity);
    m["parentTab"] = str(parentTab);
    m["subTab"] = str(subTab);
    return m;
}

QString AppNotification::Info::toString() const
{
    return pairs({"title", "body", "orderNo", "businessId", "type", "targetActivity", "parentTab", "subTab"},
                 {title, body, orderNo, businessId, type, targetActivity, parentTab, subTab}, u'(', u')', "Info");
}

AppNotification::Meta AppNotification::Meta::fromJson(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    return {r.text("deepLink"), r.text("imageUrl"), r.text("clickAction")};
}

Object AppNotification::Meta::toJson() const
{
    Object m;
    m["deepLink"] = str(deepLink);
    m["imageUrl"] = str(imageUrl);
    m["clickAction"] = str(clickAction);
    return m;
}

QString AppNotification::Meta::toString() const
{
    return pairs({"deepLink", "imageUrl", "clickAction"}, {deepLink, imageUrl, clickAction}, u'{', u'}', "Meta");
}

AppNotification AppNotification::fromJson(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    AppNotification n;
    n.id = r.text("id");
    n.title = r.text("title");
    n.description = r.text("description");
    n.type = r.text("type");
    n.status = r.text("status");
    n.timestamp = r.text("timestamp");
    n.priority = r.text("priority");
    n.platform = r.text("platform");
    n.environment = r.text("environment");
    n.sender = nested<AppNotification::Sender>(r, "sender");
    if (const Array* list = r.optionalList("receivers")) {
        for (size_t i = 0; i < list->size() && status.ok(); ++i) {
            ReadStatus::Scope scope(status, "receivers", i);
            const Value& item = (*list)[i];
            if (item.is_null())
                n.receivers.emplace_back();
            else if (const auto* m = item.if_object())
                n.receivers.push_back(AppNotification::Receiver::fromJson(*m, status));
            else
                status.fail(QStringLiteral("expected a map"));
        }
    }
    n.info = nested<AppNotification::Info>(r, "info");
    n.meta = nested<AppNotification::Meta>(r, "meta");
    return n;
}

Object AppNotification::toJson() const
{
    Object m;
    m["id"] = str(id);
    m["title"] = str(title);
    m["description"] = str(description);
    m["type"] = str(type);
    m["status"] = str(status);
    m["timestamp"] = str(timestamp);
    m["priority"] = str(priority);
    m["platform"] = str(platform);
    m["environment"] = str(environment);
    m["sender"] = sender.toJson();
    Array list;
    for (const auto& rc : receivers)
        list.emplace_back(rc.toJson());
    m["receivers"] = std::move(list);
    m["info"] = info.toJson();
    m["meta"] = meta.toJson();
    return m;
}

QString AppNotification::toString() const
{
    QStringList rs;
    for (const auto& rc : receivers)
        rs.append(rc.toString());
    return pairs({"id", "title", "description", "type", "status", "timestamp", "priority", "platform", "environment", "sender",
                  "receivers", "info", "meta"},
                 {id, title, description, type, status, timestamp, priority, platform, environment, sender.toString(),
                  QLatin1Char('[') + rs.join(QStringLiteral(", ")) + QLatin1Char(']'), info.toString(), meta.toString()},
                 u'{', u'}', "AppNotification");
}

std::vector<AppNotification::Receiver> AppNotification::distinctReceivers() const
{
    std::vector<AppNotification::Receiver> out;
    QSet<QString> seen;
    for (const auto& rc : receivers)
        if (!seen.contains(rc.id)) {
            seen.insert(rc.id);
            out.push_back(rc);
        }
    return out;
}
