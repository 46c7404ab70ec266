/*
 * Takes an order from layout through background rendering to delivery. The three station receipts
 * share printReceipt and differ only in receipt kind and station, while the A4 invoice has its own
 * coroutine and goes through the print dialog.
 */
#include "app/core/printing/order_receipt_printer.h"

#include "app/core/printing/order_invoice.h"
#include "app/core/printing/pdf_writer.h"
#include "app/core/printing/print_data_util.h"
#include "app/core/printing/receipt_delivery.h"

namespace {

// One receipt end to end. False only when it could not be built or rendered; what happened at
// the printer the delivery has already told the cashier.
QCoro::Task<bool> printReceipt(std::shared_ptr<ReceiptDelivery> delivery, printing::ReceiptKind kind, ReceiptStation station,
                               Order order)
{
    const printing::ReceiptBusiness business = printing::ReceiptBusiness::ofOrder(order);
    auto rendering = printing::renderPdfInBackground(printing::PrintDataUtil::receipt(kind, order, business));
    const QByteArray pdf = co_await std::move(rendering);
    // Empty bytes mean that there is nothing to print, so the delivery is not called.
    if (pdf.isEmpty())
        co_return false;
    PrintDocument document{pdf, printing::PrintDataUtil::receiptFileName(kind, order.serialNo)};
    auto delivering = delivery->deliverReceipt(order.senderInfo.id, std::move(document), station);
    // The delivery's outcome does not change the result, so true means rendered and handed over,
    // not printed.
    co_await std::move(delivering);
    co_return true;
}

} // namespace

OrderReceiptPrinter::OrderReceiptPrinter(std::shared_ptr<ReceiptDelivery> delivery) : m_delivery(std::move(delivery)) {}

// Passes on the task of printReceipt, which holds its own order and its own share of the delivery
// while it is suspended. The second argument has no effect here or in the other two receipts.
QCoro::Task<bool> OrderReceiptPrinter::generateReceiptForCustomer(Order order, bool)
{
    return printReceipt(m_delivery, printing::ReceiptKind::Customer, ReceiptStation::customer, std::move(order));
}

QCoro::Task<bool> OrderReceiptPrinter::shareOrDownloadOrder(Order order)
{
    const printing::ReceiptBusiness business = printing::ReceiptBusiness::ofOrder(order);
    const QImage logo = printing::OrderInvoice::loadLogo();
    auto rendering = printing::renderPdfInBackground(printing::OrderInvoice::build(order, business, logo));
    const QByteArray pdf = co_await std::move(rendering);
    if (pdf.isEmpty())
        co_return false;
    PrintDocument document{pdf, printing::OrderInvoice::jobName(order)};
    // m_delivery is read after the rendering was awaited, so this object must live until then. The
    // page size matches the A4 format that the invoice is built for.
    auto delivering = m_delivery->printThroughDialog(std::move(document), QPageSize(QPageSize::A4));
    co_await std::move(delivering);
    co_return true;
}

QCoro::Task<bool> OrderReceiptPrinter::generateReceiptForKitchen(Order order, bool)
{
    return printReceipt(m_delivery, printing::ReceiptKind::Kitchen, ReceiptStation::kitchen, std::move(order));
}

QCoro::Task<bool> OrderReceiptPrinter::generateReceiptForPackaging(Order order, bool)
{
    return printReceipt(m_delivery, printing::ReceiptKind::Packaging, ReceiptStation::packaging, std::move(order));
}
