// The basic reports described once: title, the periods the screen offers, and the tables the
// screen shows and the files write (report_tables.h). The report screen, its controller and the
// writers of ReportExportService all read the same description.
#pragma once

#include "app/core/export/report_sheets.h"
#include "app/core/export/report_tables.h"
#include "app/models/date_range_filter.h"

#include <string_view>
#include <vector>

namespace report_export {

struct ReportSetup {
    QString title;        // "Order Report"
    QString loadFailed;   // the toast when reading the report fails
    QString exportPrefix; // the exported file's base name: "order_report"
    // The period chips, in order; `custom` opens the range picker.
    std::vector<DateRangeKind> periods;
    std::vector<ReportTableSetup> tables;

    // The table whose rows come from `source`; throws std::out_of_range when there is none, which
    // is a fault of the description, not of a report.
    const ReportTableSetup& table(std::string_view source) const;
};

const ReportSetup& salesReportSetup();
const ReportSetup& orderReportSetup();
const ReportSetup& productReportSetup();
const ReportSetup& expenseReportSetup();
const ReportSetup& inventoryReportSetup();
const ReportSetup& analyticsReportSetup();
const ReportSetup& dashboardReportSetup();
const ReportSetup& comparativeReportSetup();

// The order report's summary, the same lines in the CSV, the workbook and the PDF.
report_sheets::SummaryLines orderReportSummary(int64_t totalOrders, int64_t delivered, int64_t cancelled,
                                               double avgFulfillmentMinutes);

// The sales report's guest orders (VIP / family), the same lines in the CSV, the workbook and
// the PDF.
report_sheets::SummaryLines salesGuestSummary(int64_t count, double value, double received, double uncollected);

// The top products as every sales report lists them: name, quantity sold and revenue, under the
// files' `section` ("5. TOP PRODUCTS") and on its own sheet, at most `fileRows` in the CSV (-1:
// all) and 50 in the workbook, 15 in the PDF.
ReportTableSetup topProductsTable(const QString& section, qsizetype fileRows, qsizetype screenRows, int screenPlaces);

} // namespace report_export
