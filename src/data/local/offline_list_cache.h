// What the list calls of the REST areas use of the desktop offline list cache (the core layer's
// DesktopOfflineCacheService provides it): a read while offline, a write after an online fetch.
#pragma once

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
};
