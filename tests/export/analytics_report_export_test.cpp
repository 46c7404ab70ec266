/*
 * Feeds sample analytics reports to the CSV, workbook and PDF exporters and checks what comes out.
 * The first three tests share one fixture and compare the output as CSV bytes, as workbook cells
 * read back through a probe, and as text lines read from the PDF. The last two swap in longer or
 * damaged data to pin how many rows a format keeps and which bad values make it fail instead of
 * printing a zero. Rounding, cell kinds and tolerance differ between the formats, so a change to
 * one exporter should be held against its own expectations here.
 */
#include "report_export_fixture.h"
#include "report_period.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

namespace {

// The odd values are deliberate. The kpis map carries its own healthScore (99) and
// projectedNext7Days (5), but the outputs show 81 and 8640, so the top-level pair wins. The hour
// "13" holds text, one trend is a bare 7, one insight is null, one looks like a formula, and the
// quantity "7" is text. Amounts ending in .5 pin the rounding direction.
constexpr char kAnalyticsReport[] = R"({
  "kpis": {"totalRevenue": 1234.5, "totalOrders": 12, "avgOrderValue": 102.87, "totalExpenses": 400, "totalProfit": 834.5,
           "profitMargin": 12.5, "totalWasteAmount": 10.9, "totalWasteQuantity": 3, "totalCustomers": 9,
           "healthScore": 99, "projectedNext7Days": 5},
  "healthScore": 81, "projectedNext7Days": 8640.4,
  "salesByHour": {"9": 100.5, "13": "x"},
  "salesByWeekday": {"Mon": 500},
  "trends": [{"date": "2025-03-14T00:00:00.000Z", "sales": 300.5}, 7],
  "insights": ["Lunch is busiest", null, "=1+1", 42],
  "topProducts": [{"productName": "Tea", "quantitySold": "7", "totalRevenue": 99.5}]
})";

// The comma forces quotes around the name in the CSV, and the accented letter shows that the bytes
// are UTF-8 (c3 a9).
const QString kAnalyticsBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");
// A fixed moment, passed only to the PDF export, keeps the "Generated Apr 2, 2025 14:45" footer
// the same on any run.
const QDateTime kAnalyticsGenerated(QDate(2025, 4, 2), QTime(14, 45));

// Parses afresh and returns by value, so a test may replace or append lists in its copy without
// touching what another test sees.
jsonio::Object analyticsFixture()
{
    return boost::json::parse(kAnalyticsReport).as_object();
}

// Compares the whole output at once, so order, blank lines, quoting and line ends are all pinned.
TEST(AnalyticsReportExport, CsvMatchesTheGoldenBytes)
{
    const auto bytes =
        ReportExportService::exportAnalyticsReportToCsv(kAnalyticsBusiness, testsupport::marchPeriod(), analyticsFixture());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    // Halves round up: 1234.5 gives 1235 and 100.5 gives 101, where rounding to even would give
    // 1234 and 100. Margin and waste amount keep their decimals (12.5, 10.9). The text under hour
    // 13 becomes 0, and the trend that is a bare 7 still takes a row, with an empty date and 0.
    // The null insight leaves an empty line, and "=1+1" gains a leading apostrophe so that a
    // spreadsheet reads it as text, not as a formula.
    EXPECT_EQ(bytes.bytes,
              testsupport::crlfJoined({
                  "Analytics & Insights Report,\"Caf\xc3\xa9 Nour, Lahore\"",
                  "Period,\"Mar 1, 2025 \xe2\x80\x93 Mar 31, 2025\"",
                  "",
                  REPORT_CSV_SECTION("1. KPIs"),
                  "Metric,Value",
                  "Total Revenue,1235",
                  "Total Orders,12",
                  "Avg. Order Value,103",
                  "Total Expenses,400",
                  "Profit,835",
                  "Profit Margin %,12.5",
                  "Waste Amount,10.9",
                  "Waste Qty,3",
                  "Total Customers,9",
                  "Health Score,81",
                  "Projected Next 7 Days,8640",
                  "",
                  REPORT_CSV_SECTION("2. SALES BY HOUR"),
                  "Hour,Amount",
                  "9,101",
                  "13,0",
                  "",
                  REPORT_CSV_SECTION("3. SALES BY WEEKDAY"),
                  "Day,Amount",
                  "Mon,500",
                  "",
                  REPORT_CSV_SECTION("4. SALES TREND"),
                  "Date,Sales",
                  "2025-03-14T00:00:00.000Z,301",
                  ",0",
                  "",
                  REPORT_CSV_SECTION("5. INSIGHTS"),
                  "Lunch is busiest",
                  "",
                  "'=1+1",
                  "42",
                  "",
                  REPORT_CSV_SECTION("6. TOP PRODUCTS"),
                  "Product,Qty Sold,Revenue",
                  "Tea,7,100",
              }));
}

TEST(AnalyticsReportExport, WorkbookReadsBackWithItsSheetsMergesAndCellKinds)
{
    const auto bytes =
        ReportExportService::exportAnalyticsReportToExcel(kAnalyticsBusiness, testsupport::marchPeriod(), analyticsFixture());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    QString error;
    const auto probe = testsupport::probeXlsxBytes(bytes.bytes, &error);
    // A null probe means the workbook could not be read back; stopping here reports the probe's
    // error, since the lookups below need an object.
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary","Top Products"])"));
    EXPECT_EQ(probe.at("active"), "Summary");
    // The list is compared in order, and that order is by text: "A18:E18" precedes "A1:E1" because
    // the character 8 sorts before the colon. The rows follow from the data: section 1 has its
    // heading in row 4 and eleven figures in rows 6 to 16, then a blank row, so section 2 starts
    // at 18. One more key figure would move the later headings down.
    EXPECT_EQ(probe.at("merges").at("Summary"),
              boost::json::parse(R"(["A18:E18","A1:E1","A23:E23","A27:E27","A32:E32","A4:E4"])"));
    EXPECT_EQ(probe.at("merges").at("Top Products"), boost::json::parse(R"(["A1:C1"])"));
    // Type "s" is a text cell and "n" a number. Rounded amounts are stored as text ("1235"), while
    // counts and the health score are numbers. The waste amount is a number too, but cut to a
    // whole one: 10.9 becomes 10, not 11. "=1+1" needs no apostrophe here, as the text cell
    // already keeps it from being a formula.
    const struct {
        const char* sheet;
        const char* ref;
        const char* type;
        boost::json::value value;
    } rows[] = {
        {"Summary", "A1", "s", "Analytics & Insights Report \u2013 Caf\u00e9 Nour, Lahore"},
        {"Summary", "A2", "s", "Period: Mar 1, 2025 \u2013 Mar 31, 2025"},
        {"Summary", "A4", "s", "1. KPIs"},
        {"Summary", "B6", "s", "1235"},
        {"Summary", "B7", "n", 12},
        {"Summary", "B8", "s", "103"},
        {"Summary", "A10", "s", "Profit"},
        {"Summary", "B10", "s", "835"},
        {"Summary", "B11", "s", "12.5"},
        {"Summary", "A12", "s", "Waste Amount"},
        {"Summary", "B12", "n", 10},
        {"Summary", "B14", "n", 9},
        {"Summary", "B15", "n", 81},
        {"Summary", "B16", "s", "8640"},
        {"Summary", "A19", "s", "Hour"},
        {"Summary", "A20", "s", "9"},
        {"Summary", "B20", "s", "101"},
        {"Summary", "A24", "s", "Day"},
        {"Summary", "A29", "s", "2025-03-14T00:00:00.000Z"},
        {"Summary", "B30", "s", "0"},
        {"Summary", "A32", "s", "5. INSIGHTS"},
        {"Summary", "A33", "s", "Lunch is busiest"},
        {"Summary", "A35", "s", "=1+1"},
        {"Summary", "A36", "s", "42"},
        {"Top Products", "A1", "s", "6. TOP PRODUCTS"},
        {"Top Products", "B3", "n", 7},
        {"Top Products", "C3", "s", "100"},
    };
    for (const auto& row : rows) {
        // A null pointer means that the sheet has no such cell, so it is checked before the type
        // and value are read.
        const auto* cell = testsupport::probedCell(probe, row.sheet, row.ref);
        ASSERT_NE(cell, nullptr) << row.sheet << " " << row.ref;
        EXPECT_EQ(cell->at("type"), row.type) << row.sheet << " " << row.ref;
        EXPECT_EQ(cell->at("value"), row.value) << row.sheet << " " << row.ref;
    }
    EXPECT_EQ(testsupport::probedCell(probe, "Summary", "A34"), nullptr); // the null insight
    // Four insights fill rows 33 to 36, the null one keeping its empty row 34, so nothing may
    // follow in row 37.
    EXPECT_EQ(testsupport::probedCell(probe, "Summary", "A37"), nullptr);
}

TEST(AnalyticsReportExport, PdfReadsBackWithItsTablesInsightsAndFooter)
{
    const auto built = ReportExportService::exportAnalyticsReportToPdf(kAnalyticsBusiness, testsupport::marchPeriod(),
                                                                       analyticsFixture(), kAnalyticsGenerated);
    // The export hands back either a document or a failure text; without a document there is
    // nothing to turn into pages.
    ASSERT_TRUE(built.document.has_value()) << built.failure.toStdString();
    const auto pdf = testsupport::pdfOf(built);
    // Taller than one sheet: the rest flows onto a second, each with the footer.
    EXPECT_EQ(pdf.pages, 2);
    // The PDF has rules of its own: profit and margin are left out, the waste amount is cut to 10,
    // and the trend date is shortened to its day. The null insight is dropped without leaving a
    // line, and "=1+1" stays as written. The footer appears twice because it closes both pages,
    // which also pins the page break before Top Products.
    EXPECT_EQ(pdf.text(),
              testsupport::joinedLines({
                  QStringLiteral("Analytics & Insights Report"),
                  kAnalyticsBusiness,
                  QStringLiteral("Period: Mar 1, 2025 \u2013 Mar 31, 2025"),
                  QStringLiteral("KPIs"),
                  QStringLiteral("Total Revenue 1235"),
                  QStringLiteral("Total Orders 12"),
                  QStringLiteral("Avg. Order Value 103"),
                  QStringLiteral("Total Expenses 400"),
                  QStringLiteral("Waste (Amount) 10"),
                  QStringLiteral("Waste (Qty) 3"),
                  QStringLiteral("Total Customers 9"),
                  QStringLiteral("Health Score 81"),
                  QStringLiteral("Projected (Next 7 days) 8640"),
                  QStringLiteral("Sales by Hour"),
                  QStringLiteral("Type Amount"),
                  QStringLiteral("9 101"),
                  QStringLiteral("13 0"),
                  QStringLiteral("Sales by Weekday"),
                  QStringLiteral("Type Amount"),
                  QStringLiteral("Mon 500"),
                  QStringLiteral("Sales Trend"),
                  QStringLiteral("Date Sales"),
                  QStringLiteral("2025-03-14 301"),
                  QStringLiteral("0"),
                  QStringLiteral("Insights"),
                  QStringLiteral("\u2022 Lunch is busiest"),
                  QStringLiteral("\u2022 =1+1"),
                  QStringLiteral("\u2022 42"),
                  QStringLiteral("Generated Apr 2, 2025 14:45"),
                  QStringLiteral("Top Products"),
                  QStringLiteral("Product Qty Revenue"),
                  QStringLiteral("Tea 7 100"),
                  QStringLiteral("Generated Apr 2, 2025 14:45"),
              }));
}

// The generated lists are longer than the largest cap (60 trends over 50, 25 insights over 20, 80
// products over 50), so a cap that stops working changes a count.
TEST(AnalyticsReportExport, LongListsAreCappedPerFormat)
{
    jsonio::Object report = analyticsFixture();
    boost::json::array trends, insights, products;
    for (int i = 0; i < 60; ++i)
        trends.push_back(boost::json::object{{"date", "D" + std::to_string(i)}, {"sales", 1}});
    for (int i = 0; i < 25; ++i)
        insights.push_back(boost::json::string("I" + std::to_string(i)));
    for (int i = 0; i < 80; ++i)
        products.push_back(
            boost::json::object{{"productName", "P" + std::to_string(i)}, {"quantitySold", 1}, {"totalRevenue", 2}});
    // Assigning replaces the fixture's own lists, so only generated names such as D0, I0 and P0
    // can be counted.
    report["trends"] = trends;
    report["insights"] = insights;
    report["topProducts"] = products;
    // Rows counted per list: trend dates, insights, products.
    const auto counts = [](const QStringList& texts, const QString& prefix) {
        // The optional bullet lets PDF insights ("• I0") match as well as plain CSV and cell text.
        // Digits must follow the prefix, so "Date", "Insights" or "Projected" are not counted, and
        // "P0,1,2" counts once as a line.
        return texts.filter(QRegularExpression(QStringLiteral("^(\u2022 )?") + prefix + QStringLiteral("\\d+\\b"))).size();
    };
    const auto csvBytes = ReportExportService::exportAnalyticsReportToCsv(kAnalyticsBusiness, testsupport::marchPeriod(), report);
    const QStringList csvLines = QString::fromUtf8(csvBytes.bytes).split(QStringLiteral("\r\n"));
    // The CSV has no cap: all 60, 25 and 80 rows come through.
    EXPECT_EQ(counts(csvLines, QStringLiteral("D")), 60);
    EXPECT_EQ(counts(csvLines, QStringLiteral("I")), 25);
    EXPECT_EQ(counts(csvLines, QStringLiteral("P")), 80);

    const auto probe = testsupport::probeXlsxBytes(
        ReportExportService::exportAnalyticsReportToExcel(kAnalyticsBusiness, testsupport::marchPeriod(), report).bytes);
    ASSERT_FALSE(probe.is_null());
    QStringList cellTexts;
    for (const char* sheet : {"Summary", "Top Products"})
        for (const auto& cell : probe.at("cells").at(sheet).as_array())
            if (cell.at("value").is_string())
                cellTexts << QString::fromStdString(std::string(cell.at("value").as_string()));
    // The workbook stops at 50 trends, 20 insights and 50 products. Only text cells were gathered,
    // which is enough because the dates, insights and product names are text.
    EXPECT_EQ(counts(cellTexts, QStringLiteral("D")), 50);
    EXPECT_EQ(counts(cellTexts, QStringLiteral("I")), 20);
    EXPECT_EQ(counts(cellTexts, QStringLiteral("P")), 50);

    const auto pdf = testsupport::pdfOf(ReportExportService::exportAnalyticsReportToPdf(
        kAnalyticsBusiness, testsupport::marchPeriod(), report, kAnalyticsGenerated));
    // The PDF is the tightest, at 30, 15 and 15, and its last line must still be the footer.
    EXPECT_EQ(counts(pdf.lines, QStringLiteral("D")), 30);
    EXPECT_EQ(counts(pdf.lines, QStringLiteral("I")), 15);
    EXPECT_EQ(counts(pdf.lines, QStringLiteral("P")), 15);
    EXPECT_EQ(pdf.lines.last(), QStringLiteral("Generated Apr 2, 2025 14:45"));
}

// The formats disagree on purpose-built bad input. Without kpis, CSV and workbook print zeros
// while the PDF refuses; a list in its place gives zeros and no failure. Text as revenue or as a
// trend's sales fails all three, but text as the waste amount fails only workbook and PDF, since
// the CSV copies it through as "1".
TEST(AnalyticsReportExport, KpisAloneMissingOrOfTheWrongKindFollowEachFormatsRule)
{
    // Per format: "" made, otherwise the failure.
    const struct {
        const char* name;
        const char* report;
        const char* spreadsheetFailure;
        const char* csvFailure;
        const char* pdfFailure;
        // Null where the CSV is expected to fail, as there is no ending to compare.
        const char* csvLastLines; // how the CSV ends when it is made
    } rows[] = {
        {"kpis alone", R"({"kpis": {"totalOrders": 3}})", "", "", "", "Projected Next 7 Days,0\r\n"},
        {"no kpis", R"({"healthScore": 5})", "", "", "ReportDataIncompleteException: missing or invalid \"kpis\"",
         "Health Score,5\r\nProjected Next 7 Days,0\r\n"},
        {"kpis not a map", R"({"kpis": [1]})", "", "", "", "Health Score,0\r\nProjected Next 7 Days,0\r\n"},
        {"top products only", R"({"kpis": {}, "topProducts": [{"productName": "Tea", "quantitySold": "abc"}]})", "", "", "",
         "Projected Next 7 Days,0\r\n\r\n" REPORT_CSV_SECTION("6. TOP PRODUCTS") "\r\nProduct,Qty Sold,Revenue\r\nTea,abc,0"},
        {"revenue as text", R"({"kpis": {"totalRevenue": "1"}})", "totalRevenue is not a number", "totalRevenue is not a number",
         "totalRevenue is not a number", nullptr},
        {"waste amount as text", R"({"kpis": {"totalWasteAmount": "1"}})", "totalWasteAmount is not a number", "",
         "totalWasteAmount is not a number",
         "Waste Amount,1\r\nWaste Qty,0\r\nTotal Customers,0\r\nHealth Score,0\r\nProjected Next 7 Days,0\r\n"},
        {"a trend's sales as text", R"({"kpis": {}, "trends": [{"date": "d", "sales": "1"}]})", "sales is not a number",
         "sales is not a number", "sales is not a number", nullptr},
    };
    for (const auto& row : rows) {
        const jsonio::Object report = boost::json::parse(row.report).as_object();
        const auto csvBytes =
            ReportExportService::exportAnalyticsReportToCsv(kAnalyticsBusiness, testsupport::marchPeriod(), report);
        // An empty expected text also matches a null QString, because Qt treats the two as equal
        // when comparing.
        EXPECT_EQ(csvBytes.failure, QString::fromUtf8(row.csvFailure)) << row.name;
        // The guard skips the rows that expect a failure. The endings also show that empty
        // sections are left out: with kpis alone, the CSV stops after the key figures.
        if (row.csvLastLines) {
            EXPECT_TRUE(csvBytes.bytes.endsWith(row.csvLastLines)) << row.name << ": " << csvBytes.bytes.right(120).toStdString();
        }
        const auto book =
            ReportExportService::exportAnalyticsReportToExcel(kAnalyticsBusiness, testsupport::marchPeriod(), report);
        EXPECT_EQ(book.failure, QString::fromUtf8(row.spreadsheetFailure)) << row.name;
        const auto built = ReportExportService::exportAnalyticsReportToPdf(kAnalyticsBusiness, testsupport::marchPeriod(), report,
                                                                           kAnalyticsGenerated);
        EXPECT_EQ(built.failure, QString::fromUtf8(row.pdfFailure)) << row.name;
    }
    // A text quantity that is not a number is 0 on the workbook's list sheet; a whole-number text is that number.
    jsonio::Object report = analyticsFixture();
    // Appended after Tea, the new product lands in row 4: the heading is in row 1, the column
    // names in row 2 and Tea in row 3. The CSV would print "abc" unchanged, as the "top products
    // only" row above shows.
    report["topProducts"].as_array().push_back(boost::json::object{{"productName", "X"}, {"quantitySold", "abc"}});
    const auto probe = testsupport::probeXlsxBytes(
        ReportExportService::exportAnalyticsReportToExcel(kAnalyticsBusiness, testsupport::marchPeriod(), report).bytes);
    ASSERT_FALSE(probe.is_null());
    EXPECT_EQ(testsupport::probedCell(probe, "Top Products", "B4")->at("value"), 0);
    // With only top products besides the key figures the workbook still has both sheets and the
    // Summary ends with the key figures.
    const auto onlyTop = testsupport::probeXlsxBytes(
        ReportExportService::exportAnalyticsReportToExcel(
            kAnalyticsBusiness, testsupport::marchPeriod(),
            boost::json::parse(R"({"kpis": {}, "topProducts": [{"productName": "Tea"}]})").as_object())
            .bytes);
    ASSERT_FALSE(onlyTop.is_null());
    EXPECT_EQ(onlyTop.at("sheets"), boost::json::parse(R"(["Summary","Top Products"])"));
    // B16 holds the eleventh and last key figure, so a heading written for an empty section would
    // put another cell after it.
    EXPECT_EQ(onlyTop.at("cells").at("Summary").as_array().back().at("ref"), "B16");
}

} // namespace
