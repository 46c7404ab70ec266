#include "app/core/utils/product_deletion_utility.h"

#include "data/remote/v1/deletions/deletion_requests.h"
#include "data/remote/v1/deletions/product_deletion_api.h"

namespace product_deletion_utility_detail {

void tell(const ProductDeletionUtility::Progress& progress, const QString& line)
{
    if (progress)
        progress(line);
}

DeletionResult resultOf(const remote::ApiResult<DeletionResult>& reply, const QString& productId, const QString& failedPrefix)
{
    DeletionResult result = deletion_requests::resultOf(reply, failedPrefix);
    if (reply.isFailure())
        result.productId = productId;
    return result;
}

DeletionResult emptyId()
{
    return DeletionResult::refusal(QStringLiteral("Product ID cannot be empty"), QStringLiteral("INVALID_PRODUCT_ID"));
}

} // namespace product_deletion_utility_detail

QCoro::Task<DeletionResult> ProductDeletionUtility::deleteProductCompletely(QString businessId, QString productId, QString password,
                                                                            Progress progress)
{
    using namespace product_deletion_utility_detail;
    if (productId.isEmpty())
        co_return emptyId();
    if (businessId.trimmed().isEmpty())
        co_return DeletionResult::refusal(QStringLiteral("Business ID is required"), QStringLiteral("INVALID_BUSINESS_ID"));
    tell(progress, QStringLiteral("🔵 Step 1: Creating backup..."));
    tell(progress, QStringLiteral("📦 Backing up product..."));
    auto request = ProductDeletionApi::deleteWithBackup(productId, businessId.trimmed(), password);
    const remote::ApiResult<DeletionResult> reply = co_await std::move(request);
    DeletionResult result = resultOf(reply, productId, QStringLiteral("Error during deletion: "));
    if (result.success)
        tell(progress, QStringLiteral("✅ Product deleted successfully"));
    co_return result;
}

QCoro::Task<DeletionResult> ProductDeletionUtility::restoreProductData(QString productId, QString password, Progress progress)
{
    using namespace product_deletion_utility_detail;
    if (productId.isEmpty())
        co_return emptyId();
    tell(progress, QStringLiteral("🔍 Checking for backup data..."));
    tell(progress, QStringLiteral("🔄 Restoring product data..."));
    auto request = ProductDeletionApi::restore(productId, password);
    const remote::ApiResult<DeletionResult> reply = co_await std::move(request);
    co_return resultOf(reply, productId, QStringLiteral("Error during restoration: "));
}

QCoro::Task<DeletionResult> ProductDeletionUtility::permanentlyDeleteProduct(QString productId, QString password, Progress progress)
{
    using namespace product_deletion_utility_detail;
    if (productId.isEmpty())
        co_return emptyId();
    tell(progress, QStringLiteral("🗑️ Deleting backup entries..."));
    auto request = ProductDeletionApi::permanentlyDelete(productId, password);
    const remote::ApiResult<DeletionResult> reply = co_await std::move(request);
    co_return resultOf(reply, productId, QStringLiteral("Error during permanent deletion: "));
}
