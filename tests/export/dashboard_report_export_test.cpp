/*
 * Runs one dashboard report through the CSV, workbook and PDF exports and checks what a reader of
 * each would find. The CSV is compared as bytes, while the workbook and the PDF are read back
 * through the testsupport helpers. A PDF takes two steps: the export builds a document or a
 * failure text, and renderReportPdf turns the document into bytes. Tests that need other data
 * change their own copy of the fixture or build a report from scratch, so they can run in any
 * order.
 */
#include "app/core/export/report_export_service.h"

#include "pdf_text.h"
#include "report_period.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <functional>

namespace {

// The previous period sends its expenses as text and no profit; the summary's order count has a
// fraction; a sparkline entry and the old average key are junk.
constexpr char kDashboardReport[] = R"({
  "headline": "Sales up 12%, best day Friday",
  "summary": {"totalSales": 12500.5, "totalOrders": 12.7, "averageOrderValue": 1041.7, "totalExpenses": 3000,
              "totalProfit": 9500.5, "totalWasteAmount": 250.5, "totalWasteQuantity": 7},
  "prevPeriod": {"totalSales": 10000, "totalOrders": 15, "averageOrderValue": 666.6, "totalExpenses": "2500"},
  "avgOrderValue": 999,
  "salesByPaymentMethod": {"CASH": 8000.4, "=CARD": 4500},
  "sparklineData": [{"date": "2025-03-01T00:00:00.000Z", "sales": 5000.5}, "junk", {"date": "2025-03-02", "sales": 7500}],
  "topProducts": [{"productName": "Biryani, chicken", "quantitySold": 3.0, "totalRevenue": 900.5},
                  {"productName": "Tea", "quantitySold": "4", "totalRevenue": 99.49}]
})";

// The comma forces quotes around the name in the CSV, and the accented letter shows whether each
// format keeps its text encoding intact.
const QString kDashboardBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");
// A fixed time keeps the PDF footer predictable: it must read "Generated Apr 2, 2025 09:05".
const QDateTime kDashboardGenerated(QDate(2025, 4, 2), QTime(9, 5));

// Parses the text again on every call, so a caller may change the object it gets without touching
// another test's data.
jsonio::Object dashboardFixture()
{
    return boost::json::parse(kDashboardReport).as_object();
}

// A failed export comes back as an empty array, so it shows up in the callers as a content
// mismatch, without its failure text. Tests that care about success itself call the service
// directly.
QByteArray dashboardCsv(const jsonio::Object& report)
{
    const auto bytes = ReportExportService::exportDashboardReportToCsv(kDashboardBusiness, report, testsupport::marchPeriod());
    return bytes.ok() ? bytes.bytes : QByteArray();
}

// Builds, renders and reads back in one go. If no document was built the result holds no text, and
// the callers' checks on the lines fail instead of an empty optional being dereferenced.
testsupport::PdfText dashboardPdf(const jsonio::Object& report)
{
    const auto built = ReportExportService::exportDashboardReportToPdf(kDashboardBusiness, report, testsupport::marchPeriod(),
                                                                       kDashboardGenerated);
    if (!built.document)
        return {};
    return testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes);
}

TEST(DashboardReportExport, CsvMatchesTheGoldenBytes)
{
    // Money is rounded, so 12500.5 gives 12501 and 99.49 gives 99, but the summary's order count
    // and waste amount keep their fractions. The comparison table cuts the same 12.7 orders to 12.
    // Last period's expenses, sent as text, and its absent profit both read 0, whereas a product's
    // quantity is written as sent, "4" or 3.0. The junk trend entry still takes a row, with an
    // empty date and 0. The average comes from the summary's 1041.7, not from the 999 beside it.
    // No line break follows the last row.
    EXPECT_EQ(
        dashboardCsv(dashboardFixture()),
        QByteArray("Dashboard Report,\"Caf\xc3\xa9 Nour, Lahore\"\r\n"
                   "Period,\"Mar 1, 2025 \xe2\x80\x93 Mar 31, 2025\"\r\n"
                   "\r\n"
                   "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 Headline \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                   "\"Sales up 12%, best day Friday\"\r\n"
                   "\r\n"
                   "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 1. SUMMARY \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                   "Metric,Value\r\n"
                   "Total Sales,12501\r\n"
                   "Total Orders,12.7\r\n"
                   "Avg. Order Value,1042\r\n"
                   "Total Expenses,3000\r\n"
                   "Profit,9501\r\n"
                   "Waste Amount,250.5\r\n"
                   "Waste Qty,7\r\n"
                   "\r\n"
                   "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 2. VS LAST PERIOD \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                   "Metric,Current,Last Period\r\n"
                   "Sales,12501,10000\r\n"
                   "Orders,12,15\r\n"
                   "Avg. Order,1042,667\r\n"
                   "Expenses,3000,0\r\n"
                   "Profit,9501,0\r\n"
                   "\r\n"
                   "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 3. SALES BY PAYMENT METHOD \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                   "Type,Amount\r\n"
                   "CASH,8000\r\n"
                   "'=CARD,4500\r\n"
                   "\r\n"
                   "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 4. SALES TREND \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                   "Date,Sales\r\n"
                   "2025-03-01T00:00:00.000Z,5001\r\n"
                   ",0\r\n"
                   "2025-03-02,7500\r\n"
                   "\r\n"
                   "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 5. TOP PRODUCTS \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                   "Product,Qty Sold,Revenue\r\n"
                   "\"Biryani, chicken\",3.0,901\r\n"
                   "Tea,4,99"));
}

TEST(DashboardReportExport, WorkbookReadsBackWithItsSheetsMergesAndCellKinds)
{
    const auto bytes =
        ReportExportService::exportDashboardReportToExcel(kDashboardBusiness, dashboardFixture(), testsupport::marchPeriod());
    // The failure text is printed here because the probe below could only say that there is no
    // workbook to read.
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    QString error;
    const auto probe = testsupport::probeXlsxBytes(bytes.bytes, &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary","Top Products"])"));
    EXPECT_EQ(probe.at("active"), "Summary");
    // The ranges are in text order, not row order, which puts A17 before A1. Each one is a title:
    // the report's in row 1, then headline 4, summary 7, comparison 17, payments 25 and trend 30.
    // The summary shows the spacing: title in 7, column heads in 8, seven figures in 9 to 15, an
    // empty row 16. One more row in any section therefore moves every range and cell address below
    // it.
    EXPECT_EQ(probe.at("merges").at("Summary"), boost::json::parse(R"(["A17:E17","A1:E1","A25:E25","A30:E30","A4:E4","A7:E7"])"));
    EXPECT_EQ(probe.at("merges").at("Top Products"), boost::json::parse(R"(["A1:C1"])"));

    // "s" marks a text cell and "n" a number. Rounded money is stored as text, while counts and
    // quantities are numbers cut to whole ones: 12.7 becomes 12, 250.5 becomes 250, and the
    // quantity sent as "4" becomes the number 4. "=CARD" is a text cell and so needs no
    // apostrophe, unlike in the CSV. C22 is last period's expenses and B33 the junk trend entry,
    // both 0.
    testsupport::expectCells(probe,
                             {
                                 {"Summary", "A1", "s", "Dashboard Report \u2013 Caf\u00e9 Nour, Lahore"},
                                 {"Summary", "A5", "s", "Sales up 12%, best day Friday"},
                                 {"Summary", "B9", "s", "12501"},
                                 {"Summary", "B10", "n", 12},
                                 {"Summary", "A11", "s", "Avg. Order Value"},
                                 {"Summary", "B11", "s", "1042"},
                                 {"Summary", "A12", "s", "Total Expenses"},
                                 {"Summary", "B12", "s", "3000"},
                                 {"Summary", "A13", "s", "Profit"},
                                 {"Summary", "B13", "s", "9501"},
                                 {"Summary", "B14", "n", 250},
                                 {"Summary", "B15", "n", 7},
                                 {"Summary", "C18", "s", "Last Period"},
                                 {"Summary", "C22", "s", "0"},
                                 {"Summary", "A28", "s", "=CARD"},
                                 {"Summary", "A30", "s", "4. SALES TREND (SPARKLINE)"},
                                 {"Summary", "A32", "s", "2025-03-01T00:00:00.000Z"},
                                 {"Summary", "B33", "s", "0"},
                                 {"Top Products", "A1", "s", "5. TOP PRODUCTS"},
                                 {"Top Products", "B3", "n", 3},
                                 {"Top Products", "C3", "s", "901"},
                                 {"Top Products", "B4", "n", 4},
                             });
}

TEST(DashboardReportExport, PdfReadsBackWithEverySectionAndTheFooter)
{
    const auto pdf = dashboardPdf(dashboardFixture());
    // Thirty table rows do not fit one sheet: the page flows on, with the footer on every sheet.
    const QString footer = QStringLiteral("Generated Apr 2, 2025 09:05");
    // A copy, because the footers are taken out of it below while pdf itself is const.
    QStringList body = pdf.lines;
    // removeAll returns how many lines it took out, so this checks for as many footers as pages.
    // It also leaves the body free of them, so the comparison below does not depend on where the
    // pages break.
    EXPECT_EQ(body.removeAll(footer), pdf.pages);
    // Without this, no footers on no pages would satisfy the count above.
    EXPECT_GE(pdf.pages, 1);
    // The page cuts the order count to 12 and the waste amount to 250, as the workbook does, but
    // keeps the quantity 3.0 as sent, as the CSV does. A timestamp is shortened to its day, and
    // the junk trend entry leaves a line with only its 0.
    const QStringList expected = {
        QStringLiteral("Dashboard Report"),
        QStringLiteral("Caf\u00e9 Nour, Lahore"),
        QStringLiteral("Period: Mar 1, 2025 \u2013 Mar 31, 2025"),
        QStringLiteral("Headline"),
        QStringLiteral("Sales up 12%, best day Friday"),
        QStringLiteral("Summary"),
        QStringLiteral("Total Sales 12501"),
        QStringLiteral("Total Orders 12"),
        QStringLiteral("Avg. Order Value 1042"),
        QStringLiteral("Total Expenses 3000"),
        QStringLiteral("Profit 9501"),
        QStringLiteral("Waste (Amount) 250"),
        QStringLiteral("Waste (Qty) 7"),
        QStringLiteral("Vs Last Period"),
        QStringLiteral("Metric Current Last Period"),
        QStringLiteral("Sales 12501 10000"),
        QStringLiteral("Orders 12 15"),
        QStringLiteral("Avg. Order 1042 667"),
        QStringLiteral("Expenses 3000 0"),
        QStringLiteral("Profit 9501 0"),
        QStringLiteral("Sales by Payment Method"),
        QStringLiteral("Type Amount"),
        QStringLiteral("CASH 8000"),
        QStringLiteral("=CARD 4500"),
        QStringLiteral("Sales Trend (Sparkline)"),
        QStringLiteral("Date Sales"),
        QStringLiteral("2025-03-01 5001"),
        QStringLiteral("0"),
        QStringLiteral("2025-03-02 7500"),
        QStringLiteral("Top Products"),
        QStringLiteral("Product Qty Revenue"),
        QStringLiteral("Biryani, chicken 3.0 901"),
        QStringLiteral("Tea 4 99"),
    };
    // Joined into one text, so that a mismatch prints as a line-by-line difference and not as two
    // whole lists.
    EXPECT_EQ(body.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// Each row changes the fixture and says which formats still write it; the PDF's failure text
// is the one its caller logs.
TEST(DashboardReportExport, FormatsRefuseExactlyTheFiguresTheyMustConvert)
{
    const struct {
        const char* name;
        // Edits the row's copy of the report in place. An edit must suit the fixture's layout: the
        // trend change picks entry 2 because entry 1 is the string "junk", which is no object to
        // edit.
        std::function<void(jsonio::Object&)> change;
        bool csvWrites;
        bool workbookWrites;
        const char* pdfFailure; // empty: the page is drawn
    } rows[] = {
        {"order count as text is written as sent only in the CSV",
         [](jsonio::Object& r) { r["summary"].as_object()["totalOrders"] = "12"; }, true, false, "totalOrders is not a number"},
        {"sales as text fail every format", [](jsonio::Object& r) { r["summary"].as_object()["totalSales"] = "1"; }, false, false,
         "totalSales is not a number"},
        {"trend sales as text fail every format",
         [](jsonio::Object& r) { r["sparklineData"].as_array()[2].as_object()["sales"] = "7500"; }, false, false,
         "sales is not a number"},
        {"revenue as a list fails every format",
         [](jsonio::Object& r) { r["topProducts"].as_array()[1].as_object()["totalRevenue"] = boost::json::array{}; }, false,
         false, "totalRevenue is not a number"},
        {"quantity sold as text never fails",
         [](jsonio::Object& r) { r["topProducts"].as_array()[0].as_object()["quantitySold"] = "x"; }, true, true, ""},
        {"a missing summary fails only the PDF", [](jsonio::Object& r) { r.erase("summary"); }, true, true,
         "ReportDataIncompleteException: missing or invalid \"summary\""},
        {"a summary that is no map reads zeros", [](jsonio::Object& r) { r["summary"] = "x"; }, true, true, ""},
    };
    // The checks in the loop are EXPECTs labelled with the row's name, so one failing row does not
    // hide the rows after it.
    for (const auto& row : rows) {
        // A fresh copy for each row, otherwise the changes would pile up and a later row would
        // fail for an earlier row's reason.
        jsonio::Object report = dashboardFixture();
        row.change(report);
        const auto period = testsupport::marchPeriod();
        EXPECT_EQ(ReportExportService::exportDashboardReportToCsv(kDashboardBusiness, report, period).ok(), row.csvWrites)
            << row.name;
        const auto book = ReportExportService::exportDashboardReportToExcel(kDashboardBusiness, report, period);
        EXPECT_EQ(book.ok(), row.workbookWrites) << row.name;
        // A refused workbook must hand back no bytes at all, not a half-written file.
        EXPECT_EQ(book.bytes.isEmpty(), !row.workbookWrites) << row.name;
        const auto built =
            ReportExportService::exportDashboardReportToPdf(kDashboardBusiness, report, period, kDashboardGenerated);
        // Qt treats a null and an empty string as equal, so "" matches a failure that was never
        // set. The last two rows of the table differ here: a summary key that is gone fails the
        // PDF, while one holding a plain string does not.
        EXPECT_EQ(built.failure, QString::fromUtf8(row.pdfFailure)) << row.name;
        // Exactly one of the two is set: a document or a failure text.
        EXPECT_EQ(built.document.has_value(), built.failure.isEmpty()) << row.name;
    }
}

TEST(DashboardReportExport, AReportOfOnlyItsSummaryLeavesEveryOtherSectionOut)
{
    jsonio::Object report;
    // The value is copied out of a temporary fixture, which lives until the end of this statement.
    report["summary"] = dashboardFixture()["summary"];
    // An empty headline and an empty previous period are present as keys, yet must count as
    // absent, just like the lists that are not set at all.
    report["headline"] = "";
    report["prevPeriod"] = boost::json::object{};
    // Splitting at the line feed leaves the carriage return on every line but the last. The 13
    // lines are the title, the period, an empty line, the section title, the column heads, seven
    // figures and the empty end.
    const QByteArrayList lines = dashboardCsv(report).split('\n');
    ASSERT_EQ(lines.size(), 13);
    EXPECT_TRUE(lines[3].contains("1. SUMMARY"));
    EXPECT_EQ(lines[11], "Waste Qty,7\r");
    EXPECT_EQ(lines[12], ""); // the summary's own empty row ends the file

    const auto book = ReportExportService::exportDashboardReportToExcel(kDashboardBusiness, report, testsupport::marchPeriod());
    const auto probe = testsupport::probeXlsxBytes(book.bytes);
    ASSERT_FALSE(probe.is_null());
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary"])"));
    // With no headline the summary's title moves up from row 7 to row 4.
    EXPECT_EQ(probe.at("merges").at("Summary"), boost::json::parse(R"(["A1:E1","A4:E4"])"));

    const auto pdf = dashboardPdf(report);
    // Three heading lines, the section title, seven figures and one footer make 12. The size is
    // asserted first because the checks below index into the list.
    ASSERT_EQ(pdf.lines.size(), 12);
    EXPECT_EQ(pdf.lines[3], QStringLiteral("Summary"));
    EXPECT_EQ(pdf.lines[10], QStringLiteral("Waste (Qty) 7"));
    EXPECT_EQ(pdf.lines[11], QStringLiteral("Generated Apr 2, 2025 09:05"));
}

// The formats cap the long lists differently: the CSV writes them all.
TEST(DashboardReportExport, LongTrendsAndProductListsAreCappedPerFormat)
{
    // Both lists are made longer than the largest cap checked below: 40 trend points against 30,
    // and 80 products against 50 in the workbook and 15 in the PDF. The letter and number in each
    // name let the patterns count data rows without matching heads such as "Date" or "Product".
    jsonio::Object report = dashboardFixture();
    boost::json::array trend;
    for (int i = 0; i < 40; ++i)
        trend.push_back(boost::json::object{{"date", "D" + std::to_string(i)}, {"sales", 1}});
    boost::json::array products;
    for (int i = 0; i < 80; ++i)
        products.push_back(
            boost::json::object{{"productName", "P" + std::to_string(i)}, {"quantitySold", 1}, {"totalRevenue", 2}});
    report["sparklineData"] = trend;
    report["topProducts"] = products;

    const QString csvText = QString::fromUtf8(dashboardCsv(report));
    // The line break in the pattern ties each match to the start of a row.
    EXPECT_EQ(csvText.count(QRegularExpression(QStringLiteral("\r\nD\\d+,1"))), 40);
    EXPECT_EQ(csvText.count(QRegularExpression(QStringLiteral("\r\nP\\d+,1,2"))), 80);

    const auto book = ReportExportService::exportDashboardReportToExcel(kDashboardBusiness, report, testsupport::marchPeriod());
    const auto probe = testsupport::probeXlsxBytes(book.bytes);
    ASSERT_FALSE(probe.is_null());
    // Counts the text cells of one sheet that match. Number cells are skipped before as_string is
    // called on them, and the anchored patterns match only the column with the dates or names.
    const auto countCells = [&](const char* sheet, const QRegularExpression& pattern) {
        int n = 0;
        for (const auto& cell : probe.at("cells").at(sheet).as_array())
            if (cell.at("value").is_string() && pattern.match(QString::fromUtf8(cell.at("value").as_string().c_str())).hasMatch())
                ++n;
        return n;
    };
    EXPECT_EQ(countCells("Summary", QRegularExpression(QStringLiteral("^D\\d+$"))), 30);
    EXPECT_EQ(countCells("Top Products", QRegularExpression(QStringLiteral("^P\\d+$"))), 50);

    const auto pdf = dashboardPdf(report);
    // The pattern covers the whole line, so a row counts only if its figures were drawn next to
    // its name.
    EXPECT_EQ(pdf.lines.filter(QRegularExpression(QStringLiteral("^D\\d+ 1$"))).size(), 30);
    EXPECT_EQ(pdf.lines.filter(QRegularExpression(QStringLiteral("^P\\d+ 1 2$"))).size(), 15);
}

// The PDF's trend table dates each point on the business's calendar: a point at 20:30 UTC is the
// next day in Karachi, as the screen's trend shows it.
TEST(DashboardReportExport, ThePdfTrendDatesItsPointsOnTheBusinessesDay)
{
    const QTimeZone karachi("Asia/Karachi");
    // Both bounds carry the Karachi zone, and no other input to the export names it. This is also
    // why the test calls the service itself: dashboardPdf always passes the March period.
    const DateRangeFilter period{QDate(2024, 5, 1).startOfDay(karachi), QDate(2024, 5, 31).endOfDay(karachi), DateRangeKind::monthly};
    // Karachi is five hours ahead of UTC, so 20:30 on May 1 is 01:30 on May 2 there. The second
    // point has a date without a time and must stay on May 3.
    const jsonio::Object report = boost::json::parse(R"({"summary": {"totalSales": 800},
        "sparklineData": [{"date": "2024-05-01T20:30:00.000Z", "sales": 500}, {"date": "2024-05-03", "sales": 300}]})").as_object();
    const auto built = ReportExportService::exportDashboardReportToPdf(kDashboardBusiness, report, period, kDashboardGenerated);
    ASSERT_TRUE(built.document.has_value()) << built.failure.toStdString();
    const auto pdf = testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes);
    EXPECT_TRUE(pdf.lines.contains(QStringLiteral("2024-05-02 500"))) << pdf.text();
    EXPECT_TRUE(pdf.lines.contains(QStringLiteral("2024-05-03 300"))) << pdf.text();
    // Rules out the UTC day, which merely cutting the timestamp after its date would give.
    EXPECT_FALSE(pdf.lines.contains(QStringLiteral("2024-05-01 500"))) << pdf.text();
}

} // namespace
