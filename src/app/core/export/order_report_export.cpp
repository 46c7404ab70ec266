/*
 * Builds the order report's CSV and workbook, and the summary lines at their top. Both exports
 * take the same path: read the four summary figures, write the head and the summary, then the
 * status counts, the cancellation reasons and the order list as the shared setup describes them.
 * One StrictFigures object passes through these reads and reaches the last call, which makes the
 * file.
 */
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_setups.h"
#include "app/core/export/report_sheets.h"

namespace report_export {

// Also called by the PDF export, so a change of label or order here shows in all three files.
report_sheets::SummaryLines orderReportSummary(int64_t totalOrders, int64_t delivered, int64_t cancelled,
                                               double avgFulfillmentMinutes)
{
    using report_sheets::SummaryLine;
    return {SummaryLine::ofCount(QStringLiteral("Total Orders"), totalOrders),
            SummaryLine::ofCount(QStringLiteral("Delivered"), delivered),
            SummaryLine::ofCount(QStringLiteral("Cancelled"), cancelled),
            SummaryLine::ofOneDecimal(QStringLiteral("Avg. Fulfillment (min)"), avgFulfillmentMinutes)};
}

} // namespace report_export

namespace ReportExportService {

namespace {

using namespace report_export;

struct OrderFigures {
    int64_t delivered = 0;
    int64_t cancelled = 0;
    double avgFulfillment = 0;
};

// The figures come back as plain numbers; whether they could be read is kept in `read`, which the
// caller must pass on.
OrderFigures readOrders(const jsonio::Object& report, StrictFigures& read)
{
    OrderFigures f;
    f.delivered = read.integer(report, "deliveredCount");
    f.cancelled = read.integer(report, "cancelledCount");
    f.avgFulfillment = read.number(report, "avgFulfillmentMinutes");
    return f;
}

} // namespace

ExportBytes exportOrderReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    const int64_t totalOrders = read.integer(report, "totalOrders");
    const OrderFigures f = readOrders(report, read);
    csv::Rows rows;
    report_sheets::csvSummaryHead(rows, ReportExportLabels::orderReport(), businessName, period);
    report_sheets::csvSummary(rows, orderReportSummary(totalOrders, f.delivered, f.cancelled, f.avgFulfillment));
    rows.push_back({});
    const ReportSetup& setup = orderReportSetup();
    // Section numbers are fixed: a section left out does not renumber the ones after it.
    for (const char* counts : {"orderStatusCounts", "cancelledReasons"})
        if (csvTable(rows, setup.table(counts), report, read, dayZone(period)))
            rows.push_back({});
    // The order list comes last, so its result is not needed for spacing. It still has to run
    // before csvFile, because it reads through `read`.
    csvTable(rows, setup.table("ordersList"), report, read, dayZone(period));
    return report_sheets::csvFile(rows, read);
}

ExportBytes exportOrderReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    const int64_t totalOrders = read.integer(report, "totalOrders");
    const OrderFigures f = readOrders(report, read);
    xlsx::Workbook book;
    const auto sheet = report_sheets::excelSummarySheet(book, QStringLiteral("Order Report"), businessName, period);
    report_sheets::excelSummary(book, sheet, orderReportSummary(totalOrders, f.delivered, f.cancelled, f.avgFulfillment));
    book.append(sheet, {});
    const ReportSetup& setup = orderReportSetup();
    // A blank row is added only after a table whose call returns true, so a section left out does
    // not leave a double gap.
    for (const char* counts : {"orderStatusCounts", "cancelledReasons"})
        if (excelTable(book, sheet, setup.table(counts), report, read, dayZone(period)))
            book.append(sheet, {});
    excelTable(book, sheet, setup.table("ordersList"), report, read, dayZone(period));
    return report_sheets::excelFile(book, sheet, read);
}

} // namespace ReportExportService
