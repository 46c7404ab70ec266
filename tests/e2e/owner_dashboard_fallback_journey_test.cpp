// The owner's phone dashboard when the back end's ready figures are down (503): the program says
// once what failed, asks the back end for the period's records instead and shows the sale those
// records hold, counted here.
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "e2e/journey_seed.h"
#include "e2e/program_journey.h"

#include <memory>
#include "e2e/second_till.h"
#include "app/custom_widgets/controls/filter_dropdown.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>

namespace owner_dashboard_fallback_journey_test {

using namespace std::chrono_literals;

class OwnerDashboardFallbackJourney : public journey::ProgramJourney {
protected:
    // The clocks start on the 15th: the period's yesterday and today are in one month.
    OwnerDashboardFallbackJourney()
        : journey::ProgramJourney(testsupport::LocalBackend::Options{.testControls = true, .clockAt = journey::midMonthMorning()})
    {
        m_phoneLayout = true;
    }
    DashboardTopCard* card(const QString& prefix)
    {
        for (auto* w : m_window->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<DashboardTopCard*>(w); c && c->isVisible() && c->objectName().startsWith(prefix))
                return c;
        return nullptr;
    }
};

TEST_F(OwnerDashboardFallbackJourney, ReadyFiguresDownTheSaleComesFromTheRecordsAndTheFailureIsSaidOnce)
{
    m_backend.expectRefusal({"GET", "admin-dashboard/metrics", 503, "the ready figures switched off by the test controls"});

    DashboardTopCard::valuesVisible().set(true);
    // The choice lives as long as the program: the next journey's program starts with it hidden.
    const std::shared_ptr<void> hideAgain(nullptr, [](void*) { DashboardTopCard::valuesVisible().set(false); });
    ASSERT_NO_FATAL_FAILURE(openDay());
    e2e::SecondTill counter(m_backend.apiRoot());
    ASSERT_TRUE(counter.signIn(QStringLiteral("cashier")));
    ASSERT_GT(counter.sell(), 0);
    // Delivered: a sale the dashboards count, in the ready figures and in the records alike.
    const auto [listed, orders] = counter.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=10"));
    ASSERT_EQ(listed, 200);
    ASSERT_EQ(orders.at("data").as_array().size(), 1u);
    const auto& recorded = orders.at("data").as_array()[0];
    const QString id = QString::fromStdString(std::string(recorded.at("id").as_string()));
    const int64_t sold = recorded.at("totals").at("total").to_number<int64_t>();
    ASSERT_GT(sold, 0);
    const boost::json::value step{{"businessId", "biz-demo-001"}, {"newStatus", "DELIVERED"}};
    ASSERT_EQ(counter.call("PATCH", QStringLiteral("pos/orders/") + id, &step).first, 200);
    const boost::json::value down{{"on", true}};
    ASSERT_EQ(counter.call("POST", QStringLiteral("test/dashboard/metrics-unavailable"), &down).first, 200);

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    EXPECT_EQ(route(), Routes::DASHBOARD_ADMIN_MOB);
    // The failure says what it is.
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QLatin1String("temporarily unavailable")); }))
        << toastText().toStdString();
    const QString expected = QLocale(QLocale::English).toString(static_cast<qlonglong>(sold));
    ASSERT_TRUE(settleUntil([&] {
        DashboardTopCard* sales = card(QStringLiteral("mob_tc_sales_"));
        return sales && sales->shownValue() == expected;
    })) << (card(QStringLiteral("mob_tc_sales_")) ? card(QStringLiteral("mob_tc_sales_"))->shownValue().toStdString() : "none")
        << " expected " << expected.toStdString() << " toast " << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("GET /api/v1/admin-dashboard/metrics")));
    EXPECT_TRUE(backendSaw(QStringLiteral("GET /api/v1/admin-dashboard/snapshot")));
    // Asked once each: the failure is not said again by a second load.
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("GET /api/v1/admin-dashboard/metrics")).size(), 1);
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("GET /api/v1/admin-dashboard/snapshot")).size(), 1);
    screenshot(QStringLiteral("journey_phone_owner_dashboard_fallback_light"));
    DashboardTopCard::valuesVisible().set(false);
}

// With the ready figures up, each chart offers its period: "Monthly" chosen in the orders chart's
// drop-down draws the first month of the back end's tree, whose bar holds the sale.
TEST_F(OwnerDashboardFallbackJourney, TheOrdersChartsPeriodDrawsTheMonthOfTheBackEndsTree)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    e2e::SecondTill counter(m_backend.apiRoot());
    ASSERT_TRUE(counter.signIn(QStringLiteral("cashier")));
    ASSERT_GT(counter.sell(), 0);
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    // Today and yesterday: the months of the tree are this month's (the first node of a level
    // is drawn, and a month-long period would begin in the month before).
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dashboardPeriod_1D")) != nullptr; }));
    click(shown(QStringLiteral("dashboardPeriod_1D")));
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("GET /api/v1/admin-dashboard/metrics")); }));
    settle(200ms);
    DashboardChartCard* orders = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        orders = nullptr;
        for (auto* w : m_window->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<DashboardChartCard*>(w); c && c->objectName().startsWith(QLatin1String("mob_gc_orders_")))
                orders = c;
        return orders != nullptr && orders->isVisible();
    })) << toastText().toStdString();
    EXPECT_TRUE(orders->selectedGraphKey().startsWith(QLatin1String("year"))) << orders->selectedGraphKey().toStdString();
    auto* period =
        dynamic_cast<kit::ProfessionalFilterDropdown*>(orders->findChild<QWidget*>(QStringLiteral("chartPeriodDropdown")));
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->shownLabel(), QStringLiteral("Yearly"));
    for (QWidget* p = orders->parentWidget(); p; p = p->parentWidget())
        if (auto* scroll = dynamic_cast<QScrollArea*>(p)) {
            scroll->ensureWidgetVisible(orders);
            break;
        }
    settle();
    clickThroughWindow(period);
    ASSERT_TRUE(settleUntil([&] { return period->openMenu() && period->openMenu()->isVisible(); }));
    QWidget* monthly = period->openMenu()->findChild<QWidget*>(QStringLiteral("filterDropdownItem_monthly"));
    ASSERT_NE(monthly, nullptr);
    QTest::mouseClick(monthly, Qt::LeftButton, {}, monthly->rect().center());
    ASSERT_TRUE(settleUntil([&] { return orders->selectedPeriod() == QLatin1String("monthly"); }));
    // The back end names its months in UTC ("Dec2026"); on the 15th the period's yesterday and
    // today are both in this month, which holds the sale.
    const QString thisMonth = QLocale::c().toString(m_clock->now().toTimeZone(QTimeZone("Asia/Karachi")).date(), QStringLiteral("MMMyyyy"));
    const QString drawnMonth = orders->selectedGraphKey();
    ASSERT_EQ(drawnMonth, thisMonth);
    double drawn = 0;
    for (const auto& g : orders->drawnChart().groups)
        for (const auto& b : g.bars)
            drawn += b.value;
    EXPECT_EQ(drawn, 1) << drawnMonth.toStdString() << ": the month's sales, as the back end's tree holds them";
    screenshot(QStringLiteral("journey_phone_owner_dashboard_chart_monthly"));
}

} // namespace owner_dashboard_fallback_journey_test
