// The platform team in the whole program against the local back end, by clicks on the window.
// The system administrator opens "Platform Team" from the console's side menu, seeds the default
// roles and adds a support member with a PIN; the back end holds the member with that role and
// answers no secret. The new member then signs in: the console offers them no "People & access",
// the team's screen opened by its path refuses and fetches nothing, and the back end refuses them
// the team's list.
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtTest/QTest>

namespace platform_team_journey {

const QString kMemberPin = QStringLiteral("802468");

class PlatformTeamJourney : public journey::ProgramJourney {};

TEST_F(PlatformTeamJourney, TheAdministratorAddsASupportMemberWhoCannotReachTheTeam)
{
    m_backend.expectRefusal({"GET", "platform-team/members", 403, "the support member asks directly"});

    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PEOPLE"), QStringLiteral("SA_PLATFORM_TEAM"), [&] {
        return shown(QStringLiteral("platformTeamRolesEmpty")) != nullptr;
    }));
    screenshot(QStringLiteral("journey_platform_team_empty"));

    click(QStringLiteral("platformTeamSeedDefaults"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("platformTeamRolesTable")) != nullptr; })) << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/platform-team/roles/seed-defaults 200")));

    click(QStringLiteral("platformTeamAddMember"));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("platformTeamMemberSheet")) != nullptr; }));
    typeInto(QStringLiteral("platformTeamMemberNameInput"), QStringLiteral("Ayesha Support"));
    typeInto(QStringLiteral("platformTeamMemberUserIdInput"), QStringLiteral("ayesha.support"));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("platformTeamMemberRole"), QStringLiteral("SA_SUPPORT")));
    click(QStringLiteral("platformTeamMemberMethod_pin"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("platformTeamMemberPin")) != nullptr; }));
    typeInto(QStringLiteral("platformTeamMemberPinInput"), kMemberPin);
    screenshot(QStringLiteral("journey_platform_team_member_form"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_platform_team_member_form_dark"));
    setDarkLook(false);
    click(QStringLiteral("platformTeamMemberSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("platformTeamMemberSheet")) == nullptr; }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/platform-team/members 200")); }));
    screenshot(QStringLiteral("journey_platform_team"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_platform_team_dark"));
    setDarkLook(false);

    // What the back end holds: the member with the role chosen, and no secret in what it answers.
    e2e::SecondTill administrator(m_backend.apiRoot());
    ASSERT_TRUE(administrator.signIn(QStringLiteral("sysadmin")));
    const auto [listed, team] = administrator.call("GET", QStringLiteral("platform-team/members?page=1&limit=50"));
    ASSERT_EQ(listed, 200);
    const boost::json::object* added = nullptr;
    for (const auto& m : team.at("data").at("records").as_array())
        if (m.at("userId") == "ayesha.support")
            added = &m.as_object();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->at("role"), "SA_SUPPORT");
    EXPECT_EQ(added->at("name"), "Ayesha Support");
    EXPECT_EQ(added->at("loginMode"), "PIN");
    const std::string text = boost::json::serialize(team);
    for (const char* secret : {"pinCode", "pinHash", "password", "802468"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;

    // The member signs in with the PIN: the console shows no "People & access", and the team's
    // screen turns them away to the dashboard.
    click(QStringLiteral("sidebarRow_ID_SA_PARENT_LOGOUT"));
    QAbstractButton* confirm = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (confirm = buttonWithText(QStringLiteral("Yes, Logout"))) != nullptr; }));
    click(confirm);
    signIn(QStringLiteral("ayesha.support"), kMemberPin, true, Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("sidebarRow_ID_SA_PARENT_CS")) != nullptr; }));
    EXPECT_EQ(shown(QStringLiteral("sidebarRow_ID_SA_PARENT_PEOPLE")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("sidebarRow_ID_SA_PARENT_CONFIG")), nullptr);
    // Opened by its path all the same, the screen refuses at once and asks the back end nothing.
    const int asked = int(m_backend.lines().filter(QStringLiteral("/api/v1/platform-team/")).size());
    (void)navigator().toNamed(Routes::SA_PLATFORM_TEAM);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("You do not have permission for this action.")); }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("platformTeamMembersEmpty")) != nullptr; }));
    EXPECT_EQ(shown(QStringLiteral("platformTeamAddMember")), nullptr) << "no writes are offered";
    EXPECT_EQ(int(m_backend.lines().filter(QStringLiteral("/api/v1/platform-team/")).size()), asked);

    // And the back end refuses the member the team's list, whoever asks for it.
    e2e::SecondTill member(m_backend.apiRoot());
    ASSERT_TRUE(member.signInWithPin(QStringLiteral("ayesha.support"), kMemberPin));
    const auto [refused, why] = member.call("GET", QStringLiteral("platform-team/members"));
    EXPECT_EQ(refused, 403);
    EXPECT_EQ(why.at("error").at("message"), "You do not have permission for this action.");
}

} // namespace platform_team_journey

namespace platform_team_journey {

TEST_F(PlatformTeamJourney, TheAdministratorAllocatesThePlatformTeamMenuToSupportAndTheBackEndHoldsIt)
{
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PEOPLE"), QStringLiteral("SA_ROLE_ALLOCATIONS"), [&] {
        return shown(QStringLiteral("roleAllocationsRole")) != nullptr;
    }));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("roleAllocationsRole"), QStringLiteral("SA_SUPPORT")));
    click(QStringLiteral("roleAllocationsGroup_peopleAndAccessHeader"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleAllocationsItem_SA_PLATFORM_TEAM")) != nullptr; }));
    click(QStringLiteral("roleAllocationsSection_peopleAndAccess"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleAllocationsItem_SA_PLATFORM_TEAM")) != nullptr; }));
    click(QStringLiteral("roleAllocationsItem_SA_PLATFORM_TEAM"));
    settle();
    screenshot(QStringLiteral("journey_role_allocations"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_role_allocations_dark"));
    setDarkLook(false);
    click(QStringLiteral("roleAllocationsSave"));
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ PUT /api/v1/app-configs/app_configs 200")); }))
        << toastText().toStdString();

    // What every installation takes at its next sync: the two lists with the support role added,
    // and the tasks as they were.
    e2e::SecondTill anyone(m_backend.apiRoot());
    const auto [status, synced] = anyone.call("GET", QStringLiteral("app-configs/sync?configRevision=0"));
    ASSERT_EQ(status, 200);
    const auto& people = synced.at("data").at("config").at("systemAdminDashboardAccess").at("peopleAndAccess").as_object();
    EXPECT_EQ(people.at("allocation"), boost::json::parse(R"(["SYSTEM_ADMIN","SA_SUPPORT"])"));
    const auto& team = people.at("items").as_array()[0].as_object();
    EXPECT_EQ(team.at("id"), "SA_PLATFORM_TEAM");
    EXPECT_EQ(team.at("allocation"), boost::json::parse(R"(["SYSTEM_ADMIN","SA_SUPPORT"])"));
    EXPECT_EQ(team.at("permissions").as_array()[0].at("permissionsByRoles"), boost::json::parse(R"(["SYSTEM_ADMIN"])"))
        << "an allocation save leaves the tasks alone";
    const auto& allocations = people.at("items").as_array()[1].as_object();
    EXPECT_EQ(allocations.at("allocation"), boost::json::parse(R"(["SYSTEM_ADMIN"])")) << "an entry not ticked keeps its list";
}

} // namespace platform_team_journey
