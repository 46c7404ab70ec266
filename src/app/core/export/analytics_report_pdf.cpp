/*
 * Lays the analytics report out as a PDF, or answers with a failure text when the report is
 * incomplete. Unlike the CSV and Excel exports, it checks the report before reading any figure.
 * Sections are then added to one page object in reading order, and the reader that served them is
 * handed over when the page is finished. The headings carry no numbers, so a section left out for
 * lack of data leaves no hole in a sequence.
 */
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_setups.h"
#include "app/core/export/report_export_validators.h"

namespace ReportExportService {

namespace {

using namespace report_export;

// Lower than the workbook's limit of 20, and it counts entries before the empty ones are sorted
// out. With 20 insights and 3 empty ones among the first 15, 12 bullets are printed, and the last
// 5 insights do not fill the places.
constexpr qsizetype kAnalyticsPdfInsights = 15;
constexpr double kInsightGap = 4;

// One line per insight: a bullet and the text wrapping beside it (the bullet stays at the top of
// a wrapped insight); an empty insight leaves a small gap instead of a bare bullet.
std::vector<printing::Block> analyticsInsightsList(const jsonio::Array& insights)
{
    const printing::TextStyle text{10, printing::Face::Regular, Qt::black};
    std::vector<printing::Block> blocks;
    const qsizetype count = std::min<qsizetype>(qsizetype(insights.size()), kAnalyticsPdfInsights);
    for (qsizetype i = 0; i < count; ++i) {
        const jsonio::Value& insight = insights[size_t(i)];
        const QString line = jsonio::isSet(&insight) ? jsonio::textForm(insight) : QString();
        // Holds for a null insight and for one whose text is empty. The gap keeps its place in the
        // list, and the continue prevents a second gap from being added below.
        if (line.isEmpty()) {
            blocks.push_back(printing::Gap{kInsightGap});
            continue;
        }
        const auto column = [&](const QString& words, int parts) {
            printing::Row row;
            row.cells.push_back(printing::Cell::text(words, text));
            return printing::Column{parts, {row}};
        };
        // Bullet and words are separate columns of 1 and 40 parts, so wrapped lines start under
        // the words and not under the bullet.
        blocks.push_back(printing::Columns{{column(QStringLiteral("\u2022 "), 1), column(line, 40)}});
        blocks.push_back(printing::Gap{kInsightGap});
    }
    return blocks;
}

} // namespace

report_pdf::Built exportAnalyticsReportToPdf(const QString& businessName, const DateRangeFilter& period,
                                             const jsonio::Object& report, const QDateTime& generatedAt)
{
    // Has to stay ahead of the lookups: an incomplete report returns here with the text for what
    // is missing, and no page is begun.
    if (const auto missing = ReportExportValidators::requireAnalyticsReport(report))
        return report_pdf::Built::failed(ReportExportValidators::incompleteText(*missing));
    StrictFigures read;
    const jsonio::Object& kpis = mapAt(report, "kpis");
    // Both helpers return text for the label rows and read through the same strict reader. The key
    // figures here include no profit or margin, so the not-known case of the other formats does
    // not come up.
    const auto whole = [&](const jsonio::Object& map, std::string_view key) { return fmtWhole(read.number(map, key)); };
    const auto count = [&](const jsonio::Object& map, std::string_view key) { return QString::number(read.integer(map, key)); };

    report_pdf::ReportPage page(ReportExportLabels::analyticsInsightsReport(), businessName, QStringLiteral("Period: "), period);
    page.section(QStringLiteral("KPIs"),
                 {report_pdf::labelValueRow(QStringLiteral("Total Revenue"), whole(kpis, "totalRevenue"), true),
                  report_pdf::labelValueRow(QStringLiteral("Total Orders"), count(kpis, "totalOrders")),
                  report_pdf::labelValueRow(QStringLiteral("Avg. Order Value"), whole(kpis, "avgOrderValue")),
                  report_pdf::labelValueRow(QStringLiteral("Total Expenses"), whole(kpis, "totalExpenses")),
                  report_pdf::labelValueRow(QStringLiteral("Waste (Amount)"), count(kpis, "totalWasteAmount")),
                  report_pdf::labelValueRow(QStringLiteral("Waste (Qty)"), count(kpis, "totalWasteQuantity")),
                  report_pdf::labelValueRow(QStringLiteral("Total Customers"), count(kpis, "totalCustomers")),
                  report_pdf::labelValueRow(QStringLiteral("Health Score"), count(report, "healthScore")),
                  report_pdf::labelValueRow(QStringLiteral("Projected (Next 7 days)"), whole(report, "projectedNext7Days"))});
    const NamedReals byHour = toStrDoubleMap(jsonio::find(report, "salesByHour"));
    // Each optional section is tested first, because page.section would otherwise be called with a
    // heading and no data to put under it.
    if (!byHour.empty())
        page.section(QStringLiteral("Sales by Hour"), report_pdf::amountsTable(byHour));
    const NamedReals byWeekday = toStrDoubleMap(jsonio::find(report, "salesByWeekday"));
    if (!byWeekday.empty())
        page.section(QStringLiteral("Sales by Weekday"), report_pdf::amountsTable(byWeekday));
    const jsonio::Array& trends = listAt(report, "trends");
    if (!trends.empty())
        page.section(QStringLiteral("Sales Trend"), report_pdf::trendsTable(trends, read, dayZone(period)));
    const jsonio::Array& insights = listAt(report, "insights");
    if (!insights.empty())
        page.section(QStringLiteral("Insights"), analyticsInsightsList(insights));
    pdfSection(page, analyticsReportSetup().table("topProducts"), report, read, dayZone(period));
    // Must remain the last step, since the trends and the product table above still read their
    // figures through this reader.
    return page.finished(read, generatedAt);
}

} // namespace ReportExportService
