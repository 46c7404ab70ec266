/*
 * Turns one business day into a flat set of texts and figures, then writes that set as CSV, a
 * workbook or a PDF. The content function comes first: it walks the shared figure list, whose
 * numbers come back through moneyText and countText here, and fills an EodReportContent. The
 * writers take that struct, plus a time for the PDF, and go through it from the head lines down to
 * the table. CSV and PDF print the row texts, while the workbook prefers the numbers kept beside
 * them.
 */
#include "app/modules/business_day/shared/services/eod_report_export_service.h"

#include "app/base/date_pattern.h"
#include "app/base/json/json_read.h"
#include "app/core/export/csv_encoder.h"
#include "app/core/export/export_values.h"
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_pdf.h"
#include "app/core/export/xlsx_workbook.h"
#include "app/core/printing/pdf_font_theme.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/business_day/shared/services/eod_report_figures.h"

#include <boost/json.hpp>

namespace EodReportExportService {

namespace {

using printing::Align;
using printing::Cell;
using printing::Face;
using printing::TextStyle;

const QColor kTitleColour(0x1a, 0x23, 0x7e);
const QColor kGeneratedGrey(0x61, 0x61, 0x61);
const QString kMomentPattern = QStringLiteral("dd MMM yyyy \u00b7 hh:mm a");
const QString kNone = QStringLiteral("\u2014");

// Keeps ASCII letters and digits only, so "2024-05-01" becomes "20240501". Dots, slashes, spaces
// and accented letters drop out, and a text with nothing to keep comes back empty.
QString lettersAndDigits(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            out += c;
    return out;
}

// A missing time becomes the dash, so the period line still shows both ends when the day has no
// closing time.
QString moment(const std::optional<QDateTime>& value)
{
    return value ? BusinessDateTime::formatDateTime(value, kMomentPattern) : kNone;
}

QString personName(const jsonio::JsonMap& person)
{
    return report_export::textAt(person.get(), "name");
}

printing::Gap gapOf(double points)
{
    return printing::Gap{points};
}

} // namespace

QString moneyText(Decimal value)
{
    return value.roundedTo(2).toFixed(2);
}

// The value is compared with its own rounding: 12.0 equals 12 and prints "12", while 12.5 differs
// from its rounding and takes the one-decimal form.
QString countText(Decimal value)
{
    const Decimal whole = value.roundedTo(0);
    return whole == value ? whole.toFixed(0) : value.toFixed(1);
}

QString fileBaseName(const BusinessDay& day, const QDateTime& localNow)
{
    const QString id = day.id.isEmpty() ? date_pattern::qt(localNow, QStringLiteral("yyyyMMdd_HHmm")) : lettersAndDigits(day.id);
    return QStringLiteral("eod_report_") + lettersAndDigits(day.businessDate) + QLatin1Char('_') + id;
}

EodReportContent content(const QString& businessName, const BusinessDay& day)
{
    using L = ReportExportLabels;
    EodReportContent c;
    c.title = L::eodReport();
    c.businessName = businessName;
    c.businessDate = day.businessDate;
    c.periodLine = L::period() + QStringLiteral(": ") + moment(day.openedAt) + QStringLiteral(" \u2192 ") + moment(day.closedAt);
    const QString opener = personName(day.openedBy);
    const QString closer = personName(day.closedBy);
    if (!opener.isEmpty())
        c.openedClosedLine = L::openedBy() + QStringLiteral(": ") + opener;
    // The separator is added only when an opener was written before, so a closer alone starts the
    // line without a stray bar.
    if (!closer.isEmpty()) {
        if (!c.openedClosedLine.isEmpty())
            c.openedClosedLine += QStringLiteral("  |  ");
        c.openedClosedLine += L::closedBy() + QStringLiteral(": ") + closer;
    }
    c.metricHeader = L::metric();
    c.valueHeader = L::value();
    c.summaryHeading = L::summary();
    c.dateLabel = L::date();
    // The rows the files write, from the one description the report screen is drawn from too.
    for (const eod_report::Figure& figure : eod_report::figures()) {
        // Both lists gain one entry per figure, because the workbook pairs them by index. Skipping
        // the entry for the date would move every later number up one row.
        c.rows.emplace_back(figure.fileLabel, eod_report::fileValue(figure, day));
        // The figure is kept unrounded here; the row text above has already been shortened for
        // reading.
        c.figures.push_back(figure.number ? std::optional<Decimal>(figure.number(day)) : std::nullopt);
    }
    return c;
}

report_export::ExportBytes exportToCsv(const EodReportContent& report)
{
    csv::Rows rows;
    rows.push_back({report.title});
    rows.push_back({report.businessName});
    // The label and the date take a cell each here, whereas the workbook and the PDF join them
    // with a colon in one text.
    rows.push_back({report.dateLabel, report.businessDate});
    rows.push_back({report.periodLine});
    if (!report.openedClosedLine.isEmpty())
        rows.push_back({report.openedClosedLine});
    rows.push_back({});
    rows.push_back({report.metricHeader, report.valueHeader});
    for (const auto& [label, value] : report.rows)
        rows.push_back({label, value});
    return report_export::ExportBytes::of(csv::encode(rows));
}

report_export::ExportBytes exportToExcel(const EodReportContent& report)
{
    xlsx::Workbook book;
    const auto sheet = book.addSheet(QStringLiteral("End of Day"));
    book.append(sheet, {report.title}, xlsx::Style::title);
    book.append(sheet, {report.businessName});
    book.append(sheet, {report.dateLabel + QStringLiteral(": ") + report.businessDate});
    book.append(sheet, {report.periodLine});
    if (!report.openedClosedLine.isEmpty())
        book.append(sheet, {report.openedClosedLine});
    book.append(sheet, {QString()});
    book.append(sheet, {report.metricHeader, report.valueHeader}, xlsx::Style::header);
    for (size_t i = 0; i < report.rows.size(); ++i) {
        const auto& [label, value] = report.rows[i];
        // A row without a matching entry counts as having no figure and falls back to its text, so
        // a shorter figures list cannot be read past its end.
        const std::optional<Decimal> figure = i < report.figures.size() ? report.figures[i] : std::nullopt;
        // Rounding happens in Decimal, before the change to double. Counts get two places as well,
        // so a quantity of 12.25 stays 12.25 here, while the other two formats print it with one
        // decimal.
        if (figure)
            book.append(sheet, {label, xlsx::Number{figure->roundedTo(2).toDouble()}});
        else
            book.append(sheet, {label, value});
    }
    return book.finish();
}

printing::Document pdfDocument(const EodReportContent& report, const QDateTime& generatedAt)
{
    printing::Page page;
    // The helper holds the page by reference and appends to it, so all its calls must come before
    // the page is moved into the document.
    auto line = [&page](const QString& text, TextStyle style, double below = 0) {
        page.blocks.push_back(report_pdf::textRow(text, style, below));
    };
    line(report.title, {22, Face::Bold, kTitleColour}, 4);
    line(report.businessName, {12});
    line(report.dateLabel + QStringLiteral(": ") + report.businessDate, {11});
    line(report.periodLine, {10});
    if (!report.openedClosedLine.isEmpty())
        line(report.openedClosedLine, {10});
    page.blocks.push_back(gapOf(16));
    // The summary is one box, so a page break never parts its heading or its last rows (the
    // cash variance) from the rest of the table: the box moves to the next sheet whole.
    printing::Box summary;
    summary.blocks.push_back(report_pdf::textRow(report.summaryHeading, {14, Face::Bold, kTitleColour}, 8));
    // Columns in the ratio 2.2 to 1.
    const auto row = [](const QString& label, const QString& value, Face face) {
        // The widths 11 and 5 are the 2.2 to 1 ratio in whole numbers: 11 / 5 = 2.2. The label
        // column gets 11 of 16 parts, and the values align right so their decimals line up.
        return std::vector<Cell>{Cell::text(label, {10, face}, 11), Cell::text(value, {10, face}, 5, Align::Right)};
    };
    // Rows of 20 points (a 10-point line and 4 points above and below): the heading and all 24
    // figures fit one A4 sheet under the report's head.
    const auto tableLine = [](std::vector<Cell> cells, bool header) {
        printing::Row line = report_pdf::tableRow(std::move(cells), header);
        // 12 for the line plus 8 for the padding makes 20. The header and 24 rows then take 25 *
        // 20 = 500 points of an A4 sheet's height of about 842.
        line.minHeight = 10 * 1.2 + 2 * 4;
        return line;
    };
    summary.blocks.push_back(tableLine(row(report.metricHeader, report.valueHeader, Face::Bold), true));
    for (const auto& [label, value] : report.rows)
        summary.blocks.push_back(tableLine(row(label, value, Face::Regular), false));
    page.blocks.push_back(printing::makeBox(std::move(summary)));
    page.blocks.push_back(gapOf(12));
    line(report_export::generatedLine(generatedAt), {9, Face::Regular, kGeneratedGrey});
    printing::Document document = printing::PdfFontTheme::newDocument(printing::PageFormat::a4());
    // Moving the page in comes last, once the generated line has been added; the page must not be
    // used after this.
    document.pages.push_back(std::move(page));
    return document;
}

report_export::ExportBytes exportToPdf(const EodReportContent& report, const QDateTime& generatedAt)
{
    return report_pdf::renderReportPdf(pdfDocument(report, generatedAt));
}

} // namespace EodReportExportService
