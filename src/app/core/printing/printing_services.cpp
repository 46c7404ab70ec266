/*
 * Fills the shared registry with factories for the printing interfaces: the catalog and the queue
 * hand out one CUPS object, receipt delivery is built from those two plus the dialog, and the
 * order receipt printer sits on top of delivery.
 */
#include "app/core/printing/printing_services.h"

#include "app/core/printing/cups_print_service.h"
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/printing/qt_print_dialog.h"
#include "app/core/printing/receipt_delivery.h"
#include "framework/registry.h"

void registerPrintingServices()
{
    auto& registry = fw::Registry::instance();
    const fw::Registry::PutOptions permanent{.permanent = true};
    // Both factories below capture this pointer, so catalog and queue share one object and its
    // state.
    auto cups = std::make_shared<CupsPrintService>();
    registry.provide<PrinterCatalog>([cups] { return cups; }, permanent);
    registry.provide<PrintQueue>([cups] { return cups; }, permanent);
    registry.provide<PrintDialogPort>([] { return std::make_shared<QtPrintDialog>(); }, permanent);
    registry.provide<ReceiptDelivery>(
        [&registry] {
            return std::make_shared<ReceiptDelivery>(registry.require<PrinterCatalog>(), registry.require<PrintQueue>(),
                                                     registry.require<PrintDialogPort>());
        },
        permanent);
    registry.provide<PrintDataUtil>(
        [&registry] { return std::make_shared<OrderReceiptPrinter>(registry.require<ReceiptDelivery>()); }, permanent);
}
