/*
 * Builds the analytics report as CSV rows and as a one-sheet workbook, with the same sections in
 * the same order. Both exporters first collect the shared parts of the report, then append from
 * top to bottom, so the order of the statements is the order of the output. One figure reader runs
 * through each export and is handed to the closing call, which therefore has to come after the
 * last figure is read. The formats differ in how they read some key figures and in how many trends
 * and insights they keep.
 */
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_setups.h"
#include "app/core/export/report_sheets.h"

namespace ReportExportService {

namespace {

using namespace report_export;

// These limits hold for the workbook only; the CSV writes every trend and insight. The entries
// kept are the first ones in report order, with no sorting beforehand.
constexpr qsizetype kAnalyticsSheetTrends = 50;
constexpr qsizetype kAnalyticsSheetInsights = 20;

// The parts of the report every format reads the same way; the key figures are read by each
// format's own rule.
struct AnalyticsParts {
    // The pointers refer to what the lookups return instead of copying it, so the report has to
    // outlive the parts. Both exporters dereference them without a null check, which relies on
    // analyticsParts setting all three.
    const jsonio::Object* kpis = nullptr;
    NamedReals byHour;
    NamedReals byWeekday;
    const jsonio::Array* trends = nullptr;
    const jsonio::Array* insights = nullptr;
};

AnalyticsParts analyticsParts(const jsonio::Object& report)
{
    AnalyticsParts p;
    p.kpis = &mapAt(report, "kpis");
    p.byHour = toStrDoubleMap(jsonio::find(report, "salesByHour"));
    p.byWeekday = toStrDoubleMap(jsonio::find(report, "salesByWeekday"));
    p.trends = &listAt(report, "trends");
    p.insights = &listAt(report, "insights");
    return p;
}

// An insight's text; null is an empty line.
QString insightText(const jsonio::Value& insight)
{
    return jsonio::isSet(&insight) ? jsonio::textForm(insight) : QString();
}

} // namespace

ExportBytes exportAnalyticsReportToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    // Shared by the key figures, the trend rows and the product table, then passed to csvFile. A
    // figure read through another reader would be missing from what csvFile is given.
    StrictFigures read;
    const AnalyticsParts p = analyticsParts(report);
    const jsonio::Object& kpis = *p.kpis;
    // Figures taken this way go into the row as the report holds them and bypass the strict
    // reader, unlike those read with read.number.
    const auto received = [](const jsonio::Object& map, std::string_view key) { return asReceived(jsonio::find(map, key)); };
    csv::Rows rows;
    report_sheets::csvHead(rows, ReportExportLabels::analyticsInsightsReport(), businessName, period);
    rows.push_back(csv::section(QStringLiteral("1. KPIs")));
    rows.push_back({QStringLiteral("Metric"), QStringLiteral("Value")});
    rows.push_back({QStringLiteral("Total Revenue"), fmtWhole(read.number(kpis, "totalRevenue"))});
    rows.push_back({QStringLiteral("Total Orders"), received(kpis, "totalOrders")});
    rows.push_back({QStringLiteral("Avg. Order Value"), fmtWhole(read.number(kpis, "avgOrderValue"))});
    rows.push_back({QStringLiteral("Total Expenses"), fmtWhole(read.number(kpis, "totalExpenses"))});
    // The total profit alone decides both rows: when it is not known, the margin is shown as not
    // known as well, even if the report carries a margin. The strict reader is then never asked
    // for the profit.
    const bool profitKnown = !isNotKnown(jsonio::find(kpis, "totalProfit"));
    rows.push_back({QStringLiteral("Profit"), profitKnown ? fmtWhole(read.number(kpis, "totalProfit")) : kNotKnown});
    rows.push_back({QStringLiteral("Profit Margin %"), profitKnown ? received(kpis, "profitMargin") : kNotKnown});
    rows.push_back({QStringLiteral("Waste Amount"), received(kpis, "totalWasteAmount")});
    rows.push_back({QStringLiteral("Waste Qty"), received(kpis, "totalWasteQuantity")});
    rows.push_back({QStringLiteral("Total Customers"), received(kpis, "totalCustomers")});
    rows.push_back({QStringLiteral("Health Score"), received(report, "healthScore")});
    rows.push_back({QStringLiteral("Projected Next 7 Days"), fmtWhole(read.number(report, "projectedNext7Days"))});
    rows.push_back({});
    report_sheets::csvAmounts(rows, QStringLiteral("2. SALES BY HOUR"), p.byHour, QStringLiteral("Hour"));
    report_sheets::csvAmounts(rows, QStringLiteral("3. SALES BY WEEKDAY"), p.byWeekday, QStringLiteral("Day"));
    // The section numbers are fixed text. A report without trends but with insights goes on to
    // section 5 with no section 4, and the numbers do not move up.
    if (!p.trends->empty()) {
        rows.push_back(csv::section(QStringLiteral("4. SALES TREND")));
        rows.push_back({QStringLiteral("Date"), QStringLiteral("Sales")});
        for (const jsonio::Value& entry : *p.trends) {
            const jsonio::Object& point = itemAsMap(entry);
            rows.push_back({textAt(point, "date"), fmtWhole(read.number(point, "sales"))});
        }
        rows.push_back({});
    }
    if (!p.insights->empty()) {
        rows.push_back(csv::section(QStringLiteral("5. INSIGHTS")));
        for (const jsonio::Value& insight : *p.insights)
            rows.push_back({insightText(insight)});
        rows.push_back({});
    }
    csvTable(rows, analyticsReportSetup().table("topProducts"), report, read, dayZone(period));
    return report_sheets::csvFile(rows, read);
}

ExportBytes exportAnalyticsReportToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& report)
{
    StrictFigures read;
    const AnalyticsParts p = analyticsParts(report);
    const jsonio::Object& kpis = *p.kpis;
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("Summary"));
    // Captures the book, the sheet and the reader by reference, so each call appends the next row
    // of the sheet and reads through the reader that excelFile gets at the end.
    const auto wholeRow = [&](const char* label, const jsonio::Object& map, std::string_view key) {
        book.append(sheet, {QString::fromUtf8(label), fmtWhole(read.number(map, key))});
    };
    // Orders, waste, customers and the health score are read as integers here, whereas the CSV
    // prints the same figures as received. A change to one format's reading does not reach the
    // other.
    const auto countRow = [&](const char* label, const jsonio::Object& map, std::string_view key) {
        book.append(sheet, {QString::fromUtf8(label), read.integer(map, key)});
    };
    report_sheets::excelHead(book, sheet, ReportExportLabels::analyticsInsightsReport(), businessName, period);
    report_sheets::excelSection(book, sheet, QStringLiteral("1. KPIs"));
    book.append(sheet, {QStringLiteral("Metric"), QStringLiteral("Value")}, xlsx::Style::header);
    wholeRow("Total Revenue", kpis, "totalRevenue");
    countRow("Total Orders", kpis, "totalOrders");
    wholeRow("Avg. Order Value", kpis, "avgOrderValue");
    wholeRow("Total Expenses", kpis, "totalExpenses");
    // Same rule as in the CSV. The unknown case appends its rows directly, because wholeRow would
    // send the value through the strict reader.
    if (!isNotKnown(jsonio::find(kpis, "totalProfit"))) {
        wholeRow("Profit", kpis, "totalProfit");
        book.append(sheet, {QStringLiteral("Profit Margin %"), asReceived(jsonio::find(kpis, "profitMargin"))});
    } else {
        book.append(sheet, {QStringLiteral("Profit"), kNotKnown});
        book.append(sheet, {QStringLiteral("Profit Margin %"), kNotKnown});
    }
    countRow("Waste Amount", kpis, "totalWasteAmount");
    countRow("Waste Qty", kpis, "totalWasteQuantity");
    countRow("Total Customers", kpis, "totalCustomers");
    countRow("Health Score", report, "healthScore");
    wholeRow("Projected Next 7 Days", report, "projectedNext7Days");
    book.append(sheet, {});
    report_sheets::excelAmounts(book, sheet, QStringLiteral("2. SALES BY HOUR"), p.byHour, QStringLiteral("Hour"));
    report_sheets::excelAmounts(book, sheet, QStringLiteral("3. SALES BY WEEKDAY"), p.byWeekday, QStringLiteral("Day"));
    if (!p.trends->empty()) {
        report_sheets::excelSection(book, sheet, QStringLiteral("4. SALES TREND"));
        book.append(sheet, {QStringLiteral("Date"), QStringLiteral("Sales")}, xlsx::Style::header);
        // With 70 trends the count is 50, so indexes 0 to 49 are written; with 12 it is 12. The
        // explicit qsizetype gives std::min one common type for the unsigned size and the signed
        // limit.
        const qsizetype count = std::min<qsizetype>(qsizetype(p.trends->size()), kAnalyticsSheetTrends);
        for (qsizetype i = 0; i < count; ++i) {
            const jsonio::Object& point = itemAsMap((*p.trends)[size_t(i)]);
            book.append(sheet, {textAt(point, "date"), fmtWhole(read.number(point, "sales"))});
        }
        book.append(sheet, {});
    }
    if (!p.insights->empty()) {
        report_sheets::excelSection(book, sheet, QStringLiteral("5. INSIGHTS"));
        // An empty insight still uses up one of the 20 places, since the limit counts entries and
        // not lines with text.
        const qsizetype count = std::min<qsizetype>(qsizetype(p.insights->size()), kAnalyticsSheetInsights);
        for (qsizetype i = 0; i < count; ++i)
            book.append(sheet, {insightText((*p.insights)[size_t(i)])});
        book.append(sheet, {});
    }
    // The column layout comes from the shared report setup, which the CSV and the PDF use too, so
    // a change to that table shows in all three formats.
    excelTable(book, sheet, analyticsReportSetup().table("topProducts"), report, read, dayZone(period));
    return report_sheets::excelFile(book, sheet, read);
}

} // namespace ReportExportService
