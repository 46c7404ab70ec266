/*
 * Sorts loosely shaped JSON into storage references and writes references back as maps. A text or
 * a map goes through fromDynamic, which settles on either an object key or an address; the list
 * reader sends each item through it and keeps the non-empty results. An upload reply has its own
 * reader, which fills both `key` and `url` when the reply gives no key.
 */
#include "app/models/stored_object.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

using namespace jsonio;

namespace {

// None means missing or null; a text that is there but blank comes back as an empty string.
std::optional<QString> optionalTrimmedText(const Object& map, const char* key)
{
    const Value* v = find(map, key);
    if (!isSet(v))
        return std::nullopt;
    return textForm(*v).trimmed();
}

QString keyOf(const Object& map)
{
    const Value* objectKey = find(map, "objectKey");
    // "key" is looked up only when "objectKey" is missing or null, so a blank "objectKey" still
    // hides it.
    return readTrimmedText(isSet(objectKey) ? objectKey : find(map, "key"));
}

} // namespace

bool StoredObject::isBase64Image(const QString& input)
{
    const QString t = input.trimmed();
    if (t.startsWith(QLatin1String("data:image/")))
        return true;
    // Up to 79 characters is never taken for base64, because a short object key such as "abc123"
    // uses the same alphabet.
    if (t.size() <= 79)
        return false;
    for (const char* prefix : {"http://", "https://", "file://", "morvessa-file://"})
        if (t.startsWith(QLatin1String(prefix)))
            return false;
    // Only the first 256 characters are tested, so a large inline image is not scanned whole. One
    // dot or hyphen among them is enough to say no.
    for (const QChar c : QStringView(t).left(256)) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('/')
            || c == QLatin1Char('=') || c.isSpace();
        if (!ok)
            return false;
    }
    return true;
}

bool StoredObject::isEmpty() const
{
    return key.trimmed().isEmpty() && (!url || url->trimmed().isEmpty());
}

Object StoredObject::toMap() const
{
    Object m;
    if (url && !url->isEmpty() && key.trimmed().isEmpty()) {
        // The address goes out under "objectKey", so fromDynamic reads it back into `key` and
        // leaves `url` unset.
        m["objectKey"] = str(*url);
        return m;
    }
    if (!bucket.trimmed().isEmpty())
        m["bucket"] = str(bucket.trimmed());
    m["objectKey"] = str(key.trimmed());
    if (mimeType && !mimeType->trimmed().isEmpty())
        m["mimeType"] = str(mimeType->trimmed());
    return m;
}

StoredObject StoredObject::fromDynamic(const Value* value)
{
    if (!isSet(value))
        return {};
    if (const auto* s = value->if_string()) {
        const QString t = toQString(*s).trimmed();
        if (t.isEmpty())
            return {};
        if (t.startsWith(QLatin1String("http://")) || t.startsWith(QLatin1String("https://")) || isBase64Image(t))
            return {QString(), QString(), std::nullopt, t};
        return {QString(), t, std::nullopt, std::nullopt};
    }
    if (const auto* map = value->if_object()) {
        StoredObject o;
        o.key = keyOf(*map);
        o.bucket = readTrimmedText(find(*map, "bucket"));
        const std::optional<QString> address = optionalTrimmedText(*map, "url");
        // A key wins over an address, which is then not kept. With a blank key and a non-blank
        // "url" only the address survives; bucket and MIME type are dropped.
        if (!o.key.isEmpty() || !address || address->isEmpty()) {
            if (const Value* mime = find(*map, "mimeType"); isSet(mime))
                o.mimeType = textForm(*mime);
            return o;
        }
        return {QString(), QString(), std::nullopt, address};
    }
    return {};
}

std::vector<StoredObject> StoredObject::listFromDynamic(const Value* value)
{
    std::vector<StoredObject> out;
    if (const auto* list = value ? value->if_array() : nullptr) {
        for (const Value& item : *list) {
            StoredObject o = fromDynamic(&item);
            if (!o.isEmpty())
                out.push_back(std::move(o));
        }
    }
    return out;
}

StoredObject StoredObject::fromUploadResponse(const Object& reply)
{
    StoredObject o;
    o.key = keyOf(reply);
    o.bucket = readTrimmedText(find(reply, "bucket"));
    const std::optional<QString> address = optionalTrimmedText(reply, "url");
    // With the address in `key` too, toMap does not take its address-only path and can write
    // bucket and MIME type beside it.
    if (o.key.isEmpty()) {
        o.key = address.value_or(QString());
        o.url = address;
    }
    if (const Value* mime = find(reply, "mimeType"); isSet(mime))
        o.mimeType = textForm(*mime);
    return o;
}

Array StoredObject::listToMaps(const std::vector<StoredObject>& list)
{
    Array out;
    for (const auto& o : list)
        out.emplace_back(o.toMap());
    return out;
}
