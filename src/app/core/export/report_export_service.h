// The writers of the report exports: each takes the business name, the period and a copy of
// the report as the back end sent it, and returns the file's bytes or why it could not. They
// keep no state and read no setting, so they run on a worker thread over their own copy.
#pragma once

#include "app/base/json/json_read.h"
#include "app/core/export/export_bytes.h"
#include "app/core/export/report_pdf.h"
#include "app/models/date_range_filter.h"

#include <QtCore/QString>

#include <vector>

namespace ReportExportService {

using report_export::ExportBytes;

ExportBytes exportSalesReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report);
ExportBytes exportSalesReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report);

} // namespace ReportExportService

namespace ReportExportService {

// The sales report's page; fails when the report lacks `totalSales` or `totalOrders`, or a
// guest figure or a top-products revenue is of the wrong kind. Build it on the UI thread and
// render it with report_pdf::renderReportPdf on a worker.
report_pdf::Built exportSalesReportToPdf(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report,
                                         const QDateTime& generatedAt);

} // namespace ReportExportService

// ---- order, product, expense, inventory, analytics ----
namespace ReportExportService {

ExportBytes exportOrderReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report);
ExportBytes exportOrderReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report);
// Fails when the report lacks `totalOrders`, or a figure or an order's amount or refund is of
// the wrong kind.
report_pdf::Built exportOrderReportToPdf(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report,
                                         const QDateTime& generatedAt);

ExportBytes exportProductReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report);
ExportBytes exportProductReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report);
// Fails when the report lacks `totalProductsSold`, or a figure or a revenue is of the wrong kind.
report_pdf::Built exportProductReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                           const jsonio::Object& report, const QDateTime& generatedAt);

ExportBytes exportExpenseReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report);
ExportBytes exportExpenseReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report);
// Fails when the report lacks `totalExpenses` or holds it as something other than a number.
report_pdf::Built exportExpenseReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                           const jsonio::Object& report, const QDateTime& generatedAt);

ExportBytes exportInventoryReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report);
ExportBytes exportInventoryReportToExcel(const QString& businessName, const DateRangeFilter& period,
                                         const jsonio::Object& report);
// Fails when the report lacks `summary`, or a summary total is of the wrong kind.
report_pdf::Built exportInventoryReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                             const jsonio::Object& report, const QDateTime& generatedAt);

ExportBytes exportAnalyticsReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report);
ExportBytes exportAnalyticsReportToExcel(const QString& businessName, const DateRangeFilter& period,
                                         const jsonio::Object& report);
// Fails when the report lacks `kpis`, or a figure, a trend's sales or a revenue is of the wrong
// kind.
report_pdf::Built exportAnalyticsReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                             const jsonio::Object& report, const QDateTime& generatedAt);

} // namespace ReportExportService
// ---- end of order, product, expense, inventory, analytics ----

// ---- comparative, dashboard, product inventory, waste, refund, people lists ----

namespace ReportExportService {

// The four figures of the current period beside those of the compare period, and their changes
// as the back end computed them. The spreadsheets write whatever the map holds; a change of the
// wrong kind fails every format.
ExportBytes exportComparativeReportToCsv(const QString& businessName, const jsonio::Object& report,
                                         const DateRangeFilter& current, const DateRangeFilter& compare);
ExportBytes exportComparativeReportToExcel(const QString& businessName, const jsonio::Object& report,
                                           const DateRangeFilter& current, const DateRangeFilter& compare);
// Fails also when the report lacks `currentPeriod`.
report_pdf::Built exportComparativeReportToPdf(const QString& businessName, const jsonio::Object& report,
                                               const DateRangeFilter& current, const DateRangeFilter& compare,
                                               const QDateTime& generatedAt);

// The dashboard: headline, summary figures, the previous period beside them, sales by payment
// method, the daily trend and the top products. The spreadsheets write whatever the map holds;
// a figure they convert that is not a number fails them.
ExportBytes exportDashboardReportToCsv(const QString& businessName, const jsonio::Object& report, const DateRangeFilter& period);
ExportBytes exportDashboardReportToExcel(const QString& businessName, const jsonio::Object& report,
                                         const DateRangeFilter& period);
// Fails also when the report lacks `summary`.
report_pdf::Built exportDashboardReportToPdf(const QString& businessName, const jsonio::Object& report,
                                             const DateRangeFilter& period, const QDateTime& generatedAt);

// One product's stock and movements over the period, or the overview of all products when the
// report's `scope` is "all". Never fails on the report's shape: missing values read 0 or "—".
ExportBytes exportProductInventoryReportToCsv(const QString& businessName, const DateRangeFilter& period,
                                              const jsonio::Object& report);
ExportBytes exportProductInventoryReportToExcel(const QString& businessName, const DateRangeFilter& period,
                                                const jsonio::Object& report);
report_pdf::Built exportProductInventoryReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                                    const jsonio::Object& report, const QDateTime& generatedAt);

// The waste history screen's payload: totals, the valuation by reason (largest first), the totals
// by product and the entry log. Missing values fall back to defaults; a summary that counts
// entries beside a log that did not load fails every format.
ExportBytes exportWasteHistoryToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& payload);
ExportBytes exportWasteHistoryToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& payload);
// Flows onto as many pages as the entry log needs, each numbered "Page n of m" in its footer.
report_pdf::Built exportWasteHistoryToPdf(const QString& businessName, const DateRangeFilter& period,
                                          const jsonio::Object& payload, const QDateTime& generatedAt);

// The refund report screen's payload: totals, amounts by reason and one entry per refund. The
// CSV and the PDF show the screen's formatted amounts where it sent them, the workbook always the
// plain ones. Any payload is written.
ExportBytes exportRefundReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& payload);
ExportBytes exportRefundReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& payload);
// Flows onto as many pages as the refunds need; no footer.
report_pdf::Built exportRefundReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                          const jsonio::Object& payload);

// The human-resources lists as their screens show them: one row map of display texts per listed
// record, in the screen's order; a missing key writes the column's default. `today` is the local
// date of the export, written in the "Generated" line.
ExportBytes exportAttendanceToCsv(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today);
ExportBytes exportAttendanceToExcel(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today);
ExportBytes exportPayrollToCsv(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today);
ExportBytes exportPayrollToExcel(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today);
ExportBytes exportEmployeesToCsv(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today);
ExportBytes exportEmployeesToExcel(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today);
ExportBytes exportLeavesToCsv(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today);
ExportBytes exportLeavesToExcel(const QString& businessName, const std::vector<jsonio::Object>& rows, const QDate& today);

} // namespace ReportExportService
