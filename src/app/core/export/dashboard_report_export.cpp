/*
 * Writes the dashboard report as CSV, as a workbook and as a PDF. The three exports take the same
 * path: readDashboard gathers the containers, a StrictFigures reader fetches the figures that must
 * be numbers, and the sections are added in reading order. The reader is handed over with the
 * output at the end, so one reader has to serve a whole export. The comparison with the previous
 * period goes through comparedRows instead, which is lenient and does not touch the reader.
 */
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_setups.h"
#include "app/core/export/report_export_validators.h"
#include "app/core/export/report_sheets.h"

namespace ReportExportService {

namespace {

using namespace report_export;

// Named apart from the other reports' helpers: the files share one unity batch.
namespace dashboard_detail {

// Caps the trend in the workbook alone; the CSV loop writes every point and the PDF hands the
// whole list on.
constexpr qsizetype kWorkbookTrendRows = 30;

// A row of the comparison with the previous period: the label and the key read in both maps.
struct Compared {
    const char* label;
    // Looked up in both `summary` and `prevPeriod`, so the two maps must name a figure alike.
    std::string_view key;
    bool count; // orders: truncated; amounts: whole
};

// The rows appear in this order in the three formats; an entry added here reaches all of them
// without another change.
constexpr Compared kCompared[] = {
    {"Sales", "totalSales", false},       {"Orders", "totalOrders", true},  {"Avg. Order", "averageOrderValue", false},
    {"Expenses", "totalExpenses", false}, {"Profit", "totalProfit", false},
};

// The comparison never fails: a figure that is not a number shows "0", one sent as null "Not known".
QString comparedText(const jsonio::Object& map, const Compared& row)
{
    // Null is tested first, because a null is not a number either and would otherwise end as "0".
    const jsonio::Value* value = jsonio::find(map, row.key);
    if (isNotKnown(value))
        return kNotKnown;
    if (!value || !value->is_number())
        return QStringLiteral("0");
    // A count of 12.9 orders shows as 12, since part of an order is not an order.
    const double number = value->to_number<double>();
    return row.count ? QString::number(truncateSaturated(number)) : fmtWhole(number);
}

// Each row has exactly three texts: label, current figure, previous figure. The workbook picks
// them by index 0 to 2 and the PDF declares three columns, so a further text would need changes
// there too.
std::vector<QStringList> comparedRows(const jsonio::Object& summary, const jsonio::Object& previous)
{
    std::vector<QStringList> rows;
    for (const Compared& row : kCompared)
        rows.push_back({QString::fromUtf8(row.label), comparedText(summary, row), comparedText(previous, row)});
    return rows;
}

// What all three formats read of the report's containers.
struct Dashboard {
    // The pointers lead to containers this struct does not own, so the report must outlive it and
    // stay unchanged. They are taken from references, which is why the exports use them without a
    // null test. The headline and the payment amounts are held by value.
    const jsonio::Object* summary;
    const jsonio::Object* previous;
    QString headline;
    NamedReals byPayment;
    const jsonio::Array* trend;
    const jsonio::Array* topProducts;
};

Dashboard readDashboard(const jsonio::Object& report)
{
    // The values fill Dashboard by position. The two periods have the same type, so swapping them
    // would still compile and would print each period's figures under the other's heading.
    return {&mapAt(report, "summary"),        &mapAt(report, "prevPeriod"),
            textAt(report, "headline"),       toStrDoubleMap(jsonio::find(report, "salesByPaymentMethod")),
            &listAt(report, "sparklineData"), &listAt(report, "topProducts")};
}

qsizetype firstRows(const jsonio::Array& list, qsizetype cap)
{
    // The size is converted before the comparison so that both sides have one type. With a cap of
    // 30, a list of 45 gives 30, one of 12 gives 12 and an empty one 0.
    return std::min<qsizetype>(qsizetype(list.size()), cap);
}

// The comparative report has a kMetric of its own. The names do not clash because each export
// opens its detail namespace inside its own body, not for the whole file.
const QString kMetric = QStringLiteral("Metric");
const QString kCurrent = QStringLiteral("Current");
const QString kLastPeriod = QStringLiteral("Last Period");

} // namespace dashboard_detail

} // namespace

// The numbers in the section titles are fixed texts: when section 2 is left out, the payment
// methods are still section 3. An empty row pushed after a section becomes a blank line in the
// file.
ExportBytes exportDashboardReportToCsv(const QString& businessName, const jsonio::Object& report, const DateRangeFilter& period)
{
    using namespace dashboard_detail;
    const Dashboard d = readDashboard(report);
    const jsonio::Object& summary = *d.summary;
    // Settled before the figures are read, because a null profit must not reach the strict reader.
    const bool profitKnown = !isNotKnown(jsonio::find(summary, "totalProfit"));
    // Holds the outcome of every strict read below, those made by csvTable included, until csvFile
    // receives it with the rows.
    StrictFigures read;
    csv::Rows rows;
    report_sheets::csvHead(rows, ReportExportLabels::dashboardReport(), businessName, period);
    if (!d.headline.isEmpty()) {
        rows.push_back(csv::section(QStringLiteral("Headline")));
        rows.push_back({d.headline});
        rows.push_back({});
    }
    rows.push_back(csv::section(QStringLiteral("1. SUMMARY")));
    rows.push_back({kMetric, QStringLiteral("Value")});
    rows.push_back({QStringLiteral("Total Sales"), fmtWhole(read.number(summary, "totalSales"))});
    // Orders and the two waste figures are written as received and bypass the strict reader here,
    // whereas the workbook and the PDF fetch them with read.integer.
    rows.push_back({QStringLiteral("Total Orders"), asReceived(jsonio::find(summary, "totalOrders"))});
    rows.push_back({QStringLiteral("Avg. Order Value"), fmtWhole(read.number(summary, "averageOrderValue"))});
    rows.push_back({QStringLiteral("Total Expenses"), fmtWhole(read.number(summary, "totalExpenses"))});
    // Only the chosen branch runs, so a null profit prints kNotKnown and is not recorded as a
    // failed read.
    rows.push_back({QStringLiteral("Profit"), profitKnown ? fmtWhole(read.number(summary, "totalProfit")) : kNotKnown});
    rows.push_back({QStringLiteral("Waste Amount"), asReceived(jsonio::find(summary, "totalWasteAmount"))});
    rows.push_back({QStringLiteral("Waste Qty"), asReceived(jsonio::find(summary, "totalWasteQuantity"))});
    rows.push_back({});
    // With an empty `prevPeriod` the whole section is dropped; comparedRows would otherwise fill
    // its column with figures that were not sent.
    if (!d.previous->empty()) {
        rows.push_back(csv::section(QStringLiteral("2. VS LAST PERIOD")));
        rows.push_back({kMetric, kCurrent, kLastPeriod});
        for (QStringList& row : comparedRows(summary, *d.previous))
            rows.push_back(std::move(row));
        rows.push_back({});
    }
    // Called even when there are no payment amounts; the PDF makes that test itself before adding
    // its section.
    report_sheets::csvAmounts(rows, QStringLiteral("3. SALES BY PAYMENT METHOD"), d.byPayment);
    if (!d.trend->empty()) {
        rows.push_back(csv::section(QStringLiteral("4. SALES TREND")));
        rows.push_back({QStringLiteral("Date"), QStringLiteral("Sales")});
        // Every point's sales go through the strict reader, so a single point without a proper
        // number counts against the whole file.
        for (const jsonio::Value& entry : *d.trend) {
            const jsonio::Object& point = itemAsMap(entry);
            rows.push_back({textAt(point, "date"), fmtWhole(read.number(point, "sales"))});
        }
        rows.push_back({});
    }
    csvTable(rows, dashboardReportSetup().table("topProducts"), report, read, dayZone(period));
    return report_sheets::csvFile(rows, read);
}

// Puts the sections of the CSV, in the same order, on one sheet. It differs in reading orders and
// waste as integers and in cutting the trend short.
ExportBytes exportDashboardReportToExcel(const QString& businessName, const jsonio::Object& report, const DateRangeFilter& period)
{
    using namespace dashboard_detail;
    const Dashboard d = readDashboard(report);
    const jsonio::Object& summary = *d.summary;
    const bool profitKnown = !isNotKnown(jsonio::find(summary, "totalProfit"));
    StrictFigures read;
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("Summary"));
    const auto header = [&](xlsx::Row cells) { book.append(sheet, cells, xlsx::Style::header); };
    report_sheets::excelHead(book, sheet, ReportExportLabels::dashboardReport(), businessName, period);
    if (!d.headline.isEmpty()) {
        report_sheets::excelSection(book, sheet, QStringLiteral("Headline"));
        book.append(sheet, {d.headline});
        book.append(sheet, {});
    }
    report_sheets::excelSection(book, sheet, QStringLiteral("1. SUMMARY"));
    header({kMetric, QStringLiteral("Value")});
    book.append(sheet, {QStringLiteral("Total Sales"), fmtWhole(read.number(summary, "totalSales"))});
    book.append(sheet, {QStringLiteral("Total Orders"), read.integer(summary, "totalOrders")});
    book.append(sheet, {QStringLiteral("Avg. Order Value"), fmtWhole(read.number(summary, "averageOrderValue"))});
    book.append(sheet, {QStringLiteral("Total Expenses"), fmtWhole(read.number(summary, "totalExpenses"))});
    // As in the CSV, the strict read happens only for a known profit.
    if (profitKnown)
        book.append(sheet, {QStringLiteral("Profit"), fmtWhole(read.number(summary, "totalProfit"))});
    else
        book.append(sheet, {QStringLiteral("Profit"), kNotKnown});
    book.append(sheet, {QStringLiteral("Waste Amount"), read.integer(summary, "totalWasteAmount")});
    book.append(sheet, {QStringLiteral("Waste Qty"), read.integer(summary, "totalWasteQuantity")});
    book.append(sheet, {});
    if (!d.previous->empty()) {
        report_sheets::excelSection(book, sheet, QStringLiteral("2. VS LAST PERIOD"));
        header({kMetric, kCurrent, kLastPeriod});
        for (const QStringList& row : comparedRows(summary, *d.previous))
            book.append(sheet, {row[0], row[1], row[2]});
        book.append(sheet, {});
    }
    report_sheets::excelAmounts(book, sheet, QStringLiteral("3. SALES BY PAYMENT METHOD"), d.byPayment);
    if (!d.trend->empty()) {
        report_sheets::excelSection(book, sheet, QStringLiteral("4. SALES TREND (SPARKLINE)"));
        header({QStringLiteral("Date"), QStringLiteral("Sales")});
        // Points beyond the cap are not read at all: with 31 points, a bad sales value in the last
        // one does not reach the reader here, while the CSV would read it.
        for (qsizetype i = 0; i < firstRows(*d.trend, kWorkbookTrendRows); ++i) {
            const jsonio::Object& point = itemAsMap((*d.trend)[size_t(i)]);
            book.append(sheet, {textAt(point, "date"), fmtWhole(read.number(point, "sales"))});
        }
        book.append(sheet, {});
    }
    excelTable(book, sheet, dashboardReportSetup().table("topProducts"), report, read, dayZone(period));
    return report_sheets::excelFile(book, sheet, read);
}

// The completeness check comes first, so a report without its summary returns a failure with a
// message before any figure is read or page built. The other two exports do not make this check.
report_pdf::Built exportDashboardReportToPdf(const QString& businessName, const jsonio::Object& report,
                                             const DateRangeFilter& period, const QDateTime& generatedAt)
{
    using namespace dashboard_detail;
    // The dashboard's check is the inventory report's: both are complete once `summary` is set.
    if (const auto missing = ReportExportValidators::requireInventoryReport(report))
        return report_pdf::Built::failed(ReportExportValidators::incompleteText(*missing));
    const Dashboard d = readDashboard(report);
    const jsonio::Object& summary = *d.summary;
    const bool profitKnown = !isNotKnown(jsonio::find(summary, "totalProfit"));
    StrictFigures read;
    report_pdf::ReportPage page(ReportExportLabels::dashboardReport(), businessName,
                                ReportExportLabels::period() + QStringLiteral(": "), period);
    if (!d.headline.isEmpty()) {
        printing::Row headline;
        headline.cells.push_back(printing::Cell::text(d.headline, printing::TextStyle{11}));
        // 12 points below the headline and a 4-point gap, of which the next section's own
        // 12 points above its title are a part.
        headline.spaceBelow = 4;
        page.section(QStringLiteral("Headline"), {headline});
    }
    // The rows are gathered first because page.section takes the whole content of a section in one
    // call.
    std::vector<printing::Block> figures;
    figures.push_back(
        report_pdf::labelValueRow(QStringLiteral("Total Sales"), fmtWhole(read.number(summary, "totalSales")), true));
    figures.push_back(
        report_pdf::labelValueRow(QStringLiteral("Total Orders"), QString::number(read.integer(summary, "totalOrders"))));
    figures.push_back(
        report_pdf::labelValueRow(QStringLiteral("Avg. Order Value"), fmtWhole(read.number(summary, "averageOrderValue"))));
    figures.push_back(
        report_pdf::labelValueRow(QStringLiteral("Total Expenses"), fmtWhole(read.number(summary, "totalExpenses"))));
    figures.push_back(report_pdf::labelValueRow(QStringLiteral("Profit"),
                                                profitKnown ? fmtWhole(read.number(summary, "totalProfit")) : kNotKnown));
    figures.push_back(
        report_pdf::labelValueRow(QStringLiteral("Waste (Amount)"), QString::number(read.integer(summary, "totalWasteAmount"))));
    figures.push_back(
        report_pdf::labelValueRow(QStringLiteral("Waste (Qty)"), QString::number(read.integer(summary, "totalWasteQuantity"))));
    page.section(QStringLiteral("Summary"), std::move(figures));
    // The PDF's titles carry no numbers, so a section left out here or below leaves no gap in a
    // sequence.
    if (!d.previous->empty()) {
        constexpr auto right = printing::Align::Right;
        page.section(
            QStringLiteral("Vs Last Period"),
            report_pdf::table({{kMetric, 2}, {kCurrent, 1, right}, {kLastPeriod, 1, right}}, comparedRows(summary, *d.previous)));
    }
    if (!d.byPayment.empty())
        page.section(QStringLiteral("Sales by Payment Method"), report_pdf::amountsTable(d.byPayment));
    if (!d.trend->empty())
        page.section(QStringLiteral("Sales Trend (Sparkline)"), report_pdf::trendsTable(*d.trend, read, dayZone(period)));
    pdfSection(page, dashboardReportSetup().table("topProducts"), report, read, dayZone(period));
    // The reader is passed on only now, after trendsTable and pdfSection have used it too, so that
    // their reads count as well as those made here.
    return page.finished(read, generatedAt);
}

} // namespace ReportExportService
