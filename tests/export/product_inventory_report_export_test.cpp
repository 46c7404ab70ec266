/*
 * Checks the inventory report, which takes one of two forms: an overview of all products or the
 * report of a single one, chosen by the scope in the data. Small helpers export a report and hand
 * back the CSV bytes, the PDF text or the workbook probe. Where an export fails they return a
 * value that cannot match the expected result. Two JSON fixtures feed the tests, one for each
 * form; the later tests change a freshly parsed copy or replace its lists to reach single rules
 * and the row limits.
 */
#include "app/core/export/report_export_service.h"

#include "pdf_text.h"
#include "report_period.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <functional>

namespace {

// The overview of all products, with the faults the reading rules must absorb: counts as text,
// a fraction where a whole number is due, elements that are not maps, a missing name and vendor.
constexpr char kProductInventoryOverview[] = R"({
  "scope": "all",
  "overview": {"totalSkus": 42, "totalStockQty": 1200.9, "totalStockValueMinor": 5500000, "inStockCount": 30,
               "lowStockCount": "8", "outOfStockCount": "x"},
  "stockStatusSplit": {"in_stock": 30, "low_stock": 4.7, "out_of_stock": "12", "damaged": "none"},
  "topProductsByStockIn": [{"productName": "Rice, basmati", "quantity": 50, "amountMinor": 250000}, {"quantity": 2.5}],
  "stockAlerts": [{"productName": "Milk", "currentQty": 2, "stockStatus": "LOW_STOCK"},
                  {"productName": "Eggs", "currentQty": 0, "stockStatus": "damaged"}, "junk"],
  "summary": {"totalRecords": 9, "totalStockIn": 120, "totalStockOut": 80.5, "netQuantityChange": -40,
              "totalPurchaseValueMinor": 990000, "stockInEvents": 3, "daysWithMovement": 5},
  "movementByEventType": {"STOCK_IN": {"quantity": 120, "count": 3}, "WASTE": 7},
  "movementByVendor": {"=Vendor, One": {"quantity": 100, "amount": 800000}},
  "movementByDay": [{"date": "2025-03-02", "stockIn": 2.5, "stockOut": 1, "net": 1.5}],
  "stockTrend": [{"date": "2025-03-02", "qty": 1}],
  "history": [
    {"productName": "Milk", "createdDate": "2025-03-02T10:00:00Z", "eventType": "STOCK_IN", "quantity": 10,
     "quantityBefore": 2, "quantityAfter": 12, "vendorName": "Dairy Co", "lineTotalCostMinor": 5000, "perUnitPrice": 1},
    {"createdDate": "2025-03-03", "eventType": "WASTE", "quantity": -1, "quantityBefore": 12, "quantityAfter": 11,
     "lineTotalCostMinor": null, "perUnitPrice": 350}
  ]
})";

// Leaves out the purchase value, the stock-in events and the days with movement, which must then
// read 0. The second history line has neither a vendor nor a cost.
constexpr char kProductInventoryProduct[] = R"({
  "scope": "product",
  "product": {"productName": "Milk", "currentQty": 11.6, "reservedQty": 1, "stockStatus": "low_stock",
              "averageUnitCostMinor": 500, "stockValueMinor": 5500},
  "summary": {"totalRecords": 2, "totalStockIn": 10, "totalStockOut": 1, "netQuantityChange": 9},
  "movementByVendor": {"Dairy Co": {"quantity": 10, "amount": 5000}},
  "history": [{"createdDate": "Mar 2", "eventType": "IN", "quantity": 10, "quantityBefore": 2, "quantityAfter": 12,
               "vendorName": "Dairy Co", "lineTotalCostMinor": 5000},
              {"createdDate": "Mar 3", "eventType": "OUT", "quantity": 1, "quantityBefore": 12, "quantityAfter": 11}]
})";

const QString kProductInventoryBusiness = QStringLiteral("Caf\u00e9 Nour, Lahore");
// The hour and minute are single digits, so the footer also shows that the time is padded:
// "09:05".
const QDateTime kProductInventoryGenerated(QDate(2025, 4, 2), QTime(9, 5));

jsonio::Object productInventory(const char* json)
{
    return boost::json::parse(json).as_object();
}

// A failed export comes back as "failed: " and its message, so a comparison with the expected text
// prints the reason instead of an empty array.
QByteArray productInventoryCsv(const jsonio::Object& report)
{
    const auto bytes =
        ReportExportService::exportProductInventoryReportToCsv(kProductInventoryBusiness, testsupport::marchPeriod(), report);
    return bytes.ok() ? bytes.bytes : QByteArray("failed: ") + bytes.failure.toUtf8();
}

// An export that fails gives an empty result with 0 pages, so callers should check the lines or
// the page count before they index into the text.
testsupport::PdfText productInventoryPdf(const jsonio::Object& report)
{
    const auto built = ReportExportService::exportProductInventoryReportToPdf(
        kProductInventoryBusiness, testsupport::marchPeriod(), report, kProductInventoryGenerated);
    if (!built.document)
        return {};
    return testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes);
}

// Null stands for a failed export as well as for a workbook that could not be read, so callers
// need a single null check before at().
boost::json::value productInventoryWorkbook(const jsonio::Object& report)
{
    const auto bytes =
        ReportExportService::exportProductInventoryReportToExcel(kProductInventoryBusiness, testsupport::marchPeriod(), report);
    return bytes.ok() ? testsupport::probeXlsxBytes(bytes.bytes) : boost::json::value();
}

// Follows each odd value of the fixture into the file. Overview and summary figures lose their
// fraction (1200.9 gives 1200, 80.5 gives 80), read numbers from text ("8" gives 8) and fall to 0
// on other text. Quantities in the lists keep theirs, so 2.5 stays 2.5. A movement entry that is
// not a map gives zeros, and the junk alert gives a row with dashes.
TEST(ProductInventoryReportExport, OverviewCsvMatchesTheGoldenBytes)
{
    // "LOW_STOCK" is written as "Low Stock", while the unknown "damaged" stays as it is. History
    // dates are copied as sent, time and all. The cost of the first history line is its own 5000
    // although a unit price is there too; the second has a null cost and takes the unit price,
    // 350. The vendor name gets its apostrophe inside the quotes.
    EXPECT_EQ(productInventoryCsv(productInventory(kProductInventoryOverview)),
              QByteArray("Inventory Overview Report,\"Caf\xc3\xa9 Nour, Lahore\"\r\n"
                         "Scope,All Products\r\n"
                         "Period,\"Mar 1, 2025 \xe2\x80\x93 Mar 31, 2025\"\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 1. OVERVIEW \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Metric,Value\r\n"
                         "Total SKUs,42\r\n"
                         "Total Stock Qty,1200\r\n"
                         "Stock Value (minor),5500000\r\n"
                         "In Stock,30\r\n"
                         "Low Stock,8\r\n"
                         "Out of Stock,0\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 STOCK STATUS SPLIT \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Status,Count\r\n"
                         "in_stock,30\r\n"
                         "low_stock,4\r\n"
                         "out_of_stock,12\r\n"
                         "damaged,0\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 TOP PRODUCTS BY STOCK IN \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Product,Qty In,Value (minor)\r\n"
                         "\"Rice, basmati\",50,250000\r\n"
                         "\xe2\x80\x94,2.5,0\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 LOW / OUT OF STOCK ALERTS \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Product,Current Qty,Status\r\n"
                         "Milk,2,Low Stock\r\n"
                         "Eggs,0,damaged\r\n"
                         "\xe2\x80\x94,0,\xe2\x80\x94\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 2. PERIOD SUMMARY \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Metric,Value\r\n"
                         "Total Records,9\r\n"
                         "Stock In,120\r\n"
                         "Stock Out,80\r\n"
                         "Net Change,-40\r\n"
                         "Purchase Value (minor),990000\r\n"
                         "Stock In Events,3\r\n"
                         "Active Days,5\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 3. MOVEMENT BY TYPE \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Type,Qty,Events\r\n"
                         "STOCK_IN,120,3\r\n"
                         "WASTE,0,0\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 4. STOCK IN BY VENDOR \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Vendor,Qty,Amount (minor)\r\n"
                         "\"'=Vendor, One\",100,800000\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 5. DAILY MOVEMENT \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Date,Stock In,Stock Out,Net\r\n"
                         "2025-03-02,2.5,1,1.5\r\n"
                         "\r\n"
                         "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 6. INVENTORY HISTORY \xe2\x95\x90\xe2\x95\x90\xe2\x95\x90\r\n"
                         "Product,Date,Event,Qty,Before,After,Vendor,Cost (minor)\r\n"
                         "Milk,2025-03-02T10:00:00Z,STOCK_IN,10,2,12,Dairy Co,5000\r\n"
                         "\xe2\x80\x94,2025-03-03,WASTE,-1,12,11,,350"));
}

// The workbook has whole numbers where the CSV keeps fractions: a quantity of 2.5 is the number 2
// here. Overview, status split and period summary share the Summary sheet, and each list has a
// sheet of its own.
TEST(ProductInventoryReportExport, OverviewWorkbookHasASheetPerSectionAndIntegerCells)
{
    const auto probe = productInventoryWorkbook(productInventory(kProductInventoryOverview));
    ASSERT_FALSE(probe.is_null());
    EXPECT_EQ(
        probe.at("sheets"),
        boost::json::parse(R"(["Summary","TopProducts","StockAlerts","ByEventType","ByVendor","DailyMovement","History"])"));
    EXPECT_EQ(probe.at("active"), "Summary");
    // On Summary the merged rows are the title (1) and the three section headings: overview (5),
    // status split (14) and period summary (21). They are listed in text order, so A14 comes
    // before A1. Adding a figure to a section moves the headings below it.
    const struct {
        const char* sheet;
        const char* merges;
    } merges[] = {
        {"Summary", R"(["A14:E14","A1:E1","A21:E21","A5:E5"])"},
        {"TopProducts", R"(["A1:C1"])"},
        {"DailyMovement", R"(["A1:D1"])"},
        {"History", R"(["A1:G1"])"},
    };
    for (const auto& m : merges)
        EXPECT_EQ(probe.at("merges").at(m.sheet), boost::json::parse(m.merges)) << m.sheet;

    // On Summary the overview figures start in row 7, the statuses in row 16 and the summary
    // figures in row 23, so B26 is the fourth of these, the net change. On the list sheets the
    // data starts in row 3, and A4 is the second product, which has no name. The vendor name
    // carries no apostrophe, because the cell is text.
    testsupport::expectCells(probe,
                             {
                                 {"Summary", "A1", "s", "Inventory Overview Report \u2013 Caf\u00e9 Nour, Lahore"},
                                 {"Summary", "A2", "s", "Scope: All Products"},
                                 {"Summary", "B8", "n", 1200},
                                 {"Summary", "B11", "n", 8},
                                 {"Summary", "B12", "n", 0},
                                 {"Summary", "A17", "s", "low_stock"},
                                 {"Summary", "B17", "n", 4},
                                 {"Summary", "B26", "n", -40},
                                 {"TopProducts", "A1", "s", "TOP PRODUCTS BY STOCK IN"},
                                 {"TopProducts", "A4", "s", "\u2014"},
                                 {"TopProducts", "B4", "n", 2},
                                 {"StockAlerts", "C3", "s", "Low Stock"},
                                 {"ByVendor", "A3", "s", "=Vendor, One"},
                                 {"DailyMovement", "B3", "n", 2},
                                 {"History", "H2", "s", "Cost (minor)"},
                                 {"History", "A4", "s", "\u2014"},
                                 {"History", "D4", "n", -1},
                                 {"History", "H4", "n", 350},
                             });
}

// The PDF shows fewer history columns than the spreadsheets: the cost is left out and, in this
// form, the product too. A missing vendor is a dash here and an empty cell in the CSV. Sections
// without data, such as the movement by type, leave no heading.
TEST(ProductInventoryReportExport, ProductPdfReadsBackWithItsTablesAndFooter)
{
    const auto pdf = productInventoryPdf(productInventory(kProductInventoryProduct));
    EXPECT_EQ(pdf.pages, 1);
    const QStringList expected = {
        QStringLiteral("Product Inventory Report"),
        QStringLiteral("Caf\u00e9 Nour, Lahore"),
        QStringLiteral("Scope: Milk"),
        QStringLiteral("Period: Mar 1, 2025 \u2013 Mar 31, 2025"),
        QStringLiteral("Current Stock"),
        QStringLiteral("Current Qty 11"),
        QStringLiteral("Reserved Qty 1"),
        QStringLiteral("Stock Status Low Stock"),
        QStringLiteral("Avg Unit Cost (minor) 500"),
        QStringLiteral("Stock Value (minor) 5500"),
        QStringLiteral("Period Summary"),
        QStringLiteral("Total Records 2"),
        QStringLiteral("Stock In 10"),
        QStringLiteral("Stock Out 1"),
        QStringLiteral("Net Change 9"),
        QStringLiteral("Purchase Value (minor) 0"),
        QStringLiteral("Stock In Events 0"),
        QStringLiteral("Active Days 0"),
        QStringLiteral("Stock In by Vendor"),
        QStringLiteral("Vendor Qty Amount (minor)"),
        QStringLiteral("Dairy Co 10 5000"),
        QStringLiteral("History"),
        QStringLiteral("Date Event Qty Before After Vendor"),
        QStringLiteral("Mar 2 IN 10 2 12 Dairy Co"),
        QStringLiteral("Mar 3 OUT 1 12 11 \u2014"),
        QStringLiteral("Generated Apr 2, 2025 09:05"),
    };
    // Joined into one std::string on each side, so a failure prints both texts in readable form
    // and a missing or extra line shows up.
    EXPECT_EQ(pdf.lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// How the form, the scope label and the stock status follow the report; each row's lines must
// appear in the CSV.
TEST(ProductInventoryReportExport, FormAndStatusFollowTheReport)
{
    // The scope is matched exactly, so "ALL" does not give the overview, whereas a stock status is
    // recognised in either case: the fixtures hold both "LOW_STOCK" and "low_stock". A status that
    // is missing shows a dash, but one that is present and empty stays empty.
    const struct {
        const char* name;
        std::function<void(jsonio::Object&)> change;
        std::vector<QByteArray> lines;
    } rows[] = {
        {"no scope is one product",
         [](jsonio::Object& r) { r.erase("scope"); },
         {"Product Inventory Report,", "Scope,Milk", "Stock Status,Low Stock"}},
        {"scope in capitals is one product", [](jsonio::Object& r) { r["scope"] = "ALL"; }, {"Product Inventory Report,"}},
        {"no product",
         [](jsonio::Object& r) { r.erase("product"); },
         {"Scope,Product", "Current Qty,0", "Stock Status,\xe2\x80\x94"}},
        {"an unknown status stays as sent",
         [](jsonio::Object& r) { r["product"].as_object()["stockStatus"] = "Damaged"; },
         {"Stock Status,Damaged"}},
        {"an empty status is an empty cell",
         [](jsonio::Object& r) { r["product"].as_object()["stockStatus"] = ""; },
         {"Stock Status,\r"}},
        {"a null cost falls back to the unit price",
         [](jsonio::Object& r) {
             // Changes only the first history line, whose cost was 5000. Setting it to null is
             // what lets the unit price through.
             auto& line = r["history"].as_array()[0].as_object();
             line["lineTotalCostMinor"] = nullptr;
             line["perUnitPrice"] = 350;
         },
         {"Mar 2,IN,10,2,12,Dairy Co,350"}},
        {"neither cost reads 0", [](jsonio::Object&) {}, {"Mar 3,OUT,1,12,11,,0"}},
    };
    for (const auto& row : rows) {
        jsonio::Object report = productInventory(kProductInventoryProduct);
        row.change(report);
        // The added line break gives the last row the same ending as the others, so an expected
        // piece that ends in "\r" can match there too.
        const QByteArray csvBytes = productInventoryCsv(report) + "\r\n";
        // Looks for a piece of text, not a whole line, so an expected entry may stop early, as
        // "Product Inventory Report," does before the business name.
        for (const QByteArray& line : row.lines)
            EXPECT_TRUE(csvBytes.contains(line)) << row.name << ": " << line.toStdString();
    }
}

// An empty report is not refused: no scope means the product form, the label falls back to
// "Product", the figures to 0 and the status to a dash.
TEST(ProductInventoryReportExport, AnEmptyReportGivesTheProductFormOfZeros)
{
    const jsonio::Object empty;
    const QByteArrayList lines = productInventoryCsv(empty).split('\n');
    // Four head lines, then a heading, a column row and five stock figures, a blank line, and a
    // heading, a column row and seven summary figures: 4 + 7 + 1 + 9 = 21. The size is asserted
    // first because the lines are then read by index.
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines[0], "Product Inventory Report,\"Caf\xc3\xa9 Nour, Lahore\"\r");
    EXPECT_EQ(lines[1], "Scope,Product\r");
    EXPECT_EQ(lines[20], "Active Days,0");

    const auto probe = productInventoryWorkbook(empty);
    ASSERT_FALSE(probe.is_null());
    EXPECT_EQ(probe.at("sheets"), boost::json::parse(R"(["Summary"])"));

    const auto pdf = productInventoryPdf(empty);
    // Four head lines, a heading with five figures, a heading with seven and the footer: 4 + 6 + 8
    // + 1 = 19. This also catches an export that failed, since the helper then returns no lines.
    ASSERT_EQ(pdf.lines.size(), 19);
    EXPECT_EQ(pdf.lines[4], QStringLiteral("Current Stock"));
    EXPECT_EQ(pdf.lines[7], QStringLiteral("Stock Status \u2014"));
    EXPECT_EQ(pdf.lines[10], QStringLiteral("Period Summary"));
}

// Alerts and top products are capped in every format; the history only in the PDF, whose
// longer tables flow onto further pages rather than run off the first.
TEST(ProductInventoryReportExport, ListsAreCappedPerFormat)
{
    jsonio::Object report = productInventory(kProductInventoryOverview);
    // Builds n entries named T0, T1 and so on under the given key. Each also carries quantity and
    // currentQty, so one builder serves all three lists, whichever of the two a list reads.
    const auto list = [](const char* prefix, int n, const char* key) {
        boost::json::array out;
        for (int i = 0; i < n; ++i)
            out.push_back(boost::json::object{{key, prefix + std::to_string(i)}, {"quantity", 1}, {"currentQty", 1}});
        return out;
    };
    // Each length lies above a cap: 20 products against 15, 30 alerts against 20 and 80 history
    // lines against the 50 of the PDF. Raising a cap past these lengths would leave its cut
    // untested.
    report["topProductsByStockIn"] = list("T", 20, "productName");
    report["stockAlerts"] = list("A", 30, "productName");
    report["history"] = list("H", 80, "createdDate");

    const QString csvText = QString::fromUtf8(productInventoryCsv(report));
    const auto csvCount = [&](const char* pattern) { return csvText.count(QRegularExpression(QString::fromUtf8(pattern))); };
    // The line break ties each match to the start of a row, and the digit after the letter keeps
    // words such as "Total" out of the count.
    EXPECT_EQ(csvCount("\r\nT\\d+,"), 15);
    EXPECT_EQ(csvCount("\r\nA\\d+,"), 20);
    // The history entries have a date but no product name, so their rows start with the dash that
    // stands for the name. All 80 must be there.
    EXPECT_EQ(csvCount("\r\n\xe2\x80\x94,H\\d+,"), 80);

    const auto probe = productInventoryWorkbook(report);
    ASSERT_FALSE(probe.is_null());
    // Counts the cells of a sheet, not its rows. Fifteen products of three cells, with the title
    // and three headings, make 1 + 3 + 45 = 49, and twenty alerts make 64. The missing alert
    // status still counts, because it is written as a dash.
    const auto rowsOf = [&](const char* sheet) { return probe.at("cells").at(sheet).as_array().size(); };
    EXPECT_EQ(rowsOf("TopProducts"), 1u + 3u + 15u * 3u);
    EXPECT_EQ(rowsOf("StockAlerts"), 1u + 3u + 20u * 3u);
    // History lines start in row 3, so the eightieth, H79, stands in row 82.
    EXPECT_EQ(testsupport::probedCell(probe, "History", "B82")->at("value"), "H79");

    const auto pdf = productInventoryPdf(report);
    EXPECT_GT(pdf.pages, 1);
    EXPECT_EQ(pdf.lines.filter(QRegularExpression(QStringLiteral("^T\\d+ "))).size(), 15);
    EXPECT_EQ(pdf.lines.filter(QRegularExpression(QStringLiteral("^A\\d+ "))).size(), 20);
    // Not tied to the start of the line, so it matches the date wherever it stands in the row.
    EXPECT_EQ(pdf.lines.filter(QRegularExpression(QStringLiteral("H\\d+"))).size(), 50);
    // The footer has to appear once on each page, so its count equals the number of pages whatever
    // that number is.
    EXPECT_EQ(pdf.lines.filter(QRegularExpression(QStringLiteral("^Generated "))).size(), pdf.pages);
}

} // namespace
