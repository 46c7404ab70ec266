/*
 * Keeps each list as one JSON text under a key built from the entity and the query. A write wraps
 * the list in an entry with its time, then either hands the text to the box or seals it and passes
 * it to the database. A read takes the same route back, and a failure on the way counts as "no
 * cache" rather than an error. Each call chooses the store by OfflineDb::isReady(), and a read
 * looks only in the store chosen. The typed methods merely supply the key, the list name and the
 * record type.
 */
#include "app/core/offline/desktop_offline_cache_service.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/offline/sealed_text.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/models/product.h"
#include "data/local/offline_api_cache_dao.h"
#include "data/local/offline_db.h"
#include "framework/clock.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

// The database file is not encrypted: what goes into it is sealed with the box's key, bound to
// its cache key, so an entry neither reads elsewhere nor under another key.
std::optional<QString> sealForDatabase(const QString& cacheKey, const QString& text)
{
    // Without a cipher the result is empty, and the caller reports a failed write instead of
    // storing plain text.
    const storage::BoxCipher* cipher = HiveService::cipher();
    return cipher ? sealed_text::seal(*cipher, text, cacheKey) : std::nullopt;
}

// Needs the same cache key the text was sealed with. Failure is returned as an empty string, which
// cannot be mistaken for an entry, since a written entry is at least a JSON object.
QString openFromDatabase(const QString& cacheKey, const QString& stored)
{
    const storage::BoxCipher* cipher = HiveService::cipher();
    const auto plain = cipher ? sealed_text::open(*cipher, stored, cacheKey) : std::nullopt;
    if (!plain)
        qCWarning(lcStorage).noquote() << "DesktopOfflineCache: an entry did not open under the box's key; read as no cache";
    return plain.value_or(QString());
}

// Trimming makes " B7 " and "B7" lead to the same cache key.
boost::json::object businessQuery(const QString& businessId)
{
    return boost::json::object{{"businessId", jsonio::str(businessId.trimmed())}};
}

} // namespace

DesktopOfflineCacheService& DesktopOfflineCacheService::instance()
{
    static DesktopOfflineCacheService service;
    return service;
}

std::shared_ptr<OfflineListCache> DesktopOfflineCacheService::asPort()
{
    // The deleter does nothing because the object is a static: the default one would call delete
    // on memory that never came from new.
    return std::shared_ptr<OfflineListCache>(&instance(), [](OfflineListCache*) {});
}

// Two queries that differ only in the order of their members get the same key: {page, businessId}
// and {businessId, page} both end up with businessId first. Only the top level is sorted; members
// of a nested object keep the order they came in.
QString DesktopOfflineCacheService::buildCacheKey(const boost::json::object& query, const QString& entity)
{
    // Holds pointers into query instead of copying the values, so query must stay unchanged until
    // sorted has been filled.
    std::vector<std::pair<QString, const boost::json::value*>> members;
    members.reserve(query.size());
    for (const auto& member : query)
        members.emplace_back(QString::fromUtf8(member.key().data(), qsizetype(member.key().size())), &member.value());
    // QString compares UTF-16 code units, which is the order the key promises.
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // boost::json::object keeps insertion order, so filling it in sorted order is what fixes the
    // order in the text.
    boost::json::object sorted;
    for (const auto& [key, value] : members)
        sorted[key.toStdString()] = *value;
    return kPrefix + QStringLiteral("::") + entity + QStringLiteral("::") + QString::fromUtf8(jsonio::toJsonText(sorted));
}

// Customers and products of one business share the same query; the entity name alone keeps their
// entries apart.
QString DesktopOfflineCacheService::customersCacheKey(const QString& businessId)
{
    return buildCacheKey(businessQuery(businessId), QStringLiteral("customers"));
}

QString DesktopOfflineCacheService::productsCacheKey(const QString& businessId)
{
    return buildCacheKey(businessQuery(businessId), QStringLiteral("products"));
}

// error may be null and is written only on failure, so after a success it still holds whatever the
// caller had in it.
bool DesktopOfflineCacheService::cacheListResponse(const QString& cacheKey, const boost::json::array& list,
                                                   const QString& listKey, QString* error)
{
    // Read once, so the time inside the entry and the time given to the database row are the same.
    const int64_t nowMs = fw::Clock::instance().now().toMSecsSinceEpoch();
    boost::json::object entry;
    entry[listKey.toStdString()] = list;
    entry["cachedAtMs"] = nowMs;
    const QByteArray text = jsonio::toJsonText(entry);
    // The box receives the text as it is; sealing applies to the database route alone.
    if (!OfflineDb::isReady()) {
        HiveService::putString(cacheKey, QString::fromUtf8(text));
        return true;
    }
    const auto sealed = sealForDatabase(cacheKey, QString::fromUtf8(text));
    // A failed seal ends the write here, so plain text never reaches the database.
    if (!sealed) {
        if (error)
            *error = QStringLiteral("the entry could not be sealed");
        return false;
    }
    if (OfflineApiCacheDao(OfflineDb::resolve()).put(cacheKey, nowMs, *sealed))
        return true;
    if (error)
        *error = QStringLiteral("the local database did not take the entry");
    return false;
}

// An empty string stands for both "nothing stored" and "stored but did not open", so callers need
// only one test.
QString DesktopOfflineCacheService::readRaw(const QString& cacheKey) const
{
    if (!OfflineDb::isReady())
        return HiveService::getString(cacheKey).value_or(QString());
    const auto record = OfflineApiCacheDao(OfflineDb::resolve()).getSync(cacheKey);
    return record ? openFromDatabase(cacheKey, record->payloadJson) : QString();
}

// The stored time is neither checked nor passed on: an entry of any age is returned.
std::optional<ServerResponse> DesktopOfflineCacheService::readListResponse(const QString& emptyListMessage,
                                                                           const QString& cacheKey, const QString& listKey) const
{
    const QString raw = readRaw(cacheKey);
    if (raw.isEmpty())
        return std::nullopt;
    // Damaged text, or JSON that is not an object, is treated like a missing entry.
    const auto parsed = jsonio::parseText(raw.toUtf8());
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const std::string key = listKey.toStdString();
    const auto* list = parsed->get_object().if_contains(key);
    // An entry without the list, or with something else in its place, still gives a successful
    // response with an empty array. So data[key] is an array in every response returned, and
    // readTypedList() and readOrders() rely on that.
    boost::json::array items = list && list->is_array() ? list->get_array() : boost::json::array{};
    ServerResponse response;
    response.success = true;
    response.code = QStringLiteral("OFFLINE_CACHE");
    // Must come before the move below, since items can no longer be asked whether it was empty
    // after that.
    response.message = items.empty() ? emptyListMessage : QStringLiteral("Loaded from local cache");
    response.data[key] = std::move(items);
    return response;
}

// A stored record that no longer reads is left out rather than failing the whole list.
template <typename T>
std::optional<std::vector<T>> DesktopOfflineCacheService::readTypedList(const QString& cacheKey, const QString& listKey) const
{
    // The message is only a required argument here; nothing but the response's data is used.
    const auto response = readListResponse(QStringLiteral("No cached records found."), cacheKey, listKey);
    if (!response)
        return std::nullopt;
    // An empty vector means an entry exists but holds no readable record, while nullopt means
    // there is no entry. Callers can tell the two apart.
    std::vector<T> out;
    for (const auto& item : response->data.at(listKey.toStdString()).get_array())
        if (std::optional<T> record = jsonio::readRecord<T>(item))
            out.push_back(std::move(*record));
    return out;
}

// The list name has to match the one in readCustomers(). With a different name the read would
// report an empty list rather than a missing one.
bool DesktopOfflineCacheService::cacheCustomers(const QString& businessId, const std::vector<CustomerInfo>& customers,
                                                QString* error)
{
    return cacheListResponse(customersCacheKey(businessId), jsonio::recordMaps(customers), QStringLiteral("Customers"), error);
}

bool DesktopOfflineCacheService::cacheProducts(const QString& businessId, const std::vector<Product>& products, QString* error)
{
    return cacheListResponse(productsCacheKey(businessId), jsonio::recordMaps(products), QStringLiteral("Products"), error);
}

std::optional<std::vector<CustomerInfo>> DesktopOfflineCacheService::readCustomers(const QString& businessId) const
{
    return readTypedList<CustomerInfo>(customersCacheKey(businessId), QStringLiteral("Customers"));
}

std::optional<std::vector<Product>> DesktopOfflineCacheService::readProducts(const QString& businessId) const
{
    return readTypedList<Product>(productsCacheKey(businessId), QStringLiteral("Products"));
}

// The query must have the same members and values as the one given to cacheOrders(); only their
// order may differ. The orders come back as raw JSON, without the record check that customers and
// products go through.
std::optional<boost::json::array> DesktopOfflineCacheService::readOrders(const boost::json::object& query) const
{
    const auto response = readListResponse(QStringLiteral("No cached orders found."),
                                           buildCacheKey(query, QStringLiteral("orders")), QStringLiteral("Orders"));
    if (!response)
        return std::nullopt;
    return response->data.at("Orders").get_array();
}

// The query goes into the key as passed. Unlike the customer and product keys, its businessId is
// not trimmed here, so blanks around it make a different entry.
bool DesktopOfflineCacheService::cacheOrders(const boost::json::object& query, const boost::json::array& orders, QString* error)
{
    return cacheListResponse(buildCacheKey(query, QStringLiteral("orders")), orders, QStringLiteral("Orders"), error);
}

bool DesktopOfflineCacheService::canUseOfflineRead() const
{
    if (!AppPlateform::isDesktopPlateform)
        return false;
    // The lookup can come back empty, so runtime is tested first in the condition below, before it
    // is dereferenced.
    const auto runtime = fw::Registry::instance().find<OfflineRuntimeService>();
    return runtime && AppSharedPreferences::getBoolean(kEnabledSetting, true) && runtime->canUseOfflineMode();
}
