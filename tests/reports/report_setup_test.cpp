// Each basic report's tables are described once; the screen's tables and the three exported
// files must all follow that description. The files are read back as a user's program would
// read them (the CSV parsed, the workbook by a spreadsheet reader, the PDF by pdftotext), and
// each described table is looked for in each place: its headers, its number of rows within that
// place's limit, and its cells. One row per report is also spelt out by hand, so a description
// that drifted from what the screen and the files must show fails too.
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_setups.h"
#include "app/modules/reporting/shared/controllers/report_content.h"

#include "../export/pdf_text.h"
#include "../export/report_period.h"
#include "../export/xlsx_probe.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>

// Failed comparisons of texts print them (PrintTo of report_content_test, in the same batch).

namespace report_setup_test {

using namespace report_export;

// RFC 4180 as the exports write it: commas, CRLF between rows, quoted cells with doubled quotes.
std::vector<QStringList> parseCsv(const QByteArray& bytes)
{
    // Two states drive the reading: inside quotes, commas and line ends are plain text; outside
    // them they end a cell or a row. For example, the text a,"b,c" gives the two cells a and b,c.
    const QString text = QString::fromUtf8(bytes);
    // One row exists from the start, so rows.back() is valid even for empty input; each CRLF then
    // opens the next row.
    std::vector<QStringList> rows(1);
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The look-ahead has to come before the closing-quote case: a doubled quote inside a
            // quoted cell is one literal quote, and the extra ++i steps over its second half.
            // Tested the other way round, the first of the pair would end the quoting.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            rows.back() << cell;
            cell.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // Only the CR and LF pair ends a row. The cell in hand is stored first, then the new
            // row is opened, and the LF is skipped so that it does not start the next cell.
            rows.back() << cell;
            cell.clear();
            rows.emplace_back();
            ++i;
        } else {
            cell += c;
        }
    }
    // The last cell has no separator after it, so it is stored here. Text that ends in CRLF gets a
    // last row of one empty cell, which the loop below turns into an empty row.
    rows.back() << cell;
    // An empty row reads as one empty cell.
    for (QStringList& row : rows)
        if (row == QStringList{QString()})
            row.clear();
    // Blank lines are now rows without cells, which is what rowsUnder takes as the end of a table.
    return rows;
}

// The workbook's rows per sheet, each cell as text (numbers in their digits), gaps as empty texts.
std::map<QString, std::vector<QStringList>> workbookRows(const boost::json::value& probe)
{
    std::map<QString, std::vector<QStringList>> out;
    for (const auto& [sheet, cells] : probe.at("cells").as_object()) {
        std::vector<QStringList>& rows = out[QString::fromUtf8(sheet.data(), qsizetype(sheet.size()))];
        for (const auto& cell : cells.as_array()) {
            const QString ref = QString::fromUtf8(cell.at("ref").as_string().c_str());
            // A reference is read as one column letter followed by the row number, so B3 becomes
            // column 1 and row 2, both counted from zero. This holds for columns A to Z only.
            const int column = ref.at(0).unicode() - 'A';
            const int row = ref.mid(1).toInt() - 1;
            // The rows grow to the highest one seen. A row the probe has no cell for stays empty,
            // and so separates tables just as a blank CSV line does.
            if (rows.size() <= size_t(row))
                rows.resize(size_t(row) + 1);
            QStringList& cellsOfRow = rows[size_t(row)];
            // Cells missing to the left are filled with empty texts, so a value keeps its column:
            // a row holding only C5 reads as two empty cells and then the value.
            while (cellsOfRow.size() <= column)
                cellsOfRow << QString();
            const auto& value = cell.at("value");
            // Texts are taken as they are and whole numbers as their digits, so both compare
            // directly with the expected cell texts. Any other kind of value is written in its
            // JSON form.
            cellsOfRow[column] = value.is_string() ? QString::fromUtf8(value.as_string().c_str())
                : value.is_int64()                 ? QString::number(value.as_int64())
                                                   : QString::fromStdString(boost::json::serialize(value));
        }
    }
    return out;
}

// The rows under the first row equal to `opening` whose next row is `headers`, up to the first
// empty row (or the end); nullopt when the table is not there.
std::optional<std::vector<QStringList>> rowsUnder(const std::vector<QStringList>& rows, const QStringList& opening,
                                                  const QStringList& headers)
{
    // Stopping one short of the end keeps rows[i + 1] in range, and with no rows at all the loop
    // does not run. Both rows must match cell for cell, so a section title whose headers differ is
    // passed over.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i] != opening || rows[i + 1] != headers)
            continue;
        // A table with headers but no rows gives an empty list, which callers can tell apart from
        // the nullopt of a table that was not found.
        std::vector<QStringList> out;
        for (size_t r = i + 2; r < rows.size() && !rows[r].isEmpty(); ++r)
            out.push_back(rows[r]);
        return out;
    }
    return std::nullopt;
}

// How many rows a place must show. A negative limit means no limit: 60 records give 40 under a
// limit of 40, and 60 under -1.
qsizetype shown(qsizetype records, qsizetype limit)
{
    return limit < 0 ? records : std::min(records, limit);
}

// One report's fixture: the JSON that feeds the screen and all three exporters, the functions to
// call, and the row spelt out by hand. The entries in cases() are filled in by position, so the
// order of these fields matters.
struct Case {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char* name;
    ReportKind kind;
    const ReportSetup& (*setup)();
    std::string json;
    ExportBytes (*csv)(const QString&, const DateRangeFilter&, const jsonio::Object&);
    ExportBytes (*excel)(const QString&, const DateRangeFilter&, const jsonio::Object&);
    report_pdf::Built (*pdf)(const QString&, const DateRangeFilter&, const jsonio::Object&, const QDateTime&);
    // One table's first row, spelt out by hand in each place that shows it (empty: not shown).
    std::string source;
    QStringList screenRow;
    QStringList csvRow;
    // The PDF is compared as lines of text, so its row is one string with the cells parted by
    // single spaces.
    QString pdfLine;
};

// Builds a JSON array of numbered items, counting from 1; each item must be a complete JSON value.
// A count of 0 gives an empty array.
std::string many(int count, const std::function<std::string(int)>& item)
{
    std::string out = "[";
    for (int i = 1; i <= count; ++i)
        out += (i > 1 ? "," : "") + item(i);
    return out + "]";
}

std::string topProducts(int count)
{
    return many(count, [](int i) {
        // The first item has quantity 2 and revenue 100.5, so swapped columns would show. The half
        // also pins the rounding: the Products rows expect 101, where rounding halves to even
        // would give 100.
        return R"({"productName":"Dish )" + std::to_string(i) + R"(","quantitySold":)" + std::to_string(i + 1)
            + R"(,"totalRevenue":)" + std::to_string(100 * i) + ".5}";
    });
}

std::vector<Case> cases()
{
    // A row limit is only put to the test where the fixture holds more records than the limit, so
    // keep the counts above the limits when changing either.
    return {
        {"Sales",
         ReportKind::sales,
         salesReportSetup,
         R"({"totalSales":5000,"totalOrders":12,"salesByPaymentMethod":{"CASH":3000.4,"CARD":1999.6},
             "salesByOrderType":{"TAKE_AWAY":5000},"salesByDeliveryType":{"PICKUP":5000},"topProducts":)"
             + topProducts(60) + "}",
         ReportExportService::exportSalesReportToCsv,
         ReportExportService::exportSalesReportToExcel,
         ReportExportService::exportSalesReportToPdf,
         "salesByPaymentMethod",
         {"Cash", "3000.40"},
         {"CASH", "3000"},
         QStringLiteral("CASH 3000")},
        {"Orders",
         ReportKind::orders,
         orderReportSetup,
         R"({"totalOrders":140,"orderStatusCounts":{"DELIVERED":120,"CANCELLED":20},"cancelledReasons":{"Left":20},
             "ordersList":)"
             + many(140,
                    [](int i) {
                        // Only the first order has a refund: 50.6 shows as Rs. 51 on the screen
                        // and 51 in the PDF, while the expected CSV row has no refund cell. The
                        // amount of 1249.5 rounds to 1250 in all three.
                        return R"({"serialNo":)" + std::to_string(i)
                            + R"(,"createdDate":"2025-03-10T09:00:00Z","status":"DELIVERED","amount":1249.5,"netRefund":)"
                            + (i == 1 ? "50.6" : "0") + R"(,"customerName":"Guest )" + std::to_string(i) + "\"}";
                    })
             + "}",
         ReportExportService::exportOrderReportToCsv,
         ReportExportService::exportOrderReportToExcel,
         ReportExportService::exportOrderReportToPdf,
         "ordersList",
         {"#000001", "2025-03-10", "Delivered", "Rs. 1250", "Rs. 51", "Guest 1"},
         {"#000001", "2025-03-10", "DELIVERED", "1250", "Guest 1"},
         QStringLiteral("#000001 2025-03-10 DELIVERED 1250 51 Guest 1")},
        {"Products",
         ReportKind::products,
         productReportSetup,
         R"({"totalProductsSold":80,"totalRevenue":9000,"topProducts":)" + topProducts(80) + "}",
         ReportExportService::exportProductReportToCsv,
         ReportExportService::exportProductReportToExcel,
         ReportExportService::exportProductReportToPdf,
         "topProducts",
         {"Dish 1", "2", "Rs. 101"},
         {"Dish 1", "2", "101"},
         QStringLiteral("Dish 1 2 101")},
        {"Expenses",
         ReportKind::expenses,
         expenseReportSetup,
         R"({"totalExpenses":700,"expensesByCategory":{"RENT":500.5,"GAS":199.5},"expensesList":)"
             + many(40, [](int i) { return R"({"name":"Bill )" + std::to_string(i) + R"(","amount":10,"categoryCode":"RENT"})"; })
             + "}",
         ReportExportService::exportExpenseReportToCsv,
         ReportExportService::exportExpenseReportToExcel,
         ReportExportService::exportExpenseReportToPdf,
         "expensesByCategory",
         {"Rent", "501"},
         {"RENT", "501"},
         QStringLiteral("RENT 501")},
        {"Inventory",
         ReportKind::inventory,
         inventoryReportSetup,
         R"({"summary":{"totalRecords":60,"totalQuantityChange":-5},"history":)"
             + many(60,
                    [](int i) {
                        // This moment is already 11 March, 01:30, in the zone the test gives the
                        // screen. The expected cell still reads 2025-03-10T20:30, so a conversion
                        // to local time would fail the case.
                        return R"({"productName":"Flour )" + std::to_string(i)
                            + R"(","quantityChange":-2,"createdDate":"2025-03-10T20:30:00Z"})";
                    })
             + "}",
         ReportExportService::exportInventoryReportToCsv,
         ReportExportService::exportInventoryReportToExcel,
         ReportExportService::exportInventoryReportToPdf,
         "history",
         {"Flour 1", "-2", "2025-03-10T20:30"}, // the date as sent, cut to its minutes
         {},
         QString()},
    };
}

class ReportSetupTables : public testing::TestWithParam<Case> {};

// All four outputs are made from the same parsed report before any table is looked at. Then each
// table of the setup is checked in each place, both that it appears where its media say so and
// that it is absent elsewhere.
TEST_P(ReportSetupTables, TheScreenAndTheThreeFilesFollowTheOneDescription)
{
    const Case& c = GetParam();
    const jsonio::Object report = boost::json::parse(c.json).as_object();
    const ReportSetup& setup = c.setup();
    reporting::ReportContext context;
    context.zone = QTimeZone("Asia/Karachi");
    // These labels reach the screen only: the hand-written rows expect Delivered and Rent there,
    // but the codes DELIVERED and RENT in the files.
    context.statusLabels = {{QStringLiteral("DELIVERED"), QStringLiteral("Delivered")}};
    context.expenseLabels = {{QStringLiteral("RENT"), QStringLiteral("Rent")}};
    const reporting::ReportContent content = reporting::buildReportContent(c.kind, report, context);

    const auto csvBytes = c.csv(QStringLiteral("Nour"), testsupport::marchPeriod(), report);
    ASSERT_TRUE(csvBytes.ok()) << csvBytes.failure.toStdString();
    const std::vector<QStringList> csvRows = parseCsv(csvBytes.bytes);
    const auto excelBytes = c.excel(QStringLiteral("Nour"), testsupport::marchPeriod(), report);
    ASSERT_TRUE(excelBytes.ok()) << excelBytes.failure.toStdString();
    QString probeError;
    const boost::json::value probe = testsupport::probeXlsxBytes(excelBytes.bytes, &probeError);
    ASSERT_FALSE(probe.is_null()) << probeError.toStdString();
    const auto sheets = workbookRows(probe);
    const report_pdf::Built built =
        c.pdf(QStringLiteral("Nour"), testsupport::marchPeriod(), report, QDateTime(QDate(2025, 4, 2), QTime(9, 0)));
    // The document is dereferenced for rendering just below, so a failed build has to end the test
    // here.
    ASSERT_TRUE(built.document) << built.failure.toStdString();
    const auto pdfBytes = report_pdf::renderReportPdf(*built.document);
    ASSERT_TRUE(pdfBytes.ok());
    // A table that flows onto the next sheet continues right after that sheet's footer.
    QStringList pdfLines = testsupport::readPdf(pdfBytes.bytes).lines;
    // With the footers gone, a table's rows have consecutive indexes, which the lookup at title +
    // 2 + r relies on. Any other line starting with the same word and space would be dropped too.
    pdfLines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("Generated ")); });

    // Records whether a table matched the case's source. Without it, a misspelt source would skip
    // the hand-written row unnoticed.
    bool spelt = false;
    for (const ReportTableSetup& table : setup.tables) {
        SCOPED_TRACE(table.source);
        const std::vector<TableRecord> records = tableRecords(table, report);
        // With no records the row comparisons would have nothing to compare, and the test would
        // prove little about the table.
        ASSERT_FALSE(records.empty()) << "the fixture gives every table rows";
        const bool checksRow = table.source == c.source;
        spelt = spelt || checksRow;

        // The screen.
        const reporting::ReportTable* onScreen = nullptr;
        // Tables on the screen are matched by title, and the pointer stays null when none matches.
        // A table that is kept off the screen therefore needs a title that no shown table uses.
        for (const reporting::ReportTable& t : content.tables)
            if (t.title == table.screenTitle)
                onScreen = &t;
        if (table.media & screen) {
            ASSERT_NE(onScreen, nullptr) << "the screen shows " << table.screenTitle.toStdString();
            EXPECT_EQ(onScreen->columns, table.headers(screen));
            // For the screen, headers and row count are checked for every table, but cell texts
            // only in the hand-written row. The files are compared row by row.
            EXPECT_EQ(qsizetype(onScreen->rows.size()), shown(qsizetype(records.size()), table.screenRows));
            if (checksRow) {
                EXPECT_EQ(onScreen->rows.front(), c.screenRow);
            }
        } else {
            EXPECT_EQ(onScreen, nullptr) << "the screen does not show " << table.screenTitle.toStdString();
        }

        // Shared by all the expected cells of this table, whichever file they are for; its state
        // is checked once at the end of the loop body.
        StrictFigures read;
        // Builds the expected cells of one record from the description. The columns depend on the
        // medium, so the first order gives five cells for the CSV and six for the PDF.
        const auto fileRow = [&](const TableRecord& record, Medium medium) {
            QStringList cells;
            for (const ReportColumn* column : table.columnsIn(medium))
                cells << fileText(*column, record, read, QTimeZone::utc());
            return cells;
        };

        // The CSV: the section row, the headers, then the rows.
        const auto inCsv = rowsUnder(csvRows, csv::section(table.section), table.headers(csvFile));
        // Works both ways: a described table must be found, and one not meant for the CSV must not
        // be.
        ASSERT_EQ(inCsv.has_value(), bool(table.media & csvFile));
        if (inCsv) {
            // The sizes must agree before the loop, because it indexes records by the file's row
            // number; extra rows in the file would otherwise read past the end.
            ASSERT_EQ(qsizetype(inCsv->size()), shown(qsizetype(records.size()), table.csvRows));
            for (size_t r = 0; r < inCsv->size(); ++r)
                EXPECT_EQ((*inCsv)[r], fileRow(records[r], csvFile)) << "CSV row " << r;
            if (checksRow) {
                EXPECT_EQ(inCsv->front(), c.csvRow);
            }
        }

        // The workbook: on the summary sheet or its own, the section row, the headers, the rows.
        if (table.media & excelFile) {
            const QString sheetName = table.sheet.isEmpty() ? QStringLiteral("Summary") : table.sheet;
            // Checked first because at() below throws for a sheet that does not exist.
            ASSERT_TRUE(sheets.count(sheetName)) << sheetName.toStdString();
            const auto inBook = rowsUnder(sheets.at(sheetName), {table.section}, table.headers(excelFile));
            ASSERT_TRUE(inBook.has_value()) << table.section.toStdString();
            ASSERT_EQ(qsizetype(inBook->size()), shown(qsizetype(records.size()), table.excelRows));
            for (size_t r = 0; r < inBook->size(); ++r)
                EXPECT_EQ((*inBook)[r], fileRow(records[r], excelFile)) << "sheet row " << r;
        } else {
            // A table left out of the workbook must be missing from every sheet, not just from the
            // one it names.
            for (const auto& [name, rows] : sheets)
                EXPECT_FALSE(rowsUnder(rows, {table.section}, table.headers(excelFile))) << name.toStdString();
        }

        // The PDF: its section title, the header line, then one line per row.
        const qsizetype title = pdfLines.indexOf(table.pdfTitle);
        if (table.media & pdfFile) {
            ASSERT_GE(title, 0) << pdfLines.join(u'\n').toStdString();
            ASSERT_LT(title + 1, pdfLines.size());
            EXPECT_EQ(pdfLines[title + 1], table.headers(pdfFile).join(u' '));
            const qsizetype rows = shown(qsizetype(records.size()), table.pdfRows);
            // value() gives an empty text past the last line, so a missing row shows up as a
            // failed comparison instead of an access out of range.
            for (qsizetype r = 0; r < rows; ++r)
                EXPECT_EQ(pdfLines.value(title + 2 + r), fileRow(records[size_t(r)], pdfFile).join(u' ')) << "PDF row " << r;
            if (checksRow) {
                EXPECT_EQ(pdfLines.value(title + 2), c.pdfLine);
            }
        } else {
            EXPECT_LT(title, 0) << table.pdfTitle.toStdString();
        }
        // Comes after the last fileRow call, so it covers the figures read for all the files of
        // this table.
        EXPECT_TRUE(read.ok()) << read.failure().toStdString();
    }
    EXPECT_TRUE(spelt) << "the case names one of the report's tables";
}

INSTANTIATE_TEST_SUITE_P(BasicReports, ReportSetupTables, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace report_setup_test
