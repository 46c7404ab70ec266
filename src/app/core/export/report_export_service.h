// The writers of the report exports: each takes the business name, the period and a copy of
// the report as the back end sent it, and returns the file's bytes or why it could not. They
// keep no state and read no setting, so they run on a worker thread over their own copy.
#pragma once

#include "app/base/json/json_read.h"
#include "app/core/export/export_bytes.h"
#include "app/core/export/report_pdf.h"
#include "app/models/date_range_filter.h"

#include <QtCore/QString>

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
