/*
 * Exports a report that sets two periods side by side to CSV, Excel and PDF and compares the
 * results with fixed texts. The golden tests share one JSON fixture with figures that need
 * rounding, a missing change entry and a figure of the wrong kind. CSV is compared byte for byte,
 * the workbook is probed cell by cell, and the PDF is built, rendered and read back as lines.
 * Further tests alter the fixture to see which formats refuse it, and export an empty report. The
 * exporters take the current period before the compare period, so swapping the two would still
 * compile.
 */
#include "app/core/export/report_export_service.h"

#include "pdf_text.h"
#include "report_period.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sales 1234.5 against 1000, orders 12 against 15, no change entry for profit (whose figures
// differ, so its change has no percent: a dash, never "+0.0%"), and an expense figure sent as
// text, which reads 0.
constexpr char kComparativeReport[] = R"({
  "currentPeriod": {"totalSales": 1234.5, "totalOrders": 12.9, "totalExpenses": "1500", "totalProfit": -300.5},
  "comparePeriod": {"totalSales": 1000, "totalOrders": 15, "totalExpenses": 800, "totalProfit": 200},
  "deltas": {
    "totalSales": {"delta": 234.5, "percentChange": 23.456},
    "totalOrders": {"delta": -3.7, "percentChange": -20},
    "totalExpenses": {"delta": -800, "percentChange": 0}
  }
})";

// The accented letter shows that the text is written as UTF-8, and the comma forces the CSV writer
// to quote the field.
const QString kComparativeBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");

DateRangeFilter februaryPeriod()
{
    // The range ends in the last second of the 28th, but the exports print its dates without
    // times.
    return {QDateTime(QDate(2025, 2, 1), QTime(0, 0)), QDateTime(QDate(2025, 2, 28), QTime(23, 59, 59)), DateRangeKind::monthly};
}

// Parses anew on each call, so a test may alter its report without touching another's.
jsonio::Object comparativeFixture()
{
    return boost::json::parse(kComparativeReport).as_object();
}

TEST(ComparativeReportExport, CsvMatchesTheGoldenBytes)
{
    const auto bytes = ReportExportService::exportComparativeReportToCsv(kComparativeBusiness, comparativeFixture(),
                                                                         testsupport::marchPeriod(), februaryPeriod());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    // Sales and Profit round to the nearest whole number with halves away from zero, 1234.5 to
    // 1235 and -300.5 to -301, while Orders drops its fraction, 12.9 to 12 and -3.7 to -3.
    // Percents keep one decimal and a sign, so 23.456 reads +23.5%. The business name and the
    // periods contain commas and are therefore quoted. Lines end in CRLF, except the last, which
    // has no line break.
    EXPECT_EQ(bytes.bytes,
              QByteArray("Comparative Analysis Report,\"Caf\xc3\xa9 Nour, Lahore\"\r\n"
                         "Current,\"Mar 1, 2025 \xe2\x80\x93 Mar 31, 2025\"\r\n"
                         "Compare,\"Feb 1, 2025 \xe2\x80\x93 Feb 28, 2025\"\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 1. CURRENT VS COMPARE \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Metric,Current,Compare,Change %\r\n"
                         "Sales,1235,1000,+23.5%\r\n"
                         "Orders,12,15,-20.0%\r\n"
                         "Expenses,0,800,+0.0%\r\n"
                         "Profit,-301,200,\xe2\x80\x94\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 2. DELTAS \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Metric,Delta,Change %\r\n"
                         "Sales,235,+23.5%\r\n"
                         "Orders,-3,-20.0%\r\n"
                         "Expenses,-800,+0.0%\r\n"
                         "Profit,0,\xe2\x80\x94"));
}

TEST(ComparativeReportExport, WorkbookHoldsOneSummarySheetWithItsFiguresAsTexts)
{
    const auto bytes = ReportExportService::exportComparativeReportToExcel(kComparativeBusiness, comparativeFixture(),
                                                                           testsupport::marchPeriod(), februaryPeriod());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    QString error;
    const auto probe = testsupport::probeXlsxBytes(bytes.bytes, &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary"])"));
    EXPECT_EQ(probe.at("active"), "Summary");
    // Arrays compare in order, and this one is in plain text order: "A12:E12" comes before "A1:E1"
    // because "2" sorts before ":".
    EXPECT_EQ(probe.at("merges").at("Summary"), boost::json::parse(R"(["A12:E12","A1:E1","A5:E5"])"));

    // Rows 1 to 3 hold the head, 5 and 12 the section titles, 6 and 13 the column heads, 7 to 10
    // and 14 to 17 the figures. B15 is thus the Orders delta, -3.7 cut to -3.
    const struct {
        const char* ref;
        const char* value; // a number cell's value in its text form
        bool bold;
        const char* type; // "s" text, "n" number
    } cells[] = {
        {"A1", "Comparative Analysis Report \u2013 Caf\u00e9 Nour, Lahore", true, "s"},
        {"A2", "Current: Mar 1, 2025 \u2013 Mar 31, 2025", false, "s"},
        {"A3", "Compare: Feb 1, 2025 \u2013 Feb 28, 2025", false, "s"},
        {"A5", "1. CURRENT VS COMPARE", true, "s"},
        {"D6", "Change %", true, "s"},
        {"B7", "1235", false, "s"},
        {"C8", "15", false, "s"},
        {"D8", "-20.0%", false, "s"},
        {"A12", "2. CHANGE VS COMPARE (DELTAS)", true, "s"},
        {"C13", "Change %", true, "s"},
        {"B15", "-3", false, "s"},
        {"A17", "Profit", false, "s"},
        {"C17", "\u2014", false, "s"},
    };
    for (const auto& cell : cells) {
        const auto* read = testsupport::probedCell(probe, "Summary", cell.ref);
        // Must stop the test here, since the checks below read through the pointer.
        ASSERT_NE(read, nullptr) << cell.ref;
        EXPECT_EQ(read->at("type"), cell.type) << cell.ref;
        if (std::string_view(cell.type) == "n")
            EXPECT_EQ(read->at("value").to_number<int64_t>(), std::stoll(cell.value)) << cell.ref;
        else
            EXPECT_EQ(read->at("value"), cell.value) << cell.ref;
        EXPECT_EQ(read->at("bold").as_bool(), cell.bold) << cell.ref;
    }
    // The total catches stray cells that the table above doesn't name: 3 head lines, a title, 4
    // column heads, 4 rows of 4 cells, a second title, 3 column heads and 4 rows of 3 cells make
    // 40.
    EXPECT_EQ(probe.at("cells").at("Summary").as_array().size(), 3u + 1u + 4u + 4u * 4u + 1u + 3u + 4u * 3u);
}

TEST(ComparativeReportExport, PdfReadsBackWithBothPeriodsAndTables)
{
    // A fixed time makes the closing "Generated" line predictable.
    const QDateTime generated(QDate(2025, 4, 2), QTime(9, 5));
    const auto built = ReportExportService::exportComparativeReportToPdf(kComparativeBusiness, comparativeFixture(),
                                                                         testsupport::marchPeriod(), februaryPeriod(), generated);
    // Exporting only builds the document and can refuse the report; the PDF bytes come from the
    // separate rendering step, which reports its own failure.
    ASSERT_TRUE(built.document.has_value()) << built.failure.toStdString();
    const auto bytes = report_pdf::renderReportPdf(*built.document);
    ASSERT_TRUE(bytes.ok());
    const auto pdf = testsupport::readPdf(bytes.bytes);
    EXPECT_EQ(pdf.pages, 1);
    const QStringList expected = {
        QStringLiteral("Comparative Analysis Report"),
        QStringLiteral("Caf\u00e9 Nour, Lahore"),
        QStringLiteral("Current: Mar 1, 2025 \u2013 Mar 31, 2025"),
        QStringLiteral("Compare: Feb 1, 2025 \u2013 Feb 28, 2025"),
        QStringLiteral("Current vs Compare"),
        QStringLiteral("Metric Current Compare Change %"),
        QStringLiteral("Sales 1235 1000 +23.5%"),
        QStringLiteral("Orders 12 15 -20.0%"),
        QStringLiteral("Expenses 0 800 +0.0%"),
        QStringLiteral("Profit -301 200 \u2014"),
        QStringLiteral("Change vs Compare Period"),
        QStringLiteral("Metric Delta Change %"),
        QStringLiteral("Sales 235 +23.5%"),
        QStringLiteral("Orders -3 -20.0%"),
        QStringLiteral("Expenses -800 +0.0%"),
        QStringLiteral("Profit 0 \u2014"),
        QStringLiteral("Generated Apr 2, 2025 09:05"),
    };
    // Joined into one string so that a failure shows the whole page, and a missing, extra or
    // reordered line is caught as well.
    EXPECT_EQ(pdf.lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// Which formats refuse which reports: only the PDF asks for the current period; a change of the
// wrong kind fails every format; a period figure of the wrong kind never does.
TEST(ComparativeReportExport, FormatsRefuseExactlyTheReportsTheyCannotWrite)
{
    // For the PDF a current period need only be present and not null: the text "x" passes, and the
    // page is drawn. Changes are stricter than period figures. The delta "234" is refused as text,
    // whereas the fixture's expense figure "1500" is accepted and reads 0. A null delta is not
    // refused either.
    const struct {
        const char* name;
        std::function<void(jsonio::Object&)> change;
        bool spreadsheetsWrite;
        const char* pdfFailure; // empty: the page is drawn
    } rows[] = {
        {"no current period", [](jsonio::Object& r) { r.erase("currentPeriod"); }, true,
         "ReportDataIncompleteException: missing or invalid \"currentPeriod\""},
        {"null current period", [](jsonio::Object& r) { r["currentPeriod"] = nullptr; }, true,
         "ReportDataIncompleteException: missing or invalid \"currentPeriod\""},
        {"current period not a map", [](jsonio::Object& r) { r["currentPeriod"] = "x"; }, true, ""},
        {"period figure as a list",
         [](jsonio::Object& r) { r["comparePeriod"].as_object()["totalOrders"] = boost::json::array{1}; }, true, ""},
        {"delta as text", [](jsonio::Object& r) { r["deltas"].as_object()["totalSales"].as_object()["delta"] = "234"; }, false,
         "delta is not a number"},
        {"percent as a map",
         [](jsonio::Object& r) { r["deltas"].as_object()["totalOrders"].as_object()["percentChange"] = boost::json::object{}; },
         false, "percentChange is not a number"},
        {"null delta reads 0", [](jsonio::Object& r) { r["deltas"].as_object()["totalSales"].as_object()["delta"] = nullptr; },
         true, ""},
    };
    for (const auto& row : rows) {
        jsonio::Object report = comparativeFixture();
        row.change(report);
        const auto csvBytes = ReportExportService::exportComparativeReportToCsv(QStringLiteral("B"), report,
                                                                                testsupport::marchPeriod(), februaryPeriod());
        const auto book = ReportExportService::exportComparativeReportToExcel(QStringLiteral("B"), report,
                                                                              testsupport::marchPeriod(), februaryPeriod());
        EXPECT_EQ(csvBytes.ok(), row.spreadsheetsWrite) << row.name;
        EXPECT_EQ(book.ok(), row.spreadsheetsWrite) << row.name;
        EXPECT_EQ(book.bytes.isEmpty(), !row.spreadsheetsWrite) << row.name;
        const auto built = ReportExportService::exportComparativeReportToPdf(
            QStringLiteral("B"), report, testsupport::marchPeriod(), februaryPeriod(), QDateTime());
        EXPECT_EQ(built.failure, QString::fromUtf8(row.pdfFailure)) << row.name;
        // Either a document or a failure text is present, never both and never neither. An empty
        // expected text also matches a null QString, because Qt compares the two as equal.
        EXPECT_EQ(built.document.has_value(), built.failure.isEmpty()) << row.name;
    }
}

TEST(ComparativeReportExport, AnEmptyReportStillWritesAllFourFiguresAsZero)
{
    const auto bytes = ReportExportService::exportComparativeReportToCsv(QStringLiteral("B"), jsonio::Object(),
                                                                         testsupport::marchPeriod(), februaryPeriod());
    ASSERT_TRUE(bytes.ok());
    const QByteArrayList lines = bytes.bytes.split('\n');
    ASSERT_EQ(lines.size(), 17);
    // Splitting at "\n" leaves "\r" on each piece but the last. Unlike the fixture's Profit row, a
    // missing change reads +0.0% here and not a dash, since both period figures are 0 and so don't
    // differ.
    const char* const figureRows[] = {"Sales,0,0,+0.0%\r", "Orders,0,0,+0.0%\r", "Expenses,0,0,+0.0%\r", "Profit,0,0,+0.0%\r",
                                      "Sales,0,+0.0%\r",   "Orders,0,+0.0%\r",   "Expenses,0,+0.0%\r",   "Profit,0,+0.0%"};
    const int firstLines[] = {6, 7, 8, 9, 13, 14, 15, 16};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lines[firstLines[i]], QByteArray(figureRows[i])) << i;
}

} // namespace
