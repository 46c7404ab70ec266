// The staff list: who a state and a search show, and the words a member's row and its export
// carry (the role's label, the state's word, the day on the business's calendar).
#include "app/modules/hr/employee_management/shared/controllers/employee_management_web_controller.h"
#include "hr/hr_area_fixture.h"
#include "support/answering_dialogs.h"
#include "support/async.h"
#include "support/scoped_default_business.h"

#include <gtest/gtest.h>

namespace employee_management_test {

// Records start from User::empty() and get five fields here, so role, department and created date
// keep that default until a test sets them. The filter and row tests pass such records to the
// controller's static functions and compare what comes back. The action tests build a controller
// over scripted replies, run one action to its end, then read the traces it left: questions asked,
// requests sent, forms opened and toasts said. Those traces live in the fixture, so a test that
// loops over cases empties them before each one.
User member(const char* id, const char* name, const char* email, const char* phone, const char* status)
{
    User u = User::empty();
    u.id = QString::fromLatin1(id);
    u.name = QString::fromLatin1(name);
    u.email = QString::fromLatin1(email);
    u.phoneNo = QString::fromLatin1(phone);
    u.status = QString::fromLatin1(status);
    return u;
}

TEST(EmployeeFilters, StateAndSearchByNameMailOrPhone)
{
    // The phones differ only in their last digit, and the first two mails share a domain that the
    // third does not, so "110003" and "@cook" can each match one person only.
    const std::vector<User> all = {
        member("a", "Ayesha Khan", "ayesha@demo.invalid", "+923001110001", "01"),
        member("b", "Bilal Ahmed", "bilal@demo.invalid", "+923001110002", "02"),
        member("c", "Chand Bibi", "chand@cook.invalid", "+923001110003", "01"),
    };
    struct Row {
        const char* name;
        const char* status;
        const char* search;
        const char* ids;
    };
    // State and search must both hold: "02" with "khan" shows nobody, because the only Khan is
    // "01". The search "  khan " can match only once its blanks are cut, since "Ayesha Khan" has
    // one blank before the word and none after it.
    const Row rows[] = {
        {"everyone", "", "", "abc"},
        {"the active", "01", "", "ac"},
        {"the inactive", "02", "", "b"},
        {"a name in any case", "", "AHMED", "b"},
        {"an e-mail", "", "@cook", "c"},
        {"a phone", "", "110003", "c"},
        {"blanks around the search", "", "  khan ", "a"},
        {"state and search apart", "02", "khan", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each id is one letter, so the joined text checks both who is shown and in what order:
        // "ac" would fail as "ca".
        QString ids;
        for (const User& u : EmployeeManagementWebController::filtered(all, QString::fromLatin1(r.status), QString::fromLatin1(r.search)))
            ids += u.id;
        EXPECT_EQ(ids, QString::fromLatin1(r.ids));
    }
}

// The department filter: its choices come from the staff read, and a choice is the exact text.
TEST(EmployeeFilters, DepartmentChoicesAndTheExactDepartment)
{
    // Emaan gets no department below, which makes her the one who must add no choice yet still
    // appear under "All".
    std::vector<User> all = {
        member("a", "Ayesha Khan", "", "", "01"), member("b", "Bilal Ahmed", "", "", "01"),
        member("c", "Chand Bibi", "", "", "02"),  member("d", "Dur e Nayab", "", "", "01"),
        member("e", "Emaan Ali", "", "", "01"),
    };
    all[0].department = QStringLiteral("Kitchen");
    all[1].department = QStringLiteral("Front");
    all[2].department = QStringLiteral("Kitchen");
    all[3].department = QStringLiteral("kitchen"); // another text: another choice
    // The second "Kitchen" adds nothing, and "Front" stays behind "Kitchen", so the list is
    // neither repeated nor sorted. "All" comes first and belongs to no member.
    EXPECT_EQ(EmployeeManagementWebController::departmentChoices(all),
              (QStringList{QStringLiteral("All"), QStringLiteral("Kitchen"), QStringLiteral("Front"), QStringLiteral("kitchen")}))
        << "in the order first met; nobody's empty department is a choice";
    // With no staff at all the list still holds "All", so the filter has a value to stand on.
    EXPECT_EQ(EmployeeManagementWebController::departmentChoices({}), QStringList{QStringLiteral("All")});
    struct Row {
        const char* name;
        const char* department;
        const char* status;
        const char* search;
        const char* ids;
    };
    // "All" lets everyone through, including the member without a department, while another value
    // is compared with its case: "Kitchen" gives a and c, "kitchen" only d. Adding the state "01"
    // to "Kitchen" drops c, who is "02".
    const Row rows[] = {
        {"any department", "All", "", "", "abcde"},           {"one department, exactly as written", "Kitchen", "", "", "ac"},
        {"the lower-case one apart", "kitchen", "", "", "d"}, {"with the state", "Kitchen", "01", "", "a"},
        {"with the search", "Front", "", "bilal", "b"},       {"a department nobody is in", "Bar", "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QString ids;
        for (const User& u : EmployeeManagementWebController::filtered(
                 all, QString::fromLatin1(r.status), QString::fromLatin1(r.search), QString::fromLatin1(r.department)))
            ids += u.id;
        EXPECT_EQ(ids, QString::fromLatin1(r.ids));
    }
}

TEST(EmployeeRows, WordsOfARowAndItsExport)
{
    // This must be in place before displayRow runs, because the expected days are those of the
    // default business and not of UTC.
    testsupport::ScopedDefaultBusiness business(QStringLiteral("biz-1")); // no country: UTC+5
    struct Row {
        const char* role;
        const char* status;
        const char* created;
        const char* roleText;
        const char* statusText;
        const char* day;
    };
    // 19:30Z plus five hours is 00:30 on the 21st, while 10:00Z is 15:00 on the same day. A day
    // taken straight from UTC would therefore fail on the first row and pass on the second.
    const Row rows[] = {
        // The role and the state as the record keeps them.
        {"CASHIER", "01", "2026-12-20T19:30:00Z", "CASHIER", "01", "21/12/2026"}, // after midnight there
        {"hr_manager", "02", "2026-12-20T10:00:00Z", "hr_manager", "02", "20/12/2026"},
        {"SHIFT_LEAD", "07", "", "SHIFT_LEAD", "07", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.role);
        User u = member("a", "Ayesha Khan", "ayesha@demo.invalid", "+923001110001", r.status);
        u.role = QString::fromLatin1(r.role);
        // The record is given a PIN so that the check on the exported values below has something
        // to find.
        u.pinCode = QStringLiteral("4321");
        // An empty text parses to an invalid date-time, and the row must then show an empty day.
        u.createdDate = QDateTime::fromString(QString::fromLatin1(r.created), Qt::ISODate);
        const EmployeeDisplayRow row = EmployeeManagementWebController::displayRow(u);
        EXPECT_EQ(row.role, QString::fromLatin1(r.roleText));
        EXPECT_EQ(row.status, QString::fromLatin1(r.statusText));
        EXPECT_EQ(row.createdDate, QString::fromLatin1(r.day));
        const boost::json::object exported = EmployeeManagementWebController::exportRow(row);
        // The count is pinned, so a column added to the export fails here until someone has looked
        // at it and raised the number.
        EXPECT_EQ(exported.size(), 7u);
        for (const auto& kv : exported)
            EXPECT_NE(kv.value(), "4321") << "no PIN in the file";
    }
}

// The staff's actions over the fake back end: the task right to delete, a delete that is asked
// first and sent only when confirmed, and whom it may touch left to the back end.
class EmployeeActions : public hrtest::HrAreaTest {
protected:
    void SetUp() override
    {
        HrAreaTest::SetUp();
        // The target's id picks the outcome: only usr-cashier can be removed, usr-cook meets a
        // task refusal, and usr-owner and usr-hr a permission refusal. The two codes matter,
        // because their toasts are worded differently.
        backend.on("DELETE", "/api/v1/roles/usr-cashier", testsupport::ScriptedReply::json(200, areatest::envelope(R"({"deleted":true})")));
        backend.on("DELETE", "/api/v1/roles/usr-cook",
                   testsupport::ScriptedReply::json(403, areatest::refusal("TASK_NOT_ALLOWED", "Your role cannot remove this account.")));
        backend.on("DELETE", "/api/v1/roles/usr-owner",
                   testsupport::ScriptedReply::json(403, areatest::refusal("PERMISSION_DENIED", "Your role cannot manage this staff account.")));
        backend.on("DELETE", "/api/v1/roles/usr-hr",
                   testsupport::ScriptedReply::json(403, areatest::refusal("PERMISSION_DENIED", "You cannot change your own staff account here.")));
        // A read of the staff list gets one page with hasNext false, so there is no second page to
        // ask for.
        backend.on("GET", "/api/v1/roles",
                   testsupport::ScriptedReply::json(200, areatest::envelope(R"([{"id":"usr-hr","name":"Hina HR"}])",
                                                                            R"({"pagination":{"page":1,"hasNext":false}})")));
    }
    // The sign-in comes before the controller is made, so the role is in the session whenever the
    // controller looks for it. Each call replaces the signed-in user, so a controller from an
    // earlier call should not be used after a new one.
    std::shared_ptr<EmployeeManagementWebController> controller(const char* role)
    {
        signInAs(role);
        Business b;
        b.id = QStringLiteral("biz-1");
        EmployeeManagementPorts ports;
        ports.dialogs = dialogs;
        // The form is replaced by a recorder: it notes the member's id, or "new" when no member is
        // given, and answers false. It captures the fixture, so the controller must not outlive
        // the test.
        ports.openMemberForm = [this](std::optional<User> m) -> QCoro::Task<bool> {
            opened << (m ? m->id : QStringLiteral("new"));
            co_return false;
        };
        return std::make_shared<EmployeeManagementWebController>(b, ports);
    }
    static User withRole(const char* id, const char* name, const char* role)
    {
        User u = member(id, name, "", "", "01");
        u.role = QString::fromLatin1(role);
        return u;
    }
    // Counts what was sent since the last clearRequests, refused requests included; each
    // comparison adds 0 or 1.
    int deletes() const
    {
        int n = 0;
        for (const auto& r : backend.requests())
            n += r.method == "DELETE";
        return n;
    }
    // The controller shares this same object, so an answer set by a test takes effect in the
    // dialogs the controller opens.
    std::shared_ptr<testsupport::AnsweringDialogs> dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    QStringList opened;
};

// Only the task right decides: a member's role, above or below one's own, and one's own account
// are the back end's to refuse.
TEST_F(EmployeeActions, TheRightToDeleteIsTheRolesTaskRightAlone)
{
    struct Row {
        const char* role;
        bool remove;
    };
    // The cashier has the right and the store manager has not, so the answer cannot be worked out
    // from how senior a role sounds.
    const Row rows[] = {{"SUPER_ADMIN", true}, {"CASHIER", true}, {"STORE_MANAGER", false}, {"ORDER_PREPARATION", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.role);
        EXPECT_EQ(controller(r.role)->canDelete(), r.remove);
    }
}

TEST_F(EmployeeActions, ADeleteIsAskedFirstAndSentOnlyWhenConfirmed)
{
    struct Row {
        const char* name;
        const char* role;
        User target;
        bool answer;
        // The number of questions and the number of DELETE requests are kept apart: "declined" is
        // 1 and 0, a refusal by the back end 1 and 1, and a missing right 0 and 0, stopped before
        // the question.
        int asked;
        int sent;
        const char* toast;
    };
    const Row rows[] = {
        {"declined", "SUPER_ADMIN", withRole("usr-cashier", "Demo Cashier", "CASHIER"), false, 1, 0, ""},
        {"confirmed", "SUPER_ADMIN", withRole("usr-cashier", "Demo Cashier", "CASHIER"), true, 1, 1, "Employee deleted successfully"},
        {"refused by the back end", "SUPER_ADMIN", withRole("usr-cook", "Demo Cook", "ORDER_PREPARATION"), true, 1, 1,
         "Your role cannot remove this account."},
        // Whom a delete may touch is the back end's rule: asked and sent, its refusal shown.
        // A refusal of rights reads in its code's own words, whatever the server said.
        {"one's own account", "SUPER_ADMIN", withRole("usr-hr", "Me", "SUPER_ADMIN"), true, 1, 1,
         "You do not have permission to perform this action."},
        {"the owner, by a cashier", "CASHIER", withRole("usr-owner", "Demo Owner", "SUPER_ADMIN"), true, 1, 1,
         "You do not have permission to perform this action."},
        // The task's configured refusal, or "Operation not allowed": either says it is not allowed.
        {"without the right", "ORDER_PREPARATION", withRole("usr-cashier", "Demo Cashier", "CASHIER"), true, 0, 0, "not allowed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Only the traces of the previous row are emptied; the replies scripted in SetUp serve all
        // the rows.
        backend.clearRequests();
        toasts.clear();
        dialogs->asked = 0;
        dialogs->messages.clear();
        dialogs->answer = r.answer;
        auto c = controller(r.role);
        testsupport::await(c->deleteEmployee(r.target));
        EXPECT_EQ(dialogs->asked, r.asked);
        if (r.asked) {
            // value(0) gives an empty text when no message was kept, so a missing question fails
            // the comparison instead of reading past the list.
            EXPECT_EQ(dialogs->messages.value(0), QStringLiteral("Are you sure you want to delete ") + r.target.name + u'?');
        }
        EXPECT_EQ(deletes(), r.sent);
        // A sent request or an empty expected toast calls for the exact text, and as toasts are
        // joined with a bar, a second one would fail too. Only "without the right" reaches the
        // other branch, where a part of the text in any case is enough.
        if (r.sent == 1 || !*r.toast)
            EXPECT_EQ(toastTexts().toStdString(), r.toast);
        else
            EXPECT_TRUE(toastTexts().contains(QString::fromLatin1(r.toast), Qt::CaseInsensitive)) << toastTexts().toStdString();
    }
}

// Add and edit open the member form for everyone, whatever the member's role: the form itself
// takes input only with the right to add or to update (the team's screen tests pin that).
TEST_F(EmployeeActions, AddAndEditOpenTheMemberFormWhicheverTheRoles)
{
    const User owner = withRole("usr-owner", "Demo Owner", "SUPER_ADMIN");
    const User cashier = withRole("usr-cashier", "Demo Cashier", "CASHIER");
    struct Row {
        const char* role;
        User member;
    };
    // The pairs cover a higher role on a lower one, one's own account, a lower role on the owner,
    // and a role that has no right to delete.
    const Row rows[] = {{"SUPER_ADMIN", cashier}, {"SUPER_ADMIN", withRole("usr-hr", "Me", "SUPER_ADMIN")},
                        {"CASHIER", owner}, {"ORDER_PREPARATION", cashier}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.role);
        opened.clear();
        toasts.clear();
        auto c = controller(r.role);
        testsupport::await(c->addEmployee());
        testsupport::await(c->editEmployee(r.member));
        // The whole list is compared, so each action must open the form exactly once, add with no
        // member and edit with the one it was given.
        EXPECT_EQ(opened, (QStringList{QStringLiteral("new"), r.member.id}));
        EXPECT_EQ(toastTexts(), QString()) << "nothing refused before the form";
    }
}

} // namespace employee_management_test
