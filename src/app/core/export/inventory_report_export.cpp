/*
 * Writes the inventory report's two summary figures, the record count and the total quantity
 * change, as CSV, workbook or PDF. Each export reads the report's summary map on its own and
 * shares no state with the others. The CSV copies the figures as received, while the workbook and
 * the PDF read them as integers through a StrictFigures object that carries a reading failure to
 * the end.
 */
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_export_validators.h"
#include "app/core/export/report_sheets.h"

namespace ReportExportService {

using namespace report_export;

ExportBytes exportInventoryReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    const jsonio::Object& summary = mapAt(report, "summary");
    csv::Rows rows;
    // The head of the three files; the history records are never written.
    report_sheets::csvSummaryHead(rows, ReportExportLabels::inventoryReport(), businessName, period);
    rows.push_back({QStringLiteral("Records"), asReceived(jsonio::find(summary, "totalRecords"))});
    rows.push_back({QStringLiteral("Total Qty Change"), asReceived(jsonio::find(summary, "totalQuantityChange"))});
    return ExportBytes::of(csv::encode(rows));
}

ExportBytes exportInventoryReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    const jsonio::Object& summary = mapAt(report, "summary");
    xlsx::Workbook book;
    const auto sheet = report_sheets::excelSummarySheet(book, QStringLiteral("Inventory Report"), businessName, period);
    book.append(sheet, {QStringLiteral("Records"), read.integer(summary, "totalRecords")});
    book.append(sheet, {QStringLiteral("Total Qty Change"), read.integer(summary, "totalQuantityChange")});
    // `read` goes along because both figures were read through it, so this call has to come after
    // the last read.
    return report_sheets::excelFile(book, sheet, read);
}

report_pdf::Built exportInventoryReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                             const jsonio::Object& report, const QDateTime& generatedAt)
{
    // Checked before any figure is read: an incomplete report ends here with the validator's text,
    // and no page is built.
    if (const auto missing = ReportExportValidators::requireInventoryReport(report))
        return report_pdf::Built::failed(ReportExportValidators::incompleteText(*missing));
    StrictFigures read;
    const jsonio::Object& summary = mapAt(report, "summary");
    const int64_t records = read.integer(summary, "totalRecords");
    const int64_t change = read.integer(summary, "totalQuantityChange");
    // Both figures are read before this test, so a failure in either one stops the export before a
    // page exists.
    if (!read.ok())
        return report_pdf::Built::failed(read.failure());
    report_pdf::ReportPage page(ReportExportLabels::inventoryReport(), businessName, QStringLiteral("Period: "), period);
    page.section(QStringLiteral("Summary"),
                 {report_pdf::labelValueRow(QStringLiteral("Records"), QString::number(records), true),
                  report_pdf::labelValueRow(QStringLiteral("Total Qty Change"), QString::number(change))});
    return page.finished(read, generatedAt);
}

} // namespace ReportExportService
