/*
 * Writes one expense report as CSV, workbook or PDF from the same JSON map: a head, the total,
 * then the expenses by category. Each writer makes its own StrictFigures, passes it through its
 * reads and hands it to the closing call, so a bad figure found midway does not stop the writing
 * but is judged once at the end.
 */
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_export_validators.h"
#include "app/core/export/report_setups.h"
#include "app/core/export/report_sheets.h"

namespace ReportExportService {

namespace {

using namespace report_export;

const ReportTableSetup& categories()
{
    return expenseReportSetup().table("expensesByCategory");
}

// Asked before the spacer row is added, so a CSV or workbook without category records ends at the
// total line.
bool hasCategories(const jsonio::Object& report)
{
    return !tableRecords(categories(), report).empty();
}

} // namespace

// A `totalExpenses` that is present but not a number fails every format, as any other figure of
// the wrong kind does: writing 0 for it would hand out a wrong total as a sound file.
ExportBytes exportExpenseReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    csv::Rows rows;
    report_sheets::csvSummaryHead(rows, ReportExportLabels::expenseReport(), businessName, period);
    // A missing or null total is written "0" and 1234.5 is written "1235". A text there also reads
    // 0 for the moment, but leaves its fault in `read`.
    rows.push_back({QStringLiteral("Total Expenses"), fmtWhole(read.number(report, "totalExpenses"))});
    if (hasCategories(report)) {
        rows.push_back({});
        csvTable(rows, categories(), report, read, dayZone(period));
    }
    return report_sheets::csvFile(rows, read);
}

ExportBytes exportExpenseReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    xlsx::Workbook book;
    const auto sheet = report_sheets::excelSummarySheet(book, QStringLiteral("Expense Report"), businessName, period);
    book.append(sheet, {QStringLiteral("Total Expenses"), fmtWhole(read.number(report, "totalExpenses"))});
    if (hasCategories(report)) {
        book.append(sheet, {});
        excelTable(book, sheet, categories(), report, read, dayZone(period));
    }
    return report_sheets::excelFile(book, sheet, read);
}

report_pdf::Built exportExpenseReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                           const jsonio::Object& report, const QDateTime& generatedAt)
{
    // An incomplete report is turned away here before a page exists; the CSV and workbook writers
    // have no such step and write a missing total as 0.
    if (const auto missing = ReportExportValidators::requireExpenseReport(report))
        return report_pdf::Built::failed(ReportExportValidators::incompleteText(*missing));
    StrictFigures read;
    report_pdf::ReportPage page(ReportExportLabels::expenseReport(), businessName, QStringLiteral("Period: "), period);
    page.section(
        QStringLiteral("Summary"),
        {report_pdf::labelValueRow(QStringLiteral("Total Expenses"), fmtWhole(read.number(report, "totalExpenses")), true)});
    // Not guarded by hasCategories, so an empty category list reaches pdfSection too.
    pdfSection(page, categories(), report, read, dayZone(period));
    return page.finished(read, generatedAt);
}

} // namespace ReportExportService
