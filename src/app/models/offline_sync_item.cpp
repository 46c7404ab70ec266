/*
 * Turns a queued offline write into a JSON map and back, under the same seven keys in both
 * directions. userId and businessId are in neither, so an item that has gone through a map comes
 * back with both empty. Reading stops at the first member it refuses, and the caller then gets no
 * item at all.
 */
#include "app/models/offline_sync_item.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

boost::json::object OfflineSyncItem::toMap() const
{
    boost::json::object map;
    map["id"] = jsonio::str(id);
    map["entity"] = jsonio::str(entity);
    map["operation"] = jsonio::str(offlineSyncOperationName(operation));
    map["payload"] = payload;
    map["createdAtMs"] = createdAtMs;
    map["retryCount"] = retryCount;
    map["lastError"] = jsonio::str(lastError);
    return map;
}

std::optional<OfflineSyncItem> OfflineSyncItem::fromMap(const jsonio::Object& map, QString* error)
{
    // Builds the error as key and reason, for example "payload: expected a map"; a null `error`
    // drops the text but still refuses the item.
    const auto fail = [error](const char* key, const char* what) -> std::optional<OfflineSyncItem> {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(key), QLatin1String(what));
        return std::nullopt;
    };
    OfflineSyncItem item;
    item.id = jsonio::readAnyAsText(jsonio::find(map, "id"));
    item.entity = jsonio::readAnyAsText(jsonio::find(map, "entity"));
    // An unknown operation name does not refuse the item; it becomes update.
    item.operation = offlineSyncOperationFromName(jsonio::readAnyAsText(jsonio::find(map, "operation")));
    // An unset payload keeps the empty object, while a list or a text here refuses the item.
    if (const jsonio::Value* payload = jsonio::find(map, "payload"); jsonio::isSet(payload)) {
        if (!payload->is_object())
            return fail("payload", "expected a map");
        item.payload = payload->get_object();
    }
    const std::optional<int64_t> created = jsonio::readStrictInt(jsonio::find(map, "createdAtMs"));
    if (!created)
        return fail("createdAtMs", "expected an integer");
    item.createdAtMs = *created;
    const std::optional<int64_t> retries = jsonio::readStrictInt(jsonio::find(map, "retryCount"));
    if (!retries)
        return fail("retryCount", "expected an integer");
    item.retryCount = *retries;
    item.lastError = jsonio::readAnyAsText(jsonio::find(map, "lastError"));
    return item;
}
