/*
 * Loads the live orders and the backups together and runs the password-confirmed steps on a row of
 * the selected tab. Each step checks the tab and the row, copies what it needs, asks for the
 * password, runs, and reads both lists again. Restoring and permanent deletion share backupStep
 * and differ in the BackupStep constant they pass; deleting a live order goes through the progress
 * dialog instead. Waits are wrapped in fw::guarded with the controller's life token.
 */
#include "app/modules/approval_process/orders/order_deletion/controllers/order_deletion_listing_controller.h"

#include "app/core/utils/order_deletion_utility.h"
#include "app/modules/approval_process/orders/order_deletion/controllers/order_deletion_dialogs.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/deletions/order_deletion_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

namespace order_deletion_listing_detail {

// The words of a step: its dialog and what is shown after it.
struct BackupStep {
    QString title;
    QString message;
    // Passed to askPassword to say which password is asked for, so restoring and permanent
    // deletion are confirmed separately.
    QString setting;
    QString done;
    // Shown only when the failed result brings no message of its own.
    QString failed;
};

const BackupStep kRestore{QStringLiteral("Restore Order"), QStringLiteral("Enter password to restore this order"),
                          QStringLiteral("orderRestorePassword"), QStringLiteral("Order has been restored successfully"),
                          QStringLiteral("Error restoring order")};
const BackupStep kPermanentDelete{QStringLiteral("Permanently Delete"),
                                  QStringLiteral("Enter password to permanently delete this order from backup"),
                                  QStringLiteral("orderPermanentDeletePassword"),
                                  QStringLiteral("Order has been permanently deleted from backup"),
                                  QStringLiteral("Error permanently deleting order")};

} // namespace order_deletion_listing_detail

OrderDeletionListingController::OrderDeletionListingController(std::shared_ptr<ControllerDialogs> dialogs,
                                                               std::shared_ptr<OrderDeletionDialogs> deletion)
    : m_dialogs(std::move(dialogs)), m_deletion(std::move(deletion))
{
}

void OrderDeletionListingController::onReady()
{
    fw::spawn(fetchDataFromServer(), QStringLiteral("orderDeletion.load"));
}

// Counts the list of the selected tab. The view picks its row from the same list by the same test,
// which keeps the row indexes in range.
int OrderDeletionListingController::rowCount() const
{
    return int(isDeletedTab() ? backups.value().size() : orders.value().size());
}

// An unknown key is ignored. A change of tab needs no request, because each load fills both lists.
void OrderDeletionListingController::onTabClicked(const QString& key)
{
    if (key == kOrders || key == kDeleted)
        selectedTab.set(key);
}

// Reads the two lists one after the other and publishes them only when both arrived, so the tabs
// show the same load. Each call takes a new ticket; a call that finds its ticket overtaken after a
// wait leaves everything alone, isLoading included, since the newer call will clear that.
QCoro::Task<void> OrderDeletionListingController::fetchDataFromServer()
{
    auto ticket = m_listGuard.next();
    isLoading.set(true);
    auto loadingOrders = OrderDeletionApi::listOrders();
    auto live = co_await fw::guarded(lifeToken(), std::move(loadingOrders));
    if (!ticket.isCurrent())
        co_return;
    auto loadingBackups = OrderDeletionApi::listBackups();
    auto deleted = co_await fw::guarded(lifeToken(), std::move(loadingBackups));
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    // A failed load keeps what was shown and says so; it never reads as "no orders".
    if (live.isFailure() || deleted.isFailure()) {
        // When both reads failed, only the error of the live orders is told.
        const QString why = (live.isFailure() ? live.error() : deleted.error())->userMessage();
        loadError.set(why);
        fw::toastError(why);
        co_return;
    }
    loadError.set(QString());
    // A successful answer without data counts as an empty list.
    const QList<DeletableOrder> liveRows = live.data().value_or(QList<DeletableOrder>{});
    const QList<OrderBackupEntry> deletedRows = deleted.data().value_or(QList<OrderBackupEntry>{});
    orders.set(std::vector<DeletableOrder>(liveRows.begin(), liveRows.end()));
    backups.set(std::vector<OrderBackupEntry>(deletedRows.begin(), deletedRows.end()));
}

QCoro::Task<void> OrderDeletionListingController::handleDeleteClick(int row)
{
    if (isDeletedTab() || row < 0 || size_t(row) >= orders.value().size())
        co_return;
    // A copy, because a reload during the waits below can replace the list, and the same index
    // could then name another order.
    const DeletableOrder order = orders.value()[size_t(row)];
    auto asking = m_deletion->askPassword(QStringLiteral("Delete Order"), QStringLiteral("Enter password to delete this order"),
                                          QStringLiteral("orderDeletePassword"));
    const std::optional<QString> password = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!password)
        co_return;
    // The two lists are matched by position, here with one order and its business.
    auto deleting = m_deletion->deleteWithProgress({order.id}, {order.businessId}, QStringLiteral("Order # ") + order.orderNo, *password);
    co_await fw::guarded(lifeToken(), std::move(deleting));
    // Whatever the outcome, the lists are read again: the dialog has told what happened.
    auto next = fetchDataFromServer();
    co_await fw::guarded(lifeToken(), std::move(next));
}

namespace order_deletion_listing_detail {

// The step is recognised by its address, not its content: pass kRestore itself, since a copy of it
// would take the path of the permanent deletion.
QCoro::Task<DeletionResult> runBackupStep(const BackupStep& step, const QString& orderId, const QString& password)
{
    const OrderDeletionUtility::Progress ignore = [](const QString&) {};
    if (&step == &kRestore)
        return OrderDeletionUtility::restoreOrderData(orderId, password, ignore);
    return OrderDeletionUtility::permanentlyDeleteOrder(orderId, password, ignore);
}

} // namespace order_deletion_listing_detail

QCoro::Task<void> OrderDeletionListingController::handleRestoreClick(int row)
{
    auto next = backupStep(row, true);
    co_await fw::guarded(lifeToken(), std::move(next));
}

QCoro::Task<void> OrderDeletionListingController::handlePermanentDeleteClick(int row)
{
    auto next = backupStep(row, false);
    co_await fw::guarded(lifeToken(), std::move(next));
}

// The common course of both backup steps. A cancelled password ends it silently; a failure is told
// and leaves the lists unread; a success is told first, and the lists are read again once that
// dialog is closed.
QCoro::Task<void> OrderDeletionListingController::backupStep(int row, bool restore)
{
    if (!isDeletedTab() || row < 0 || size_t(row) >= backups.value().size())
        co_return;
    const order_deletion_listing_detail::BackupStep& step = restore ? order_deletion_listing_detail::kRestore : order_deletion_listing_detail::kPermanentDelete;
    // Taken before the first wait, after which the row may hold another backup.
    const QString orderId = backups.value()[size_t(row)].orderId;
    auto asking = m_deletion->askPassword(step.title, step.message, step.setting);
    const std::optional<QString> password = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!password)
        co_return;
    auto running = order_deletion_listing_detail::runBackupStep(step, orderId, *password);
    const DeletionResult result = co_await fw::guarded(lifeToken(), std::move(running));
    if (!result.success) {
        fw::toastError(result.message.isEmpty() ? step.failed : result.message);
        co_return;
    }
    auto telling = m_dialogs->success(QString(), step.done, QStringLiteral("Continue"));
    co_await fw::guarded(lifeToken(), std::move(telling));
    auto next = fetchDataFromServer();
    co_await fw::guarded(lifeToken(), std::move(next));
}
