// Operations that keep a business's own sub-categories and category ids in step with the product
// editor on the back end: they read the business fresh, apply a pure step of BusinessOperations,
// send the whole list back with a partial update and, after a successful patch, refresh the
// local record and the stored default business. They never raise; false on any failure.
#pragma once

#include "app/models/business.h"
#include "app/models/business_operations.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

struct Product;

struct BusinessOperationsRemote {
    // How a write of the sub-category list ended.
    struct SubCategoryWrite {
        bool ok = false;
        // The back end holds a newer list than the one the write was made from and refused it.
        bool stale = false;
        // The version of the list the back end holds as far as the write learnt it (the new one
        // after a save, the current one after a stale refusal); 0 when neither happened.
        int64_t version = 0;
    };
    // Replaces the business's sub-category that has the same id. The list is written against
    // `readVersion` (the version an editor showed the list at) or, without one, against the
    // version of the fresh read the change is made on.
    static QCoro::Task<SubCategoryWrite> updateBusinessSubCategory(std::shared_ptr<Business> business, SubCategory subCategory,
                                                                   std::optional<int64_t> readVersion = std::nullopt);
    // Makes sure the sub-category exists under the category and the category id is listed.
    static QCoro::Task<SubCategoryWrite> ensureBusinessCategoryAndSubCategory(std::shared_ptr<Business> business,
                                                                              QString categoryId, SubCategory subCategory,
                                                                              std::optional<int64_t> readVersion = std::nullopt);
    // The previous operation for the category and sub-category of a saved product.
    static QCoro::Task<void> ensureSubCategoryLinkedFromSavedProduct(std::shared_ptr<Business> business, Product product);
    // Refreshes the stored default business when it is this business; failures are ignored.
    static void persistDefaultBusinessCategoryCache(const Business& business, const std::vector<SubCategory>& subCategories,
                                                    const QStringList& categoryIds);
};
