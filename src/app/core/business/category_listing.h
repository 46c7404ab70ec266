// The category and sub-category listings of a business: the platform's categories of its
// business type from the session's app configuration, combined with the business's own
// sub-categories read from the back end. They never fail: a failure gives an empty list, or the
// configuration's categories for the merged listing; nothing is shown to the user.
#pragma once

#include "app/models/category.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

struct Business;

struct CategoryListing {
    // With `useSystemConfig`: the configuration's categories of the business type. Else, with a
    // business id and `fetchCustomCategories`: the merged listing (the known business when it is
    // that business, else fetched). Else, without a business id: the configuration's categories.
    // Else those restricted to the business's category ids (the known business, else fetched).
    static QCoro::Task<std::vector<Category>> getListOfCategories(QString businessId, QString businessType,
                                                                  bool fetchCustomCategories,
                                                                  std::shared_ptr<const Business> knownBusiness,
                                                                  bool useSystemConfig);
    // Every sub-category the business can use, platform and own, one per id, read from the
    // fetched business; an empty id or a business that cannot be fetched gives an empty list.
    static QCoro::Task<std::vector<SubCategory>> getBusinessSubCategories(QString businessId);
};
