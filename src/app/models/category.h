// Categories and sub-categories of the catalogue, and the rules that combine the platform's
// categories (from the app configuration) with a business's own sub-categories.
//
// The merging rules are pure: they take the configuration's categories and the business's
// sub-categories as arguments. The listings that read the session's configuration and fetch the
// business live in the core (app/core/business/category_listing.h).
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct Business;

struct SubCategory {
    QString id;
    QString key;
    QString name;
    QString emoji;
    int64_t showOrder = 0;
    bool isAvailable = true;
    QString categoryId;
    int64_t orderIndex = 0;
    QString source; // "system", "custom" or empty

    bool isCustom() const { return source == QLatin1String("custom"); }
    // The business's own position when set (1 and up), else the platform's order.
    int64_t effectiveOrder() const { return orderIndex >= 1 ? orderIndex : showOrder; }

    // Texts are read from any value's text form, trimmed; the id from the first non-empty of
    // "id", "subCategoryId", "_id" and "key". Integers and the flag must have their kind.
    static SubCategory fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    // The sub-category with its id trimmed, or its trimmed key when the id is blank.
    static SubCategory normalizeForPos(const SubCategory& sub);
};

struct Category {
    QString id;
    QString key;
    QString name;
    QString imageUrl;
    int64_t showOrder = 0;
    bool isAvailable = true;
    std::vector<SubCategory> subCategories;

    static Category empty() { return {}; }
    static Category fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    // The platform categories of one business type: the available ones with their available
    // sub-categories (marked "system"), both ordered by showOrder.
    static std::vector<Category> fromSystemConfig(const std::vector<Category>& typeCategories);
    // A business's own sub-categories: available, with an id, marked "custom", ordered by
    // effective order then name.
    static std::vector<SubCategory> sortedBusinessSubCategoriesFrom(const std::vector<SubCategory>& businessSubCategories);
    // Platform categories restricted to the business's chosen category ids (none: all).
    static std::vector<Category> restrictToCategoryIds(const std::vector<Category>& configCategories,
                                                       const QStringList& categoryIds);
    // Platform categories merged with a business's own sub-categories; sub-categories whose
    // category is not a platform category are grouped under "Category <id>" (order 9999).
    static std::vector<Category> mergeWithBusinessSubCategories(const std::vector<Category>& configCategories,
                                                                const std::vector<SubCategory>& businessSubCategories);
    // Every sub-category a business can use, platform and own, one per id; `mergedCategories`
    // is the merged listing above and `categoryIds` the business's chosen categories.
    static std::vector<SubCategory> businessSubCategories(const std::vector<Category>& mergedCategories,
                                                          const QStringList& categoryIds,
                                                          const std::vector<SubCategory>& businessSubCategories);
    static std::vector<SubCategory> sortedBusinessSubCategoriesFrom(const Business& business);
    static SubCategory normalizeSubCategoryForPos(const SubCategory& sub) { return SubCategory::normalizeForPos(sub); }
};
