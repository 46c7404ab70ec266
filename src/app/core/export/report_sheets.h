// The parts every report file shares: the head of a CSV report, the head and section rows of a
// report workbook, and a titled table of one breakdown map.
#pragma once

#include "app/core/export/csv_encoder.h"
#include "app/core/export/export_values.h"
#include "app/core/export/xlsx_workbook.h"

#include <optional>

namespace report_sheets {

// Title and business name, "Period" and the period text, the "Filters" row of a filtered report
// when given, an empty row.
void csvHead(csv::Rows& rows, const QString& title, const QString& businessName, const DateRangeFilter& period,
             const std::optional<QString>& filters = std::nullopt);
// The head, then the "1. SUMMARY" section row and its "Metric"/"Value" header.
void csvSummaryHead(csv::Rows& rows, const QString& title, const QString& businessName, const DateRangeFilter& period,
                    const std::optional<QString>& filters = std::nullopt);
// The encoded rows, or the failure of the first figure `read` could not read (a file with a wrong
// figure is not handed out as a sound one).
report_export::ExportBytes csvFile(const csv::Rows& rows, const report_export::StrictFigures& read);
// Only when the map has entries: its section row, `keyHeader` ("Type") and "Amount", a row per
// entry and an empty row.
void csvAmounts(csv::Rows& rows, const QString& section, const report_export::NamedReals& amounts,
                const QString& keyHeader = QStringLiteral("Type"));

// "title – business" merged over A to E, "Period: " and the period text, a blank row.
void excelHead(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& title, const QString& businessName,
               const DateRangeFilter& period);
// A section title row merged over the first `columns` columns.
void excelSection(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& title, int columns = 5);
// The "Summary" sheet with its head, the "1. SUMMARY" section and its "Metric"/"Value" header.
xlsx::Workbook::Sheet excelSummarySheet(xlsx::Workbook& book, const QString& title, const QString& businessName,
                                        const DateRangeFilter& period);
// The workbook, opening on `sheet`, or the failure of the first figure `read` could not read.
report_export::ExportBytes excelFile(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const report_export::StrictFigures& read);
// The Excel form of csvAmounts.
void excelAmounts(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& section,
                  const report_export::NamedReals& amounts, const QString& keyHeader = QStringLiteral("Type"));

} // namespace report_sheets
