// The back-end side of the business operations: a fresh read of the business, the partial
// update, and the refresh of the stored default business.
#include "app/core/business/business_operations_remote.h"

#include "app/core/session/app_config_store.h"
#include "app/base/json/json_read.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/models/product.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/api_endpoints.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "framework/log.h"

#include <stdexcept>

using namespace jsonio;
using remote::ApiError;
using remote::ApiResult;
using remote::HttpRequest;
using remote::V1ApiInvoker;

namespace {

const QString kDefaultBusinessKey = QStringLiteral("defaultBusiness");
// The back end's refusal of a list written from a version it no longer holds.
const QString kStaleList = QStringLiteral("VERSION_CONFLICT");

QString failureText(const std::optional<ApiError>& error)
{
    return error ? error->toString() : QStringLiteral("no business");
}

// The list version after a save: the one the reply holds; one past the fresh read when the reply
// does not say (a reply of a back end that keeps no version).
int64_t savedVersion(const Business& reply, const Business& fetched)
{
    return reply.businessSubCategoriesVersion > 0 ? reply.businessSubCategoriesVersion : fetched.businessSubCategoriesVersion + 1;
}

// A failed write; when the back end refused it as made from an older list, the business and the
// stored default business take the list as it was read just now, so the next write starts from it.
BusinessOperationsRemote::SubCategoryWrite staleOutcome(Business& business, const Business& fetched, const ApiError& error)
{
    BusinessOperationsRemote::SubCategoryWrite out;
    if (error.code() != kStaleList)
        return out;
    out.stale = true;
    out.version = fetched.businessSubCategoriesVersion;
    business.businessSubCategories = fetched.businessSubCategories;
    business.businessSubCategoriesVersion = fetched.businessSubCategoriesVersion;
    BusinessOperationsRemote::persistDefaultBusinessCategoryCache(business, fetched.businessSubCategories, fetched.categoryIds);
    return out;
}

} // namespace

QCoro::Task<BusinessOperationsRemote::SubCategoryWrite>
BusinessOperationsRemote::updateBusinessSubCategory(std::shared_ptr<Business> business, SubCategory subCategory,
                                                    std::optional<int64_t> readVersion)
{
    SubCategoryWrite out;
    if (!business || business->id.isEmpty() || subCategory.id.isEmpty())
        co_return out;
    const auto fetched = co_await BusinessApi::getById(business->id, false);
    if (fetched.isFailure() || !fetched.data() || fetched.data()->id.isEmpty()) {
        qCWarning(lcBusiness).noquote() << "Error updating business sub category:" << failureText(fetched.error());
        co_return out;
    }
    const auto list = BusinessOperations::replacedSubCategory(*fetched.data(), subCategory);
    if (!list)
        co_return out;
    Object body = BusinessOperations::patchBody(*list, readVersion.value_or(fetched.data()->businessSubCategoriesVersion));
    const auto patched = co_await BusinessApi::patch(business->id, std::move(body), false);
    if (patched.isFailure()) {
        qCWarning(lcBusiness).noquote() << "Error updating business sub category:" << failureText(patched.error());
        co_return staleOutcome(*business, *fetched.data(), *patched.error());
    }
    business->businessSubCategories = *list;
    business->businessSubCategoriesVersion = savedVersion(*patched.data(), *fetched.data());
    persistDefaultBusinessCategoryCache(*business, *list, fetched.data()->categoryIds);
    out.ok = true;
    out.version = business->businessSubCategoriesVersion;
    co_return out;
}

QCoro::Task<BusinessOperationsRemote::SubCategoryWrite>
BusinessOperationsRemote::ensureBusinessCategoryAndSubCategory(std::shared_ptr<Business> business, QString categoryId,
                                                               SubCategory subCategory, std::optional<int64_t> readVersion)
{
    SubCategoryWrite out;
    if (!business || business->id.isEmpty() || categoryId.isEmpty() || subCategory.id.isEmpty())
        co_return out;
    const auto fetched = co_await BusinessApi::getById(business->id, false);
    if (fetched.isFailure() || !fetched.data() || fetched.data()->id.isEmpty()) {
        qCWarning(lcBusiness).noquote() << "Error ensuring business-level category/sub-category:" << failureText(fetched.error());
        co_return out;
    }
    const auto update = BusinessOperations::ensuredCategoryAndSubCategory(*fetched.data(), categoryId, subCategory);
    if (!update)
        co_return out;
    Object body = BusinessOperations::patchBody(update->businessSubCategories,
                                                readVersion.value_or(fetched.data()->businessSubCategoriesVersion),
                                                update->categoryIds);
    const auto patched = co_await BusinessApi::patch(business->id, std::move(body), false);
    if (patched.isFailure()) {
        qCWarning(lcBusiness).noquote() << "Error ensuring business-level category/sub-category:" << failureText(patched.error());
        co_return staleOutcome(*business, *fetched.data(), *patched.error());
    }
    business->businessSubCategories = update->businessSubCategories;
    business->businessSubCategoriesVersion = savedVersion(*patched.data(), *fetched.data());
    business->categoryIds = update->categoryIds;
    persistDefaultBusinessCategoryCache(*business, update->businessSubCategories, update->categoryIds);
    out.ok = true;
    out.version = business->businessSubCategoriesVersion;
    co_return out;
}

QCoro::Task<void> BusinessOperationsRemote::ensureSubCategoryLinkedFromSavedProduct(std::shared_ptr<Business> business,
                                                                                    Product product)
{
    if (!business || business->id.isEmpty())
        co_return;
    const auto link = BusinessOperations::linkOfSavedProduct(product);
    if (!link)
        co_return;
    co_await ensureBusinessCategoryAndSubCategory(business, link->first, link->second);
}

void BusinessOperationsRemote::persistDefaultBusinessCategoryCache(const Business& business,
                                                                   const std::vector<SubCategory>& subCategories,
                                                                   const QStringList& categoryIds)
{
    const auto stored = app_prefs::getObject(kDefaultBusinessKey, [](const Object& map) {
        ReadStatus status;
        Business b = Business::fromMap(map, status, AppConfigStore::businessDefaults());
        if (!status.ok())
            throw std::runtime_error("unreadable stored business");
        return b;
    });
    if (!stored)
        return;
    if (const auto refreshed = BusinessOperations::refreshedDefaultBusiness(*stored, business.id, subCategories,
                                                                         business.businessSubCategoriesVersion, categoryIds,
                                                                         AppConfigStore::businessDefaults()))
        app_prefs::putObject(kDefaultBusinessKey, *refreshed, [](const Business& b) { return b.toMap(); });
}
