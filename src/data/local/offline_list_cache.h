// What the list calls of the REST areas use of the desktop offline list cache (the core layer's
// DesktopOfflineCacheService provides it): a read while offline, a write after an online fetch.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/customer_info.h"
#include "app/models/product.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

class OfflineListCache {
public:
    virtual ~OfflineListCache() = default;
    virtual bool canUseOfflineRead() const = 0;
    virtual std::optional<std::vector<Product>> readProducts(const QString& businessId) const = 0;
    virtual bool cacheProducts(const QString& businessId, const std::vector<Product>& products, QString* error) = 0;
    virtual std::optional<std::vector<CustomerInfo>> readCustomers(const QString& businessId) const = 0;
    virtual bool cacheCustomers(const QString& businessId, const std::vector<CustomerInfo>& customers, QString* error) = 0;
    // The business-wide order list stored for `query` (the order query without its scope).
    virtual std::optional<boost::json::array> readOrders(const boost::json::object& query) const = 0;
    virtual bool cacheOrders(const boost::json::object& query, const boost::json::array& orders, QString* error) = 0;
};
