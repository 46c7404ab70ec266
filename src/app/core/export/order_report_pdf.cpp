#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_export_validators.h"
#include "app/core/utils/app_utils.h"

namespace ReportExportService {

namespace {

using namespace report_export;
using printing::Align;
using report_pdf::tableCell;

constexpr qsizetype kPdfOrderRows = 20;
constexpr qsizetype kPdfOrderDateChars = 10;
const QString kOrderPdfNoRefund = QStringLiteral("\u2014");

// The recent orders. The number column is 0.6 of the width shares rather than 0.5 (taken from
// the customer's 1.1): at 0.5, with 6 points of padding either side, "#000042" does not fit a
// 10-point line and breaks in two.
std::vector<printing::Block> orderPdfTable(const jsonio::Array& orders, StrictFigures& read)
{
    std::vector<printing::Block> rows;
    rows.push_back(report_pdf::tableRow(
        {tableCell(QStringLiteral("#"), 6, Align::Left, true), tableCell(QStringLiteral("Date"), 10, Align::Left, true),
         tableCell(QStringLiteral("Status"), 10, Align::Left, true), tableCell(QStringLiteral("Amount"), 7, Align::Right, true),
         tableCell(QStringLiteral("Refund"), 7, Align::Right, true),
         tableCell(QStringLiteral("Customer"), 10, Align::Left, true)},
        true));
    const qsizetype count = std::min<qsizetype>(qsizetype(orders.size()), kPdfOrderRows);
    for (qsizetype i = 0; i < count; ++i) {
        const jsonio::Object& order = itemAsMap(orders[size_t(i)]);
        const double refund = read.number(order, "netRefund");
        rows.push_back(report_pdf::tableRow(
            {tableCell(AppUtils::formatOrderNumberWithHash(jsonio::coerceToInt(jsonio::find(order, "serialNo"), -1)), 6),
             tableCell(textAt(order, "createdDate").left(kPdfOrderDateChars), 10), tableCell(textAt(order, "status"), 10),
             tableCell(fmtWhole(read.number(order, "amount")), 7, Align::Right),
             tableCell(refund > 0 ? fmtWhole(refund) : kOrderPdfNoRefund, 7, Align::Right),
             tableCell(textAt(order, "customerName"), 10)},
            false));
    }
    return rows;
}

} // namespace

report_pdf::Built exportOrderReportToPdf(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report,
                                         const QDateTime& generatedAt)
{
    report_pdf::Built built;
    if (const auto missing = ReportExportValidators::requireOrderReport(report)) {
        built.failure = ReportExportValidators::incompleteText(*missing);
        return built;
    }
    StrictFigures read;
    const int64_t totalOrders = exportReadInt(jsonio::find(report, "totalOrders"));
    const int64_t delivered = read.integer(report, "deliveredCount");
    const int64_t cancelled = read.integer(report, "cancelledCount");
    const double avgFulfillment = read.number(report, "avgFulfillmentMinutes");

    report_pdf::ReportPage page(ReportExportLabels::orderReport(), businessName, QStringLiteral("Period: "), period);
    page.section(QStringLiteral("Summary"),
                 {report_pdf::labelValueRow(QStringLiteral("Total Orders"), QString::number(totalOrders), true),
                  report_pdf::labelValueRow(QStringLiteral("Delivered"), QString::number(delivered)),
                  report_pdf::labelValueRow(QStringLiteral("Cancelled"), QString::number(cancelled)),
                  report_pdf::labelValueRow(QStringLiteral("Avg. Fulfillment (min)"), oneDecimal(avgFulfillment))});
    const NamedCounts byStatus = toStrIntMap(jsonio::find(report, "orderStatusCounts"));
    if (!byStatus.empty())
        page.section(QStringLiteral("Orders by Status"), report_pdf::countsTable(byStatus));
    const NamedCounts reasons = toStrIntMap(jsonio::find(report, "cancelledReasons"));
    if (!reasons.empty())
        page.section(QStringLiteral("Cancelled \u2013 Reasons"), report_pdf::countsTable(reasons));
    const jsonio::Array& orders = listAt(report, "ordersList");
    if (!orders.empty())
        page.section(QStringLiteral("Recent Orders"), orderPdfTable(orders, read));
    if (!read.ok()) {
        built.failure = read.failure();
        return built;
    }
    built.document = page.finish(generatedAt);
    return built;
}

} // namespace ReportExportService
