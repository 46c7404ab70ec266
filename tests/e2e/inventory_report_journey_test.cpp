// The stock report through the program's window against the local back end: the owner opens
// Inventory from the side menu and its Inventory Reporting; the report of this month shows the
// business's stock items as the back end counts them and a delivery received today in its
// charts; another period asks again; a product chosen in the filter shows that product's stock
// and delivery, and View All goes back. Taken in the light and the dark look.
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtCore/QTimeZone>
#include <QtWidgets/QLabel>

namespace inventory_report_journey_test {

class InventoryReportJourney : public journey::ProgramJourney {
protected:
    QString labelShown(const QString& name)
    {
        auto* l = qobject_cast<QLabel*>(shown(name));
        return l ? l->text() : QString();
    }
    int reportRequests()
    {
        return int(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/reports/inventory-product 200")).size());
    }
};

TEST_F(InventoryReportJourney, PeriodAndProductChangeWhatIsAskedAndShown)
{
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    // Seven burgers delivered today by the demo supplier.
    const boost::json::value delivery{{"businessId", kDemoBusiness.toStdString()},
                                      {"historyLines",
                                       boost::json::array{boost::json::object{{"id", "000000000000000000000000000007b1"},
                                                                              {"productId", "prd-001"},
                                                                              {"quantity", 7},
                                                                              {"purchaseUnitCostMinor", 30000},
                                                                              {"lineTotalCostMinor", 210000}}}},
                                      {"documentMeta", boost::json::object{{"supplierId", "ven-001"}}}};
    const auto [delivered, deliveredReply] = office.call("POST", QStringLiteral("inventory-writes/stock-in"), &delivery);
    ASSERT_EQ(delivered, 200) << boost::json::serialize(deliveredReply);
    const auto [picked, pickerReply] =
        office.call("GET", QStringLiteral("inventory-reads/product-picker?businessId=%1").arg(kDemoBusiness));
    ASSERT_EQ(picked, 200);
    const size_t items = pickerReply.at("data").at("Products").as_array().size();

    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"), QStringLiteral("ID_BD_INVENTORY"),
                     [&] { return shown(QStringLiteral("inventoryReportingButton")) != nullptr; });
    click(QStringLiteral("inventoryReportingButton"));
    ASSERT_TRUE(settleUntil([&] { return !labelShown(QStringLiteral("kpiSkus")).isEmpty(); })) << toastText().toStdString();
    // The business's stock items as the back end counts them, and today's delivery in the charts.
    EXPECT_EQ(labelShown(QStringLiteral("kpiSkus")), QString::number(items));
    EXPECT_EQ(labelShown(QStringLiteral("reportScopeTitle")), QStringLiteral("All Products"));
    for (const char* chart : {"reportStockTrendChart", "reportMovementChart", "reportVendorChart", "reportCostTrendChart"})
        EXPECT_NE(shown(QString::fromLatin1(chart)), nullptr) << chart;
    screenshot(QStringLiteral("journey_inventory_report"));

    const int asked = reportRequests();
    click(QStringLiteral("reportChip6Months"));
    ASSERT_TRUE(settleUntil([&] { return reportRequests() == asked + 1 && shown(QStringLiteral("kpiSkus")); }));
    EXPECT_TRUE(find(QStringLiteral("reportChip6Months"))->property("selected").toBool());
    // The period ends today on the business's clock (Karachi, UTC+5), not this computer's.
    EXPECT_TRUE(
        labelShown(QStringLiteral("inventoryReportPeriodLine"))
            .endsWith(QLocale(QLocale::English)
                          .toString(m_clock->now().toTimeZone(QTimeZone(5 * 3600)).date(), QStringLiteral("dd MMM yyyy"))))
        << labelShown(QStringLiteral("inventoryReportPeriodLine")).toStdString();

    // One product chosen in the filter: its own stock and today's seven in.
    auto* filter = dynamic_cast<kit::ProfessionalFilterDropdown*>(shown(QStringLiteral("reportProductFilter")));
    ASSERT_NE(filter, nullptr);
    filter->showMenu();
    QWidget* burger = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (burger = shownAnywhere(QStringLiteral("filterDropdownItem_prd-001"))) != nullptr; }));
    click(burger);
    ASSERT_TRUE(settleUntil([&] {
        return labelShown(QStringLiteral("reportScopeTitle")) == QStringLiteral("Classic Beef Burger")
            && !labelShown(QStringLiteral("kpiIn")).isEmpty();
    })) << toastText().toStdString();
    const auto [infoStatus, info] =
        office.call("GET", QStringLiteral("inventory-reads/info?businessId=%1&productIds=prd-001").arg(kDemoBusiness));
    ASSERT_EQ(infoStatus, 200);
    EXPECT_EQ(labelShown(QStringLiteral("kpiQty")),
              QString::number(info.at("data").at("InventoryInfo").at("prd-001").at("totalQuantity").to_number<int64_t>()));
    EXPECT_EQ(labelShown(QStringLiteral("kpiIn")), QStringLiteral("7"));
    // 7 at Rs. 300 each.
    EXPECT_EQ(labelShown(QStringLiteral("kpiPurchase")), QStringLiteral("Rs. 2100"));
    screenshot(QStringLiteral("journey_inventory_report_product"));
    applyAppTheme(true, true);
    settle(std::chrono::milliseconds(100));
    screenshot(QStringLiteral("journey_inventory_report_product_dark"));
    applyAppTheme(true, false);
    settle(std::chrono::milliseconds(100));

    click(QStringLiteral("reportViewAll"));
    ASSERT_TRUE(settleUntil([&] {
        return labelShown(QStringLiteral("reportScopeTitle")) == QStringLiteral("All Products")
            && shown(QStringLiteral("kpiSkus"));
    }));
}

} // namespace inventory_report_journey_test
