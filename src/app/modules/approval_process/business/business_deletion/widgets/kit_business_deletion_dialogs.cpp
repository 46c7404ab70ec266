/*
 * Implements the deletion dialogs with the program's real ones. The password prompt is passed
 * straight through, while deleteWithProgress packs the deletion and its undo into one
 * BusinessDeletionRun and shows that run in the progress dialog.
 */
#include "app/modules/approval_process/business/business_deletion/widgets/kit_business_deletion_dialogs.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/utils/business_deletion_utility.h"
#include "app/custom_widgets/dialogs/business_deletion_progress_dialog.h"
#include "app/modules/approval_process/business/business_deletion/controllers/business_deletion_dialogs.h"
#include "app/modules/approval_process/widgets/confirmation_password.h"

namespace kit_business_deletion_detail {

// The progress dialog's Restore: confirmed with the restore step's own password first.
QCoro::Task<std::optional<DeletionResult>> restoreConfirmed(QString businessId, BusinessDeletionRun::Progress progress)
{
    // Deleting and restoring are confirmed under different settings, so the password accepted for
    // the deletion is not reused here. Cancelling answers nothing, and no restore is started.
    auto asking = askConfirmationPassword(QStringLiteral("Restore Business"), QStringLiteral("Enter password to restore this business"),
                                          QStringLiteral("businessRestorePassword"));
    const std::optional<QString> password = co_await std::move(asking);
    if (!password)
        co_return std::nullopt;
    auto restoring = BusinessDeletionUtility::restoreBusinessData(businessId, *password, std::move(progress));
    co_return co_await std::move(restoring);
}

class KitBusinessDeletionDialogs final : public BusinessDeletionDialogs {
public:
    QCoro::Task<std::optional<QString>> askPassword(QString title, QString message, QString setting) override
    {
        return askConfirmationPassword(std::move(title), std::move(message), std::move(setting));
    }

    QCoro::Task<void> deleteWithProgress(QString businessId, QString businessName, QString password) override
    {
        // Both actions are closures that own copies of what they need, because the dialog may call
        // them long after this point. `businessId` is copied into each and therefore not moved,
        // while the name is used once and can be. The restore closure carries no password.
        auto run = std::make_shared<BusinessDeletionRun>(
            std::move(businessName),
            [businessId, password](BusinessDeletionRun::Progress progress) {
                return BusinessDeletionUtility::deleteBusinessCompletely(businessId, password, std::move(progress));
            },
            [businessId](BusinessDeletionRun::Progress progress) { return restoreConfirmed(businessId, std::move(progress)); });
        // Set before the dialog is shown, so the run has the business's clock from the start.
        run->wallClock = [] { return BusinessDateTime::now(); };
        auto showing = showBusinessDeletionProgress(run);
        co_await std::move(showing);
    }
};

} // namespace kit_business_deletion_detail

std::shared_ptr<BusinessDeletionDialogs> kitBusinessDeletionDialogs()
{
    return std::make_shared<kit_business_deletion_detail::KitBusinessDeletionDialogs>();
}
