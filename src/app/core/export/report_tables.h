// The tables of a report, each described once: where its rows come from, its columns and how
// many rows each place shows. The report screen's table and the CSV, workbook and PDF files are
// all drawn from the same description, so a column is never written out twice and the screen
// and the files cannot drift apart.
//
// A column names the kind of figure it holds; the kind decides how each place writes it: an
// order total is "Rs. 1250" on screen and 1250 in the files, a status code is its label on
// screen and the code itself in the files.
#pragma once

#include "app/base/json/json_read.h"
#include "app/core/export/csv_encoder.h"
#include "app/core/export/export_values.h"
#include "app/core/export/report_pdf.h"
#include "app/core/export/xlsx_workbook.h"
#include "app/core/printing/print_layout.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <optional>
#include <string>
#include <vector>

namespace report_export {

// Where a table or a column appears; a mask of these.
enum Medium : unsigned { screen = 1, csvFile = 2, excelFile = 4, pdfFile = 8 };
inline constexpr unsigned kFiles = csvFile | excelFile | pdfFile;
inline constexpr unsigned kEverywhere = screen | kFiles;

enum class CellKind {
    text,     // the record's text, empty when missing
    code,     // a code the screen shows by its label; the files write the code itself
    serial,   // an order number: "#000042", "—" when missing or below 1
    day,      // a date-time: its day
    moment,   // a date-time: its day and minute
    money,    // whole units in the files; "Rs. " and the column's places on screen
    refund,   // money shown only when above 0, else "—"
    count,    // a whole count (a count cell in the workbook)
    quantity, // a quantity as sent (a count cell in the workbook)
};

// Which labels the screen shows for a code column.
enum class CodeLabels { none, orderStatus, paymentMethod, orderType, expenseCategory };

// The key of an entries table's name and of its figure.
inline constexpr const char* kEntryName = "";
inline constexpr const char* kEntryValue = "=";

struct ReportColumn {
    QString header;
    std::string key; // the record's key; in an entries table kEntryName or kEntryValue
    CellKind kind = CellKind::text;
    int pdfParts = 1;             // its share of the PDF table's width
    unsigned media = kEverywhere; // where it appears
    QString pdfHeader = {};       // where the PDF heads it otherwise
    QString screenHeader = {};    // where the screen heads it otherwise
    CodeLabels labels = CodeLabels::none;
    int screenPlaces = 0;       // decimals of money on screen
    bool screenCurrency = true; // "Rs. " before money on screen
    QString screenMissing = {}; // the screen's text for a missing or null value
    // Further keys read, in order, when `key` is missing or null (or, for a text, empty).
    std::vector<std::string> alsoKeys = {};
    // The files' text for a text that is missing, null or empty (after the further keys).
    QString fileMissing = {};
    // Where the PDF sets the column; unset: money and refunds right, the rest left.
    std::optional<printing::Align> pdfAlign = std::nullopt;
    double pdfSize = 0; // the PDF's text size of its cells; 0: the table's

    // Figures stand right-aligned on screen.
    bool numeric() const;
};

struct ReportTableSetup {
    std::string source; // the report's key of the list (or map) the rows come from
    // Rows are the entries of a map (name -> figure) rather than the items of a list.
    bool entries = false;
    // The entries stand largest figure first; equal figures keep the order sent.
    bool largestFirst = false;
    QString screenTitle;
    QString section;  // the files' section title: "4. ORDERS (DETAIL)"
    QString pdfTitle; // the PDF's section title: "Recent Orders"
    QString sheet;    // the workbook sheet of its own; empty: on the summary sheet
    std::vector<ReportColumn> columns;
    unsigned media = kEverywhere;
    // Rows shown in each place; -1: every row.
    qsizetype screenRows = -1;
    qsizetype csvRows = -1;
    qsizetype excelRows = -1;
    qsizetype pdfRows = -1;

    std::vector<const ReportColumn*> columnsIn(Medium medium) const;
    QStringList headers(Medium medium) const;
    qsizetype rowLimit(Medium medium) const;
};

// One row of a table: a list item, or a map's entry.
struct TableRecord {
    const jsonio::Object* item = nullptr;
    QString name;                         // an entry's name
    const jsonio::Value* value = nullptr; // an entry's figure
    // The value under `key` (the entry's figure for kEntryValue); null when missing.
    const jsonio::Value* at(const std::string& key) const;
    // The text under `key` (the entry's name for kEntryName).
    QString text(const std::string& key) const;
};

// The column's value in the record: under its key, else under the first of its further keys set.
const jsonio::Value* columnValue(const ReportColumn& column, const TableRecord& record);

// Every row of the table in the report, in the order sent; the first `limit` only when it is not
// negative (a screen showing 30 rows of 100,000 orders makes 30 records, not 100,000).
std::vector<TableRecord> tableRecords(const ReportTableSetup& table, const jsonio::Object& report, qsizetype limit = -1);

// A cell as the CSV and PDF files write it; dates are the days of `zone` (dayZone of the
// period). `read` keeps a figure of the wrong kind.
QString fileText(const ReportColumn& column, const TableRecord& record, StrictFigures& read, const QTimeZone& zone);
// The same cell in the workbook: amounts, counts and quantities as numbers, the rest as texts.
xlsx::Cell excelCell(const ReportColumn& column, const TableRecord& record, StrictFigures& read, const QTimeZone& zone);

// The rows of the table as the CSV (`csvFile`) or the PDF (`pdfFile`) writes them, at most that
// place's rows, without a section or headers: for a report whose files frame their tables their
// own way.
std::vector<QStringList> fileRows(const ReportTableSetup& table, Medium medium, const jsonio::Object& report, StrictFigures& read,
                                  const QTimeZone& zone);
// The same rows as the workbook writes them.
std::vector<xlsx::Row> excelRows(const ReportTableSetup& table, const jsonio::Object& report, StrictFigures& read,
                                 const QTimeZone& zone);
// The table's PDF columns: their headers, shares, sides and text sizes.
std::vector<report_pdf::Column> pdfColumns(const ReportTableSetup& table);

// Only when the table has rows: its section row, its headers and its rows. False when it has none.
bool csvTable(csv::Rows& rows, const ReportTableSetup& table, const jsonio::Object& report, StrictFigures& read,
              const QTimeZone& zone);
// On the summary sheet: the section row over five columns, the headers and the rows; on a sheet
// of its own: the section title merged over its columns, the headers and the rows. Only when the
// table has rows.
bool excelTable(xlsx::Workbook& book, xlsx::Workbook::Sheet summary, const ReportTableSetup& table, const jsonio::Object& report,
                StrictFigures& read, const QTimeZone& zone);
// The PDF table: an entries table as label and figure (shares 2 : 1), a list as its columns'
// shares; empty when the table has no rows.
std::vector<printing::Block> pdfTable(const ReportTableSetup& table, const jsonio::Object& report, StrictFigures& read,
                                      const QTimeZone& zone);
// The table's section on the page, under its PDF title; no section when the table has no rows.
void pdfSection(report_pdf::ReportPage& page, const ReportTableSetup& table, const jsonio::Object& report, StrictFigures& read,
                const QTimeZone& zone);

} // namespace report_export
