#include "app/core/utils/business_deletion_utility.h"

#include "data/remote/v1/deletions/business_deletion_api.h"
#include "data/remote/v1/deletions/deletion_requests.h"

namespace business_deletion_utility_detail {

void tell(const BusinessDeletionUtility::Progress& progress, const QString& line)
{
    if (progress)
        progress(line);
}

DeletionResult resultOf(const remote::ApiResult<DeletionResult>& reply, const QString& businessId, const QString& failedPrefix)
{
    DeletionResult result = deletion_requests::resultOf(reply, failedPrefix);
    if (result.businessId.isEmpty() && reply.isFailure())
        result.businessId = businessId;
    return result;
}

DeletionResult emptyId()
{
    return DeletionResult::refusal(QStringLiteral("Business ID cannot be empty"), QStringLiteral("INVALID_BUSINESS_ID"));
}

} // namespace business_deletion_utility_detail

QCoro::Task<DeletionResult> BusinessDeletionUtility::deleteBusinessCompletely(QString businessId, QString password, Progress progress)
{
    using namespace business_deletion_utility_detail;
    if (businessId.isEmpty())
        co_return emptyId();
    tell(progress, QStringLiteral("🔵 Step 1: Creating backup..."));
    tell(progress, QStringLiteral("📦 Backing up business document and related data..."));
    auto request = BusinessDeletionApi::deleteWithBackup(businessId, password);
    const remote::ApiResult<DeletionResult> reply = co_await std::move(request);
    DeletionResult result = resultOf(reply, businessId, QStringLiteral("Error during deletion: "));
    if (result.success) {
        // The server backed up and deleted in one step; these lines say what it removed.
        tell(progress, QStringLiteral("🟢 Step 2: Related data deleted"));
        for (const QString& collection : result.deletedCollections)
            if (collection != QLatin1String("businesses"))
                tell(progress, QStringLiteral("🗑️ Deleted ") + collection);
        tell(progress, QStringLiteral("🔴 Step 3: Business document"));
        tell(progress, QStringLiteral("✅ Business document deleted successfully"));
    } else {
        tell(progress, QStringLiteral("❌ ") + result.message);
    }
    co_return result;
}

QCoro::Task<DeletionResult> BusinessDeletionUtility::restoreBusinessData(QString businessId, QString password, Progress progress)
{
    using namespace business_deletion_utility_detail;
    if (businessId.isEmpty())
        co_return emptyId();
    tell(progress, QStringLiteral("🔍 Checking for backup data..."));
    tell(progress, QStringLiteral("🔄 Restoring documents..."));
    auto request = BusinessDeletionApi::restore(businessId, password);
    const remote::ApiResult<DeletionResult> reply = co_await std::move(request);
    DeletionResult result = resultOf(reply, businessId, QStringLiteral("Error during restore: "));
    if (result.success)
        tell(progress, QStringLiteral("✅ Restored %1 documents").arg(result.restoredCount));
    co_return result;
}

QCoro::Task<DeletionResult> BusinessDeletionUtility::permanentlyDeleteBusiness(QString businessId, QString password, Progress progress)
{
    using namespace business_deletion_utility_detail;
    if (businessId.isEmpty())
        co_return emptyId();
    tell(progress, QStringLiteral("🗑️ Deleting backup entries..."));
    auto request = BusinessDeletionApi::permanentlyDelete(businessId, password);
    const remote::ApiResult<DeletionResult> reply = co_await std::move(request);
    co_return resultOf(reply, businessId, QStringLiteral("Error during permanent deletion: "));
}
