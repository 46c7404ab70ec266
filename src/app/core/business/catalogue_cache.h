// The default business's catalogue: its products stored in the box, and
// its categories, sub-categories and units as the configuration and the back end give them.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct Business;
struct Category;
struct Product;
struct SubCategory;
struct Unit;

class CatalogueCache {
public:
    CatalogueCache() = delete;

    static inline const QString kProductsSuffix = QStringLiteral("@listAllProducts");

    // The default business's products, stored under its id and "@listAllProducts".
    static void setAllProducts(const std::vector<Product>& products);
    // The stored products of the default business; records that do not read are dropped.
    static std::vector<Product> getAllProducts();
    // The category listing for the business (the default business when no id is given); the
    // other arguments go to the listing unchanged (usual values: false, null, false). Arguments
    // are passed as named locals: no temporaries into an awaited call.
    static QCoro::Task<std::vector<Category>> getAllCategoriesList(QString businessType, std::optional<QString> businessId,
                                                                   bool fetchCustomCategories,
                                                                   std::shared_ptr<const Business> knownBusiness,
                                                                   bool useSystemConfig);
    // The default business's own sub-categories when it is the business asked for and has some;
    // otherwise every sub-category the business can use, read from the back end.
    static QCoro::Task<std::vector<SubCategory>> getAllSubCategoriesList(QString businessId);
    // The usable units of the configuration; a malformed unit entry fails the listing (status).
    static std::vector<Unit> getAllUnitsList(jsonio::ReadStatus& status);
};
