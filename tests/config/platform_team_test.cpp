// The platform team screen and the two access screens against the fake back end: who loads and
// who writes, what a new member or role sends, when a role change is sent, and how allocations
// and permissions are toggled and saved (only the edited lists change; nothing is in force until
// the back end accepted it).
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/models/config/access_config.h"
#include "app/modules/web/admin/platform_team/controllers/platform_team_forms.h"
#include "app/modules/web/admin/platform_team/controllers/sa_platform_team_controller.h"
#include "app/modules/web/admin/platform_team/controllers/sa_role_access_controllers.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/modules/web/admin/platform_team/views/sa_platform_team_view.h"
#include "app/modules/web/admin/platform_team/views/sa_role_access_views.h"
#include "config/console_fixture.h"
#include "framework/route_context.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <boost/json.hpp>

namespace platform_team_test {

using testsupport::ScriptedReply;

// Four roles for the filters under test: SYSTEM_ADMIN is never assignable, SA_FINANCE is inactive,
// and SA_OPERATIONS has neither flag, so it must count as active and as no system role. That
// leaves SA_SUPPORT and SA_OPERATIONS to offer.
const char* kRoles = R"({"data":{"records":[
  {"id":"r0","code":"SYSTEM_ADMIN","name":"System Administrator","isSystem":true},
  {"id":"r1","code":"SA_SUPPORT","name":"Support","isSystem":true},
  {"id":"r2","code":"SA_FINANCE","name":"Finance","isActive":false},
  {"id":"r3","code":"SA_OPERATIONS","name":"Operations"}]}})";
// Sara's id holds a slash on purpose: in a request path it has to appear as usr%2F1, or it would
// read as two path segments. The administrator has no status, which the screen has to cope with.
const char* kMembers = R"({"data":{"records":[
  {"id":"usr/1","name":"Sara","role":"SA_SUPPORT","userId":"sara","status":"01"},
  {"id":"usr-admin","name":"Admin","role":"SYSTEM_ADMIN","userId":"sysadmin"}]}})";

// The forms answered as the test says, and what each was asked.
struct ScriptedDialogs final : PlatformTeamDialogs {
    // The three answers are set by a test before it calls the controller; left at nullopt, each
    // one stands for a form closed without an answer.
    std::optional<PlatformTeamMemberFormResult> member;
    std::optional<PlatformTeamRoleFormResult> role;
    std::optional<QString> chosen;
    int memberForms = 0;
    QString preselected;
    QStringList offered;
    QCoro::Task<std::optional<PlatformTeamMemberFormResult>> memberForm(QList<PlatformTeamRole>) override
    {
        // Counted before the answer is given, so a test can tell a form that was closed from one
        // that never opened.
        ++memberForms;
        co_return member;
    }
    QCoro::Task<std::optional<PlatformTeamRoleFormResult>> roleForm() override { co_return role; }
    QCoro::Task<std::optional<QString>> chooseRole(QString, QList<PlatformTeamRole> assignable, QString current) override
    {
        // One dialogs object serves several calls in a test; without clearing, the second call
        // would list the roles twice.
        offered.clear();
        for (const auto& r : assignable)
            offered << r.code;
        // Records whether the member's own role is among those offered: SA_SUPPORT within
        // [SA_SUPPORT, SA_OPERATIONS] is kept, while a role outside the list leaves an empty
        // string. It has no effect on the answer, which is whatever the test put in chosen.
        preselected = offered.contains(current) ? current : QString();
        co_return chosen;
    }
};

// Base of the controller tests: both lists are scripted and the shared configuration store is
// reset around each test. Controllers are built by the tests themselves, after SetUp, so that they
// meet the scripted replies.
class PlatformTeam : public console_test::ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // The store is reached through static calls and so outlives a single test. It is emptied
        // here and again in TearDown, so that a block saved by one test gives no role extra access
        // in the next.
        AppConfigStore::resetForTests();
        AppConfigSync::install();
        backend.on("GET", "/api/v1/platform-team/roles", ScriptedReply::json(200, kRoles));
        backend.on("GET", "/api/v1/platform-team/members", ScriptedReply::json(200, kMembers));
    }
    void TearDown() override
    {
        AppConfigStore::resetForTests();
        ConsoleFixture::TearDown();
    }
    // Counts every matching request logged so far, those of bootstrap included. Tests therefore
    // take a count before the step and compare the difference.
    size_t count(const char* method, const char* path) const { return backend.requestsTo(method, path).size(); }
    // Reads the newest matching request, so after several sends only the last can be checked. With
    // nothing sent it gives an empty object, and a following at() on a key throws instead of
    // comparing against a made-up value.
    boost::json::object lastBody(const char* method, const char* path) const
    {
        const auto sent = backend.requestsTo(method, path);
        return sent.empty() ? boost::json::object() : boost::json::parse(sent.back().body).as_object();
    }

    // Shared between the test and the controllers it builds: the test can change the next answer,
    // or read what was offered, while a controller is already using the object.
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
};

// Checks the gate at both ends: requests sent and members held. The administrator causes two GETs,
// one for each list; the other two roles must cause none, so the refusal comes before any request.
TEST_F(PlatformTeam, TheTeamLoadsOnlyForARoleHoldingItsViewTask)
{
    struct Case {
        const char* role;
        bool loads;
    };
    const Case cases[] = {{"SYSTEM_ADMIN", true}, {"SA_SUPPORT", false}, {"SA_CTO", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.role);
        signInAs(QString::fromUtf8(k.role));
        // Cleared on each turn, or the refusal shown to SA_SUPPORT would also satisfy the check
        // for SA_CTO.
        toasts.clear();
        const size_t before = count("GET", "/api/v1/platform-team/members") + count("GET", "/api/v1/platform-team/roles");
        SaPlatformTeamController c(dialogs);
        ASSERT_TRUE(finish(c.bootstrap()));
        // Has to hold for the refused roles too: a bootstrap that stops early must not leave the
        // screen loading.
        EXPECT_FALSE(c.loading.value());
        EXPECT_EQ(count("GET", "/api/v1/platform-team/members") + count("GET", "/api/v1/platform-team/roles") - before,
                  k.loads ? 2u : 0u);
        EXPECT_EQ(c.members.value().size(), k.loads ? 2 : 0);
        if (!k.loads) {
            EXPECT_TRUE(toastTexts().contains(QStringLiteral("You do not have permission for this action.")));
        }
    }
}

// Goes through the dialog path first, with three answers, then calls the sending method directly
// under a role that may not use it.
TEST_F(PlatformTeam, ARoleChangeIsOfferedAndSentOnlyForAnotherAssignableRole)
{
    backend.on("PATCH", "/api/v1/platform-team/members/usr%2F1/role", ScriptedReply::json(200, R"({"data":{"id":"usr/1"}})"));
    SaPlatformTeamController c(dialogs);
    ASSERT_TRUE(finish(c.bootstrap()));
    // Taken as values, so both members keep their first state through the loop even if the
    // controller replaces its list after a change.
    const PlatformTeamMember sara = c.members.value()[0];
    const PlatformTeamMember admin = c.members.value()[1];
    EXPECT_TRUE(c.offersRoleChange(sara));
    EXPECT_FALSE(c.offersRoleChange(admin)) << "the administrator's own role is never changed here";
    EXPECT_EQ(c.roleLabel(QStringLiteral("SA_SUPPORT")), QStringLiteral("Support"));
    // A code missing from the loaded roles is shown as it stands, so a member with an unknown role
    // still has a label.
    EXPECT_EQ(c.roleLabel(QStringLiteral("SA_GONE")), QStringLiteral("SA_GONE"));

    struct Case {
        const char* name;
        std::optional<QString> chosen;
        size_t sent;
    };
    // Only the third answer differs from Sara's current SA_SUPPORT, so it alone may cause a PATCH.
    // A closed dialog and an unchanged role both end without a request.
    const Case cases[] = {
        {"closed", std::nullopt, 0},
        {"its own role kept", QStringLiteral("SA_SUPPORT"), 0},
        {"another role", QStringLiteral("SA_OPERATIONS"), 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        dialogs->chosen = k.chosen;
        const size_t before = count("PATCH", "/api/v1/platform-team/members/usr%2F1/role");
        ASSERT_TRUE(finish(c.changeRoleOf(sara)));
        EXPECT_EQ(count("PATCH", "/api/v1/platform-team/members/usr%2F1/role") - before, k.sent);
        // Of the four loaded roles SYSTEM_ADMIN is dropped as not assignable and SA_FINANCE as
        // inactive. The other two keep the order in which they were loaded.
        EXPECT_EQ(dialogs->offered, (QStringList{QStringLiteral("SA_SUPPORT"), QStringLiteral("SA_OPERATIONS")}))
            << "active roles only, never the administrator's";
        // The role Sara holds is handed to the dialog on every turn, since each call gets the same
        // copy of her, still with SA_SUPPORT.
        EXPECT_EQ(dialogs->preselected, QStringLiteral("SA_SUPPORT"));
    }
    EXPECT_EQ(lastBody("PATCH", "/api/v1/platform-team/members/usr%2F1/role").at("role").as_string(), "SA_OPERATIONS");
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Role updated")));

    // Another role than the administrator's is refused by the controller itself.
    signInAs(QStringLiteral("SA_SUPPORT"));
    // The call below passes the new role as an argument, so the refusal is tested in the sending
    // method and does not depend on the button being hidden or on the dialog.
    dialogs->chosen = QStringLiteral("SA_OPERATIONS");
    const size_t before = count("PATCH", "/api/v1/platform-team/members/usr%2F1/role");
    ASSERT_TRUE(finish(c.updateMemberRole(sara.id, QStringLiteral("SA_OPERATIONS"))));
    EXPECT_EQ(count("PATCH", "/api/v1/platform-team/members/usr%2F1/role"), before);
}

// Follows a new member from the answered form to the POST and the reload, then checks that a team
// without roles stops before the form.
TEST_F(PlatformTeam, ANewMemberIsSentWithOnlyTheGivenKeysAndTheListReloads)
{
    backend.on("POST", "/api/v1/platform-team/members", ScriptedReply::json(200, R"({"data":{"id":"usr-new"}})"));
    SaPlatformTeamController c(dialogs);
    ASSERT_TRUE(finish(c.bootstrap()));
    // E-mail and password stay unset, so the body must hold four keys and no empty entries for the
    // other two.
    PlatformTeamMemberFormResult r;
    r.name = QStringLiteral("Omar");
    r.userId = QStringLiteral("omar.ops");
    r.role = QStringLiteral("SA_OPERATIONS");
    r.pin = QStringLiteral("123456");
    dialogs->member = r;
    // Taken after bootstrap, which already fetched the list once; the difference of one below is
    // then the reload alone.
    const size_t lists = count("GET", "/api/v1/platform-team/members");
    ASSERT_TRUE(finish(c.showCreateMemberDialog()));
    const boost::json::object body = lastBody("POST", "/api/v1/platform-team/members");
    // The keys are gathered in the order the JSON object holds them, which is the order of
    // insertion, so the comparison checks their order as well as their number. The pin field
    // travels under the key pinCode.
    std::vector<std::string> keys;
    for (const auto& kv : body)
        keys.emplace_back(kv.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "userId", "role", "pinCode"}));
    EXPECT_EQ(body.at("pinCode").as_string(), "123456");
    EXPECT_EQ(count("GET", "/api/v1/platform-team/members") - lists, 1u);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Team member created")));

    // With no roles loaded the form does not open.
    backend.on("GET", "/api/v1/platform-team/roles", ScriptedReply::json(200, R"({"data":{"records":[]}})"));
    // A second controller is needed because the first has already loaded its roles; this one gets
    // the empty list scripted just above.
    SaPlatformTeamController empty(dialogs);
    ASSERT_TRUE(finish(empty.bootstrap()));
    // The form was already opened once for Omar, so the count is compared with this value and not
    // with zero.
    const int forms = dialogs->memberForms;
    ASSERT_TRUE(finish(empty.showCreateMemberDialog()));
    EXPECT_EQ(dialogs->memberForms, forms);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Seed default roles first.")));
}

// The rules are plain functions of the typed text, so no fixture is needed. The rows sit on both
// sides of each limit: 2 and 3, 32 and 33 characters for a user id, 5 and 6 digits for a PIN, 7
// and 8 characters for a password.
TEST(PlatformTeamRules, UserIdsPinsAndPasswordsAreJudgedAsTheFormShows)
{
    struct Case {
        const char* what;
        // Each row carries the function it tests, so one loop covers all three rules. They must
        // keep this same signature to stay in the table.
        QString (*rule)(const QString&);
        QString typed;
        const char* message; // empty: accepted
    };
    const QString userIdMessage = QStringLiteral("Use 3–32 characters: letters, numbers, . _ -");
    // Passwords are measured after trimming: two spaces, abcdefg and two spaces are 11 typed
    // characters but only 7 that count, so they are refused. A blank user id gets the message for
    // a required field, not the one about its length. A dot makes a PIN invalid even at six
    // characters.
    const Case cases[] = {
        {"two characters", &platform_team_rules::userIdProblem, QStringLiteral("ab"), "Use 3–32 characters: letters, numbers, . _ -"},
        {"a leading dot", &platform_team_rules::userIdProblem, QStringLiteral(".abc"), "Use 3–32 characters: letters, numbers, . _ -"},
        {"a leading hyphen", &platform_team_rules::userIdProblem, QStringLiteral("-abc"), "Use 3–32 characters: letters, numbers, . _ -"},
        {"three letters", &platform_team_rules::userIdProblem, QStringLiteral("abc"), ""},
        {"32 characters", &platform_team_rules::userIdProblem, QString(32, u'a'), ""},
        {"33 characters", &platform_team_rules::userIdProblem, QString(33, u'a'), "Use 3–32 characters: letters, numbers, . _ -"},
        {"blank", &platform_team_rules::userIdProblem, QStringLiteral("  "), "This field is required"},
        {"a PIN of five digits", &platform_team_rules::pinProblem, QStringLiteral("12345"), "PIN must be exactly 6 digits"},
        {"a PIN with a dot", &platform_team_rules::pinProblem, QStringLiteral("12.456"), "PIN must be exactly 6 digits"},
        {"a PIN of six digits", &platform_team_rules::pinProblem, QStringLiteral("123456"), ""},
        {"a password of seven", &platform_team_rules::passwordProblem, QStringLiteral("abcdefg"), "Password must be at least 8 characters"},
        {"a password of eight", &platform_team_rules::passwordProblem, QStringLiteral("abcdefgh"), ""},
        {"a password of eight between spaces", &platform_team_rules::passwordProblem, QStringLiteral(" abcdefgh "), ""},
        {"seven characters between spaces", &platform_team_rules::passwordProblem, QStringLiteral("  abcdefg  "),
         "Password must be at least 8 characters"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.rule(k.typed), QString::fromUtf8(k.message)) << k.what;
}

TEST(PlatformTeamRules, StatusLabelsFollowTheirTable)
{
    // Spaces around a status are ignored and an absent one counts as active. A status outside the
    // table, such as paused, is shown unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"02", "Inactive"}, {" disabled ", "Inactive"}, {"06", "Inactive"}, {"", "Active"},
        {"01", "Active"},   {"ACTIVE", "Active"},       {"paused", "paused"}};
    for (const auto& [status, label] : cases)
        EXPECT_EQ(platform_team_rules::statusLabel(QString::fromUtf8(status)), QString::fromUtf8(label)) << status;
}

// Uses both forms without a screen: typed text goes in through input(), and submit() gives either
// a result or nothing, with the message left on the field at fault.
TEST(PlatformTeamForms, TheMemberFormSendsOnlyTheChosenSecretAndTheRoleFormUpperCasesItsCode)
{
    QList<PlatformTeamRole> roles;
    // SYSTEM_ADMIN is put first so that the check below tells the first assignable role from the
    // first role in the list.
    for (const char* code : {"SYSTEM_ADMIN", "SA_SUPPORT"}) {
        PlatformTeamRole r;
        r.code = QString::fromUtf8(code);
        r.name = r.code;
        roles << r;
    }
    PlatformTeamMemberForm form(roles);
    EXPECT_EQ(form.role.text.value(), QStringLiteral("SA_SUPPORT")) << "the first assignable role is chosen at first";
    form.name.input(QStringLiteral(" Sara "));
    form.userId.input(QStringLiteral("sara.s"));
    // The typed password stays in its field when the mode changes, so submit() has to choose by
    // mode and not by which field has text.
    form.password.input(QStringLiteral("typed but not chosen"));
    form.usePassword.set(false);
    form.pin.input(QStringLiteral("12345"));
    // Five digits must stop the whole submission and leave the message on the PIN field. The same
    // form then accepts six, so a failed attempt does not block a later one.
    EXPECT_FALSE(form.submit());
    EXPECT_EQ(form.pin.error.value(), QStringLiteral("PIN must be exactly 6 digits"));
    form.pin.input(QStringLiteral("123456"));
    const auto result = form.submit();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->name, QStringLiteral("Sara"));
    EXPECT_FALSE(result->password) << "the password of the other mode is not sent";
    const boost::json::object body = result->toPayload();
    EXPECT_FALSE(body.contains("password"));
    EXPECT_FALSE(body.contains("email")) << "an empty e-mail is left out";
    EXPECT_EQ(body.at("pinCode").as_string(), "123456");
    // In password mode the password is checked and sent trimmed, as the sign-in trims it.
    form.usePassword.set(true);
    // The PIN typed earlier is still in the form here. Trimmed, the password is secret12, exactly
    // the eight characters needed.
    form.password.input(QStringLiteral("  secret12  "));
    const auto withPassword = form.submit();
    ASSERT_TRUE(withPassword);
    EXPECT_EQ(withPassword->toPayload().at("password").as_string(), "secret12");

    PlatformTeamRoleForm role;
    // Trimming and upper-casing come before the prefix is judged: this input becomes SA_REGIONAL
    // and passes, while regional further down still lacks the prefix and is refused.
    role.code.input(QStringLiteral("  sa_regional "));
    role.name.input(QStringLiteral("Regional"));
    ASSERT_TRUE(role.submit());
    EXPECT_EQ(role.submit()->code, QStringLiteral("SA_REGIONAL"));
    role.code.input(QStringLiteral("regional"));
    EXPECT_FALSE(role.submit());
    EXPECT_EQ(role.code.error.value(), QStringLiteral("Code must start with SA_"));
}

// ---- the access screens -------------------------------------------------------------------------

QStringList allocationOf(const jsonio::Object& sections, const char* section, const char* item = nullptr)
{
    const auto& s = sections.at(section).as_object();
    // Stays null when the allocation key is absent or no item has the given id; the result is then
    // an empty list, the same as for an empty allocation. An unknown section is different: at()
    // throws.
    const boost::json::value* list = nullptr;
    if (!item) {
        // Without an item id the section's own list is read; with one, only the list of that item.
        // The tests rely on this split to show that the two are edited apart.
        list = s.if_contains("allocation");
    } else {
        for (const auto& i : s.at("items").as_array())
            if (i.as_object().at("id").as_string() == item)
                list = i.as_object().if_contains("allocation");
    }
    QStringList out;
    if (list)
        for (const auto& r : list->as_array())
            out << QString::fromUtf8(r.as_string().c_str());
    return out;
}

// Toggles sections and items in the controller's edited block only; nothing is saved in this test.
TEST_F(PlatformTeam, AllocationsToggleOnlyTheirOwnListAndMoveARoleTickedAgainToTheEnd)
{
    SaRoleAllocationsController c;
    ASSERT_TRUE(finish(c.init()));
    c.selectedRole.set(QStringLiteral("SA_SUPPORT"));
    const QStringList itemBefore = allocationOf(c.sections().get(), "peopleAndAccess", "SA_PLATFORM_TEAM");
    // With one argument the section's own list is changed; a second argument would name an item in
    // it. SA_SUPPORT was not on the list, so it is added after SYSTEM_ADMIN.
    c.toggleAllocation(QStringLiteral("peopleAndAccess"));
    EXPECT_EQ(allocationOf(c.sections().get(), "peopleAndAccess"), (QStringList{QStringLiteral("SYSTEM_ADMIN"), QStringLiteral("SA_SUPPORT")}));
    EXPECT_EQ(allocationOf(c.sections().get(), "peopleAndAccess", "SA_PLATFORM_TEAM"), itemBefore) << "the items keep their lists";

    c.selectedRole.set(QStringLiteral("SYSTEM_ADMIN"));
    // The first call takes SYSTEM_ADMIN off the list and the second appends it, so it ends up last
    // wherever it stood before.
    c.toggleAllocation(QStringLiteral("dashboardData"));
    c.toggleAllocation(QStringLiteral("dashboardData"));
    EXPECT_EQ(allocationOf(c.sections().get(), "dashboardData").last(), QStringLiteral("SYSTEM_ADMIN"))
        << "unticked and ticked again: at the end";

    const auto before = c.sections();
    c.toggleAllocation(QStringLiteral("peopleAndAccess"), QString());
    EXPECT_EQ(allocationOf(c.sections().get(), "peopleAndAccess", "SA_PLATFORM_TEAM"),
              allocationOf(before.get(), "peopleAndAccess", "SA_PLATFORM_TEAM"))
        << "an empty id matches no item";

    const QStringList keys = c.sectionKeys();
    ASSERT_FALSE(keys.isEmpty());
    // indexOf gives -1 for a missing key, so this also needs peopleAndAccess to be present, not
    // just to come after dashboardData.
    EXPECT_EQ(keys.indexOf(QStringLiteral("peopleAndAccess")) > keys.indexOf(QStringLiteral("dashboardData")), true);
}

TEST_F(PlatformTeam, AnAllocationSaveIsInForceOnlyOnceTheBackEndAcceptedIt)
{
    // The block the back end answers holds what was sent: read back from the request.
    const char* saved = R"({"data":{"id":"app_configs","configRevision":7,"systemAdminDashboardAccess":{
      "peopleAndAccess":{"id":"ID_SA_PARENT_PEOPLE","allocation":["SYSTEM_ADMIN","SA_SUPPORT"],"items":[
        {"id":"SA_PLATFORM_TEAM","allocation":["SYSTEM_ADMIN","SA_SUPPORT"],"permissions":[
          {"optionId":"SA_TEAM_VIEW","permissionsByRoles":["SYSTEM_ADMIN","SA_SUPPORT"]}]}]}}}})";
    struct Case {
        const char* name;
        int status;
        bool inForce;
    };
    // The same edits are sent in both turns and only the reply differs, so any change in access
    // must come from the reply being accepted.
    const Case cases[] = {{"refused", 403, false}, {"accepted", 200, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each turn starts from an empty store, before its controller is built, so that init does
        // not pick up what another turn left behind.
        AppConfigStore::resetForTests();
        backend.on("PUT", "/api/v1/app-configs/app_configs",
                   k.status == 200 ? ScriptedReply::json(200, saved)
                                   : ScriptedReply::json(403, R"({"error":{"code":"FORBIDDEN","message":"No."}})"));
        SaRoleAllocationsController c;
        ASSERT_TRUE(finish(c.init()));
        c.selectedRole.set(QStringLiteral("SA_SUPPORT"));
        // The section and the item in it have separate lists, so support is ticked on both.
        c.toggleAllocation(QStringLiteral("peopleAndAccess"));
        c.toggleAllocation(QStringLiteral("peopleAndAccess"), QStringLiteral("SA_PLATFORM_TEAM"));
        ASSERT_TRUE(finish(c.save()));
        // A refused request is logged too, so the body can be checked in both turns.
        const boost::json::object sent = lastBody("PUT", "/api/v1/app-configs/app_configs");
        const auto& block = sent.at("systemAdminDashboardAccess").as_object();
        EXPECT_EQ(allocationOf(block, "peopleAndAccess", "SA_PLATFORM_TEAM"),
                  (QStringList{QStringLiteral("SYSTEM_ADMIN"), QStringLiteral("SA_SUPPORT")}));
        // Only one section was edited, yet the body must hold as many sections as the default
        // configuration has menus.
        EXPECT_EQ(block.size(), SystemAdminDashboardAccessDefault::defaultConfig()->menus().size()) << "the whole block is sent";
        // Access is judged for the role signed in, so the test becomes SA_SUPPORT to ask. After
        // the 403 it has neither the menu nor the task; after the 200 it has both, as in the
        // answered block.
        signInAs(QStringLiteral("SA_SUPPORT"));
        EXPECT_EQ(PlatformRolePermissions::hasMenuAccess(QStringLiteral("SA_PLATFORM_TEAM")), k.inForce);
        EXPECT_EQ(PlatformRolePermissions::hasTask(QStringLiteral("SA_TEAM_VIEW")), k.inForce);
        // Back to the administrator before the next turn, whose save would otherwise be refused
        // without a request.
        signInAs(QStringLiteral("SYSTEM_ADMIN"));
        // The flag must fall after a refusal as well, or the save button would stay blocked.
        EXPECT_FALSE(c.saving.value());
    }
}

// First a save by a role that may edit, checked down to single tasks; then both screens' save()
// under a role that may not.
TEST_F(PlatformTeam, APermissionSaveAddsTheRoleToThatTaskAloneAndAllocationsNeedTheirEditTask)
{
    backend.on("PUT", "/api/v1/app-configs/app_configs", ScriptedReply::json(200, R"({"data":{"id":"app_configs","configRevision":3}})"));
    SaRolePermissionsController p;
    ASSERT_TRUE(finish(p.init()));
    ASSERT_GT(p.featureCount(), 0);
    // The feature is looked up by name because its place in the list may change. If it is not
    // found, -1 remains and the assertion stops the test before it is used as an index.
    int feature = -1;
    for (int f = 0; f < p.featureCount(); ++f)
        if (p.featureName(f) == QStringLiteral("Platform Team"))
            feature = f;
    ASSERT_GE(feature, 0);
    p.selectedRole.set(QStringLiteral("SA_SUPPORT"));
    EXPECT_FALSE(p.tasks(feature)[0].allowed);
    p.toggleTask(feature, 0);
    // The tasks are asked for again after the toggle, so the answer reflects the edited block and
    // not a row read earlier.
    EXPECT_TRUE(p.tasks(feature)[0].allowed);
    ASSERT_TRUE(finish(p.save()));
    const auto sent = lastBody("PUT", "/api/v1/app-configs/app_configs").at("systemAdminDashboardAccess").as_object();
    const auto& item = sent.at("peopleAndAccess").as_object().at("items").as_array()[0].as_object();
    const auto& tasks = item.at("permissions").as_array();
    // The toggled role is appended after SYSTEM_ADMIN, and the comparison of arrays is strict
    // about that order.
    EXPECT_EQ(tasks[0].as_object().at("permissionsByRoles"), boost::json::parse(R"(["SYSTEM_ADMIN","SA_SUPPORT"])"));
    EXPECT_EQ(tasks[1].as_object().at("permissionsByRoles"), boost::json::parse(R"(["SYSTEM_ADMIN"])")) << "other tasks untouched";

    // A role without the edit tasks sends nothing from either screen.
    signInAs(QStringLiteral("SA_CTO"));
    toasts.clear();
    const size_t before = count("PUT", "/api/v1/app-configs/app_configs");
    SaRoleAllocationsController a;
    ASSERT_TRUE(finish(a.save()));
    // This controller was loaded, edited and saved while the administrator was signed in. Its
    // refusal now shows that the right to edit is checked at each save, not just when the screen
    // opens.
    ASSERT_TRUE(finish(p.save()));
    EXPECT_EQ(count("PUT", "/api/v1/app-configs/app_configs"), before);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("You do not have permission for this action.")));
}

} // namespace platform_team_test

namespace platform_team_test {

// Two controllers edit the same block, and each save sends it whole. The one opened first must
// build its body on the block saved since, or it would put back the old permissions.
TEST_F(PlatformTeam, AnAllocationSaveAfterAPermissionSaveKeepsThePermissionSaved)
{
    // The allocations screen is open first; the permissions screen then gives support the
    // team's view task, and the back end answers with that block.
    SaRoleAllocationsController allocations;
    ASSERT_TRUE(finish(allocations.init()));
    backend.on("PUT", "/api/v1/app-configs/app_configs", ScriptedReply::json(200, R"({"data":{"id":"app_configs","configRevision":8,
      "systemAdminDashboardAccess":{"peopleAndAccess":{"id":"ID_SA_PARENT_PEOPLE","items":[{"id":"SA_PLATFORM_TEAM","permissions":[
        {"optionId":"SA_TEAM_VIEW","permissionsByRoles":["SYSTEM_ADMIN","SA_SUPPORT"]}]}]}}}})"));
    SaRolePermissionsController permissions;
    ASSERT_TRUE(finish(permissions.init()));
    // Nothing is toggled here: the new permission arrives through the scripted answer, which puts
    // SA_SUPPORT on the team's view task.
    ASSERT_TRUE(finish(permissions.save()));

    allocations.selectedRole.set(QStringLiteral("SA_FINANCE"));
    allocations.toggleAllocation(QStringLiteral("dashboardData"));
    ASSERT_TRUE(finish(allocations.save()));
    // Both saves use the same path; the newest request is the one from the allocations screen.
    const auto sent = lastBody("PUT", "/api/v1/app-configs/app_configs").at("systemAdminDashboardAccess").as_object();
    const auto& team = sent.at("peopleAndAccess").as_object().at("items").as_array()[0].as_object();
    EXPECT_EQ(team.at("permissions").as_array()[0].as_object().at("permissionsByRoles"),
              boost::json::parse(R"(["SYSTEM_ADMIN","SA_SUPPORT"])"))
        << "the permission saved in between is not undone";
    EXPECT_FALSE(allocationOf(sent, "dashboardData").contains(QStringLiteral("SA_FINANCE")))
        << "the finance role was on the dashboard's list; the toggle took it off";
}

// Joins the scripted replies and dialogs of PlatformTeam with a window, so a press on the screen
// can be followed to the request it causes.
class PlatformTeamScreen : public PlatformTeam, public testsupport::ScreenFixture {
protected:
    QString textOf(const QString& name)
    {
        auto* label = find<QLabel>(name);
        // A missing label reads as empty text, so the comparison fails with the expected words in
        // its message instead of a crash on a null pointer.
        return label ? label->text() : QString();
    }
};

TEST_F(PlatformTeamScreen, RolesAndMembersStandSideBySideAsRowsWithTheirStateAndTheRoleChangeOnlyWhereOffered)
{
    // Built outside the route so the test can watch the very controller the page uses; the binding
    // only puts this object in the registry, and the lambda keeps it alive by holding a share.
    auto team = std::make_shared<SaPlatformTeamController>(dialogs);
    navigator().routes().add({.path = QStringLiteral("/platform-team"),
                              .title = QStringLiteral("Platform Team"),
                              .page = &saPlatformTeamPage,
                              .bindings = {[team](const fw::RouteContext& ctx) { ctx.registry().put(team); }}});
    navigator().toNamed(QStringLiteral("/platform-team"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // Both conditions are needed: a flag that is down does not by itself show that the members
        // have arrived.
        return !team->loading.value() && team->members.value().size() == 2;
    }));
    settle();

    struct Row {
        const char* name;
        const char* title;
        const char* subtitle;
    };
    // A role's subtitle is its code, with the word system added only for a system role. A member's
    // subtitle is the role's label and then the user id, so SA_SUPPORT appears there as Support.
    const Row rows[] = {
        {"platformTeamRole_SA_SUPPORT", "Support", "SA_SUPPORT · system"},
        {"platformTeamRole_SA_FINANCE", "Finance", "SA_FINANCE"},
        {"platformTeamMember_usr/1", "Sara", "Support · sara"},
        {"platformTeamMember_usr-admin", "Admin", "System Administrator · sysadmin"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(textOf(QString::fromUtf8(r.name) + QStringLiteral("Title")), QString::fromUtf8(r.title));
        EXPECT_EQ(textOf(QString::fromUtf8(r.name) + QStringLiteral("Subtitle")), QString::fromUtf8(r.subtitle));
    }
    // SA_SUPPORT has no isActive key in the scripted roles and must still read as active;
    // SA_FINANCE has it set to false.
    EXPECT_EQ(find<QWidget>(QStringLiteral("platformTeamRoleState_SA_SUPPORT"))->toolTip(), QStringLiteral("Active"));
    EXPECT_EQ(find<QWidget>(QStringLiteral("platformTeamRoleState_SA_FINANCE"))->toolTip(), QStringLiteral("Inactive"));
    EXPECT_EQ(textOf(QStringLiteral("platformTeamMemberStatus_usr/1")), QStringLiteral("Active"));
    auto* change = find<QToolButton>(QStringLiteral("platformTeamChangeRole_usr/1"));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->toolTip(), QStringLiteral("Change role"));
    // findChild also finds hidden widgets, so null means the button was not built for this member,
    // not just that it is out of sight.
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("platformTeamChangeRole_usr-admin")), nullptr)
        << "the administrator's own role is never offered for change";

    QWidget* roles = find<QWidget>(QStringLiteral("platformTeamRolesCard"));
    QWidget* members = find<QWidget>(QStringLiteral("platformTeamMembersCard"));
    ASSERT_TRUE(roles && members);
    // Both corners are mapped to the window, so they can be compared whatever parents the cards
    // have.
    EXPECT_EQ(roles->mapTo(window(), QPoint()).y(), members->mapTo(window(), QPoint()).y()) << "side by side";
    EXPECT_LT(roles->mapTo(window(), QPoint()).x(), members->mapTo(window(), QPoint()).x());
    // Two pixels are allowed because an odd width cannot be split evenly.
    EXPECT_LE(std::abs(roles->width() - members->width()), 2) << "equally wide";

    // Set before the press, because the scripted dialog answers as soon as it is asked.
    dialogs->chosen = QStringLiteral("SA_OPERATIONS");
    // The back end is named with its class so the reply is scripted on the same one that lastBody
    // reads.
    PlatformTeam::backend.on("PATCH", "/api/v1/platform-team/members/usr%2F1/role", ScriptedReply::json(200, R"({"data":{}})"));
    change->click();
    // The press only starts the work; the request follows later, so the test keeps the screen
    // running until it is logged.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !PlatformTeam::backend.requestsTo("PATCH", "/api/v1/platform-team/members/usr%2F1/role").empty();
    }));
    EXPECT_EQ(lastBody("PATCH", "/api/v1/platform-team/members/usr%2F1/role").at("role"), "SA_OPERATIONS");
    screenshot(QStringLiteral("platform_team_lists"));
}

// Opens each page through its route to check where its button stands, then drives the saving flag
// by hand on the page left open.
TEST_F(PlatformTeamScreen, EachAccessPageEndsInItsSaveButtonWhichSpinsAndTakesNoPressWhileSaving)
{
    struct Case {
        const char* path;
        fw::PageFactory page;
        const char* button;
        const char* text;
        // Returns a pointer to void so that the two unrelated controller types fit one table.
        std::function<std::shared_ptr<void>(const fw::RouteContext&)> bind;
    };
    // Declared outside the table because the lambdas fill them by reference when a route is
    // opened; they must live as long as those routes can be used in this test.
    std::shared_ptr<SaRoleAllocationsController> allocations;
    std::shared_ptr<SaRolePermissionsController> permissions;
    const Case cases[] = {
        {"/role-allocations", &saRoleAllocationsPage, "roleAllocationsSave", "Save allocations",
         [&](const fw::RouteContext& ctx) -> std::shared_ptr<void> {
             allocations = std::make_shared<SaRoleAllocationsController>();
             ctx.registry().put(allocations);
             return allocations;
         }},
        {"/role-permissions", &saRolePermissionsPage, "rolePermissionsSave", "Save permissions",
         [&](const fw::RouteContext& ctx) -> std::shared_ptr<void> {
             permissions = std::make_shared<SaRolePermissionsController>();
             ctx.registry().put(permissions);
             return permissions;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        auto bind = k.bind;
        navigator().routes().add({.path = QString::fromUtf8(k.path),
                                  .title = QString(),
                                  .page = k.page,
                                  .bindings = {[bind](const fw::RouteContext& ctx) { (void)bind(ctx); }}});
        navigator().offAllNamed(QString::fromUtf8(k.path));
        settle();
        // The cast gives null both for a missing widget and for one of another type, so the single
        // assertion below covers the two.
        auto* save = dynamic_cast<CustomButtonNew*>(find<QWidget>(QString::fromUtf8(k.button)));
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->label(), QString::fromUtf8(k.text));
        EXPECT_TRUE(save->isActive());
        EXPECT_GT(save->mapTo(window(), QPoint()).x(), window()->width() / 2) << "at the right";
        EXPECT_GT(save->mapTo(window(), QPoint()).y(), window()->height() / 2) << "at the bottom";
    }
    // Proves that both bindings ran; without it the next line could use a null controller.
    ASSERT_TRUE(allocations && permissions);
    // The flag is set directly, with no request under way, so the busy state lasts until the test
    // ends it. The permissions page is used because it was opened last.
    permissions->saving.set(true);
    settle();
    auto* save = dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("rolePermissionsSave")));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->isLoading()) << "the spinner stands in place of the words";
    EXPECT_FALSE(save->isActive());
    permissions->saving.set(false);
    settle();
    // Checked through the pointer found before, so the button has to be updated in place and not
    // rebuilt when the flag changes.
    EXPECT_TRUE(save->isActive());
    for (QLabel* label : window()->findChildren<QLabel*>()) {
        EXPECT_NE(label->text(), QStringLiteral("No features to display.")) << "an empty list has no text of its own";
        EXPECT_NE(label->text(), QStringLiteral("Platform role"));
    }
}

} // namespace platform_team_test
