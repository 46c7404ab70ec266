/*
 * Supplies the titles, row names and messages of the exports by passing one English literal per
 * method through the helper t. The lookup runs again on each call and nothing is kept here, so a
 * caller that stores the result keeps the wording of that moment. The literal is also what the
 * lookup receives, so rewording one, even in case or punctuation, can part it from its
 * translation.
 */
#include "app/core/export/report_export_labels.h"

#include "framework/translations.h"

namespace {
// The single way to the lookup for all the methods below. The literal is decoded as UTF-8, so one
// with characters beyond ASCII would also come through whole, provided the source is compiled as
// UTF-8.
QString t(const char* english)
{
    return fw::tr(QString::fromUtf8(english));
}
} // namespace

QString ReportExportLabels::exportFailed()
{
    return t("Export failed. Please try again.");
}
QString ReportExportLabels::csvDownloaded()
{
    return t("CSV downloaded.");
}
QString ReportExportLabels::excelDownloaded()
{
    return t("Excel downloaded.");
}
QString ReportExportLabels::pdfDownloaded()
{
    return t("PDF downloaded.");
}
QString ReportExportLabels::loadReportFirst()
{
    return t("Load the report first.");
}
QString ReportExportLabels::salesReport()
{
    return t("Sales Report");
}
QString ReportExportLabels::orderReport()
{
    return t("Order Report");
}
// Heads the product report's CSV and PDF. Its workbook passes a literal of its own, so a new title
// has to be changed in both places.
QString ReportExportLabels::productReport()
{
    return t("Product Report");
}
QString ReportExportLabels::expenseReport()
{
    return t("Expense Report");
}
QString ReportExportLabels::inventoryReport()
{
    return t("Inventory Report");
}
// The ampersand goes to the lookup as it stands, without escaping.
QString ReportExportLabels::analyticsInsightsReport()
{
    return t("Analytics & Insights Report");
}
QString ReportExportLabels::comparativeAnalysisReport()
{
    return t("Comparative Analysis Report");
}
QString ReportExportLabels::dashboardReport()
{
    return t("Dashboard Report");
}
// Holds no colon. The product and refund PDFs use their own literal "Period: ", which a change
// here does not reach.
QString ReportExportLabels::period()
{
    return t("Period");
}
QString ReportExportLabels::summary()
{
    return t("Summary");
}
QString ReportExportLabels::totalSales()
{
    return t("Total Sales");
}
// A separate text from refundedOrders() and refunded(), so each needs its own translation. The
// refund report's writers use literals instead of this method.
QString ReportExportLabels::refunds()
{
    return t("Refunds");
}
QString ReportExportLabels::netSales()
{
    return t("Net Sales");
}
QString ReportExportLabels::refundedOrders()
{
    return t("Refunded orders");
}
// Not interchangeable with serviceCharge(): the words in brackets say that the amount is counted
// in the sales.
QString ReportExportLabels::serviceChargeInSales()
{
    return t("Service Charge (in sales)");
}
QString ReportExportLabels::totalOrders()
{
    return t("Total Orders");
}
QString ReportExportLabels::avgOrderValue()
{
    return t("Avg. Order Value");
}
QString ReportExportLabels::totalExpenses()
{
    return t("Total Expenses");
}
QString ReportExportLabels::eodReport()
{
    return t("End of Day Report");
}
QString ReportExportLabels::businessDate()
{
    return t("Business date");
}
QString ReportExportLabels::openedBy()
{
    return t("Opened by");
}
QString ReportExportLabels::closedBy()
{
    return t("Closed by");
}
// The plain column word; businessDate() is a separate text.
QString ReportExportLabels::date()
{
    return t("Date");
}
QString ReportExportLabels::metric()
{
    return t("Metric");
}
QString ReportExportLabels::value()
{
    return t("Value");
}
QString ReportExportLabels::openingBalance()
{
    return t("Opening balance");
}
QString ReportExportLabels::cashSales()
{
    return t("Cash sales");
}
QString ReportExportLabels::cardSales()
{
    return t("Card sales");
}
QString ReportExportLabels::bankOnlineSales()
{
    return t("Bank / online");
}
QString ReportExportLabels::otherSales()
{
    return t("Other sales");
}
QString ReportExportLabels::totalTax()
{
    return t("Total tax");
}
QString ReportExportLabels::totalDiscount()
{
    return t("Total discount");
}
QString ReportExportLabels::serviceCharge()
{
    return t("Service charge");
}
QString ReportExportLabels::netRevenue()
{
    return t("Net revenue");
}
// Differs from wasteCost() only in the brackets, which tell a quantity from an amount of money, so
// a translation has to keep them distinct.
QString ReportExportLabels::wasteQty()
{
    return t("Waste (qty)");
}
QString ReportExportLabels::wasteCost()
{
    return t("Waste (cost)");
}
// The expected and the actual closing texts also differ in one word only; mixing them up would
// swap the two sides of the cash comparison.
QString ReportExportLabels::expectedClosingCash()
{
    return t("Expected closing (cash)");
}
QString ReportExportLabels::actualClosingCash()
{
    return t("Actual closing (cash)");
}
QString ReportExportLabels::cashVariance()
{
    return t("Cash variance");
}
QString ReportExportLabels::completed()
{
    return t("Completed");
}
QString ReportExportLabels::inProgress()
{
    return t("In progress");
}
QString ReportExportLabels::pending()
{
    return t("Pending");
}
QString ReportExportLabels::cancelled()
{
    return t("Cancelled");
}
QString ReportExportLabels::refunded()
{
    return t("Refunded");
}
// From here on the people lists have their messages in pairs: one for a list with nothing to
// export, one for a finished export. A further list needs both.
QString ReportExportLabels::noAttendanceToExport()
{
    return t("No attendance records to export");
}
QString ReportExportLabels::attendanceExported()
{
    return t("Attendance exported successfully");
}
QString ReportExportLabels::noPayrollToExport()
{
    return t("No payroll records to export");
}
QString ReportExportLabels::payrollExported()
{
    return t("Payroll exported successfully");
}
QString ReportExportLabels::noEmployeesToExport()
{
    return t("No employees to export");
}
QString ReportExportLabels::employeesExported()
{
    return t("Employees exported successfully");
}
QString ReportExportLabels::noLeaveToExport()
{
    return t("No leave records to export");
}
QString ReportExportLabels::leaveExported()
{
    return t("Leave records exported successfully");
}
QString ReportExportLabels::statementTitle()
{
    return t("Statement");
}
QString ReportExportLabels::creditBookTitle()
{
    return t("Credit Book");
}
// The method's name is shorter than its text, which ends in "Sheet"; search for the text, not the
// name, when looking for its translation.
QString ReportExportLabels::supplierDemand()
{
    return t("Supplier Demand Sheet");
}
