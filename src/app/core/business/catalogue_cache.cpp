/*
 * Stores and reads the default business's product list in the preferences, and passes category,
 * sub-category and unit requests on to the listing and configuration code. The product calls look
 * up the default business each time, so a change of default also changes which stored list they
 * use.
 */
#include "app/core/business/catalogue_cache.h"

#include "app/base/json/json_read.h"
#include "app/core/business/category_listing.h"
#include "app/core/config/config_readers.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/business_context.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/models/business.h"
#include "app/models/product.h"
#include "app/models/unit.h"

#include <stdexcept>

namespace {

QString catalogueBusinessId()
{
    return BusinessContext::getDefaultBusiness().id;
}

} // namespace

// For a default business with id "b1" the key is "b1@listAllProducts"; getAllProducts must build
// the same key to find the list.
void CatalogueCache::setAllProducts(const std::vector<Product>& products)
{
    app_prefs::putListObject(catalogueBusinessId() + kProductsSuffix, products, [](const Product& p) { return p.toMap(); });
}

std::vector<Product> CatalogueCache::getAllProducts()
{
    return app_prefs::getListObject(catalogueBusinessId() + kProductsSuffix,
                                    [](const boost::json::object& m) { return app_prefs::storedRecord<Product>(m); });
}

QCoro::Task<std::vector<Category>> CatalogueCache::getAllCategoriesList(QString businessType, std::optional<QString> businessId,
                                                                        bool fetchCustomCategories,
                                                                        std::shared_ptr<const Business> knownBusiness,
                                                                        bool useSystemConfig)
{
    // Only an absent id falls back to the default business; an empty string that is present is
    // passed on as it is.
    const QString id = businessId ? *businessId : catalogueBusinessId();
    std::vector<Category> list =
        co_await CategoryListing::getListOfCategories(id, businessType, fetchCustomCategories, knownBusiness, useSystemConfig);
    co_return list;
}

QCoro::Task<std::vector<SubCategory>> CatalogueCache::getAllSubCategoriesList(QString businessId)
{
    const Business def = BusinessContext::getDefaultBusiness();
    // Ids are compared without outer blanks, so " 42 " matches "42". A default business with an
    // empty list goes on to the back end.
    if (def.id.trimmed() == businessId.trimmed() && !def.businessSubCategories.empty())
        co_return Category::sortedBusinessSubCategoriesFrom(def);
    std::vector<SubCategory> list = co_await CategoryListing::getBusinessSubCategories(businessId);
    co_return list;
}

std::vector<Unit> CatalogueCache::getAllUnitsList(jsonio::ReadStatus& status)
{
    return config::configUnits(AppConfigStore::current(), status);
}
