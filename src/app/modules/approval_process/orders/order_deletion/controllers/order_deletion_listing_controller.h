// The platform administrator's order deletion: the live orders of every business and the deleted
// orders the backup store keeps, in two tabs. An order is deleted with its backup in the progress
// dialog; a deleted one is restored or its backup removed for good. Each step is first confirmed
// with its own password, which the server checks.
#pragma once

#include "app/models/deletion_result.h"
#include "app/modules/base/base_controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <memory>
#include <vector>

class ControllerDialogs;
class OrderDeletionDialogs;

class OrderDeletionListingController : public BaseController {
public:
    static inline const QString kOrders = QStringLiteral("ORDERS");
    static inline const QString kDeleted = QStringLiteral("DELETED_ORDERS");

    OrderDeletionListingController(std::shared_ptr<ControllerDialogs> dialogs, std::shared_ptr<OrderDeletionDialogs> deletion);

    fw::Rx<QString> selectedTab{kOrders};
    fw::Rx<std::vector<DeletableOrder>> orders;
    fw::Rx<std::vector<OrderBackupEntry>> backups;
    fw::Rx<bool> isLoading{false};
    fw::Rx<QString> loadError;

    bool isDeletedTab() const { return selectedTab.value() == kDeleted; }
    int rowCount() const;
    void onTabClicked(const QString& key);

    QCoro::Task<void> fetchDataFromServer();
    // The row of the orders tab.
    QCoro::Task<void> handleDeleteClick(int row);
    // The rows of the deleted tab.
    QCoro::Task<void> handleRestoreClick(int row);
    QCoro::Task<void> handlePermanentDeleteClick(int row);

protected:
    void onReady() override;

private:
    QCoro::Task<void> backupStep(int row, bool restore);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    std::shared_ptr<OrderDeletionDialogs> m_deletion;
    fw::RequestGuard m_listGuard{this};
};
