// The stock report's tables that the screen and the files both show come from one column
// description: the screen's rows and the CSV, the workbook and the PDF, each read back, carry the
// same columns in the same order and the same records row by row.
#include "app/core/export/inventory_report_columns.h"
#include "app/core/export/report_export_service.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/modules/inventory/web/views/inventory_report_tables.h"
#include "export/pdf_text.h"
#include "export/report_period.h"
#include "export/xlsx_probe.h"
#include "inventory/inventory_fixture.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace inventory_report_columns_test {

constexpr char kOverview[] = R"J({
  "scope": "all",
  "overview": {"totalSkus": 3},
  "topProductsByStockIn": [{"productName": "Flour (Atta)", "quantity": 25, "amountMinor": 156250},
                           {"productName": "Cooking Oil", "quantity": 4, "amountMinor": 98000}],
  "stockAlerts": [{"productName": "Cooking Oil", "currentQty": 0, "stockStatus": "out_of_stock"},
                  {"productName": "Flour (Atta)", "currentQty": 35, "stockStatus": "LOW_STOCK"}],
  "summary": {"totalRecords": 2},
  "history": [
    {"productName": "Flour (Atta)", "createdDate": "2026-12-18T09:30:00Z", "eventType": "stock_purchase", "quantity": 25,
     "quantityBefore": 10, "quantityAfter": 35, "vendorName": "Fresh Farms", "lineTotalCostMinor": 156250},
    {"productName": "Cola Can", "createdDate": "2026-12-18T12:00:00Z", "eventType": "sale", "quantity": 3,
     "quantityBefore": 9, "quantityAfter": 6, "vendorName": "Bottlers", "perUnitPrice": 40}
  ]
})J";

// One product's report: its history without the product column (the PDF keeps it on one line).
constexpr char kOneProduct[] = R"J({
  "scope": "product",
  "product": {"productName": "Flour (Atta)", "currentQty": 35},
  "history": [
    {"createdDate": "Mar 2", "eventType": "stock_purchase", "quantity": 25, "quantityBefore": 10, "quantityAfter": 35,
     "vendorName": "Fresh Farms", "lineTotalCostMinor": 156250},
    {"createdDate": "Mar 3", "eventType": "sale", "quantity": 3, "quantityBefore": 35, "quantityAfter": 32, "perUnitPrice": 40}
  ]
})J";

// The workbook's cell text (numbers in their digits), or empty.
QString sheetText(const boost::json::value& probe, const char* sheet, int column, int row)
{
    const std::string ref = std::string(1, char('A' + column)) + std::to_string(row);
    const auto* cell = testsupport::probedCell(probe, sheet, ref.c_str());
    if (!cell)
        return {};
    const auto& value = cell->at("value");
    if (value.is_string())
        return QString::fromStdString(std::string(value.as_string()));
    if (value.is_int64())
        return QString::number(value.as_int64());
    return QString::number(value.to_number<double>());
}

struct SharedTable {
    const char* label;
    const char* json;
    inventory_columns::Table table;
    const char* sheet;
    const char* pdfTitle;
};

TEST(InventoryReportColumns, TheScreenAndTheThreeFilesShowTheSameColumnsAndRecords)
{
    const SharedTable tables[] = {
        {"top products", kOverview, inventory_columns::topProducts(), "TopProducts", "Top Products by Stock In"},
        {"stock alerts", kOverview, inventory_columns::stockAlerts(), "StockAlerts", "Low / Out of Stock Alerts"},
        {"one product's history", kOneProduct, inventory_columns::history(false), "History", "History"},
    };
    for (const SharedTable& t : tables) {
        SCOPED_TRACE(t.label);
        const auto report = boost::json::parse(t.json).as_object();
        const auto csv = ReportExportService::exportProductInventoryReportToCsv(QStringLiteral("Blue Fork"),
                                                                                testsupport::marchPeriod(), report);
        ASSERT_TRUE(csv.ok());
        const QStringList csvLines = QString::fromUtf8(csv.bytes).split(QStringLiteral("\r\n"));
        const auto book = ReportExportService::exportProductInventoryReportToExcel(QStringLiteral("Blue Fork"),
                                                                                   testsupport::marchPeriod(), report);
        ASSERT_TRUE(book.ok());
        const auto probe = testsupport::probeXlsxBytes(book.bytes);
        ASSERT_FALSE(probe.is_null());
        const auto built = ReportExportService::exportProductInventoryReportToPdf(
            QStringLiteral("Blue Fork"), testsupport::marchPeriod(), report, QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        ASSERT_TRUE(built.document);
        const QStringList pdf = testsupport::readPdf(report_pdf::renderReportPdf(*built.document).bytes).lines;

        const auto& columns = t.table.columns;
        const std::vector<grid::DataGridRow> screen = inventory_report::tableRows(t.table, report);
        ASSERT_EQ(screen.size(), 2u);
        QStringList fileHeaders, pdfHeaders;
        for (const auto& c : columns) {
            fileHeaders << c.fileHeader;
            if (c.pdfParts > 0)
                pdfHeaders << c.fileHeader;
        }
        // The workbook: its header row, then a row per screen row, the same record in each.
        QStringList sheetHeaders;
        for (int col = 0; col < int(columns.size()); ++col)
            sheetHeaders << sheetText(probe, t.sheet, col, 2);
        EXPECT_EQ(sheetHeaders, fileHeaders);
        // The CSV: the same headers, then the same rows as the workbook.
        const qsizetype header = csvLines.indexOf(fileHeaders.join(QLatin1Char(',')));
        ASSERT_GE(header, 0) << fileHeaders.join(QLatin1Char(',')).toStdString();
        // The PDF: under its title the headers it keeps.
        const qsizetype title = pdf.indexOf(QString::fromLatin1(t.pdfTitle));
        ASSERT_GE(title, 0);
        ASSERT_LT(title + 1, pdf.size());
        EXPECT_EQ(pdf[title + 1], pdfHeaders.join(QLatin1Char(' ')));
        for (int r = 0; r < int(screen.size()); ++r) {
            const QStringList shown = invtest::cellTexts(screen[size_t(r)]);
            ASSERT_EQ(shown.size(), qsizetype(columns.size()));
            QStringList sheetRow;
            for (int col = 0; col < int(columns.size()); ++col)
                sheetRow << sheetText(probe, t.sheet, col, 3 + r);
            EXPECT_EQ(csvLines.value(header + 1 + r), sheetRow.join(QLatin1Char(',')));
            EXPECT_TRUE(pdf.value(title + 2 + r).startsWith(sheetRow.first())) << pdf.value(title + 2 + r).toStdString();
            // Names, counts, statuses, event types and a vendor read alike on screen and in the
            // files (a missing vendor is the screen's own word, an empty cell in the files).
            for (int col = 0; col < int(columns.size()); ++col) {
                const auto kind = columns[size_t(col)].kind;
                if (kind == inventory_columns::Kind::name || kind == inventory_columns::Kind::count
                    || kind == inventory_columns::Kind::stockStatus || kind == inventory_columns::Kind::code
                    || (kind == inventory_columns::Kind::vendor && !sheetRow[col].isEmpty())) {
                    EXPECT_EQ(shown[col], sheetRow[col]) << columns[size_t(col)].fileHeader.toStdString();
                }
            }
        }
    }
}

} // namespace inventory_report_columns_test
