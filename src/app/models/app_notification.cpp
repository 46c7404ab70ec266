/*
 * Reads a pushed notification from JSON, writes it back and prints it as text. The Boost.Describe
 * lists tell the generic field reader and writer which members to visit, so the plain text fields
 * need no code of their own. Sender, receivers, info and meta are kept out of that pass and go
 * through their own fromJson and toJson. Failures gather in the one ReadStatus handed down the
 * calls, so a caller checks it before using the result.
 */
#include "app/models/app_notification.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <QtCore/QSet>

#include <boost/describe/class.hpp>

using namespace jsonio;

// A member added to a struct must be added to its list here as well, or the generic reader and
// writer pass it by without an error.
BOOST_DESCRIBE_STRUCT(AppNotification::Sender, (), (id, phone, name, role))
BOOST_DESCRIBE_STRUCT(AppNotification::Receiver, (), (id, phone, name, role, businessId))
BOOST_DESCRIBE_STRUCT(AppNotification::Info, (), (title, body, orderNo, businessId, type, targetActivity, parentTab, subTab))
BOOST_DESCRIBE_STRUCT(AppNotification::Meta, (), (deepLink, imageUrl, clickAction))
BOOST_DESCRIBE_STRUCT(AppNotification, (),
                      (id, title, description, type, status, timestamp, priority, platform, environment, sender, receivers, info,
                       meta))

namespace {

// The two lists are matched by position. QStringList::value gives an empty text past the end, so a
// short values list prints blanks: the names id and name with the single value 7 give "{id: 7,
// name: }" after the class name.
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
    // Lives until the return, so a failure inside the part is reported under its key.
    ReadStatus::Scope scope(r.status(), key);
    return T::fromJson(map ? *map : Object(), r.status());
}

} // namespace

AppNotification::Sender AppNotification::Sender::fromJson(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, Sender>(map, status);
}

Object AppNotification::Sender::toJson() const
{
    return writeFields(*this);
}

QString AppNotification::Sender::toString() const
{
    return pairs({"id", "phone", "name", "role"}, {id, phone, name, role}, u'{', u'}', "Sender");
}

AppNotification::Receiver AppNotification::Receiver::fromJson(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Receiver rc;
    readFields<StrictRules>(r, rc, Except<&Receiver::businessId>{});
    // The first key that is set wins and ends the search: with homeBusinessId B2 and
    // defaultBusinessId B3 but no businessId, the result is B2.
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
    // The business id goes out under businessId, whichever of the three keys it came from.
    return writeFields(*this);
}

QString AppNotification::Receiver::toString() const
{
    return pairs({"id", "phone", "name", "role", "businessId"}, {id, phone, name, role, businessId}, u'{', u'}', "Receiver");
}

AppNotification::Info AppNotification::Info::fromJson(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, Info>(map, status);
}

Object AppNotification::Info::toJson() const
{
    return writeFields(*this);
}

QString AppNotification::Info::toString() const
{
    return pairs({"title", "body", "orderNo", "businessId", "type", "targetActivity", "parentTab", "subTab"},
                 {title, body, orderNo, businessId, type, targetActivity, parentTab, subTab}, u'(', u')', "Info");
}

AppNotification::Meta AppNotification::Meta::fromJson(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, Meta>(map, status);
}

Object AppNotification::Meta::toJson() const
{
    return writeFields(*this);
}

QString AppNotification::Meta::toString() const
{
    return pairs({"deepLink", "imageUrl", "clickAction"}, {deepLink, imageUrl, clickAction}, u'{', u'}', "Meta");
}

AppNotification AppNotification::fromJson(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    AppNotification n;
    readFields<StrictRules>(
        r, n, Except<&AppNotification::sender, &AppNotification::receivers, &AppNotification::info, &AppNotification::meta>{});
    n.sender = nested<AppNotification::Sender>(r, "sender");
    if (const Array* list = r.optionalList("receivers")) {
        // Stops at the first failure, also one recorded before the list was reached, so there may
        // be fewer receivers than items when the status is not ok.
        for (size_t i = 0; i < list->size() && status.ok(); ++i) {
            ReadStatus::Scope scope(status, "receivers", i);
            // A null item still becomes a blank receiver, so receivers keep the positions they
            // have in the list.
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
    // The four parts left out here are set below by their own writers, even when they are blank.
    Object m = writeFields(
        *this, Except<&AppNotification::sender, &AppNotification::receivers, &AppNotification::info, &AppNotification::meta>{});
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
    // Remembers ids, not whole receivers: the ids a, b, a give the first a and then b, in list
    // order. Receivers with an empty id share that id, so one of them stays.
    QSet<QString> seen;
    for (const auto& rc : receivers)
        if (!seen.contains(rc.id)) {
            seen.insert(rc.id);
            out.push_back(rc);
        }
    return out;
}
