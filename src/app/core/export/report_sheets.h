// The parts every report file shares: the head of a CSV report, the head and section rows of a
// report workbook, and a titled table of one breakdown map.
#pragma once

#include "app/core/export/csv_encoder.h"
#include "app/core/export/export_values.h"
#include "app/core/export/xlsx_workbook.h"

#include <optional>
#include <vector>

namespace report_sheets {

// One line of a report's summary, shown alike in every format: a count, an amount in whole
// units, a figure with one decimal, or a text.
struct SummaryLine {
    enum class Kind { count, amount, oneDecimal, text };
    QString label;
    Kind kind = Kind::text;
    int64_t count = 0;
    double figure = 0;
    QString text;

    static SummaryLine ofCount(const QString& label, int64_t count) { return {label, Kind::count, count, 0, {}}; }
    static SummaryLine ofAmount(const QString& label, double amount) { return {label, Kind::amount, 0, amount, {}}; }
    static SummaryLine ofOneDecimal(const QString& label, double figure) { return {label, Kind::oneDecimal, 0, figure, {}}; }
    static SummaryLine ofText(const QString& label, const QString& text) { return {label, Kind::text, 0, 0, text}; }

    // As the CSV and the PDF write it: the count's digits, the amount rounded to whole units,
    // the figure with one decimal, or the text.
    QString shown() const;
    // The workbook's cell: the count and the rounded amount as numbers, the others as the shown
    // text.
    xlsx::Cell cell() const;
};
using SummaryLines = std::vector<SummaryLine>;

// A "label, value" row per line.
void csvSummary(csv::Rows& rows, const SummaryLines& lines);
// The workbook form of csvSummary.
void excelSummary(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const SummaryLines& lines);

// Title and business name, "Period" and the period text, the "Filters" row of a filtered report
// when given, an empty row.
void csvHead(csv::Rows& rows, const QString& title, const QString& businessName, const DateRangeFilter& period,
             const std::optional<QString>& filters = std::nullopt);
// The head, then the "1. SUMMARY" section row and its "Metric"/"Value" header.
void csvSummaryHead(csv::Rows& rows, const QString& title, const QString& businessName, const DateRangeFilter& period,
                    const std::optional<QString>& filters = std::nullopt);
// The encoded rows, or the failure of the first figure `read` could not read (a file with a wrong
// figure is not handed out as a sound one).
report_export::ExportBytes csvFile(const csv::Rows& rows, const report_export::StrictFigures& read);
// Only when the map has entries: its section row, `keyHeader` ("Type") and "Amount", a row per
// entry and an empty row.
void csvAmounts(csv::Rows& rows, const QString& section, const report_export::NamedReals& amounts,
                const QString& keyHeader = QStringLiteral("Type"));

// "title – business" merged over A to E, "Period: " and the period text, a blank row.
void excelHead(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& title, const QString& businessName,
               const DateRangeFilter& period);
// A section title row merged over the first `columns` columns.
void excelSection(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& title, int columns = 5);
// The "Summary" sheet with its head, the "1. SUMMARY" section and its "Metric"/"Value" header.
xlsx::Workbook::Sheet excelSummarySheet(xlsx::Workbook& book, const QString& title, const QString& businessName,
                                        const DateRangeFilter& period);
// The workbook, opening on `sheet`, or the failure of the first figure `read` could not read.
report_export::ExportBytes excelFile(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const report_export::StrictFigures& read);
// The Excel form of csvAmounts.
void excelAmounts(xlsx::Workbook& book, xlsx::Workbook::Sheet sheet, const QString& section,
                  const report_export::NamedReals& amounts, const QString& keyHeader = QStringLiteral("Type"));

} // namespace report_sheets
