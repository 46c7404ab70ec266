// The pure steps that keep a business's own sub-categories and category ids in step with the
// product editor, and the storefront's delivery label. The operations that read and patch the
// business on the back end live in the core (app/core/business/business_operations_remote.h).
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/business.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct Product;

struct BusinessOperations {
    struct CategoryUpdate {
        std::vector<SubCategory> businessSubCategories;
        QStringList categoryIds;
    };

    // ---- delivery label ----
    // The label when the business itself decides it (standard delivery charges with an area:
    // its estimated time, else its name, else "Standard delivery"; a position of exactly 0, 0:
    // the empty text); nothing when the distance to the position must be looked up.
    static std::optional<QString> deliveryLabelWithoutLookup(const Business& business, double latitude, double longitude);

    // ---- sub-categories ----
    // The fetched business's list with the entry of the same id replaced by `subCategory`;
    // nothing when an id is empty or no entry has that id (then nothing is sent).
    static std::optional<std::vector<SubCategory>> replacedSubCategory(const Business& fetched, const SubCategory& subCategory);
    // Adds the sub-category under the category (next order index) or moves an existing one to
    // it with the given emoji, sorted by order index; adds the category id when missing.
    // Nothing when an id is empty.
    static std::optional<CategoryUpdate> ensuredCategoryAndSubCategory(const Business& fetched, const QString& categoryId,
                                                                       const SubCategory& subCategory);
    // The category id and sub-category a saved product links to (the sub-category keyed by its
    // key when it has no id); nothing when either is missing.
    static std::optional<std::pair<QString, SubCategory>> linkOfSavedProduct(const Product& product);
    // Whether the business already holds that link: the category among its ids and the
    // sub-category among its own under that category.
    static bool holdsLink(const Business& business, const QString& categoryId, const SubCategory& subCategory);

    // {"businessSubCategories": [...]} and, when given, "categoryIds": nothing else.
    static jsonio::Object patchBody(const std::vector<SubCategory>& subCategories,
                                    const std::optional<QStringList>& categoryIds = std::nullopt);
    // The stored default business with the new lists, when it is the same (non-empty) business.
    static std::optional<Business> refreshedDefaultBusiness(const Business& stored, const QString& businessId,
                                                            const std::vector<SubCategory>& subCategories,
                                                            const QStringList& categoryIds,
                                                            const BusinessConfigDefaults& defaults);
};
