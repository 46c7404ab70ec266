/*
 * Builds the head, summary and breakdown rows of a report's CSV and workbook, and turns the
 * finished rows into bytes. A summary is one list of SummaryLine values, so csvSummary and
 * excelSummary take the same lines and differ only in the form of the value. The caller adds the
 * head first, then the summary lines, then further sections, since rows go on at the end. The
 * closing calls, csvFile and excelFile, come last: they check the StrictFigures that the cell
 * reads before them have filled.
 */
#include "app/core/export/report_sheets.h"

namespace report_sheets {

using report_export::fmtWhole;
using report_export::periodText;

QString SummaryLine::shown() const
{
    switch (kind) {
    case Kind::count: return QString::number(count);
    case Kind::amount: return fmtWhole(figure);
    case Kind::oneDecimal: return report_export::oneDecimal(figure);
    case Kind::text: break;
    }
    return text;
}

// Only a count leaves as an integer; the other kinds share shown(), so a count of 12 is the number
// 12 while an amount of 1250 is the text "1250".
xlsx::Cell SummaryLine::cell() const
{
    switch (kind) {
    case Kind::count: return count;
    // Amounts stay the whole-unit text the CSV and the PDF show; only counts are numbers.
    case Kind::amount:
    case Kind::oneDecimal:
    case Kind::text: break;
    }
    return shown();
}

// Adds neither a header nor a closing empty row: csvSummaryHead goes before it, and the caller
// separates what follows.
void csvSummary(csv::Rows& rows, const SummaryLines& lines)
{
    for (const SummaryLine& line : lines)
        rows.push_back({line.label, line.shown()});
}

void excelSummary(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const SummaryLines& lines)
{
    for (const SummaryLine& line : lines)
        book.append(sheet, {line.label, line.cell()});
}

void csvHead(csv::Rows& rows, const QString& title, const QString& businessName, const DateRangeFilter& period,
             const std::optional<QString>& filters)
{
    rows.push_back({title, businessName});
    rows.push_back({QStringLiteral("Period"), periodText(period)});
    // An empty string still writes the row; only nullopt leaves it out.
    if (filters)
        rows.push_back({QStringLiteral("Filters"), *filters});
    rows.push_back({});
}

void csvSummaryHead(csv::Rows& rows, const QString& title, const QString& businessName, const DateRangeFilter& period,
                    const std::optional<QString>& filters)
{
    csvHead(rows, title, businessName, period, filters);
    rows.push_back(csv::section(QStringLiteral("1. SUMMARY")));
    rows.push_back({QStringLiteral("Metric"), QStringLiteral("Value")});
}

// Call it after the last cell is read, as a figure that fails later would not be seen here. On
// failure the rows are not encoded at all.
report_export::ExportBytes csvFile(const csv::Rows& rows, const report_export::StrictFigures& read)
{
    if (!read.ok())
        return report_export::ExportBytes::failed(read.failure());
    return report_export::ExportBytes::of(csv::encode(rows));
}

void csvAmounts(csv::Rows& rows, const QString& section, const report_export::NamedReals& amounts, const QString& keyHeader)
{
    // An empty map leaves no section row or header behind, so callers need not test for it.
    if (amounts.empty())
        return;
    rows.push_back(csv::section(section));
    rows.push_back({keyHeader, QStringLiteral("Amount")});
    for (const auto& [key, amount] : amounts)
        rows.push_back({key, fmtWhole(amount)});
    rows.push_back({});
}

void excelHead(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& title, const QString& businessName,
               const DateRangeFilter& period)
{
    book.appendMerged(sheet, title + QStringLiteral(" \u2013 ") + businessName, xlsx::Style::title, 5);
    book.append(sheet, {QStringLiteral("Period: ") + periodText(period)}, xlsx::Style::period);
    book.append(sheet, {});
}

void excelSection(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& title, int columns)
{
    book.appendMerged(sheet, title, xlsx::Style::section, columns);
}

xlsx::Workbook::Sheet excelSummarySheet(xlsx::Workbook& book, const QString& title, const QString& businessName,
                                        const DateRangeFilter& period)
{
    // The returned handle is what later calls append to, such as excelSummary and excelTable.
    const auto sheet = book.addSheet(QStringLiteral("Summary"));
    excelHead(book, sheet, title, businessName, period);
    excelSection(book, sheet, QStringLiteral("1. SUMMARY"));
    book.append(sheet, {QStringLiteral("Metric"), QStringLiteral("Value")}, xlsx::Style::header);
    return sheet;
}

report_export::ExportBytes excelFile(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const report_export::StrictFigures& read)
{
    // The opening sheet has to be set before finish(), which hands out the bytes.
    book.openOn(sheet);
    if (!read.ok())
        return report_export::ExportBytes::failed(read.failure());
    return book.finish();
}

void excelAmounts(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& section,
                  const report_export::NamedReals& amounts, const QString& keyHeader)
{
    if (amounts.empty())
        return;
    excelSection(book, sheet, section);
    book.append(sheet, {keyHeader, QStringLiteral("Amount")}, xlsx::Style::header);
    for (const auto& [key, amount] : amounts)
        book.append(sheet, {key, fmtWhole(amount)});
    book.append(sheet, {});
}

} // namespace report_sheets
