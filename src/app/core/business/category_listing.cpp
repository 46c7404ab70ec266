// The category and sub-category listings: the platform's categories of a business type from the
// session's app configuration, combined with a business's own sub-categories read from the back
// end. No listing fails: every failure gives its fallback list, and nothing is shown.
#include "app/core/business/category_listing.h"

#include "app/base/json/json_read.h"
#include "app/core/session/app_config_store.h"
#include "app/models/business.h"
#include "app/models/business_type_category_data.h"
#include "data/remote/v1/business/business_api.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <exception>

namespace {

// The available platform categories of the business type, each with its available
// sub-categories marked "system"; none when the configuration has no entry for the type.
std::vector<Category> getCategoriesFromSystemConfig(const QString& businessType)
{
    try {
        const boost::json::object& all = AppConfigStore::current().productCategories.get();
        const boost::json::value* entry = all.if_contains(businessType.toStdString());
        if (!entry || !entry->is_object())
            return {};
        jsonio::ReadStatus status;
        BusinessTypeCategoryData data = BusinessTypeCategoryData::fromMap(entry->get_object(), status);
        if (!status.ok())
            return {};
        return Category::fromSystemConfig(data.categories);
    } catch (const std::exception& e) {
        qCDebug(lcBusiness).noquote() << "Category.getCategoriesFromSystemConfig:" << e.what();
        return {};
    }
}

// The business read fresh from the back end; none for a blank id or any failure.
QCoro::Task<std::optional<Business>> fetchBusinessV1(QString businessId)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    try {
        const auto result = co_await BusinessApi::getById(id, false);
        if (result.isFailure() || !result.data())
            co_return std::nullopt;
        co_return *result.data();
    } catch (const std::exception& e) {
        qCDebug(lcBusiness).noquote() << "Category.fetchBusinessV1:" << e.what();
        co_return std::nullopt;
    }
}

// The configuration's categories merged with the business's own sub-categories; the
// configuration's categories when the business is not at hand, has none of its own, or anything
// fails. The business's chosen categories do not narrow this listing: its own sub-categories may
// sit under any category.
QCoro::Task<std::vector<Category>> getMergedCategoriesWithBusinessSubCategories(QString businessId, QString businessType,
                                                                                std::shared_ptr<const Business> knownBusiness)
{
    std::vector<Category> config = getCategoriesFromSystemConfig(businessType);
    try {
        std::optional<Business> business;
        if (knownBusiness && knownBusiness->id.trimmed() == businessId.trimmed())
            business = *knownBusiness;
        else
            business = co_await fetchBusinessV1(businessId);
        if (!business || business->businessSubCategories.empty())
            co_return config;
        co_return Category::mergeWithBusinessSubCategories(config, business->businessSubCategories);
    } catch (const std::exception& e) {
        qCDebug(lcBusiness).noquote() << "Category.getMergedCategoriesWithBusinessSubCategories:" << e.what();
        co_return config;
    }
}

} // namespace

QCoro::Task<std::vector<Category>> CategoryListing::getListOfCategories(QString businessId, QString businessType,
                                                                        bool fetchCustomCategories,
                                                                        std::shared_ptr<const Business> knownBusiness,
                                                                        bool useSystemConfig)
{
    try {
        if (useSystemConfig)
            co_return getCategoriesFromSystemConfig(businessType);
        if (!businessId.isEmpty() && fetchCustomCategories) {
            std::vector<Category> merged =
                co_await getMergedCategoriesWithBusinessSubCategories(businessId, businessType, knownBusiness);
            co_return merged;
        }
        if (businessId.isEmpty())
            co_return getCategoriesFromSystemConfig(businessType);
        std::optional<Business> business;
        if (knownBusiness)
            business = *knownBusiness;
        else
            business = co_await fetchBusinessV1(businessId);
        std::vector<Category> config = getCategoriesFromSystemConfig(businessType);
        if (business && !business->categoryIds.isEmpty())
            co_return Category::restrictToCategoryIds(config, business->categoryIds);
        co_return config;
    } catch (const std::exception& e) {
        qCDebug(lcBusiness).noquote() << "Category.getListOfCategories:" << e.what();
        co_return std::vector<Category>{};
    }
}

QCoro::Task<std::vector<SubCategory>> CategoryListing::getBusinessSubCategories(QString businessId)
{
    try {
        if (businessId.isEmpty())
            co_return std::vector<SubCategory>{};
        const std::optional<Business> business = co_await fetchBusinessV1(businessId);
        if (!business)
            co_return std::vector<SubCategory>{};
        // The merged listing fetches the business again: it is given no known business.
        std::vector<Category> categories;
        if (!business->businessType.trimmed().isEmpty()) {
            const QString type = business->businessType;
            std::shared_ptr<const Business> none;
            categories = co_await getListOfCategories(businessId, type, true, none, false);
        }
        co_return Category::businessSubCategories(categories, business->categoryIds, business->businessSubCategories);
    } catch (const std::exception& e) {
        qCDebug(lcBusiness).noquote() << "Category.getBusinessSubCategories:" << e.what();
        co_return std::vector<SubCategory>{};
    }
}
