#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_export_validators.h"
#include "app/core/export/report_sheets.h"

namespace ReportExportService {

namespace {

using namespace report_export;

// The category codes go out as the back end sent them: the files are read beside other
// systems that know the codes, not the screen's labels.
NamedReals expenseCategories(const jsonio::Object& report)
{
    return toStrDoubleMap(jsonio::find(report, "expensesByCategory"));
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
    const NamedReals categories = expenseCategories(report);
    if (!categories.empty()) {
        rows.push_back({});
        rows.push_back(csv::section(QStringLiteral("2. BY CATEGORY")));
        rows.push_back({QStringLiteral("Category"), QStringLiteral("Amount")});
        for (const auto& [code, amount] : categories)
            rows.push_back({code, fmtWhole(amount)});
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
    book.append(sheet, {QStringLiteral("Total Expenses"), fmtWhole(read.number(report, "totalExpenses"))});
    const NamedReals categories = expenseCategories(report);
    if (!categories.empty()) {
        book.append(sheet, {});
        report_sheets::excelSection(book, sheet, QStringLiteral("2. BY CATEGORY"));
        book.append(sheet, {QStringLiteral("Category"), QStringLiteral("Amount")}, xlsx::Style::header);
        for (const auto& [code, amount] : categories)
            book.append(sheet, {code, fmtWhole(amount)});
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
    const NamedReals categories = expenseCategories(report);
    if (!categories.empty())
        page.section(QStringLiteral("By Category"), report_pdf::amountsTable(categories));
    if (!read.ok()) {
        built.failure = read.failure();
        return built;
    }
    built.document = page.finish(generatedAt);
    return built;
}

} // namespace ReportExportService
