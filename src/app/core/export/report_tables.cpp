/*
 * Turns a table description and a report's JSON into rows for the CSV, workbook and PDF.
 * tableRecords first makes a TableRecord per list item or map entry; columnsIn then picks the
 * columns of the place, and fileText or excelCell writes each cell by the column's kind. csvTable,
 * excelTable and pdfTable frame those rows with headers, while fileRows and excelRows hand them
 * out bare. Records and column pointers refer into the report and the description, so both must
 * outlive them unchanged. One StrictFigures is passed along the cells to note figures of the wrong
 * kind, which csvFile and excelFile check at the end.
 */
#include "app/core/export/report_tables.h"

#include "app/core/export/report_pdf.h"
#include "app/core/utils/app_utils.h"

#include <algorithm>

namespace report_export {

// Returns the last value looked up even when none was set, so the result can be a null pointer or
// a JSON null and callers have to take both. With `key` null and a further key holding 40, the 40
// is returned and later keys are not read.
const jsonio::Value* columnValue(const ReportColumn& column, const TableRecord& record)
{
    const jsonio::Value* value = record.at(column.key);
    for (const std::string& key : column.alsoKeys) {
        if (jsonio::isSet(value))
            break;
        value = record.at(key);
    }
    return value;
}

namespace {

constexpr int kSummarySectionColumns = 5;
const QString kDash = QStringLiteral("\u2014");

bool isEntryValue(const std::string& key)
{
    return key == kEntryValue;
}

// A map's figure reads as the breakdown maps read: a number as it is, anything else 0.
double entryNumber(const jsonio::Value* value)
{
    return value && value->is_number() ? value->to_number<double>() : 0.0;
}

// A map entry's figure skips `read`: a non-number there counts as 0 and does not fail the file,
// while a list item's figure is handed to `read`. A failure is named by column.key even when a
// further key gave the value.
double moneyOf(const ReportColumn& column, const TableRecord& record, StrictFigures& read)
{
    if (record.item == nullptr && isEntryValue(column.key))
        return entryNumber(record.value);
    return read.number(columnValue(column, record), column.key);
}

int64_t countOf(const ReportColumn& column, const TableRecord& record, StrictFigures& read)
{
    if (record.item == nullptr && isEntryValue(column.key))
        return exportReadInt(record.value);
    return read.integer(columnValue(column, record), column.key);
}

} // namespace

bool ReportColumn::numeric() const
{
    switch (kind) {
    case CellKind::money:
    case CellKind::refund:
    case CellKind::count:
    case CellKind::quantity: return true;
    case CellKind::text:
    case CellKind::code:
    case CellKind::serial:
    case CellKind::day:
    case CellKind::moment: break;
    }
    return false;
}

// The pointers lead into `columns`, so they dangle once that vector changes or the setup goes.
// Order is kept, which lets headers and cells be paired by index.
std::vector<const ReportColumn*> ReportTableSetup::columnsIn(Medium medium) const
{
    std::vector<const ReportColumn*> out;
    for (const ReportColumn& column : columns)
        if (column.media & medium)
            out.push_back(&column);
    return out;
}

// Same length and order as columnsIn(medium). The CSV and the workbook have no wording of their
// own and take `header`.
QStringList ReportTableSetup::headers(Medium medium) const
{
    QStringList out;
    for (const ReportColumn* column : columnsIn(medium)) {
        if (medium == pdfFile && !column->pdfHeader.isEmpty())
            out << column->pdfHeader;
        else if (medium == screen && !column->screenHeader.isEmpty())
            out << column->screenHeader;
        else
            out << column->header;
    }
    return out;
}

qsizetype ReportTableSetup::rowLimit(Medium medium) const
{
    switch (medium) {
    case screen: return screenRows;
    case csvFile: return csvRows;
    case excelFile: return excelRows;
    case pdfFile: return pdfRows;
    }
    // Reached when the value is not one single place, such as a mask; it then means no limit.
    return -1;
}

const jsonio::Value* TableRecord::at(const std::string& key) const
{
    if (item == nullptr)
        return isEntryValue(key) ? value : nullptr;
    return jsonio::find(*item, key);
}

QString TableRecord::text(const std::string& key) const
{
    // For a map entry, any key but kEntryName gives the figure's text, unlike at(), which answers
    // to kEntryValue alone.
    if (item == nullptr)
        return key == kEntryName ? name : (value ? jsonio::textForm(*value) : QString());
    return textAt(*item, key);
}

std::vector<TableRecord> tableRecords(const ReportTableSetup& table, const jsonio::Object& report, qsizetype limit)
{
    std::vector<TableRecord> out;
    if (table.entries) {
        const jsonio::Value* map = jsonio::find(report, table.source);
        // A missing source or one that is not a map yields no rows, and the table functions then
        // write nothing.
        if (!map || !map->is_object())
            return out;
        for (const auto& [key, value] : map->get_object())
            out.push_back({.item = nullptr, .name = jsonio::toQString(key), .value = &value});
        if (table.largestFirst)
            std::stable_sort(out.begin(), out.end(), [](const TableRecord& a, const TableRecord& b) {
                return entryNumber(a.value) > entryNumber(b.value);
            });
        // Cut after the sort, so the limit keeps the largest: figures 5, 9, 7 with a limit of 2
        // give 9, 7 when largestFirst is set, else 5, 9.
        if (limit >= 0 && qsizetype(out.size()) > limit)
            out.resize(size_t(limit));
        return out;
    }
    const jsonio::Array& items = listAt(report, table.source);
    const size_t count = limit < 0 ? items.size() : std::min(items.size(), size_t(limit));
    out.reserve(count);
    for (size_t i = 0; i < count; ++i)
        out.push_back({.item = &itemAsMap(items[i])});
    return out;
}

QString fileText(const ReportColumn& column, const TableRecord& record, StrictFigures& read, const QTimeZone& zone)
{
    switch (column.kind) {
    case CellKind::text:
    case CellKind::code: {
        // Neither alsoKeys nor fileMissing applies to a map entry, so an empty name stays empty.
        if (record.item == nullptr)
            return record.text(column.key);
        // A blank text reads the further keys as a missing one does: a figure the record holds
        // is never left out for an empty formatted form of it.
        QString text = record.text(column.key);
        for (const std::string& key : column.alsoKeys) {
            if (!text.isEmpty())
                break;
            text = record.text(key);
        }
        return text.isEmpty() ? column.fileMissing : text;
    }
    // The fallback of -1 lies below 1, where a serial is written as a dash.
    case CellKind::serial: return AppUtils::formatOrderNumberWithHash(jsonio::coerceToInt(columnValue(column, record), -1));
    case CellKind::day: return dayText(record.text(column.key), zone, false);
    case CellKind::moment: return dayText(record.text(column.key), zone, true);
    case CellKind::money: return fmtWhole(moneyOf(column, record, read));
    case CellKind::refund: {
        // Zero and negative refunds both become the dash; 250 becomes "250". The figure is read
        // before the test, so a list item's wrong figure reaches `read` whichever text is written.
        const double refund = moneyOf(column, record, read);
        return refund > 0 ? fmtWhole(refund) : kDash;
    }
    case CellKind::count: return QString::number(countOf(column, record, read));
    case CellKind::quantity: return asReceived(columnValue(column, record));
    }
    return {};
}

// A quantity is read differently here: as an integer, where the CSV and PDF show it as received.
// Neither way passes through `read`, so a quantity of the wrong kind does not fail the file.
xlsx::Cell excelCell(const ReportColumn& column, const TableRecord& record, StrictFigures& read, const QTimeZone& zone)
{
    switch (column.kind) {
    case CellKind::count: return countOf(column, record, read);
    case CellKind::quantity: return exportReadInt(columnValue(column, record));
    // Amounts are written as the whole-unit text of the other files, never as number cells.
    case CellKind::money:
    case CellKind::refund:
    case CellKind::text:
    case CellKind::code:
    case CellKind::serial:
    case CellKind::day:
    case CellKind::moment: break;
    }
    return fileText(column, record, read, zone);
}

namespace {

template <typename Each>
void eachShown(const ReportTableSetup& table, Medium medium, const std::vector<TableRecord>& records, Each each)
{
    // The limit applies before any cell is written, so figures in rows past it never reach `read`:
    // with 80 records and a limit of 50, a wrong figure in row 60 does not fail the file.
    const qsizetype limit = table.rowLimit(medium);
    const qsizetype count = limit < 0 ? qsizetype(records.size()) : std::min<qsizetype>(qsizetype(records.size()), limit);
    for (qsizetype i = 0; i < count; ++i)
        each(records[size_t(i)]);
}

std::vector<QStringList> textRows(const ReportTableSetup& table, Medium medium, const std::vector<TableRecord>& records,
                                  StrictFigures& read, const QTimeZone& zone)
{
    std::vector<QStringList> out;
    // Picked once for all rows, so each row has as many cells as headers(medium) has entries;
    // pdfTable indexes on that.
    const auto columns = table.columnsIn(medium);
    eachShown(table, medium, records, [&](const TableRecord& record) {
        QStringList cells;
        for (const ReportColumn* column : columns)
            cells << fileText(*column, record, read, zone);
        out.push_back(cells);
    });
    return out;
}

std::vector<xlsx::Row> cellRows(const ReportTableSetup& table, const std::vector<TableRecord>& records, StrictFigures& read,
                                const QTimeZone& zone)
{
    std::vector<xlsx::Row> out;
    const auto columns = table.columnsIn(excelFile);
    eachShown(table, excelFile, records, [&](const TableRecord& record) {
        xlsx::Row cells;
        for (const ReportColumn* column : columns)
            cells.push_back(excelCell(*column, record, read, zone));
        out.push_back(std::move(cells));
    });
    return out;
}

printing::Align pdfAlignOf(const ReportColumn& column)
{
    if (column.pdfAlign)
        return *column.pdfAlign;
    // Money stands right; counts and quantities read as text beside the names.
    return column.kind == CellKind::money || column.kind == CellKind::refund ? printing::Align::Right : printing::Align::Left;
}

} // namespace

std::vector<QStringList> fileRows(const ReportTableSetup& table, Medium medium, const jsonio::Object& report, StrictFigures& read,
                                  const QTimeZone& zone)
{
    return textRows(table, medium, tableRecords(table, report), read, zone);
}

std::vector<xlsx::Row> excelRows(const ReportTableSetup& table, const jsonio::Object& report, StrictFigures& read,
                                 const QTimeZone& zone)
{
    return cellRows(table, tableRecords(table, report), read, zone);
}

std::vector<report_pdf::Column> pdfColumns(const ReportTableSetup& table)
{
    std::vector<report_pdf::Column> out;
    const QStringList headers = table.headers(pdfFile);
    const auto columns = table.columnsIn(pdfFile);
    for (size_t c = 0; c < columns.size(); ++c)
        out.push_back({headers[qsizetype(c)], columns[c]->pdfParts, pdfAlignOf(*columns[c]), columns[c]->pdfSize});
    return out;
}

bool csvTable(csv::Rows& rows, const ReportTableSetup& table, const jsonio::Object& report, StrictFigures& read,
              const QTimeZone& zone)
{
    const std::vector<TableRecord> records = tableRecords(table, report);
    // Tested before anything is pushed, so false means `rows` is unchanged. No empty row follows
    // the table; the caller sets the gap.
    if (records.empty() || !(table.media & csvFile))
        return false;
    rows.push_back(csv::section(table.section));
    rows.push_back(table.headers(csvFile));
    for (QStringList& cells : textRows(table, csvFile, records, read, zone))
        rows.push_back(std::move(cells));
    return true;
}

bool excelTable(xlsx::Workbook& book, xlsx::Workbook::Sheet summary, const ReportTableSetup& table, const jsonio::Object& report,
                StrictFigures& read, const QTimeZone& zone)
{
    const std::vector<TableRecord> records = tableRecords(table, report);
    if (records.empty() || !(table.media & excelFile))
        return false;
    xlsx::Workbook::Sheet sheet = summary;
    if (table.sheet.isEmpty()) {
        book.appendMerged(sheet, table.section, xlsx::Style::section, kSummarySectionColumns);
    } else {
        // The sheet is added only once there are rows to write, so an empty table leaves no blank
        // sheet. Its title spans as many columns as the table has in the workbook, not the fixed
        // five.
        sheet = book.addSheet(table.sheet);
        book.appendMerged(sheet, table.section, xlsx::Style::title, int(table.columnsIn(excelFile).size()));
    }
    const QStringList headers = table.headers(excelFile);
    book.append(sheet, xlsx::Row(headers.begin(), headers.end()), xlsx::Style::header);
    for (const xlsx::Row& cells : cellRows(table, records, read, zone))
        book.append(sheet, cells);
    return true;
}

std::vector<printing::Block> pdfTable(const ReportTableSetup& table, const jsonio::Object& report, StrictFigures& read,
                                      const QTimeZone& zone)
{
    std::vector<printing::Block> out;
    const std::vector<TableRecord> records = tableRecords(table, report);
    if (records.empty() || !(table.media & pdfFile))
        return out;
    const QStringList headers = table.headers(pdfFile);
    const std::vector<QStringList> rows = textRows(table, pdfFile, records, read, zone);
    // A breakdown of two columns reads as the summary's label and figure rows.
    if (table.entries && headers.size() == 2) {
        // This form uses neither pdfParts, pdfAlign nor pdfSize of the columns. A breakdown with
        // one or three PDF columns is drawn as a plain table below.
        out.push_back(report_pdf::labelValueRow(headers[0], headers[1], true));
        for (const QStringList& row : rows)
            out.push_back(report_pdf::labelValueRow(row[0], row[1]));
        return out;
    }
    const std::vector<report_pdf::Column> columns = pdfColumns(table);
    std::vector<printing::Cell> head;
    for (const report_pdf::Column& column : columns)
        head.push_back(report_pdf::tableCell(column.header, column.parts, column.align, true));
    out.push_back(report_pdf::tableRow(std::move(head), true));
    for (const QStringList& row : rows) {
        std::vector<printing::Cell> cells;
        // Each cell takes the same share and side as its header, which keeps the columns in line
        // down the table.
        for (size_t c = 0; c < columns.size(); ++c)
            cells.push_back(report_pdf::tableCell(row[qsizetype(c)], columns[c].parts, columns[c].align));
        out.push_back(report_pdf::tableRow(std::move(cells), false));
    }
    return out;
}

void pdfSection(report_pdf::ReportPage& page, const ReportTableSetup& table, const jsonio::Object& report, StrictFigures& read,
                const QTimeZone& zone)
{
    // The result is also empty for a table whose media leave out the PDF, and then not even the
    // title is set.
    if (auto rows = pdfTable(table, report, read, zone); !rows.empty())
        page.section(table.pdfTitle, std::move(rows));
}

} // namespace report_export
