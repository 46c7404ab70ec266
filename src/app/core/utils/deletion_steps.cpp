/*
 * Holds the shared flow for deleting, restoring and purging one record, with a RecordKind
 * supplying the name, the requests and the id field that differ between kinds. Each flow checks
 * its ids, tells progress and passes the kind's request to run, which awaits it and builds the
 * result. The business deletion code uses the same helpers without a RecordKind.
 */
#include "app/core/utils/deletion_steps.h"

#include "data/remote/v1/deletions/deletion_requests.h"

namespace deletion_steps {

// An empty callback is allowed: the line is then dropped, so callers need no check of their own.
void tell(const Progress& progress, const QString& line)
{
    if (progress)
        progress(line);
}

// The subject serves both texts: "Business" gives "Business ID cannot be empty" and the code
// "INVALID_BUSINESS_ID".
DeletionResult emptyId(const QString& subject)
{
    return DeletionResult::refusal(subject + QStringLiteral(" ID cannot be empty"),
                                   QStringLiteral("INVALID_") + subject.toUpper() + QStringLiteral("_ID"));
}

// `idField` points to the member of the result that holds this kind of record's id, which lets one
// function serve all kinds.
QCoro::Task<DeletionResult> run(QCoro::Task<remote::ApiResult<DeletionResult>> request, QString DeletionResult::*idField, QString id,
                                QString failedPrefix)
{
    // A task can be moved but not copied, so it is handed over to the await.
    const remote::ApiResult<DeletionResult> reply = co_await std::move(request);
    DeletionResult result = deletion_requests::resultOf(reply, failedPrefix);
    // A failed reply gets the requested id filled in, so the result still names its record.
    // Otherwise the id in the result is left untouched.
    if (reply.isFailure())
        result.*idField = id;
    co_return result;
}

// `kind` is a reference and its steps are read after the await, so it must outlive the task. The
// other arguments are copies.
QCoro::Task<DeletionResult> deleteCompletely(const RecordKind& kind, QString id, QString businessId, QString password,
                                             Progress progress)
{
    if (id.isEmpty())
        co_return emptyId(kind.name);
    // Only deletion needs the business id; restore and permanentlyDelete find the backup by the
    // record's id.
    if (businessId.isEmpty())
        co_return DeletionResult::refusal(QStringLiteral("Business ID is required"), QStringLiteral("INVALID_BUSINESS_ID"));
    tell(progress, QStringLiteral("🔵 Step 1: Creating backup..."));
    tell(progress, QStringLiteral("📦 Backing up %1...").arg(kind.name.toLower()));
    DeletionResult result =
        co_await run(kind.deleteWithBackup(id, businessId, password), kind.idField, id, QStringLiteral("Error during deletion: "));
    if (result.success) {
        // The server backed up and deleted in one step; the steps it went through follow.
        for (const QString& step : kind.deletionSteps)
            tell(progress, step);
        tell(progress, QStringLiteral("✅ %1 deleted successfully").arg(kind.name));
    }
    co_return result;
}

QCoro::Task<DeletionResult> restore(const RecordKind& kind, QString id, QString password, Progress progress)
{
    if (id.isEmpty())
        co_return emptyId(kind.name);
    tell(progress, QStringLiteral("🔍 Checking for backup data..."));
    tell(progress, QStringLiteral("🔄 Restoring %1 data...").arg(kind.name.toLower()));
    DeletionResult result = co_await run(kind.restore(id, password), kind.idField, id, QStringLiteral("Error during restoration: "));
    // This line is told once the restore has succeeded; no further request is sent for it.
    if (result.success)
        tell(progress, QStringLiteral("🗑️ Removing backup entry..."));
    co_return result;
}

QCoro::Task<DeletionResult> permanentlyDelete(const RecordKind& kind, QString id, QString password, Progress progress)
{
    if (id.isEmpty())
        co_return emptyId(kind.name);
    tell(progress, QStringLiteral("🔍 Finding backup entries..."));
    tell(progress, QStringLiteral("🗑️ Deleting backup entries..."));
    co_return co_await run(kind.permanentlyDelete(id, password), kind.idField, id, QStringLiteral("Error during permanent deletion: "));
}

} // namespace deletion_steps
