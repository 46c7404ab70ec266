// The owner on the large window reaches the management of their businesses from the account menu
// at the right end of the header: "Manage businesses" opens the panel of the owner's businesses as
// the back end lists them, and a business opens its form.

#include "app/core/constants/routes.h"
#include "e2e/program_journey.h"
#include "support/local_backend.h"

#include <gtest/gtest.h>

namespace owner_manage_business_journey {

using namespace std::chrono_literals;

class OwnerManageBusinessJourney : public journey::ProgramJourney {};

TEST_F(OwnerManageBusinessJourney, TheHeadersAccountMenuOpensTheOwnersBusinessesAndABusinessOpensItsForm)
{
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")), false);
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::BUSINESS_DASHBOARD_WEB && shown(QStringLiteral("profileMenuTrigger"));
    })) << route().toStdString()
        << " / " << toastText().toStdString();

    clickThroughWindow(shown(QStringLiteral("profileMenuTrigger")));
    QWidget* manage = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        return (manage = shownAnywhere(QStringLiteral("profileMenuRow_ID_BDSM_MANAGE_BUSINESS"))) != nullptr;
    })) << "no Manage businesses in the account menu";
    EXPECT_NE(shownAnywhere(QStringLiteral("profileMenuRow_ID_BDSM_LOGOUT")), nullptr);

    // Switch Profile opens its own panel beside the menu with the owner's profiles; Manage
    // businesses then opens over it, both kinds open at once.
    QWidget* switchRow = shownAnywhere(QStringLiteral("profileMenuRow_ID_BDSM_CHANGE_PROFILE"));
    ASSERT_NE(switchRow, nullptr);
    clickThroughWindow(switchRow);
    ASSERT_TRUE(settleUntil([&] {
        return shownAnywhere(QStringLiteral("switchProfilePanel"))
            && shownAnywhere(QStringLiteral("sidePanelRow_") + kDemoBusiness) != nullptr;
    })) << toastText().toStdString();
    screenshot(QStringLiteral("owner_switch_profile_panel"));
    clickThroughWindow(manage);

    // The panel lists what the back end holds for the owner, the demo restaurant among them.
    QWidget* row = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        return shownAnywhere(QStringLiteral("manageBusinessPanel"))
            && (row = shownAnywhere(QStringLiteral("sidePanelRow_") + kDemoBusiness)) != nullptr;
    })) << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ GET /api/v1/businesses"))) << m_backend.lines().join(u'\n').toStdString();
    EXPECT_NE(shownAnywhere(QStringLiteral("switchProfilePanel")), nullptr) << "a panel of the other kind stays";
    screenshot(QStringLiteral("owner_manage_business_panel"));

    clickThroughWindow(row);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_ONBOARDING_WEB; })) << route().toStdString();
    EXPECT_EQ(shownAnywhere(QStringLiteral("manageBusinessPanel")), nullptr) << "the panel closes as the form opens";
    settle(200ms);
    screenshot(QStringLiteral("owner_manage_business_form"));
}

} // namespace owner_manage_business_journey
