/*
 * Writes the product report as CSV text, as a workbook and as a PDF page, all from one report map.
 * Each writer makes its own StrictFigures, passes it to every figure it converts and to the table,
 * and hands it over in the closing call, so that call must stay last. The three formats share one
 * table setup, so a column changed there changes in each of them.
 */
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_export_validators.h"
#include "app/core/export/report_setups.h"
#include "app/core/export/report_sheets.h"

namespace ReportExportService {

namespace {

using namespace report_export;

// Returned by reference, so the setup behind it has to outlive the call.
const ReportTableSetup& topProducts()
{
    return productReportSetup().table("topProducts");
}

} // namespace

ExportBytes exportProductReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    csv::Rows rows;
    report_sheets::csvSummaryHead(rows, ReportExportLabels::productReport(), businessName, period);
    // The count goes in as sent and does not pass through `read`, unlike in the workbook and the
    // PDF, which convert it to an integer.
    rows.push_back({QStringLiteral("Products Sold"), asReceived(jsonio::find(report, "totalProductsSold"))});
    rows.push_back({QStringLiteral("Total Revenue"), fmtWhole(read.number(report, "totalRevenue"))});
    // With no products the CSV ends after the revenue row, without the blank row or the table.
    if (!listAt(report, "topProducts").empty()) {
        rows.push_back({});
        csvTable(rows, topProducts(), report, read, dayZone(period));
    }
    return report_sheets::csvFile(rows, read);
}

ExportBytes exportProductReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    xlsx::Workbook book;
    const auto sheet = report_sheets::excelSummarySheet(book, QStringLiteral("Product Report"), businessName, period);
    book.append(sheet, {QStringLiteral("Products Sold"), read.integer(report, "totalProductsSold")});
    book.append(sheet, {QStringLiteral("Total Revenue"), fmtWhole(read.number(report, "totalRevenue"))});
    excelTable(book, sheet, topProducts(), report, read, dayZone(period));
    return report_sheets::excelFile(book, sheet, read);
}

report_pdf::Built exportProductReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                           const jsonio::Object& report, const QDateTime& generatedAt)
{
    // Checked before anything is drawn: a missing field returns at once with the text that names
    // it.
    if (const auto missing = ReportExportValidators::requireProductReport(report))
        return report_pdf::Built::failed(ReportExportValidators::incompleteText(*missing));
    StrictFigures read;
    report_pdf::ReportPage page(ReportExportLabels::productReport(), businessName, QStringLiteral("Period: "), period);
    page.section(QStringLiteral("Summary"),
                 {report_pdf::labelValueRow(QStringLiteral("Products Sold"),
                                            QString::number(read.integer(report, "totalProductsSold")), true),
                  report_pdf::labelValueRow(QStringLiteral("Total Revenue"), fmtWhole(read.number(report, "totalRevenue")))});
    pdfSection(page, topProducts(), report, read, dayZone(period));
    return page.finished(read, generatedAt);
}

} // namespace ReportExportService
