#include "app/core/session/session_view.h"
#include "app/core/utils/staff_attendance_status.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

struct FakeAttendanceApi final : AttendanceListSource {
    std::optional<std::vector<Attendance>> answer; // nothing: the call fails
    bool throws = false;
    std::vector<AttendanceQuery> queries;

    QCoro::Task<std::optional<std::vector<Attendance>>> listAttendance(AttendanceQuery query) override
    {
        queries.push_back(query);
        if (throws)
            throw std::runtime_error("socket closed");
        // A copy: co_return of a named object may move from it.
        std::optional<std::vector<Attendance>> copy = answer;
        co_return copy;
    }
};

struct FakeSignedIn final : SignedInLookup {
    QCoro::Task<bool> isSignedIn(QString userId) override { co_return userId == QLatin1String("rider1"); }
};

Attendance record(const char* day, std::optional<QDateTime> in, std::optional<QDateTime> out = std::nullopt)
{
    Attendance a;
    a.attendanceDate = QString::fromLatin1(day);
    a.checkIn = in;
    a.checkOut = out;
    return a;
}

// A session with a default business (or none), a fake attendance API and signed-in look-up, and
// the clock at 5 March 2026, 00:00:30 local time.
class AttendanceStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock->setNow(QDateTime(QDate(2026, 3, 5), QTime(0, 0, 30), Qt::UTC)); // 05:00 on the business's clock
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral(" biz1 ");
        session->business = b;
        session->user = User::empty();
        auto& registry = fw::Registry::instance();
        registry.put<AttendanceListSource>(api);
        registry.put<SignedInLookup>(std::make_shared<FakeSignedIn>());
    }

    UserAssignmentStatus statusOf(const char* userId)
    {
        return testsupport::await(UserAssignmentStatusUtil::getAssignmentStatus(QString::fromLatin1(userId))).value();
    }

    fw::ScopedVirtualClock clock;
    std::shared_ptr<FakeAttendanceApi> api = std::make_shared<FakeAttendanceApi>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
};

// 02:05 PM on the business's clock (UTC+5 for a business of no known country), whatever zone the
// device keeps.
const QDateTime kNineOhFive(QDate(2026, 3, 5), QTime(9, 5), Qt::UTC);

} // namespace

TEST_F(AttendanceStatusTest, StatusFromTodaysRecord)
{
    struct Case {
        const char* name;
        std::optional<std::vector<Attendance>> answer;
        UserAssignmentStatus expected;
    };
    const Case cases[] = {
        {"checked in, not out", std::vector{record("20260305", kNineOhFive)}, {true, true, QStringLiteral("02:05 PM")}},
        {"checked out", std::vector{record("20260305", kNineOhFive, kNineOhFive.addSecs(3600))}, {true, false, {}}},
        {"first record of the day wins",
         std::vector{record("20260304", std::nullopt), record("20260305", kNineOhFive.addSecs(7 * 3600))},
         {true, true, QStringLiteral("09:05 PM")}},
        {"only yesterday's record answers: the first is used",
         std::vector{record("20260304", kNineOhFive)},
         {true, true, QStringLiteral("02:05 PM")}},
        {"no records", std::vector<Attendance>{}, {true, false, {}}},
        {"failed call", std::nullopt, {true, false, {}}},
    };
    for (const auto& c : cases) {
        api->answer = c.answer;
        api->queries.clear();
        EXPECT_EQ(statusOf("rider1"), c.expected) << c.name;
        ASSERT_EQ(api->queries.size(), 2u) << c.name;
        EXPECT_EQ(api->queries[0].businessId, QStringLiteral("biz1"));
        EXPECT_EQ(api->queries[0].employeeId, QStringLiteral("rider1"));
        EXPECT_EQ(api->queries[0].attendanceDate, QStringLiteral("20260305"));
        EXPECT_EQ(api->queries[0].maxPages, 2);
        EXPECT_EQ(api->queries[0].maxRecords, 50);
    }
}

TEST_F(AttendanceStatusTest, WithoutQueries)
{
    api->answer = std::vector{record("20260305", kNineOhFive)};
    // An empty id: the empty status, nothing asked.
    EXPECT_EQ(statusOf(""), UserAssignmentStatus{});
    EXPECT_TRUE(api->queries.empty());

    // No default business and no home business: nobody is checked in, nothing asked.
    session->business.reset();
    EXPECT_EQ(statusOf("someone"), (UserAssignmentStatus{false, false, {}}));
    EXPECT_TRUE(api->queries.empty());

    // The home business of the signed-in user stands in for a missing default business.
    session->user->defaultBusinessId = QStringLiteral(" home1 ");
    EXPECT_TRUE(testsupport::await(RiderAttendanceUtil::isRiderCheckedIn(QStringLiteral("someone"))).value());
    ASSERT_EQ(api->queries.size(), 1u);
    EXPECT_EQ(api->queries[0].businessId, QStringLiteral("home1"));
}

TEST_F(AttendanceStatusTest, DayKeyMovesAtTheBusinessMidnightAndErrorsReadAsNotCheckedIn)
{
    api->answer = std::vector{record("20260305", kNineOhFive)};
    // 23:59:59 on the business's clock (UTC+5 for a business of no known country), whatever
    // zone the device keeps: the key is the business's day, as the attendance records keep it.
    clock->setNow(QDateTime(QDate(2026, 3, 4), QTime(18, 59, 59), Qt::UTC));
    EXPECT_EQ(RiderAttendanceUtil::todayKey(), QStringLiteral("20260304"));
    clock->advance(std::chrono::seconds(2));
    EXPECT_EQ(RiderAttendanceUtil::todayKey(), QStringLiteral("20260305"));
    // A business naming its zone (Dubai, UTC+4) keeps that zone's day and hours.
    session->business->timezone = QStringLiteral("Asia/Dubai");
    EXPECT_EQ(RiderAttendanceUtil::todayKey(), QStringLiteral("20260304"));
    EXPECT_EQ(RiderAttendanceUtil::checkInTimeText(record("20260305", kNineOhFive)), QStringLiteral("01:05 PM"));
    clock->advance(std::chrono::hours(1));
    EXPECT_EQ(RiderAttendanceUtil::todayKey(), QStringLiteral("20260305"));
    session->business->timezone.clear();

    api->throws = true;
    EXPECT_FALSE(testsupport::await(RiderAttendanceUtil::isRiderCheckedIn(QStringLiteral("rider1"))).value());
    EXPECT_EQ(testsupport::await(RiderAttendanceUtil::getCheckInTimeString(QStringLiteral("rider1"))).value(), QString());
}
