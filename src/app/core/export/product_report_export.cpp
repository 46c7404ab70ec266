#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_export_validators.h"
#include "app/core/export/report_setups.h"
#include "app/core/export/report_sheets.h"

namespace ReportExportService {

namespace {

using namespace report_export;

const ReportTableSetup& topProducts()
{
    return productReportSetup().table("topProducts");
}

} // namespace

ExportBytes exportProductReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    csv::Rows rows;
    report_sheets::csvHead(rows, ReportExportLabels::productReport(), businessName, period);
    rows.push_back(csv::section(QStringLiteral("1. SUMMARY")));
    rows.push_back({QStringLiteral("Metric"), QStringLiteral("Value")});
    rows.push_back({QStringLiteral("Products Sold"), asReceived(jsonio::find(report, "totalProductsSold"))});
    rows.push_back({QStringLiteral("Total Revenue"), fmtWhole(read.number(report, "totalRevenue"))});
    if (!listAt(report, "topProducts").empty()) {
        rows.push_back({});
        csvTable(rows, topProducts(), report, read, dayZone(period));
    }
    if (!read.ok())
        return ExportBytes::failed(read.failure());
    return ExportBytes::of(csv::encode(rows));
}

ExportBytes exportProductReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("Summary"));
    report_sheets::excelHead(book, sheet, QStringLiteral("Product Report"), businessName, period);
    report_sheets::excelSection(book, sheet, QStringLiteral("1. SUMMARY"));
    book.append(sheet, {QStringLiteral("Metric"), QStringLiteral("Value")}, xlsx::Style::header);
    book.append(sheet, {QStringLiteral("Products Sold"), read.integer(report, "totalProductsSold")});
    book.append(sheet, {QStringLiteral("Total Revenue"), roundWhole(read.number(report, "totalRevenue"))});
    excelTable(book, sheet, topProducts(), report, read, dayZone(period));
    book.openOn(sheet);
    if (!read.ok())
        return ExportBytes::failed(read.failure());
    return book.finish();
}

report_pdf::Built exportProductReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                           const jsonio::Object& report, const QDateTime& generatedAt)
{
    report_pdf::Built built;
    if (const auto missing = ReportExportValidators::requireProductReport(report)) {
        built.failure = ReportExportValidators::incompleteText(*missing);
        return built;
    }
    StrictFigures read;
    report_pdf::ReportPage page(ReportExportLabels::productReport(), businessName, QStringLiteral("Period: "), period);
    page.section(QStringLiteral("Summary"),
                 {report_pdf::labelValueRow(QStringLiteral("Products Sold"),
                                            QString::number(read.integer(report, "totalProductsSold")), true),
                  report_pdf::labelValueRow(QStringLiteral("Total Revenue"), fmtWhole(read.number(report, "totalRevenue")))});
    if (auto rows = pdfTable(topProducts(), report, read, dayZone(period)); !rows.empty())
        page.section(topProducts().pdfTitle, std::move(rows));
    if (!read.ok()) {
        built.failure = read.failure();
        return built;
    }
    built.document = page.finish(generatedAt);
    return built;
}

} // namespace ReportExportService
