#include "app/core/services/printer_catalog.h"

#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

bool QtPrinterCatalog::canListPrinters() const
{
    return true;
}

std::vector<SystemPrinter> QtPrinterCatalog::printers() const
{
    std::vector<SystemPrinter> out;
    const QString defaultQueue = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        SystemPrinter p;
        p.url = info.printerName();
        p.name = info.description().isEmpty() ? p.url : info.description();
        p.isDefault = p.url == defaultQueue;
        // A stopped CUPS queue reports an error state: it would hold the job, not print it.
        p.available = info.state() == QPrinter::Idle || info.state() == QPrinter::Active;
        out.push_back(std::move(p));
    }
    return out;
}
