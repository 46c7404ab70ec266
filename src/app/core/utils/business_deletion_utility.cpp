/*
 * Runs the deletion, restore and final removal of a business's backup as coroutines around one
 * server request each. Each refuses an empty id, tells the opening progress lines, then awaits
 * deletion_steps::run, which turns the reply into a DeletionResult. Progress lines are only for
 * display; the returned result alone says whether the request succeeded.
 */
#include "app/core/utils/business_deletion_utility.h"

#include "data/remote/v1/deletions/business_deletion_api.h"

using deletion_steps::tell;

// The arguments are taken by value because the coroutine still needs its own copies after it has
// been suspended.
QCoro::Task<DeletionResult> BusinessDeletionUtility::deleteBusinessCompletely(QString businessId, QString password, Progress progress)
{
    // An empty id ends here, before any progress line is told or a request is made. The result
    // carries the code "INVALID_BUSINESS_ID".
    if (businessId.isEmpty())
        co_return deletion_steps::emptyId(QStringLiteral("Business"));
    tell(progress, QStringLiteral("🔵 Step 1: Creating backup..."));
    tell(progress, QStringLiteral("📦 Backing up business document..."));
    DeletionResult result = co_await deletion_steps::run(BusinessDeletionApi::deleteWithBackup(businessId, password),
                                                         &DeletionResult::businessId, businessId,
                                                         QStringLiteral("Error during deletion: "));
    if (result.success) {
        // The server backed up and deleted in one step; these lines say what it removed, in the
        // order it removed it. A failed run is told by the dialog from the result alone.
        tell(progress, QStringLiteral("🟢 Step 2: Starting deletion process..."));
        // "businesses" is left out of the loop because the business document has its own closing
        // lines below.
        for (const QString& collection : result.deletedCollections)
            if (collection != QLatin1String("businesses"))
                tell(progress, QStringLiteral("🗑️ Deleting ") + collection + QStringLiteral("..."));
        tell(progress, QStringLiteral("🔴 Step 3: Deleting business document..."));
        tell(progress, QStringLiteral("✅ Business document deleted successfully"));
    }
    co_return result;
}

QCoro::Task<DeletionResult> BusinessDeletionUtility::restoreBusinessData(QString businessId, QString password, Progress progress)
{
    if (businessId.isEmpty())
        co_return deletion_steps::emptyId(QStringLiteral("Business"));
    tell(progress, QStringLiteral("🔍 Checking for backup data..."));
    tell(progress, QStringLiteral("🔄 Restoring documents..."));
    DeletionResult result = co_await deletion_steps::run(BusinessDeletionApi::restore(businessId, password), &DeletionResult::businessId,
                                                         businessId, QStringLiteral("Error during restore: "));
    // The count comes from the server's result, so it can be told only after a successful reply.
    // On failure the two opening lines stand alone and the result holds the outcome.
    if (result.success)
        tell(progress, QStringLiteral("✅ Restored %1 documents").arg(result.restoredCount));
    co_return result;
}

// No line is told after the request, even on success, so the caller must announce the end from the
// result.
QCoro::Task<DeletionResult> BusinessDeletionUtility::permanentlyDeleteBusiness(QString businessId, QString password, Progress progress)
{
    if (businessId.isEmpty())
        co_return deletion_steps::emptyId(QStringLiteral("Business"));
    tell(progress, QStringLiteral("🗑️ Deleting backup entries..."));
    co_return co_await deletion_steps::run(BusinessDeletionApi::permanentlyDelete(businessId, password), &DeletionResult::businessId,
                                           businessId, QStringLiteral("Error during permanent deletion: "));
}
