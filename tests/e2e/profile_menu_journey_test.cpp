// The account menu of the desktop header, from the program's own start over the local back end:
// the owner's avatar opens the menu with the built-in entries, and its Settings opens the settings
// page; Settings chosen again while it is shown keeps one page.
#include "app/core/constants/routes.h"
#include "e2e/program_journey.h"

namespace {

using namespace std::chrono_literals;

class ProfileMenuJourney : public journey::ProgramJourney {
protected:
    // Opens the header's menu and presses the entry `id`.
    void choose(const QString& id)
    {
        QWidget* trigger = shown(QStringLiteral("profileMenuTrigger"));
        ASSERT_NE(trigger, nullptr) << "no account menu in the header on " << route().toStdString();
        clickThroughWindow(trigger);
        QWidget* row = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (row = shownAnywhere(QStringLiteral("profileMenuRow_") + id)) != nullptr; }))
            << "no " << id.toStdString() << " in the account menu";
        clickThroughWindow(row);
        ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("profileMenuCard")) == nullptr; }));
    }
};

TEST_F(ProfileMenuJourney, TheOwnersSettingsEntryOpensTheSettingsPage)
{
    signInAsDemo(QStringLiteral("owner"));
    QWidget* trigger = shown(QStringLiteral("profileMenuTrigger"));
    ASSERT_NE(trigger, nullptr) << "no account menu in the owner's header";
    clickThroughWindow(trigger);
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("profileMenuCard")) != nullptr; }));
    for (const char* id : {"ID_BDSM_CHANGE_PROFILE", "ID_BDSM_MANAGE_BUSINESS", "ID_BDSM_SETTINGS", "ID_BDSM_LOGOUT"})
        EXPECT_NE(shownAnywhere(QStringLiteral("profileMenuRow_") + QLatin1String(id)), nullptr) << id;
    screenshot(QStringLiteral("profile_menu_owner_open"));
    clickThroughWindow(trigger); // closes it again
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("profileMenuCard")) == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("ID_BDSM_SETTINGS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SETTING_SCREEN_OPTIONS; })) << route().toStdString();
    screenshot(QStringLiteral("profile_menu_owner_settings"));
    const auto stackBefore = navigator().stack().size();
    // Settings chosen again while shown: still one settings page.
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("ID_BDSM_SETTINGS")));
    settle(300ms);
    EXPECT_EQ(route(), Routes::SETTING_SCREEN_OPTIONS);
    EXPECT_EQ(navigator().stack().size(), stackBefore);
}

// A signed-in customer on the restaurants page: the same account menu lists the customer's
// entries, and "My Order" opens the customer's orders, read from the back end for them.
TEST_F(ProfileMenuJourney, TheCustomersMyOrderEntryOpensTheirOrders)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("customer"),
                                   testsupport::LocalBackend::demoPassword(QStringLiteral("customer")), false,
                                   Routes::CUSTOMER_DASHBOARD_DESKTOP));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("profileMenuTrigger")) != nullptr; }))
        << "no account menu on " << route().toStdString();
    EXPECT_EQ(route(), Routes::CUSTOMER_DASHBOARD_DESKTOP);
    clickThroughWindow(shown(QStringLiteral("profileMenuTrigger")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("profileMenuCard")) != nullptr; }));
    for (const char* id : {"ID_CDSM_MY_ORDERS", "ID_CDSM_SETTINGS", "ID_CDSM_LOGOUT"})
        EXPECT_NE(shownAnywhere(QStringLiteral("profileMenuRow_") + QLatin1String(id)), nullptr) << id;
    EXPECT_EQ(shownAnywhere(QStringLiteral("profileMenuRow_ID_BDSM_MANAGE_BUSINESS")), nullptr) << "a business entry";
    screenshot(QStringLiteral("profile_menu_customer_open"));
    clickThroughWindow(shown(QStringLiteral("profileMenuTrigger")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("profileMenuCard")) == nullptr; }));

    const auto askedForMine = [&] {
        return m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/workflow/orders 200")).size();
    };
    const qsizetype before = askedForMine();
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("ID_CDSM_MY_ORDERS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MY_ORDERS_WEB || route() == Routes::MY_ORDERS; }))
        << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return askedForMine() > before; })) << "the customer's orders were not asked for";
    screenshot(QStringLiteral("profile_menu_customer_my_orders"));
}

} // namespace
