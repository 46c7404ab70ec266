// The end-of-day report files: the CSV bytes, the workbook read back by a spreadsheet reader,
// the PDF read back by pdftotext, the number texts and the file name.
#include "app/base/json/json_read.h"
#include "app/modules/business_day/shared/services/eod_report_export_service.h"
#include "export/pdf_text.h"
#include "export/xlsx_probe.h"
#include "support/measured_text.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <functional>

namespace {

// Follows one closed day into three formats. The JSON fixture is parsed into a BusinessDay and
// turned into an EodReportContent, which goes to the CSV, workbook and PDF exporters; the bytes
// are compared directly or read back. Tests alter a freshly parsed map before building the day, so
// no change leaks from one to another. The day's own openingBalance (999) differs from the
// summary's (500), so a row taken from the wrong one fails. Summary keys left out, such as
// pendingOrders, are expected as zeros.
constexpr char kClosedDay[] = R"({
  "id": "65b0c1d2", "businessId": "b1", "status": "closed", "businessDate": "2025-01-31",
  "openedAt": "2025-01-31T04:00:00Z", "closedAt": "2025-01-31T17:30:00Z", "openingBalance": 999,
  "openedBy": {"name": "=Asha"}, "closedBy": {"name": "Bilal \"B\""},
  "summary": {"totalOrders": 9, "completedOrders": 7, "inProgressOrders": 0, "cancelledOrders": 1,
              "totalSales": 6000, "cashSales": 4000.5, "cardSales": 1999.5, "totalTax": 480, "totalDiscount": 120,
              "totalExpenses": 350, "totalWasteCost": 75.25, "totalWasteQty": 12.5, "netRevenue": 5650,
              "openingBalance": 500, "expectedClosingBalance": 4150.5, "actualClosingBalance": 4145.5,
              "cashVariance": -5}
})";

const QString kBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");

// A failed read is recorded with EXPECT, because gtest's fatal ASSERT macros return without a
// value and cannot be used in a function that returns one. The caller still gets the day.
BusinessDay dayFrom(const jsonio::Object& map)
{
    jsonio::ReadStatus status;
    BusinessDay day = BusinessDay::fromMap(map, status);
    EXPECT_TRUE(status.ok());
    return day;
}

jsonio::Object fixtureMap()
{
    return boost::json::parse(kClosedDay).as_object();
}

QByteArray crlfLines(std::initializer_list<const char*> lines)
{
    QByteArrayList out;
    for (const char* line : lines)
        out << QByteArray(line);
    return out.join("\r\n");
}

// The 24 report rows as "label,value" lines of the fixture.
const std::initializer_list<const char*> kFixtureRows = {"Business date,2025-01-31",
                                                         "Total Orders,9",
                                                         "Completed,7",
                                                         "In progress,0",
                                                         "Pending,0",
                                                         "Cancelled,1",
                                                         "Refunded,0",
                                                         "Total Sales,6000.00",
                                                         "Cash sales,4000.50",
                                                         "Card sales,1999.50",
                                                         "Bank / online,0.00",
                                                         "Other sales,0.00",
                                                         "Total tax,480.00",
                                                         "Total discount,120.00",
                                                         "Service charge,0.00",
                                                         "Refunds,0.00",
                                                         "Total Expenses,350.00",
                                                         "Waste (cost),75.25",
                                                         "Waste (qty),12.5",
                                                         "Net revenue,5650.00",
                                                         "Opening balance,500.00",
                                                         "Expected closing (cash),4150.50",
                                                         "Actual closing (cash),4145.50",
                                                         "Cash variance,-5.00"};

// Pins the file byte for byte: no byte order mark in front, a blank line between head and table,
// and no line break after the last row. The times stand five hours ahead of the fixture's UTC
// instants, so 04:00Z reads 09:00 AM and 17:30Z reads 10:30 PM; the test holds where the report's
// zone is UTC+5.
TEST(EodReportExport, CsvMatchesTheGoldenBytes)
{
    const auto bytes = EodReportExportService::exportToCsv(EodReportExportService::content(kBusiness, dayFrom(fixtureMap())));
    ASSERT_TRUE(bytes.ok());
    // A field with a comma or a quote is quoted, and an inner quote is doubled, so "B" turns into
    // ""B"". The Period line has neither and stays bare. A hex escape runs on through any hex
    // digit that follows, so the space after \xa9 or \xb7 also ends the escape.
    QByteArrayList expected = {"End of Day Report",
                               "\"Caf\xc3\xa9 Nour, Lahore\"",
                               "Date,2025-01-31",
                               "Period: 31 Jan 2025 \xc2\xb7 09:00 AM \xe2\x86\x92 31 Jan 2025 \xc2\xb7 10:30 PM",
                               "\"Opened by: =Asha  |  Closed by: Bilal \"\"B\"\"\"",
                               "",
                               "Metric,Value"};
    for (const char* row : kFixtureRows)
        expected << QByteArray(row);
    EXPECT_EQ(bytes.bytes, expected.join("\r\n"));
}

// Each case removes keys from the day and pins the lines above the table. With neither name the
// opened/closed line is left out, while the blank line before the table stays; with one name the
// separator goes too. A missing time becomes an em dash on its side of the arrow. A business name
// that starts with = gets an apostrophe in front, since a spreadsheet would take it for a formula;
// =Asha needs none because "Opened by:" comes first in its field.
TEST(EodReportExport, HeaderLinesFollowWhatTheDayKnows)
{
    struct Row {
        const char* name;
        std::function<void(jsonio::Object&)> change;
        const char* businessName;
        QByteArray head; // the CSV up to the metric header
    };
    const Row rows[] = {
        {"no names: no opened/closed line", [](jsonio::Object& d) { d.erase("openedBy"), d.erase("closedBy"); }, "B",
         crlfLines({"End of Day Report", "B", "Date,2025-01-31",
                    "Period: 31 Jan 2025 \xc2\xb7 09:00 AM \xe2\x86\x92 31 Jan 2025 \xc2\xb7 10:30 PM", "", "Metric,Value"})},
        {"closer only, no times", [](jsonio::Object& d) { d.erase("openedBy"), d.erase("openedAt"), d.erase("closedAt"); }, "B",
         crlfLines({"End of Day Report", "B", "Date,2025-01-31", "Period: \xe2\x80\x94 \xe2\x86\x92 \xe2\x80\x94",
                    "\"Closed by: Bilal \"\"B\"\"\"", "", "Metric,Value"})},
        {"opener only, open day", [](jsonio::Object& d) { d.erase("closedBy"), d.erase("closedAt"); }, "=HYPERLINK(\"x\")",
         crlfLines({"End of Day Report", "\"'=HYPERLINK(\"\"x\"\")\"", "Date,2025-01-31",
                    "Period: 31 Jan 2025 \xc2\xb7 09:00 AM \xe2\x86\x92 \xe2\x80\x94", "Opened by: =Asha", "", "Metric,Value"})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jsonio::Object map = fixtureMap();
        row.change(map);
        const auto bytes = EodReportExportService::exportToCsv(
            EodReportExportService::content(QString::fromUtf8(row.businessName), dayFrom(map)));
        ASSERT_TRUE(bytes.ok());
        // Keeps the text up to and including the metric header: 12 is the length of Metric,Value.
        // If the header were missing, indexOf would give -1 and the 11 bytes left would match none
        // of the heads.
        EXPECT_EQ(bytes.bytes.left(bytes.bytes.indexOf("Metric,Value") + 12), row.head);
    }
}

// An empty summary does not shorten the report. The opening balance must read as zero here
// although the day itself still carries 999, so the row may not fall back to the day's own field.
TEST(EodReportExport, AnEmptySummaryStillWritesAll24RowsAsZeros)
{
    jsonio::Object map = fixtureMap();
    map["summary"] = boost::json::object();
    const EodReportContent report = EodReportExportService::content(kBusiness, dayFrom(map));
    ASSERT_EQ(report.rows.size(), 24u);
    EXPECT_EQ(report.rows[0].second, QStringLiteral("2025-01-31"));
    // Starts after the business date, which comes from the day and not from the summary. Counts
    // are written as 0 and money as 0.00, so either text passes.
    for (size_t i = 1; i < report.rows.size(); ++i) {
        const QString& value = report.rows[i].second;
        EXPECT_TRUE(value == QStringLiteral("0") || value == QStringLiteral("0.00")) << report.rows[i].first.toStdString();
    }
}

// Money has two decimals and no thousands separator; 2.005 rounds up to 2.01. A count prints bare
// when it is whole and with one decimal otherwise, and wholeness is judged before rounding: 12
// gives 12, but 12.96 gives 13.0 and 2.005 gives 2.0. A small negative that rounds to zero loses
// its sign, so -0.004 gives 0.00 and 0.0.
TEST(EodReportExport, NumberTexts)
{
    const struct {
        const char* value;
        const char* money;
        const char* count;
    } rows[] = {
        {"1234.5", "1234.50", "1234.5"}, {"12", "12.00", "12"},     {"12.5", "12.50", "12.5"},
        {"-5", "-5.00", "-5"},           {"0", "0.00", "0"},        {"2.005", "2.01", "2.0"},
        {"12.96", "12.96", "13.0"},      {"-0.004", "0.00", "0.0"}, {"1000000", "1000000.00", "1000000"},
    };
    for (const auto& row : rows) {
        // Parsed from text because the double nearest to 2.005 lies slightly below it and would
        // round to 2.00. The result is dereferenced unchecked, so a new row needs a value that
        // parses.
        const Decimal value = *Decimal::parse(row.value);
        EXPECT_EQ(EodReportExportService::moneyText(value), QString::fromLatin1(row.money)) << row.value;
        EXPECT_EQ(EodReportExportService::countText(value), QString::fromLatin1(row.count)) << row.value;
    }
}

// Date and id are each stripped, so bd-01/x becomes bd01x and ../../etc/2025 becomes etc2025, with
// no path separator left. An empty id is replaced by the given time, 20250201_0930. That choice is
// made before stripping: the id -/. is not empty, so it gets no timestamp and the name ends in an
// underscore.
TEST(EodReportExport, FileBaseNameKeepsOnlyLettersAndDigits)
{
    const QDateTime now(QDate(2025, 2, 1), QTime(9, 30));
    const struct {
        const char* date;
        const char* id;
        const char* name;
    } rows[] = {
        {"2025-01-31", "65b0c1d2", "eod_report_20250131_65b0c1d2"}, {"2025-01-31", "bd-01/x", "eod_report_20250131_bd01x"},
        {"2025-01-31", "", "eod_report_20250131_20250201_0930"},    {"2025-01-31", "-/.", "eod_report_20250131_"},
        {"../../etc/2025", "d1", "eod_report_etc2025_d1"},
    };
    for (const auto& row : rows) {
        BusinessDay day;
        day.businessDate = QString::fromLatin1(row.date);
        day.id = QString::fromLatin1(row.id);
        EXPECT_EQ(EodReportExportService::fileBaseName(day, now), QString::fromLatin1(row.name)) << row.id;
    }
}

TEST(EodReportExport, WorkbookReadsBackWithItsFiguresAsNumbers)
{
    const auto bytes = EodReportExportService::exportToExcel(EodReportExportService::content(kBusiness, dayFrom(fixtureMap())));
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("eod.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.bytes);
    // Closing flushes the buffered bytes; the probe opens the file by its path and could otherwise
    // read a cut-off workbook.
    file.close();
    QString error;
    const boost::json::value probe = testsupport::probeXlsx(path, &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["End of Day"])"));

    const auto* title = testsupport::probedCell(probe, "End of Day", "A1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->at("value").as_string(), "End of Day Report");
    EXPECT_TRUE(title->at("bold").as_bool());
    EXPECT_EQ(title->at("size").to_number<double>(), 14);
    EXPECT_EQ(title->at("color").as_string(), "FF263238");
    // The header is in row 7: five head lines, an empty row 6, then the table, as in the CSV.
    for (const char* ref : {"A7", "B7"}) {
        const auto* header = testsupport::probedCell(probe, "End of Day", ref);
        ASSERT_NE(header, nullptr) << ref;
        EXPECT_TRUE(header->at("bold").as_bool());
        EXPECT_EQ(header->at("color").as_string(), "FFFFFFFF");
        EXPECT_EQ(header->at("fill").as_string(), "FF455A64");
    }

    // Labels and the date are text; every figure is a number a sheet can sum, in the CSV's order.
    std::vector<std::string> seen;
    // Each cell becomes its type and value in one string, so a figure stored as text (s:) differs
    // from the same figure stored as a number (n:). Numbers are brought to two decimals on both
    // sides: 9 becomes n:9.00 and 12.5 becomes n:12.50.
    for (const auto& cell : probe.at("cells").at("End of Day").as_array()) {
        const std::string type(cell.at("type").as_string());
        if (type == "n")
            seen.push_back("n:" + QString::number(cell.at("value").to_number<double>(), 'f', 2).toStdString());
        else
            seen.push_back(type + ":" + std::string(cell.at("value").as_string()));
    }
    // Head lines are single text cells here: the date is one cell with a colon, where the CSV has
    // two fields, and the quotes round B are not doubled. The empty row 6 adds no entry.
    std::vector<std::string> expected = {"s:End of Day Report",
                                         "s:Caf\xc3\xa9 Nour, Lahore",
                                         "s:Date: 2025-01-31",
                                         "s:Period: 31 Jan 2025 \xc2\xb7 09:00 AM \xe2\x86\x92 31 Jan 2025 \xc2\xb7 10:30 PM",
                                         "s:Opened by: =Asha  |  Closed by: Bilal \"B\"",
                                         "s:Metric",
                                         "s:Value"};
    for (const char* row : kFixtureRows) {
        const std::string line(row);
        // Splits at the last comma, which works as long as no value in the list holds one: Total
        // tax,480.00 gives the label Total tax and the figure 480.00.
        const size_t comma = line.rfind(',');
        const QString value = QString::fromStdString(line.substr(comma + 1));
        bool number = false;
        const double figure = value.toDouble(&number);
        expected.push_back("s:" + line.substr(0, comma));
        // Whether the text parses as a number decides the expected type. 6000.00 parses and
        // becomes n:6000.00; 2025-01-31 does not, so the date stays a string.
        expected.push_back(number ? "n:" + QString::number(figure, 'f', 2).toStdString() : "s:" + value.toStdString());
    }
    EXPECT_EQ(seen, expected);
}

TEST(EodReportExport, PdfReadsBackWithItsTableAndGeneratedLine)
{
    // Handed in rather than read from the clock, so the closing line of the PDF can be pinned
    // exactly; five past nine also shows the leading zeros.
    const QDateTime generated(QDate(2025, 2, 1), QTime(9, 5));
    const auto bytes =
        EodReportExportService::exportToPdf(EodReportExportService::content(kBusiness, dayFrom(fixtureMap())), generated);
    ASSERT_TRUE(bytes.ok());
    const testsupport::PdfText pdf = testsupport::readPdf(bytes.bytes);
    EXPECT_EQ(pdf.pages, 1) << "the head, the summary and its 24 figures fit one sheet";
    // The same head as in the workbook plus a Summary heading. The text is expected back with one
    // space on each side of the bar, where the other formats have two.
    QStringList expected = {QStringLiteral("End of Day Report"),
                            kBusiness,
                            QStringLiteral("Date: 2025-01-31"),
                            QStringLiteral("Period: 31 Jan 2025 \u00b7 09:00 AM \u2192 31 Jan 2025 \u00b7 10:30 PM"),
                            QStringLiteral("Opened by: =Asha | Closed by: Bilal \"B\""),
                            QStringLiteral("Summary"),
                            QStringLiteral("Metric Value")};
    for (const char* row : kFixtureRows) {
        QString line = QString::fromUtf8(row);
        // A label and its figure read back as one line, so the separating comma becomes a space:
        // Refunds,0.00 is expected as Refunds 0.00.
        expected << line.replace(line.lastIndexOf(QLatin1Char(',')), 1, QLatin1Char(' '));
    }
    expected << QStringLiteral("Generated Feb 1, 2025 09:05");
    EXPECT_EQ(pdf.lines, expected);
}

// The summary is never parted: however much stands above it, its heading and its last figure
// (the cash variance) are on one sheet, and the generated line closes the document.
TEST(EodReportExport, TheSummaryStaysTogetherOnOneSheet)
{
    struct Case {
        const char* name;
        int nameRepeats; // a business name long enough to wrap onto this many words
    };
    // The long name is 160 words of four letters, 799 characters with the spaces, which wraps far
    // enough down the page that the summary no longer fits under it.
    for (const Case& c : {Case{"a short head", 1}, Case{"a head that leaves too little room below it", 160}}) {
        SCOPED_TRACE(c.name);
        QStringList words;
        for (int i = 0; i < c.nameRepeats; ++i)
            words << QStringLiteral("Nour");
        EodReportContent content = EodReportExportService::content(words.join(u' '), dayFrom(fixtureMap()));
        const printing::MeasuredDocument measured =
            printing::measure(EodReportExportService::pdfDocument(content, QDateTime(QDate(2025, 2, 1), QTime(9, 5))));
        // -1 means not found. Without the check on headingPage below, two missing lines would
        // compare equal and pass.
        int headingPage = -1;
        int variancePage = -1;
        for (size_t p = 0; p < measured.pages.size(); ++p)
            for (const QString& line : testsupport::textLines(measured.pages[p])) {
                if (line == QStringLiteral("Summary"))
                    headingPage = int(p);
                if (line.startsWith(QStringLiteral("Cash variance")))
                    variancePage = int(p);
            }
        ASSERT_GE(headingPage, 0);
        EXPECT_EQ(variancePage, headingPage);
        // The long case must take a second page: if everything fitted on one, the equal page
        // numbers above would say nothing about keeping the summary together.
        EXPECT_EQ(measured.pages.size(), size_t(c.nameRepeats == 1 ? 1 : 2));
    }
}

// A day that closed with orders still open writes its figures and nothing besides: the files end
// with the cash variance, the last of the 24 rows, however many orders were open.
TEST(EodReportExport, OrdersStillOpenAtTheCloseAddNothingAfterTheFigures)
{
    struct Case {
        const char* name;
        int pending;
        int inProgress;
        int uncollected;
    };
    const Case cases[] = {
        {"every order handed over", 0, 0, 0},
        {"one open order paid ahead", 1, 0, 0},
        {"three open orders owing", 1, 2, 1508},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jsonio::Object map = fixtureMap();
        map["summary"].as_object()["pendingOrders"] = c.pending;
        map["summary"].as_object()["inProgressOrders"] = c.inProgress;
        map["summary"].as_object()["uncollectedSales"] = c.uncollected;
        const EodReportContent content = EodReportExportService::content(kBusiness, dayFrom(map));
        ASSERT_EQ(content.rows.size(), 24u);
        const auto csvBytes = EodReportExportService::exportToCsv(content);
        ASSERT_TRUE(csvBytes.ok());
        // SkipEmptyParts drops the blank line before the table and would also drop a trailing one,
        // so csv.back() is the last line with text.
        const QStringList csv = QString::fromUtf8(csvBytes.bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_FALSE(csv.isEmpty());
        EXPECT_TRUE(csv.back().startsWith(content.rows.back().first + QLatin1Char(','))) << csv.back().toStdString();
        const auto pdf = testsupport::readPdf(EodReportExportService::exportToPdf(content, QDateTime(QDate(2025, 2, 1), QTime(9, 5))).bytes);
        // Lines are joined first, so the phrase is found even if it wraps across two of them.
        EXPECT_FALSE(pdf.lines.join(u' ').contains(QStringLiteral("still open"))) << pdf.text();
        EXPECT_FALSE(csvBytes.bytes.contains("still open"));
    }
}

} // namespace
