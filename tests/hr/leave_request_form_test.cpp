// The leave request form over the fake back end: it reads the chosen employee's balances, sends
// a request only when the type has the days it asks (half a day, of one date, asks half of one
// and is kept as one day with its half), and says what is left when it has not.
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/modules/hr/leave_balance_management/shared/controllers/leave_balance_management_web_controller.h"
#include "app/modules/hr/leave_management/shared/controllers/leave_management_web_controller.h"
#include "app/modules/hr/leave_management/web/views/leave_management_web_view.h"
#include "hr/hr_area_fixture.h"
#include "support/async.h"

#include <QtCore/QUrlQuery>
#include <QtWidgets/QWidget>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace leave_request_form_test {

using testsupport::ScriptedReply;

// Builds a form that is ready to fill in, for one employee whose balances have been read. The
// tests then set the fields as a person would, submit, and compare what the back end received with
// what was said on the screen.
class LeaveRequestForm : public hrtest::HrAreaTest {
protected:
    // With status 200 the given balances are sent in an envelope of one page. With another status
    // they are ignored and an error body is sent, which is how a row tests balances that could not
    // be read.
    std::shared_ptr<LeaveRequestFormController> form(const char* balances, int status = 200)
    {
        // The form is always made as a super admin. A test that needs another role must sign in
        // again after this call, since signing in earlier would be undone here.
        signInAs("SUPER_ADMIN");
        backend.on("GET", "/api/v1/leave-balances",
                   ScriptedReply::json(status, status == 200 ? areatest::envelope(balances, R"({"pagination":{"page":1,"hasNext":false}})")
                                                             : std::string(R"({"success":false,"message":"down"})")));
        // The back end accepts any new request, so when no POST arrives it is the form that held
        // it back.
        backend.on("POST", "/api/v1/leaves", ScriptedReply::json(200, areatest::envelope(R"({"id":"l-new","status":"PENDING"})")));
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("biz-1");
        User cashier = User::empty();
        cashier.id = QStringLiteral("u-1");
        cashier.name = QStringLiteral("Ayesha");
        auto f = std::make_shared<LeaveRequestFormController>(b, std::vector<User>{cashier});
        // The employee is chosen before the balances are read, because the read asks for those of
        // the employee in this field. The wait then makes sure that they are in place before a
        // test submits.
        f->employee.text.set(QStringLiteral("u-1"));
        testsupport::await(f->loadBalances());
        return f;
    }
};

TEST_F(LeaveRequestForm, ARequestIsSentOnlyWhenItsTypeHasTheDaysItAsks)
{
    // Casual: 5 with 1 carried, 2 used and 1 pending leave 3; the back end's own figure is not used.
    const char* casual = R"([{"id":"lb-1","employeeId":"u-1","leaveType":"CL","totalLeaves":5,"carryForwardLeaves":1,
                             "usedLeaves":2,"pendingLeaves":1,"availableLeaves":9},
                            {"id":"lb-2","employeeId":"u-1","leaveType":"SL","totalLeaves":1,"usedLeaves":1,"pendingLeaves":0}])";
    // One request as typed and what should come of it. days is compared just for a row that is
    // sent, so the refused rows carry a 0 there that says nothing about the dates.
    struct Row {
        const char* name;
        const char* balances;
        int status;
        const char* type;
        const char* start;
        const char* end;
        bool half;
        bool sent;
        int64_t days;
        const char* toast;
    };
    // From the 28th to the 30th is three days, equal to the three left, and is sent; one more day
    // is refused. A half day needs 0.5 but is sent as one day, whatever its dates. Sick leave has
    // 1 - 1 - 0 = 0 left, and a missing type or a failed read counts as 0.0 too, so both refuse.
    const Row rows[] = {
        // A saved request is said by the page's success dialog, not by a toast.
        {"half a day", casual, 200, "CL", "2026-12-28", "2026-12-28", true, true, 1, ""},
        {"half a day over four dates: one day asked, the back end judges the dates", casual, 200, "CL", "2026-12-28",
         "2026-12-31", true, true, 1, ""},
        {"three days of three left", casual, 200, "CL", "2026-12-28", "2026-12-30", false, true, 3, ""},
        {"four days of three left", casual, 200, "CL", "2026-12-28", "2026-12-31", false, false, 0,
         "Insufficient leave balance. Available: 3.0 days"},
        {"a type with none left", casual, 200, "SL", "2026-12-28", "2026-12-28", false, false, 0,
         "Insufficient leave balance. Available: 0.0 days"},
        {"a type with no balance at all", casual, 200, "UL", "2026-12-28", "2026-12-28", false, false, 0,
         "Insufficient leave balance. Available: 0.0 days"},
        {"the balances could not be read", casual, 500, "CL", "2026-12-28", "2026-12-28", false, false, 0,
         "Insufficient leave balance. Available: 0.0 days"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new form for each row, so no field or balance of the row before is left. The requests
        // are cleared afterwards because making the form has already read the balances.
        auto f = form(r.balances, r.status);
        backend.clearRequests();
        toasts.clear();
        f->leaveType.text.set(QString::fromLatin1(r.type));
        f->startDate.text.set(QString::fromLatin1(r.start));
        f->endDate.text.set(QString::fromLatin1(r.end));
        f->reason.text.set(QStringLiteral("Family wedding"));
        // A check box is held as text in the form: "true" when ticked, empty when not. The part of
        // the day is filled in just for a half day.
        f->halfDay.text.set(r.half ? QStringLiteral("true") : QString());
        if (r.half)
            f->halfDayPart.text.set(QStringLiteral("Second Half"));
        f->emergencyContact.text.set(QStringLiteral("  "));
        f->handoverNotes.text.set(QStringLiteral("Tills to Bilal"));
        // Two levels of result: the outer value says that the save ran to its end, the inner one
        // holds the saved request. A refusal is an outer value with nothing inside, so the outer
        // one has to be checked before saved is looked into.
        const std::optional<std::optional<LeaveRequest>> saved = testsupport::await(f->submit());
        ASSERT_TRUE(saved.has_value()) << "the save ended";
        EXPECT_EQ(saved->has_value(), r.sent) << toastTexts().toStdString();
        const std::vector<boost::json::object> posts = sent("POST");
        ASSERT_EQ(posts.size(), r.sent ? 1u : 0u);
        if (r.sent) {
            // to_number accepts a JSON number held as an integer or as a floating-point value, as
            // long as it is exactly a whole number that fits. The check is on the value, not on
            // how it was written.
            EXPECT_EQ(posts[0].at("leaveDays").to_number<int64_t>(), r.days);
            EXPECT_EQ(posts[0].at("isHalfDay"), r.half);
            if (r.half)
                EXPECT_EQ(posts[0].at("halfDayType"), "Second Half");
            else
                EXPECT_TRUE(posts[0].at("halfDayType").is_null());
            // at() throws when the key is missing, so the key has to be sent with a null. The two
            // spaces typed into the field must not reach the back end as a contact.
            EXPECT_TRUE(posts[0].at("emergencyContact").is_null()) << "blanks are no contact";
            EXPECT_EQ(posts[0].at("handoverNotes"), "Tills to Bilal");
        }
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
    }
}

// The sheet's body and the page of its own hand the form's group the rule for the half of the
// day; once they are gone, nothing of them keeps the form (and what it holds) alive.
TEST_F(LeaveRequestForm, ItsWidgetsKeepNothingOfTheFormOnceTheyAreGone)
{
    // The balances do not matter here. f is the test's own share of the form, and the weak pointer
    // next to it watches the form without keeping it alive.
    std::shared_ptr<LeaveRequestFormController> f = form("[]");
    const std::weak_ptr<LeaveRequestFormController> held = f;
    {
        kit::FormSetup setup;
        setup.names = QStringLiteral("leaveForm");
        fillLeaveRequestForm(setup, f);
        // The page has no parent widget, so the unique_ptr is what destroys it, at the end of this
        // block. The setup that the fields were put into is moved into the page and ends in the
        // same block.
        std::unique_ptr<QWidget> page(kit::form(std::move(setup)));
        // The rule works while the widgets stand: the half is asked only of a half day.
        for (const bool half : {true, false}) {
            // Setting the text does not have to be enough by itself: updateVisibility() applies
            // the rules again, and the field for the half then shows for "true" and hides for
            // "false".
            f->halfDay.text.set(half ? QStringLiteral("true") : QStringLiteral("false"));
            f->form.updateVisibility();
            EXPECT_EQ(f->halfDayPart.visible.value(), half);
        }
    }
    // Gives up the test's share. If the visibility rule, which the form's own group keeps, held a
    // shared pointer back to the form, the two would keep each other alive and the form would not
    // be freed here.
    f.reset();
    EXPECT_TRUE(held.expired()) << "the form outlived its widgets";
}

TEST_F(LeaveRequestForm, TheBalancesAreTheChosenEmployeesOwn)
{
    auto f = form("[]");
    // A copy: requests() hands back a list of its own that is gone at the end of the line.
    const std::string target = backend.requests().back().target;
    // The query starts after the question mark. The assertion below matters because npos + 1 is 0,
    // and substr would then take the whole target as the query.
    const size_t at = target.find('?');
    ASSERT_NE(at, std::string::npos) << target;
    EXPECT_EQ(QUrlQuery(QString::fromStdString(target.substr(at + 1))).queryItemValue(QStringLiteral("employeeId")), QStringLiteral("u-1"));
    // With nobody chosen, a new load has to leave no balances, and the days available for a type
    // are zero rather than an error.
    f->employee.text.set(QString());
    testsupport::await(f->loadBalances());
    EXPECT_TRUE(f->balances().isEmpty());
    EXPECT_EQ(f->availableFor(QStringLiteral("CL")), Decimal());
}

// The total on the form and the leaveDays in the request have to agree. With 10 days available the
// balance stops none of these rows, so the one that is not sent is refused for its dates.
TEST_F(LeaveRequestForm, TheTotalShownIsTheDaysSentAndTheCommentsGoAsItsNote)
{
    const char* plenty =
        R"([{"id":"lb-1","employeeId":"u-1","leaveType":"CL","totalLeaves":10,"usedLeaves":0,"pendingLeaves":0}])";
    // The total has two uses: it is the number expected on the form and in the POST, and a 0 means
    // that nothing may be sent.
    struct Row {
        const char* name;
        const char* start;
        const char* end;
        bool half;
        int64_t total;
    };
    // Both ends count and the year's end does not matter: 28 to 31 December is four days and 1 to
    // 3 January three more, so 7. Half a day shows as 1, and an end before the start gives 0, not
    // a negative number.
    const Row rows[] = {
        {"the same day", "2026-12-28", "2026-12-28", false, 1},
        {"a Monday to the Sunday after", "2026-12-28", "2027-01-03", false, 7},
        {"half a day", "2026-12-28", "2026-12-28", true, 1},
        {"the end a day before the start", "2026-12-29", "2026-12-28", false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto f = form(plenty);
        backend.clearRequests();
        f->leaveType.text.set(QStringLiteral("CL"));
        f->startDate.text.set(QString::fromLatin1(r.start));
        f->endDate.text.set(QString::fromLatin1(r.end));
        f->halfDay.text.set(r.half ? QStringLiteral("true") : QString());
        f->reason.text.set(QStringLiteral("Moving house"));
        f->comments.text.set(QStringLiteral("  Back on the Monday  "));
        // Read before the save, since this is the figure a person sees while filling in the form.
        EXPECT_EQ(f->totalLeaveDays(), r.total);
        const std::optional<std::optional<LeaveRequest>> saved = testsupport::await(f->submit());
        ASSERT_TRUE(saved.has_value());
        const std::vector<boost::json::object> posts = sent("POST");
        ASSERT_EQ(posts.size(), r.total > 0 ? 1u : 0u) << toastTexts().toStdString();
        if (r.total > 0) {
            EXPECT_EQ(posts[0].at("leaveDays").to_number<int64_t>(), r.total);
            // The comments field is sent under the name "note", without the spaces typed around
            // it.
            EXPECT_EQ(posts[0].at("note"), "Back on the Monday");
        }
    }
}

TEST_F(LeaveRequestForm, PickingATypeSaysWhatIsLeftOfIt)
{
    // Casual leave has 5 - 2 - 0.5 = 2.5 days left, so a pending half day must not be rounded
    // away. The text has one decimal place, also for a type without a balance, which reads 0.0.
    auto f = form(
        R"([{"id":"lb-1","employeeId":"u-1","leaveType":"CL","totalLeaves":5,"usedLeaves":2,"pendingLeaves":0.5}])");
    const std::pair<const char*, const char*> rows[] = {{"CL", "Available balance: 2.5 days"},
                                                        {"UL", "Available balance: 0.0 days"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        toasts.clear();
        f->leaveType.text.set(QString::fromLatin1(row.first));
        f->announceAvailable();
        EXPECT_EQ(toastTexts(), QString::fromLatin1(row.second));
    }
}

// The leave types offered, by the request form and the balance dialog alike: each kept by its
// configured id and shown by its name, in the configuration's order, so a request is matched
// with the balance of its type.
TEST_F(LeaveRequestForm, TheTypesAreKeptByTheirIdsAndShownByTheirNames)
{
    const std::pair<const char*, const char*> expected[] = {
        {"CL", "Casual Leave"},   {"SL", "Sick Leave"},      {"PL", "Paid Leave / Earned Leave"},
        {"UL", "Unpaid Leave"},   {"ML", "Maternity Leave"}, {"PLV", "Paternity Leave"},
        {"MLV", "Marriage Leave"}, {"CO", "Compensatory Off"}, {"HDL", "Half Day Leave"}};
    auto f = form("[]");
    auto balance = std::make_shared<LeaveBalanceAddForm>(Business::empty(BusinessConfigDefaults::builtIn()), std::vector<User>{}, 2026);
    // Runs the same checks over the field of both forms, so a type added to one list, or put in
    // another order there, fails for that form.
    for (const fw::FormField* field : {&f->leaveType, &balance->leaveType}) {
        const std::vector<fw::FormField::Choice>& offered = field->choices.value();
        // Ends the test on a different number of types, since the loop below indexes expected with
        // the positions of the offered ones.
        ASSERT_EQ(offered.size(), std::size(expected));
        for (size_t i = 0; i < offered.size(); ++i) {
            SCOPED_TRACE(expected[i].first);
            EXPECT_EQ(offered[i].value, QString::fromLatin1(expected[i].first));
            EXPECT_EQ(offered[i].label, QString::fromUtf8(expected[i].second));
        }
    }
}

// A day of the business's calendar (UTC+5 for the test business) a number of days from the
// virtual clock's today, as the form holds it.
QString businessDay(int fromToday)
{
    // The clock's moment is moved to the business's zone before its date is taken, so the day is
    // the one on the calendar there. At 09:00 UTC on 20 December it is 14:00 on the 20th, and
    // businessDay(1) gives "2026-12-21".
    return BusinessDateTime::toBusinessLocal(fw::Clock::instance().now()).date().addDays(fromToday).toString(QStringLiteral("yyyy-MM-dd"));
}

// Several rows break more than one rule at once, and the toast shows which check comes first.
// Missing fields come before the dates, so do the balance and the right to save, and a start gone
// by comes before an end that precedes the start.
TEST_F(LeaveRequestForm, TheSaveChecksComeInTheirOrderEachWithItsOwnWords)
{
    const char* casual = R"([{"id":"lb-1","employeeId":"u-1","leaveType":"CL","totalLeaves":5,"usedLeaves":0,"pendingLeaves":0}])";
    // start and end are days counted from today at the business, so -1 is yesterday. They are not
    // used in a row that sets nowUtc, which has a fixed date instead. An empty toast means that
    // the request is sent.
    struct Row {
        const char* name;
        const char* role;
        const char* type;
        int start;
        int end;
        const char* reason;
        const char* nowUtc; // the virtual clock's moment; the fixture's when empty
        const char* toast;
    };
    const char* missing = "Please input and then proceed";
    const char* past = "Start date cannot be before today's date. Please choose a valid future date.";
    const Row rows[] = {
        {"no reason", "SUPER_ADMIN", "CL", 1, 1, "", "", missing},
        {"no type, with a start gone by", "SUPER_ADMIN", "", -1, -2, "Visit", "", missing},
        {"short of days, with a start gone by", "SUPER_ADMIN", "SL", -1, -1, "Visit", "", "Insufficient leave balance. Available: 0.0 days"},
        {"no right, with a start gone by", "CASHIER", "CL", -1, -1, "Visit", "", "Operation not allowed"},
        {"a start gone by, with the end before it", "SUPER_ADMIN", "CL", -1, -3, "Visit", "", past},
        {"the end a day before the start", "SUPER_ADMIN", "CL", 2, 1, "Visit", "", "End date must after start date"},
        // 20:00 UTC on the 20th is already the 21st at the business: the 20th has gone by there,
        // whatever the device's own calendar says.
        {"yesterday at the business, today in UTC", "SUPER_ADMIN", "CL", 0, 0, "Visit", "2026-12-20T20:00:00Z", past},
        {"today at the business", "SUPER_ADMIN", "CL", 0, 0, "Visit", "", ""},
        {"start and end the same later day", "SUPER_ADMIN", "CL", 3, 3, "Visit", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Set again for every row, because a row with its own moment leaves the clock moved for
        // the next.
        clock->setNow(QDateTime::fromString(QStringLiteral("2026-12-20T09:00:00Z"), Qt::ISODate));
        auto f = form(casual);
        // Comes after form(), which signs in a super admin. Otherwise the cashier's row would be
        // saved with the wrong role.
        signInAs(r.role);
        if (*r.nowUtc)
            clock->setNow(QDateTime::fromString(QString::fromLatin1(r.nowUtc), Qt::ISODate));
        // The days as the person picks them on the calendar they see: the clock's, read at the business.
        const QString start = r.nowUtc[0] ? QStringLiteral("2026-12-20") : businessDay(r.start);
        const QString end = r.nowUtc[0] ? QStringLiteral("2026-12-20") : businessDay(r.end);
        backend.clearRequests();
        toasts.clear();
        f->leaveType.text.set(QString::fromLatin1(r.type));
        f->startDate.text.set(start);
        f->endDate.text.set(end);
        f->reason.text.set(QString::fromLatin1(r.reason));
        const std::optional<std::optional<LeaveRequest>> saved = testsupport::await(f->submit());
        ASSERT_TRUE(saved.has_value());
        // This local name hides the fixture's sent(), which is why the call below is written with
        // this->.
        const bool sent = !*r.toast; // a refusal says why; a saved request says nothing here
        EXPECT_EQ(saved->has_value(), sent);
        EXPECT_EQ(this->sent("POST").size(), sent ? 1u : 0u);
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
    }
}

// A request being changed: its person's casual leave of the 24th to the 26th, half days off,
// pending, with its approval fields and extras as the back end holds them.
LeaveRequest heldRequest(const QString& id)
{
    // The fields set here are the ones a change must show in the form or hand back unchanged, such
    // as the approvers and the creation date, which the form's fields in these tests do not cover.
    LeaveRequest l = LeaveRequest::empty();
    l.id = id;
    l.employeeId = QStringLiteral("u-1");
    l.employeeName = QStringLiteral("Ayesha");
    l.leaveType = QStringLiteral("CL");
    // 07:00 UTC is noon at the business (UTC+5).
    l.startDate = QDateTime::fromString(QStringLiteral("2026-12-24T07:00:00Z"), Qt::ISODate);
    l.endDate = QDateTime::fromString(QStringLiteral("2026-12-26T07:00:00Z"), Qt::ISODate);
    // The 24th, 25th and 26th, both ends included. This is also the pending figure in the balances
    // used with this request, so the two numbers have to be changed together.
    l.leaveDays = 3;
    l.status = LeaveStatus::Pending;
    l.reason = QStringLiteral("Family wedding");
    l.note = QStringLiteral("Back on the Monday");
    l.emergencyContact = QStringLiteral("0300 1234567");
    l.handoverNotes = QStringLiteral("Tills to Bilal");
    l.approvers = {QStringLiteral("usr-9")};
    l.createdDate = QDateTime::fromString(QStringLiteral("2026-12-18T10:00:00Z"), Qt::ISODate);
    return l;
}

TEST_F(LeaveRequestForm, AChangedRequestIsFilledFromItselfAndPutBackWithItsStateWhileANewOneIsPosted)
{
    // Casual: 5 in all, the request's own 3 days pending, so 2 left for others and 5 for it.
    const char* casual = R"([{"id":"lb-1","employeeId":"u-1","leaveType":"CL","totalLeaves":5,"usedLeaves":0,"pendingLeaves":3}])";
    // One save, new or changed, and where it should go. An empty end or status means that the
    // field is left as the form has it.
    struct Row {
        const char* name;
        bool edit;
        const char* status; // the state chosen; empty: as it was
        const char* end;
        const char* method;
        const char* path;
        const char* toast;
        const char* message;
        int64_t days;
    };
    // The new request takes the 24th and 25th, exactly the two days left. The changed one runs
    // from the 24th to the 27th, four days: more than the two left for others but within the five
    // open to it. The last row keeps its dates and its three days.
    const Row rows[] = {
        {"a new request of the two days left", false, "", "2026-12-25", "POST", "/api/v1/leaves", "",
         "New Leave information added successfully", 2},
        {"its end moved on a day, and approved", true, "APPROVED", "2026-12-27", "PUT", "/api/v1/leaves/l%2F7", "",
         "Leave information is updated successfully", 4},
        {"put under review as it stands", true, "UNDER_REVIEW", "", "PUT", "/api/v1/leaves/l%2F7", "",
         "Leave information is updated successfully", 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto f = form(casual);
        // The id "l/7" holds a slash, which must be sent as %2F. Unencoded, it would split the id
        // into two parts of the path and the PUT would not reach this reply.
        backend.on("PUT", "/api/v1/leaves/l%2F7", ScriptedReply::json(200, areatest::envelope(R"({"id":"l/7","status":"APPROVED"})")));
        if (r.edit) {
            f->edit(heldRequest(QStringLiteral("l/7")));
            // The form holds the request as it is, on the business's calendar, as the date field
            // shows a day.
            EXPECT_FALSE(f->isCreate());
            // The form shows the day first, while the tests set the year first, as in
            // "2026-12-27". The save has to read both, since the start here keeps the form's
            // format and the end may be typed in the other.
            EXPECT_EQ(f->startDate.text.value(), QStringLiteral("24-12-2026"));
            EXPECT_EQ(f->endDate.text.value(), QStringLiteral("26-12-2026"));
            EXPECT_EQ(f->leaveType.text.value(), QStringLiteral("CL"));
            EXPECT_EQ(f->status.text.value(), QStringLiteral("PENDING"));
            EXPECT_EQ(f->reason.text.value(), QStringLiteral("Family wedding"));
            EXPECT_EQ(f->comments.text.value(), QStringLiteral("Back on the Monday"));
            EXPECT_EQ(f->emergencyContact.text.value(), QStringLiteral("0300 1234567"));
            EXPECT_EQ(f->handoverNotes.text.value(), QStringLiteral("Tills to Bilal"));
            EXPECT_TRUE(f->status.visible.value());
        } else {
            // The state field is shown for a change and hidden for a new request, so edit() has to
            // switch the form over as well as fill it.
            EXPECT_FALSE(f->status.visible.value()) << "a new request has no state to choose";
            f->leaveType.text.set(QStringLiteral("CL"));
            f->startDate.text.set(QStringLiteral("2026-12-24"));
            f->reason.text.set(QStringLiteral("Family wedding"));
        }
        if (*r.end)
            f->endDate.text.set(QString::fromLatin1(r.end));
        if (*r.status)
            f->status.text.set(QString::fromLatin1(r.status));
        // The balances are read once more now that the form is filled, and the requests are
        // cleared after that, so what is counted below comes from the save.
        testsupport::await(f->loadBalances());
        backend.clearRequests();
        toasts.clear();
        const std::optional<std::optional<LeaveRequest>> saved = testsupport::await(f->submit());
        ASSERT_TRUE(saved.has_value());
        EXPECT_TRUE(saved->has_value()) << toastTexts().toStdString();
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
        EXPECT_EQ(f->savedMessage(), QString::fromLatin1(r.message));
        const auto reqs = backend.requestsTo(r.method, r.path);
        // Exactly one request to the expected address. On a failure the message gives the target
        // of the last request sent, which shows where the save went instead.
        ASSERT_EQ(reqs.size(), 1u) << (backend.requests().empty() ? std::string("nothing sent") : backend.requests().back().target);
        EXPECT_EQ(sent(r.edit ? "POST" : "PUT").size(), 0u) << "one way only";
        const boost::json::object body = boost::json::parse(reqs[0].body).as_object();
        // The id of a changed request is in the path and must not be repeated in the body; a new
        // request has none to send.
        EXPECT_FALSE(body.contains("id"));
        EXPECT_EQ(body.at("businessId"), "biz-1");
        EXPECT_EQ(body.at("leaveDays").to_number<int64_t>(), r.days);
        if (r.edit) {
            // The state goes out in the spelling the field holds, "APPROVED" or "UNDER_REVIEW",
            // not as the name that is written when a request is decided from the list.
            EXPECT_EQ(body.at("status"), r.status);
            EXPECT_EQ(body.at("createdDate"), "2026-12-18T10:00:00.000Z") << "the request keeps when it was made";
            EXPECT_EQ(body.at("approvers").as_array().size(), 1u) << "its approval fields go back as they were";
            EXPECT_EQ(body.at("emergencyContact"), "0300 1234567");
            EXPECT_EQ(body.at("note"), "Back on the Monday");
        } else {
            EXPECT_EQ(body.at("status"), "") << "a new request leaves its state to the back end";
        }
    }
}

TEST_F(LeaveRequestForm, AChangeKeepsWhatTheRequestHeldAndIsCheckedAgainstItsOwnDays)
{
    // 5 casual days in all, 3 of them pending (the request's own): the change of the request may
    // use those 3 again, another type may not.
    const char* casual = R"([{"id":"lb-1","employeeId":"u-1","leaveType":"CL","totalLeaves":5,"usedLeaves":0,"pendingLeaves":3}])";
    // An empty start or end leaves the held date in place, but the status is set in every row,
    // even to an empty text. begun swaps the held request for one that is already approved and
    // under way.
    struct Row {
        const char* name;
        bool half;
        const char* type;
        const char* start;
        const char* end;
        const char* status;
        bool begun; // approved, from the 18th to the 20th (today)
        bool sent;
        const char* toast;
    };
    const char* updated = ""; // a saved change is said by the page's success dialog, not a toast
    // The 24th to the 28th is five days, the 2 left plus the request's own 3, and passes; the 29th
    // makes six. Sick leave has no balance, and the three casual days do not help it. A start gone
    // by is accepted while it is still the held one, the 18th; moved to the 19th it is checked
    // like any other and refused.
    const Row rows[] = {
        {"five days of its own type", false, "CL", "2026-12-24", "2026-12-28", "PENDING", false, true, updated},
        {"six days of its own type", false, "CL", "2026-12-24", "2026-12-29", "PENDING", false, false,
         "Insufficient leave balance. Available: 5.0 days"},
        {"moved to a type without days", false, "SL", "2026-12-24", "2026-12-24", "PENDING", false, false,
         "Insufficient leave balance. Available: 0.0 days"},
        {"a half day stays a half day", true, "CL", "2026-12-24", "2026-12-24", "PENDING", false, true, updated},
        // Begun two days ago and approved: it is marked taken on the days it kept.
        {"taken, its start gone by but unchanged", false, "CL", "", "", "TAKEN", true, true, updated},
        {"its start moved to another day gone by", false, "CL", "2026-12-19", "", "TAKEN", true, false,
         "Start date cannot be before today's date. Please choose a valid future date."},
        {"no state", false, "CL", "", "", "", false, false, "Please input and then proceed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clock->setNow(QDateTime::fromString(QStringLiteral("2026-12-20T09:00:00Z"), Qt::ISODate));
        auto f = form(casual);
        backend.on("PUT", "/api/v1/leaves/l-7", ScriptedReply::json(200, areatest::envelope(R"({"id":"l-7"})")));
        LeaveRequest held = heldRequest(QStringLiteral("l-7"));
        // Makes the held request a consistent half day: one date, one day and its half. The row
        // then checks that the half survives a change which does not touch those fields.
        if (r.half) {
            held.isHalfDay = true;
            held.halfDayType = QStringLiteral("Second Half");
            held.endDate = held.startDate;
            held.leaveDays = 1;
        }
        // From the 18th to the 20th, with the clock on the 20th, so the start lies two days back
        // and the end is today.
        if (r.begun) {
            held.status = LeaveStatus::Approved;
            held.startDate = QDateTime::fromString(QStringLiteral("2026-12-18T07:00:00Z"), Qt::ISODate);
            held.endDate = QDateTime::fromString(QStringLiteral("2026-12-20T07:00:00Z"), Qt::ISODate);
        }
        // Fills every field from the held request, so it has to come before the row's own values
        // are set; afterwards it would overwrite them.
        f->edit(held);
        f->leaveType.text.set(QString::fromLatin1(r.type));
        if (*r.start)
            f->startDate.text.set(QString::fromLatin1(r.start));
        if (*r.end)
            f->endDate.text.set(QString::fromLatin1(r.end));
        // Set without the check for an empty text used for the dates, because the "no state" row
        // needs the field emptied to be refused.
        f->status.text.set(QString::fromLatin1(r.status));
        backend.clearRequests();
        toasts.clear();
        const std::optional<std::optional<LeaveRequest>> saved = testsupport::await(f->submit());
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->has_value(), r.sent);
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
        const std::vector<boost::json::object> puts = sent("PUT");
        ASSERT_EQ(puts.size(), r.sent ? 1u : 0u);
        if (r.sent && r.half) {
            // The kept half day is written as it was held: the flag, its half and one day,
            // although it asks half a day of the balance.
            EXPECT_EQ(puts[0].at("isHalfDay"), true);
            EXPECT_EQ(puts[0].at("halfDayType"), "Second Half");
            EXPECT_EQ(puts[0].at("leaveDays").to_number<int64_t>(), 1);
        }
    }
}

// The form's own checks let this change through, so the refusal comes from the back end. The form
// must then stay open for another try, with what was typed.
TEST_F(LeaveRequestForm, AFailedChangeKeepsTheFormAndSaysWhyNeverThatItWasUpdated)
{
    const char* casual = R"([{"id":"lb-1","employeeId":"u-1","leaveType":"CL","totalLeaves":5,"usedLeaves":0,"pendingLeaves":3}])";
    struct Row {
        const char* name;
        ScriptedReply reply;
        const char* toast;
    };
    // The two refusals are told differently. For a 409 the toast repeats the back end's own
    // message; for a 403 it shows a general text about permission, and the message in the reply is
    // not shown.
    const Row rows[] = {
        {"already decided", ScriptedReply::json(409, R"({"success":false,"message":"This leave request is already approved"})"),
         "This leave request is already approved"},
        {"not the decider's to move",
         ScriptedReply::json(403, R"({"success":false,"message":"You cannot decide your own leave request"})"),
         "You do not have permission to perform this action."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto f = form(casual);
        backend.on("PUT", "/api/v1/leaves/l-7", r.reply);
        f->edit(heldRequest(QStringLiteral("l-7")));
        // The 24th to the 27th is four days, within the five open to this request, so the balance
        // does not stop the save before it reaches the back end.
        f->endDate.text.set(QStringLiteral("2026-12-27"));
        f->status.text.set(QStringLiteral("APPROVED"));
        backend.clearRequests();
        toasts.clear();
        const std::optional<std::optional<LeaveRequest>> saved = testsupport::await(f->submit());
        ASSERT_TRUE(saved.has_value());
        EXPECT_FALSE(saved->has_value()) << "a refused change is not a saved one";
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
        EXPECT_FALSE(toastTexts().contains(QStringLiteral("updated successfully")));
        // The form keeps what was typed, and Save can be pressed again.
        EXPECT_EQ(f->endDate.text.value(), QStringLiteral("2026-12-27"));
        EXPECT_EQ(f->status.text.value(), QStringLiteral("APPROVED"));
        // The saving flag has to be cleared after a failure as well, or the form would go on
        // looking busy. It also has to stay a change: as a new request, the next Save would post a
        // second one.
        EXPECT_FALSE(f->form.saving.value());
        EXPECT_FALSE(f->isCreate());
        // The refused change was sent once and not tried again by itself.
        EXPECT_EQ(sent("PUT").size(), 1u);
    }
}

} // namespace leave_request_form_test
