#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_export_validators.h"
#include "app/core/export/report_sheets.h"

namespace ReportExportService {

namespace {

using namespace report_export;

// Named apart from the other reports' helpers: the files share one unity batch.
namespace comparative_detail {

// One figure as every format writes it: the writers format what the back end computed and
// derive nothing themselves.
struct ComparedFigure {
    QString label;
    QString current;
    QString compare;
    QString delta;
    QString percent;
};

// A period figure that is not a number (a text, a list) reads 0 rather than failing: only the
// changes are strict.
double periodFigure(const jsonio::Object& period, std::string_view key)
{
    const jsonio::Value* value = jsonio::find(period, key);
    return value && value->is_number() ? value->to_number<double>() : 0.0;
}

std::vector<ComparedFigure> compared(const jsonio::Object& report, StrictFigures& read)
{
    static constexpr std::pair<std::string_view, const char*> kFigures[] = {
        {"totalSales", "Sales"},
        {"totalOrders", "Orders"},
        {"totalExpenses", "Expenses"},
        {"totalProfit", "Profit"},
    };
    const jsonio::Object& current = mapAt(report, "currentPeriod");
    const jsonio::Object& compare = mapAt(report, "comparePeriod");
    const jsonio::Object& deltas = mapAt(report, "deltas");
    std::vector<ComparedFigure> out;
    for (const auto& [key, label] : kFigures) {
        // Orders are a count: truncated, never rounded up to an order that did not happen.
        const bool count = key == "totalOrders";
        const auto whole = [count](double value) { return count ? truncateSaturated(value) : roundWhole(value); };
        const jsonio::Object& change = mapAt(deltas, key);
        const double now = periodFigure(current, key);
        const double then = periodFigure(compare, key);
        const double delta = read.number(change, "delta");
        read.number(change, "percentChange"); // a percent that is not a number fails the file
        out.push_back({QString::fromUtf8(label), QString::number(whole(now)), QString::number(whole(then)),
                       QString::number(whole(delta)), comparedPercent(jsonio::find(change, "percentChange"), now, then)});
    }
    return out;
}

const QString kMetric = QStringLiteral("Metric");
const QString kChange = QStringLiteral("Change %");

// Reads the figures and hands them (and the reader, for the PDF's own finish) to `write`; a
// figure that cannot be read fails the file before anything is written.
template <typename Result, typename Write>
Result withFigures(const jsonio::Object& report, Write write)
{
    StrictFigures read;
    const auto figures = compared(report, read);
    if (!read.ok())
        return Result::failed(read.failure());
    return write(figures, read);
}

// The texts of the two tables, as the CSV and the PDF write them: the periods side by side, and
// the changes.
std::vector<QStringList> periodRows(const std::vector<ComparedFigure>& figures)
{
    std::vector<QStringList> rows;
    for (const auto& f : figures)
        rows.push_back({f.label, f.current, f.compare, f.percent});
    return rows;
}

std::vector<QStringList> changeRows(const std::vector<ComparedFigure>& figures)
{
    std::vector<QStringList> rows;
    for (const auto& f : figures)
        rows.push_back({f.label, f.delta, f.percent});
    return rows;
}

} // namespace comparative_detail

} // namespace

ExportBytes exportComparativeReportToCsv(const QString& businessName, const jsonio::Object& report,
                                         const DateRangeFilter& current, const DateRangeFilter& compare)
{
    using namespace comparative_detail;
    return withFigures<ExportBytes>(report, [&](const std::vector<ComparedFigure>& figures, const StrictFigures&) {
        csv::Rows rows;
        rows.push_back({ReportExportLabels::comparativeAnalysisReport(), businessName});
        rows.push_back({QStringLiteral("Current"), periodText(current)});
        rows.push_back({QStringLiteral("Compare"), periodText(compare)});
        rows.push_back({});
        rows.push_back(csv::section(QStringLiteral("1. CURRENT VS COMPARE")));
        rows.push_back({kMetric, QStringLiteral("Current"), QStringLiteral("Compare"), kChange});
        for (QStringList& row : periodRows(figures))
            rows.push_back(std::move(row));
        rows.push_back({});
        rows.push_back(csv::section(QStringLiteral("2. DELTAS")));
        rows.push_back({kMetric, QStringLiteral("Delta"), kChange});
        for (QStringList& row : changeRows(figures))
            rows.push_back(std::move(row));
        return ExportBytes::of(csv::encode(rows));
    });
}

ExportBytes exportComparativeReportToExcel(const QString& businessName, const jsonio::Object& report,
                                           const DateRangeFilter& current, const DateRangeFilter& compare)
{
    using namespace comparative_detail;
    return withFigures<ExportBytes>(report, [&](const std::vector<ComparedFigure>& figures, const StrictFigures&) {
        xlsx::Workbook book;
        const auto sheet = book.addSheet(QStringLiteral("Summary"));
        book.appendMerged(sheet, ReportExportLabels::comparativeAnalysisReport() + QStringLiteral(" \u2013 ") + businessName,
                          xlsx::Style::title, 5);
        book.append(sheet, {QStringLiteral("Current: ") + periodText(current)}, xlsx::Style::period);
        book.append(sheet, {QStringLiteral("Compare: ") + periodText(compare)}, xlsx::Style::period);
        book.append(sheet, {});
        report_sheets::excelSection(book, sheet, QStringLiteral("1. CURRENT VS COMPARE"));
        book.append(sheet, {kMetric, QStringLiteral("Current"), QStringLiteral("Compare"), kChange}, xlsx::Style::header);
        // Figures as numbers the sheet can sum; the percent keeps its sign and "%" as text.
        for (const auto& f : figures)
            book.append(sheet, {f.label, f.current, f.compare, f.percent});
        book.append(sheet, {});
        report_sheets::excelSection(book, sheet, QStringLiteral("2. CHANGE VS COMPARE (DELTAS)"));
        book.append(sheet, {kMetric, QStringLiteral("Delta"), kChange}, xlsx::Style::header);
        for (const auto& f : figures)
            book.append(sheet, {f.label, f.delta, f.percent});
        book.openOn(sheet);
        return book.finish();
    });
}

report_pdf::Built exportComparativeReportToPdf(const QString& businessName, const jsonio::Object& report,
                                               const DateRangeFilter& current, const DateRangeFilter& compare,
                                               const QDateTime& generatedAt)
{
    using namespace comparative_detail;
    if (const auto missing = ReportExportValidators::requireComparativeReport(report))
        return report_pdf::Built::failed(ReportExportValidators::incompleteText(*missing));
    return withFigures<report_pdf::Built>(report, [&](const std::vector<ComparedFigure>& figures, const StrictFigures& read) {
        constexpr auto right = printing::Align::Right;
        report_pdf::ReportPage page(
            ReportExportLabels::comparativeAnalysisReport(), businessName,
            {{QStringLiteral("Current: ") + periodText(current)}, {QStringLiteral("Compare: ") + periodText(compare)}});
        page.section(
            QStringLiteral("Current vs Compare"),
            report_pdf::table(
                {{kMetric, 2}, {QStringLiteral("Current"), 1, right}, {QStringLiteral("Compare"), 1, right}, {kChange, 1, right}},
                periodRows(figures)));
        page.section(
            QStringLiteral("Change vs Compare Period"),
            report_pdf::table({{kMetric, 2}, {QStringLiteral("Delta"), 1, right}, {kChange, 1, right}}, changeRows(figures)));
        return page.finished(read, generatedAt);
    });
}

} // namespace ReportExportService
