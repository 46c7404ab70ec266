/*
 * Runs five report exports with a French translation table installed and checks which texts come
 * out translated in CSV, Excel and PDF. The fixture fills a shared lookup before the test and
 * clears it afterwards, and one table of export functions drives a single loop over the reports. A
 * French text is its English one with "FR " in front, so counting that prefix in an output shows
 * how many of its texts went through the lookup.
 */
#include "framework/translations.h"

#include "report_export_fixture.h"
#include "report_period.h"
#include "xlsx_probe.h"

#include <gtest/gtest.h>

namespace {

using Writer = ReportExportService::ExportBytes (*)(const QString&, const DateRangeFilter&, const jsonio::Object&);
using PdfWriter = report_pdf::Built (*)(const QString&, const DateRangeFilter&, const jsonio::Object&, const QDateTime&);

// One report's three exporters with the title they share. The CSV and Excel writers have the same
// signature, so swapping those two pointers in a row would still compile. The PDF writer also
// takes the time of generation and returns a built document instead of bytes.
struct TitledReport {
    // Serves both as the key of the translation table and as the English text expected in the
    // output, so it has to match the exporter's title character for character.
    const char* title;
    Writer csv;
    Writer excel;
    PdfWriter pdf;
    bool workbookTitleTranslated;
};

const TitledReport kTitledReports[] = {
    {"Order Report", ReportExportService::exportOrderReportToCsv, ReportExportService::exportOrderReportToExcel,
     ReportExportService::exportOrderReportToPdf, false},
    {"Product Report", ReportExportService::exportProductReportToCsv, ReportExportService::exportProductReportToExcel,
     ReportExportService::exportProductReportToPdf, false},
    {"Expense Report", ReportExportService::exportExpenseReportToCsv, ReportExportService::exportExpenseReportToExcel,
     ReportExportService::exportExpenseReportToPdf, false},
    {"Inventory Report", ReportExportService::exportInventoryReportToCsv, ReportExportService::exportInventoryReportToExcel,
     ReportExportService::exportInventoryReportToPdf, false},
    {"Analytics & Insights Report", ReportExportService::exportAnalyticsReportToCsv,
     ReportExportService::exportAnalyticsReportToExcel, ReportExportService::exportAnalyticsReportToPdf, true},
};

class BasicReportTitles : public testing::Test {
protected:
    void SetUp() override
    {
        // Every title and the common labels get a French text; only the titles may use it.
        fw::TextTable french;
        for (const TitledReport& report : kTitledReports)
            french.insert(QString::fromUtf8(report.title), QStringLiteral("FR ") + QString::fromUtf8(report.title));
        for (const char* label : {"Summary", "Period", "Metric", "Value", "Total Orders", "Total Expenses", "Generated"})
            french.insert(QString::fromUtf8(label), QStringLiteral("FR ") + QString::fromUtf8(label));
        auto& lookup = fw::Translations::instance();
        lookup.clear();
        lookup.install({{QStringLiteral("fr"), french}});
        lookup.setLocale(fw::Locale{QStringLiteral("fr"), {}});
    }
    // The lookup outlives the fixture, so without this the French texts would still be installed
    // for later tests in the same process.
    void TearDown() override { fw::Translations::instance().clear(); }
};

TEST_F(BasicReportTitles, OnlyTheCsvHeadAndThePdfTitleAreTranslated)
{
    const jsonio::Object report =
        boost::json::parse(
            R"({"totalOrders": 1, "totalProductsSold": 1, "totalExpenses": 1, "summary": {}, "kpis": {"totalOrders": 1}})")
            .as_object();
    const QDateTime generated(QDate(2025, 4, 2), QTime(9, 0));
    for (const TitledReport& r : kTitledReports) {
        const QString english = QString::fromUtf8(r.title);
        const QString french = QStringLiteral("FR ") + english;

        const auto csvBytes = r.csv(QStringLiteral("B"), testsupport::marchPeriod(), report);
        const QString csvText = QString::fromUtf8(csvBytes.bytes);
        EXPECT_TRUE(csvText.startsWith(french + QStringLiteral(",B\r\n"))) << r.title;
        // One hit means the title was translated while labels such as "Period" or "Metric", which
        // also have French texts, stayed English.
        EXPECT_EQ(csvText.count(QStringLiteral("FR ")), 1) << r.title;

        const auto probe = testsupport::probeXlsxBytes(r.excel(QStringLiteral("B"), testsupport::marchPeriod(), report).bytes);
        ASSERT_FALSE(probe.is_null()) << r.title;
        int frenchCells = 0;
        for (const auto& cell : probe.at("cells").at("Summary").as_array())
            if (cell.at("value").is_string()
                && std::string_view(cell.at("value").as_string()).find("FR ") != std::string_view::npos)
                ++frenchCells;
        EXPECT_EQ(frenchCells, r.workbookTitleTranslated ? 1 : 0) << r.title;
        // Cell A1 joins title and business with an en dash, so the analytics workbook reads "FR
        // Analytics & Insights Report – B" and the order workbook "Order Report – B".
        EXPECT_EQ(
            testsupport::probedCell(probe, "Summary", "A1")->at("value"),
            boost::json::value(((r.workbookTitleTranslated ? french : english) + QStringLiteral(" \u2013 B")).toStdString()))
            << r.title;

        const auto pdf = testsupport::pdfOf(r.pdf(QStringLiteral("B"), testsupport::marchPeriod(), report, generated));
        ASSERT_FALSE(pdf.lines.isEmpty()) << r.title;
        EXPECT_EQ(pdf.lines.first(), french) << r.title;
        EXPECT_EQ(pdf.lines.filter(QStringLiteral("FR ")).size(), 1) << r.title;
    }
}

} // namespace
