// The A4 report page shared by the PDF report exports, drawn with the program's print layout:
// title, business, period line, sections of bordered tables, and the "Generated …" footer on
// every sheet. A report longer than one sheet flows onto the next instead of losing rows.
//
// Documents are built on the UI thread (they read translated labels, and are small: the tables
// are capped) and rendered to bytes on a worker by renderReportPdf.
#pragma once

#include "app/core/export/export_bytes.h"
#include "app/core/export/export_values.h"
#include "app/core/export/report_sheets.h"
#include "app/core/printing/print_layout.h"

#include <QtCore/QDateTime>

#include <optional>

namespace report_pdf {

// A document ready to render, or why the report could not be drawn.
struct Built {
    std::optional<printing::Document> document;
    QString failure;

    static Built failed(QString why) { return {std::nullopt, std::move(why)}; }
};

// A line of the page's head under the business name, such as the period line.
struct HeadingLine {
    QString text;
    double size = 11;
};

class ReportPage {
public:
    // `periodLabel` is the prefix of the period line, such as "Period: ".
    ReportPage(const QString& title, const QString& businessName, const QString& periodLabel, const DateRangeFilter& period);
    // A head of several lines, for reports over two periods or of one scope.
    ReportPage(const QString& title, const QString& businessName, const std::vector<HeadingLine>& lines);
    // A section: its title and its table rows; sections after the first get 12 points above.
    void section(const QString& title, std::vector<printing::Block> table);
    printing::Document finish(const QDateTime& generatedAt);
    // The finished document, or the failure of the first figure `read` could not read: a report
    // with a wrong figure is not drawn with a gap in its place.
    Built finished(const report_export::StrictFigures& read, const QDateTime& generatedAt);

private:
    printing::Page m_page;
    int m_sections = 0;
};

// One line of text in one style, with `spaceBelow` points under it.
printing::Row textRow(const QString& text, printing::TextStyle textStyle, double spaceBelow = 0);
// The same in `size` points of `face` and `color`.
printing::Row textRow(const QString& text, double size, printing::Face face = printing::Face::Regular, QColor color = Qt::black,
                      double spaceBelow = 0);
// A bordered table row of the report tables (0.5-point lines, 6 points of padding); a header
// row has the header background.
printing::Row tableRow(std::vector<printing::Cell> cells, bool header);
// A 10-point cell of such a row, taking `parts` shares of the width.
printing::Cell tableCell(const QString& text, int parts, printing::Align align = printing::Align::Left, bool bold = false);
// A two-column row (shares 2 and 1): the label (bold when `header`) and the value on the right.
printing::Row labelValueRow(const QString& label, const QString& value, bool header = false);
// A label-value row per summary line, as the CSV shows it; the first line in bold.
std::vector<printing::Block> summaryRows(const report_sheets::SummaryLines& lines);
// A column of a bordered data table; its width is `parts` of the shares of all columns.
struct Column {
    QString header;
    int parts = 1;
    printing::Align align = printing::Align::Left;
    double bodySize = 0; // 0: the table's
};
// The header row (bold, `headerSize` points, on the header background), then one row per entry,
// its texts at `bodySize` points; every cell bordered and padded as the other report tables.
std::vector<printing::Block> table(const std::vector<Column>& columns, const std::vector<QStringList>& rows, double bodySize = 10,
                                   double headerSize = 10);
// A section's title as the report pages draw it: bold 12 points, 6 points above its table.
printing::Row sectionTitle(const QString& title);
// "Type"/"Amount" then one row per entry.
std::vector<printing::Block> amountsTable(const report_export::NamedReals& amounts);
// "Date", "Sales" (shares 1.5 : 1) then the first 30 points, each date cut to its first ten
// characters (the day of an ISO time); `read` records a sales figure of the wrong kind.
// The trend points' dates are the days of `zone` (report_export::dayZone of the period).
std::vector<printing::Block> trendsTable(const jsonio::Array& points, report_export::StrictFigures& read, const QTimeZone& zone);

// An A4 document of `page` (flowing onto more sheets as it needs), with `margin` points all round
// when given, else the format's own; `marginTopBottom`, when given, is the top and bottom's own.
printing::Document a4Document(printing::Page page, std::optional<double> margin = std::nullopt,
                              std::optional<double> marginTopBottom = std::nullopt);

// Measures and writes the document; safe on a worker thread.
report_export::ExportBytes renderReportPdf(const printing::Document& document);

} // namespace report_pdf
