// The stock report's period and product filter as a person uses them: each period chip, a custom
// range and a product chosen from the filter change what the back end is asked, and the figures
// and charts follow what it answers; Refresh asks again for the products and the report.
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"
#include "app/modules/inventory/web/views/inventory_report_web_view.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

using testsupport::await;
using testsupport::ScriptedReply;

namespace inventory_report_filters_test {

class InventoryReportFilters : public invtest::InventoryFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        // A Sunday at the end of a 31-day month: the three-month preset runs past February's end.
        clock().setNow(QDateTime(QDate(2026, 5, 31), QTime(9, 0), Qt::UTC));
        RemoteFixture::backend.on("GET", "/api/v1/inventory-reads/product-picker",
                                  ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
            {"productId":"rm-oil","productName":"Cooking Oil","productType":"RM","businessId":"b1","totalQuantity":0},
            {"productId":"rm-flour","productName":"Flour (Atta)","productType":"RM","businessId":"b1","totalQuantity":35}]})J")));
        // The report answers with figures of the period and scope it was asked for: the stock
        // item count is the period's length in days, one product's stock is 35.
        RemoteFixture::backend.onRequest(
            "POST", "/api/v1/reports/inventory-product", [this](const testsupport::RecordedRequest& r) {
                const auto body = boost::json::parse(r.body).as_object();
                if (quiet) {
                    // A period without a record: the back end answers with empty lists, and a product's
                    // report fails outright.
                    if (body.contains("productId"))
                        return ScriptedReply::json(500, R"({"error":{"code":"SERVER_ERROR","message":"The report failed."}})");
                    return ScriptedReply::json(200, invtest::envelope(R"J({"ProductInventoryReport":{"overview":{"totalSkus":0},
                    "summary":{"totalRecords":0},"stockTrend":[],"history":[],"stockAlerts":[]}})J"));
                }
                // The days asked for, on the business's clock.
                const auto day = [&](const char* key) {
                    return BusinessDateTime::dateOf(
                        QDateTime::fromString(QString::fromStdString(std::string(body.at(key).as_string())), Qt::ISODateWithMs));
                };
                const qint64 days = day("startDate").daysTo(day("endDate")) + 1;
                const bool one = body.contains("productId");
                std::string report = one
                    ? std::string(R"J("scope":"product","product":{"productName":"Flour (Atta)","currentQty":35,
                "stockValueMinor":206255,"stockStatus":"low_stock"},"summary":{"totalRecords":1,"totalStockIn":25,"totalStockOut":0})J")
                    : R"J("scope":"all","overview":{"totalSkus":)J" + std::to_string(days)
                        + R"J(,"totalStockQty":35},"summary":{"totalRecords":1,"totalStockIn":25,"totalStockOut":3})J";
                report += R"J(,"stockTrend":[{"date":"2026-05-02","qty":10},{"date":"2026-05-20","qty":35}],
                "movementByDay":[{"date":"2026-05-20","stockIn":25,"stockOut":3}],
                "movementByVendor":{"Fresh Farms":{"quantity":25},"Nobody":{"quantity":0},"Broken":7},
                "costTrend":[{"date":"2026-05-20","avgCostMinor":6250}])J";
                return ScriptedReply::json(200, invtest::envelope(R"J({"ProductInventoryReport":{)J" + report + "}}"));
            });
    }

    std::vector<testsupport::RecordedRequest> reportRequests()
    {
        return RemoteFixture::backend.requestsTo("POST", "/api/v1/reports/inventory-product");
    }
    boost::json::object lastReportBody() { return boost::json::parse(reportRequests().back().body).as_object(); }
    QDate lastDay(const char* key)
    {
        const auto body = lastReportBody();
        return BusinessDateTime::dateOf(
            QDateTime::fromString(QString::fromStdString(std::string(body.at(key).as_string())), Qt::ISODateWithMs));
    }
    void waitForReport(size_t requests)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return reportRequests().size() >= requests && !report->isLoading.value() && !report->isRangeChanging.value();
        })) << reportRequests().size() << " of " << requests << " report requests reached the back end; the report's error: \""
            << report->loadError.value().toStdString() << '"';
        settle();
    }
    QString shown(const char* name) { return find<QLabel>(QString::fromLatin1(name))->text(); }
    bool visible(const char* name)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return true;
        return false;
    }
    void open()
    {
        report = std::make_shared<InventoryReportController>(business);
        QWidget* page = showPage([&] { return new InventoryReportWebView(report); });
        // As the route does: the report and the product list load once the page shows.
        report->attachView(page);
        waitForReport(1);
        // The two loads answer in either order; the filter offers products once theirs is in.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !report->isProductsLoading.value() && !report->reportProducts.value().empty();
        }));
    }

    std::shared_ptr<InventoryReportController> report;
    bool quiet = false;
};

TEST_F(InventoryReportFilters, EachPeriodChipAsksForItsDaysAndShowsTheirFigures)
{
    open();
    // The report opens on this month up to today.
    EXPECT_EQ(lastDay("startDate"), QDate(2026, 5, 1));
    EXPECT_EQ(lastDay("endDate"), QDate(2026, 5, 31));
    EXPECT_EQ(shown("kpiSkus"), QStringLiteral("31"));
    struct Row {
        const char* chip;
        QDate start;
        const char* filterType;
        const char* periodLine;
    };
    const Row rows[] = {
        // 31 February does not exist: three months back from 31 May runs on to 3 March.
        {"reportChip3Months", QDate(2026, 3, 3), "custom", "03 Mar 2026 – 31 May 2026"},
        {"reportChip6Months", QDate(2025, 12, 1), "custom", "01 Dec 2025 – 31 May 2026"},
        {"reportChip1Year", QDate(2026, 1, 1), "yearly", "01 Jan 2026 – 31 May 2026"},
        {"reportChip1Month", QDate(2026, 5, 1), "monthly", "01 May 2026 – 31 May 2026"},
    };
    for (const Row& row : rows) {
        const size_t before = reportRequests().size();
        click(QString::fromLatin1(row.chip));
        waitForReport(before + 1);
        ASSERT_EQ(reportRequests().size(), before + 1) << row.chip;
        EXPECT_EQ(lastDay("startDate"), row.start) << row.chip;
        EXPECT_EQ(lastDay("endDate"), QDate(2026, 5, 31)) << row.chip;
        EXPECT_EQ(lastReportBody().at("filterType").as_string(), row.filterType) << row.chip;
        EXPECT_EQ(shown("kpiSkus"), QString::number(row.start.daysTo(QDate(2026, 5, 31)) + 1)) << row.chip;
        EXPECT_EQ(shown("inventoryReportPeriodLine"), QString::fromUtf8(row.periodLine)) << row.chip;
        EXPECT_TRUE(find<QPushButton>(QString::fromLatin1(row.chip))->property("selected").toBool()) << row.chip;
    }
    // The chip of the period in force asks for nothing again.
    const size_t before = reportRequests().size();
    click(QStringLiteral("reportChip1Month"));
    settle();
    EXPECT_EQ(reportRequests().size(), before);

    // The charts of the period: a supplier with nothing delivered, or no map, gets no slice.
    for (const char* chart : {"reportStockTrendChart", "reportMovementChart", "reportVendorChart", "reportCostTrendChart"})
        EXPECT_TRUE(visible(chart)) << chart;
    auto* vendors = dynamic_cast<QdDonutChartCard*>(find<QWidget>(QStringLiteral("reportVendorChart")));
    ASSERT_NE(vendors, nullptr);
    ASSERT_EQ(vendors->config().slices.size(), 1u);
    EXPECT_EQ(vendors->config().slices[0].label, QStringLiteral("Fresh Farms"));
    screenshot(QStringLiteral("inventory_report_charts"));

    // A custom range from the calendar.
    click(QStringLiteral("reportChipCustom"));
    kit::DateRangePickerDialog* dialog = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("dateRangePicker") && w->isVisible())
                dialog = dynamic_cast<kit::DateRangePickerDialog*>(w);
        return dialog != nullptr;
    }));
    dialog->tapDay(QDate(2026, 4, 10));
    dialog->tapDay(QDate(2026, 4, 19));
    click(QStringLiteral("dateRangeSave"));
    waitForReport(before + 1);
    EXPECT_EQ(lastDay("startDate"), QDate(2026, 4, 10));
    EXPECT_EQ(lastDay("endDate"), QDate(2026, 4, 19));
    EXPECT_EQ(shown("kpiSkus"), QStringLiteral("10"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("reportChipCustom"))->property("selected").toBool());
    report->close();
}

TEST_F(InventoryReportFilters, AProductChosenInTheFilterNarrowsTheReportAndViewAllWidensIt)
{
    open();
    auto* filter = dynamic_cast<kit::ProfessionalFilterDropdown*>(find<QWidget>(QStringLiteral("reportProductFilter")));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->shownLabel(), QStringLiteral("All"));
    EXPECT_FALSE(lastReportBody().contains("productId"));
    EXPECT_FALSE(visible("reportViewAll"));

    const size_t before = reportRequests().size();
    filter->showMenu();
    settle();
    // The filter offers every stock item by name after "All".
    ASSERT_NE(filter->openMenu(), nullptr);
    QStringList offered;
    for (QAction* a : filter->openMenu()->actions())
        offered << a->objectName();
    EXPECT_EQ(offered, (QStringList{InventoryReportController::kAllProducts, "rm-oil", "rm-flour"}));
    click(QStringLiteral("filterDropdownItem_rm-flour"));
    waitForReport(before + 1);
    EXPECT_EQ(lastReportBody().at("productId").as_string(), "rm-flour");
    EXPECT_EQ(lastReportBody().at("productName").as_string(), "Flour (Atta)");
    EXPECT_EQ(shown("reportScopeTitle"), QStringLiteral("Flour (Atta)"));
    EXPECT_EQ(shown("reportScopeLine"), QStringLiteral("Current stock: 35  •  Low Stock"));
    // One product's five cards: its own stock in place of the business's item counts.
    EXPECT_EQ(shown("kpiQty"), QStringLiteral("35"));
    EXPECT_EQ(shown("kpiIn"), QStringLiteral("25"));
    EXPECT_FALSE(visible("kpiSkus"));
    EXPECT_EQ(dynamic_cast<kit::ProfessionalFilterDropdown*>(find<QWidget>(QStringLiteral("reportProductFilter")))->shownLabel(),
              QStringLiteral("Flour (Atta)"));
    screenshot(QStringLiteral("inventory_report_one_product"));

    click(QStringLiteral("reportViewAll"));
    waitForReport(before + 2);
    EXPECT_FALSE(lastReportBody().contains("productId"));
    EXPECT_EQ(shown("reportScopeTitle"), QStringLiteral("All Products"));
    EXPECT_TRUE(visible("kpiSkus"));

    // Refresh asks for the products and the report again.
    const size_t pickerReads = RemoteFixture::backend.requestsTo("GET", "/api/v1/inventory-reads/product-picker").size();
    click(QStringLiteral("inventoryReportRefresh"));
    waitForReport(before + 3);
    EXPECT_EQ(reportRequests().size(), before + 3);
    // The products' read may answer after the report's: the refresh ends once both are in.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !report->isRefreshing.value();
    })) << "the refresh never ended";
    EXPECT_EQ(RemoteFixture::backend.requestsTo("GET", "/api/v1/inventory-reads/product-picker").size(), pickerReads + 1);
    report->close();
}

TEST_F(InventoryReportFilters, APeriodWithoutRecordsAndAFailedProductReportSayWhyNothingShows)
{
    quiet = true;
    open();
    EXPECT_EQ(shown("reportZeroTitle"), QStringLiteral("No Record Found"));
    EXPECT_EQ(shown("reportZeroText"), QStringLiteral("No inventory data for the selected period."));
    EXPECT_FALSE(visible("kpiSkus"));
    // Nothing to export; Refresh stays.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("inventoryReportExport"))->isEnabled());
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("inventoryReportRefresh"))->isEnabled());

    const size_t before = reportRequests().size();
    report->onProductChosen(QStringLiteral("rm-oil"));
    waitForReport(before + 1);
    EXPECT_EQ(shown("reportZeroTitle"), QStringLiteral("No inventory data for this product"));
    EXPECT_EQ(shown("reportZeroText"), QStringLiteral("This product has no stock or movement records in the selected period."));
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error) << "the failure is told";
    // An id the filter does not offer changes nothing.
    report->onProductChosen(QStringLiteral("nope"));
    settle();
    EXPECT_EQ(reportRequests().size(), before + 1);
    EXPECT_EQ(report->productId(), QStringLiteral("rm-oil"));
    report->close();
}

TEST(InventoryReportPresets, MonthsBackRunPastAShortMonthsEndAndTheYearStopsToday)
{
    struct Row {
        int months;
        QDate today;
        QDate start;
    };
    const Row rows[] = {
        {3, QDate(2026, 5, 31), QDate(2026, 3, 3)}, {3, QDate(2024, 5, 31), QDate(2024, 3, 2)}, // a leap February
        {6, QDate(2026, 8, 31), QDate(2026, 3, 3)}, {6, QDate(2026, 3, 15), QDate(2025, 9, 15)},
        {3, QDate(2026, 1, 1), QDate(2025, 10, 1)},
    };
    for (const Row& row : rows) {
        const DateRangeFilter r = InventoryReportController::lastMonths(row.months, row.today);
        // Days of the business's clock (UTC+5 without a business), whatever zone the device keeps.
        EXPECT_EQ(r.start, QDateTime(row.start, QTime(0, 0), BusinessDateTime::zone()))
            << row.months << " " << row.today.toString().toStdString();
        EXPECT_EQ(r.end, QDateTime(row.today, QTime(23, 59, 59, 999), BusinessDateTime::zone()));
        EXPECT_EQ(r.kind, DateRangeKind::custom);
    }
    const DateRangeFilter year = InventoryReportController::yearOf(QDate(2026, 5, 31));
    EXPECT_EQ(year.start.date(), QDate(2026, 1, 1));
    EXPECT_EQ(year.end.date(), QDate(2026, 5, 31));
    // Ends picked in either order make one range.
    const DateRangeFilter custom = InventoryReportController::customDays(QDate(2026, 4, 19), QDate(2026, 4, 10));
    EXPECT_EQ(custom.start, QDateTime(QDate(2026, 4, 10), QTime(0, 0), BusinessDateTime::zone()));
    EXPECT_EQ(custom.end, QDateTime(QDate(2026, 4, 19), QTime(23, 59, 59, 999), BusinessDateTime::zone()));
}

} // namespace inventory_report_filters_test
