// A group of optional products of a deal, and the flattened product rows of the catalogue
// listing and of the product approval lists.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/product.h"

#include <vector>

struct OptionalProductInfo {
    std::vector<Product> productsInfo;

    static OptionalProductInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

// A row of the catalogue listing.
struct ViewProduct {
    QString id;
    QString name;
    QString description;
    QString productType;
    QString image;
    QString categoryName;
    QString categoryKey;
    int64_t orderIndex = 0;
    int64_t categoryOrderNumber = 0; // 1-based after a manual reorder; 0 until then
    bool isAvailable = true;

    QString displayDescription() const { return listingDescription(description, name); }
    // "---" when the trimmed description is empty or the name again (ignoring case).
    static QString listingDescription(const QString& description, const QString& name);
};

namespace approval {
// A row of the platform administrator's product approval lists.
struct ViewProduct {
    QString id;
    QString name;
    QString description;
    QString businessName;
    QString image;
    QString productType;
    QString unitName;
};
} // namespace approval
