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
#include <vector>

struct Product;

struct BusinessOperationsRemote {
    // Replaces the business's sub-category that has the same id; sends
    // {"businessSubCategories": the list}.
    static QCoro::Task<bool> updateBusinessSubCategory(std::shared_ptr<Business> business, SubCategory subCategory);
    // Makes sure the sub-category exists under the category and the category id is listed; sends
    // {"businessSubCategories": the list, "categoryIds": the ids}.
    static QCoro::Task<bool> ensureBusinessCategoryAndSubCategory(std::shared_ptr<Business> business, QString categoryId,
                                                                  SubCategory subCategory);
    // The previous operation for the category and sub-category of a saved product.
    static QCoro::Task<void> ensureSubCategoryLinkedFromSavedProduct(std::shared_ptr<Business> business, Product product);
    // Refreshes the stored default business when it is this business; failures are ignored.
    static void persistDefaultBusinessCategoryCache(const Business& business, const std::vector<SubCategory>& subCategories,
                                                    const QStringList& categoryIds);
};
