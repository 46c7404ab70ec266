#include "app/core/export/report_export_service.h"
#include "app/core/export/report_setups.h"
#include "app/core/export/report_sheets.h"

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
    f.totalRefunds = read.number(topOrNested(report, summary, "totalRefunds"), "totalRefunds");
    const jsonio::Value* net = topOrNested(report, summary, "netSales");
    f.netSales = jsonio::isSet(net) ? read.number(net, "netSales") : f.totalSales - f.totalRefunds;
    f.refundedOrders = read.integer(topOrNested(report, summary, "refundedOrderCount"), "refundedOrderCount");
    f.serviceCharge = read.number(topOrNested(report, summary, "totalServiceCharge"), "totalServiceCharge");
    f.totalExpenses = read.number(summary, "totalExpenses");
    f.totalProfit = read.number(summary, "totalProfit");
    f.profitMargin = read.number(summary, "profitMargin");
    f.profitKnown = !isNotKnown(jsonio::find(summary, "totalProfit"));
    const jsonio::Object& guests = mapAt(report, "guestOrders");
    f.guestCount = read.integer(guests, "totalOrders");
    f.guestValue = read.number(guests, "totalOrderValue");
    f.guestReceived = read.number(guests, "totalAmountReceived");
    f.guestUncollected = read.number(guests, "totalUncollected");
    return f;
}

} // namespace

ExportBytes exportSalesReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    const SalesFigures f = readSales(report, read);
    csv::Rows rows;
    report_sheets::csvSummaryHead(rows, QStringLiteral("Sales Report"), businessName, period);
    rows.push_back({QStringLiteral("Total Sales"), fmtWhole(f.totalSales)});
    if (f.totalRefunds > 0) {
        rows.push_back({QStringLiteral("Refunds"), fmtWhole(f.totalRefunds)});
        rows.push_back({QStringLiteral("Net Sales"), fmtWhole(f.netSales)});
        rows.push_back({QStringLiteral("Refunded orders"), QString::number(f.refundedOrders)});
    }
    if (f.serviceCharge > 0)
        rows.push_back({QStringLiteral("Service Charge (in sales)"), fmtWhole(f.serviceCharge)});
    rows.push_back({QStringLiteral("Total Orders"), QString::number(f.totalOrders)});
    rows.push_back({QStringLiteral("Avg. Order Value"), fmtWhole(f.averageOrderValue)});
    rows.push_back({QStringLiteral("Total Expenses"), fmtWhole(f.totalExpenses)});
    rows.push_back({QStringLiteral("Profit"), f.profitKnown ? fmtWhole(f.totalProfit) : kNotKnown});
    rows.push_back({QStringLiteral("Profit Margin %"), f.profitKnown ? oneDecimal(f.profitMargin) : kNotKnown});
    if (f.guestCount > 0) {
        rows.push_back({});
        rows.push_back(csv::section(QStringLiteral("GUEST ORDERS (VIP / FAMILY)")));
        rows.push_back({QStringLiteral("Metric"), QStringLiteral("Value")});
        rows.push_back({QStringLiteral("Guest order count"), QString::number(f.guestCount)});
        rows.push_back({QStringLiteral("Total guest order value"), fmtWhole(f.guestValue)});
        rows.push_back({QStringLiteral("Amount received from guests"), fmtWhole(f.guestReceived)});
        rows.push_back({QStringLiteral("Uncollected from guests"), fmtWhole(f.guestUncollected)});
    }
    rows.push_back({});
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
    const auto amountRow = [&](const char* label, double amount) {
        book.append(sheet, {QString::fromUtf8(label), roundWhole(amount)});
    };
    const auto countRow = [&](const char* label, int64_t count) { book.append(sheet, {QString::fromUtf8(label), count}); };
    const auto metricHeader = [&] {
        book.append(sheet, {QStringLiteral("Metric"), QStringLiteral("Value")}, xlsx::Style::header);
    };

    report_sheets::excelHead(book, sheet, QStringLiteral("Sales Report"), businessName, period);
    report_sheets::excelSection(book, sheet, QStringLiteral("1. SUMMARY"));
    metricHeader();
    amountRow("Total Sales", f.totalSales);
    if (f.totalRefunds > 0) {
        amountRow("Refunds", f.totalRefunds);
        amountRow("Net Sales", f.netSales);
        countRow("Refunded orders", f.refundedOrders);
    }
    if (f.serviceCharge > 0)
        amountRow("Service Charge (in sales)", f.serviceCharge);
    countRow("Total Orders", f.totalOrders);
    amountRow("Avg. Order Value", f.averageOrderValue);
    amountRow("Total Expenses", f.totalExpenses);
    if (f.profitKnown) {
        amountRow("Profit", f.totalProfit);
        book.append(sheet, {QStringLiteral("Profit Margin %"), oneDecimal(f.profitMargin)});
    } else {
        book.append(sheet, {QStringLiteral("Profit"), kNotKnown});
        book.append(sheet, {QStringLiteral("Profit Margin %"), kNotKnown});
    }
    if (f.guestCount > 0) {
        book.append(sheet, {});
        report_sheets::excelSection(book, sheet, QStringLiteral("Guest Orders (VIP / family)"));
        metricHeader();
        countRow("Guest order count", f.guestCount);
        amountRow("Total guest order value", f.guestValue);
        amountRow("Amount received from guests", f.guestReceived);
        amountRow("Uncollected from guests", f.guestUncollected);
    }
    book.append(sheet, {});
    for (const ReportTableSetup& table : salesReportSetup().tables)
        if (excelTable(book, sheet, table, report, read, dayZone(period)) && table.entries)
            book.append(sheet, {});
    return report_sheets::excelFile(book, sheet, read);
}

} // namespace ReportExportService
