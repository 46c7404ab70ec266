/*
 * Turns one payload of waste entries into a CSV, a workbook and a PDF that carry the same figures.
 * An export first has readWaste pick the filter text, the counts and the total out of the payload,
 * then writes its summary, then the totals by reason when there are some, the totals by product
 * and the entry log. The three tables are described once, as setups built on first use and
 * constant afterwards, and the media flags on a column decide which formats show it. The rows are
 * read from the payload again for each table written, so the payload has to stay unchanged for the
 * whole call.
 */
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_sheets.h"
#include "app/core/export/report_tables.h"
#include "app/core/printing/pdf_font_theme.h"
#include "app/core/utils/app_settings.h"

#include <algorithm>

namespace ReportExportService {

namespace {

using namespace report_export;

// Named apart from the other reports' helpers: the files share one unity batch.
namespace waste_detail {

// Printed as the filter text when the payload has no filter summary, so that the "Filters:" line
// is not left bare.
const QString kDash = QStringLiteral("\u2014");
const QColor kSlate(0x1e, 0x29, 0x3b);
const QColor kGrey(0x61, 0x61, 0x61);

QString textOr(const jsonio::Object& map, std::string_view key, const QString& fallback = QString())
{
    // The pointer is followed only after isSet has accepted it, so a key that is absent ends in
    // the fallback.
    const jsonio::Value* value = jsonio::find(map, key);
    return jsonio::isSet(value) ? jsonio::textForm(*value) : fallback;
}

// The first of the keys that is set, as text.
QString firstSet(const jsonio::Object& map, std::initializer_list<std::string_view> keys, const QString& fallback)
{
    // The order of the keys is the order of preference: the search ends at the first one set, so a
    // formatted amount has to be named before its raw twin.
    for (std::string_view key : keys)
        if (const jsonio::Value* value = jsonio::find(map, key); jsonio::isSet(value))
            return jsonio::textForm(*value);
    return fallback;
}

// A table of the three files only: the CSV's section, the PDF's title (also the sheet's name).
ReportTableSetup fileTable(std::string source, const QString& section, const QString& title, std::vector<ReportColumn> columns)
{
    // One title serves both the PDF heading and the sheet name. A table that needs them to differ
    // has to change the setup afterwards, as reasonTotals does when it clears the sheet name.
    ReportTableSetup t;
    t.source = std::move(source);
    t.section = section;
    t.pdfTitle = title;
    t.sheet = title;
    t.media = kFiles;
    t.columns = std::move(columns);
    return t;
}

// The three tables of the files, each column said once for the CSV, the workbook and the PDF.
const ReportTableSetup& reasonTotals()
{
    // A static built by a lambda: the setup can still be altered after fileTable returns and is
    // const from then on. The language runs the initialiser once, even when two threads make the
    // first call together.
    static const ReportTableSetup table = [] {
        ReportTableSetup t =
            fileTable("reasonTotals", QStringLiteral("2. VALUATION BY REASON"), QStringLiteral("Valuation by reason"),
                      {
                          {.header = QStringLiteral("Reason"), .key = kEntryName, .pdfParts = 22},
                          {.header = QStringLiteral("Line total"), .key = kEntryValue, .kind = CellKind::money, .pdfParts = 10},
                      });
        // On the summary sheet, not a sheet of its own.
        t.sheet.clear();
        // Goes with the keys kEntryName and kEntryValue above; the other two tables name fields of
        // their records instead and leave this flag alone.
        t.entries = true;
        t.largestFirst = true;
        return t;
    }();
    return table;
}

const ReportTableSetup& productTotals()
{
    // The line value is looked up under its formatted key first, then under the raw one, and "0"
    // stands where both are missing. This is the same order that readWaste uses for the PDF's
    // grand total, so the two read alike.
    static const ReportTableSetup table =
        fileTable("products", QStringLiteral("3. TOTALS BY PRODUCT"), QStringLiteral("Totals by product"),
                  {
                      {.header = QStringLiteral("Product"), .key = "productName", .pdfParts = 52, .pdfSize = 9},
                      {.header = QStringLiteral("Qty"),
                       .key = "qty",
                       .kind = CellKind::quantity,
                       .pdfParts = 13,
                       .pdfAlign = printing::Align::Right},
                      {.header = QStringLiteral("Line value"),
                       .key = "lineValueFormatted",
                       .pdfParts = 20,
                       .alsoKeys = {"lineValue"},
                       .fileMissing = QStringLiteral("0"),
                       .pdfAlign = printing::Align::Right},
                  });
    return table;
}

// The PDF's page is narrower: it leaves out the ids, the category, the unit and the unit amount,
// reads the product when an entry has no source product, and puts the kind after the product.
const ReportTableSetup& entryLog()
{
    // Marks the columns that stay out of the PDF. Of the 13 columns below, six carry this mask and
    // two are for the PDF alone, which leaves 11 for the CSV and the workbook and seven for the
    // PDF. A column added without a mask has to fit the PDF's page as well.
    constexpr unsigned sheets = csvFile | excelFile;
    static const ReportTableSetup table = fileTable(
        "details", QStringLiteral("4. ENTRY LOG"), QStringLiteral("Entry log"),
        {
            {.header = QStringLiteral("When"), .key = "when", .pdfParts = 10, .pdfSize = 7},
            {.header = QStringLiteral("Source product"), .key = "sourceProductName", .media = sheets},
            {.header = QStringLiteral("Source"),
             .key = "sourceProductName",
             .pdfParts = 12,
             .media = pdfFile,
             .alsoKeys = {"productName"},
             .pdfSize = 7},
            {.header = QStringLiteral("Source kind"), .key = "sourceKindLabel", .media = sheets, .alsoKeys = {"sourceKind"}},
            {.header = QStringLiteral("Product ID"), .key = "productId", .media = sheets},
            {.header = QStringLiteral("Product"), .key = "productName", .pdfParts = 12, .pdfSize = 7},
            {.header = QStringLiteral("Kind"),
             .key = "sourceKindLabel",
             .pdfParts = 7,
             .media = pdfFile,
             .alsoKeys = {"sourceKind"},
             .pdfSize = 7},
            {.header = QStringLiteral("Category"), .key = "categoryId", .media = sheets},
            {.header = QStringLiteral("Unit"), .key = "unit", .media = sheets},
            {.header = QStringLiteral("Qty"),
             .key = "qty",
             .kind = CellKind::quantity,
             .pdfParts = 4,
             .pdfAlign = printing::Align::Right},
            {.header = QStringLiteral("Unit amount"), .key = "unitAmount", .kind = CellKind::quantity, .media = sheets},
            {.header = QStringLiteral("Line total"),
             .key = "lineTotalFormatted",
             .pdfParts = 7,
             .pdfHeader = QStringLiteral("Line"),
             .alsoKeys = {"lineTotal"},
             .fileMissing = QStringLiteral("0"),
             .pdfAlign = printing::Align::Right},
            {.header = QStringLiteral("Reason"), .key = "reasonLabel", .pdfParts = 9},
        });
    return table;
}

// Everything the three formats write; the payload is read once by the same rules.
struct WasteHistory {
    QString filters;
    // These three point at values found in the payload and own nothing, so a WasteHistory must not
    // outlive the payload it was read from. Null means the key was not found.
    const jsonio::Value* entries = nullptr;
    const jsonio::Value* skus = nullptr;
    const jsonio::Value* quantity = nullptr;
    QString totalFormatted; // empty when missing
    QString totalForPdf;    // the formatted total, else the raw one, else "0"
    // Decides whether the part about reasons appears; without records its heading is dropped too,
    // unlike the product table and the log.
    bool hasReasons = false;
    // The PDF takes only the number of rows and the empty case from this; the printed cells come
    // from pdfRows.
    std::vector<TableRecord> log;
};

// Called first by the three exporters, so that they agree on what counts as missing.
WasteHistory readWaste(const jsonio::Object& payload)
{
    WasteHistory w;
    w.filters = textOr(payload, "filterSummary", kDash);
    w.entries = jsonio::find(payload, "entries");
    w.skus = jsonio::find(payload, "uniqueSkus");
    w.quantity = jsonio::find(payload, "sumQty");
    // Has no raw fallback, unlike the next line. With only sumValue set, the CSV and the workbook
    // leave the total empty while the PDF prints the raw figure; with neither set, the PDF prints
    // "0".
    w.totalFormatted = textOr(payload, "sumValueFormatted");
    w.totalForPdf = firstSet(payload, {"sumValueFormatted", "sumValue"}, QStringLiteral("0"));
    // Asks the table itself rather than testing a key, so the heading appears exactly when the
    // table has records to show.
    w.hasReasons = !tableRecords(reasonTotals(), payload).empty();
    w.log = tableRecords(entryLog(), payload);
    return w;
}

// The summary figures of the CSV as the payload holds them; a missing one is an empty field.
QString heldText(const jsonio::Value* value)
{
    // The CSV passes a count on as it was held, whereas the workbook and the PDF put the same
    // value through exportReadInt and so show a number even for a missing one.
    return jsonio::isSet(value) ? jsonio::textForm(*value) : QString();
}

// The table's section, headers and rows in the CSV, the headers kept when it has no rows.
void csvList(csv::Rows& rows, const ReportTableSetup& table, const jsonio::Object& payload)
{
    // A new reader for each table, so nothing it gathers in one table reaches the next.
    StrictFigures read;
    rows.push_back(csv::section(table.section));
    rows.push_back(table.headers(csvFile));
    // The rows belong to a temporary that lives until the loop ends, so they can be moved out
    // instead of copied.
    for (QStringList& cells : fileRows(table, csvFile, payload, read, {}))
        rows.push_back(std::move(cells));
}

// The table on a sheet of its own under its title and the business.
void excelList(xlsx::Workbook& book, const ReportTableSetup& table, const QString& businessName, const jsonio::Object& payload)
{
    StrictFigures read;
    // The setup needs a sheet name here, so reasonTotals, whose name is cleared, is not for this
    // function; the workbook export writes its rows on the summary sheet.
    const auto sheet = book.addSheet(table.sheet);
    const QStringList headers = table.headers(excelFile);
    // The title spans as many cells as the table has workbook columns: 3 for the products, 11 for
    // the entry log. It follows by itself when a column is added.
    book.appendMerged(sheet, table.sheet + QStringLiteral(" \u2013 ") + businessName, xlsx::Style::title, int(headers.size()));
    book.append(sheet, xlsx::Row(headers.begin(), headers.end()), xlsx::Style::header);
    for (const xlsx::Row& cells : excelRows(table, payload, read, {}))
        book.append(sheet, cells);
}

std::vector<QStringList> pdfRows(const ReportTableSetup& table, const jsonio::Object& payload)
{
    // Callers pair these rows with pdfColumns of the same setup. Both must come from one table, or
    // the cells would no longer line up with their headings.
    StrictFigures read;
    return fileRows(table, pdfFile, payload, read, {});
}

printing::Block gap(double height)
{
    return printing::Gap{height};
}

// The framed head: an accent bar in the program's colour beside the title, business, period
// and filters.
printing::Block hero(const QString& businessName, const DateRangeFilter& period, const QString& filters)
{
    using printing::Face;
    // The bar is a row with one empty text; the minimum height gives it its length, since an empty
    // text in the smallest size would leave hardly anything to fill.
    printing::Row bar;
    bar.cells.push_back(printing::Cell::text(QString(), printing::TextStyle{1}));
    bar.minHeight = 58;
    // Read from the settings at the time of the export, so a changed program colour shows in the
    // next PDF.
    bar.fill = QColor::fromRgba(AppSettings::colors.primary);
    // The three columns share 100 parts: 1 for the bar, 3 for the space beside it and 96 for the
    // text.
    printing::Column accent{1, {bar}};
    printing::Column space{3, {}};
    printing::Column text{
        96,
        {report_pdf::textRow(QStringLiteral("WASTE HISTORY"), 20, Face::Bold, kSlate, 6),
         report_pdf::textRow(businessName, 11, Face::Bold, kGrey, 2),
         report_pdf::textRow(QStringLiteral("Period: ") + periodText(period), 10, Face::Regular, QColor(0x42, 0x42, 0x42), 2),
         report_pdf::textRow(QStringLiteral("Filters: ") + filters, 9, Face::Regular, kGrey)}};
    printing::Box box;
    box.blocks.push_back(printing::Columns{{accent, space, text}});
    box.padding = 14;
    box.border = 0.75;
    box.borderColor = QColor(0xD3, 0xD3, 0xD3);
    box.fill = QColor(0xf8, 0xfa, 0xfc);
    return printing::makeBox(std::move(box));
}

// Four framed figures side by side, label above value.
printing::Block summaryFigures(const WasteHistory& w)
{
    using printing::Face;
    // Labels and values are paired here and matched with the widths below by position, so a fifth
    // figure needs a fifth width.
    const std::pair<QString, QString> figures[] = {
        {QStringLiteral("Entries"), QString::number(exportReadInt(w.entries))},
        {QStringLiteral("Products (SKUs)"), QString::number(exportReadInt(w.skus))},
        {QStringLiteral("Total quantity"), QString::number(exportReadInt(w.quantity))},
        {QStringLiteral("Total line value"), w.totalForPdf},
    };
    // Widths 1 : 1 : 1 : 1.15, in whole parts.
    const int parts[] = {20, 20, 20, 23};
    // The widths add up to 83 parts, and 23 / 20 gives the 1.15 that leaves more room for the
    // money text than for the counts.
    printing::Columns row;
    for (size_t i = 0; i < std::size(figures); ++i) {
        printing::Box box;
        box.blocks.push_back(report_pdf::textRow(figures[i].first, 9, Face::Bold, kGrey, 4));
        box.blocks.push_back(report_pdf::textRow(figures[i].second, 13, Face::Bold, kSlate));
        box.padding = 10;
        box.border = 0.5;
        box.borderColor = QColor(0xD3, 0xD3, 0xD3);
        box.fill = QColor(0xE8, 0xEA, 0xF6);
        row.columns.push_back(printing::Column{parts[i], {printing::makeBox(std::move(box))}});
    }
    return row;
}

} // namespace waste_detail

} // namespace

// The section numbers are fixed text in the setups and not counted here: without reasons, the next
// heading after the summary is still "3. TOTALS BY PRODUCT".
ExportBytes exportWasteHistoryToCsv(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& payload)
{
    using namespace waste_detail;
    const WasteHistory w = readWaste(payload);
    csv::Rows rows;
    report_sheets::csvSummaryHead(rows, QStringLiteral("Waste History"), businessName, period, w.filters);
    rows.push_back({QStringLiteral("Entries"), heldText(w.entries)});
    rows.push_back({QStringLiteral("Products (SKUs)"), heldText(w.skus)});
    rows.push_back({QStringLiteral("Total quantity"), heldText(w.quantity)});
    rows.push_back({QStringLiteral("Total line value"), w.totalFormatted});
    if (w.hasReasons) {
        // An empty row parts the sections; it sits inside the condition so that a missing section
        // does not leave two in a row.
        rows.push_back({});
        csvList(rows, reasonTotals(), payload);
    }
    rows.push_back({});
    csvList(rows, productTotals(), payload);
    rows.push_back({});
    csvList(rows, entryLog(), payload);
    return ExportBytes::of(csv::encode(rows));
}

ExportBytes exportWasteHistoryToExcel(const QString& businessName, const DateRangeFilter& period, const jsonio::Object& payload)
{
    using namespace waste_detail;
    const WasteHistory w = readWaste(payload);
    xlsx::Workbook book;
    const auto summary = book.addSheet(QStringLiteral("Summary"));
    // Six is the span of the title and of the section headings on this sheet, wider than the two
    // columns of figures below so that long texts have room.
    book.appendMerged(summary, QStringLiteral("Waste History \u2013 ") + businessName, xlsx::Style::title, 6);
    book.append(summary, {QStringLiteral("Period: ") + periodText(period)}, xlsx::Style::period);
    book.append(summary, {QStringLiteral("Filters: ") + w.filters}, xlsx::Style::period);
    book.append(summary, {});
    report_sheets::excelSection(book, summary, QStringLiteral("1. SUMMARY"), 6);
    book.append(summary, {QStringLiteral("Metric"), QStringLiteral("Value")}, xlsx::Style::header);
    // The three counts go in as numbers, which a spreadsheet can add up; the total goes in as its
    // formatted text, and stays empty when the payload has none.
    book.append(summary, {QStringLiteral("Entries"), exportReadInt(w.entries)});
    book.append(summary, {QStringLiteral("Products (SKUs)"), exportReadInt(w.skus)});
    book.append(summary, {QStringLiteral("Total quantity"), exportReadInt(w.quantity)});
    book.append(summary, {QStringLiteral("Total line value"), w.totalFormatted});
    // The reasons are written by hand here rather than by excelList because they continue the
    // summary sheet under a section heading of their own.
    if (w.hasReasons) {
        StrictFigures read;
        book.append(summary, {});
        report_sheets::excelSection(book, summary, reasonTotals().section, 6);
        const QStringList headers = reasonTotals().headers(excelFile);
        book.append(summary, xlsx::Row(headers.begin(), headers.end()), xlsx::Style::header);
        for (const xlsx::Row& cells : excelRows(reasonTotals(), payload, read, {}))
            book.append(summary, cells);
    }

    excelList(book, productTotals(), businessName, payload);
    excelList(book, entryLog(), businessName, payload);
    // Two sheets have been added since the summary, so the sheet to open on is named outright.
    book.openOn(summary);
    return book.finish();
}

report_pdf::Built exportWasteHistoryToPdf(const QString& businessName, const DateRangeFilter& period,
                                          const jsonio::Object& payload, const QDateTime& generatedAt)
{
    using namespace waste_detail;
    using printing::Align;
    using printing::Face;
    const WasteHistory w = readWaste(payload);
    printing::Page page;
    page.blocks.push_back(hero(businessName, period, w.filters));
    page.blocks.push_back(gap(18));
    page.blocks.push_back(report_pdf::sectionTitle(QStringLiteral("Executive summary")));
    page.blocks.push_back(summaryFigures(w));
    // A table comes back as several blocks. They are taken by value and moved onto the page in
    // order, so a call has to stand right after the heading it belongs to.
    const auto add = [&](std::vector<printing::Block> blocks) {
        for (auto& block : blocks)
            page.blocks.push_back(std::move(block));
    };
    if (w.hasReasons) {
        page.blocks.push_back(gap(16));
        page.blocks.push_back(report_pdf::sectionTitle(reasonTotals().pdfTitle));
        add(report_pdf::table(pdfColumns(reasonTotals()), pdfRows(reasonTotals(), payload)));
    }
    page.blocks.push_back(gap(16));
    page.blocks.push_back(report_pdf::sectionTitle(productTotals().pdfTitle));
    add(report_pdf::table(pdfColumns(productTotals()), pdfRows(productTotals(), payload)));
    page.blocks.push_back(gap(18));
    // The count in the heading comes from the records read at the start, so an empty log reads
    // "Entry log (0 rows)" above the note below.
    page.blocks.push_back(report_pdf::sectionTitle(entryLog().pdfTitle + QStringLiteral(" (") + QString::number(w.log.size())
                                                   + QStringLiteral(" rows)")));
    // A log without records gets a sentence in place of a table with headings only.
    if (w.log.empty()) {
        printing::Row none =
            report_pdf::textRow(QStringLiteral("No line items for the current filters."), 10, Face::Regular, kGrey);
        none.padLeft = 10;
        none.padRight = 10;
        none.spaceAbove = 10;
        none.spaceBelow = 10;
        page.blocks.push_back(none);
    } else {
        add(report_pdf::table(pdfColumns(entryLog()), pdfRows(entryLog(), payload), 8, 8));
    }
    // The page numbers stay as marks in braces, because the number of pages is not known while the
    // blocks are still being put together.
    printing::Row footer = report_pdf::textRow(QStringLiteral("Page {page} of {pages}  \u00b7  ") + generatedLine(generatedAt), 8,
                                               Face::Regular, QColor(0x75, 0x75, 0x75));
    footer.cells.front().align = Align::Right;
    footer.spaceAbove = 8;
    page.footer.push_back(footer);

    // A4 with 40 points left and right, 36 top and bottom: the entry log's seven columns need the width.
    return {report_pdf::a4Document(std::move(page), 40, 36), QString()};
}

} // namespace ReportExportService
