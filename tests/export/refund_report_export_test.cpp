/*
 * Checks the refund report in its CSV, Excel and PDF forms, from exact output down to an empty
 * list, a list longer than a page and timestamps with different offsets. Three helpers export a
 * payload and return something readable, or an empty result when the export fails, so a failed
 * export shows up in the tests' own comparisons. The formats differ in how they show amounts,
 * absent values and the order of reasons, and the expectations record those differences.
 */
#include "app/core/export/report_export_service.h"

#include "pdf_text.h"
#include "report_period.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

namespace {

// Reasons arrive unsorted; the customer payment total is null; one refund lacks its add-on and
// customer payment and carries a formula as its reason; one entry is not a map.
constexpr char kRefundPayload[] = R"json({
  "filterSummary": "Type: all",
  "entries": 2,
  "sumRefundAmount": 1500, "sumRefundAmountFormatted": "Rs. 1,500",
  "sumAddOnAmount": 200.5,
  "sumCustomerPayment": null,
  "sumNetRefund": 1300, "sumNetRefundFormatted": "Rs. 1,300",
  "reasonTotals": {"Late": 200, "Wrong item": 900, "Cold": 450},
  "details": [
    {"orderNo": 1042, "type": "FULL", "refundAmount": 1000, "addOnAmount": 0, "netRefund": 1000, "customerPayment": 0,
     "reason": "Wrong item", "refundedAt": "2025-03-05T10:00:00Z", "lines": "1 \u00d7 Biryani"},
    {"orderNo": 1043, "type": "PARTIAL", "refundAmount": 500.5, "netRefund": 250, "reason": "=HYPERLINK(\"x\")",
               "refundedAt" : "", "lines" : ""
},
    "junk"
  ]
})json";

const QString kRefundBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");

jsonio::Object refundPayload()
{
    return boost::json::parse(kRefundPayload).as_object();
}

// A failed export comes back as an empty array, so the failure text is lost and the caller sees a
// mismatch instead.
QByteArray refundCsv(const jsonio::Object& payload, const QString& business = kRefundBusiness)
{
    const auto bytes = ReportExportService::exportRefundReportToCsv(business, testsupport::marchPeriod(), payload);
    return bytes.ok() ? bytes.bytes : QByteArray();
}

// A failed export gives a null value, which is why callers assert on is_null() before looking up
// cells.
boost::json::value refundWorkbook(const jsonio::Object& payload, const QString& business = kRefundBusiness)
{
    const auto bytes = ReportExportService::exportRefundReportToExcel(business, testsupport::marchPeriod(), payload);
    return bytes.ok() ? testsupport::probeXlsxBytes(bytes.bytes) : boost::json::value();
}

// Takes two steps, since the export only builds a document: that document is rendered to PDF
// bytes, and the bytes are then read back as text lines. Without a document the result has no
// lines.
testsupport::PdfText refundPdf(const jsonio::Object& payload)
{
    const auto built = ReportExportService::exportRefundReportToPdf(kRefundBusiness, testsupport::marchPeriod(), payload);
    if (!built.document)
        return {};
    return testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes);
}

TEST(RefundReportExport, CsvMatchesTheGoldenBytes)
{
    // Summary amounts use the formatted text where the payload has one ("Rs. 1,500", quoted for
    // its comma) and the plain number otherwise (200.5); a null total is left blank. Reasons are
    // sorted by amount, largest first: 900, 450, 200. Detail amounts get one decimal, and missing
    // ones stay empty. The formula reason gets an apostrophe and doubled quotes. The entry that is
    // not a map still yields nine empty fields, and no line break follows the last row.
    EXPECT_EQ(refundCsv(refundPayload()),
              QByteArray("Refund Report,\"Caf\xc3\xa9 Nour, Lahore\"\r\n"
                         "Period,\"Mar 1, 2025 \xe2\x80\x93 Mar 31, 2025\"\r\n"
                         "Filters,Type: all\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 1. SUMMARY \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Metric,Value\r\n"
                         "Refunds,2\r\n"
                         "Refunded to customer,\"Rs. 1,500\"\r\n"
                         "Add-on collected,200.5\r\n"
                         "Customer paid,\r\n"
                         "Net refund,\"Rs. 1,300\"\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 2. BY REASON \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Reason,Refund amount\r\n"
                         "Wrong item,900\r\n"
                         "Cold,450\r\n"
                         "Late,200\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 3. REFUND DETAILS \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Order #,Type,Refund,Add-on,Net,Customer paid,Reason,Date,Lines\r\n"
                         "1042,FULL,1000.0,0.0,1000.0,0.0,Wrong item,2025-03-05T10:00:00Z,1 \xc3\x97 Biryani\r\n"
                         "1043,PARTIAL,500.5,,250.0,,\"'=HYPERLINK(\"\"x\"\")\",,\r\n"
                         ",,,,,,,,"));
}

TEST(RefundReportExport, WorkbookHoldsPlainAmountsAsTextCells)
{
    const auto probe = refundWorkbook(refundPayload());
    ASSERT_FALSE(probe.is_null());
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Refund Report"])"));
    EXPECT_EQ(probe.at("active"), "Refund Report");
    EXPECT_EQ(probe.at("merges").at("Refund Report"), boost::json::parse(R"(["A12:I12","A5:B5"])"));
    // The workbook ignores the formatted totals: B7 is "1500.0", not "Rs. 1,500". Null and missing
    // amounts become "0", as in B9 for the customer payment total and F15 for the second refund,
    // where CSV leaves a blank. Details start at row 14, under the heads in row 13. The formula
    // reason in G15 has no added apostrophe, since it sits in a string cell.
    const struct {
        const char* ref;
        const char* value;
    } cells[] = {
        {"A1", "Refund Report \u2013 Caf\u00e9 Nour, Lahore"},
        {"A3", "Filters: Type: all"},
        {"A5", "Summary"},
        {"B6", "2"},
        {"B7", "1500.0"},
        {"B8", "200.5"},
        {"B9", "0"},
        {"B10", "1300.0"},
        {"A12", "Details"},
        {"I13", "Lines"},
        {"A14", "1042"},
        {"E14", "1000.0"},
        {"C15", "500.5"},
        {"F15", "0"},
        {"G15", "=HYPERLINK(\"x\")"},
    };
    for (const auto& cell : cells) {
        const auto* read = testsupport::probedCell(probe, "Refund Report", cell.ref);
        ASSERT_NE(read, nullptr) << cell.ref;
        EXPECT_EQ(read->at("type"), "s") << cell.ref; // every cell is text, numbers included
        EXPECT_EQ(read->at("value"), cell.value) << cell.ref;
    }
}

TEST(RefundReportExport, PdfReadsBackWithReasonsInPayloadOrderAndAThreeLineBlockPerRefund)
{
    const auto pdf = refundPdf(refundPayload());
    EXPECT_EQ(pdf.pages, 1);
    // Reasons keep the payload's order (200, 900, 450) instead of the CSV's descending one, and
    // the null customer total prints as 0. A refund's block is its order line, its reason with the
    // time, and its item lines. Empty item lines leave no text behind, so order 1043 reads back as
    // two lines, and the entry that is not a map leaves only labels and separators.
    const QStringList expected = {
        QStringLiteral("Refund Report"),
        QStringLiteral("Caf\u00e9 Nour, Lahore"),
        QStringLiteral("Period: Mar 1, 2025 \u2013 Mar 31, 2025"),
        QStringLiteral("Filters: Type: all"),
        QStringLiteral("Summary"),
        QStringLiteral("Refunds 2"),
        QStringLiteral("Refunded to customer Rs. 1,500"),
        QStringLiteral("Add-on collected 200.5"),
        QStringLiteral("Customer paid 0"),
        QStringLiteral("Net refund Rs. 1,300"),
        QStringLiteral("By reason"),
        QStringLiteral("Late 200"),
        QStringLiteral("Wrong item 900"),
        QStringLiteral("Cold 450"),
        QStringLiteral("Refunds"),
        QStringLiteral("Order #1042 \u00b7 FULL \u00b7 net 1000.0"),
        QStringLiteral("Wrong item \u00b7 2025-03-05T10:00:00Z"),
        QStringLiteral("1 \u00d7 Biryani"),
        QStringLiteral("Order #1043 \u00b7 PARTIAL \u00b7 net 250.0"),
        QStringLiteral("=HYPERLINK(\"x\") \u00b7"),
        QStringLiteral("Order # \u00b7 \u00b7 net"),
        QStringLiteral("\u00b7"),
    };
    EXPECT_EQ(pdf.lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST(RefundReportExport, NoRefundsKeepTheDetailHeadsAndNoReasonsDropTheirSection)
{
    jsonio::Object payload = refundPayload();
    payload.erase("details");
    payload["reasonTotals"] = boost::json::object{};
    payload.erase("filterSummary");

    const QByteArray csvBytes = refundCsv(payload, QString());
    EXPECT_TRUE(csvBytes.startsWith("Refund Report,\r\n"));
    // A missing filter summary is written as an em dash, so the Filters row stays in place.
    EXPECT_TRUE(csvBytes.contains("Filters,\xe2\x80\x94\r\n"));
    EXPECT_FALSE(csvBytes.contains("BY REASON"));
    // The section keeps its number 3 even though section 2 is gone; the numbers are not closed up.
    EXPECT_TRUE(csvBytes.endsWith("3. REFUND DETAILS \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                                  "Order #,Type,Refund,Add-on,Net,Customer paid,Reason,Date,Lines"));

    const auto probe = refundWorkbook(payload, QString());
    ASSERT_FALSE(probe.is_null());
    EXPECT_EQ(testsupport::probedCell(probe, "Refund Report", "A1")->at("value"), "Refund Report \u2013 ");
    const auto& cells = probe.at("cells").at("Refund Report").as_array();
    // The heads are still in row 13, as with the full payload, so leaving out the filter summary
    // does not shift the rows below it.
    EXPECT_EQ(cells.back().at("ref"), "I13"); // the detail header row is the last

    const auto pdf = refundPdf(payload);
    // Calling back() on an empty list is undefined, so an empty result has to stop the test first.
    ASSERT_FALSE(pdf.lines.isEmpty());
    EXPECT_EQ(pdf.lines.back(), QStringLiteral("Refunds"));
    EXPECT_FALSE(pdf.lines.contains(QStringLiteral("By reason")));
}

TEST(RefundReportExport, ALongListOfRefundsContinuesOnFurtherPages)
{
    jsonio::Object payload = refundPayload();
    boost::json::array details;
    for (int i = 0; i < 100; ++i)
        details.push_back(boost::json::object{{"orderNo", 2000 + i}, {"type", "FULL"}, {"netRefund", 10}, {"reason", "R"}});
    payload["details"] = details;
    const auto pdf = refundPdf(payload);
    EXPECT_GT(pdf.pages, 1);
    // Orders 2000 to 2099 must each appear once with their net of 10 written as 10.0, so a page
    // break may neither drop nor repeat an order line.
    EXPECT_EQ(pdf.lines.filter(QRegularExpression(QStringLiteral("^Order #20\\d\\d \u00b7 FULL \u00b7 net 10\\.0$"))).size(),
              100);
}

// A refund's type and time reach every file as the payload records them: the stored type and the
// instant as written, never turned into the device's zone (these tests run on a UTC-10 clock) nor
// cut to a day. 22:40 UTC is 03:40 of the next day in Karachi, the same instant either way.
TEST(RefundReportExport, ATypeAndATimeAreWrittenAsRecordedWhateverTheDevicesZone)
{
    // The first and third times are the same instant, since 03:40 at +05:00 is 22:40 UTC the day
    // before, yet each must come out in its own spelling. On a UTC-10 clock, a conversion to local
    // time would turn the second into 14:00 on January 1.
    const struct {
        const char* name;
        const char* type;
        const char* refundedAt;
    } cases[] = {
        {"after the business's midnight, the UTC day before", "with_add_items", "2027-01-01T22:40:12.845Z"},
        {"a replacement at the UTC midnight", "partial_with_replacement", "2027-01-02T00:00:00.000Z"},
        {"a time sent with its own offset", "full", "2027-01-02T03:40:12.845+05:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        jsonio::Object payload = refundPayload();
        // With a single refund in the list, its row is the last in the CSV and row 14 in the
        // workbook, which the checks below depend on.
        payload["details"] = boost::json::array{boost::json::object{
            {"orderNo", 77}, {"type", c.type}, {"refundAmount", 650}, {"addOnAmount", 0}, {"netRefund", 650},
            {"customerPayment", 0}, {"reason", "Damaged item"}, {"refundedAt", c.refundedAt}, {"lines", "1 \u00d7 Tea"}}};

        const QByteArray csv = refundCsv(payload);
        // The leading line break ties the match to the start of a row, so the nine fields must
        // make up the whole last row.
        const QByteArray row = QByteArray("\r\n77,") + c.type + ",650.0,0.0,650.0,0.0,Damaged item," + c.refundedAt + ",1 \xc3\x97 Tea";
        EXPECT_TRUE(csv.endsWith(row)) << csv.toStdString();

        const auto probe = refundWorkbook(payload);
        ASSERT_FALSE(probe.is_null());
        testsupport::expectCells(probe, {{"Refund Report", "A14", "s", "77"},
                                         {"Refund Report", "B14", "s", c.type},
                                         {"Refund Report", "H14", "s", c.refundedAt}});

        const auto pdf = refundPdf(payload);
        EXPECT_TRUE(pdf.lines.contains(QStringLiteral("Order #77 \u00b7 %1 \u00b7 net 650.0").arg(QLatin1String(c.type)))) << pdf.text();
        EXPECT_TRUE(pdf.lines.contains(QStringLiteral("Damaged item \u00b7 %1").arg(QLatin1String(c.refundedAt)))) << pdf.text();
    }
}

} // namespace
