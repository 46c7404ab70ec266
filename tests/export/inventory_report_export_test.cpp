/*
 * Exports an inventory report as CSV, workbook and PDF and compares the two summary figures in
 * each. The first test uses a complete report and checks the full output, so the history entries
 * must not appear anywhere. The second feeds damaged summaries to all three exporters, because
 * each reads them by its own rule: the CSV keeps values as received, the workbook wants numbers
 * but forgives a missing summary, and the PDF forgives neither.
 */
#include "report_export_fixture.h"
#include "report_period.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

namespace {

// The negative change shows that the sign survives in each format; the history is there only to
// prove that it is left out.
constexpr char kInventoryReport[] = R"({
  "summary": {"totalRecords": 42, "totalQuantityChange": -17},
  "history": [{"productName": "Rice", "quantityChange": -5}, {"productName": "Oil", "quantityChange": 3}]
})";

const QString kInventoryBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");
// One minute past midnight must print as 00:01 on the same day.
const QDateTime kInventoryGenerated(QDate(2025, 4, 2), QTime(0, 1));

TEST(InventoryReportExport, CsvWorkbookAndPdfCarryTheSummaryOnly)
{
    const jsonio::Object report = boost::json::parse(kInventoryReport).as_object();
    const auto csvBytes = ReportExportService::exportInventoryReportToCsv(kInventoryBusiness, testsupport::marchPeriod(), report);
    ASSERT_TRUE(csvBytes.ok());
    EXPECT_EQ(csvBytes.bytes,
              testsupport::crlfJoined({
                  "Inventory Report,\"Caf\xc3\xa9 Nour, Lahore\"",
                  "Period,\"Mar 1, 2025 \xe2\x80\x93 Mar 31, 2025\"",
                  "",
                  REPORT_CSV_SECTION("1. SUMMARY"),
                  "Metric,Value",
                  "Records,42",
                  "Total Qty Change,-17",
              }));

    const auto book = ReportExportService::exportInventoryReportToExcel(kInventoryBusiness, testsupport::marchPeriod(), report);
    ASSERT_TRUE(book.ok()) << book.failure.toStdString();
    const auto probe = testsupport::probeXlsxBytes(book.bytes);
    ASSERT_FALSE(probe.is_null());
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary"])"));
    EXPECT_EQ(probe.at("merges").at("Summary"), boost::json::parse(R"(["A1:E1","A4:E4"])"));
    // Values are JSON values so that one table can hold text and numbers. The figures must be of
    // type "n", unlike the expense workbook, where amounts are expected as "s".
    const struct {
        const char* ref;
        const char* type;
        boost::json::value value;
    } cells[] = {
        {"A1", "s", "Inventory Report \u2013 Caf\u00e9 Nour, Lahore"},
        {"A2", "s", "Period: Mar 1, 2025 \u2013 Mar 31, 2025"},
        {"A4", "s", "1. SUMMARY"},
        {"A6", "s", "Records"},
        {"B6", "n", 42},
        {"A7", "s", "Total Qty Change"},
        {"B7", "n", -17},
    };
    for (const auto& cell : cells) {
        const auto* read = testsupport::probedCell(probe, "Summary", cell.ref);
        // Stops on a missing cell, because the next lines follow the pointer.
        ASSERT_NE(read, nullptr) << cell.ref;
        EXPECT_EQ(read->at("type"), cell.type) << cell.ref;
        EXPECT_EQ(read->at("value"), cell.value) << cell.ref;
    }
    // Title, period and section heading are 3 cells; the header row and two figures are 3 rows of
    // 2, so 3 + 6 = 9.
    EXPECT_EQ(probe.at("cells").at("Summary").as_array().size(), 9u);
    EXPECT_EQ(testsupport::probedCell(probe, "Summary", "A2")->at("color"), "FF455A64");

    const auto built = ReportExportService::exportInventoryReportToPdf(kInventoryBusiness, testsupport::marchPeriod(), report,
                                                                       kInventoryGenerated);
    const auto pdf = testsupport::pdfOf(built);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.text(),
              testsupport::joinedLines({
                  QStringLiteral("Inventory Report"),
                  kInventoryBusiness,
                  QStringLiteral("Period: Mar 1, 2025 \u2013 Mar 31, 2025"),
                  QStringLiteral("Summary"),
                  QStringLiteral("Records 42"),
                  QStringLiteral("Total Qty Change -17"),
                  QStringLiteral("Generated Apr 2, 2025 00:01"),
              }));
}

TEST(InventoryReportExport, EachFormatReadsTheSummaryByItsOwnRule)
{
    // csv: the two value cells; excel and pdf: the two values, or the failure.
    const struct {
        const char* name;
        const char* report;
        const char* csvRecords;
        const char* csvChange;
        const char* excel; // "42 -17" or the failure
        const char* pdf;
    } rows[] = {
        {"a fraction", R"({"summary": {"totalRecords": 12.9, "totalQuantityChange": -2.5}})", "12.9", "-2.5", "12 -2", "12 -2"},
        {"a summary that is a list", R"({"summary": [1, 2]})", "0", "0", "0 0", "0 0"},
        {"no summary", R"({"history": []})", "0", "0", "0 0", "ReportDataIncompleteException: missing or invalid \"summary\""},
        {"a null summary", R"({"summary": null})", "0", "0", "0 0",
         "ReportDataIncompleteException: missing or invalid \"summary\""},
        {"a text total", R"({"summary": {"totalRecords": "5"}})", "5", "0", "totalRecords is not a number",
         "totalRecords is not a number"},
    };
    for (const auto& row : rows) {
        const jsonio::Object report = boost::json::parse(row.report).as_object();
        const auto csvBytes =
            ReportExportService::exportInventoryReportToCsv(kInventoryBusiness, testsupport::marchPeriod(), report);
        // Matching the end also proves that the change is the last line, with no line break after
        // it.
        EXPECT_TRUE(csvBytes.bytes.endsWith(QByteArray("Records,") + row.csvRecords + "\r\nTotal Qty Change," + row.csvChange))
            << row.name;

        const auto book =
            ReportExportService::exportInventoryReportToExcel(kInventoryBusiness, testsupport::marchPeriod(), report);
        // Starts as the failure text and is replaced only on success, so one comparison covers
        // both outcomes. The PDF check below works the same way.
        QString excel = book.failure;
        if (book.ok()) {
            const auto probe = testsupport::probeXlsxBytes(book.bytes);
            ASSERT_FALSE(probe.is_null()) << row.name;
            // to_number throws when the value does not fit exactly, so a cell holding 12.9 would
            // not pass as 12 here.
            excel = QString::number(testsupport::probedCell(probe, "Summary", "B6")->at("value").to_number<int64_t>()) + u' '
                + QString::number(testsupport::probedCell(probe, "Summary", "B7")->at("value").to_number<int64_t>());
        }
        EXPECT_EQ(excel, QString::fromUtf8(row.excel)) << row.name;

        const auto built = ReportExportService::exportInventoryReportToPdf(kInventoryBusiness, testsupport::marchPeriod(), report,
                                                                           kInventoryGenerated);
        QString pdf = built.failure;
        if (built.document) {
            const QStringList lines = testsupport::pdfOf(built).lines;
            pdf = lines.value(4).section(u' ', -1) + u' ' + lines.value(5).section(u' ', -1);
        }
        EXPECT_EQ(pdf, QString::fromUtf8(row.pdf)) << row.name;
    }
}

} // namespace
