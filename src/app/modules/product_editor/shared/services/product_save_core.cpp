/*
 * Completes a product record, sends it and picks the text for a failed save. persist() stops while
 * images are uploading and otherwise forwards to create() or update(). No state is kept between
 * calls, and refusals made here come back as ApiResult failures, so callers handle them like those
 * of a request.
 */
#include "app/modules/product_editor/shared/services/product_save_core.h"

#include "app/core/utils/app_utils.h"
#include "data/remote/v1/products/product_api.h"
#include "framework/clock.h"

using remote::ApiError;
using remote::ApiResult;

namespace {
ApiError localError(const char* code, const char* message, const char* userMessage)
{
    return ApiError::local(QString::fromLatin1(code), QString::fromLatin1(message), QString::fromLatin1(userMessage));
}
} // namespace

QCoro::Task<ApiResult<Product>> ProductSaveCore::create(Business business, Product product)
{
    // Trimming serves the test only: an id of spaces is refused, a usable one is sent as it
    // stands.
    if (business.id.trimmed().isEmpty())
        co_return ApiResult<Product>::failure(
            localError("BUSINESS_ID_REQUIRED", "Business id is required", "Please select a business first."));
    // A new product waits for the platform's approval unless the platform's own administrator adds it.
    product.approvalStatus = AppUtils::isSystemAdminRole() ? QStringLiteral("01") : QStringLiteral("10");
    if (product.status.trimmed().isEmpty())
        product.status = QStringLiteral("01");
    // Overwrites whatever the record carried; update() leaves these fields alone.
    product.createdDate = fw::Clock::instance().now().toUTC();
    product.rating = Rating{};
    product.businessId = business.id;
    auto request = ProductApi::create(std::move(product), business.id);
    co_return co_await std::move(request);
}

QCoro::Task<ApiResult<Product>> ProductSaveCore::update(Business business, Product product)
{
    // A blank product or business id is refused by the product API before anything is sent. The
    // approval stays as it was loaded.
    if (product.status.trimmed().isEmpty())
        product.status = QStringLiteral("01");
    // Copied first because the call below moves `product`, and C++ does not fix the order in which
    // arguments are evaluated.
    const QString id = product.id;
    auto request = ProductApi::update(id, std::move(product), business.id);
    co_return co_await std::move(request);
}

QCoro::Task<ApiResult<Product>> ProductSaveCore::persist(Business business, bool isCreate, Product product, bool uploadsPending)
{
    if (uploadsPending)
        co_return ApiResult<Product>::failure(localError("IMAGE_UPLOAD_IN_PROGRESS", "Image upload in progress",
                                                         "Please wait for image upload to finish, then save again."));
    auto request = isCreate ? create(std::move(business), std::move(product)) : update(std::move(business), std::move(product));
    co_return co_await std::move(request);
}

// The user's text wins over the technical one: for the upload refusal above it gives "Please wait
// for image upload to finish, then save again."
QString ProductSaveCore::errorMessage(const ApiError& error, bool isCreate)
{
    if (!error.userMessage().isEmpty())
        return error.userMessage();
    if (!error.message().isEmpty())
        return error.message();
    return isCreate ? QStringLiteral("Error saving product. Please try again.")
                    : QStringLiteral("Error updating product. Please try again.");
}
