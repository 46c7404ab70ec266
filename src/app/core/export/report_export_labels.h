// The texts of the exports and their actions, each the English text through the text lookup
// (the text itself where no translation holds it).
#pragma once

#include <QtCore/QString>

struct ReportExportLabels {
    // General messages of the export actions
    static QString exportFailed();
    static QString csvDownloaded();
    static QString excelDownloaded();
    static QString pdfDownloaded();
    static QString loadReportFirst();
    // Report titles
    static QString salesReport();
    static QString orderReport();
    static QString productReport();
    static QString expenseReport();
    static QString inventoryReport();
    static QString analyticsInsightsReport();
    static QString comparativeAnalysisReport();
    static QString dashboardReport();
    // Rows and sections of the sales report and the end-of-day report
    static QString period();
    static QString summary();
    static QString totalSales();
    static QString refunds();
    static QString netSales();
    static QString refundedOrders();
    static QString serviceChargeInSales();
    static QString totalOrders();
    static QString avgOrderValue();
    static QString totalExpenses();
    // The end-of-day report
    static QString eodReport();
    static QString businessDate();
    static QString openedBy();
    static QString closedBy();
    static QString date();
    static QString metric();
    static QString value();
    static QString openingBalance();
    static QString cashSales();
    static QString cardSales();
    static QString bankOnlineSales();
    static QString otherSales();
    static QString totalTax();
    static QString totalDiscount();
    static QString serviceCharge();
    static QString netRevenue();
    static QString wasteQty();
    static QString wasteCost();
    static QString expectedClosingCash();
    static QString actualClosingCash();
    static QString cashVariance();
    static QString completed();
    static QString inProgress();
    static QString pending();
    static QString cancelled();
    static QString refunded();
    // The people lists
    static QString noAttendanceToExport();
    static QString attendanceExported();
    static QString noPayrollToExport();
    static QString payrollExported();
    static QString noEmployeesToExport();
    static QString employeesExported();
    static QString noLeaveToExport();
    static QString leaveExported();
    // Documents of other screens
    static QString statementTitle();
    static QString creditBookTitle();
    static QString supplierDemand();
};
