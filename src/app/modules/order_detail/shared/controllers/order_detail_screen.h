// What the program's order detail screens do for the workflow base controller: permissions from
// the business's access rights, closing the mobile screen, the receipts of a status change, a
// receipt reprint, the refund wizard and the board's delivered step.
#pragma once

#include "app/modules/order_workflow/order_workflow_screen_port.h"

#include <QtCore/QPointer>

namespace fw {
class Navigator;
}

class OrderDetailScreen : public OrderWorkflowScreenPort {
public:
    // `routeId` is the mobile screen's route (0 for a panel, which never closes itself).
    OrderDetailScreen(fw::Navigator* navigator, uint64_t routeId);

    bool hasTaskPermission(const QString& taskId, const Business& business) const override;
    QString taskRefusalText(const QString& taskId, const Business& business) const override;
    void closeScreen(const jsonio::JsonMap& result) override;
    QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order order) override;
    QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool copyEnabledAtPos) override;
    QCoro::Task<void> printStatusReceipts(Order order, QStringList options, std::optional<bool> printOnDeliver) override;
    QCoro::Task<bool> printReceipt(ReceiptStation station, Order order) override;
    QCoro::Task<void> showSplitBillPaySheet(QString businessId, QString posOrderId, QString paymentMethod) override;
    QCoro::Task<bool> openRefundWizard(RefundWizardArguments arguments) override;
    QString currentRoute() const override;
    bool isLargeScreenBuild() const override { return true; }

private:
    QPointer<fw::Navigator> m_navigator;
    uint64_t m_routeId;
};
