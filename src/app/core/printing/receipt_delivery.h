// Brings a finished roll receipt to paper. A station that prints on its own sends the receipt
// straight to its chosen printer; otherwise, or when that printer cannot take it, the print
// dialog lets the cashier choose. A station printer that is stopped, gone or refuses the job is
// never swapped for another printer without the cashier seeing it: a kitchen ticket that comes
// out at the front desk is worse than a dialog.
//
// Listing printers and sending the job wait on the print service, so both run on a worker
// thread; the stored settings are read, and the cashier told, on the UI thread.
#pragma once

#include "app/core/printing/print_queue.h"
#include "app/core/services/receipt_printer_settings.h"

#include <QtCore/QString>
#include <QtGui/QPageSize>

#include <memory>

#include <qcoro/qcorotask.h>

class PrintDialogPort;

class ReceiptDelivery {
public:
    enum class Outcome {
        Printed,   // a queue accepted the job
        Cancelled, // the cashier closed the print dialog
        Failed,    // the dialog could not open or the chosen queue refused the job (the cashier was told)
    };

    static inline const QString kErrorTitle = QStringLiteral("Error");
    static inline const QString kDialogFailed = QStringLiteral("Failed to open print dialog. Please try again.");

    ReceiptDelivery(std::shared_ptr<PrinterCatalog> catalog, std::shared_ptr<PrintQueue> queue,
                    std::shared_ptr<PrintDialogPort> dialog);

    // The 80 mm roll every receipt is laid out for.
    static QPageSize rollPageSize();

    // `businessId` is the business of the order the receipt belongs to: its station settings
    // decide, whichever business is the session's default.
    QCoro::Task<Outcome> deliverReceipt(QString businessId, PrintDocument document, ReceiptStation station);
    // Any document through the print dialog, on paper of `pageSize` (an A4 invoice, a roll receipt).
    QCoro::Task<Outcome> printThroughDialog(PrintDocument document, QPageSize pageSize = rollPageSize());

private:

    std::shared_ptr<PrinterCatalog> m_catalog;
    std::shared_ptr<PrintQueue> m_queue;
    std::shared_ptr<PrintDialogPort> m_dialog;
};
