// One change set of the point-of-sale catalogue: the products and sub-categories changed since a
// watermark, the ids deleted since then, and where the next batch starts.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/category.h"
#include "app/models/product.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

struct PosCatalogDelta {
    std::vector<Product> products;
    std::vector<SubCategory> subCategories;
    QStringList deletedIds;
    QString nextCursor;
    bool hasMore = false;
    QString syncedAt;
    QString since;
    int64_t count = 0;
    // Set by a whole sync that stopped at its caps while the server had more: its syncedAt is then
    // empty, so the stored watermark stays and the next sync picks up what is left.
    bool truncated = false;

    // No products and no deleted ids (sub-categories alone do not count).
    bool isEmpty() const { return products.empty() && deletedIds.isEmpty(); }

    static PosCatalogDelta empty() { return {}; }
    // A product or sub-category its reader refuses fails the batch.
    static PosCatalogDelta fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};
