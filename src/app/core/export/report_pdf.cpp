/*
 * Builds the report page as a list of blocks and renders the finished document to pdf bytes.
 * ReportPage puts the head in at construction, section() appends headings and tables in call
 * order, and finish() or finished() adds the footer and gives the page away. The free functions
 * make the rows those sections take, and most of them go through tableRow for one common look.
 * Figures read on the way report their errors to a StrictFigures, which finished() consults at the
 * end.
 */
#include "app/core/export/report_pdf.h"

#include "app/core/printing/pdf_font_theme.h"
#include "app/core/printing/pdf_writer.h"

namespace report_pdf {

namespace {

using printing::Align;
using printing::Cell;
using printing::Face;
using printing::Row;
using printing::TextStyle;

const QColor kHeaderColor(0x1a, 0x23, 0x7e);
const QColor kHeaderBg(0xE8, 0xEA, 0xF6);
const QColor kDivider(0xD3, 0xD3, 0xD3);
const QColor kFooterGrey(0x61, 0x61, 0x61);
constexpr double kCellPad = 6;
constexpr double kLine = 0.5;
constexpr qsizetype kTrendRows = 30;

TextStyle style(double size, Face face = Face::Regular, QColor color = Qt::black)
{
    return TextStyle{size, face, color};
}

} // namespace

Row textRow(const QString& text, TextStyle textStyle, double spaceBelow)
{
    Row row;
    row.cells.push_back(Cell::text(text, textStyle));
    row.spaceBelow = spaceBelow;
    return row;
}

Row textRow(const QString& text, double size, Face face, QColor color, double spaceBelow)
{
    return textRow(text, TextStyle{size, face, color}, spaceBelow);
}

// Becomes the several-line head with a single line: the prefix joined to the period's text, at
// HeadingLine's default 11 points.
ReportPage::ReportPage(const QString& title, const QString& businessName, const QString& periodLabel,
                       const DateRangeFilter& period)
    : ReportPage(title, businessName, {HeadingLine{periodLabel + report_export::periodText(period)}})
{}

// The last block is always a text row here, so the std::get that sets its space cannot throw. With
// no `lines`, that block is the business name.
ReportPage::ReportPage(const QString& title, const QString& businessName, const std::vector<HeadingLine>& lines)
{
    m_page.blocks.push_back(textRow(title, style(20, Face::Bold, kHeaderColor), 4));
    m_page.blocks.push_back(textRow(businessName, style(12)));
    for (const HeadingLine& line : lines)
        m_page.blocks.push_back(textRow(line.text, style(line.size)));
    // The head keeps 16 points from the first section.
    std::get<Row>(m_page.blocks.back()).spaceBelow = 16;
}

Row sectionTitle(const QString& title)
{
    return textRow(title, style(12, Face::Bold), 6);
}

void ReportPage::section(const QString& title, std::vector<printing::Block> table)
{
    Row heading = sectionTitle(title);
    // The counter is read before it is raised: the first section sees 0 and keeps its default
    // space above, the second sees 1 and gets the gap.
    if (m_sections++ > 0)
        heading.spaceAbove = 12;
    m_page.blocks.push_back(heading);
    for (auto& block : table)
        m_page.blocks.push_back(std::move(block));
}

printing::Document ReportPage::finish(const QDateTime& generatedAt)
{
    // The page is moved out below, so finish() is the last call on a ReportPage; sections have to
    // be added before it.
    m_page.footer.push_back(textRow(report_export::generatedLine(generatedAt), style(9, Face::Regular, kFooterGrey)));
    return a4Document(std::move(m_page));
}

printing::Document a4Document(printing::Page page, std::optional<double> margin, std::optional<double> marginTopBottom)
{
    printing::PageFormat format = printing::PageFormat::a4();
    if (margin)
        format.margin = *margin;
    // Applied after `margin`, so it wins for top and bottom: a margin of 20 with a marginTopBottom
    // of 30 leaves 20 at the sides and 30 above and below.
    if (marginTopBottom) {
        format.marginTop = *marginTopBottom;
        format.marginBottom = *marginTopBottom;
    }
    printing::Document document = printing::PdfFontTheme::newDocument(format);
    document.pages.push_back(std::move(page));
    return document;
}

Built ReportPage::finished(const report_export::StrictFigures& read, const QDateTime& generatedAt)
{
    // `read` only knows the figures read so far, so every table that uses it must be built before
    // this call. On failure the page is left as it was, without a footer.
    if (!read.ok())
        return Built::failed(read.failure());
    return {finish(generatedAt), QString()};
}

Row tableRow(std::vector<Cell> cells, bool header)
{
    Row row;
    row.cells = std::move(cells);
    // One 10-point line at 1.2 line height plus the padding above and below: 12 + 12 = 24 points.
    row.minHeight = 10 * 1.2 + 2 * kCellPad;
    row.cellPadX = kCellPad;
    row.columnRule = kLine;
    row.columnRuleColor = kDivider;
    row.border = kLine;
    row.borderColor = kDivider;
    if (header)
        row.fill = kHeaderBg;
    return row;
}

Cell tableCell(const QString& text, int parts, Align align, bool bold)
{
    return Cell::text(text, style(10, bold ? Face::Bold : Face::Regular), parts, align);
}

Row labelValueRow(const QString& label, const QString& value, bool header)
{
    // `header` makes only the label bold; the value keeps the regular face, though the background
    // covers the whole row.
    return tableRow({tableCell(label, 2, Align::Left, header), tableCell(value, 1, Align::Right)}, header);
}

std::vector<printing::Block> summaryRows(const report_sheets::SummaryLines& lines)
{
    std::vector<printing::Block> rows;
    rows.reserve(lines.size());
    // `rows` is still empty when the first line's arguments are worked out, so that line alone
    // becomes the header row.
    for (const report_sheets::SummaryLine& line : lines)
        rows.push_back(labelValueRow(line.label, line.shown(), rows.empty()));
    return rows;
}

std::vector<printing::Block> table(const std::vector<Column>& columns, const std::vector<QStringList>& rows, double bodySize,
                                   double headerSize)
{
    std::vector<printing::Block> out;
    std::vector<Cell> head;
    for (const Column& column : columns)
        head.push_back(Cell::text(column.header, style(headerSize, Face::Bold), column.parts, column.align));
    out.push_back(tableRow(std::move(head), true));
    for (const QStringList& texts : rows) {
        std::vector<Cell> cells;
        // The columns set the number of cells. A row with fewer texts gets empty cells, since
        // QStringList::value returns an empty string past the end, and surplus texts are dropped.
        // A column's own bodySize counts only when above 0.
        for (size_t c = 0; c < columns.size(); ++c)
            cells.push_back(Cell::text(texts.value(qsizetype(c)), style(columns[c].bodySize > 0 ? columns[c].bodySize : bodySize),
                                       columns[c].parts, columns[c].align));
        out.push_back(tableRow(std::move(cells), false));
    }
    return out;
}

std::vector<printing::Block> amountsTable(const report_export::NamedReals& amounts)
{
    std::vector<printing::Block> rows;
    // Added before the loop, so an empty `amounts` still gives a table with its heading.
    rows.push_back(labelValueRow(QStringLiteral("Type"), QStringLiteral("Amount"), true));
    for (const auto& [key, amount] : amounts)
        rows.push_back(labelValueRow(key, report_export::fmtWhole(amount)));
    return rows;
}

std::vector<printing::Block> trendsTable(const jsonio::Array& points, report_export::StrictFigures& read, const QTimeZone& zone)
{
    // Shares 1.5 : 1, in whole parts.
    std::vector<QStringList> rows;
    // Points past the limit are never read, so a wrong sales figure in the 31st does not fail the
    // report. An empty array gives the header row alone.
    const qsizetype count = std::min<qsizetype>(qsizetype(points.size()), kTrendRows);
    for (qsizetype i = 0; i < count; ++i) {
        const jsonio::Object& point = report_export::itemAsMap(points[size_t(i)]);
        rows.push_back(
            {report_export::dayText(report_export::textAt(point, "date"), zone, false), report_export::fmtWhole(read.number(point, "sales"))});
    }
    // Parts are whole numbers, so 1.5 : 1 is doubled to 3 : 2, which gives the date 60% of the
    // width and the sales 40%.
    return table({{QStringLiteral("Date"), 3}, {QStringLiteral("Sales"), 2, Align::Right}}, rows);
}

report_export::ExportBytes renderReportPdf(const printing::Document& document)
{
    // The document is only read here; measuring comes first because writePdf works on the measured
    // result.
    return report_export::ExportBytes::of(printing::writePdf(printing::measure(document)));
}

} // namespace report_pdf
