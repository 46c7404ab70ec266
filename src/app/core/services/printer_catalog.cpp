/*
 * Lists printers only when the catalogue can; otherwise the answer keeps its default NoService
 * status.
 */
#include "app/core/services/printer_catalog.h"

PrinterListing PrinterCatalog::listPrinters() const
{
    PrinterListing listing;
    if (!canListPrinters())
        return listing;
    listing.status = PrinterListing::Status::Listed;
    listing.printers = printers();
    return listing;
}
