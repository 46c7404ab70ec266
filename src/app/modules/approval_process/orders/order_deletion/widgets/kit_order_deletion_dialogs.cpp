/*
 * Answers the deletion controller's dialog interface with real dialogs. The password question is
 * handed straight to the kit, while a deletion is packed into a shared run, with a function that
 * deletes one order, and shown until the progress dialog is done.
 */
#include "app/modules/approval_process/orders/order_deletion/widgets/kit_order_deletion_dialogs.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/utils/order_deletion_utility.h"
#include "app/custom_widgets/dialogs/order_deletion_progress_dialog.h"
#include "app/modules/approval_process/orders/order_deletion/controllers/order_deletion_dialogs.h"
#include "app/modules/approval_process/widgets/confirmation_password.h"

namespace kit_order_deletion_detail {

class KitOrderDeletionDialogs final : public OrderDeletionDialogs {
public:
    QCoro::Task<std::optional<QString>> askPassword(QString title, QString message, QString setting) override
    {
        return askConfirmationPassword(std::move(title), std::move(message), std::move(setting));
    }

    QCoro::Task<void> deleteWithProgress(QStringList orderIds, QStringList businessIds, QString title, QString password) override
    {
        // The run is shared between this coroutine and the dialog that shows it.
        auto run = std::make_shared<OrderDeletionRun>(
            std::move(orderIds), std::move(businessIds), std::move(title),
            [password](QString orderId, QString businessId, OrderDeletionRun::Progress progress) {
                // The password is copied for each call and not moved away, because the same
                // function serves every order of the run.
                return OrderDeletionUtility::deleteOrderCompletely(std::move(orderId), std::move(businessId), password, std::move(progress));
            });
        // Set before the dialog is shown, so the run has its clock from the start.
        run->wallClock = [] { return BusinessDateTime::now(); };
        auto showing = showOrderDeletionProgress(run);
        co_await std::move(showing);
    }
};

} // namespace kit_order_deletion_detail

// Returns the interface, so callers need not know the class or its widgets.
std::shared_ptr<OrderDeletionDialogs> kitOrderDeletionDialogs()
{
    return std::make_shared<kit_order_deletion_detail::KitOrderDeletionDialogs>();
}
