/*
 * Checks the order report in its three file forms by exporting small JSON reports and reading the
 * results back. The CSV is compared as bytes, the workbook through a JSON probe of its sheets,
 * merges and cells, and the PDF as lines of text. The PDF takes two steps: the exporter builds a
 * document, and renderReportPdf turns it into the bytes that readPdf opens. Several tests share
 * one fixture, some after changing a part of it, so a new value there moves the expected text in
 * more than one test.
 */
#include "app/core/export/report_export_service.h"

#include "report_export_fixture.h"
#include "report_period.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

namespace {

constexpr char kOrderReport[] = R"J({
  "totalOrders": 150, "deliveredCount": 120, "cancelledCount": 7, "avgFulfillmentMinutes": 12.34,
  "orderStatusCounts": {"DELIVERED": 120, "PENDING": 3.9, "CANCELLED": "7", "ODD": "abc"},
  "cancelledReasons": {"Customer left": 4, "Out of stock, rice": 3},
  "ordersList": [
    {"serialNo": 42, "createdDate": "2024-05-01T10:30:00Z", "status": "CANCELLED", "amount": 1249.5, "netRefund": 50.6,
     "customerName": "=SUM(A1)"
},
    {"serialNo": "7", "createdDate": "2024-05-02", "status": "DELIVERED", "amount": 300, "netRefund": 0, "customerName": "Ayesha"},
    "junk",
    {"serialNo": "abc", "status": "PENDING", "amount": 99.49}
  ]
})J";

// The comma makes the CSV writer quote the name, and the accented letter shows that the text
// leaves as UTF-8.
const QString kOrderBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");
// Handed to the PDF exporter as an argument, so the "Generated" footer has a fixed text instead of
// following the clock.
const QDateTime kOrderGenerated(QDate(2025, 4, 2), QTime(21, 7));

jsonio::Object orderFixture()
{
    // Parses anew on each call, so a test may change its report without touching another test's
    // copy. A syntax error in the fixture throws here, before any export runs.
    return boost::json::parse(kOrderReport).as_object();
}

// Pins the whole file, so a changed separator, blank line or section order fails. The orders are
// dated May 2024 while the period is March 2025, and they are still listed: the exporter writes
// the rows it is given and does not filter them by period. A customer name starting with "=" gets
// a leading apostrophe, which keeps a spreadsheet from taking it as a formula.
TEST(OrderReportExport, CsvMatchesTheGoldenBytes)
{
    const auto bytes = ReportExportService::exportOrderReportToCsv(kOrderBusiness, testsupport::marchPeriod(), orderFixture());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    // The non-ASCII characters are spelled as UTF-8 bytes. A \x escape runs on for as long as hex
    // digits follow, so the character after one must not be a hex digit; here a space, a comma or
    // another escape ends it. The junk element gives a dash for its serial, an empty date, status
    // and customer, and amount 0.
    EXPECT_EQ(bytes.bytes,
              testsupport::crlfJoined({
                  "Order Report,\"Caf\xc3\xa9 Nour, Lahore\"",
                  "Period,\"Mar 1, 2025 \xe2\x80\x93 Mar 31, 2025\"",
                  "",
                  REPORT_CSV_SECTION("1. SUMMARY"),
                  "Metric,Value",
                  "Total Orders,150",
                  "Delivered,120",
                  "Cancelled,7",
                  "Avg. Fulfillment (min),12.3",
                  "",
                  REPORT_CSV_SECTION("2. ORDERS BY STATUS"),
                  "Status,Count",
                  "DELIVERED,120",
                  "PENDING,3",
                  "CANCELLED,7",
                  "ODD,0",
                  "",
                  REPORT_CSV_SECTION("3. CANCELLED \xe2\x80\x93 REASONS"),
                  "Reason,Count",
                  "Customer left,4",
                  "\"Out of stock, rice\",3",
                  "",
                  REPORT_CSV_SECTION("4. ORDERS (DETAIL)"),
                  "#,Date,Status,Amount,Customer",
                  "#000042,2024-05-01,CANCELLED,1250,'=SUM(A1)",
                  "#000007,2024-05-02,DELIVERED,300,Ayesha",
                  "\xe2\x80\x94,,,0,",
                  "\xe2\x80\x94,,PENDING,99,",
              }));
}

// With totalOrders alone, the missing figures read as 0 and the average as 0.0, while sections
// whose data is absent leave no heading, sheet or table behind.
TEST(OrderReportExport, AHeadFigureAloneGivesTheSummaryAndNothingElse)
{
    const jsonio::Object report = boost::json::parse(R"({"totalOrders": 5})").as_object();
    const auto csvBytes = ReportExportService::exportOrderReportToCsv(QStringLiteral("B"), testsupport::marchPeriod(), report);
    ASSERT_TRUE(csvBytes.ok());
    EXPECT_TRUE(csvBytes.bytes.endsWith(
        testsupport::crlfJoined({"Total Orders,5", "Delivered,0", "Cancelled,0", "Avg. Fulfillment (min),0.0", ""})));
    EXPECT_FALSE(csvBytes.bytes.contains("2. ORDERS"));

    const auto probe = testsupport::probeXlsxBytes(
        ReportExportService::exportOrderReportToExcel(QStringLiteral("B"), testsupport::marchPeriod(), report).bytes);
    // A null probe means the workbook could not be read. The check has to come first, because at()
    // on a null JSON value throws instead of reporting a plain test failure.
    ASSERT_FALSE(probe.is_null());
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary"])"));

    const auto built =
        ReportExportService::exportOrderReportToPdf(QStringLiteral("B"), testsupport::marchPeriod(), report, kOrderGenerated);
    ASSERT_TRUE(built.document.has_value()) << built.failure.toStdString();
    // readPdf runs the pdftotext and pdfinfo programs. Where these cannot be started it returns no
    // lines and 0 pages, so the comparison below fails rather than passing on nothing.
    const auto pdf = testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes);
    EXPECT_EQ(
        pdf.text(),
        testsupport::joinedLines({QStringLiteral("Order Report"), QStringLiteral("B"),
                                  QStringLiteral("Period: Mar 1, 2025 \u2013 Mar 31, 2025"), QStringLiteral("Summary"),
                                  QStringLiteral("Total Orders 5"), QStringLiteral("Delivered 0"), QStringLiteral("Cancelled 0"),
                                  QStringLiteral("Avg. Fulfillment (min) 0.0"), QStringLiteral("Generated Apr 2, 2025 21:07")}));
}

// The Summary sheet stacks its sections with a blank row between them: title in row 1, summary
// from row 4, status counts from row 11 and reasons from row 18. One more figure or status in the
// fixture shifts every reference below it. The orders have a sheet of their own, with the section
// title in row 1, headings in row 2 and the first order in row 3.
TEST(OrderReportExport, WorkbookReadsBackWithItsSheetsMergesAndCellKinds)
{
    const auto bytes = ReportExportService::exportOrderReportToExcel(kOrderBusiness, testsupport::marchPeriod(), orderFixture());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    QString error;
    const auto probe = testsupport::probeXlsxBytes(bytes.bytes, &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();

    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary","Orders"])"));
    EXPECT_EQ(probe.at("active"), "Summary");
    // The merges are listed in text order, not row order: "A11" and "A18" come before "A1:"
    // because a colon sorts after the digits.
    EXPECT_EQ(probe.at("merges").at("Summary"), boost::json::parse(R"(["A11:E11","A18:E18","A1:E1","A4:E4"])"));
    EXPECT_EQ(probe.at("merges").at("Orders"), boost::json::parse(R"(["A1:E1"])"));

    const struct {
        const char* sheet;
        const char* ref;
        const char* type;
        boost::json::value value;
    } rows[] = {
        {"Summary", "A1", "s", "Order Report \u2013 Caf\u00e9 Nour, Lahore"},
        {"Summary", "A2", "s", "Period: Mar 1, 2025 \u2013 Mar 31, 2025"},
        {"Summary", "A4", "s", "1. SUMMARY"},
        {"Summary", "A5", "s", "Metric"},
        {"Summary", "A6", "s", "Total Orders"},
        {"Summary", "B6", "n", 150},
        {"Summary", "B7", "n", 120},
        {"Summary", "B8", "n", 7},
        {"Summary", "B9", "s", "12.3"},
        {"Summary", "A11", "s", "2. ORDERS BY STATUS"},
        {"Summary", "B12", "s", "Count"},
        {"Summary", "A14", "s", "PENDING"},
        {"Summary", "B14", "n", 3},
        {"Summary", "B15", "n", 7},
        {"Summary", "B16", "n", 0},
        {"Summary", "A18", "s", "3. CANCELLED \u2013 REASONS"},
        {"Summary", "A19", "s", "Reason"},
        {"Summary", "A21", "s", "Out of stock, rice"},
        {"Summary", "B21", "n", 3},
        {"Orders", "A1", "s", "4. ORDERS (DETAIL)"},
        {"Orders", "E2", "s", "Customer"},
        {"Orders", "A3", "s", "#000042"},
        {"Orders", "B3", "s", "2024-05-01"},
        {"Orders", "C3", "s", "CANCELLED"},
        {"Orders", "D3", "s", "1250"},
        {"Orders", "E3", "s", "=SUM(A1)"},
        {"Orders", "A5", "s", "\u2014"},
        {"Orders", "D5", "s", "0"},
    };
    for (const auto& row : rows) {
        const auto* cell = testsupport::probedCell(probe, row.sheet, row.ref);
        // Stops the test at the first cell that is missing, since the next two lines follow the
        // pointer. A wrong type or value is only recorded, so one run can show several of them.
        ASSERT_NE(cell, nullptr) << row.sheet << " " << row.ref;
        EXPECT_EQ(cell->at("type"), row.type) << row.sheet << " " << row.ref;
        // boost::json compares kind as well as value: the text "1250" does not equal the number
        // 1250, and an integer 150 does not equal a double 150.0.
        EXPECT_EQ(cell->at("value"), row.value) << row.sheet << " " << row.ref;
    }
    // Styles of the head, a section, a column header and a data row.
    const auto* title = testsupport::probedCell(probe, "Summary", "A1");
    EXPECT_EQ(title->at("bold"), true);
    // The size is expected as a double; an integer 14 from the probe would not be equal.
    EXPECT_EQ(title->at("size"), 14.0);
    EXPECT_EQ(title->at("color"), "FF263238");
    const auto* header = testsupport::probedCell(probe, "Orders", "A2");
    EXPECT_EQ(header->at("fill"), "FF455A64");
    EXPECT_EQ(header->at("color"), "FFFFFFFF");
    EXPECT_EQ(testsupport::probedCell(probe, "Summary", "A11")->at("fill"), "FFEEEEEE");
    EXPECT_EQ(testsupport::probedCell(probe, "Orders", "A3")->at("bold"), false);
}

// The PDF differs from the spreadsheets in more than looks: its section headings carry no numbers,
// and its orders table has a Refund column. A refund is rounded like an amount, so 50.6 gives 51,
// and a refund of 0 or none at all shows as a dash.
TEST(OrderReportExport, PdfReadsBackWithItsSectionsRefundsAndFooter)
{
    const auto built =
        ReportExportService::exportOrderReportToPdf(kOrderBusiness, testsupport::marchPeriod(), orderFixture(), kOrderGenerated);
    ASSERT_TRUE(built.document.has_value()) << built.failure.toStdString();
    const auto bytes = report_pdf::renderReportPdf(*built.document);
    ASSERT_TRUE(bytes.ok());
    const auto pdf = testsupport::readPdf(bytes.bytes);
    EXPECT_EQ(pdf.pages, 1);
    const QStringList expected = {
        QStringLiteral("Order Report"),
        kOrderBusiness,
        QStringLiteral("Period: Mar 1, 2025 \u2013 Mar 31, 2025"),
        QStringLiteral("Summary"),
        QStringLiteral("Total Orders 150"),
        QStringLiteral("Delivered 120"),
        QStringLiteral("Cancelled 7"),
        QStringLiteral("Avg. Fulfillment (min) 12.3"),
        QStringLiteral("Orders by Status"),
        QStringLiteral("Status Count"),
        QStringLiteral("DELIVERED 120"),
        QStringLiteral("PENDING 3"),
        QStringLiteral("CANCELLED 7"),
        QStringLiteral("ODD 0"),
        QStringLiteral("Cancelled \u2013 Reasons"),
        QStringLiteral("Status Count"),
        QStringLiteral("Customer left 4"),
        QStringLiteral("Out of stock, rice 3"),
        QStringLiteral("Recent Orders"),
        QStringLiteral("# Date Status Amount Refund Customer"),
        QStringLiteral("#000042 2024-05-01 CANCELLED 1250 51 =SUM(A1)"),
        QStringLiteral("#000007 2024-05-02 DELIVERED 300 \u2014 Ayesha"),
        QStringLiteral("\u2014 0 \u2014"),
        QStringLiteral("\u2014 PENDING 99 \u2014"),
        QStringLiteral("Generated Apr 2, 2025 21:07"),
    };
    EXPECT_EQ(pdf.text(), testsupport::joinedLines(expected));
}

// The same 150 orders give 150 rows in the CSV, 100 in the workbook and 20 in the PDF. 150 lies
// above both caps, so each cut is visible; a cap raised past 150 would need a longer list here.
TEST(OrderReportExport, OrderRowsAreCappedPerFormat)
{
    jsonio::Object report = orderFixture();
    boost::json::array many;
    for (int i = 1; i <= 150; ++i)
        many.push_back(boost::json::object{{"serialNo", i}, {"status", "DONE"}, {"amount", 10}});
    report["ordersList"] = many;
    const auto csvBytes = ReportExportService::exportOrderReportToCsv(kOrderBusiness, testsupport::marchPeriod(), report);
    ASSERT_TRUE(csvBytes.ok());
    // The line break before "#" ties the match to the start of a row, and the six digits keep the
    // heading row "#,Date,..." out of the count.
    EXPECT_EQ(QString::fromUtf8(csvBytes.bytes).count(QRegularExpression(QStringLiteral("\r\n#\\d{6},"))), 150);

    const auto probe = testsupport::probeXlsxBytes(
        ReportExportService::exportOrderReportToExcel(kOrderBusiness, testsupport::marchPeriod(), report).bytes);
    ASSERT_FALSE(probe.is_null());
    // The title, five column headers and four filled cells per order (the date and customer are empty).
    EXPECT_EQ(probe.at("cells").at("Orders").as_array().size(), 1u + 5u + 100u * 3u);
    // Orders start in row 3, so the hundredth stands in row 102 and row 103 must be empty.
    EXPECT_NE(testsupport::probedCell(probe, "Orders", "A102"), nullptr);
    EXPECT_EQ(testsupport::probedCell(probe, "Orders", "A103"), nullptr);

    const auto built =
        ReportExportService::exportOrderReportToPdf(kOrderBusiness, testsupport::marchPeriod(), report, kOrderGenerated);
    ASSERT_TRUE(built.document.has_value());
    const auto pdf = testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes);
    EXPECT_EQ(pdf.lines.filter(QRegularExpression(QStringLiteral("^#\\d{6} DONE 10"))).size(), 20);
    // Together with the count of 20 this shows that the PDF keeps the first orders of the list,
    // not the last ones.
    EXPECT_TRUE(pdf.lines.contains(QStringLiteral("#000020 DONE 10 \u2014")));
}

// The spreadsheets accept a missing or null totalOrders but refuse text in it. The PDF does the
// reverse: it needs the figure to be there but reads it from text. The check is for presence, not
// for a non-zero value, so 0 passes. Text in the other figures or in an amount fails all three
// formats, and text in a refund fails only the PDF, the one format that shows refunds.
TEST(OrderReportExport, FiguresOfTheWrongKindAndMissingHeadFollowEachFormatsRule)
{
    // Expected per format: "" the file is made, otherwise the failure text.
    const struct {
        const char* name;
        std::function<void(jsonio::Object&)> change;
        const char* spreadsheets;
        const char* pdf;
    } rows[] = {
        {"total orders missing", [](jsonio::Object& r) { r.erase("totalOrders"); }, "",
         "ReportDataIncompleteException: missing or invalid \"totalOrders\""},
        {"total orders null", [](jsonio::Object& r) { r["totalOrders"] = nullptr; }, "",
         "ReportDataIncompleteException: missing or invalid \"totalOrders\""},
        {"total orders 0 passes", [](jsonio::Object& r) { r["totalOrders"] = 0; }, "", ""},
        {"total orders as text", [](jsonio::Object& r) { r["totalOrders"] = "12"; }, "totalOrders is not a number", ""},
        {"delivered as text", [](jsonio::Object& r) { r["deliveredCount"] = "1"; }, "deliveredCount is not a number",
         "deliveredCount is not a number"},
        {"average as a map", [](jsonio::Object& r) { r["avgFulfillmentMinutes"] = boost::json::object{}; },
         "avgFulfillmentMinutes is not a number", "avgFulfillmentMinutes is not a number"},
        {"an amount as text", [](jsonio::Object& r) { r["ordersList"].as_array()[1].as_object()["amount"] = "300"; },
         "amount is not a number", "amount is not a number"},
        {"a refund as text fails only the PDF",
         [](jsonio::Object& r) { r["ordersList"].as_array()[1].as_object()["netRefund"] = "5"; }, "",
         "netRefund is not a number"},
    };
    for (const auto& row : rows) {
        // Each case starts from an unchanged fixture; otherwise the erased or replaced keys would
        // add up from case to case.
        jsonio::Object report = orderFixture();
        row.change(report);
        const auto csvBytes = ReportExportService::exportOrderReportToCsv(kOrderBusiness, testsupport::marchPeriod(), report);
        const auto book = ReportExportService::exportOrderReportToExcel(kOrderBusiness, testsupport::marchPeriod(), report);
        const auto built =
            ReportExportService::exportOrderReportToPdf(kOrderBusiness, testsupport::marchPeriod(), report, kOrderGenerated);
        EXPECT_EQ(csvBytes.failure, QString::fromUtf8(row.spreadsheets)) << row.name;
        EXPECT_EQ(book.failure, QString::fromUtf8(row.spreadsheets)) << row.name;
        // A failed export must carry no bytes and a good one must have some, so a caller cannot
        // save half a workbook along with an error.
        EXPECT_EQ(book.bytes.isEmpty(), !book.failure.isEmpty()) << row.name;
        EXPECT_EQ(built.failure, QString::fromUtf8(row.pdf)) << row.name;
        EXPECT_EQ(built.document.has_value(), built.failure.isEmpty()) << row.name;
    }
    // A text head figure is read by the PDF.
    jsonio::Object report = orderFixture();
    report["totalOrders"] = "12";
    const auto built =
        ReportExportService::exportOrderReportToPdf(kOrderBusiness, testsupport::marchPeriod(), report, kOrderGenerated);
    ASSERT_TRUE(built.document.has_value());
    EXPECT_TRUE(testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes)
                    .lines.contains(QStringLiteral("Total Orders 12")));
}

// The CSV section numbers are fixed labels: with section 2 gone, the reasons keep the number 3 and
// come straight after the summary, with a single blank line between.
TEST(OrderReportExport, ReasonsWithoutStatusCountsFollowTheSummaryDirectly)
{
    jsonio::Object report = orderFixture();
    report.erase("orderStatusCounts");
    const auto csvBytes = ReportExportService::exportOrderReportToCsv(kOrderBusiness, testsupport::marchPeriod(), report);
    ASSERT_TRUE(csvBytes.ok());
    EXPECT_TRUE(csvBytes.bytes.contains(
        testsupport::crlfJoined({"Avg. Fulfillment (min),12.3", "", REPORT_CSV_SECTION("3. CANCELLED \xe2\x80\x93 REASONS")})));
    const auto built =
        ReportExportService::exportOrderReportToPdf(kOrderBusiness, testsupport::marchPeriod(), report, kOrderGenerated);
    ASSERT_TRUE(built.document.has_value());
    const QStringList lines = testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes).lines;
    const qsizetype average = lines.indexOf(QStringLiteral("Avg. Fulfillment (min) 12.3"));
    ASSERT_GE(average, 0);
    EXPECT_EQ(lines.value(average + 1), QStringLiteral("Cancelled \u2013 Reasons"));
}

// Orders are dated on the business's calendar in every file, as the report screen dates them:
// an order at 01:30 in Karachi (20:30 UTC the day before) belongs to the Karachi day.
TEST(OrderReportExport, OrdersAreDatedOnTheBusinessesOwnDay)
{
    // Karachi is five hours ahead of UTC, so 18:59:59.999Z is 23:59:59.999 on the same day, the
    // last instant before the date turns. New York is four hours behind in May, so 02:00Z falls at
    // 22:00 the day before. A time without an offset must not be shifted: 23:30 read as UTC would
    // land on May 2 in Karachi.
    const struct {
        const char* name;
        const char* zone;
        const char* created;
        const char* day;
    } rows[] = {
        {"after midnight in Karachi", "Asia/Karachi", "2024-05-01T20:30:00Z", "2024-05-02"},
        {"before midnight in Karachi", "Asia/Karachi", "2024-05-01T18:59:59.999Z", "2024-05-01"},
        {"late evening in New York", "America/New_York", "2024-05-02T02:00:00Z", "2024-05-01"},
        {"in UTC", "UTC", "2024-05-01T20:30:00Z", "2024-05-01"},
        {"a bare calendar day stays as sent", "Asia/Karachi", "2024-05-02", "2024-05-02"},
        {"a time without an offset is the wall clock", "Asia/Karachi", "2024-05-01T23:30:00", "2024-05-01"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QTimeZone zone(row.zone);
        // A zone is valid only if the time zone data on the machine knows its name, so a machine
        // without that data fails here and not with a puzzling date below.
        ASSERT_TRUE(zone.isValid());
        // The exporters take no time zone argument. The zone reaches them through the start and
        // end of the period, so both must be built in the business's zone.
        const DateRangeFilter period{QDate(2024, 5, 1).startOfDay(zone), QDate(2024, 5, 31).endOfDay(zone), DateRangeKind::monthly};
        jsonio::Object report = boost::json::parse(R"({"totalOrders": 1, "ordersList": [{"serialNo": 7, "status": "DELIVERED",
            "amount": 300, "netRefund": 0, "customerName": "Ayesha"}]})").as_object();
        report["ordersList"].as_array()[0].as_object()["createdDate"] = row.created;

        const auto csvBytes = ReportExportService::exportOrderReportToCsv(QStringLiteral("B"), period, report);
        ASSERT_TRUE(csvBytes.ok());
        EXPECT_TRUE(csvBytes.bytes.contains(QByteArray("#000007,") + row.day + ",DELIVERED,300,Ayesha"))
            << csvBytes.bytes.toStdString();

        const auto probe = testsupport::probeXlsxBytes(
            ReportExportService::exportOrderReportToExcel(QStringLiteral("B"), period, report).bytes);
        ASSERT_FALSE(probe.is_null());
        // B3 is the date column of the first order, below the section title and the headings.
        const auto* date = testsupport::probedCell(probe, "Orders", "B3");
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->at("value"), row.day);

        const auto built = ReportExportService::exportOrderReportToPdf(QStringLiteral("B"), period, report, kOrderGenerated);
        ASSERT_TRUE(built.document.has_value());
        const auto pdf = testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes);
        EXPECT_TRUE(pdf.lines.contains(QStringLiteral("#000007 %1 DELIVERED 300 \u2014 Ayesha").arg(QString::fromLatin1(row.day))))
            << pdf.text();
    }
}

} // namespace
