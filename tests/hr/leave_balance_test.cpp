// Leave balances: how days are read and shown, which balances the filters let through, and the
// add and edit dialogs over the fake back end: an edit must be made on the balance read afresh
// (so days counted meanwhile survive), a new balance must name the person picked, and nothing
// may be sent for bad figures or without the balances menu's right.
#include "app/modules/hr/leave_balance_management/shared/controllers/leave_balance_management_web_controller.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/form_field_constants.h"
#include "hr/hr_area_fixture.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace leave_balance_test {

using testsupport::ScriptedReply;

// Surrounding spaces are dropped and exponents are read, so "1e1" shows as 10.0, while a comma is
// no decimal point and "1,5" is refused. There is no range check: -1 and 367 both pass.
TEST(LeaveBalanceDays, TypedDaysAndTheirTexts)
{
    struct Row {
        const char* typed;
        const char* shown; // nullptr: refused
    };
    const Row rows[] = {
        // Any number is taken as typed; only a text that is no number is refused.
        {"12", "12.0"},   {" 7.5 ", "7.5"}, {"0", "0.0"},     {"366", "366.0"}, {"2.3", "2.3"},
        {"-1", "-1.0"},   {"367", "367.0"}, {"", nullptr},    {"ten", nullptr}, {"1e1", "10.0"},
        {"0.50", "0.5"},  {"1,5", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        const std::optional<Decimal> days = leave_balance::parseDays(QString::fromLatin1(r.typed));
        // A refused text has no expected display, so the row ends here, before shown would be
        // turned into a QString.
        if (!r.shown) {
            EXPECT_FALSE(days.has_value());
            continue;
        }
        ASSERT_TRUE(days.has_value());
        EXPECT_EQ(leave_balance::daysText(*days), QString::fromLatin1(r.shown));
    }
    // Raw units are ten-thousandths of a day: 2500 / 10000 = 0.25. This daysText pads to one
    // decimal but keeps further digits, unlike the phone dashboard's, which rounds to one.
    EXPECT_EQ(leave_balance::daysText(Decimal::fromRaw(2500)), QStringLiteral("0.25")) << "a quarter day read keeps its digits";
    // Two years back and one ahead of the year given.
    EXPECT_EQ(leave_balance::yearChoices(2026), (std::vector<int>{2024, 2025, 2026, 2027}));
}

// Sets just what the filters look at, plus the id; the day counts stay as LeaveBalance::empty()
// leaves them.
LeaveBalance balance(const char* id, const char* employeeId, const char* name, const char* type, int64_t year)
{
    LeaveBalance b = LeaveBalance::empty();
    b.id = QString::fromLatin1(id);
    b.employeeId = QString::fromLatin1(employeeId);
    b.employeeName = QString::fromLatin1(name);
    b.leaveType = QString::fromLatin1(type);
    b.year = year;
    return b;
}

TEST(LeaveBalanceFilters, SearchPersonTypeAndYear)
{
    // One-letter ids let a result be written as a single word such as "abde", which checks both
    // which balances passed and their order. Balance d differs from a in the spelling of its type,
    // and e has none.
    const std::vector<LeaveBalance> all = {
        balance("a", "u1", "Ayesha Khan", "CL", 2026),
        balance("b", "u2", "Bilal Ahmed", "SL", 2026),
        balance("c", "u1", "Ayesha Khan", "SL", 2025),
        balance("d", "u3", "Chand Bibi", "cl", 2026),
        balance("e", "u2", "Bilal Ahmed", "", 2026),
    };
    struct Row {
        const char* name;
        const char* search;
        const char* employee;
        const char* type;
        int year;
        const char* ids;
    };
    // "All" switches off the person or type filter, while the year always applies. The search
    // ignores case and covers name and type, so "Cl" finds a and d; the type filter compares
    // exactly, so "CL" finds only a. "khan " with its trailing space finds nobody.
    const Row rows[] = {
        {"the year alone", "", "All", "All", 2026, "abde"},
        {"another year", "", "All", "All", 2025, "c"},
        {"a name in any case", "AYESHA", "All", "All", 2026, "a"},
        {"a type in any case", "Cl", "All", "All", 2026, "ad"},
        {"a search is not trimmed", "khan ", "All", "All", 2026, ""},
        {"one person", "", "u2", "All", 2026, "be"},
        {"a type exactly as written", "", "All", "CL", 2026, "a"},
        {"a person and a type", "", "u1", "SL", 2025, "c"},
        {"filters that exclude each other", "bilal", "u1", "All", 2026, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QString ids;
        for (const LeaveBalance& b : LeaveBalanceManagementWebController::filtered(
                 all, QString::fromLatin1(r.search), QString::fromLatin1(r.employee), QString::fromLatin1(r.type), r.year))
            ids += b.id;
        EXPECT_EQ(ids, QString::fromLatin1(r.ids));
    }
    // CL comes from a, SL from b and cl from d; the SL of c is a repeat, and the empty type of e
    // is left out.
    EXPECT_EQ(LeaveBalanceManagementWebController::leaveTypesOf(all),
              (QStringList{QStringLiteral("CL"), QStringLiteral("SL"), QStringLiteral("cl")}))
        << "each spelling once, in the order first met, none empty";
}

TEST(LeaveBalanceRows, AvailableIsWorkedOutFromTheCountsNotTakenAsSent)
{
    struct Row {
        const char* name;
        int total;
        int carry;
        int used;
        int pending;
        int sentAvailable;
        const char* available;
    };
    // Available is total + carried - used - pending, never below zero. Row one gives 10 + 2 - 3 -
    // 1 = 8 although 99 was sent; row two gives 5 + 0 - 4 - 3 = -2, shown as 0.0.
    const Row rows[] = {
        {"granted and carried less taken and waiting", 10, 2, 3, 1, 99, "8.0"},
        {"more taken than granted shows none", 5, 0, 4, 3, 7, "0.0"},
        {"nothing taken", 12, 0, 0, 0, 0, "12.0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Goes through fromMap as a real reply would, so the sent availableLeaves has its chance
        // to reach the row and must not.
        boost::json::object map{{"id", "lb-1"},          {"employeeName", "Demo Cashier"},    {"leaveType", "CL"},
                                {"totalLeaves", r.total}, {"carryForwardLeaves", r.carry},   {"usedLeaves", r.used},
                                {"pendingLeaves", r.pending}, {"availableLeaves", r.sentAvailable}, {"year", 2026}};
        jsonio::ReadStatus status;
        const LeaveBalance read = LeaveBalance::fromMap(map, status);
        const LeaveBalanceDisplayRow row = LeaveBalanceManagementWebController::displayRow(read);
        EXPECT_EQ(row.availableLeaves, QString::fromLatin1(r.available));
        EXPECT_EQ(row.year, QStringLiteral("2026"));
    }
}

// A balance the list showed with 1 day used, which the back end now counts as 3 used and 2
// waiting; and the business's staff.
class LeaveBalanceDialogs : public hrtest::HrAreaTest {
protected:
    // The base fixture is set up before any reply is registered. GET and PUT both answer with 3
    // used and 2 pending, the newer counts, and POST answers with an id alone.
    void SetUp() override
    {
        HrAreaTest::SetUp();
        backend.on("GET", "/api/v1/leave-balances/lb-1",
                   ScriptedReply::json(200, areatest::envelope(stored(3, 2))));
        backend.on("PUT", "/api/v1/leave-balances/lb-1", ScriptedReply::json(200, areatest::envelope(stored(3, 2))));
        backend.on("POST", "/api/v1/leave-balances", ScriptedReply::json(200, areatest::envelope(R"({"id":"lb-9"})")));
    }
    // Only the used and pending counts vary. The total is 10 and the carry-forward 1, which the
    // edit dialog shows when it opens, and the note is there to prove that an edit keeps a field
    // the dialog does not offer.
    static std::string stored(int used, int pending)
    {
        boost::json::object o{{"id", "lb-1"},          {"employeeId", "usr-cashier"}, {"employeeName", "Demo Cashier"},
                              {"businessId", "biz-1"}, {"leaveType", "CL"}, {"totalLeaves", 10},
                              {"usedLeaves", used},     {"pendingLeaves", pending},   {"carryForwardLeaves", 1},
                              {"year", 2026},           {"note", "kept as it was"}};
        return boost::json::serialize(o);
    }
    static Business business()
    {
        Business b;
        b.id = QStringLiteral("biz-1");
        return b;
    }
    // The older copy, with 1 used and 0 pending. Because it differs from what GET returns, a saved
    // body shows which of the two it was built on.
    static LeaveBalance listed()
    {
        boost::json::object map = boost::json::parse(stored(1, 0)).as_object();
        jsonio::ReadStatus status;
        return LeaveBalance::fromMap(map, status);
    }
    // The cook must stay last: the registry test removes them with pop_back().
    static std::vector<User> staff()
    {
        std::vector<User> out;
        for (const auto& [id, name] : {std::pair{"usr-cashier", "Demo Cashier"}, std::pair{"usr-cook", "Demo Cook"}}) {
            User u = User::empty();
            u.id = QString::fromLatin1(id);
            u.name = QString::fromLatin1(name);
            out.push_back(u);
        }
        return out;
    }
};

TEST_F(LeaveBalanceDialogs, AnEditWritesTheFreshCopyWithTheNewFigures)
{
    struct Row {
        const char* name;
        const char* total;
        const char* carry;
        double sentTotal;
        double sentCarry;
        double sentAvailable;
    };
    // Available is worked out from the fresh counts: 12 + 2.5 - 3 - 2 = 9.5, and 12 + 0 - 3 - 2 =
    // 7. Built on the listed copy, the first would come to 13.5.
    const Row rows[] = {
        {"new total and carry-forward", "12", "2.5", 12, 2.5, 9.5},
        {"an empty carry-forward is none", "12.0", "", 12, 0, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        backend.clearRequests();
        toasts.clear();
        signInAs("HR_MANAGER");
        auto form = std::make_shared<LeaveBalanceEditForm>(business(), listed(), QStringLiteral("usr-hr"));
        EXPECT_EQ(form->heading(), QStringLiteral("Demo Cashier - CL"));
        // Both fields open on the listed balance, and are checked before the test overwrites them.
        EXPECT_EQ(form->totalLeaves.text.value(), QStringLiteral("10.0"));
        EXPECT_EQ(form->carryForward.text.value(), QStringLiteral("1.0"));
        form->totalLeaves.text.set(QString::fromLatin1(r.total));
        form->carryForward.text.set(QString::fromLatin1(r.carry));
        // await wraps submit's own optional in another one. value_or(std::nullopt) folds the two
        // together, so an empty result at either level reads as not saved.
        const std::optional<LeaveBalance> saved = testsupport::await(form->submit()).value_or(std::nullopt);
        ASSERT_TRUE(saved.has_value()) << toastTexts().toStdString();
        const std::vector<boost::json::object> puts = sent("PUT");
        ASSERT_EQ(puts.size(), 1u);
        const boost::json::object& body = puts[0];
        // to_number<double> accepts a JSON integer as well as a fraction, so the check does not
        // depend on whether 12 was written as 12 or 12.0.
        EXPECT_EQ(body.at("totalLeaves").to_number<double>(), r.sentTotal);
        EXPECT_EQ(body.at("carryForwardLeaves").to_number<double>(), r.sentCarry);
        EXPECT_EQ(body.at("usedLeaves").to_number<double>(), 3) << "the days counted since the list was read";
        EXPECT_EQ(body.at("pendingLeaves").to_number<double>(), 2);
        EXPECT_EQ(body.at("availableLeaves").to_number<double>(), r.sentAvailable);
        EXPECT_EQ(body.at("note"), "kept as it was");
        // The editor's id is the third constructor argument, not something taken from the balance.
        EXPECT_EQ(body.at("updatedBy"), "usr-hr");
        EXPECT_EQ(body.at("businessId"), "biz-1");
        EXPECT_EQ(toastTexts(), QStringLiteral("Leave balance updated successfully"));
    }
}

// The form is given only the staff id; the name in the body has to be looked up in the list passed
// to the constructor, so "usr-cook" must arrive with "Demo Cook".
TEST_F(LeaveBalanceDialogs, ANewBalanceNamesThePersonPicked)
{
    signInAs("HR_MANAGER");
    auto form = std::make_shared<LeaveBalanceAddForm>(business(), staff(), 2026);
    // Holds only while no earlier dialog has left typed values in the shared field registry, since
    // a reopened add dialog takes them up again.
    EXPECT_EQ(form->employee.text.value(), QString()) << "a new dialog starts empty";
    EXPECT_EQ(form->totalLeaves.text.value(), QString());
    EXPECT_EQ(form->year.text.value(), QStringLiteral("2026"));
    form->employee.text.set(QStringLiteral("usr-cook"));
    form->leaveType.text.set(QStringLiteral("SL"));
    form->totalLeaves.text.set(QStringLiteral("7.5"));
    form->year.text.set(QStringLiteral("2027"));
    ASSERT_TRUE(testsupport::await(form->submit()).value_or(std::nullopt).has_value()) << toastTexts().toStdString();
    const std::vector<boost::json::object> posts = sent("POST");
    ASSERT_EQ(posts.size(), 1u);
    const boost::json::object& body = posts[0];
    EXPECT_EQ(body.at("employeeId"), "usr-cook");
    EXPECT_EQ(body.at("employeeName"), "Demo Cook");
    EXPECT_EQ(body.at("leaveType"), "SL");
    EXPECT_EQ(body.at("totalLeaves").to_number<double>(), 7.5);
    // Nothing is used or carried yet, so the whole total of 7.5 is available.
    EXPECT_EQ(body.at("availableLeaves").to_number<double>(), 7.5);
    EXPECT_EQ(body.at("usedLeaves").to_number<double>(), 0);
    EXPECT_EQ(body.at("year").to_number<int64_t>(), 2027);
    EXPECT_EQ(body.at("businessId"), "biz-1");
    // A new balance is sent without an id; the reply is what brings one, here lb-9.
    EXPECT_FALSE(body.contains("id"));
    EXPECT_EQ(toastTexts(), QStringLiteral("Leave balance added successfully"));
}

// The year is typed, starting at the current one: a whole number goes as typed; anything else is
// refused under the field and nothing is sent, never taken as another year.
TEST_F(LeaveBalanceDialogs, TheYearTypedIsSentAsTypedOrRefused)
{
    struct Row {
        const char* typed;
        int64_t sent; // 0: refused
    };
    // Spaces around a year are dropped, so " 2025 " goes as 2025. "2026.5" is refused rather than
    // cut to 2026, and an empty field does not fall back to the year the dialog opened with.
    const Row rows[] = {{"2027", 2027}, {" 2025 ", 2025}, {"twenty", 0}, {"", 0}, {"2026.5", 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        backend.clearRequests();
        toasts.clear();
        signInAs("HR_MANAGER");
        auto form = std::make_shared<LeaveBalanceAddForm>(business(), staff(), 2026);
        EXPECT_TRUE(form->year.choices.value().empty()) << "typed, not chosen";
        // Checked on every pass, so it also shows that the year typed in the pass before is not
        // carried into the next dialog.
        EXPECT_EQ(form->year.text.value(), QStringLiteral("2026"));
        form->employee.text.set(QStringLiteral("usr-cook"));
        form->leaveType.text.set(QStringLiteral("SL"));
        form->totalLeaves.text.set(QStringLiteral("5"));
        form->year.input(QString::fromLatin1(r.typed));
        const bool saved = testsupport::await(form->submit()).value_or(std::nullopt).has_value();
        const std::vector<boost::json::object> posts = sent("POST");
        EXPECT_EQ(saved, r.sent != 0);
        // A sent year of 0 marks a refused row, so the number can serve as the condition; no row
        // expects year 0 to go out.
        if (r.sent) {
            ASSERT_EQ(posts.size(), 1u);
            EXPECT_EQ(posts[0].at("year").to_number<int64_t>(), r.sent);
        } else {
            EXPECT_TRUE(posts.empty());
            EXPECT_EQ(form->year.check(), QStringLiteral("Please enter a valid year")) << "said under the field";
        }
    }
}

// The dialogs' fields are the form-field registry's plain entries: a dialog opened again shows
// what was last typed in it (the year starts afresh), an edit shows the balance it opens on, and
// a person who left the staff list is not offered again. The rules do not pile up.
TEST_F(LeaveBalanceDialogs, ADialogOpenedAgainShowsWhatWasTypedInItThroughTheRegistry)
{
    signInAs("HR_MANAGER");
    auto& registry = FormFieldConstants::instance();
    {
        // The inner scope destroys the first dialog before the next one is made. Whatever the
        // second dialog shows must therefore have lived on in the registry and not in the form.
        auto first = std::make_shared<LeaveBalanceAddForm>(business(), staff(), 2026);
        first->employee.input(QStringLiteral("usr-cook"));
        first->leaveType.input(QStringLiteral("SL"));
        first->totalLeaves.input(QStringLiteral("7.5"));
        first->year.input(QStringLiteral("2027"));
        EXPECT_EQ(registry.getController(QStringLiteral("addTotalLeaves"))->text(), QStringLiteral("7.5"));
    }
    for (const char* name : {"addEmployee", "addLeaveType", "addTotalLeaves", "addYear"}) {
        EXPECT_TRUE(registry.getAllControllerKeys().contains(QString::fromLatin1(name))) << name << ": stays registered";
    }
    auto again = std::make_shared<LeaveBalanceAddForm>(business(), staff(), 2026);
    EXPECT_EQ(again->employee.text.value(), QStringLiteral("usr-cook"));
    EXPECT_EQ(again->leaveType.text.value(), QStringLiteral("SL"));
    EXPECT_EQ(again->totalLeaves.text.value(), QStringLiteral("7.5"));
    EXPECT_EQ(again->year.text.value(), QStringLiteral("2026")) << "the year starts at the current one";
    // Compares addresses, not texts: the form's total is the registry's own field, so a change
    // through either one is seen by both.
    EXPECT_EQ(&again->totalLeaves, &registry.getController(QStringLiteral("addTotalLeaves"))->field());
    // A total that is no number is said when Add is pressed, and nothing is sent.
    again->totalLeaves.text.set(QStringLiteral("three"));
    EXPECT_FALSE(testsupport::await(again->submit()).value_or(std::nullopt).has_value());
    EXPECT_EQ(toastTexts(), QStringLiteral("Please enter valid total leaves"));
    EXPECT_TRUE(sent("POST").empty());
    // The refusal's toast is dropped here so that it cannot show up in the failure text of the
    // submit that follows.
    toasts.clear();
    again->totalLeaves.text.set(QStringLiteral("7.5"));
    ASSERT_TRUE(testsupport::await(again->submit()).value_or(std::nullopt).has_value()) << toastTexts().toStdString();
    const std::vector<boost::json::object> posts = sent("POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].at("employeeId"), "usr-cook");
    EXPECT_EQ(posts[0].at("totalLeaves").to_number<double>(), 7.5);
    // Released before the next dialog is built, because both would work on the same registry
    // fields.
    again.reset();

    // The cook is no longer on the list: the next dialog does not name them.
    std::vector<User> withoutCook = staff();
    // Removes the cook, who is last in staff(). Their id is still the last one typed, so the next
    // dialog has to check it against the list it was given.
    withoutCook.pop_back();
    auto later = std::make_shared<LeaveBalanceAddForm>(business(), withoutCook, 2026);
    EXPECT_EQ(later->employee.text.value(), QString());
    later.reset();

    // The edit dialog treats leftovers the other way round: 15 stays in the registry after the
    // dialog is gone, yet reopening writes the balance's own 10.0 over it.
    auto edit = std::make_shared<LeaveBalanceEditForm>(business(), listed(), QStringLiteral("usr-hr"));
    edit->totalLeaves.input(QStringLiteral("15"));
    edit.reset();
    EXPECT_EQ(registry.getController(QStringLiteral("editTotalLeaves"))->text(), QStringLiteral("15"));
    auto reopened = std::make_shared<LeaveBalanceEditForm>(business(), listed(), QStringLiteral("usr-hr"));
    EXPECT_EQ(reopened->totalLeaves.text.value(), QStringLiteral("10.0")) << "an edit shows the balance it opens on";
    EXPECT_EQ(reopened->carryForward.text.value(), QStringLiteral("1.0"));
    EXPECT_TRUE(reopened->carryForward.isValid()) << "the add dialog's rules never reach the edit's fields";
}

// Each row has a single fault, so the refusal can be put down to it. The CASHIER rows use figures
// that would otherwise pass, which leaves the missing right as the only reason. An unreadable
// total or a missing right gives a toast, while a bad person, type or carry-forward gives none.
TEST_F(LeaveBalanceDialogs, NothingIsSentForBadFiguresOrWithoutTheRight)
{
    struct Row {
        const char* name;
        const char* role;
        const char* employee;
        const char* type;
        const char* total;
        const char* carry; // the edit's; nullptr: the add dialog
        const char* toast; // empty: none (the field shows its own message)
    };
    const Row rows[] = {
        {"add: a role without the balances menu", "CASHIER", "usr-cashier", "CL", "10", nullptr, "Operation not allowed"},
        {"add: someone not of the staff", "HR_MANAGER", "usr-stranger", "CL", "10", nullptr, ""},
        {"add: no leave type", "HR_MANAGER", "usr-cashier", "", "10", nullptr, ""},
        {"add: a type the configuration lacks", "HR_MANAGER", "usr-cashier", "Gardening Leave", "10", nullptr, ""},
        {"add: a total that is no number", "HR_MANAGER", "usr-cashier", "CL", "ten", nullptr, "Please enter valid total leaves"},
        {"edit: a role without the balances menu", "CASHIER", "", "", "12", "0", "Operation not allowed"},
        {"edit: a total that is no number", "HR_MANAGER", "", "", "twelve", "0", "Please enter valid total leaves"},
        {"edit: a carry-forward that is no number", "HR_MANAGER", "", "", "12", "two", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        backend.clearRequests();
        toasts.clear();
        signInAs(r.role);
        // Declared outside the branches so that both dialogs end in the same checks below.
        std::optional<LeaveBalance> saved;
        // A null carry selects the add dialog. An edit row must therefore always give some text
        // there, even "0"; its employee and type are not read.
        if (!r.carry) {
            auto form = std::make_shared<LeaveBalanceAddForm>(business(), staff(), 2026);
            form->employee.text.set(QString::fromLatin1(r.employee));
            form->leaveType.text.set(QString::fromLatin1(r.type));
            form->totalLeaves.text.set(QString::fromLatin1(r.total));
            saved = testsupport::await(form->submit()).value_or(std::nullopt);
        } else {
            auto form = std::make_shared<LeaveBalanceEditForm>(business(), listed(), QStringLiteral("usr-hr"));
            form->totalLeaves.text.set(QString::fromLatin1(r.total));
            form->carryForward.text.set(QString::fromLatin1(r.carry));
            saved = testsupport::await(form->submit()).value_or(std::nullopt);
        }
        EXPECT_FALSE(saved.has_value());
        // Both verbs are checked whichever dialog ran, so a save sent by the wrong route would be
        // caught as well.
        EXPECT_TRUE(sent("POST").empty());
        EXPECT_TRUE(sent("PUT").empty());
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
    }
}

TEST_F(LeaveBalanceDialogs, AfterAnAddTheListIsReadAgainForTheYearAdded)
{
    signInAs("HR_MANAGER");
    // The same 2026 balance is returned for every read of the list, even after the year changes.
    // hasNext is false, so a read of the list needs only this one page.
    backend.on("GET", "/api/v1/leave-balances",
               ScriptedReply::json(200, areatest::envelope("[" + stored(0, 0) + "]", R"({"pagination":{"page":1,"hasNext":false}})")));
    backend.on("GET", "/api/v1/roles",
               ScriptedReply::json(200, areatest::envelope(R"([{"id":"usr-cashier","name":"Demo Cashier"}])",
                                                           R"({"pagination":{"page":1,"hasNext":false}})")));
    LeaveBalancePorts ports;
    // Stands in for the dialog: it puts 2027 on the form and hands back a balance with only its id
    // set. The form comes by value, so the coroutine holds its own reference to it.
    ports.openAdd = [](std::shared_ptr<LeaveBalanceAddForm> form) -> QCoro::Task<std::optional<LeaveBalance>> {
        form->year.text.set(QStringLiteral("2027")); // what the person picked
        LeaveBalance added = LeaveBalance::empty();
        added.id = QStringLiteral("lb-9");
        co_return added;
    };
    // Closes without a result; this test never opens an edit, but the port is filled all the same.
    ports.openEdit = [](std::shared_ptr<LeaveBalanceEditForm>) -> QCoro::Task<std::optional<LeaveBalance>> { co_return std::nullopt; };
    User me = User::empty();
    me.id = QStringLiteral("usr-hr");
    auto c = std::make_shared<LeaveBalanceManagementWebController>(business(), me, ports);
    testsupport::await(c->refresh());
    // Needs the controller to start on 2026, the year stored() writes; with another starting year
    // the balance would be filtered out.
    ASSERT_EQ(c->balances.rows.value().size(), 1u) << "this year's balance, the year shown first";
    // rfind with position 0 tests for a prefix, so any query after the path still counts, while
    // the staff read from /api/v1/roles does not. Each comparison adds 0 or 1 to the count.
    const auto reads = [this] {
        int n = 0;
        for (const auto& r : backend.requests())
            n += r.method == "GET" && r.target.rfind("/api/v1/leave-balances", 0) == 0;
        return n;
    };
    // Measured as a difference, so the reads made by refresh() do not matter, only those the add
    // causes.
    const int before = reads();
    testsupport::await(c->addLeaveBalance());
    EXPECT_EQ(c->yearFilter.text.value(), QStringLiteral("2027"));
    EXPECT_EQ(reads(), before + 1) << "read again once, for the year added";
    // The reply still holds the 2026 balance, so an empty list shows that the controller filters
    // what it received by the year now chosen.
    EXPECT_TRUE(c->balances.rows.value().empty()) << "the 2026 balance is not of 2027";
}

} // namespace leave_balance_test
