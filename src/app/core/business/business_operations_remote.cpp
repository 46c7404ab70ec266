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

// Both the read and the write in persistDefaultBusinessCategoryCache use this key, so the
// refreshed record replaces the one that was read.
const QString kDefaultBusinessKey = QStringLiteral("defaultBusiness");

// The fetch checks also fail when a reply carries no usable record, and there may then be no error
// to print; the fixed text covers that case.
QString failureText(const std::optional<ApiError>& error)
{
    return error ? error->toString() : QStringLiteral("no business");
}

} // namespace

// Fetch, replace, patch, then local updates, in that order. The shared pointer is taken by value,
// so the coroutine holds the business across both awaits.
QCoro::Task<bool> BusinessOperationsRemote::updateBusinessSubCategory(std::shared_ptr<Business> business, SubCategory subCategory)
{
    if (!business || business->id.isEmpty() || subCategory.id.isEmpty())
        co_return false;
    const auto fetched = co_await BusinessApi::getById(business->id, false);
    // A reply that is not a failure can still hold no record or one with an empty id. The
    // dereferences below rely on this check.
    if (fetched.isFailure() || !fetched.data() || fetched.data()->id.isEmpty()) {
        qCWarning(lcBusiness).noquote() << "Error updating business sub category:" << failureText(fetched.error());
        co_return false;
    }
    // The patch sends the whole list, so it is built from the fetched record; building it from the
    // caller's copy could drop entries that copy does not have.
    const auto list = BusinessOperations::replacedSubCategory(*fetched.data(), subCategory);
    if (!list)
        co_return false;
    const auto patched = co_await BusinessApi::patch(business->id, BusinessOperations::patchBody(*list), false);
    if (patched.isFailure()) {
        qCWarning(lcBusiness).noquote() << "Error updating business sub category:" << failureText(patched.error());
        co_return false;
    }
    // Reached only after the patch succeeded, so a failed request leaves the caller's record as it
    // was.
    business->businessSubCategories = *list;
    // This patch sends no category ids, so the stored business gets those just fetched.
    persistDefaultBusinessCategoryCache(*business, *list, fetched.data()->categoryIds);
    co_return true;
}

// Works like updateBusinessSubCategory, but the sub-category list and the category ids travel in
// one patch, so one request carries both sides of the link.
QCoro::Task<bool> BusinessOperationsRemote::ensureBusinessCategoryAndSubCategory(std::shared_ptr<Business> business,
                                                                                 QString categoryId, SubCategory subCategory)
{
    if (!business || business->id.isEmpty() || categoryId.isEmpty() || subCategory.id.isEmpty())
        co_return false;
    const auto fetched = co_await BusinessApi::getById(business->id, false);
    if (fetched.isFailure() || !fetched.data() || fetched.data()->id.isEmpty()) {
        qCWarning(lcBusiness).noquote() << "Error ensuring business-level category/sub-category:" << failureText(fetched.error());
        co_return false;
    }
    const auto update = BusinessOperations::ensuredCategoryAndSubCategory(*fetched.data(), categoryId, subCategory);
    // With no update nothing is sent, and the caller gets the same false as for a failed request.
    if (!update)
        co_return false;
    const auto patched = co_await BusinessApi::patch(
        business->id, BusinessOperations::patchBody(update->businessSubCategories, update->categoryIds), false);
    if (patched.isFailure()) {
        qCWarning(lcBusiness).noquote() << "Error ensuring business-level category/sub-category:" << failureText(patched.error());
        co_return false;
    }
    // Both fields take the values that were sent, keeping the local record in line with the patch.
    business->businessSubCategories = update->businessSubCategories;
    business->categoryIds = update->categoryIds;
    persistDefaultBusinessCategoryCache(*business, update->businessSubCategories, update->categoryIds);
    co_return true;
}

QCoro::Task<void> BusinessOperationsRemote::ensureSubCategoryLinkedFromSavedProduct(std::shared_ptr<Business> business,
                                                                                    Product product)
{
    if (!business || business->id.isEmpty())
        co_return;
    // The link pairs the category id (first) with the sub-category (second); a product that gives
    // none ends the work without a request.
    const auto link = BusinessOperations::linkOfSavedProduct(product);
    if (!link)
        co_return;
    // The bool is dropped, so a caller cannot tell whether the link was made; request failures
    // show only in the log.
    co_await ensureBusinessCategoryAndSubCategory(business, link->first, link->second);
}

void BusinessOperationsRemote::persistDefaultBusinessCategoryCache(const Business& business,
                                                                   const std::vector<SubCategory>& subCategories,
                                                                   const QStringList& categoryIds)
{
    const auto stored = app_prefs::getObject(kDefaultBusinessKey, [](const Object& map) {
        ReadStatus status;
        Business b = Business::fromMap(map, status, AppConfigStore::businessDefaults());
        // Throwing keeps a partly read business from being returned, and so from being written
        // back over the stored one.
        if (!status.ok())
            throw std::runtime_error("unreadable stored business");
        return b;
    });
    if (!stored)
        return;
    // An empty result means there is nothing to refresh, and the stored record is left alone.
    if (const auto refreshed = BusinessOperations::refreshedDefaultBusiness(*stored, business.id, subCategories, categoryIds,
                                                                            AppConfigStore::businessDefaults()))
        app_prefs::putObject(kDefaultBusinessKey, *refreshed, [](const Business& b) { return b.toMap(); });
}
