/*
 * Tries the station's own printer first when auto print is on, and falls back to the print dialog
 * for a receipt that did not end in an accepted job. The blocking calls, listing printers and
 * submitting, go through one worker helper, and the coroutines await them before deciding what
 * comes next. Both routes submit through the same function, so a job the queue accepted is what
 * makes an outcome Printed.
 */
#include "app/core/printing/receipt_delivery.h"

#include "app/core/compute/background_compute.h"
#include "app/core/printing/print_dialog_port.h"
#include "framework/feedback.h"
#include "framework/log.h"

namespace {

// Runs blocking print-service work on a worker thread whatever its size.
template <typename Work>
auto printWorkOffUi(Work work)
{
    // The callable moves into the closure and runs on another thread, so whatever it captures
    // should be held by value, not by reference to the caller's locals.
    return compute::runOnWorker([work = std::move(work)](int) { return work(); }, 0);
}

// Parameters are taken by value because a coroutine's reference parameters may dangle once it
// suspends. The closure holds its own share of the queue, which keeps the queue alive until submit
// returns.
QCoro::Task<PrintJobOutcome> submitPrintJobOffUi(std::shared_ptr<PrintQueue> queue, QString name, PrintDocument document)
{
    auto job = printWorkOffUi([queue, name, document] { return queue->submit(name, document); });
    PrintJobOutcome result = co_await std::move(job);
    co_return result;
}

} // namespace

ReceiptDelivery::ReceiptDelivery(std::shared_ptr<PrinterCatalog> catalog, std::shared_ptr<PrintQueue> queue,
                                 std::shared_ptr<PrintDialogPort> dialog)
    : m_catalog(std::move(catalog)),
      m_queue(std::move(queue)),
      m_dialog(std::move(dialog))
{}

QPageSize ReceiptDelivery::rollPageSize()
{
    // 80 mm wide; the length is the receipt's own, so the dialog is offered the common roll cut.
    return QPageSize(QSizeF(80, 297), QPageSize::Millimeter, QStringLiteral("Roll 80 mm"), QPageSize::ExactMatch);
}

QCoro::Task<ReceiptDelivery::Outcome> ReceiptDelivery::deliverReceipt(QString businessId, PrintDocument document,
                                                                      ReceiptStation station)
{
    if (ReceiptPrinterSettings::getAutoPrint(businessId, station)) {
        // A local copy lets the closure capture the catalog instead of `this`, so the worker's
        // listing does not depend on this object's lifetime.
        const std::shared_ptr<PrinterCatalog> catalog = m_catalog;
        auto listingRun = printWorkOffUi([catalog] { return catalog->listPrinters(); });
        const PrinterListing listing = co_await std::move(listingRun);
        const PrinterResolution resolution = ReceiptPrinterSettings::resolvePrinter(businessId, station, listing);
        if (resolution.printer) {
            // The document is copied here, not moved: if the queue refuses the job, the dialog
            // below still needs it.
            auto submitting = submitPrintJobOffUi(m_queue, resolution.printer->url, document);
            const PrintJobOutcome job = co_await std::move(submitting);
            if (job.accepted())
                co_return Outcome::Printed;
            qCWarning(lcPlatform).noquote() << "direct print to" << resolution.printer->name << "not accepted:" << job.detail;
        } else {
            qCInfo(lcPlatform).noquote() << "no station printer:" << resolution.message();
        }
        // No printer found, or the direct print failed: the dialog offers the choice.
    }
    auto dialogRun = printThroughDialog(std::move(document));
    co_return co_await std::move(dialogRun);
}

QCoro::Task<ReceiptDelivery::Outcome> ReceiptDelivery::printThroughDialog(PrintDocument document, QPageSize pageSize)
{
    auto opened = m_dialog->choosePrinter(document.title, pageSize);
    const PrintDialogChoice choice = co_await std::move(opened);
    // Closing the dialog is a choice, not an error, so it ends without a log line or a toast.
    if (choice.status == PrintDialogChoice::Status::Cancelled)
        co_return Outcome::Cancelled;
    if (choice.status == PrintDialogChoice::Status::Failed) {
        qCWarning(lcPlatform).noquote() << "PdfOutputUtil.print failed: " + choice.error;
        fw::toastError(kDialogFailed, kErrorTitle);
        co_return Outcome::Failed;
    }
    // The dialog yields only a queue name; the document is sent here, the way the direct print
    // sends it with the printer's url.
    auto submitting = submitPrintJobOffUi(m_queue, choice.queue, document);
    const PrintJobOutcome job = co_await std::move(submitting);
    if (job.accepted())
        co_return Outcome::Printed;
    // Only a dialog that cannot be opened is told; the job the service refused is logged.
    qCWarning(lcPlatform).noquote() << "PdfOutputUtil.print failed: job for" << choice.queue << "not accepted:" << job.detail;
    co_return Outcome::Failed;
}
