/*
 * Feeds one JSON sales report through the PDF exporter and checks the result by reading the
 * finished page's text back. The first test takes the good report all the way: build a document,
 * render it to bytes, extract the lines, compare them in order. The second stops at the build
 * step, since a refused report yields a failure text and no document to render.
 */
#include "app/core/export/report_export_service.h"

#include "pdf_text.h"
#include "report_period.h"

#include <gtest/gtest.h>

namespace {

// Values ending in .5 pin the rounding: 125000.5 is printed as 125001, and net sales 125000.5 -
// 1500 = 123500.5 as 123501. The markup used as a product name must come out as plain text.
constexpr char kSalesPdfReport[] = R"({
  "totalSales": 125000.5, "totalOrders": 340, "averageOrderValue": 367.65,
  "summary": {"totalRefunds": 1500.0, "refundedOrderCount": 3, "totalExpenses": 40000, "totalProfit": 1},
  "guestOrders": {"totalOrders": 2, "totalOrderValue": 3000, "totalAmountReceived": 2500, "totalUncollected": 500},
  "salesByPaymentMethod": {"CASH": 80000, "CARD": 45000.5},
  "topProducts": [{"productName": "<img src='file:///etc/passwd'>", "quantitySold": "3", "totalRevenue": 900.5}]
})";

// A fixed time keeps the footer line the same on every run; 9:05 also shows that the hour is
// padded to 09:05.
const QDateTime kGenerated(QDate(2025, 4, 2), QTime(9, 5));

using testsupport::PdfText;
using testsupport::readPdf;

TEST(SalesReportPdf, OnePageReadsBackWithItsSectionsAndFooter)
{
    const auto built = ReportExportService::exportSalesReportToPdf(QStringLiteral("Caf\u00e9 Nour"), testsupport::marchPeriod(),
                                                                   boost::json::parse(kSalesPdfReport).as_object(), kGenerated);
    // The assertion has to stop the test here, because the next step dereferences the optional
    // document.
    ASSERT_TRUE(built.document.has_value()) << built.failure.toStdString();
    const auto bytes = report_pdf::renderReportPdf(*built.document);
    ASSERT_TRUE(bytes.ok());
    const PdfText pdf = readPdf(bytes.bytes);
    EXPECT_EQ(pdf.pages, 1);
    const QStringList expected = {
        QStringLiteral("Sales Report"),
        QStringLiteral("Caf\u00e9 Nour"),
        QStringLiteral("Period: Mar 1, 2025 \u2013 Mar 31, 2025"),
        QStringLiteral("Summary"),
        QStringLiteral("Total Sales 125001"),
        QStringLiteral("Refunds 1500"),
        QStringLiteral("Net Sales 123501"),
        QStringLiteral("Refunded orders 3"),
        QStringLiteral("Total Orders 340"),
        QStringLiteral("Avg. Order Value 368"),
        QStringLiteral("Total Expenses 40000"),
        QStringLiteral("Guest Orders (VIP / family)"),
        QStringLiteral("Guest order count 2"),
        QStringLiteral("Total guest order value 3000"),
        QStringLiteral("Amount received from guests 2500"),
        QStringLiteral("Uncollected from guests 500"),
        QStringLiteral("Sales by Payment Method"),
        QStringLiteral("Type Amount"),
        QStringLiteral("CASH 80000"),
        QStringLiteral("CARD 45001"),
        QStringLiteral("Top Products"),
        QStringLiteral("Product Qty Revenue"),
        QStringLiteral("<img src='file:///etc/passwd'> 3 901"),
        QStringLiteral("Generated Apr 2, 2025 09:05"),
    };
    // The whole list is compared, so an extra, missing or reordered line fails too. That is how
    // totalProfit, present in the report, is held to stay off the page.
    EXPECT_EQ(pdf.lines, expected);
}

TEST(SalesReportPdf, RefusesIncompleteReportsAndFiguresOfTheWrongKind)
{
    // The rows separate a missing figure from one of the wrong type. Zero orders is a valid count,
    // and totalSales may arrive as text, yet totalRevenue "9" is refused although it reads as a
    // number.
    const struct {
        const char* name;
        std::function<void(jsonio::Object&)> change;
        const char* failure; // empty: the page is drawn
    } rows[] = {
        {"total sales null", [](jsonio::Object& r) { r["totalSales"] = nullptr; },
         "ReportDataIncompleteException: missing or invalid \"totalSales\""},
        {"order count missing", [](jsonio::Object& r) { r.erase("totalOrders"); },
         "ReportDataIncompleteException: missing or invalid \"totalOrders\""},
        {"zero orders pass", [](jsonio::Object& r) { r["totalOrders"] = 0; }, ""},
        {"total sales as text is read", [](jsonio::Object& r) { r["totalSales"] = "1200"; }, ""},
        {"guest value as text fails", [](jsonio::Object& r) { r["guestOrders"].as_object()["totalOrderValue"] = "x"; },
         "totalOrderValue is not a number"},
        {"revenue as text fails", [](jsonio::Object& r) { r["topProducts"].as_array()[0].as_object()["totalRevenue"] = "9"; },
         "totalRevenue is not a number"},
    };
    for (const auto& row : rows) {
        // Parsed anew for each row, so one row's change can't reach the next.
        jsonio::Object report = boost::json::parse(kSalesPdfReport).as_object();
        row.change(report);
        const auto built =
            ReportExportService::exportSalesReportToPdf(QStringLiteral("B"), testsupport::marchPeriod(), report, kGenerated);
        EXPECT_EQ(built.failure, QString::fromUtf8(row.failure)) << row.name;
        // A document exists exactly when the failure text is empty, so callers may test either
        // one.
        EXPECT_EQ(built.document.has_value(), built.failure.isEmpty()) << row.name;
    }
}

} // namespace
