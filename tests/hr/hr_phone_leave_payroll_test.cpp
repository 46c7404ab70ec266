// Leave and payroll on the phone, over the fake back end. The leave picker: the roles it asks
// the back end for, a search by name alone, an inactive member refused, and a reload only when
// the leave details say something changed. The leave details: the total and the tabs grouped by
// state whatever its spelling, and a new request opened for an active employee only. The payroll history: newest month first, nothing asked without an employee, and the
// payslip opened with the record as the back end holds it now.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/modules/hr/employee_listing_for_leaves/mobile/views/employee_listing_for_leaves_view.h"
#include "app/modules/hr/employee_listing_for_leaves/shared/controllers/employee_listing_for_leaves_controller.h"
#include "app/modules/hr/leave_details/shared/controllers/leave_details_controller.h"
#include "app/modules/hr/payroll/mobile/views/payroll_history_mob_view.h"
#include "app/modules/hr/payroll/shared/controllers/payroll_history_mob_controller.h"
#include "hr/hr_area_fixture.h"
#include "support/async.h"
#include "support/widget_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace hr_phone_leave_payroll_test {

using testsupport::ScriptedReply;

// Starts from the built-in defaults and sets only the id, which the request checks look for as
// businessId=biz-1.
Business bizOne()
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("biz-1");
    return b;
}

// The status "01" makes the person active. Tests that need another state overwrite it after the
// call.
User person(const char* id, const char* role, const char* name = "Someone")
{
    User u = User::empty();
    u.id = QString::fromLatin1(id);
    u.role = QString::fromLatin1(role);
    u.name = QString::fromLatin1(name);
    u.status = QStringLiteral("01");
    return u;
}

// The query of the last request to `path`, decoded.
QUrlQuery lastQuery(const std::vector<testsupport::RecordedRequest>& sent, const std::string& path)
{
    // Walks from the newest request back, so an earlier request to the same path does not answer
    // for a later one. A target "/api/v1/roles?businessId=biz-1" gives the query
    // "businessId=biz-1".
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
        if (it->path == path) {
            const std::string& target = it->target;
            const size_t at = target.find('?');
            return QUrlQuery(at == std::string::npos ? QString() : QString::fromStdString(target.substr(at + 1)));
        }
    // A marker for "no such request", unlike the empty query of a request sent without one. A
    // check on an expected value then fails, but a check that a key is absent would pass, so pair
    // such a check with one on a value.
    return QUrlQuery(QStringLiteral("none=sent"));
}

size_t countOf(const std::vector<testsupport::RecordedRequest>& sent, const char* method, const std::string& path)
{
    size_t n = 0;
    // Each comparison adds 0 or 1. The path must match whole, so a read of /api/v1/leaves/l-3 does
    // not count as a read of /api/v1/leaves.
    for (const auto& r : sent)
        n += r.method == method && r.path == path;
    return n;
}

// ---- the leave picker -----------------------------------------------------------------------------

class LeavePicker : public hrtest::HrAreaTest {
protected:
    void SetUp() override
    {
        HrAreaTest::SetUp();
        // The members are sent out of date order (October, December, November), so the expected
        // u-2, u-3, u-1 can only come from sorting. Their statuses are one active, one inactive
        // and one that is neither, and the names mix upper and lower case for the search.
        const std::string staff = R"([
            {"id":"u-1","name":"ayesha khan","role":"CASHIER","status":"01","phoneNo":"3001234567","createdDate":"2026-10-01T00:00:00Z"},
            {"id":"u-2","name":"Bilal Ahmed","role":"ORDER_TAKER","status":"02","phoneNo":"3007654321","createdDate":"2026-12-01T00:00:00Z"},
            {"id":"u-3","name":"Chand KHANUM","role":"DELIVERY_PERSON","status":"xx","phoneNo":"3110000000","createdDate":"2026-11-01T00:00:00Z"}])";
        // hasNext is false, so the single page is the whole list and one load counts as one
        // request.
        backend.on("GET", "/api/v1/roles", ScriptedReply::json(200, areatest::envelope(staff, R"({"pagination":{"page":1,"hasNext":false}})")));
    }
    // Hands back a controller that has already loaded once. A test that counts requests must clear
    // them after this call, or before it when this very load is the one it looks at.
    std::shared_ptr<EmployeeListingForLeavesController> picker(const char* role)
    {
        auto c = std::make_shared<EmployeeListingForLeavesController>(
            bizOne(), person("usr-hr", role), [this](QString route, fw::ArgMap args) -> QCoro::Task<std::any> {
                // A route opened without a user is recorded with an empty id instead of stopping
                // the test, so the id check reports it.
                opened.emplace_back(route, fw::argValue<User>(std::any(args), QStringLiteral("user")).value_or(User::empty()).id);
                // Read when the details are opened, not when the controller is made, so a test can
                // change the answer between one tap and the next.
                co_return detailsHandBack;
            });
        testsupport::await(c->fetchDataFromServer());
        return c;
    }
    // Joins the ids in the order shown, so one string comparison checks both which members are
    // there and how they are sorted.
    static QString ids(const EmployeeListingForLeavesController& c)
    {
        QStringList out;
        for (const User& u : c.users.value())
            out << u.id;
        return out.join(u',');
    }

    std::vector<std::pair<QString, QString>> opened;
    std::any detailsHandBack;
};

TEST_F(LeavePicker, AsksForTheRolesTheSignedInRoleManages)
{
    struct Row {
        const char* role;
        const char* filter; // none: no "role" key sent
    };
    // The lists differ by the signed-in role: SUPER_ADMIN gets two more roles than STORE_MANAGER,
    // ADMIN and STORE_MANAGER itself. For HR_MANAGER no role filter is sent, which is not the same
    // as an empty one.
    const Row rows[] = {
        {"STORE_MANAGER", "CASHIER,ORDER_TAKER,ORDER_PREPARATION,ORDER_PACKAGING,DELIVERY_PERSON"},
        {"SUPER_ADMIN", "ADMIN,STORE_MANAGER,CASHIER,ORDER_TAKER,ORDER_PREPARATION,ORDER_PACKAGING,DELIVERY_PERSON"},
        {"HR_MANAGER", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.role);
        // Cleared before the controller is made, because picker() sends the request being checked.
        backend.clearRequests();
        auto c = picker(r.role);
        const QUrlQuery q = lastQuery(backend.requests(), "/api/v1/roles");
        EXPECT_EQ(q.queryItemValue(QStringLiteral("businessId")), QStringLiteral("biz-1"));
        // Full decoding is asked for because the default form can leave an encoded comma as %2C,
        // and the comparison is with plain commas.
        if (r.filter)
            EXPECT_EQ(q.queryItemValue(QStringLiteral("role"), QUrl::FullyDecoded), QString::fromLatin1(r.filter));
        else
            EXPECT_FALSE(q.hasQueryItem(QStringLiteral("role")));
        EXPECT_EQ(ids(*c), QStringLiteral("u-2,u-3,u-1")) << "newest member first";
    }
}

TEST_F(LeavePicker, SearchesTheNameAloneInAnyCase)
{
    auto c = picker("SUPER_ADMIN");
    struct Row {
        const char* query;
        const char* ids;
    };
    // "KHAN" finds both "ayesha khan" and "Chand KHANUM", newest first. The phone number and the
    // role both belong to u-1 and still find nobody, which shows that only the name is searched.
    // An empty query brings everyone back.
    for (const Row& r : {Row{"KHAN", "u-3,u-1"}, Row{"ahm", "u-2"}, Row{"3001234567", ""}, Row{"Cashier", ""}, Row{"", "u-2,u-3,u-1"}}) {
        SCOPED_TRACE(r.query);
        c->filterList(QString::fromLatin1(r.query));
        EXPECT_EQ(ids(*c), QString::fromLatin1(r.ids));
    }
    // The search is set before the refresh: the reply holds all three members, so two rows
    // afterwards mean that the filter was applied again to the new list.
    c->filterList(QStringLiteral("khan"));
    testsupport::await(c->fetchDataFromServer());
    EXPECT_EQ(ids(*c), QStringLiteral("u-3,u-1")) << "a refresh keeps the search standing";
}

TEST_F(LeavePicker, OpensTheLeaveOfAnActiveOneAndReloadsOnlyWhenTold)
{
    auto c = picker("SUPER_ADMIN");
    struct Row {
        const char* name;
        const char* id;
        std::any handBack;
        bool opens;
        bool reloads;
    };
    // What the details hand back decides the reload: an empty map asks for nothing, while a map
    // with "result" set to true reads the list again. The inactive member never gets that far, so
    // its hand-back is left empty.
    const Row rows[] = {
        {"an inactive member", "u-2", std::any(), false, false},
        {"a status neither active nor inactive", "u-3", std::any(fw::ArgMap{}), true, false},
        {"an active one whose leave changed", "u-1", std::any(fw::ArgMap{{QStringLiteral("result"), true}}), true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        opened.clear();
        toasts.clear();
        backend.clearRequests();
        detailsHandBack = r.handBack;
        // Copied out of the list before the search and the tap, both of which may change the rows.
        User tapped;
        for (const User& u : c->users.value())
            if (u.id == QLatin1String(r.id))
                tapped = u;
        // The letter "a" is in all three names, so this search hides nobody, and the next row
        // still finds its member whatever the tap leaves of the search.
        c->filterList(QStringLiteral("a"));
        testsupport::await(c->updateUser(tapped));
        // An ASSERT, because opened[0] is read right after it.
        ASSERT_EQ(opened.size(), r.opens ? 1u : 0u);
        if (r.opens) {
            EXPECT_EQ(opened[0].first, Routes::EMPLOYEE_LEAVE_DETAILS);
            EXPECT_EQ(opened[0].second, QString::fromLatin1(r.id));
            EXPECT_TRUE(c->searchText.text.value().isEmpty()) << "the search is emptied on the way";
        } else {
            EXPECT_EQ(toastTexts(), QStringLiteral("User is inactive"));
        }
        // Counted since the requests were cleared for this row, so the first load made by picker()
        // is not included.
        EXPECT_EQ(countOf(backend.requests(), "GET", "/api/v1/roles"), r.reloads ? 1u : 0u);
    }
}

TEST_F(LeavePicker, AFailedLoadKeepsTheRowsAndSaysWhy)
{
    auto c = picker("SUPER_ADMIN");
    // Scripted only after picker() has loaded, so the refused refresh has rows on the screen that
    // it could lose.
    backend.on("GET", "/api/v1/roles", ScriptedReply::json(500, areatest::refusal("SERVER_ERROR", "The staff could not be read")));
    toasts.clear();
    testsupport::await(c->fetchDataFromServer());
    EXPECT_EQ(ids(*c), QStringLiteral("u-2,u-3,u-1"));
    EXPECT_EQ(toastTexts(), QStringLiteral("The staff could not be read"));
    EXPECT_FALSE(c->isLoading.value());
}

// The screen in its three states: before the first fetch the empty view, while any fetch runs
// the fifteen placeholder rows in its place, and once fetched a row per member led by the user
// icon.
TEST_F(LeavePicker, TheScreenShowsTheEmptyViewFirstThenPlaceholdersThenTheMembers)
{
    // Built here and not through picker(), which would load at once and skip the state before any
    // fetch.
    auto c = std::make_shared<EmployeeListingForLeavesController>(
        bizOne(), person("usr-hr", "SUPER_ADMIN"), [](QString, fw::ArgMap) -> QCoro::Task<std::any> { co_return std::any(); });
    EmployeeListingForLeavesView view(c, std::function<void()>{});
    view.resize(390, 844);
    view.show();
    // Looks the widget up anew each time, as a redraw may replace it. isVisibleTo asks whether the
    // widget would show inside the view, so a parent hidden in between counts as hidden.
    const auto shownNamed = [&view](const QString& name) {
        QWidget* w = view.findChild<QWidget*>(name);
        return w && w->isVisibleTo(&view);
    };
    const auto placeholders = [&view] {
        QWidget* skeleton = view.findChild<QWidget*>(QStringLiteral("leaveStaffSkeleton"));
        // Counts direct children only, so a frame nested inside a placeholder row is not taken for
        // another row. A hidden skeleton counts as 0, the same as a missing one.
        return skeleton && skeleton->isVisibleTo(&view) ? int(skeleton->findChildren<QFrame*>(Qt::FindDirectChildrenOnly).size()) : 0;
    };
    struct Row {
        const char* state;
        std::function<void()> bring;
        bool empty;
        int placeholders;
        bool member;
        bool ring; // the search field's small progress ring
    };
    // The rows run in order on the same screen, each starting from the state the last one left:
    // the final row needs the members fetched by the third. Setting isLoading by hand holds the
    // screen in the middle of a fetch with no request under way.
    const Row rows[] = {
        {"before any fetch", [] {}, true, 0, false, false},
        {"a fetch running", [&] { c->isLoading.set(true); }, false, 15, false, true},
        {"fetched", [&] { c->isLoading.set(false); testsupport::await(c->fetchDataFromServer()); }, false, 0, true, false},
        {"a refresh running over the rows", [&] { c->isLoading.set(true); }, false, 15, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        r.bring();
        // The screen redraws on the next turn of the event loop, on the virtual clock.
        QCoreApplication::processEvents();
        clock->advance(std::chrono::milliseconds(16));
        QCoreApplication::processEvents();
        const bool emptyShown = testsupport::emptyViewWords(&view, QStringLiteral("leaveStaff"))
            == QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
        EXPECT_EQ(emptyShown, r.empty);
        EXPECT_EQ(placeholders(), r.placeholders);
        // During a refresh the member's row must be out of sight, although the controller still
        // holds the member: the placeholders take its place.
        EXPECT_EQ(shownNamed(QStringLiteral("leaveStaff_u-1")), r.member);
        ASSERT_NE(view.findChild<QWidget*>(QStringLiteral("leaveStaffSearchInput")), nullptr) << "the kit's search field";
        EXPECT_EQ(shownNamed(QStringLiteral("leaveStaffSearchBusy")), r.ring);
        if (r.member) {
            const auto* icon = view.findChild<QWidget*>(QStringLiteral("leaveStaff_u-1"))->findChild<AppIconWell*>();
            ASSERT_NE(icon, nullptr) << "the row leads with the user icon";
            // Compares with the icon the same helper gives for this asset, so the test does not
            // depend on how the icon is stored.
            EXPECT_EQ(icon->icon(), AppIconWell::assetRow(QStringLiteral("assets/common/svgs/ic_select_user.svg")).icon);
        }
    }
}

// ---- the leave details ----------------------------------------------------------------------------

class LeaveDetails : public hrtest::HrAreaTest {
protected:
    void SetUp() override
    {
        HrAreaTest::SetUp();
        // Four requests in four states, spelled as "REJECTED", "Approved", "PENDING" and
        // "ON_HOLD". Their days, 3, 2, 4 and 1, add up to 10, and leaving out any one of them
        // would change the total.
        listed = R"([
            {"id":"l-1","employeeId":"u-1","employeeName":"Ayesha","status":"REJECTED","leaveDays":3,"leaveType":"CL","reason":"Away","startDate":"2026-12-01T07:00:00Z","endDate":"2026-12-03T07:00:00Z","createdDate":"2026-11-20T07:00:00Z"},
            {"id":"l-2","employeeId":"u-1","employeeName":"Ayesha","status":"Approved","leaveDays":2,"leaveType":"CL","reason":"Wedding","startDate":"2026-12-10T07:00:00Z","endDate":"2026-12-11T07:00:00Z","createdDate":"2026-11-21T07:00:00Z"},
            {"id":"l-3","employeeId":"u-1","employeeName":"Ayesha","status":"PENDING","leaveDays":4,"leaveType":"SL","reason":"Unwell","startDate":"2026-12-22T07:00:00Z","endDate":"2026-12-25T07:00:00Z","createdDate":"2026-12-19T07:00:00Z"},
            {"id":"l-4","employeeId":"u-1","employeeName":"Ayesha","status":"ON_HOLD","leaveDays":1,"leaveType":"CL","reason":"?","startDate":"2026-12-28T07:00:00Z","endDate":"2026-12-28T07:00:00Z","createdDate":"2026-12-19T08:00:00Z"}])";
        backend.on("GET", "/api/v1/leaves", ScriptedReply::json(200, areatest::envelope(listed, R"({"pagination":{"page":1,"hasNext":false}})")));
        backend.on("GET", "/api/v1/leaves/l-3", ScriptedReply::json(200, areatest::envelope(
            R"({"id":"l-3","employeeId":"u-1","employeeName":"Ayesha","status":"PENDING","leaveDays":4,"leaveType":"SL","reason":"Unwell","businessId":"biz-1"})")));
        backend.on("PUT", "/api/v1/leaves/l-3", ScriptedReply::json(200, areatest::envelope(R"({"id":"l-3","status":"APPROVED"})")));
    }
    // Signs the role in before the controller is made. `role` is the person using the screen;
    // `employee` is the one whose leave is shown, and the two need not be alike.
    std::shared_ptr<LeaveDetailsController> details(const char* role, User employee = person("u-1", "CASHIER", "Ayesha"))
    {
        signInAs(role);
        LeaveDetailsController::Ports ports;
        // Stands in for the request form: it notes whose form was asked for and answers whether it
        // was saved. formSaves is read when the form opens, so it can be set after the controller
        // exists.
        ports.openRequestForm = [this](User asked) -> QCoro::Task<bool> {
            formsOpened.push_back(asked.id);
            co_return formSaves;
        };
        return std::make_shared<LeaveDetailsController>(bizOne(), std::move(employee), std::move(ports));
    }
    static QString ids(const LeaveDetailsController& c)
    {
        QStringList out;
        for (const LeaveRequest& l : c.leaveRequests.value())
            out << l.id;
        return out.join(u',');
    }
    // Searches only the rows of the tab now chosen. A request that is not there marks the test as
    // failed and gives back a blank one, so the caller can go on to its other checks.
    LeaveRequest shownRequest(const LeaveDetailsController& c, const char* id)
    {
        for (const LeaveRequest& l : c.leaveRequests.value())
            if (l.id == QLatin1String(id))
                return l;
        ADD_FAILURE() << id << " not shown";
        return {};
    }

    std::string listed;
    QStringList formsOpened;
    bool formSaves = false;
};

TEST_F(LeaveDetails, TheTotalCountsEveryStateAndEachTabHoldsItsOwn)
{
    auto c = details("SUPER_ADMIN");
    testsupport::await(c->getUserLeaves());
    const QUrlQuery q = lastQuery(backend.requests(), "/api/v1/leaves");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("employeeId")), QStringLiteral("u-1"));
    // 3 + 2 + 4 + 1: the rejected l-1 and the undecided l-4 are part of the sum, so this is the
    // total of days asked for, not of days granted.
    EXPECT_EQ(c->totalLeaveDays.value(), 10) << "rejected and undecided days count too";
    struct Row {
        QString tab;
        const char* ids;
    };
    // l-4, whose state fits none of the other tabs here, is found under the All tab alone. The
    // Taken tab has no match and must come out empty instead of falling back to the whole list.
    const Row rows[] = {
        {LeaveDetailsController::kAllTab, "l-1,l-2,l-3,l-4"},
        {LeaveStatus::Pending, "l-3"},
        {LeaveStatus::Approved, "l-2"}, // "Approved" as a desktop decision writes it
        {LeaveStatus::Rejected, "l-1"},
        {LeaveStatus::Taken, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tab.toStdString());
        // The tabs are clicked one after another without a reload, so each must filter the whole
        // loaded list: picking Approved out of the rows left by Pending would find nothing.
        c->onTabFilterClicked(r.tab);
        EXPECT_EQ(ids(*c), QString::fromLatin1(r.ids));
    }
    c->onTabFilterClicked(LeaveStatus::Pending);
    testsupport::await(c->getUserLeaves());
    EXPECT_EQ(c->currentTab.value(), LeaveStatus::Pending) << "a reload stays on its tab";
    EXPECT_EQ(ids(*c), QStringLiteral("l-3"));
    // l-3 can be read here because the Pending tab is still chosen. The date is written day first,
    // and the "noOfDays" column takes its value from the request's leaveDays.
    EXPECT_EQ(LeaveDetailsController::cellText(shownRequest(*c, "l-3"), QStringLiteral("startDate")), QStringLiteral("22/12/2026"));
    EXPECT_EQ(LeaveDetailsController::cellText(shownRequest(*c, "l-3"), QStringLiteral("noOfDays")), QStringLiteral("4"));
}

TEST_F(LeaveDetails, WithoutAnEmployeeNothingIsAskedFor)
{
    // An empty user has no id to filter by. Unlike the payroll history, which stays silent in this
    // case, the leave details tell the user what is missing.
    auto c = details("SUPER_ADMIN", User::empty());
    testsupport::await(c->getUserLeaves());
    EXPECT_EQ(countOf(backend.requests(), "GET", "/api/v1/leaves"), 0u);
    EXPECT_EQ(toastTexts(), QStringLiteral("Business or user context is missing."));
}

TEST_F(LeaveDetails, ANewRequestOpensTheFormForAnActiveEmployeeAndASavedOneReloadsTheList)
{
    struct Row {
        const char* name;
        const char* role;
        const char* status;
        bool saved;
        int formsOpened;
        size_t reloads;
        const char* toast;
    };
    // The form checks the right to ask for leave when it saves: the screen opens it for any role.
    const Row rows[] = {
        {"saved: the list is read again", "SUPER_ADMIN", "01", true, 1, 1, ""},
        {"left by back: nothing read", "SUPER_ADMIN", "01", false, 1, 0, ""},
        {"a role without the leave menu still opens it", "CASHIER", "01", false, 1, 0, ""},
        {"an unknown state is not inactive", "SUPER_ADMIN", "09", false, 1, 0, ""},
        {"deactivated", "SUPER_ADMIN", "02", true, 0, 0, "User is inactive"},
        {"suspended", "SUPER_ADMIN", "03", true, 0, 0, "User is inactive"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        User employee = person("u-1", "CASHIER", "Ayesha");
        employee.status = QString::fromLatin1(r.status);
        // The controller is new and has loaded nothing, so a read of the list counted below can
        // only follow from the form being saved.
        auto c = details(r.role, employee);
        formsOpened.clear();
        formSaves = r.saved;
        toasts.clear();
        backend.clearRequests();
        testsupport::await(c->addNewLeaveRequest());
        EXPECT_EQ(formsOpened.size(), r.formsOpened);
        // front() needs an entry, so it is read only for rows where a form is expected.
        if (r.formsOpened) {
            EXPECT_EQ(formsOpened.front(), QStringLiteral("u-1")) << "the form is for the employee shown";
        }
        EXPECT_EQ(countOf(backend.requests(), "GET", "/api/v1/leaves"), r.reloads);
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
    }
}

// ---- the payroll history --------------------------------------------------------------------------

class PayrollHistory : public hrtest::HrAreaTest {
protected:
    // Hands back a controller that has not loaded yet; each test starts the load itself, after
    // scripting its replies.
    std::shared_ptr<PayrollHistoryMobController> history(User employee)
    {
        return std::make_shared<PayrollHistoryMobController>(bizOne(), std::move(employee), [this](QString route, fw::ArgMap args) {
            // The arguments are put into one std::any so that both the payroll and the user can be
            // read from it. A missing one becomes an empty record, which the checks then show as a
            // wrong value.
            const std::any held(args);
            opened.push_back({route, fw::argValue<Payroll>(held, QStringLiteral("payRoll")).value_or(Payroll::empty()),
                              fw::argValue<User>(held, QStringLiteral("user")).value_or(User::empty()).id});
        });
    }
    struct Opened {
        QString route;
        Payroll payroll;
        QString userId;
    };
    std::vector<Opened> opened;
};

TEST_F(PayrollHistory, NewestMonthFirstWithFiguresFromTheLines)
{
    // Sent as March, January, February, so neither the order sent nor its reverse gives the
    // expected one. The stored gross and net of 1 are wrong on purpose, to tell figures taken from
    // the record from figures worked out of its lines.
    const std::string listed = R"([
        {"id":"p-mar","employeeId":"u-1","salaryMonth":"2026-03-15T07:00:00Z","paidStatus":"PAID","basicSalary":50000,"allowances":5000,"tax":2250,"deductions":1000,"grossSalary":1,"netSalary":1},
        {"id":"p-jan","employeeId":"u-1","salaryMonth":"2026-01-15T07:00:00Z","paidStatus":"PENDING","basicSalary":40000},
        {"id":"p-feb","employeeId":"u-1","salaryMonth":"2026-02-15T07:00:00Z","paidStatus":"Rejected","basicSalary":40000}])";
    backend.on("GET", "/api/v1/payrolls", ScriptedReply::json(200, areatest::envelope(listed, R"({"pagination":{"page":1,"hasNext":false}})")));
    auto c = history(person("u-1", "CASHIER"));
    testsupport::await(c->fetchPayrollHistory());
    EXPECT_EQ(lastQuery(backend.requests(), "/api/v1/payrolls").queryItemValue(QStringLiteral("employeeId")), QStringLiteral("u-1"));
    QStringList order;
    for (const Payroll& p : c->payrollHistory.value())
        order << p.id;
    EXPECT_EQ(order, (QStringList{QStringLiteral("p-mar"), QStringLiteral("p-feb"), QStringLiteral("p-jan")}));
    const Payroll& march = c->payrollHistory.value().front();
    // Gross is basic pay plus allowances, 50000 + 5000 = 55000. Net takes off tax and deductions,
    // 55000 - 2250 - 1000 = 51750.
    EXPECT_EQ(march.grossSalary, Decimal::fromInt(55000)) << "worked out, not the stale stored figure";
    EXPECT_EQ(march.netSalary, Decimal::fromInt(51750));
    EXPECT_EQ(PayrollHistoryMobController::monthText(march.salaryMonth), QStringLiteral("March 2026"));
}

// Opened without an employee, the history asks for nothing: the list without an employee filter is
// every employee's payroll, which would be shown as one person's history.
TEST_F(PayrollHistory, WithoutAnEmployeeNothingIsAskedAndNoOnesPayrollIsShown)
{
    // The reply holds the payroll of another employee, u-2. If the request were sent after all,
    // that row would turn up in the history, so both checks below would catch it.
    backend.on("GET", "/api/v1/payrolls",
               ScriptedReply::json(200, areatest::envelope(R"([{"id":"p-1","employeeId":"u-2","basicSalary":40000}])",
                                                           R"({"pagination":{"page":1,"hasNext":false}})")));
    auto c = history(User::empty());
    toasts.clear();
    testsupport::await(c->fetchPayrollHistory());
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/payrolls").empty());
    EXPECT_TRUE(c->payrollHistory.value().empty());
    EXPECT_TRUE(toastTexts().isEmpty()) << "the page's own empty state says it: " << toastTexts().toStdString();
}

// The history screen: a spinner alone while the list loads; then one card a month, its state in
// its chip, and the PDF mark with "Payslip Available" only where a payslip is held.
TEST_F(PayrollHistory, TheScreenMarksTheMonthsWhoseSlipIsHeld)
{
    // The second payslipUrl is two blanks, not missing: an address of blanks alone must count as
    // no payslip held.
    const std::string listed = R"([
        {"id":"p-held","employeeId":"u-1","salaryMonth":"2026-03-15T07:00:00Z","paidStatus":"PAID","basicSalary":50000,"payslipUrl":"https://files.invalid/p-held.pdf"},
        {"id":"p-none","employeeId":"u-1","salaryMonth":"2026-02-15T07:00:00Z","paidStatus":"Pending","basicSalary":40000,"payslipUrl":"  "}])";
    backend.on("GET", "/api/v1/payrolls", ScriptedReply::json(200, areatest::envelope(listed, R"({"pagination":{"page":1,"hasNext":false}})")));
    auto c = history(person("u-1", "CASHIER"));
    PayrollHistoryMobView view(c, std::function<void()>{});
    view.resize(390, 844);
    view.show();
    // Runs the event loop, moves the virtual clock on by 16 ms, then runs the loop again, so a
    // redraw that waits on the clock is done before anything is checked.
    const auto redraw = [this] {
        QCoreApplication::processEvents();
        clock->advance(std::chrono::milliseconds(16));
        QCoreApplication::processEvents();
    };
    const auto shownNamed = [&view](const QString& name) {
        QWidget* w = view.findChild<QWidget*>(name);
        return w && w->isVisibleTo(&view);
    };
    // Set by hand to hold the screen in its loading state; it is cleared again before the real
    // fetch below.
    c->isLoading.set(true);
    redraw();
    EXPECT_TRUE(shownNamed(QStringLiteral("payrollHistoryLoading"))) << "the spinner while loading";
    c->isLoading.set(false);
    testsupport::await(c->fetchPayrollHistory());
    redraw();
    EXPECT_FALSE(shownNamed(QStringLiteral("payrollHistoryLoading")));
    struct Card {
        const char* key;
        const char* status;
        bool slipHeld;
    };
    // The chip shows the state as the record holds it, in the spelling it came with.
    for (const Card& card : {Card{"p-held", "PAID", true}, Card{"p-none", "Pending", false}}) {
        SCOPED_TRACE(card.key);
        const QString key = QString::fromLatin1(card.key);
        ASSERT_TRUE(shownNamed(QStringLiteral("payrollHistory_") + key));
        const auto* chip = view.findChild<QLabel*>(QStringLiteral("payrollHistoryStatus_") + key);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->text(), QString::fromLatin1(card.status));
        EXPECT_EQ(shownNamed(QStringLiteral("payrollHistoryPayslipIcon_") + key), card.slipHeld);
        const auto* text = view.findChild<QLabel*>(QStringLiteral("payrollHistoryPayslip_") + key);
        // The label may be missing or merely hidden when no slip is held; either way it counts as
        // not shown.
        EXPECT_EQ(text != nullptr && text->isVisibleTo(&view), card.slipHeld);
        if (text) {
            EXPECT_EQ(text->text(), QStringLiteral("Payslip Available"));
        }
    }
}

TEST_F(PayrollHistory, StatusTonesInAnySpelling)
{
    struct Row {
        const char* status;
        PayrollStatusTone tone;
    };
    // The case of the letters makes no difference to the tone. A state without a tone of its own,
    // and an empty one, both fall to Other.
    for (const Row& r : {Row{"PAID", PayrollStatusTone::Paid}, Row{"Paid", PayrollStatusTone::Paid},
                         Row{"pending", PayrollStatusTone::Pending}, Row{"REJECTED", PayrollStatusTone::Rejected},
                         Row{"ON_HOLD", PayrollStatusTone::Other}, Row{"", PayrollStatusTone::Other}}) {
        SCOPED_TRACE(r.status);
        EXPECT_EQ(PayrollHistoryMobController::statusTone(QString::fromLatin1(r.status)), r.tone);
    }
}

TEST_F(PayrollHistory, WithoutAnEmployeeTheBusinesssSalariesAreNotAskedFor)
{
    auto c = history(User::empty());
    testsupport::await(c->fetchPayrollHistory());
    // The request is counted as well as the rows: an empty list alone could also come from a
    // request that was sent and brought nothing.
    EXPECT_EQ(countOf(backend.requests(), "GET", "/api/v1/payrolls"), 0u);
    EXPECT_TRUE(c->payrollHistory.value().empty()) << "the page shows its empty state";
    EXPECT_TRUE(toastTexts().isEmpty()) << toastTexts().toStdString();
}

TEST_F(PayrollHistory, ThePayslipOpensWithTheRecordAsHeldNowOrNotAtAll)
{
    // The back end holds a basic salary of 61000 while the tapped row says 50000, so the figure
    // that reaches the payslip tells which of the two records was used.
    backend.on("GET", "/api/v1/payrolls/p-1", ScriptedReply::json(200, areatest::envelope(
        R"({"id":"p-1","employeeId":"u-1","salaryMonth":"2026-12-15T07:00:00Z","paidStatus":"PAID","basicSalary":61000})")));
    backend.on("GET", "/api/v1/payrolls/p-gone", ScriptedReply::json(404, areatest::refusal("PAYROLL_NOT_FOUND", "Payroll not found.")));
    auto c = history(person("u-1", "CASHIER"));
    Payroll listed = Payroll::empty();
    listed.id = QStringLiteral("p-1");
    listed.basicSalary = Decimal::fromInt(50000);
    // The row tapped serves only to name the record: viewPayslip reads p-1 again by its id and
    // opens the page with that reply, together with the employee of this history.
    testsupport::await(c->viewPayslip(listed));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].route, Routes::PAYSLIP_VIEW_MOB);
    EXPECT_EQ(opened[0].payroll.basicSalary, Decimal::fromInt(61000));
    EXPECT_EQ(opened[0].userId, QStringLiteral("u-1"));

    opened.clear();
    listed.id = QStringLiteral("p-gone");
    // The back end no longer has this record. The row in hand must not be opened in its place, so
    // the route list stays empty and a toast gives the reason.
    testsupport::await(c->viewPayslip(listed));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("not found"))) << toastTexts().toStdString();
}

} // namespace hr_phone_leave_payroll_test
