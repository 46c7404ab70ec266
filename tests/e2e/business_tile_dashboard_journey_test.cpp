// The phone's tile dashboard of a business, through the window over the local back end: the
// owner reads the business's name, closes the business to online orders (asked first) and
// reopens it (at once), each change read back from the back end, then opens a screen from a
// tile. The program opens this page when its sign-in guard picks a business for a user who has
// none chosen; the journey opens it by its path.
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/shell/frame/drawer_data.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/shell/theme_applier.h"
#include "e2e/customers_journey.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>

namespace business_tile_dashboard_journey_test {

using namespace std::chrono_literals;

class BusinessTileDashboardJourney : public journey::CustomersJourney {
protected:
    BusinessTileDashboardJourney() { m_phoneLayout = true; }

    // The demo business's closed flag as the back end holds it.
    static bool closedAtBackEnd(e2e::SecondTill& till)
    {
        const auto [status, reply] = till.call("GET", QStringLiteral("businesses/biz-demo-001"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        boost::system::error_code missing;
        const auto* flag = reply.find_pointer("/data/isTemporarilyClosed", missing);
        return flag && flag->is_bool() && flag->get_bool();
    }
    QString heading()
    {
        auto* tile = shown<SwitchTile>(QStringLiteral("businessDashboardStatus"));
        if (!tile)
            return QStringLiteral("<none>");
        for (auto* w : tile->findChildren<QWidget*>())
            if (auto* t = dynamic_cast<CustomText*>(w); t && t->shownText().startsWith(QLatin1String("Business")))
                return t->shownText();
        return QStringLiteral("<no heading>");
    }
};

TEST_F(BusinessTileDashboardJourney, TheOwnerClosesAndReopensTheBusinessAndOpensAScreenFromATile)
{
    e2e::SecondTill backOffice(m_backend.apiRoot());
    ASSERT_TRUE(backOffice.signIn(QStringLiteral("owner")));
    ASSERT_FALSE(closedAtBackEnd(backOffice));

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    navigator().offAllNamed(Routes::BUSINESS_DASHBOARD);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessDashboardTile_ID_BD_MANAGE_CUSTOMERS")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(route(), Routes::BUSINESS_DASHBOARD);
    EXPECT_EQ(shown<QLabel>(QStringLiteral("businessDashboardName"))->text(), QStringLiteral("Demo Grill House"));
    EXPECT_EQ(heading(), QStringLiteral("Business Open"));
    EXPECT_EQ(shown(QStringLiteral("businessDashboardCheckIn")), nullptr) << "the owner has no check-in card";
    // The dashboard's own dark band heads the window: no shell bar, and so no second menu button,
    // stands above it.
    EXPECT_EQ(shown(QStringLiteral("phoneMenuButton")), nullptr);
    QWidget* band = shown(QStringLiteral("businessDashboardHeader"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->mapTo(band->window(), QPoint(0, 0)).y(), 0);
    EXPECT_NE(shown(QStringLiteral("businessDashboardDrawerButton")), nullptr);
    screenshot(QStringLiteral("business_tile_dashboard_phone_light"));

    // Closing asks first; the back end then holds the business closed.
    click(QStringLiteral("businessDashboardStatus"));
    ASSERT_NO_FATAL_FAILURE(pressDialogPrimary());
    ASSERT_TRUE(settleUntil([&] { return heading() == QLatin1String("Business Temporarily Closed"); }))
        << toastText().toStdString();
    EXPECT_TRUE(closedAtBackEnd(backOffice));
    EXPECT_TRUE(backendSaw(QStringLiteral("PATCH /api/v1/businesses/biz-demo-001")));
    AppSettings::isDarkMode().set(true);
    applyAppTheme(true, true);
    settle(100ms);
    screenshot(QStringLiteral("business_tile_dashboard_phone_closed_dark"));
    AppSettings::isDarkMode().set(false);
    applyAppTheme(true, false);
    settle(100ms);

    // Reopening is at once, without a question.
    click(QStringLiteral("businessDashboardStatus"));
    ASSERT_TRUE(settleUntil([&] { return heading() == QLatin1String("Business Open"); })) << toastText().toStdString();
    EXPECT_FALSE(closedAtBackEnd(backOffice));

    // A tile opens its screen as the menu's entry does.
    QWidget* tile = shown(QStringLiteral("businessDashboardTile_ID_BD_MANAGE_CUSTOMERS"));
    ASSERT_NE(tile, nullptr);
    if (auto* scroll = shown<QScrollArea>(QStringLiteral("businessDashboardScroll")))
        scroll->ensureWidgetVisible(tile);
    settle();
    clickThroughWindow(tile);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS; }))
        << route().toStdString() << " " << toastText().toStdString();
}

// The account drawer of the tile dashboard: it slides in with the profile's entries, Settings and
// Logout among them; Settings closes it and opens the settings screen over the dashboard, and
// Logout closes it, asks, and signs out at the back end.
TEST_F(BusinessTileDashboardJourney, TheAccountDrawerOpensSettingsAndSignsOut)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    navigator().offAllNamed(Routes::BUSINESS_DASHBOARD);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessDashboardDrawerButton")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    const auto openDrawer = [&] {
        clickThroughWindow(shown(QStringLiteral("businessDashboardDrawerButton")));
        return settleUntil([&] { return shownAnywhere(QStringLiteral("drawerData")) != nullptr; });
    };
    ASSERT_TRUE(openDrawer()) << "no drawer";
    QWidget* drawer = shownAnywhere(QStringLiteral("drawerData"));
    EXPECT_EQ(drawer->width(), DrawerData::drawerWidthFor(m_window->width()));
    for (const char* id : {"ID_BDSM_SETTINGS", "ID_BDSM_LOGOUT"})
        EXPECT_NE(drawer->findChild<QWidget*>(QStringLiteral("drawerEntry_") + QLatin1String(id)), nullptr) << id;
    screenshot(QStringLiteral("business_tile_dashboard_drawer"));

    clickThroughWindow(drawer->findChild<QWidget*>(QStringLiteral("drawerEntry_ID_BDSM_SETTINGS")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("drawerData")) == nullptr; })) << "the drawer stayed";
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SETTING_SCREEN_OPTIONS; })) << route().toStdString();
    navigator().back();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD; })) << "settings was not opened over it";

    ASSERT_TRUE(openDrawer());
    drawer = shownAnywhere(QStringLiteral("drawerData"));
    clickThroughWindow(drawer->findChild<QWidget*>(QStringLiteral("drawerEntry_ID_BDSM_LOGOUT")));
    ASSERT_NO_FATAL_FAILURE(pressDialogPrimary());
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/auth/logout")); }))
        << "no sign-out reached the back end; on " << route().toStdString();
    EXPECT_EQ(shownAnywhere(QStringLiteral("drawerData")), nullptr);
}

// The tile dashboard shown and asked to refresh itself (as the navigation helpers do when its
// route is chosen while shown): the same page reads today's check-in again from the back end.
TEST_F(BusinessTileDashboardJourney, ARefreshWhileShownReadsTheCheckInAgainInPlace)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("cashier")));
    navigator().offAllNamed(Routes::BUSINESS_DASHBOARD);
    const QString attendance = QStringLiteral("REQ GET /api/v1/attendances");
    const auto asked = [&] { return m_backend.lines().filter(attendance).size(); };
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessDashboardCheckIn")) != nullptr && asked() > 0; }))
        << route().toStdString() << " " << toastText().toStdString()
        << " card shown: " << (shown(QStringLiteral("businessDashboardCheckIn")) != nullptr) << " "
        << m_backend.lines().filter(QStringLiteral("attendance")).join(u' ').toStdString();
    settle(300ms);
    const qsizetype before = asked();
    const fw::RouteId page = navigator().top() ? navigator().top()->id : 0;
    const auto refreshed = testsupport::await(RouteScreenRefresh::refreshIfCurrent(Routes::BUSINESS_DASHBOARD));
    ASSERT_TRUE(refreshed);
    EXPECT_TRUE(*refreshed) << "the dashboard offered no refresh";
    ASSERT_TRUE(settleUntil([&] { return asked() > before; })) << "the check-in was not read again";
    EXPECT_EQ(route(), Routes::BUSINESS_DASHBOARD);
    EXPECT_EQ(navigator().top() ? navigator().top()->id : 0, page) << "the page was opened afresh";
}

} // namespace business_tile_dashboard_journey_test
