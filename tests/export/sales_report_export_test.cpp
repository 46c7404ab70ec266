/*
 * Exports one JSON sales report through ReportExportService and reads the result back as CSV
 * bytes, as a probed workbook or as PDF text. Most tests start from a new copy of the same fixture
 * and change a few members, so a difference in the output comes from that change. The golden CSV
 * and the workbook cells pin the full layout, and the later tests cover optional rows, wrong kinds
 * of value, the product limit and section numbering. The last test compares all three formats for
 * the same reports.
 */
#include "app/core/export/report_export_service.h"

#include "pdf_text.h"
#include "report_period.h"

#include "xlsx_probe.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

namespace {

// The values are picked for their edge cases: amounts ending in .5 for rounding, an empty order
// type map, a product name that starts like a formula, one with a comma, a quantity sent as text,
// one sent as 2.0, and a list entry that is no object. Changing a figure here shifts the golden
// CSV, the workbook cells and several variants below.
constexpr char kSalesReport[] = R"({
  "totalSales": 125000.5, "totalOrders": 340, "averageOrderValue": 367.65,
  "summary": {"totalRefunds": 1500.0, "refundedOrderCount": 3, "totalServiceCharge": 2500,
              "totalExpenses": 40000, "totalProfit": 85000.5, "profitMargin": 12.345},
  "guestOrders": {"totalOrders": 2, "totalOrderValue": 3000, "totalAmountReceived": 2500, "totalUncollected": 500},
  "salesByPaymentMethod": {"CASH": 80000, "CARD": 45000.5},
  "salesByOrderType": {},
  "salesByDeliveryType": {"DINE_IN": 70000, "DELIVERY": 55000.5},
  "topProducts": [
    {"productName": "=cmd|' /C calc'!A0", "quantitySold": 12, "totalRevenue": 2400},
    {"productName": "Rice, basmati", "quantitySold": "3", "totalRevenue": 900.5},
    "junk",
    {"productName": "Tea", "quantitySold": 2.0, "totalRevenue": 99.49}
  ]
})";

// The comma forces quoting in the CSV and the accented letter shows that the name is written as
// UTF-8.
const QString kBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");

// Parsed anew on each call, so a test may change its report without affecting the next one.
jsonio::Object fixture()
{
    return boost::json::parse(kSalesReport).as_object();
}

// Joins with CRLF and adds none after the last line, so a trailing line break in the export would
// fail the golden comparison.
QByteArray crlfLines(std::initializer_list<const char*> lines)
{
    QByteArrayList out;
    for (const char* line : lines)
        out << QByteArray(line);
    return out.join("\r\n");
}

TEST(SalesReportExport, CsvMatchesTheGoldenBytes)
{
    const auto bytes = ReportExportService::exportSalesReportToCsv(kBusiness, testsupport::marchPeriod(), fixture());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    // Net Sales is worked out before rounding: 125000.5 - 1500 = 123500.5, written as 123501. The
    // empty order type map leaves out section 3, yet delivery types keep number 4. The
    // formula-like name gains a leading apostrophe, the name with a comma is quoted, the entry
    // that is no object becomes an empty name with zeros, and the quantity 2.0 stays as sent while
    // revenue 99.49 becomes 99.
    EXPECT_EQ(bytes.bytes,
              crlfLines({
                  "Sales Report,\"Caf\xc3\xa9 Nour, Lahore\"",
                  "Period,\"Mar 1, 2025 \xe2\x80\x93 Mar 31, 2025\"",
                  "",
                  "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 1. SUMMARY \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90",
                  "Metric,Value",
                  "Total Sales,125001",
                  "Refunds,1500",
                  "Net Sales,123501",
                  "Refunded orders,3",
                  "Service Charge (in sales),2500",
                  "Total Orders,340",
                  "Avg. Order Value,368",
                  "Total Expenses,40000",
                  "Profit,85001",
                  "Profit Margin %,12.3",
                  "",
                  "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 GUEST ORDERS (VIP / FAMILY) \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90",
                  "Metric,Value",
                  "Guest order count,2",
                  "Total guest order value,3000",
                  "Amount received from guests,2500",
                  "Uncollected from guests,500",
                  "",
                  "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 2. SALES BY PAYMENT METHOD \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90",
                  "Type,Amount",
                  "CASH,80000",
                  "CARD,45001",
                  "",
                  "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 4. SALES BY DELIVERY TYPE \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90",
                  "Type,Amount",
                  "DINE_IN,70000",
                  "DELIVERY,55001",
                  "",
                  "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 5. TOP PRODUCTS \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90",
                  "Product,Qty Sold,Revenue",
                  "'=cmd|' /C calc'!A0,12,2400",
                  "\"Rice, basmati\",3,901",
                  ",0,0",
                  "Tea,2.0,99",
              }));
}

TEST(SalesReportExport, WorkbookReadsBackWithItsSheetsMergesAndCellKinds)
{
    const auto bytes = ReportExportService::exportSalesReportToExcel(kBusiness, testsupport::marchPeriod(), fixture());
    ASSERT_TRUE(bytes.ok()) << bytes.failure.toStdString();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("sales.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.bytes);
    // Closed before probing so that buffered bytes reach the disk and the probe reads the whole
    // workbook.
    file.close();
    QString error;
    const auto probe = testsupport::probeXlsx(path, &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();

    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary","Top Products"])"));
    EXPECT_EQ(probe.at("active"), "Summary");
    // One merge for the title in row 1 and one for each section heading: summary in row 4, guest
    // orders in 17, payment methods in 24 and delivery types in 29. The list is in text order,
    // which puts A17:E17 before A1:E1 because the digit 7 sorts before a colon.
    EXPECT_EQ(probe.at("merges").at("Summary"), boost::json::parse(R"(["A17:E17","A1:E1","A24:E24","A29:E29","A4:E4"])"));
    EXPECT_EQ(probe.at("merges").at("Top Products"), boost::json::parse(R"(["A1:C1"])"));

    // Row numbers depend on which optional rows the fixture turns on: refunds take rows 7 to 9 and
    // the service charge row 10, so Total Orders lands in row 11. Counts and quantities are
    // numbers, with the text "3" read as 3 and the broken entry as 0, while amounts are texts.
    // Unlike in the CSV, the formula-like name has no apostrophe, since its cell is typed as text.
    testsupport::expectCells(probe,
                             {
                                 {"Summary", "A1", "s", "Sales Report \u2013 Caf\u00e9 Nour, Lahore"},
                                 {"Summary", "A2", "s", "Period: Mar 1, 2025 \u2013 Mar 31, 2025"},
                                 {"Summary", "A6", "s", "Total Sales"},
                                 {"Summary", "B6", "s", "125001"},
                                 {"Summary", "B9", "n", 3},
                                 {"Summary", "A11", "s", "Total Orders"},
                                 {"Summary", "B11", "n", 340},
                                 {"Summary", "A12", "s", "Avg. Order Value"},
                                 {"Summary", "B12", "s", "368"},
                                 {"Summary", "A13", "s", "Total Expenses"},
                                 {"Summary", "B13", "s", "40000"},
                                 {"Summary", "A14", "s", "Profit"},
                                 {"Summary", "B14", "s", "85001"},
                                 {"Summary", "B15", "s", "12.3"},
                                 {"Summary", "B19", "n", 2},
                                 {"Summary", "A26", "s", "CASH"},
                                 {"Summary", "B27", "s", "45001"},
                                 {"Summary", "A32", "s", "DELIVERY"},
                                 {"Top Products", "A2", "s", "Product"},
                                 {"Top Products", "A3", "s", "=cmd|' /C calc'!A0"},
                                 {"Top Products", "B3", "n", 12},
                                 {"Top Products", "B4", "n", 3},
                                 {"Top Products", "C4", "s", "901"},
                                 {"Top Products", "B5", "n", 0},
                                 {"Top Products", "B6", "n", 2},
                             });
}

// The variants change the fixture and say which CSV lines must and must not appear.
struct Variant {
    const char* name;
    // Applied to a private copy of the fixture before the export. It uses as_object and as_array,
    // which throw if the member is not of that kind, so the fixture has to keep its shape.
    std::function<void(jsonio::Object&)> change;
    // Starts of lines rather than whole lines; at least one CSV line must begin with each.
    std::vector<QByteArray> present;
    std::vector<QByteArray> absent;
};

TEST(SalesReportExport, ConditionalRowsAndFallbacksFollowTheFigures)
{
    // The cases also show which of two places a figure is read from. A top-level totalRefunds of
    // -5 wins over the summary's 1500, whereas a top-level null counts as not sent and the
    // summary's value is used.
    const std::vector<Variant> variants = {
        {"no refunds hide the refund rows",
         [](jsonio::Object& r) { r["summary"].as_object()["totalRefunds"] = 0; },
         {"Total Sales,125001"},
         {"Refunds,", "Net Sales,", "Refunded orders,"}},
        {"negative refunds hide them too", [](jsonio::Object& r) { r["totalRefunds"] = -5; }, {}, {"Refunds,", "Net Sales,"}},
        {"a null top-level net sales falls back to the summary's",
         [](jsonio::Object& r) {
             // The sent 9999 must also replace the computed net sales, which would be 123501 for
             // this fixture.
             r["netSales"] = nullptr;
             r["summary"].as_object()["netSales"] = 9999;
         },
         {"Net Sales,9999"},
         {}},
        {"no service charge hides its row",
         [](jsonio::Object& r) { r["summary"].as_object()["totalServiceCharge"] = 0; },
         {},
         {"Service Charge"}},
        {"no guest orders hide the guest section whatever its amounts",
         [](jsonio::Object& r) { r["guestOrders"].as_object()["totalOrders"] = 0; },
         {},
         {"GUEST ORDERS", "Total guest order value"}},
        {"a whole margin keeps one decimal",
         [](jsonio::Object& r) { r["summary"].as_object()["profitMargin"] = 40; },
         {"Profit Margin %,40.0"},
         {}},
        {"a missing head figure writes 0",
         [](jsonio::Object& r) {
             // One figure is removed and the other set to null, as both ways of being absent have
             // to end in 0.
             r.erase("totalSales");
             r["totalOrders"] = nullptr;
         },
         {"Total Sales,0", "Total Orders,0"},
         {}},
        {"a text quantity stays as sent",
         [](jsonio::Object& r) { r["topProducts"].as_array()[0].as_object()["quantitySold"] = "x"; },
         {"'=cmd|' /C calc'!A0,x,2400"},
         {}},
    };
    for (const Variant& v : variants) {
        jsonio::Object report = fixture();
        v.change(report);
        const auto bytes = ReportExportService::exportSalesReportToCsv(kBusiness, testsupport::marchPeriod(), report);
        ASSERT_TRUE(bytes.ok()) << v.name;
        // Splitting at the line feed leaves a carriage return at the end of the lines, one reason
        // they are matched by their start and not by equality.
        const QByteArrayList lines = bytes.bytes.split('\n');
        const auto hasLine = [&](const QByteArray& start) {
            return std::any_of(lines.begin(), lines.end(), [&](const QByteArray& l) { return l.startsWith(start); });
        };
        for (const QByteArray& line : v.present)
            EXPECT_TRUE(hasLine(line)) << v.name << ": " << line.toStdString();
        for (const QByteArray& line : v.absent)
            EXPECT_FALSE(hasLine(line)) << v.name << ": " << line.toStdString();
    }
}

TEST(SalesReportExport, FiguresOfTheWrongKindFailBothSpreadsheetFormats)
{
    // An amount sent as text is an error even when it looks like a number, unlike a quantity,
    // where the fixture's "3" is accepted. The faults sit in the head figures, the guest section
    // and a product row, so a wrong value deep in the report has to fail the whole export too.
    const std::vector<std::pair<const char*, std::function<void(jsonio::Object&)>>> faults = {
        {"total sales as text", [](jsonio::Object& r) { r["totalSales"] = "1200"; }},
        {"order count as a list", [](jsonio::Object& r) { r["totalOrders"] = boost::json::array{1}; }},
        {"guest value as text", [](jsonio::Object& r) { r["guestOrders"].as_object()["totalOrderValue"] = "3000"; }},
        {"revenue as text", [](jsonio::Object& r) { r["topProducts"].as_array()[0].as_object()["totalRevenue"] = "1"; }},
    };
    for (const auto& [name, change] : faults) {
        jsonio::Object report = fixture();
        change(report);
        EXPECT_FALSE(ReportExportService::exportSalesReportToCsv(kBusiness, testsupport::marchPeriod(), report).ok()) << name;
        const auto workbook = ReportExportService::exportSalesReportToExcel(kBusiness, testsupport::marchPeriod(), report);
        EXPECT_FALSE(workbook.ok()) << name;
        // A failed workbook hands back no bytes, so a caller cannot save half a file by mistake.
        EXPECT_TRUE(workbook.bytes.isEmpty()) << name;
    }
}

TEST(SalesReportExport, TopProductsAreCappedAndAReportWithoutThemHasOneSheet)
{
    jsonio::Object report = fixture();
    boost::json::array many;
    // Sixty products, P0 to P59, go ten past the limit of 50 that the checks below expect.
    for (int i = 0; i < 60; ++i)
        many.push_back(boost::json::object{{"productName", "P" + std::to_string(i)}, {"quantitySold", 1}, {"totalRevenue", 10}});
    report["topProducts"] = many;
    const auto csvBytes = ReportExportService::exportSalesReportToCsv(kBusiness, testsupport::marchPeriod(), report);
    ASSERT_TRUE(csvBytes.ok());
    // The digit required after P keeps rows such as Profit, Period and Product out of the count.
    EXPECT_EQ(QString::fromUtf8(csvBytes.bytes).count(QRegularExpression(QStringLiteral("\r\nP\\d+,"))), 50);
    // P49 is the fiftieth product and P50 the first one cut, so this pair fixes the limit exactly
    // and shows that the first products are the ones kept.
    EXPECT_TRUE(csvBytes.bytes.contains("\r\nP49,"));
    EXPECT_FALSE(csvBytes.bytes.contains("\r\nP50,"));

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("many.xlsx"));
    // Both exports go to the same path. Opening with WriteOnly truncates the file, so the second
    // workbook leaves nothing of the first behind.
    const auto write = [&](const jsonio::Object& r) {
        const auto bytes = ReportExportService::exportSalesReportToExcel(kBusiness, testsupport::marchPeriod(), r);
        QFile file(path);
        // The conditions run from left to right, so the file is opened only when the export
        // succeeded, and the size check catches a short write.
        EXPECT_TRUE(bytes.ok() && file.open(QIODevice::WriteOnly) && file.write(bytes.bytes) == bytes.bytes.size());
        file.close();
        return testsupport::probeXlsx(path);
    };
    const auto capped = write(report);
    ASSERT_FALSE(capped.is_null());
    // One title cell, three column headings and three cells for each of the 50 products: 1 + 3 +
    // 150 = 154.
    EXPECT_EQ(capped.at("cells").at("Top Products").as_array().size(), 1u + 3u + 50u * 3u);

    // With an empty list the sheet itself has to go, not just its rows.
    report["topProducts"] = boost::json::array();
    const auto single = write(report);
    ASSERT_FALSE(single.is_null());
    EXPECT_EQ(single.at("sheets"), boost::json::parse(R"(["Summary"])"));
}

// The breakdowns in every file: each keeps its fixed section number whichever others are left out,
// and its keys are the back end's codes as sent, never the screen's labels.
TEST(SalesReportExport, BreakdownsKeepTheirNumbersAndCodesInEveryFormat)
{
    const struct {
        const char* name;
        const char* breakdowns; // the four lists, as JSON members
        // One list serves both formats, so the CSV and the workbook must agree on titles, numbers
        // and order.
        QStringList csvSections; // the numbered section rows of the CSV and the workbook
        // The PDF shows the same sections without numbers and in title case, hence a list of its
        // own.
        QStringList pdfSections;
        QStringList csvRows; // code rows, also a workbook row and a PDF line with a space
    } cases[] = {
        {"every breakdown",
         R"("salesByPaymentMethod": {"CASH": 600}, "salesByOrderType": {"OFFLINE": 1000, "TAKE_AWAY": 250.5},
            "salesByDeliveryType": {"HOME_DELIVERY": 300}, "topProducts": [{"productName": "Tea", "quantitySold": 2, "totalRevenue": 99}])",
         {"1. SUMMARY", "2. SALES BY PAYMENT METHOD", "3. SALES BY ORDER TYPE", "4. SALES BY DELIVERY TYPE", "5. TOP PRODUCTS"},
         {"Summary", "Sales by Payment Method", "Sales by Order Type", "Sales by Delivery Type", "Top Products"},
         {"CASH,600", "OFFLINE,1000", "TAKE_AWAY,251", "HOME_DELIVERY,300"}},
        {"no payment methods: order type stays 3",
         R"("salesByPaymentMethod": {}, "salesByOrderType": {"OFFLINE": 1000}, "salesByDeliveryType": {"PICKUP": 5},
            "topProducts": [{"productName": "Tea", "quantitySold": 2, "totalRevenue": 99}])",
         {"1. SUMMARY", "3. SALES BY ORDER TYPE", "4. SALES BY DELIVERY TYPE", "5. TOP PRODUCTS"},
         {"Summary", "Sales by Order Type", "Sales by Delivery Type", "Top Products"},
         {"OFFLINE,1000", "PICKUP,5"}},
        {"delivery types alone stay 4",
         R"("salesByPaymentMethod": {}, "salesByOrderType": {}, "salesByDeliveryType": {"DELIVERED": 7}, "topProducts": [])",
         {"1. SUMMARY", "4. SALES BY DELIVERY TYPE"},
         {"Summary", "Sales by Delivery Type"},
         {"DELIVERED,7"}},
        {"top products alone stay 5",
         R"("topProducts": [{"productName": "Tea", "quantitySold": 2, "totalRevenue": 99}])",
         {"1. SUMMARY", "5. TOP PRODUCTS"},
         {"Summary", "Top Products"},
         {}},
    };
    // A PDF line counts as a section only when it equals one of these titles in full, so a longer
    // line that merely contains the word Summary is passed over.
    const QStringList pdfTitles = {QStringLiteral("Summary"), QStringLiteral("Sales by Payment Method"),
                                   QStringLiteral("Sales by Order Type"), QStringLiteral("Sales by Delivery Type"),
                                   QStringLiteral("Top Products")};
    // Captures the number and title between the bars, for example "3. SALES BY ORDER TYPE". A
    // section without a number does not match and stays out of the comparison.
    const QRegularExpression csvSection(QStringLiteral("^\u2550\u2550\u2550 (\\d\\. .*) \u2550\u2550\u2550$"));
    const QRegularExpression numbered(QStringLiteral("^\\d\\. "));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The opening text ends in a comma, so breakdowns must hold at least one member and no
        // comma at its end. The last case leaves three of the breakdown members out entirely,
        // which must give the same result as sending them empty.
        const jsonio::Object report =
            boost::json::parse(std::string(R"({"totalSales": 1000, "totalOrders": 4, )") + c.breakdowns + "}").as_object();

        const auto csv = ReportExportService::exportSalesReportToCsv(kBusiness, testsupport::marchPeriod(), report);
        ASSERT_TRUE(csv.ok()) << csv.failure.toStdString();
        const QStringList csvLines = QString::fromUtf8(csv.bytes).split(QStringLiteral("\r\n"));
        QStringList sections;
        for (const QString& line : csvLines)
            if (const auto m = csvSection.match(line); m.hasMatch())
                sections << m.captured(1);
        EXPECT_EQ(sections, c.csvSections);

        const auto xlsx = ReportExportService::exportSalesReportToExcel(kBusiness, testsupport::marchPeriod(), report);
        ASSERT_TRUE(xlsx.ok()) << xlsx.failure.toStdString();
        const auto probe = testsupport::probeXlsxBytes(xlsx.bytes);
        ASSERT_FALSE(probe.is_null());
        QStringList sheetSections;
        QStringList sheetRows;
        // Sections are gathered across all sheets in workbook order, so the top products heading
        // from the second sheet comes last, as it does in the CSV.
        for (const auto& sheet : probe.at("sheets").as_array()) {
            const auto& cells = probe.at("cells").at(sheet.as_string()).as_array();
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // Number cells are skipped because as_string below throws on a value that is not a
                // string. This also leaves product quantities out of the collected rows.
                if (cells[i].at("type") != "s")
                    continue;
                const QString value = QString::fromStdString(std::string(cells[i].at("value").as_string()));
                if (numbered.match(value).hasMatch())
                    sheetSections << value;
                // A code's row: its text cell in A and its amount beside it in B.
                if (i + 1 < cells.size() && cells[i].at("ref").as_string().starts_with("A")
                    && cells[i + 1].at("ref").as_string().starts_with("B") && cells[i + 1].at("type") == "s")
                    sheetRows << value + u',' + QString::fromStdString(std::string(cells[i + 1].at("value").as_string()));
            }
        }
        EXPECT_EQ(sheetSections, c.csvSections);

        // The export time is passed in, so the PDF does not depend on the clock.
        const auto built = ReportExportService::exportSalesReportToPdf(kBusiness, testsupport::marchPeriod(), report,
                                                                       QDateTime(QDate(2025, 4, 2), QTime(9, 5)));
        ASSERT_TRUE(built.document.has_value()) << built.failure.toStdString();
        const auto pdf = testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes);
        QStringList pdfSections;
        for (const QString& line : pdf.lines)
            if (pdfTitles.contains(line))
                pdfSections << line;
        EXPECT_EQ(pdfSections, c.pdfSections) << pdf.text();

        // Amounts are rounded alike in the three formats: TAKE_AWAY is sent as 250.5 and must read
        // 251 in each.
        for (const QString& row : c.csvRows) {
            EXPECT_TRUE(csvLines.contains(row)) << row.toStdString();
            EXPECT_TRUE(sheetRows.contains(row)) << row.toStdString() << " in " << sheetRows.join(u' ').toStdString();
            // replace changes the string it is called on and row is const, so a copy is altered:
            // "CASH,600" is looked up as "CASH 600".
            EXPECT_TRUE(pdf.lines.contains(QString(row).replace(u',', u' '))) << row.toStdString() << "\n" << pdf.text();
        }
    }
}

} // namespace
