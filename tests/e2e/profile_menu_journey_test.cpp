// The account menu of the desktop header, from the program's own start over the local back end:
// the owner's avatar opens the menu and its Settings opens the settings page; the customer's
// "My Order" opens their orders, read from the back end, and choosing it again while the list is
// shown keeps one page.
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
    qsizetype requestsTo(const QString& prefix) { return m_backend.lines().filter(QStringLiteral("REQ ") + prefix).size(); }
};

TEST_F(ProfileMenuJourney, TheOwnersSettingsEntryOpensTheSettingsPage)
{
    signInAsDemo(QStringLiteral("owner"));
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

TEST_F(ProfileMenuJourney, TheCustomersMyOrderOpensTheirOrdersFromTheBackEnd)
{
    signIn(QStringLiteral("customer"), testsupport::LocalBackend::demoPassword(QStringLiteral("customer")), false,
           Routes::CUSTOMER_DASHBOARD_DESKTOP);
    const qsizetype before = requestsTo(QStringLiteral("GET /api/v1/"));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("ID_CDSM_MY_ORDERS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MY_ORDERS_WEB; })) << route().toStdString();
    EXPECT_TRUE(settleUntil([&] { return requestsTo(QStringLiteral("GET /api/v1/")) > before; }))
        << "the orders page asked the back end for nothing";
    screenshot(QStringLiteral("profile_menu_customer_my_orders"));
}

} // namespace
