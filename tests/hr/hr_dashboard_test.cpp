// The desktop HR dashboard over the fake back end: the one summary request for the whole
// business, its figures taken as sent (the first ten recent days, every pending request, the
// leave decisions in their fixed order), and a failed load that keeps the figures and says why.
#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_web_controller.h"
#include "hr/hr_area_fixture.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace hr_dashboard_test {

using testsupport::ScriptedReply;

// Builds the reply body of one summary, with `recent` attendance days and `pending` waiting
// requests; the other figures are fixed. The ids count up from zero, so summary(25, 12) holds a0
// to a24 and l0 to l11, and a test can tell which rows were kept and in what order.
std::string summary(int recent, int pending)
{
    boost::json::array days;
    for (int i = 0; i < recent; ++i)
        days.push_back(boost::json::object{{"id", "a" + std::to_string(i)}, {"employeeName", "E" + std::to_string(i)},
                                           {"attendanceDate", "20261220"}});
    boost::json::array waiting;
    for (int i = 0; i < pending; ++i)
        waiting.push_back(boost::json::object{{"id", "l" + std::to_string(i)}, {"employeeName", "P"}, {"leaveDays", 2},
                                              {"leaveType", "Casual Leave"}, {"status", "PENDING"}});
    // The pending figure comes from the same parameter as the pending rows, so the count and the
    // list agree whatever a test asks for.
    boost::json::object s{
        {"attendanceStats", {{"present", 4}, {"absent", 1}, {"onLeave", 2}, {"late", 3}, {"overtimeHours", 6}}},
        {"leaveStats", {{"pending", pending}, {"approved", 5}, {"rejected", 1}}},
        {"payrollStats", {{"totalThisMonth", 2}, {"totalAmountThisMonth", 76750}}},
        {"employeeCount", 6},
        {"attendanceChartData", boost::json::array{{{"title", "19/12"}, {"value", 3}}, {{"title", "20/12"}, {"value", 4}}}},
        {"recentAttendance", days},
        {"pendingLeaves", waiting},
    };
    return boost::json::serialize(s);
}

class HrDashboard : public hrtest::HrAreaTest {
protected:
    // Only the id is set on the business. The default suits the ordinary tests; the last check
    // passes blanks to stand for no business.
    std::shared_ptr<HrDashboardWebController> controller(const char* businessId = "biz-1")
    {
        Business b;
        b.id = QString::fromLatin1(businessId);
        return std::make_shared<HrDashboardWebController>(b);
    }
};

TEST_F(HrDashboard, TheFiguresAreTheSummarysForTheWholeBusiness)
{
    // Both lists are longer than ten on purpose: the 25 days must come out as 10, while the 12
    // pending requests must all stay, so a limit put on the wrong list shows.
    backend.on("GET", "/api/v1/hr/dashboard-summary", ScriptedReply::json(200, areatest::envelope(summary(25, 12))));
    auto c = controller();
    testsupport::await(c->loadDashboardData());
    const auto asked = backend.requests();
    // Stops the test here if the count is off, since asked[0] is read next.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].target.find("businessId=biz-1"), std::string::npos);
    EXPECT_EQ(asked[0].target.find("employeeId"), std::string::npos) << "the whole business, nobody in particular";
    struct Figure {
        const char* name;
        int64_t got;
        int64_t want;
    };
    // EXPECT rather than ASSERT lets one run report each wrong figure by name. The cast on the
    // trend points allows for an unsigned size, which braces would refuse as a narrowing
    // conversion.
    for (const Figure& f : {Figure{"employees", c->totalEmployees.value(), 6}, Figure{"present", c->presentToday.value(), 4},
                            Figure{"absent", c->absentToday.value(), 1}, Figure{"on leave", c->onLeaveToday.value(), 2},
                            Figure{"late", c->lateThisMonth.value(), 3}, Figure{"pending", c->pendingLeaveCount.value(), 12},
                            Figure{"payrolls", c->payrollsThisMonth.value(), 2},
                            Figure{"recent shown", c->recentAttendances().size(), 10},
                            Figure{"pending listed", c->pendingLeaveRequests().size(), 12},
                            Figure{"trend points", int64_t(c->attendanceTrendPoints().size()), 2}})
        EXPECT_EQ(f.got, f.want) << f.name;
    EXPECT_EQ(c->totalPayrollAmount.value(), Decimal::fromInt(76750));
    EXPECT_EQ(c->recentAttendances().front().employeeName, QStringLiteral("E0")) << "the first ten, in the order sent";
    EXPECT_EQ(c->recentAttendances().back().employeeName, QStringLiteral("E9"));
    // The summary sends pending, approved, rejected; the points come as approved (5), pending,
    // rejected (1), so their order is the controller's own.
    ASSERT_EQ(c->leaveStatusPoints().size(), 3u);
    EXPECT_EQ(c->leaveStatusPoints()[0].title, QStringLiteral("Approved"));
    EXPECT_EQ(c->leaveStatusPoints()[0].value, 5.0);
    EXPECT_EQ(c->leaveStatusPoints()[1].title, QStringLiteral("Pending"));
    EXPECT_EQ(c->leaveStatusPoints()[2].value, 1.0);
    EXPECT_FALSE(c->isLoading.value());
    EXPECT_TRUE(c->failure.value().isEmpty());
}

TEST_F(HrDashboard, AFailedLoadKeepsTheFiguresAndSaysWhy)
{
    // The replies are handed out in this order, one a load: a good summary, a refusal, then a 200
    // whose employeeCount is text where a number belongs.
    backend.onSequence("GET", "/api/v1/hr/dashboard-summary",
                       {ScriptedReply::json(200, areatest::envelope(summary(1, 1))),
                        ScriptedReply::json(403, areatest::refusal("TASK_NOT_ALLOWED", "Operation not allowed")),
                        ScriptedReply::json(200, areatest::envelope("{\"employeeCount\":\"six\"}"))});
    auto c = controller();
    testsupport::await(c->loadDashboardData());
    // The first load must have brought the 6. Without it, the later checks that the figures stay
    // would compare against nothing loaded.
    ASSERT_EQ(c->totalEmployees.value(), 6);
    // Read after the good load, so the loop can show that a failed load does not raise the
    // counter.
    const int loads = c->loads.value();
    // The labels follow the order of the scripted replies; nothing else ties them together, so a
    // change to one needs the same change to the other.
    for (const char* why : {"refused", "unreadable"}) {
        SCOPED_TRACE(why);
        // Emptied on each pass, so the toast found below belongs to this failure and not to the
        // one before.
        toasts.clear();
        testsupport::await(c->loadDashboardData());
        EXPECT_EQ(c->totalEmployees.value(), 6) << "the figures shown stay";
        EXPECT_EQ(c->loads.value(), loads);
        EXPECT_FALSE(c->failure.value().isEmpty());
        EXPECT_FALSE(toastTexts().isEmpty());
        EXPECT_FALSE(c->isLoading.value());
    }
    // No business: nothing is asked.
    backend.clearRequests();
    // An id of two blanks counts as no business at all. The earlier requests were cleared just
    // above, so an empty record proves that this load sent nothing.
    auto none = controller("  ");
    testsupport::await(none->loadDashboardData());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(none->totalEmployees.value(), 0);
}

} // namespace hr_dashboard_test
