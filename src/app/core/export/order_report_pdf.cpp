/*
 * Builds the order report's PDF: it checks the report, reads the summary figures, then adds a
 * summary section and makes one section call per table of the order setup. Reading failures gather
 * in one StrictFigures object that is handed over when the page is finished.
 */
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_export_validators.h"
#include "app/core/export/report_setups.h"

namespace ReportExportService {

namespace {

using namespace report_export;

} // namespace

report_pdf::Built exportOrderReportToPdf(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report,
                                         const QDateTime& generatedAt)
{
    if (const auto missing = ReportExportValidators::requireOrderReport(report))
        return report_pdf::Built::failed(ReportExportValidators::incompleteText(*missing));
    StrictFigures read;
    const int64_t totalOrders = exportReadInt(jsonio::find(report, "totalOrders"));
    const int64_t delivered = read.integer(report, "deliveredCount");
    const int64_t cancelled = read.integer(report, "cancelledCount");
    const double avgFulfillment = read.number(report, "avgFulfillmentMinutes");

    report_pdf::ReportPage page(ReportExportLabels::orderReport(), businessName, QStringLiteral("Period: "), period);
    page.section(QStringLiteral("Summary"),
                 report_pdf::summaryRows(orderReportSummary(totalOrders, delivered, cancelled, avgFulfillment)));
    // Follows the setup's own order, so a table added to the setup reaches the PDF without a
    // change here, unlike the CSV and the workbook, which name their tables.
    for (const ReportTableSetup& table : orderReportSetup().tables)
        pdfSection(page, table, report, read, dayZone(period));
    return page.finished(read, generatedAt);
}

} // namespace ReportExportService
