/*
 * Runs one product-sales payload through the CSV, Excel and PDF exports of ReportExportService and
 * checks what a reader of each result would find. Each test parses its own copy of the payload,
 * and some edit that copy before exporting. CSV bytes are compared directly, while workbooks and
 * PDFs are first read back through the testsupport helpers. The formats apply different rules to
 * the same input: whether the sold count keeps its fraction, which bad values are refused and how
 * many products are listed. A changed rule in one format therefore moves that format's
 * expectations alone.
 */
#include "report_export_fixture.h"
#include "report_period.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

namespace {

// The values 1234.5 and 900.5 pin the rounding of halves: they must come out as 1235 and 901,
// where rounding to even would give 1234 and 900. The first quantity is text, the second item has
// no quantity, and the third entry is not an object yet still produces a row.
constexpr char kProductReport[] = R"J({
  "totalProductsSold": 12.7, "totalRevenue": 1234.5,
  "topProducts": [
    {"productName": "+SUM(A1)", "quantitySold": "7", "totalRevenue": 900.5},
    {"productName": "Biryani", "totalRevenue": 99.49},
    "junk"
  ]
})J";

// The comma forces quotes around this field in CSV, and the accented letter becomes the two UTF-8
// bytes c3 a9 there.
const QString kProductBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");
const QDateTime kProductGenerated(QDate(2025, 4, 2), QTime(8, 30));

jsonio::Object productFixture()
{
    // Parsing again on each call lets a test edit its object without changing what another test
    // sees.
    return boost::json::parse(kProductReport).as_object();
}

TEST(ProductReportExport, CsvMatchesTheGoldenBytes)
{
    const auto bytes =
        ReportExportService::exportProductReportToCsv(kProductBusiness, testsupport::marchPeriod(), productFixture());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    // The apostrophe before +SUM(A1) keeps a spreadsheet from evaluating the field as a formula.
    // CSV keeps the count as 12.7 but rounds money to whole units, and the entry that is not an
    // object becomes an empty name with two zeros.
    EXPECT_EQ(bytes.bytes,
              testsupport::crlfJoined({
                  "Product Report,\"Caf\xc3\xa9 Nour, Lahore\"",
                  "Period,\"Mar 1, 2025 \xe2\x80\x93 Mar 31, 2025\"",
                  "",
                  REPORT_CSV_SECTION("1. SUMMARY"),
                  "Metric,Value",
                  "Products Sold,12.7",
                  "Total Revenue,1235",
                  "",
                  REPORT_CSV_SECTION("2. TOP PRODUCTS"),
                  "Product,Qty Sold,Revenue",
                  "'+SUM(A1),7,901",
                  "Biryani,0,99",
                  ",0,0",
              }));
}

TEST(ProductReportExport, WorkbookReadsBackWithItsSheetsAndCellKinds)
{
    const auto bytes =
        ReportExportService::exportProductReportToExcel(kProductBusiness, testsupport::marchPeriod(), productFixture());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    QString error;
    const auto probe = testsupport::probeXlsxBytes(bytes.bytes, &error);
    // The at() lookups below need an object and would throw on a null probe, so the test stops
    // here.
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary","Top Products"])"));
    EXPECT_EQ(probe.at("active"), "Summary");
    EXPECT_EQ(probe.at("merges").at("Summary"), boost::json::parse(R"(["A1:E1","A4:E4"])"));
    EXPECT_EQ(probe.at("merges").at("Top Products"), boost::json::parse(R"(["A1:C1"])"));
    // The value is typed, so the text "1235" does not equal the number 1235. Counts are numeric
    // cells, with 12.7 cut to 12, whereas rounded money is stored as text. Products start at row
    // 3, below the heading and the column heads, so B4 is Biryani's missing quantity. The +SUM(A1)
    // name gets no apostrophe here because its cell is a string.
    const struct {
        const char* sheet;
        const char* ref;
        const char* type;
        boost::json::value value;
    } rows[] = {
        {"Summary", "A1", "s", "Product Report \u2013 Caf\u00e9 Nour, Lahore"},
        {"Summary", "A2", "s", "Period: Mar 1, 2025 \u2013 Mar 31, 2025"},
        {"Summary", "A4", "s", "1. SUMMARY"},
        {"Summary", "A6", "s", "Products Sold"},
        {"Summary", "B6", "n", 12},
        {"Summary", "A7", "s", "Total Revenue"},
        {"Summary", "B7", "s", "1235"},
        {"Top Products", "A1", "s", "2. TOP PRODUCTS"},
        {"Top Products", "B2", "s", "Qty Sold"},
        {"Top Products", "A3", "s", "+SUM(A1)"},
        {"Top Products", "B3", "n", 7},
        {"Top Products", "C3", "s", "901"},
        {"Top Products", "B4", "n", 0},
        {"Top Products", "C5", "s", "0"},
    };
    for (const auto& row : rows) {
        const auto* cell = testsupport::probedCell(probe, row.sheet, row.ref);
        ASSERT_NE(cell, nullptr) << row.sheet << " " << row.ref;
        EXPECT_EQ(cell->at("type"), row.type) << row.sheet << " " << row.ref;
        EXPECT_EQ(cell->at("value"), row.value) << row.sheet << " " << row.ref;
    }
    EXPECT_EQ(testsupport::probedCell(probe, "Top Products", "A1")->at("size"), 14.0);
    EXPECT_EQ(testsupport::probedCell(probe, "Top Products", "A2")->at("fill"), "FF455A64");
}

TEST(ProductReportExport, PdfReadsBackWithItsSummaryTopProductsAndFooter)
{
    const auto built = ReportExportService::exportProductReportToPdf(kProductBusiness, testsupport::marchPeriod(),
                                                                     productFixture(), kProductGenerated);
    ASSERT_TRUE(built.document.has_value()) << built.failure.toStdString();
    const auto pdf = testsupport::pdfOf(built);
    EXPECT_EQ(pdf.pages, 1);
    // The count is cut to 12 as in the workbook. An empty product name adds no text, so the last
    // product line reads just "0 0".
    EXPECT_EQ(pdf.text(),
              testsupport::joinedLines({
                  QStringLiteral("Product Report"),
                  kProductBusiness,
                  QStringLiteral("Period: Mar 1, 2025 \u2013 Mar 31, 2025"),
                  QStringLiteral("Summary"),
                  QStringLiteral("Products Sold 12"),
                  QStringLiteral("Total Revenue 1235"),
                  QStringLiteral("Top Products"),
                  QStringLiteral("Product Qty Revenue"),
                  QStringLiteral("+SUM(A1) 7 901"),
                  QStringLiteral("Biryani 0 99"),
                  QStringLiteral("0 0"),
                  QStringLiteral("Generated Apr 2, 2025 08:30"),
              }));
}

// A head count sent as text passes in CSV but is refused by the other two, although an item's text
// quantity "7" is accepted. A missing or null count becomes 0 in CSV, does not stop the workbook,
// and fails the PDF. Revenue sent as text fails in each format, in the head or in an item.
TEST(ProductReportExport, EachFormatReadsTheHeadFigureByItsOwnRule)
{
    // Per format: the line or failure expected ("" when the format must fail with `failure`).
    const struct {
        const char* name;
        std::function<void(jsonio::Object&)> change;
        // A null csvLine means the CSV export must fail. An empty excelFailure or pdfFailure means
        // that format must succeed.
        const char* csvLine;
        const char* excelFailure;
        const char* pdfFailure;
    } rows[] = {
        {"count as text", [](jsonio::Object& r) { r["totalProductsSold"] = "12"; }, "Products Sold,12",
         "totalProductsSold is not a number", "totalProductsSold is not a number"},
        {"count missing", [](jsonio::Object& r) { r.erase("totalProductsSold"); }, "Products Sold,0", "",
         "ReportDataIncompleteException: missing or invalid \"totalProductsSold\""},
        {"count null", [](jsonio::Object& r) { r["totalProductsSold"] = nullptr; }, "Products Sold,0", "",
         "ReportDataIncompleteException: missing or invalid \"totalProductsSold\""},
        {"revenue as text fails all", [](jsonio::Object& r) { r["totalRevenue"] = "1"; }, nullptr, "totalRevenue is not a number",
         "totalRevenue is not a number"},
        {"an item's revenue as text fails all",
         [](jsonio::Object& r) { r["topProducts"].as_array()[1].as_object()["totalRevenue"] = "1"; }, nullptr,
         "totalRevenue is not a number", "totalRevenue is not a number"},
    };
    for (const auto& row : rows) {
        jsonio::Object report = productFixture();
        row.change(report);
        const auto csvBytes = ReportExportService::exportProductReportToCsv(kProductBusiness, testsupport::marchPeriod(), report);
        if (row.csvLine) {
            ASSERT_TRUE(csvBytes.ok()) << row.name;
            // Line breaks on both sides demand a whole row, so "Products Sold,12" cannot match
            // "Products Sold,12.7".
            EXPECT_TRUE(csvBytes.bytes.contains(QByteArray("\r\n") + row.csvLine + "\r\n")) << row.name;
        } else {
            EXPECT_FALSE(csvBytes.ok()) << row.name;
        }
        const auto book = ReportExportService::exportProductReportToExcel(kProductBusiness, testsupport::marchPeriod(), report);
        EXPECT_EQ(book.failure, QString::fromUtf8(row.excelFailure)) << row.name;
        const auto built = ReportExportService::exportProductReportToPdf(kProductBusiness, testsupport::marchPeriod(), report,
                                                                         kProductGenerated);
        EXPECT_EQ(built.failure, QString::fromUtf8(row.pdfFailure)) << row.name;
        EXPECT_EQ(built.document.has_value(), built.failure.isEmpty()) << row.name;
    }
}

TEST(ProductReportExport, TopProductsAreCappedPerFormatAndAnEmptyListLeavesOnlyTheSummary)
{
    jsonio::Object report = productFixture();
    boost::json::array many;
    for (int i = 0; i < 80; ++i)
        many.push_back(boost::json::object{{"productName", "P" + std::to_string(i)}, {"quantitySold", 1}, {"totalRevenue", 10}});
    report["topProducts"] = many;
    const auto csvBytes = ReportExportService::exportProductReportToCsv(kProductBusiness, testsupport::marchPeriod(), report);
    EXPECT_EQ(QString::fromUtf8(csvBytes.bytes).count(QRegularExpression(QStringLiteral("\r\nP\\d+,"))), 80);
    const auto probe = testsupport::probeXlsxBytes(
        ReportExportService::exportProductReportToExcel(kProductBusiness, testsupport::marchPeriod(), report).bytes);
    ASSERT_FALSE(probe.is_null());
    // One heading cell, three column heads and three cells for each of 50 products make 154, so
    // the workbook stops at 50 of the 80. CSV above lists them all, and the PDF below stops at 15.
    EXPECT_EQ(probe.at("cells").at("Top Products").as_array().size(), 1u + 3u + 50u * 3u);
    const auto pdf = testsupport::pdfOf(
        ReportExportService::exportProductReportToPdf(kProductBusiness, testsupport::marchPeriod(), report, kProductGenerated));
    EXPECT_EQ(pdf.lines.filter(QRegularExpression(QStringLiteral("^P\\d+ 1 10$"))).size(), 15);

    report["topProducts"] = boost::json::array();
    const auto bare = ReportExportService::exportProductReportToCsv(kProductBusiness, testsupport::marchPeriod(), report);
    EXPECT_EQ(bare.bytes.count("\r\n"), 6); // seven rows, none after "Total Revenue"
    EXPECT_TRUE(bare.bytes.endsWith("Total Revenue,1235"));
    const auto single = testsupport::probeXlsxBytes(
        ReportExportService::exportProductReportToExcel(kProductBusiness, testsupport::marchPeriod(), report).bytes);
    ASSERT_FALSE(single.is_null());
    EXPECT_EQ(single.at("sheets"), boost::json::parse(R"(["Summary"])"));
    const auto summaryOnly = testsupport::pdfOf(
        ReportExportService::exportProductReportToPdf(kProductBusiness, testsupport::marchPeriod(), report, kProductGenerated));
    // The "Generated" line closes the PDF, which puts the total last but one.
    EXPECT_EQ(summaryOnly.lines.value(summaryOnly.lines.size() - 2), QStringLiteral("Total Revenue 1235"));
}

} // namespace
