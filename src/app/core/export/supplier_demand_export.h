// One supplier demand as a document for its supplier: the A4 sheet (the business's letterhead,
// the supplier, the lines with their stock, quantity and priority, the demand's own counts, the
// notes) and the one-sheet workbook "Demand". Neither carries prices. The file name is the
// demand number reduced to safe characters.
#pragma once

#include "app/core/export/export_bytes.h"
#include "app/core/printing/print_layout.h"
#include "app/models/supplier_demand.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace supplier_demand_export {

// "MMM d, yyyy · HH:mm" of the moment as given (no change of zone).
QString dateTimeText(const QDateTime& moment);

// The business address's parts that are not blank, trimmed and joined with ", ".
QString addressLine(const QString& address, const QString& cityName, const QString& countryName);

// The sheet, with `generatedAt` (local time) printed when the demand has no creation time.
printing::Document pdfDocument(const QString& addressLine, const QString& businessName, const QString& businessPhone,
                               const SupplierDemand& demand, const QDateTime& generatedAt);

// The workbook with the one sheet "Demand"; every cell written is text.
report_export::ExportBytes excelWorkbook(const QString& businessName, const SupplierDemand& demand);

// The demand number with only letters, digits, " ", ".", "_" and "-" kept, at most 100
// characters, without leading dots, trimmed; "supplier-demand" when nothing is left.
QString fileBaseName(const QString& demandNumber);

} // namespace supplier_demand_export
