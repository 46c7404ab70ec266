// The leave request form over the fake back end: it reads the chosen employee's balances, sends
// a request only when the type has the days it asks (half a day asks half of one and is kept as
// one day with its half), and says what is left when it has not.
#include "app/modules/hr/leave_management/shared/controllers/leave_management_web_controller.h"
#include "hr/hr_area_fixture.h"
#include "support/async.h"

#include <QtCore/QUrlQuery>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace leave_request_form_test {

using testsupport::ScriptedReply;

class LeaveRequestForm : public hrtest::HrAreaTest {
protected:
    std::shared_ptr<LeaveRequestFormController> form(const char* balances, int status = 200)
    {
        signInAs("SUPER_ADMIN");
        backend.on("GET", "/api/v1/leave-balances",
                   ScriptedReply::json(status, status == 200 ? areatest::envelope(balances, R"({"pagination":{"page":1,"hasNext":false}})")
                                                             : std::string(R"({"success":false,"message":"down"})")));
        backend.on("POST", "/api/v1/leaves", ScriptedReply::json(200, areatest::envelope(R"({"id":"l-new","status":"PENDING"})")));
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("biz-1");
        User cashier = User::empty();
        cashier.id = QStringLiteral("u-1");
        cashier.name = QStringLiteral("Ayesha");
        auto f = std::make_shared<LeaveRequestFormController>(b, std::vector<User>{cashier});
        f->employee.text.set(QStringLiteral("u-1"));
        testsupport::await(f->loadBalances());
        return f;
    }
};

TEST_F(LeaveRequestForm, ARequestIsSentOnlyWhenItsTypeHasTheDaysItAsks)
{
    // Casual: 5 with 1 carried, 2 used and 1 pending leave 3; the back end's own figure is not used.
    const char* casual = R"([{"id":"lb-1","employeeId":"u-1","leaveType":"Casual Leave","totalLeaves":5,"carryForwardLeaves":1,
                             "usedLeaves":2,"pendingLeaves":1,"availableLeaves":9},
                            {"id":"lb-2","employeeId":"u-1","leaveType":"Sick Leave","totalLeaves":1,"usedLeaves":1,"pendingLeaves":0}])";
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
    const Row rows[] = {
        {"half a day, whatever the dates", casual, 200, "Casual Leave", "2026-12-28", "2026-12-31", true, true, 1, "Leave request submitted"},
        {"three days of three left", casual, 200, "Casual Leave", "2026-12-28", "2026-12-30", false, true, 3, "Leave request submitted"},
        {"four days of three left", casual, 200, "Casual Leave", "2026-12-28", "2026-12-31", false, false, 0,
         "Insufficient leave balance. Available: 3.0 days"},
        {"a type with none left", casual, 200, "Sick Leave", "2026-12-28", "2026-12-28", false, false, 0,
         "Insufficient leave balance. Available: 0.0 days"},
        {"a type with no balance at all", casual, 200, "Unpaid Leave", "2026-12-28", "2026-12-28", false, false, 0,
         "Insufficient leave balance. Available: 0.0 days"},
        {"the balances could not be read", casual, 500, "Casual Leave", "2026-12-28", "2026-12-28", false, false, 0,
         "Insufficient leave balance. Available: 0.0 days"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto f = form(r.balances, r.status);
        backend.clearRequests();
        toasts.clear();
        f->leaveType.text.set(QString::fromLatin1(r.type));
        f->startDate.text.set(QString::fromLatin1(r.start));
        f->endDate.text.set(QString::fromLatin1(r.end));
        f->reason.text.set(QStringLiteral("Family wedding"));
        f->halfDay.text.set(r.half ? QStringLiteral("true") : QString());
        if (r.half)
            f->halfDayPart.text.set(QStringLiteral("Second Half"));
        f->emergencyContact.text.set(QStringLiteral("  "));
        f->handoverNotes.text.set(QStringLiteral("Tills to Bilal"));
        const std::optional<std::optional<LeaveRequest>> saved = testsupport::await(f->submit());
        ASSERT_TRUE(saved.has_value()) << "the save ended";
        EXPECT_EQ(saved->has_value(), r.sent) << toastTexts().toStdString();
        const std::vector<boost::json::object> posts = sent("POST");
        ASSERT_EQ(posts.size(), r.sent ? 1u : 0u);
        if (r.sent) {
            EXPECT_EQ(posts[0].at("leaveDays").to_number<int64_t>(), r.days);
            EXPECT_EQ(posts[0].at("isHalfDay"), r.half);
            if (r.half)
                EXPECT_EQ(posts[0].at("halfDayType"), "Second Half");
            else
                EXPECT_TRUE(posts[0].at("halfDayType").is_null());
            EXPECT_TRUE(posts[0].at("emergencyContact").is_null()) << "blanks are no contact";
            EXPECT_EQ(posts[0].at("handoverNotes"), "Tills to Bilal");
        }
        EXPECT_EQ(toastTexts(), QString::fromLatin1(r.toast));
    }
}

TEST_F(LeaveRequestForm, TheBalancesAreTheChosenEmployeesOwn)
{
    auto f = form("[]");
    const std::string& target = backend.requests().back().target;
    const size_t at = target.find('?');
    ASSERT_NE(at, std::string::npos) << target;
    EXPECT_EQ(QUrlQuery(QString::fromStdString(target.substr(at + 1))).queryItemValue(QStringLiteral("employeeId")), QStringLiteral("u-1"));
    f->employee.text.set(QString());
    testsupport::await(f->loadBalances());
    EXPECT_TRUE(f->balances().isEmpty());
    EXPECT_EQ(f->availableFor(QStringLiteral("Casual Leave")), Decimal());
}

TEST_F(LeaveRequestForm, TheTotalShownIsTheDaysSentAndTheCommentsGoAsItsNote)
{
    const char* plenty =
        R"([{"id":"lb-1","employeeId":"u-1","leaveType":"Casual Leave","totalLeaves":10,"usedLeaves":0,"pendingLeaves":0}])";
    struct Row {
        const char* name;
        const char* start;
        const char* end;
        bool half;
        int64_t total;
    };
    const Row rows[] = {
        {"the same day", "2026-12-28", "2026-12-28", false, 1},
        {"a Monday to the Sunday after", "2026-12-28", "2027-01-03", false, 7},
        {"half a day over three dates", "2026-12-28", "2026-12-30", true, 1},
        {"the end a day before the start", "2026-12-29", "2026-12-28", false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto f = form(plenty);
        backend.clearRequests();
        f->leaveType.text.set(QStringLiteral("Casual Leave"));
        f->startDate.text.set(QString::fromLatin1(r.start));
        f->endDate.text.set(QString::fromLatin1(r.end));
        f->halfDay.text.set(r.half ? QStringLiteral("true") : QString());
        f->reason.text.set(QStringLiteral("Moving house"));
        f->comments.text.set(QStringLiteral("  Back on the Monday  "));
        EXPECT_EQ(f->totalLeaveDays(), r.total);
        const std::optional<std::optional<LeaveRequest>> saved = testsupport::await(f->submit());
        ASSERT_TRUE(saved.has_value());
        const std::vector<boost::json::object> posts = sent("POST");
        ASSERT_EQ(posts.size(), r.total > 0 ? 1u : 0u) << toastTexts().toStdString();
        if (r.total > 0) {
            EXPECT_EQ(posts[0].at("leaveDays").to_number<int64_t>(), r.total);
            EXPECT_EQ(posts[0].at("note"), "Back on the Monday");
        }
    }
}

TEST_F(LeaveRequestForm, PickingATypeSaysWhatIsLeftOfIt)
{
    auto f = form(
        R"([{"id":"lb-1","employeeId":"u-1","leaveType":"Casual Leave","totalLeaves":5,"usedLeaves":2,"pendingLeaves":0.5}])");
    const std::pair<const char*, const char*> rows[] = {{"Casual Leave", "Available balance: 2.5 days"},
                                                        {"Unpaid Leave", "Available balance: 0.0 days"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        toasts.clear();
        f->leaveType.text.set(QString::fromLatin1(row.first));
        f->announceAvailable();
        EXPECT_EQ(toastTexts(), QString::fromLatin1(row.second));
    }
}

} // namespace leave_request_form_test
