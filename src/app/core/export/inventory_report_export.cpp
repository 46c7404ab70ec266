#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_export_validators.h"
#include "app/core/export/report_sheets.h"

namespace ReportExportService {

namespace {

using namespace report_export;

// The head of the three files; the history records are never written.
void inventoryHead(csv::Rows& rows, const QString& businessName, const DateRangeFilter& period)
{
    report_sheets::csvHead(rows, ReportExportLabels::inventoryReport(), businessName, period);
    rows.push_back(csv::section(QStringLiteral("1. SUMMARY")));
    rows.push_back({QStringLiteral("Metric"), QStringLiteral("Value")});
}

} // namespace

ExportBytes exportInventoryReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    const jsonio::Object& summary = mapAt(report, "summary");
    csv::Rows rows;
    inventoryHead(rows, businessName, period);
    rows.push_back({QStringLiteral("Records"), asReceived(jsonio::find(summary, "totalRecords"))});
    rows.push_back({QStringLiteral("Total Qty Change"), asReceived(jsonio::find(summary, "totalQuantityChange"))});
    return ExportBytes::of(csv::encode(rows));
}

ExportBytes exportInventoryReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    const jsonio::Object& summary = mapAt(report, "summary");
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("Summary"));
    report_sheets::excelHead(book, sheet, QStringLiteral("Inventory Report"), businessName, period);
    report_sheets::excelSection(book, sheet, QStringLiteral("1. SUMMARY"));
    book.append(sheet, {QStringLiteral("Metric"), QStringLiteral("Value")}, xlsx::Style::header);
    book.append(sheet, {QStringLiteral("Records"), read.integer(summary, "totalRecords")});
    book.append(sheet, {QStringLiteral("Total Qty Change"), read.integer(summary, "totalQuantityChange")});
    book.openOn(sheet);
    if (!read.ok())
        return ExportBytes::failed(read.failure());
    return book.finish();
}

report_pdf::Built exportInventoryReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                             const jsonio::Object& report, const QDateTime& generatedAt)
{
    report_pdf::Built built;
    if (const auto missing = ReportExportValidators::requireInventoryReport(report)) {
        built.failure = ReportExportValidators::incompleteText(*missing);
        return built;
    }
    StrictFigures read;
    const jsonio::Object& summary = mapAt(report, "summary");
    const int64_t records = read.integer(summary, "totalRecords");
    const int64_t change = read.integer(summary, "totalQuantityChange");
    if (!read.ok()) {
        built.failure = read.failure();
        return built;
    }
    report_pdf::ReportPage page(ReportExportLabels::inventoryReport(), businessName, QStringLiteral("Period: "), period);
    page.section(QStringLiteral("Summary"),
                 {report_pdf::labelValueRow(QStringLiteral("Records"), QString::number(records), true),
                  report_pdf::labelValueRow(QStringLiteral("Total Qty Change"), QString::number(change))});
    built.document = page.finish(generatedAt);
    return built;
}

} // namespace ReportExportService
