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
    report_sheets::csvHead(rows, ReportExportLabels::expenseReport(), businessName, period);
    rows.push_back(csv::section(QStringLiteral("1. SUMMARY")));
    rows.push_back({QStringLiteral("Metric"), QStringLiteral("Value")});
    rows.push_back({QStringLiteral("Total Expenses"), fmtWhole(read.number(report, "totalExpenses"))});
    if (hasCategories(report)) {
        rows.push_back({});
        csvTable(rows, categories(), report, read, dayZone(period));
    }
    if (!read.ok())
        return ExportBytes::failed(read.failure());
    return ExportBytes::of(csv::encode(rows));
}

ExportBytes exportExpenseReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("Summary"));
    report_sheets::excelHead(book, sheet, QStringLiteral("Expense Report"), businessName, period);
    report_sheets::excelSection(book, sheet, QStringLiteral("1. SUMMARY"));
    book.append(sheet, {QStringLiteral("Metric"), QStringLiteral("Value")}, xlsx::Style::header);
    book.append(sheet, {QStringLiteral("Total Expenses"), roundWhole(read.number(report, "totalExpenses"))});
    if (hasCategories(report)) {
        book.append(sheet, {});
        excelTable(book, sheet, categories(), report, read, dayZone(period));
    }
    book.openOn(sheet);
    if (!read.ok())
        return ExportBytes::failed(read.failure());
    return book.finish();
}

report_pdf::Built exportExpenseReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                           const jsonio::Object& report, const QDateTime& generatedAt)
{
    report_pdf::Built built;
    if (const auto missing = ReportExportValidators::requireExpenseReport(report)) {
        built.failure = ReportExportValidators::incompleteText(*missing);
        return built;
    }
    StrictFigures read;
    report_pdf::ReportPage page(ReportExportLabels::expenseReport(), businessName, QStringLiteral("Period: "), period);
    page.section(
        QStringLiteral("Summary"),
        {report_pdf::labelValueRow(QStringLiteral("Total Expenses"), fmtWhole(read.number(report, "totalExpenses")), true)});
    if (auto rows = pdfTable(categories(), report, read, dayZone(period)); !rows.empty())
        page.section(categories().pdfTitle, std::move(rows));
    if (!read.ok()) {
        built.failure = read.failure();
        return built;
    }
    built.document = page.finish(generatedAt);
    return built;
}

} // namespace ReportExportService
