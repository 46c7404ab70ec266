/*
 * Turns one sales report, held as a JSON object, into CSV bytes or a workbook. Both exporters read
 * the headline figures into one struct, build the same summary lines from it, add a guest block
 * when there are guest orders, and then walk the tables of the shared setup. One StrictFigures
 * reader passes through the figures, the tables and last the call that finishes the file, so that
 * call has to stay at the end.
 */
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_setups.h"
#include "app/core/export/report_sheets.h"

namespace report_export {

// Lives outside the unnamed namespace because the PDF export prints the same guest lines. The
// order is fixed: the count first, then the three amounts.
report_sheets::SummaryLines salesGuestSummary(int64_t count, double value, double received, double uncollected)
{
    using report_sheets::SummaryLine;
    report_sheets::SummaryLines lines{SummaryLine::ofCount(QStringLiteral("Guest order count"), count)};
    const std::pair<const char*, double> amounts[] = {
        {"Total guest order value", value}, {"Amount received from guests", received}, {"Uncollected from guests", uncollected}};
    for (const auto& [label, amount] : amounts)
        lines.push_back(SummaryLine::ofAmount(QString::fromUtf8(label), amount));
    return lines;
}

} // namespace report_export

namespace ReportExportService {

namespace {

using namespace report_export;

// The figures every format of the sales report shows, read by the strict rules.
struct SalesFigures {
    double totalSales = 0;
    double totalRefunds = 0;
    double netSales = 0;
    int64_t refundedOrders = 0;
    double serviceCharge = 0;
    int64_t totalOrders = 0;
    double averageOrderValue = 0;
    double totalExpenses = 0;
    double totalProfit = 0;
    double profitMargin = 0;
    // Holds for the profit and the margin together: when it is false, neither number is shown.
    bool profitKnown = true;
    int64_t guestCount = 0;
    double guestValue = 0;
    double guestReceived = 0;
    double guestUncollected = 0;
};

SalesFigures readSales(const jsonio::Object& report, StrictFigures& read)
{
    SalesFigures f;
    const jsonio::Object& summary = mapAt(report, "summary");
    f.totalSales = read.number(report, "totalSales");
    f.totalOrders = read.integer(report, "totalOrders");
    f.averageOrderValue = read.number(report, "averageOrderValue");
    // The lookup gets both the report and its summary, since this figure may sit in either one.
    f.totalRefunds = read.number(topOrNested(report, summary, "totalRefunds"), "totalRefunds");
    const jsonio::Value* net = topOrNested(report, summary, "netSales");
    // A net figure that the report sets is taken as it stands, even if it differs from the
    // subtraction. Without one, sales of 1000 and refunds of 150 give 850.
    f.netSales = jsonio::isSet(net) ? read.number(net, "netSales") : f.totalSales - f.totalRefunds;
    f.refundedOrders = read.integer(topOrNested(report, summary, "refundedOrderCount"), "refundedOrderCount");
    f.serviceCharge = read.number(topOrNested(report, summary, "totalServiceCharge"), "totalServiceCharge");
    f.totalExpenses = read.number(summary, "totalExpenses");
    f.totalProfit = read.number(summary, "totalProfit");
    f.profitMargin = read.number(summary, "profitMargin");
    // Tested on the raw value, because the double stored above cannot by itself tell an unknown
    // profit from a real 0.
    f.profitKnown = !isNotKnown(jsonio::find(summary, "totalProfit"));
    const jsonio::Object& guests = mapAt(report, "guestOrders");
    // Same key as the report's own order count, but looked up in the guest object, so the two
    // counts stay apart.
    f.guestCount = read.integer(guests, "totalOrders");
    f.guestValue = read.number(guests, "totalOrderValue");
    f.guestReceived = read.number(guests, "totalAmountReceived");
    f.guestUncollected = read.number(guests, "totalUncollected");
    return f;
}

// The summary of the CSV and the workbook (the PDF shows a translated selection of its own).
report_sheets::SummaryLines salesSummary(const SalesFigures& f)
{
    using report_sheets::SummaryLine;
    report_sheets::SummaryLines lines{SummaryLine::ofAmount(QStringLiteral("Total Sales"), f.totalSales)};
    // The three refund lines come and go together. Sales of 1000 with refunds of 150 and no net
    // figure list 1000, 150 and 850; with no refunds the net would only repeat the total.
    if (f.totalRefunds > 0) {
        lines.push_back(SummaryLine::ofAmount(QStringLiteral("Refunds"), f.totalRefunds));
        lines.push_back(SummaryLine::ofAmount(QStringLiteral("Net Sales"), f.netSales));
        lines.push_back(SummaryLine::ofCount(QStringLiteral("Refunded orders"), f.refundedOrders));
    }
    if (f.serviceCharge > 0)
        lines.push_back(SummaryLine::ofAmount(QStringLiteral("Service Charge (in sales)"), f.serviceCharge));
    lines.push_back(SummaryLine::ofCount(QStringLiteral("Total Orders"), f.totalOrders));
    lines.push_back(SummaryLine::ofAmount(QStringLiteral("Avg. Order Value"), f.averageOrderValue));
    lines.push_back(SummaryLine::ofAmount(QStringLiteral("Total Expenses"), f.totalExpenses));
    // An unknown profit keeps both rows and puts a text in them, so nobody reads a 0 as a real
    // result.
    if (f.profitKnown) {
        lines.push_back(SummaryLine::ofAmount(QStringLiteral("Profit"), f.totalProfit));
        lines.push_back(SummaryLine::ofOneDecimal(QStringLiteral("Profit Margin %"), f.profitMargin));
    } else {
        lines.push_back(SummaryLine::ofText(QStringLiteral("Profit"), kNotKnown));
        lines.push_back(SummaryLine::ofText(QStringLiteral("Profit Margin %"), kNotKnown));
    }
    return lines;
}

} // namespace

ExportBytes exportSalesReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    const SalesFigures f = readSales(report, read);
    csv::Rows rows;
    report_sheets::csvSummaryHead(rows, QStringLiteral("Sales Report"), businessName, period);
    report_sheets::csvSummary(rows, salesSummary(f));
    if (f.guestCount > 0) {
        rows.push_back({});
        rows.push_back(csv::section(QStringLiteral("GUEST ORDERS (VIP / FAMILY)")));
        rows.push_back({QStringLiteral("Metric"), QStringLiteral("Value")});
        report_sheets::csvSummary(rows, salesGuestSummary(f.guestCount, f.guestValue, f.guestReceived, f.guestUncollected));
    }
    rows.push_back({});
    // csvTable must stay on the left of the &&: it is called for each table, while entries only
    // decides whether a blank row follows. Swapped, a table without entries would never be
    // written.
    for (const ReportTableSetup& table : salesReportSetup().tables)
        if (csvTable(rows, table, report, read, dayZone(period)) && table.entries)
            rows.push_back({});
    return report_sheets::csvFile(rows, read);
}

ExportBytes exportSalesReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    const SalesFigures f = readSales(report, read);
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("Summary"));
    // Captures the book and the sheet by reference and is called once per summary block, so both
    // blocks get the same heading.
    const auto metricHeader = [&] {
        book.append(sheet, {QStringLiteral("Metric"), QStringLiteral("Value")}, xlsx::Style::header);
    };

    report_sheets::excelHead(book, sheet, QStringLiteral("Sales Report"), businessName, period);
    report_sheets::excelSection(book, sheet, QStringLiteral("1. SUMMARY"));
    metricHeader();
    report_sheets::excelSummary(book, sheet, salesSummary(f));
    if (f.guestCount > 0) {
        book.append(sheet, {});
        report_sheets::excelSection(book, sheet, QStringLiteral("Guest Orders (VIP / family)"));
        metricHeader();
        report_sheets::excelSummary(book, sheet,
                                    salesGuestSummary(f.guestCount, f.guestValue, f.guestReceived, f.guestUncollected));
    }
    book.append(sheet, {});
    // The same order matters here as in the CSV loop: excelTable does the writing, and entries
    // only adds the gap after it.
    for (const ReportTableSetup& table : salesReportSetup().tables)
        if (excelTable(book, sheet, table, report, read, dayZone(period)) && table.entries)
            book.append(sheet, {});
    return report_sheets::excelFile(book, sheet, read);
}

} // namespace ReportExportService
