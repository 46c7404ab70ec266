// The team controllers against the fake back end: staff changes the back end decides, the credential reset
// body, the permission screen's load and its save as a patch of the business (refused when the
// stored settings changed since the load), and the menu allocation screens on the business they
// are handed.
#include "app/base/json/json_read.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/core/session/session.h"
#include "app/core/session/session_view.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/team/shared/controllers/feature_tasks_permission_assignment_controller.h"
#include "app/modules/team/shared/controllers/menu_allocations_controller.h"
#include "app/modules/team/shared/controllers/role_management_base_controller.h"
#include "app/modules/team/shared/controllers/role_reset_credentials_form.h"
#include "app/core/navigation/navigation_items_content.h"
#include "app/modules/team/shared/controllers/access_allocation_rules.h"
#include "app/modules/team/shared/controllers/access_document_support.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/answering_dialogs.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"

#include <boost/json.hpp>

#include <QtCore/QUrlQuery>
#include <QtWidgets/QWidget>

namespace team_controllers_test {

using Permissions = FeatureTasksPermissionAssignmentController;

// Answers yes to a confirmation at once and counts it, so a delete runs through without a user and
// a test can still tell that the question was put. The success dialog is answered too but leaves
// the count alone.
struct ScriptedDialogs final : ControllerDialogs {
    int asked = 0;
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++asked;
        co_return true;
    }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

// Builds a member from an id and a role. The id is taken as it comes: an empty one makes a member
// without a record, and one with a slash, such as c/1, reaches the routes as c%2F1. The name is
// derived from it, so c/1 becomes "Staff c/1", which the reset dialog's prompt is checked against.
User person(const QString& id, const QString& role)
{
    User u;
    u.id = id;
    u.name = QStringLiteral("Staff ") + id;
    u.role = role;
    u.phoneNo = QStringLiteral("+923001234567");
    return u;
}

// The task's value; a task that did not finish fails the test and gives the empty value.
template <typename T>
T finished(QCoro::Task<T> task)
{
    // A result type needs a default constructor because of the fallback below. For a bool or an
    // outcome enum that fallback is a value a real task could also give, so the failed expectation
    // is what marks the unfinished task, not the value returned.
    auto value = testsupport::await(std::move(task));
    EXPECT_TRUE(value.has_value()) << "the task did not finish";
    return value ? std::move(*value) : T{};
}

// Keeps the order in which the toasts were shown, so comparing the result with a list checks the
// number, order and wording of the messages at once.
QStringList messagesIn(const std::vector<remotetest::Toast>& toasts)
{
    QStringList texts;
    for (const auto& t : toasts)
        texts << t.message;
    return texts;
}

// Gives a test a signed-in SUPER_ADMIN working on business b/1. A test scripts the back end's
// replies, drives a controller, then looks at the recorded requests, the toasts and the ids
// collected in stored.
class TeamFixture : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines after it use the store and the directory
        // this fixture inherits.
        RemoteFixture::SetUp();
        // The task checks read the signed-in user from the session's box.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        // The session is reached through static calls and so is shared between tests. It is reset
        // before it is installed, so that tokens and a user left by an earlier test do not carry
        // over.
        Session::resetForTests();
        Session::install();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        session->profileState = QStringLiteral("business");
        signInAs(QStringLiteral("SUPER_ADMIN"));
        Business business;
        // The slash is deliberate: the id has to be escaped to stay one path segment, and the
        // scripted routes answer to b%2F1. A controller that put the id into the path unescaped
        // would miss them.
        business.id = QStringLiteral("b/1");
        business.approvalStatus = QStringLiteral("01");
        session->business = business;
    }

    // Sets the user in two places, the fake session view and the session's own storage, because
    // role checks may read either one. Changing just one would leave the two disagreeing about the
    // role. The id stays "me" whatever the role, and the author check on a new member relies on
    // that.
    void signInAs(const QString& role)
    {
        User me = person(QStringLiteral("me"), role);
        session->user = me;
        Session::storeLoggedInUser(me);
    }

    // Attaches a controller to a shown widget and waits until it reports ready, so a test starts
    // from an opened screen. The check is an EXPECT since a function that returns a value cannot
    // use ASSERT; a controller that never gets ready is still returned.
    std::shared_ptr<RoleManagementBaseController> openTeam()
    {
        auto c = std::make_shared<RoleManagementBaseController>(dialogs);
        auto view = std::make_unique<QWidget>();
        c->attachView(view.get());
        view->show();
        EXPECT_TRUE(testsupport::waitUntil([&] { return c->isReady(); }));
        // The fixture takes the widget over, so it outlives this function and the controller the
        // test holds. Were it left local, the view would be destroyed on return while the
        // controller was still in use.
        views.push_back(std::move(view));
        return c;
    }

    // The business as the back end holds it: its access settings and side menus.
    static std::string businessWith(const char* access, const char* side = "{}")
    {
        // Both arguments are spliced in as raw text, so they must be complete JSON values; "{}"
        // stands for nothing stored. The closing braces end the business, the data envelope and
        // the document.
        return std::string(R"({"data":{"business":{"id":"b/1","name":"Cafe","businessDashboardAccess":)") + access
            + R"(,"dashboardSideMenus":)" + side + "}}}";
    }
    // The business an allocation screen is handed, as the back end would give it.
    static Business handed(const char* access, const char* side = "{}")
    {
        // Reads the same text the scripted GET would answer, without its envelope, so a business
        // handed to a screen and one fetched by a screen have the same content for the same
        // arguments. What the text leaves out is read against the built-in defaults.
        jsonio::ReadStatus status;
        const auto doc = boost::json::parse(businessWith(access, side));
        return Business::fromMap(doc.at("data").at("business").as_object(), status, BusinessConfigDefaults::builtIn());
    }
    void serveDocument(const char* access, const char* side = "{}")
    {
        // Calling this again replaces the earlier answer. The tests use that to play another
        // manager's save: load, serve a different document, then save.
        backend.on("GET", "/api/v1/businesses/b%2F1", testsupport::ScriptedReply::json(200, businessWith(access, side)));
    }
    // The patch of the business answered with the business as stored.
    void acceptSaves(const char* access = "{}", const char* side = "{}")
    {
        // The reply is fixed and does not echo what was sent. With the defaults a save is answered
        // by a business with empty settings, so what a screen sent has to be read from the
        // recorded request.
        backend.on("PATCH", "/api/v1/businesses/b%2F1", testsupport::ScriptedReply::json(200, businessWith(access, side)));
    }

    // Expects exactly one patch since the requests were last cleared, so a test that saves more
    // than once must clear them in between. With no patch the expectation fails and an empty
    // object comes back, on which a later at() for a key throws.
    boost::json::object sentSave() const
    {
        const auto sent = backend.requestsTo("PATCH", "/api/v1/businesses/b%2F1");
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? boost::json::object() : boost::json::parse(sent.back().body).as_object();
    }
    // The keys a save sent: the one part of the settings its screen edits, nothing else.
    static QStringList keysOf(const boost::json::object& body)
    {
        // A JSON key is a view with its own length, so the length is passed on instead of relying
        // on a terminator. Callers compare against a list of one key, which makes any extra part
        // in a save fail the test.
        QStringList keys;
        for (const auto& kv : body)
            keys << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
        return keys;
    }

    // Declared before the registration below because members are built in this order and the
    // registration is made from this pointer. On teardown the order is reversed, so the
    // registration ends before this pointer is released.
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    // Used by the allocation screens, while the scripted dialogs above serve the staff controller.
    // This one can be told to decline, and it records the texts it was given.
    std::shared_ptr<testsupport::AnsweringDialogs> answering = std::make_shared<testsupport::AnsweringDialogs>();
    std::vector<std::unique_ptr<QWidget>> views;
    // Ids handed to the screens' saved callback. An empty list means the callback did not run,
    // which is how a test sees that a refused or declined save was not reported as stored.
    std::vector<QString> stored;
};

// Who may change whom is the back end's rule: an owner's reset, demotion or deletion of another
// owner (a role the owner cannot create) is sent, and the back end's refusal is what the result
// carries; without a record id nothing is asked.
TEST_F(TeamFixture, ChangesToAMemberOfAnyRoleAreSentAndTheBackEndDecides)
{
    // The signed-in user and the member being changed are both SUPER_ADMIN, the case a check in
    // the controller would be most likely to stop. An empty optional would mean such a stop; a
    // failed result means the request went out and was refused.
    auto c = openTeam();
    const User owner = person(QStringLiteral("o/1"), QStringLiteral("SUPER_ADMIN"));
    User demoted = owner;
    demoted.role = QStringLiteral("CASHIER");
    // The message in this reply is not what the user reads: a FORBIDDEN answer is shown as the
    // general permission text expected below. Compare the ACCESS_LOCKED reply in the allocation
    // test, whose own message is shown.
    const char* refusal = R"({"success":false,"error":{"code":"FORBIDDEN","message":"You may not change this member."}})";
    for (const char* method : {"PATCH", "PUT", "DELETE"})
        backend.on(method, "/api/v1/roles/o%2F1", testsupport::ScriptedReply::json(403, refusal));
    const struct {
        const char* what;
        // Each row holds a function rather than a started task, so its request goes out when the
        // loop reaches it and a failure is reported under that row's name.
        std::function<std::optional<remote::ApiResult<User>>()> run;
        const char* method;
    } rows[] = {
        {"a reset", [&] { return finished(c->submitResetRoleCredentials(QStringLiteral("new password"), QString(), owner)); }, "PATCH"},
        {"a demotion", [&] { return finished(c->submitUpdateRoleUser(owner, demoted)); }, "PUT"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto result = row.run();
        ASSERT_TRUE(result.has_value()) << "refused before it was sent";
        ASSERT_TRUE(result->isFailure());
        EXPECT_EQ(result->error()->userMessage(), QStringLiteral("You do not have permission to perform this action."));
        EXPECT_EQ(backend.requestsTo(row.method, "/api/v1/roles/o%2F1").size(), 1u);
    }
    // A delete gives back a plain bool, so the reason for a refusal can be checked just through
    // the toast. The count of one question also shows that the reset and the demotion before it
    // asked nothing.
    EXPECT_FALSE(finished(c->deleteRoleUser(owner)));
    EXPECT_EQ(dialogs->asked, 1) << "the delete asks its question";
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/v1/roles/o%2F1").size(), 1u);
    EXPECT_EQ(messagesIn(toasts).back(), QStringLiteral("You do not have permission to perform this action."));
    // Without a record id nothing is asked either.
    const size_t sent = backend.requests().size();
    // The PIN is well formed, so the empty id is what stops this call. The empty optional, the
    // toast and the unchanged request count together show that it ended before the back end was
    // reached.
    EXPECT_FALSE(finished(c->submitResetRoleCredentials(QString(), QStringLiteral("123456"), person("", "CASHIER"))));
    EXPECT_EQ(messagesIn(toasts).back(), QStringLiteral("Role user id is missing."));
    EXPECT_EQ(backend.requests().size(), sent);
}

TEST_F(TeamFixture, AFailedLoadIsShownUnlessCancelledAndANewMemberNamesItsBusinessAndAuthor)
{
    // Both fetches below meet this same failure and both return an empty list, so the list alone
    // cannot tell a failed load from a cancelled one. The number of toasts does: one after the
    // first fetch and still one after the second.
    backend.on("GET", "/api/v1/roles",
               testsupport::ScriptedReply::json(500, R"({"error":{"code":"INTERNAL","message":"boom","details":{}}})"));
    auto c = openTeam();
    EXPECT_TRUE(finished(c->fetchRolesWithCallback()).isEmpty());
    EXPECT_EQ(toasts.size(), 1u);
    remote::CancelToken cancelled;
    // Cancelled before it is handed over, so the outcome does not depend on whether the reply or
    // the cancellation comes first.
    cancelled.cancel();
    EXPECT_TRUE(finished(c->fetchRolesWithCallback(cancelled)).isEmpty());
    EXPECT_EQ(toasts.size(), 1u) << "a cancelled load says nothing";

    User fresh;
    // Fills the new member in place from the session: the current business becomes both the
    // default and the single allowed one, and the signed-in user becomes the author.
    c->assignCreateMetadata(fresh);
    EXPECT_EQ(fresh.defaultBusinessId, QStringLiteral("b/1"));
    EXPECT_EQ(fresh.allowedBusinessIds, QStringList{QStringLiteral("b/1")});
    EXPECT_EQ(fresh.createdBy, QStringLiteral("me"));
    EXPECT_FALSE(RoleManagementBaseController::documentsUploadPathForUser(fresh)) << "an unsaved member has no folder";
    // The id becomes part of a storage path, so one holding "../" must not be able to climb out of
    // the member's folder. The check is that no such step is left in the path.
    const auto folder = RoleManagementBaseController::documentsUploadPathForUser(person(QStringLiteral("../x"), "CASHIER"));
    ASSERT_TRUE(folder);
    EXPECT_FALSE(folder->contains(QStringLiteral("../"))) << folder->toStdString();
}

TEST_F(TeamFixture, TheStaffListSaysWhenItStoppedAtItsCap)
{
    struct Row {
        int staff;
        int listed;
        bool capped;
    };
    // 25 staff stay below the cap, so all are listed and the flag is off. 6200 go past it, so the
    // list stops at 5000 and the flag is on. Reaching the cap is still a success, which is why the
    // flag is needed to tell the two apart.
    for (const Row row : std::vector<Row>{{25, 25, false}, {6200, 5000, true}}) {
        // Works the page out from the request instead of scripting a reply per page. The row is
        // captured by value because the handler stays registered after the loop variable is gone.
        backend.onRequest("GET", "/api/v1/roles", [row](const testsupport::RecordedRequest& request) {
            // The recorded target is a path with a query, so a made-up scheme and host are put
            // before it to give QUrl a full address to parse.
            const QUrlQuery query(QUrl(QString::fromStdString("http://x" + request.target)).query());
            const int page = query.queryItemValue(QStringLiteral("page")).toInt();
            const int limit = query.queryItemValue(QStringLiteral("limit")).toInt();
            boost::json::array members;
            // Page numbers start at 1: with a limit of 100, page 2 gives indexes 100 to 199. The
            // upper bound is cut to the staff count, so the last page may be short and a page past
            // the end comes out empty.
            for (int i = (page - 1) * limit; i < std::min(row.staff, page * limit); ++i)
                members.push_back({{"id", "u" + std::to_string(i)}, {"name", "Staff"}, {"role", "CASHIER"}});
            // Rounds up: with a limit of 100, 25 staff make (25 + 99) / 100 = 1 page and 6200 make
            // 62. It relies on the fetch sending a limit above zero, since a missing one reads as
            // 0.
            const int pages = (row.staff + limit - 1) / limit;
            boost::json::object body{
                {"data", members},
                {"meta",
                 {{"pagination",
                   {{"page", page}, {"limit", limit}, {"total", row.staff}, {"totalPages", pages}, {"hasNext", page < pages}}}}}};
            return testsupport::ScriptedReply::json(200, boost::json::serialize(body));
        });
        // A new controller per row, so the cap flag of one row cannot show up in the next.
        auto c = openTeam();
        const auto result = finished(c->fetchRolesList({}, false));
        ASSERT_TRUE(result.isSuccess()) << result.error()->userMessage().toStdString();
        EXPECT_EQ(result.data()->size(), row.listed) << row.staff;
        EXPECT_EQ(c->listCapReached.value(), row.capped) << row.staff;
    }
}

TEST_F(TeamFixture, ACredentialResetSendsOnlyTheSecretGivenTrimmedAndNeverLogsIt)
{
    backend.on("PATCH", "/api/v1/roles/c%2F1",
               testsupport::ScriptedReply::json(200, R"({"data":{"role":{"id":"c/1","name":"Till","role":"CASHIER"}}})"));
    auto c = openTeam();
    // Static because a Qt message handler is a plain function pointer: the lambda may capture
    // nothing, yet it can still reach a static. It is cleared at the start because a static keeps
    // its lines when the test is run again in the same process.
    static QStringList logged;
    logged.clear();
    const auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
    const auto result = finished(c->submitResetRoleCredentials(QString(), QStringLiteral(" 864209 "),
                                                               person(QStringLiteral("c/1"), QStringLiteral("CASHIER"))));
    // The handler is global to the process, so the former one is put back before the first ASSERT,
    // which could leave the test early.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->isSuccess());
    const auto sent = backend.requestsTo("PATCH", "/api/v1/roles/c%2F1");
    ASSERT_EQ(sent.size(), 1u);
    const auto body = boost::json::parse(sent[0].body).as_object();
    EXPECT_EQ(body.at("pinCode"), "864209");
    // The secret that was not given is missing from the body altogether, not sent as empty text.
    EXPECT_FALSE(body.contains("password"));
    EXPECT_EQ(body.at("businessId"), "b/1");
    EXPECT_FALSE(logged.join('\n').contains(QStringLiteral("864209"))) << logged.join('\n').toStdString();
}

TEST_F(TeamFixture, TheResetDialogChecksItsInputSendsOnceAndStartsEmptyForTheNextMember)
{
    backend.on("PATCH", "/api/v1/roles/c%2F1",
               testsupport::ScriptedReply::json(200, R"({"data":{"role":{"id":"c/1","name":"Till","role":"CASHIER"}}})"));
    auto c = openTeam();
    const User till = person(QStringLiteral("c/1"), QStringLiteral("CASHIER"));
    struct Row {
        const char* password;
        const char* pin;
        const char* passwordError;
        const char* pinError;
    };
    // The first row is blank in both fields once trimmed, and the error lands on the password. The
    // second is nine characters typed but seven after trimming, one short of the minimum. The
    // third has six characters, but one of them is a dot, so it is not six digits.
    for (const Row& row : std::vector<Row>{{"", "  ", "Enter a new password or PIN", ""},
                                           {" 1234567 ", "", "Password must be at least 8 characters", ""},
                                           {"", "12.456", "", "Please enter valid 6 digit pin code"}}) {
        // A new form per row, so an error from one row cannot satisfy the next.
        RoleResetCredentialsForm form(c, till);
        form.password = QString::fromLatin1(row.password);
        form.pin = QString::fromLatin1(row.pin);
        EXPECT_EQ(finished(form.submit()), RoleResetCredentialsForm::Outcome::stayOpen);
        EXPECT_EQ(form.passwordError, QString::fromLatin1(row.passwordError));
        EXPECT_EQ(form.pinError, QString::fromLatin1(row.pinError));
        EXPECT_EQ(form.password, QString::fromLatin1(row.password)) << "the typed text stays";
    }
    // Checked after the three rows together: bad input is turned away in the form and does not
    // reach the back end.
    EXPECT_TRUE(backend.requests().empty());

    RoleResetCredentialsForm form(c, till);
    EXPECT_EQ(form.prompt(), QStringLiteral("Set a new password and/or PIN for Staff c/1."));
    // Ten characters typed, eight after trimming, which is just the minimum. The blank inside the
    // password is kept, as the body below shows.
    form.password = QStringLiteral(" eight ch ");
    EXPECT_EQ(finished(form.submit()), RoleResetCredentialsForm::Outcome::reset);
    EXPECT_TRUE(form.password.isEmpty()) << "wiped once sent";
    const auto sent = backend.requestsTo("PATCH", "/api/v1/roles/c%2F1");
    ASSERT_EQ(sent.size(), 1u);
    const auto body = boost::json::parse(sent[0].body).as_object();
    EXPECT_EQ(body.at("password"), "eight ch");
    EXPECT_FALSE(body.contains("pinCode"));

    RoleResetCredentialsForm next(c, person(QStringLiteral("c/2"), QStringLiteral("CASHIER")));
    EXPECT_TRUE(next.password.isEmpty() && next.pin.isEmpty()) << "a new opening starts empty";
}

TEST_F(TeamFixture, PermissionsLoadFromTheBackEndAndSaveAsAPatchOfTheBusiness)
{
    // ROLES_CREATE is stored with no role; POS_CREATE_ORDER is not stored, so the template's roles hold.
    serveDocument(R"({"employeeAndRoleManagement":{"id":"ID_BD_PARENT_EMPLOYEE_AND_ROLE_MANAGEMENT","items":[
        {"id":"ID_BD_MANAGE_ROLES","permissions":[{"optionId":"ROLES_CREATE","permissionsByRoles":[]}]}]}})");
    acceptSaves();
    // The role is given in lower case on purpose; the screen has to turn it into the stored form
    // CASHIER before it can match the role lists.
    Permissions c(QStringLiteral("cashier"), [this](const Business& b) { stored.push_back(b.id); });
    ASSERT_TRUE(finished(c.load()));
    EXPECT_EQ(c.selectedRole, QStringLiteral("CASHIER")) << "the role the screen was opened for";
    EXPECT_FALSE(c.isTaskSelected(QStringLiteral("ROLES_CREATE")));
    EXPECT_TRUE(c.isTaskSelected(QStringLiteral("POS_CREATE_ORDER")));
    // The cashier's answer above could also come from a template that leaves cashiers out. Asking
    // for the owner makes the case clearer: a stored empty list must win over the template's
    // roles, not be taken for a missing one.
    c.selectedRole = QStringLiteral("SUPER_ADMIN");
    EXPECT_FALSE(c.isTaskSelected(QStringLiteral("ROLES_CREATE"))) << "a stored empty list stays empty";
    c.selectedRole = QStringLiteral("CASHIER");

    ASSERT_TRUE(c.hasDashboardMenuForFeature(QStringLiteral("ID_BD_POS")));
    EXPECT_TRUE(c.isFeatureMenuAllocatedForSelectedRole(QStringLiteral("ID_BD_POS")));
    // Two separate edits: the first takes the cashier off the task's permission list, the second
    // off the feature menu's allocation. Both were on, so both toggles switch off, and the save
    // has to carry both.
    c.toggleTaskSelection(QStringLiteral("POS_CREATE_ORDER"));
    c.toggleFeatureMenuAllocation(QStringLiteral("ID_BD_POS"));
    EXPECT_FALSE(c.isTaskSelected(QStringLiteral("POS_CREATE_ORDER")));
    EXPECT_FALSE(c.isFeatureMenuAllocatedForSelectedRole(QStringLiteral("ID_BD_POS")));
    EXPECT_TRUE(c.hasChanges());

    // Drops the GET made by load, so that the single GET counted below is the save's own re-read.
    backend.clearRequests();
    EXPECT_EQ(finished(c.savePermissions()), Permissions::SaveOutcome::saved);
    const auto body = sentSave();
    EXPECT_EQ(keysOf(body), QStringList{QStringLiteral("businessDashboardAccess")});
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses/b%2F1").size(), 1u) << "the business read again just before";
    const auto& access = body.at("businessDashboardAccess").as_object();
    QStringList keys;
    for (const auto& kv : access)
        keys << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
    // The stored document held one section, yet these two keys are in the patch. The save
    // therefore sends the whole access map, template parts included, and not just the features
    // that were edited.
    EXPECT_TRUE(keys.contains("dashboardData") && keys.contains("_orphanFeatures")) << keys.join(',').toStdString();
    const auto& pos = access.at("salesAndService").at("items").as_array().at(0).as_object();
    ASSERT_EQ(pos.at("id"), "ID_BD_POS");
    EXPECT_FALSE(boost::json::serialize(pos.at("allocation")).find("CASHIER") != std::string::npos);
    EXPECT_EQ(pos.at("permissions").as_array().at(0).at("optionId"), "POS_CREATE_ORDER");
    EXPECT_FALSE(boost::json::serialize(pos.at("permissions").as_array().at(0).at("permissionsByRoles")).find("CASHIER")
                 != std::string::npos);
    EXPECT_EQ(stored, std::vector<QString>{QStringLiteral("b/1")});
    EXPECT_FALSE(c.hasChanges());
}

TEST_F(TeamFixture, AFeatureTheBusinessMenusLackIsNotOfferedSinceNoSaveCouldKeepIt)
{
    // The platform's configuration names a feature the business's menus do not have.
    const AppConfig before = AppConfigStore::current();
    // The platform configuration is shared by the process, so the extra feature goes into a copy
    // and the original is kept to be put back. With no dashboard access configured, the menus
    // start from an empty object.
    AppConfig config = before;
    jsonio::Object menus = config.businessDashboardAccess ? config.businessDashboardAccess->menus() : jsonio::Object{};
    menus["extraTools"] = boost::json::parse(R"({"id":"ID_BD_PARENT_EXTRA","title":"Extra","items":[
        {"id":"ID_BD_EXTRA","title":"Extra tool","featureName":"Extra tool","permissions":[
         {"optionId":"EXTRA_RUN","optionName":"Run the extra tool","permissionsByRoles":["SUPER_ADMIN"]}]}]})")
                              .as_object();
    config.businessDashboardAccess = std::make_shared<const BusinessDashboardAccessConfig>(jsonio::JsonMap(menus));
    // Adopted before the screen is built and loaded, since the screen has to meet the extra
    // feature while loading.
    AppConfigSync::adopt(config);
    serveDocument("{}");
    Permissions c(QStringLiteral("CASHIER"), [](const Business&) {});
    ASSERT_TRUE(finished(c.load()));
    // Put back as soon as the load is done. The feature is still found below, so the screen goes
    // on with what it read when it loaded and does not follow later changes of the configuration.
    AppConfigSync::adopt(before);
    ASSERT_TRUE(std::any_of(c.features().begin(), c.features().end(), [](const auto& f) { return f.featureId == "ID_BD_EXTRA"; }))
        << "the feature is known";
    ASSERT_FALSE(c.hasDashboardMenuForFeature(QStringLiteral("ID_BD_EXTRA")));
    for (const auto& section : c.groupedPermissionSections())
        for (const auto& row : section.rows)
            EXPECT_NE(row.featureId, QStringLiteral("ID_BD_EXTRA")) << section.sectionKey.toStdString();
    // The toggle is ignored without an error. Recording it would light up the save button for an
    // edit that has no menu entry to be stored in.
    c.toggleTaskSelection(QStringLiteral("EXTRA_RUN"));
    EXPECT_FALSE(c.isTaskSelected(QStringLiteral("EXTRA_RUN")));
    EXPECT_FALSE(c.hasChanges()) << "nothing was changed that a save would drop";
    c.toggleTaskSelection(QStringLiteral("POS_CREATE_ORDER"));
    EXPECT_TRUE(c.hasChanges()) << "a feature with its menu is still edited";
}

TEST_F(TeamFixture, SectionsFollowTheMenusAndTheSearch)
{
    serveDocument("{}");
    Permissions c({}, [](const Business&) {});
    ASSERT_TRUE(finished(c.load()));
    // Flattens the sections to "section/feature" strings, so one list shows both which rows are
    // there and where they sit. The screen is captured by reference, so each call sees the search
    // text of that moment.
    auto rowsOf = [&c] {
        QStringList rows;
        for (const auto& section : c.groupedPermissionSections())
            for (const auto& row : section.rows)
                rows << section.sectionKey + QStringLiteral("/") + row.featureId;
        return rows;
    };
    const QStringList all = rowsOf();
    EXPECT_TRUE(all.contains("salesAndService/ID_BD_POS")) << all.join(',').toStdString();
    EXPECT_TRUE(all.contains("appSettings/ID_BD_PARENT_SETTINGS")) << "an actionable section without items is its own row";
    EXPECT_FALSE(std::any_of(all.begin(), all.end(), [](const QString& r) { return r.startsWith("dashboardData/"); }));

    // Typed in capitals and with blanks at both ends, the text still finds the point-of-sale row.
    // The shorter list and the missing settings row show that the search really narrows the
    // sections.
    c.onSearchChanged(QStringLiteral("  CREATE ORDER "));
    const QStringList searched = rowsOf();
    EXPECT_TRUE(searched.contains("salesAndService/ID_BD_POS")) << searched.join(',').toStdString();
    EXPECT_LT(searched.size(), all.size());
    EXPECT_FALSE(searched.contains("appSettings/ID_BD_PARENT_SETTINGS"));

    // A section left without rows is dropped as a whole, so a search without hits gives an empty
    // list and no bare headings.
    c.onSearchChanged(QStringLiteral("no such words anywhere"));
    EXPECT_TRUE(c.groupedPermissionSections().empty());
}

// Another manager saved since the permission screen read the business: the save sends nothing,
// says so and keeps the edits. Only the part it saves is compared: a change of the side menus
// alone lets it through, and opened again over the new settings it saves.
TEST_F(TeamFixture, APermissionSaveOverSettingsChangedSinceTheyWereReadSendsNothingAndTheEditsStay)
{
    const char* before = R"({"salesAndService":{"id":"ID_BD_PARENT_SALES_AND_SERVICE","items":[{"id":"ID_BD_POS","allocation":["ADMIN"]}]}})";
    const char* after = R"({"salesAndService":{"id":"ID_BD_PARENT_SALES_AND_SERVICE","items":[{"id":"ID_BD_POS","allocation":["CASHIER"]}]}})";
    const char* sideAfter = R"({"business":[{"id":"ID_BDSM_CHANGE_PROFILE","isDynamic":true,"allocation":["CASHIER"]}]})";
    // The patch would be accepted if it were sent, so its absence below is the screen's own
    // decision.
    acceptSaves();
    serveDocument(before);
    Permissions c({}, [this](const Business& b) { stored.push_back(b.id); });
    ASSERT_TRUE(finished(c.load()));
    c.selectedRole = QStringLiteral("ORDER_TAKER");
    c.toggleTaskSelection(QStringLiteral("POS_CREATE_ORDER"));

    // Served after the load, so the save's re-read meets a point-of-sale allocation that went from
    // ADMIN to CASHIER. That part differs from what the screen read, which makes the outcome a
    // conflict.
    serveDocument(after);
    backend.clearRequests();
    EXPECT_EQ(finished(c.savePermissions()), Permissions::SaveOutcome::conflict);
    EXPECT_TRUE(backend.requestsTo("PATCH", "/api/v1/businesses/b%2F1").empty());
    EXPECT_FALSE(c.isTaskSelected(QStringLiteral("POS_CREATE_ORDER")));
    EXPECT_TRUE(c.hasChanges());
    EXPECT_TRUE(stored.empty());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().message, QStringLiteral("This action conflicts with the current state. Please refresh and try again."));

    // Only the side menus changed since this one was read: its save goes out.
    Permissions sideOnly({}, [this](const Business& b) { stored.push_back(b.id); });
    // The GET still answers the newer document, so this screen starts from the settings the first
    // one clashed with.
    ASSERT_TRUE(finished(sideOnly.load()));
    sideOnly.selectedRole = QStringLiteral("ORDER_TAKER");
    sideOnly.toggleTaskSelection(QStringLiteral("POS_CREATE_ORDER"));
    // The access part equals what this screen loaded and just the side menus are new. The patch
    // will not carry side menus, so it cannot overwrite that change and is let through.
    serveDocument(after, sideAfter);
    backend.clearRequests();
    EXPECT_EQ(finished(sideOnly.savePermissions()), Permissions::SaveOutcome::saved);
    EXPECT_EQ(keysOf(sentSave()), QStringList{QStringLiteral("businessDashboardAccess")});
}

// A re-read that fails sends no save and says why.
TEST_F(TeamFixture, ASaveWhoseReReadFailsSendsNothing)
{
    acceptSaves();
    serveDocument("{}");
    Permissions c({}, [this](const Business& b) { stored.push_back(b.id); });
    ASSERT_TRUE(finished(c.load()));
    c.toggleTaskSelection(QStringLiteral("POS_CREATE_ORDER"));
    // Replaced after the load, so the screen opens normally and it is the re-read inside the save
    // that fails. The outcome is a failure and not a conflict, because there was nothing to
    // compare with, and the edits stay for another try.
    backend.on("GET", "/api/v1/businesses/b%2F1",
               testsupport::ScriptedReply::json(503, R"({"error":{"code":"UNAVAILABLE","message":"Try again later.","details":{}}})"));
    EXPECT_EQ(finished(c.savePermissions()), Permissions::SaveOutcome::failed);
    EXPECT_TRUE(backend.requestsTo("PATCH", "/api/v1/businesses/b%2F1").empty());
    EXPECT_TRUE(stored.empty());
    EXPECT_TRUE(c.hasChanges());
}

TEST_F(TeamFixture, ARoleWithoutTheRightNeitherLoadsNorSaves)
{
    // The business could be fetched, so a load that gives false was stopped by the role. Unlike
    // the staff changes, this right is checked before the back end is asked, as the empty request
    // list at the end shows.
    serveDocument("{}");
    for (const char* role : {"CASHIER", "STORE_MANAGER"}) {
        signInAs(QString::fromLatin1(role));
        Permissions permissions;
        // Makes sure the role change reached the session view; otherwise the refusals below could
        // not be put down to the role under test.
        ASSERT_EQ(session_view::signedInUser()->role, QString::fromLatin1(role));
        EXPECT_FALSE(finished(permissions.load())) << role;
        EXPECT_EQ(finished(permissions.savePermissions()), Permissions::SaveOutcome::failed) << role;
    }
    EXPECT_TRUE(backend.requests().empty());
}

// The allocation screens work on the business they are handed: opening reads nothing from the
// back end, and a save is the one patch (a second press meanwhile sends nothing), answered with
// the business the screen then holds. A
// patch the back end refuses tells its message and keeps the edits; an empty business (a route
// opened without one) lists the configuration's menus and its save fails for want of an id.
TEST_F(TeamFixture, AnAllocationScreenEditsTheBusinessItIsHandedAndSavesItInOnePatch)
{
    const char* access = R"({"salesAndService":{"id":"ID_BD_PARENT_SALES_AND_SERVICE","items":[{"id":"ID_BD_POS","allocation":["ADMIN"]}]}})";
    struct Case {
        const char* name;
        MenuAllocationsController::Kind kind;
        const char* menuId;
        const char* sentKey;
    } cases[] = {{"primary", MenuAllocationsController::Kind::primary, "ID_BD_POS", "businessDashboardAccess"},
                 {"secondary", MenuAllocationsController::Kind::secondary, "ID_BDSM_CHANGE_PROFILE", "dashboardSideMenus"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The fixture's lists and the back end's records outlive one pass of the loop, so they are
        // emptied here. The second kind would otherwise be judged by what the first one left.
        stored.clear();
        toasts.clear();
        backend.clearRequests();
        backend.on("PATCH", "/api/v1/businesses/b%2F1",
                   testsupport::ScriptedReply::json(409, R"({"error":{"code":"ACCESS_LOCKED","message":"Only the owner may change access.","details":{}}})"));
        MenuAllocationsController c(k.kind, answering, handed(access), [this](const Business& b) { stored.push_back(b.id); });
        c.load();
        EXPECT_TRUE(backend.requests().empty()) << "nothing is read on opening";
        c.toggleAllocation(QString::fromLatin1(k.menuId), QStringLiteral("CASHIER"));
        EXPECT_EQ(finished(c.save()), MenuAllocationsController::SaveOutcome::failed);
        EXPECT_EQ(messagesIn(toasts), QStringList{QStringLiteral("Only the owner may change access.")});
        EXPECT_TRUE(c.isChipSelected(QString::fromLatin1(k.menuId), QStringLiteral("CASHIER"))) << "the edits stay";
        EXPECT_TRUE(stored.empty());

        // The reply names a role that no edit here has made. Finding it in the screen afterwards
        // proves that the answer was adopted and not the screen's own edits kept.
        acceptSaves(R"({"salesAndService":{"id":"ID_BD_PARENT_SALES_AND_SERVICE","items":[{"id":"ID_BD_POS","allocation":["OWNER_ANSWER"]}]}})");
        backend.clearRequests();
        const int shownBefore = loaderShown;
        // A QCoro task starts running when it is called, so this save is already under way while
        // it is held here without being awaited. That is what lets the next call meet a save in
        // progress.
        auto first = c.save();
        // Pressed again while the first save is answered: nothing more is asked or sent.
        EXPECT_EQ(finished(c.save()), MenuAllocationsController::SaveOutcome::busy);
        EXPECT_EQ(finished(std::move(first)), MenuAllocationsController::SaveOutcome::saved);
        EXPECT_EQ(loaderShown, shownBefore) << "saved without the loader";
        EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/businesses/b%2F1").empty()) << "no read before the save";
        const auto body = sentSave();
        EXPECT_EQ(keysOf(body), QStringList{QString::fromLatin1(k.sentKey)});
        EXPECT_EQ(stored, std::vector<QString>{QStringLiteral("b/1")});
        // The screen now holds the business as the back end answered it.
        const auto heldAccess = c.business().businessDashboardAccess->menus();
        // Checked for both kinds. The secondary screen sent side menus alone, yet it holds the
        // answered dashboard access too, so a save replaces the whole business and not just the
        // part that was edited.
        EXPECT_EQ(heldAccess.at("salesAndService").at("items").as_array().at(0).at("allocation"),
                  boost::json::parse(R"(["OWNER_ANSWER"])"));
    }

    toasts.clear();
    backend.clearRequests();
    MenuAllocationsController empty(MenuAllocationsController::Kind::primary, answering, std::nullopt,
                                    [this](const Business& b) { stored.push_back(b.id); });
    empty.load();
    EXPECT_FALSE(empty.sections().empty()) << "the configuration's menus are listed";
    EXPECT_EQ(finished(empty.save()), MenuAllocationsController::SaveOutcome::failed);
    EXPECT_EQ(messagesIn(toasts), QStringList{QStringLiteral("Business id is required.")});
    EXPECT_TRUE(backend.requests().empty());
}

// A chip adds or removes its own role only: an entry open to all roles shows no chip chosen and
// keeps "ALL_ROLES" beside what is added. A save is confirmed first; declined, nothing is sent and
// the edits stay; confirmed, one patch goes out and the success dialog tells it.
TEST_F(TeamFixture, AChipAddsOrRemovesItsOwnRoleAndASaveIsConfirmedThenTold)
{
    // The dialog texts are compared in English below, so translations from elsewhere are dropped
    // before the English ones are installed.
    fw::Translations::instance().clear();
    l10n::installTranslations();
    // A shared_ptr runs its deleter even when it holds a null pointer, which a unique_ptr would
    // not. The translations are thus cleared when the test ends, also when a failed ASSERT leaves
    // it early.
    const std::shared_ptr<void> untranslate(nullptr, [](void*) { fw::Translations::instance().clear(); });
    acceptSaves();
    MenuAllocationsController c(
        MenuAllocationsController::Kind::primary, answering,
        handed(R"({"salesAndService":{"id":"ID_BD_PARENT_SALES_AND_SERVICE","items":[{"id":"ID_BD_POS","allocation":["ALL_ROLES"]}]}})"),
        [this](const Business& b) { stored.push_back(b.id); });
    c.load();
    for (const QString& role : access_rules::assignableRoles())
        EXPECT_FALSE(c.isChipSelected(QStringLiteral("ID_BD_POS"), role)) << role.toStdString();
    // The taps run in this order on one controller, and each list is the state after its tap.
    // Added roles go to the end: delivery, then cashier. The third tap takes delivery out again
    // and leaves ALL_ROLES and CASHIER where they were.
    const struct {
        const char* role;
        const char* list;
    } taps[] = {{"DELIVERY_PERSON", R"(["ALL_ROLES","DELIVERY_PERSON"])"},
                {"CASHIER", R"(["ALL_ROLES","DELIVERY_PERSON","CASHIER"])"},
                {"DELIVERY_PERSON", R"(["ALL_ROLES","CASHIER"])"}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.role);
        c.toggleAllocation(QStringLiteral("ID_BD_POS"), QString::fromLatin1(tap.role));
        EXPECT_EQ(boost::json::value(team_access::toJson(c.selectedAllocations().at(QStringLiteral("ID_BD_POS")))),
                  boost::json::parse(tap.list));
    }
    EXPECT_TRUE(c.isChipSelected(QStringLiteral("ID_BD_POS"), QStringLiteral("CASHIER")));
    // The settings section is actionable but not editable here: no row of its own.
    for (const auto& section : c.sections())
        for (const auto& row : section.rows)
            EXPECT_NE(row.id, QStringLiteral("ID_BD_PARENT_SETTINGS"));

    answering->answer = false;
    EXPECT_EQ(finished(c.save()), MenuAllocationsController::SaveOutcome::cancelled);
    EXPECT_TRUE(backend.requestsTo("PATCH", "/api/v1/businesses/b%2F1").empty());
    EXPECT_TRUE(c.isChipSelected(QStringLiteral("ID_BD_POS"), QStringLiteral("CASHIER"))) << "the edits stay";
    // The screen's business already carries the edits although nothing was sent, so a caller that
    // takes it after a declined save gets the unsaved allocation.
    EXPECT_EQ(boost::json::value(c.business().businessDashboardAccess->menus().at("salesAndService").at("items").at(0).at("allocation")),
              boost::json::parse(R"(["ALL_ROLES","CASHIER"])"))
        << "and are the business's own, handed back unsaved";
    EXPECT_TRUE(stored.empty());
    EXPECT_TRUE(answering->successes.isEmpty());

    answering->answer = true;
    EXPECT_EQ(finished(c.save()), MenuAllocationsController::SaveOutcome::saved);
    // Two of each: one from the declined save and one from the confirmed one. The success text is
    // recorded once, as title, message and button joined by bars.
    EXPECT_EQ(answering->titles, QStringList(2, QStringLiteral("Confirmation")));
    EXPECT_EQ(answering->messages, QStringList(2, QStringLiteral("Are you sure you want to update these configurations?")));
    EXPECT_EQ(answering->confirms, QStringList(2, QStringLiteral("Yes, Update")));
    EXPECT_EQ(answering->successes, QStringList{QStringLiteral("Success|Business details updated successfully|Continue")});
    const auto body = sentSave();
    EXPECT_EQ(keysOf(body), QStringList{QStringLiteral("businessDashboardAccess")});
    EXPECT_EQ(body.at("businessDashboardAccess").at("salesAndService").at("items").as_array().at(0).at("allocation"),
              boost::json::parse(R"(["ALL_ROLES","CASHIER"])"));
    EXPECT_EQ(stored, std::vector<QString>{QStringLiteral("b/1")});
}

// The side menu's business area is stored with its dynamic entries only; the fixed ones (settings,
// sign-out) come back from the configuration whenever the menus are put together again.
TEST_F(TeamFixture, ASideMenuSaveStoresTheDynamicEntriesAndTheFixedOnesComeFromTheConfiguration)
{
    acceptSaves();
    // No menus are stored in this business, so the rows listed below come from the configuration.
    MenuAllocationsController c(MenuAllocationsController::Kind::secondary, answering, handed("{}"),
                                [this](const Business& b) { stored.push_back(b.id); });
    c.load();
    QStringList rows;
    for (const auto& row : c.sideMenuRows())
        rows << row.id;
    ASSERT_TRUE(rows.contains(QStringLiteral("ID_BDSM_CHANGE_PROFILE"))) << rows.join(',').toStdString();
    EXPECT_FALSE(rows.contains(QStringLiteral("ID_BDSM_SETTINGS")));
    c.toggleAllocation(QStringLiteral("ID_BDSM_CHANGE_PROFILE"), QStringLiteral("ADMIN"));
    c.toggleAllocation(QStringLiteral("ID_BDSM_SETTINGS"), QStringLiteral("ADMIN")); // not editable: no effect
    EXPECT_EQ(finished(c.save()), MenuAllocationsController::SaveOutcome::saved);
    const auto body = sentSave();
    EXPECT_EQ(keysOf(body), QStringList{QStringLiteral("dashboardSideMenus")});
    QStringList ids;
    // Entries that were not touched are sent as well: the ids match the screen's rows in number
    // and order. The edited one keeps SUPER_ADMIN from the configuration and gains ADMIN after it.
    for (const auto& entry : body.at("dashboardSideMenus").at("business").as_array()) {
        ids << QString::fromStdString(std::string(entry.at("id").as_string()));
        EXPECT_EQ(entry.at("isDynamic"), boost::json::value(true));
        if (entry.at("id") == "ID_BDSM_CHANGE_PROFILE") {
            EXPECT_EQ(entry.at("allocation"), boost::json::parse(R"(["SUPER_ADMIN","ADMIN"])"));
        }
    }
    EXPECT_EQ(ids, rows);

    // Put together again from what was stored, the area still offers the fixed entries to all.
    Business saved;
    // This business holds nothing but the side menus that were sent, so an entry found after the
    // merge and missing from the patch must have come from the configuration.
    saved.dashboardSideMenus = jsonio::JsonMap(body.at("dashboardSideMenus").as_object());
    jsonio::ReadStatus status;
    // Merges in place: the stored entry keeps its edited roles, and the settings and sign-out
    // entries are added open to all roles.
    NavigationItemsContent::getInstance().mergeCustomerDashboardSideMenus(saved, status);
    QStringList merged;
    for (const auto& entry : saved.dashboardSideMenus.get().at("business").as_array()) {
        const QString id = QString::fromStdString(std::string(entry.at("id").as_string()));
        merged << id;
        if (id == QStringLiteral("ID_BDSM_CHANGE_PROFILE")) {
            EXPECT_EQ(entry.at("allocation"), boost::json::parse(R"(["SUPER_ADMIN","ADMIN"])"));
        }
        if (id == QStringLiteral("ID_BDSM_SETTINGS") || id == QStringLiteral("ID_BDSM_LOGOUT")) {
            EXPECT_EQ(entry.at("allocation"), boost::json::parse(R"(["ALL_ROLES"])")) << id.toStdString();
        }
    }
    EXPECT_TRUE(merged.contains(QStringLiteral("ID_BDSM_SETTINGS")) && merged.contains(QStringLiteral("ID_BDSM_LOGOUT")))
        << merged.join(',').toStdString();
}

} // namespace team_controllers_test

namespace team_controllers_test {

// The permission screen saves without the loader, as its request is made.
TEST_F(TeamFixture, APermissionSaveRunsWithoutTheLoader)
{
    const char* access = R"({"salesAndService":{"id":"ID_BD_PARENT_SALES_AND_SERVICE","items":[{"id":"ID_BD_POS","allocation":["ADMIN"]}]}})";
    serveDocument(access);
    acceptSaves(access);
    Permissions permissions(QStringLiteral("cashier"), [this](const Business& b) { stored.push_back(b.id); });
    ASSERT_TRUE(finished(permissions.load()));
    backend.clearRequests();
    // Taken after the load, so a loader shown while opening the screen is not counted against the
    // save.
    const int shownBefore = loaderShown;
    // Nothing was edited here, and the save still sends its one patch and reports saved; it is not
    // skipped for want of changes.
    EXPECT_EQ(finished(permissions.savePermissions()), Permissions::SaveOutcome::saved);
    EXPECT_EQ(loaderShown, shownBefore);
    EXPECT_EQ(keysOf(sentSave()), QStringList{QStringLiteral("businessDashboardAccess")});
}

} // namespace team_controllers_test
