/*
 * Lays the sales report out as a PDF page, once a check has refused an incomplete report. The
 * headline amounts are read leniently, while the guest figures and the tables go through a
 * StrictFigures reader that is handed over when the page is finished. Sections are added in the
 * order summary, guest orders, tables.
 */
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_export_validators.h"
#include "app/core/export/report_setups.h"

namespace ReportExportService {

namespace {

using namespace report_export;

// The summary amounts of the page are read leniently: a numeric text counts, anything else is 0.
double amount(const jsonio::Value* value)
{
    // The pointer is tested before use, since a lookup may find nothing; a missing value then
    // takes the same path as a text.
    if (value && value->is_number())
        return value->to_number<double>();
    return jsonio::readNumberOrParsedDecimal(value).toDouble();
}

} // namespace

report_pdf::Built exportSalesReportToPdf(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report,
                                         const QDateTime& generatedAt)
{
    // Has to run before the reading below, where amount() would turn a missing total into an
    // ordinary looking 0.
    if (const auto missing = ReportExportValidators::requireSalesReport(report))
        return report_pdf::Built::failed(ReportExportValidators::incompleteText(*missing));
    const jsonio::Object& summary = mapAt(report, "summary");
    const double totalSales = amount(jsonio::find(report, "totalSales"));
    const int64_t totalOrders = exportReadInt(jsonio::find(report, "totalOrders"));
    const double average = amount(jsonio::find(report, "averageOrderValue"));
    const double refunds = amount(topOrNested(report, summary, "totalRefunds"));
    const jsonio::Value* net = topOrNested(report, summary, "netSales");
    // The same fallback as in readSales, so the formats agree on the net: 500 in sales less 20 in
    // refunds gives 480. Change both together.
    const double netSales = jsonio::isSet(net) ? amount(net) : totalSales - refunds;
    const int64_t refundedOrders = exportReadInt(topOrNested(report, summary, "refundedOrderCount"));
    const double serviceCharge = amount(topOrNested(report, summary, "totalServiceCharge"));
    const double expenses = amount(jsonio::find(summary, "totalExpenses"));

    using L = ReportExportLabels;
    report_pdf::ReportPage page(L::salesReport(), businessName, L::period() + QStringLiteral(": "), period);
    std::vector<printing::Block> rows;
    rows.push_back(report_pdf::labelValueRow(L::totalSales(), fmtWhole(totalSales), true));
    if (refunds > 0) {
        rows.push_back(report_pdf::labelValueRow(L::refunds(), fmtWhole(refunds)));
        rows.push_back(report_pdf::labelValueRow(L::netSales(), fmtWhole(netSales)));
        rows.push_back(report_pdf::labelValueRow(L::refundedOrders(), QString::number(refundedOrders)));
    }
    if (serviceCharge > 0)
        rows.push_back(report_pdf::labelValueRow(L::serviceChargeInSales(), fmtWhole(serviceCharge)));
    rows.push_back(report_pdf::labelValueRow(L::totalOrders(), QString::number(totalOrders)));
    rows.push_back(report_pdf::labelValueRow(L::avgOrderValue(), fmtWhole(average)));
    rows.push_back(report_pdf::labelValueRow(L::totalExpenses(), fmtWhole(expenses)));
    page.section(L::summary(), std::move(rows));

    StrictFigures read;
    const jsonio::Object& guests = mapAt(report, "guestOrders");
    // The count is read in any case, the three amounts only when it is above zero. A report
    // without guest orders therefore never puts its guest amounts before the strict reader, unlike
    // readSales, which reads all four.
    const int64_t guestCount = read.integer(guests, "totalOrders");
    if (guestCount > 0) {
        const double value = read.number(guests, "totalOrderValue");
        const double received = read.number(guests, "totalAmountReceived");
        const double uncollected = read.number(guests, "totalUncollected");
        page.section(QStringLiteral("Guest Orders (VIP / family)"),
                     report_pdf::summaryRows(salesGuestSummary(guestCount, value, received, uncollected)));
    }
    // Uses the same table setup as the CSV and the workbook, but adds no gap of its own between
    // tables.
    for (const ReportTableSetup& table : salesReportSetup().tables)
        pdfSection(page, table, report, read, dayZone(period));
    return page.finished(read, generatedAt);
}

} // namespace ReportExportService
