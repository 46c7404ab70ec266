#include "app/core/export/report_tables.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace report_export;

jsonio::Object parsedObject(const char* json)
{
    return boost::json::parse(json).as_object();
}

// A workbook cell as "s:" and its text, or "i:" and its whole number.
std::string cellForm(const xlsx::Cell& cell)
{
    if (const QString* text = std::get_if<QString>(&cell))
        return "s:" + text->toStdString();
    if (const int64_t* whole = std::get_if<int64_t>(&cell))
        return "i:" + std::to_string(*whole);
    return "other";
}

std::vector<std::string> rowForm(const xlsx::Row& row)
{
    std::vector<std::string> out;
    for (const xlsx::Cell& cell : row)
        out.push_back(cellForm(cell));
    return out;
}

// A text cell in the files: its key, else the first further key with a text, else the column's
// missing text; an empty text counts as none.
TEST(ReportTableFiles, TextCellsFallBackThroughTheirKeysThenTheMissingText)
{
    const ReportColumn plain{.header = QStringLiteral("Name"), .key = "name"};
    const ReportColumn fallback{
        .header = QStringLiteral("Line"), .key = "formatted", .alsoKeys = {"raw", "older"}, .fileMissing = QStringLiteral("0")};
    const struct {
        const char* name;
        const ReportColumn& column;
        const char* record;
        const char* text;
    } rows[] = {
        {"own key", fallback, R"({"formatted": "Rs. 600", "raw": 600})", "Rs. 600"},
        {"null key reads the next", fallback, R"({"formatted": null, "raw": 600})", "600"},
        {"missing keys read the last set", fallback, R"({"older": "old"})", "old"},
        {"an empty text reads the next", fallback, R"({"formatted": "", "raw": 600})", "600"},
        {"empty everywhere: the missing text", fallback, R"({"formatted": "", "raw": "", "older": null})", "0"},
        {"nothing set: the missing text", fallback, R"({"formatted": null})", "0"},
        {"a number reads as sent", plain, R"({"name": 7})", "7"},
        {"no missing text: empty", plain, R"({})", ""},
    };
    for (const auto& row : rows) {
        const jsonio::Object item = parsedObject(row.record);
        const TableRecord record{.item = &item};
        StrictFigures read;
        EXPECT_EQ(fileText(row.column, record, read, QTimeZone::utc()), QString::fromUtf8(row.text)) << row.name;
        EXPECT_EQ(cellForm(excelCell(row.column, record, read, QTimeZone::utc())), std::string("s:") + row.text) << row.name;
        EXPECT_TRUE(read.ok()) << row.name;
    }
}

// A table whose files frame it themselves: each place's rows hold only the columns meant for it,
// in the order described, up to that place's row limit; the PDF's columns carry their own
// headers, shares, sides and sizes.
TEST(ReportTableFiles, EachPlaceReadsItsColumnsAndRowsFromTheOneDescription)
{
    ReportTableSetup table;
    table.source = "lines";
    table.media = kFiles;
    table.pdfRows = 2;
    table.columns = {
        {.header = QStringLiteral("Item"), .key = "item", .pdfParts = 5, .pdfSize = 7},
        {.header = QStringLiteral("Code"), .key = "code", .media = csvFile | excelFile},
        {.header = QStringLiteral("Qty"),
         .key = "qty",
         .kind = CellKind::quantity,
         .pdfParts = 2,
         .pdfAlign = printing::Align::Right},
        {.header = QStringLiteral("Amount"),
         .key = "amount",
         .kind = CellKind::money,
         .pdfParts = 3,
         .pdfHeader = QStringLiteral("Amt")},
        {.header = QStringLiteral("Note"), .key = "note", .media = pdfFile, .alsoKeys = {"item"}},
    };
    const jsonio::Object report = parsedObject(R"({"lines": [
        {"item": "Tea", "code": "T1", "qty": 2.5, "amount": 120.4, "note": "hot"},
        {"item": "Bun", "code": "B2", "qty": "3", "amount": 80},
        {"item": "Jam", "qty": null, "amount": 0}
    ]})");
    StrictFigures read;
    const std::vector<QStringList> csv = fileRows(table, csvFile, report, read, QTimeZone::utc());
    const std::vector<QStringList> csvWanted = {
        {"Tea", "T1", "2.5", "120"},
        {"Bun", "B2", "3", "80"},
        {"Jam", "", "0", "0"},
    };
    EXPECT_EQ(csv, csvWanted);
    const std::vector<QStringList> pdf = fileRows(table, pdfFile, report, read, QTimeZone::utc());
    const std::vector<QStringList> pdfWanted = {{"Tea", "2.5", "120", "hot"}, {"Bun", "3", "80", "Bun"}};
    EXPECT_EQ(pdf, pdfWanted);
    const std::vector<xlsx::Row> sheet = excelRows(table, report, read, QTimeZone::utc());
    ASSERT_EQ(sheet.size(), 3u);
    // Quantities are numbers (a fraction cut, a text read); amounts keep the whole-unit text.
    const std::vector<std::string> first = {"s:Tea", "s:T1", "i:2", "s:120"};
    const std::vector<std::string> third = {"s:Jam", "s:", "i:0", "s:0"};
    EXPECT_EQ(rowForm(sheet[0]), first);
    EXPECT_EQ(rowForm(sheet[2]), third);
    EXPECT_TRUE(read.ok()) << read.failure().toStdString();

    const struct {
        QString header;
        int parts;
        printing::Align align;
        double size;
    } columns[] = {
        {QStringLiteral("Item"), 5, printing::Align::Left, 7},
        {QStringLiteral("Qty"), 2, printing::Align::Right, 0},
        {QStringLiteral("Amt"), 3, printing::Align::Right, 0},
        {QStringLiteral("Note"), 1, printing::Align::Left, 0},
    };
    const std::vector<report_pdf::Column> pdfColumnsRead = pdfColumns(table);
    ASSERT_EQ(pdfColumnsRead.size(), std::size(columns));
    for (size_t c = 0; c < std::size(columns); ++c) {
        EXPECT_EQ(pdfColumnsRead[c].header, columns[c].header) << c;
        EXPECT_EQ(pdfColumnsRead[c].parts, columns[c].parts) << c;
        EXPECT_EQ(pdfColumnsRead[c].align, columns[c].align) << c;
        EXPECT_EQ(pdfColumnsRead[c].bodySize, columns[c].size) << c;
    }
}

// A breakdown map listed largest figure first when asked, ties and figures that are no number
// (read as 0) in the order sent; otherwise in the order sent.
TEST(ReportTableFiles, ABreakdownStandsLargestFirstOnlyWhenAsked)
{
    const jsonio::Object report = parsedObject(R"({"byReason": {"Expired": 120, "Spilled": 480.6, "Broken": "x",
                                                                 "Dropped": 120, "Lost": 0}})");
    const struct {
        bool largestFirst;
        std::vector<QStringList> rows;
    } cases[] = {
        {true, {{"Spilled", "481"}, {"Expired", "120"}, {"Dropped", "120"}, {"Broken", "0"}, {"Lost", "0"}}},
        {false, {{"Expired", "120"}, {"Spilled", "481"}, {"Broken", "0"}, {"Dropped", "120"}, {"Lost", "0"}}},
    };
    for (const auto& c : cases) {
        ReportTableSetup table;
        table.source = "byReason";
        table.entries = true;
        table.largestFirst = c.largestFirst;
        table.columns = {{.header = QStringLiteral("Reason"), .key = kEntryName},
                         {.header = QStringLiteral("Amount"), .key = kEntryValue, .kind = CellKind::money}};
        StrictFigures read;
        EXPECT_EQ(fileRows(table, csvFile, report, read, QTimeZone::utc()), c.rows) << c.largestFirst;
    }
}

// A screen that shows the first rows of a long list reads only those: the records asked for are
// the full table's first ones, in its order (largest first for a breakdown that asks it), and all
// of them when the limit is -1 or above the count.
TEST(ReportTableFiles, TheRecordsUpToALimitAreTheTablesFirstOnes)
{
    const jsonio::Object report = parsedObject(R"({"orders": [{"n": 1}, {"n": 2}, "not a map", {"n": 4}],
                                                   "byReason": {"Expired": 120, "Spilled": 480.6, "Lost": 0, "Broken": 300}})");
    ReportTableSetup list;
    list.source = "orders";
    ReportTableSetup breakdown;
    breakdown.source = "byReason";
    breakdown.entries = true;
    breakdown.largestFirst = true;
    const auto ids = [](const std::vector<TableRecord>& records) {
        QStringList out;
        for (const TableRecord& r : records)
            out << (r.item ? (r.item->empty() ? QStringLiteral("{}") : r.text("n")) : r.name);
        return out;
    };
    const struct {
        const ReportTableSetup& table;
        qsizetype limit;
        QStringList expected;
    } cases[] = {
        {list, -1, {"1", "2", "{}", "4"}},
        {list, 2, {"1", "2"}},
        {list, 0, {}},
        {list, 9, {"1", "2", "{}", "4"}},
        {breakdown, -1, {"Spilled", "Broken", "Expired", "Lost"}},
        {breakdown, 2, {"Spilled", "Broken"}},
        {breakdown, 9, {"Spilled", "Broken", "Expired", "Lost"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.source + " limit " + std::to_string(c.limit));
        EXPECT_EQ(ids(tableRecords(c.table, report, c.limit)), c.expected);
    }
    EXPECT_EQ(ids(tableRecords(list, report)), ids(tableRecords(list, report, -1)));
}

} // namespace
