// The owner's dashboard with the low-stock card below the business-day banner, light and dark,
// with a screenshot of each to look at.
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/storage/hive_service.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/web/views/business_dashboard_desktop_view.h"
#include "app/shell/theme/theme_state.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

class DashboardLowStockScreen : public remotetest::RemoteFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        User u = User::empty();
        u.id = QStringLiteral("u1");
        u.name = QStringLiteral("Asha");
        u.role = QStringLiteral("SUPER_ADMIN");
        session->user = u;
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("b1");
        b.name = QStringLiteral("Karachi Grill");
        b.inventoryConfig =
            boost::json::parse(R"({"inventoryEnabled":true,"profile":"standard","modules":{"lowStockAlerts":true}})").as_object();
        session->business = b;
    }
    void TearDown() override
    {
        ThemeState::instance().setMode(ThemeMode::Light);
        if (controller)
            controller->close();
        controller.reset();
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    std::shared_ptr<BusinessDashboardDesktopController> controller;
};

TEST_F(DashboardLowStockScreen, TheCardSitsOnTheDashboardInBothThemes)
{
    testsupport::Registered<LowStockAlertService> alerts;
    alerts->lowStockCount.set(3);
    alerts->outOfStockCount.set(2);
    alerts->totalAlertCount.set(5);
    alerts->hasSummary.set(true);
    controller = std::make_shared<BusinessDashboardDesktopController>(BusinessDashboardDesktopController::TaskPermission{},
                                                                      []() -> QCoro::Task<bool> { co_return true; });
    controller->start();
    showPage([&] { return new BusinessDashboardDesktopView(controller); });
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        // The dashboard's figures come from the fake back end in real time, and the card stands
        // among them once the page is built from them: wait for it rather than for a fixed span.
        const auto cardShown = [&] {
            settle(std::chrono::milliseconds(50));
            for (const QPushButton* button : window()->findChildren<QPushButton*>(QStringLiteral("lowStockAlertViewDetails")))
                if (button->isVisible())
                    return true;
            return false;
        };
        ASSERT_TRUE(testsupport::waitUntil(cardShown));
        EXPECT_EQ(find<QLabel>(QStringLiteral("lowStockAlertTitle"))->text(), QStringLiteral("Inventory stock alert"));
        screenshot(dark ? QStringLiteral("dashboard_low_stock_dark") : QStringLiteral("dashboard_low_stock_light"));
    }
}

} // namespace
