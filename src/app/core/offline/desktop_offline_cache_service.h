// DesktopOfflineCacheService: the last full answers of a few list requests (a business's products
// and customers, the business-wide order list), kept on disk so the desktop program can show them
// without a connection. An entry lives in the local database when it is open, else in the
// key-value box; in the database it is sealed with the box's key, because the lists carry
// customers' names, phone numbers and addresses and the database file itself is not encrypted.
#pragma once

#include "app/base/json/json_fwd.h"
#include "data/local/offline_list_cache.h"
#include "data/remote/base_client/request_attr.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class DesktopOfflineCacheService : public OfflineListCache {
public:
    static inline const QString kPrefix = QStringLiteral("desktop_offline_cache_v1");
    static inline const QString kEnabledSetting = QStringLiteral("desktop_offline_enabled");

    // The one instance of the run.
    static DesktopOfflineCacheService& instance();

    // The prefix, "::", the entity, "::", the query as JSON with its keys in code-unit order.
    static QString buildCacheKey(const boost::json::object& query, const QString& entity);
    static QString customersCacheKey(const QString& businessId);
    static QString productsCacheKey(const QString& businessId);

    // Writes the entry {listKey: list, "cachedAtMs": now}; false (and `error`) when the write failed.
    bool cacheListResponse(const QString& cacheKey, const boost::json::array& list, const QString& listKey,
                           QString* error = nullptr);
    // The entry as a successful legacy response (code "OFFLINE_CACHE"); nothing when no readable
    // entry is stored.
    std::optional<ServerResponse> readListResponse(const QString& emptyListMessage, const QString& cacheKey,
                                                   const QString& listKey) const;

    bool cacheCustomers(const QString& businessId, const std::vector<CustomerInfo>& customers, QString* error = nullptr) override;
    bool cacheProducts(const QString& businessId, const std::vector<Product>& products, QString* error = nullptr) override;
    std::optional<std::vector<CustomerInfo>> readCustomers(const QString& businessId) const override;
    std::optional<std::vector<Product>> readProducts(const QString& businessId) const override;
    // Under the "orders" entity and the list key "Orders".
    std::optional<boost::json::array> readOrders(const boost::json::object& query) const override;
    bool cacheOrders(const boost::json::object& query, const boost::json::array& orders, QString* error) override;

    // A desktop build, the offline runtime registered, the setting "desktop_offline_enabled" on
    // (the default) and the runtime's offline mode usable (its bootstrap completed).
    bool canUseOfflineRead() const override;
    // The instance as the port the REST areas look up (never destroyed: it lives for the run).
    static std::shared_ptr<OfflineListCache> asPort();

private:
    DesktopOfflineCacheService() = default;
    QString readRaw(const QString& cacheKey) const;
    template <typename T>
    std::optional<std::vector<T>> readTypedList(const QString& cacheKey, const QString& listKey) const;
};
