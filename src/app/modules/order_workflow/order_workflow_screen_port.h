// What the screen around an order workflow controller does for it: the permission answers, the
// dialogs and sheets of a status change, printing and the refund wizard. The screens that show
// orders hand one to their controller; tests hand a recording one.
#pragma once

#include "app/base/json/json_map.h"
#include "app/core/services/receipt_printer_settings.h"
#include "app/models/order.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

struct Business;

struct RefundWizardArguments {
    QString route; // "/refunds/web" on the large-screen build, "/refunds/type" elsewhere
    Order order;
    QString orderId;
    QString businessId;
    std::optional<QString> originRoute; // only outside the large-screen build
};

class OrderWorkflowScreenPort {
public:
    virtual ~OrderWorkflowScreenPort() = default;

    // May the signed-in user perform the task in this business.
    virtual bool hasTaskPermission(const QString& taskId, const Business& business) const = 0;
    // The task's own refusal text; empty when it has none.
    virtual QString taskRefusalText(const QString& taskId, const Business& business) const = 0;

    // Closes the screen that changed the order, handing `result` to whoever opened it.
    virtual void closeScreen(const jsonio::JsonMap& result) = 0;
    // The delivered payment-method step for `order`; its result map, or none when it was closed
    // or cancelled.
    virtual QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order order) = 0;
    // The packer's question whether a delivered order gets a separate copy: none when cancelled,
    // else the box as left.
    virtual QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool copyEnabledAtPos) = 0;
    // The receipts chosen in the status dialog; `printOnDeliver` adds the customer receipt of a
    // delivery when true.
    virtual QCoro::Task<void> printStatusReceipts(Order order, QStringList options, std::optional<bool> printOnDeliver) = 0;
    // One receipt of the order; false when it could not be made.
    virtual QCoro::Task<bool> printReceipt(ReceiptStation station, Order order) = 0;
    virtual QCoro::Task<void> showSplitBillPaySheet(QString businessId, QString posOrderId, QString paymentMethod) = 0;
    // Opens the refund wizard and waits for it; true when it closed saying a refund was made.
    virtual QCoro::Task<bool> openRefundWizard(RefundWizardArguments arguments) = 0;
    // The route shown now.
    virtual QString currentRoute() const = 0;
    virtual bool isLargeScreenBuild() const = 0;
};
