// The days a leave request asks for: calendar days from the first to the last, both included,
// whatever the clocks do in between, and none for a request that ends before it begins.
#include "app/modules/hr/leave_management/shared/controllers/leave_management_web_controller.h"

#include <gtest/gtest.h>

namespace leave_days_test {

TEST(LeaveDays, CalendarDaysBothEndsIncluded)
{
    struct Row {
        const char* name;
        QDate first;
        QDate last;
        int64_t days;
    };
    const Row rows[] = {
        {"one day", QDate(2026, 12, 21), QDate(2026, 12, 21), 1},
        {"three days", QDate(2026, 12, 21), QDate(2026, 12, 23), 3},
        {"over the year's end", QDate(2026, 12, 30), QDate(2027, 1, 2), 4},
        {"over a leap day", QDate(2028, 2, 28), QDate(2028, 3, 1), 3},
        {"over a daylight-saving night elsewhere", QDate(2026, 3, 28), QDate(2026, 3, 30), 3},
        {"the end before the start", QDate(2026, 12, 23), QDate(2026, 12, 21), 0},
        {"no end", QDate(2026, 12, 23), QDate(), 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(LeaveRequestFormController::leaveDays(r.first, r.last), r.days) << r.name;
}

} // namespace leave_days_test
