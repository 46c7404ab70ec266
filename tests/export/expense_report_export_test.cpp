/*
 * Runs small JSON expense reports through the CSV, Excel and PDF exporters and checks the output:
 * bytes for CSV, cells read back from the workbook, text lines read back from the PDF. The first
 * three tests share one fixture, so the same figures can be compared across formats. The last test
 * walks a table of incomplete reports, where CSV and workbook succeed or fail together while the
 * PDF follows a stricter rule.
 */
#include "report_export_fixture.h"
#include "report_period.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

namespace {

// The figures each cover a case: 1234.5 must end as 1235, 0.4 as 0, and "12" as 0 because a text
// amount is not parsed. "=cmd" would start a formula in a sheet, and expensesList must leave no
// trace in the output.
constexpr char kExpenseReport[] = R"({
  "totalExpenses": 1234.5,
  "expensesByCategory": {"RENT": 50000, "UTILITIES": 0.4, "=cmd": 10, "MISC": "12"},
  "expensesList": [{"title": "never exported", "amount": 77777}]
})";

// The comma forces quoting in the CSV, and the accented letter shows that its bytes are UTF-8.
const QString kExpenseBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");
// Only the PDF export takes this time; passing it in keeps the footer line the same on every run.
const QDateTime kExpenseGenerated(QDate(2025, 4, 2), QTime(23, 59));

jsonio::Object expenseFixture()
{
    return boost::json::parse(kExpenseReport).as_object();
}

TEST(ExpenseReportExport, CsvMatchesTheGoldenBytes)
{
    const auto bytes =
        ReportExportService::exportExpenseReportToCsv(kExpenseBusiness, testsupport::marchPeriod(), expenseFixture());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    // Comparing whole bytes also fixes the category order, which is that of the JSON and not
    // alphabetical. The quote put before =cmd keeps a spreadsheet from reading it as a formula;
    // the workbook needs none, as its cell is typed as a string.
    EXPECT_EQ(bytes.bytes,
              testsupport::crlfJoined({
                  "Expense Report,\"Caf\xc3\xa9 Nour, Lahore\"",
                  "Period,\"Mar 1, 2025 \xe2\x80\x93 Mar 31, 2025\"",
                  "",
                  REPORT_CSV_SECTION("1. SUMMARY"),
                  "Metric,Value",
                  "Total Expenses,1235",
                  "",
                  REPORT_CSV_SECTION("2. BY CATEGORY"),
                  "Category,Amount",
                  "RENT,50000",
                  "UTILITIES,0",
                  "'=cmd,10",
                  "MISC,0",
              }));
}

TEST(ExpenseReportExport, WorkbookHoldsItsLabelsAndItsAmountsAsTextOnOneSheet)
{
    const auto bytes =
        ReportExportService::exportExpenseReportToExcel(kExpenseBusiness, testsupport::marchPeriod(), expenseFixture());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    QString error;
    const auto probe = testsupport::probeXlsxBytes(bytes.bytes, &error);
    // Stops here on an unreadable workbook, because at() throws on a null value and would hide the
    // probe's error text.
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary"])"));
    EXPECT_EQ(probe.at("merges").at("Summary"), boost::json::parse(R"(["A1:E1","A4:E4","A8:E8"])"));
    // Amounts are numbers a sheet can sum; the labels, and a code that reads as a formula, text.
    testsupport::expectCells(probe, {
                                        {"Summary", "A1", "s", "Expense Report \u2013 Caf\u00e9 Nour, Lahore"},
                                        {"Summary", "A2", "s", "Period: Mar 1, 2025 \u2013 Mar 31, 2025"},
                                        {"Summary", "A4", "s", "1. SUMMARY"},
                                        {"Summary", "B5", "s", "Value"},
                                        {"Summary", "A6", "s", "Total Expenses"},
                                        {"Summary", "B6", "s", "1235"},
                                        {"Summary", "A8", "s", "2. BY CATEGORY"},
                                        {"Summary", "A9", "s", "Category"},
                                        {"Summary", "A10", "s", "RENT"},
                                        {"Summary", "B10", "s", "50000"},
                                        {"Summary", "B11", "s", "0"},
                                        {"Summary", "A12", "s", "=cmd"},
                                        {"Summary", "B13", "s", "0"},
                                    });
    // Title, period and two section headings give 4 cells; two header rows, the total and four
    // categories give 7 rows of 2, so 4 + 14 = 18.
    EXPECT_EQ(probe.at("cells").at("Summary").as_array().size(), 18u); // no list of single expenses
    EXPECT_EQ(testsupport::probedCell(probe, "Summary", "A8")->at("fill"), "FFEEEEEE");
    EXPECT_EQ(testsupport::probedCell(probe, "Summary", "A9")->at("color"), "FFFFFFFF");
}

TEST(ExpenseReportExport, PdfReadsBackWithTheCategoryTableHeadedTypeAndAmount)
{
    const auto built = ReportExportService::exportExpenseReportToPdf(kExpenseBusiness, testsupport::marchPeriod(),
                                                                     expenseFixture(), kExpenseGenerated);
    ASSERT_TRUE(built.document.has_value()) << built.failure.toStdString();
    const auto pdf = testsupport::pdfOf(built);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.text(),
              testsupport::joinedLines({
                  QStringLiteral("Expense Report"),
                  kExpenseBusiness,
                  QStringLiteral("Period: Mar 1, 2025 \u2013 Mar 31, 2025"),
                  QStringLiteral("Summary"),
                  QStringLiteral("Total Expenses 1235"),
                  QStringLiteral("By Category"),
                  QStringLiteral("Type Amount"),
                  QStringLiteral("RENT 50000"),
                  QStringLiteral("UTILITIES 0"),
                  QStringLiteral("=cmd 10"),
                  QStringLiteral("MISC 0"),
                  QStringLiteral("Generated Apr 2, 2025 23:59"),
              }));
}

TEST(ExpenseReportExport, ATotalAloneAndAMissingOrWrongTotalFollowEachFormatsRule)
{
    // CSV and workbook read a missing total as 0 but fail on a text one; the PDF refuses both,
    // with a different message for each. Categories that are absent or not a map drop the whole
    // section in all three formats.
    const struct {
        const char* name;
        const char* report;
        const char* csv; // null: the CSV and workbook fail
        int sheetRows;
        const char* pdfFailure;
        bool pdfHasCategories;
    } rows[] = {
        {"the total alone", R"({"totalExpenses": 10})", "Metric,Value\r\nTotal Expenses,10", 6, "", false},
        {"categories not a map", R"({"totalExpenses": 10, "expensesByCategory": [1, 2]})", "Metric,Value\r\nTotal Expenses,10", 6,
         "", false},
        {"no total", R"({"expensesByCategory": {"RENT": 5}})", "Total Expenses,0\r\n\r\n", 10,
         "ReportDataIncompleteException: missing or invalid \"totalExpenses\"", false},
        {"a text total", R"({"totalExpenses": "10", "expensesByCategory": {"RENT": 5}})", nullptr, 0,
         "totalExpenses is not a number", false},
    };
    for (const auto& row : rows) {
        const jsonio::Object report = boost::json::parse(row.report).as_object();
        const auto csvBytes = ReportExportService::exportExpenseReportToCsv(kExpenseBusiness, testsupport::marchPeriod(), report);
        const auto book = ReportExportService::exportExpenseReportToExcel(kExpenseBusiness, testsupport::marchPeriod(), report);
        if (row.csv) {
            ASSERT_TRUE(csvBytes.ok() && book.ok()) << row.name;
            // With 6 rows the total must be the very end, which proves that no category section
            // follows. With 10 rows a blank line and the section come after it, so the text is
            // only searched for.
            EXPECT_TRUE(row.sheetRows == 6 ? csvBytes.bytes.endsWith(row.csv) : csvBytes.bytes.contains(row.csv)) << row.name;
            // No CRLF follows the last line, hence the + 1: title, period, blank, section, header
            // and total are 6 lines with 5 breaks.
            EXPECT_EQ(csvBytes.bytes.count("\r\n") + 1, row.sheetRows) << row.name;
            const auto probe = testsupport::probeXlsxBytes(book.bytes);
            ASSERT_FALSE(probe.is_null()) << row.name;
            const auto& cells = probe.at("cells").at("Summary").as_array();
            // Blank lines use up a sheet row too, so the last cell's row number equals the CSV
            // line count.
            EXPECT_EQ(cells.back().at("ref").as_string().ends_with(std::to_string(row.sheetRows)), true) << row.name;
        } else {
            EXPECT_FALSE(csvBytes.ok()) << row.name;
            EXPECT_FALSE(book.ok()) << row.name;
        }
        const auto built = ReportExportService::exportExpenseReportToPdf(kExpenseBusiness, testsupport::marchPeriod(), report,
                                                                         kExpenseGenerated);
        EXPECT_EQ(built.failure, QString::fromUtf8(row.pdfFailure)) << row.name;
        if (built.document) {
            EXPECT_EQ(testsupport::pdfOf(built).lines.contains(QStringLiteral("By Category")), row.pdfHasCategories) << row.name;
        }
    }
}

} // namespace
