// A profit the back end could not work out (sent as null: a product sold without a known cost)
// is written "Not known" in every report file that carries one, never 0, and its margin too.
#include "app/core/export/report_export_service.h"

#include "report_period.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace profit_not_known_export_test {

using report_export::ExportBytes;
using Export = std::function<ExportBytes(const jsonio::Object&)>;

// Each row pairs an export with a payload and the lines its CSV must contain. An export that
// treated null as zero would write "Profit,0" and fail here.
TEST(ProfitNotKnownExport, EveryReportFileSaysNotKnown)
{
    const QString business = QStringLiteral("Karachi Grill");
    struct Row {
        const char* name;
        // A common signature hides the differing argument orders: the dashboard export takes the
        // payload before the period, the others after it. The lambdas hold business by reference,
        // so they must not outlive this test body.
        Export write;
        const char* report;
        std::vector<const char*> lines; // each a line of the file
    };
    // The second row is the counter-case: a known profit of 250 and margin of 25 must still print
    // as "250" and "25.0". The dashboard carries its profit twice, once alone and once beside the
    // previous period's 500, so both lines are listed.
    const Row rows[] = {
        {"sales",
         [&](const jsonio::Object& r) { return ReportExportService::exportSalesReportToCsv(business, testsupport::marchPeriod(), r); },
         R"({"totalSales":3408,"totalOrders":3,"summary":{"totalExpenses":0,"totalProfit":null,"profitMargin":null}})",
         {"Profit,Not known", "Profit Margin %,Not known"}},
        {"sales with a profit",
         [&](const jsonio::Object& r) { return ReportExportService::exportSalesReportToCsv(business, testsupport::marchPeriod(), r); },
         R"({"totalSales":1000,"totalOrders":1,"summary":{"totalExpenses":0,"totalProfit":250,"profitMargin":25}})",
         {"Profit,250", "Profit Margin %,25.0"}},
        {"dashboard",
         [&](const jsonio::Object& r) { return ReportExportService::exportDashboardReportToCsv(business, r, testsupport::marchPeriod()); },
         R"({"summary":{"totalSales":3408,"totalOrders":3,"totalProfit":null},"prevPeriod":{"totalSales":1000,"totalProfit":500}})",
         {"Profit,Not known", "Profit,Not known,500"}},
        {"analytics",
         [&](const jsonio::Object& r) { return ReportExportService::exportAnalyticsReportToCsv(business, testsupport::marchPeriod(), r); },
         R"({"kpis":{"totalRevenue":3408,"totalOrders":3,"totalProfit":null,"profitMargin":null}})",
         {"Profit,Not known", "Profit Margin %,Not known"}},
    };
    for (const Row& r : rows) {
        const ExportBytes written = r.write(boost::json::parse(r.report).as_object());
        ASSERT_TRUE(written.ok()) << r.name;
        // Splitting into lines makes contains() compare whole lines, so "Profit,Not known,500"
        // cannot stand in for "Profit,Not known".
        const QStringList lines = QString::fromUtf8(written.bytes).split(QStringLiteral("\r\n"));
        for (const char* line : r.lines)
            EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << r.name << ": no line " << line << " in\n"
                                                               << QString::fromUtf8(written.bytes).toStdString();
    }
}

} // namespace profit_not_known_export_test
