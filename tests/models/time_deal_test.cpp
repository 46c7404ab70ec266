#include "app/models/time_deal_schedule.h"
#include "framework/clock.h"
#include "app/models/product.h"
#include "model_test_util.h"
#include "support/device_zone.h"
#include "support/virtual_clock.h"

using namespace modeltest;

namespace {

// The business's clock in these tests: Karachi, UTC+5 all year.
const QTimeZone kKarachi(5 * 3600);

QDateTime local(int y, int m, int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), kKarachi);
}

QDateTime utc(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

TimeDealSchedule marchSaturdayNight()
{
    return TimeDealSchedule::fromMap(obj(R"({"startDate": "2025-03-01", "endDate": "2025-03-31",
        "days": [{"day": "saturday", "enabled": true, "fromTime": "22:00", "toTime": "02:00"},
                 {"day": "monday", "enabled": true, "fromTime": "22:00", "toTime": "02:00"}]})"));
}

TEST(TimeDealSchedule, ReadingNormalisesToSevenWindows)
{
    const auto s =
        TimeDealSchedule::fromMap(obj(R"({"days": [{"day": "friday", "enabled": true, "fromTime": "9:5", "toTime": "23:59"}]})"));
    ASSERT_EQ(s.days.size(), 7u);
    EXPECT_EQ(s.days[0].day, "monday");
    EXPECT_EQ(s.days[4].fromTime, "09:05");
    EXPECT_TRUE(s.days[4].enabled);
    EXPECT_EQ(s.enabledDayWindows().size(), 1u);
    EXPECT_EQ(s.days[0].fromTime, "10:00");

    struct Case {
        const char* json;
        const char* day;
        bool enabled;
        const char* from;
    };
    const Case windows[] = {
        {R"({"dayOfWeek": "SUNDAY"})", "sunday", false, "10:00"},
        {R"({"day": " monday", "enabled": "true"})", "monday", false, "10:00"},
        {R"({"day": "funday", "enabled": true})", "monday", true, "10:00"},
        {R"({"fromTime": "24:00"})", "monday", false, "00:00"},
        {R"({"fromTime": ""})", "monday", false, "00:00"},
        {R"({"fromTime": "09:30:45"})", "monday", false, "09:30"},
    };
    for (const auto& c : windows) {
        const auto w = TimeDealDayWindow::fromMap(obj(c.json));
        EXPECT_EQ(w.day, c.day) << c.json;
        EXPECT_EQ(w.enabled, c.enabled) << c.json;
        EXPECT_EQ(w.fromTime, c.from) << c.json;
    }
    // The last entry of a day wins, also a non-map entry (a disabled Monday).
    const auto twice = TimeDealSchedule::fromMap(obj(R"({"days": [{"day": "monday", "enabled": true}, 5]})"));
    EXPECT_FALSE(twice.days[0].enabled);
}

TEST(TimeDealScheduleValidator, WindowsRunPastMidnightWithinTheRange)
{
    const auto s = marchSaturdayNight();
    struct Case {
        QDateTime at;
        bool active;
    };
    const Case cases[] = {
        {local(2025, 3, 1, 23, 30), true},   // Saturday evening
        {local(2025, 3, 2, 1, 59), true},    // Sunday, spill of Saturday
        {local(2025, 3, 2, 2, 0, 59), true}, // the end minute counts
        {local(2025, 3, 2, 2, 1), false},    {local(2025, 3, 1, 21, 59), false},
        {local(2025, 3, 31, 23, 0), true},  // Monday 31 March
        {local(2025, 4, 1, 1, 0), false},   // spill into a day outside the range
        {local(2025, 2, 28, 23, 0), false}, // before the range
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeDealScheduleValidator::isScheduleActive(s, c.at, kKarachi), c.active) << c.at.toString().toStdString();

    fw::ScopedVirtualClock clock;
    clock->setNow(local(2025, 3, 2, 1, 0).toUTC());
    EXPECT_EQ(s.activeWindowEndTimeLabel(kKarachi).value_or("none"), "02:00");
    clock->setNow(local(2025, 3, 2, 12, 0).toUTC());
    EXPECT_FALSE(s.activeWindowEndTimeLabel(kKarachi).has_value());
}

// A deal runs on the business's hours whatever zone the device is set to: a till in Los Angeles
// selling for a Karachi restaurant offers its evening deal during Karachi's evening.
TEST(TimeDealScheduleValidator, JudgedOnTheBusinessClockNotTheDevices)
{
    testsupport::DeviceZone device("America/Los_Angeles");
    const auto s = TimeDealSchedule::fromMap(obj(R"({"startDate": "2025-03-01", "endDate": "2025-03-01",
        "days": [{"day": "friday", "enabled": true, "fromTime": "18:00", "toTime": "22:00"},
                 {"day": "saturday", "enabled": true, "fromTime": "18:00", "toTime": "22:00"},
                 {"day": "sunday", "enabled": true, "fromTime": "00:00", "toTime": "03:00"}]})"));
    struct Case {
        QDateTime at;
        bool active;
        const char* why;
    };
    const Case cases[] = {
        {utc(2025, 3, 1, 15, 30), true, "20:30 Saturday in Karachi, 07:30 in Los Angeles"},
        {utc(2025, 3, 1, 2, 30), false, "07:30 Saturday in Karachi, 18:30 Friday (in its window) in Los Angeles"},
        {utc(2025, 3, 1, 20, 30), false, "01:30 Sunday in Karachi, a day past the range"},
        {utc(2025, 2, 28, 14, 0), false, "19:00 Friday in Karachi, a day before the range"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeDealScheduleValidator::isScheduleActive(s, c.at, kKarachi), c.active) << c.why;
    EXPECT_EQ(TimeDealScheduleValidator::dayKeyForDateTime(utc(2025, 3, 1, 20, 30), kKarachi), "sunday");

    // The till's pill and the catalogue's rule read the installed clock on the same zone.
    Product deal;
    deal.isTimeDealProduct = true;
    deal.isCurrentlyAvailable = true;
    deal.timeDealSchedule = s;
    fw::ScopedVirtualClock clock;
    clock->setNow(utc(2025, 3, 1, 15, 30));
    EXPECT_TRUE(deal.isSellableInCatalogNow(kKarachi));
    EXPECT_EQ(deal.posCatalogTypePillLabel(kKarachi).value_or("none"), "Time Deal \u00B7 ends 22:00");
    clock->setNow(utc(2025, 3, 1, 2, 30));
    EXPECT_FALSE(deal.isSellableInCatalogNow(kKarachi));
    EXPECT_EQ(deal.posCatalogTypePillLabel(kKarachi).value_or("none"), "Time Deal");
}

TEST(TimeDealScheduleValidator, ValidationMessages)
{
    auto schedule = [](const char* start, const char* end) {
        auto s = TimeDealSchedule::empty();
        s.startDate = start;
        s.endDate = end;
        s.days[2].enabled = true; // Wednesday 10:00-18:00
        return s;
    };
    EXPECT_EQ(TimeDealScheduleValidator::validate(schedule("2025-5-1", "2025-05-02")).value_or(""),
              "Please select a valid start date (YYYY-MM-DD).");
    EXPECT_EQ(TimeDealScheduleValidator::validate(schedule("2025-03-10", "2025-03-09")).value_or(""),
              "End date must be on or after start date.");
    EXPECT_FALSE(TimeDealScheduleValidator::validate(schedule("2025-03-10", "2025-03-10")).has_value());
    auto none = schedule("2025-03-01", "2025-03-02");
    none.days[2].enabled = false;
    EXPECT_EQ(TimeDealScheduleValidator::validate(none).value_or(""), "Enable at least one day for the time deal.");
    auto bad = schedule("2025-03-01", "2025-03-02");
    bad.days[2].fromTime = "7:60";
    EXPECT_EQ(TimeDealScheduleValidator::validate(bad).value_or(""), "Set valid from/to times for Wednesday.");
    auto same = schedule("2025-03-01", "2025-03-02");
    same.days[2].toTime = "10:00";
    EXPECT_EQ(TimeDealScheduleValidator::validate(same).value_or(""), "From and to time cannot be the same for Wednesday.");
    EXPECT_FALSE(TimeDealScheduleValidator::isScheduleActive(same, local(2025, 3, 5, 10, 0), kKarachi));
    EXPECT_EQ(TimeDealScheduleValidator::parseDate("2025-02-30"), QDate(2025, 3, 2));
}

TEST(TimeDealSchedule, Labels)
{
    EXPECT_EQ(TimeDealDayWindow::formatTimeForDisplay("13:05"), "01:05 PM");
    EXPECT_EQ(TimeDealDayWindow::formatTimeForDisplay("00:00"), "12:00 AM");
    EXPECT_EQ(TimeDealDayWindow::formatTimeForDisplay("12:30"), "12:30 PM");
    EXPECT_EQ(TimeDealDayWindow::formatTimeForDisplay(" x "), "x");
    auto s = TimeDealSchedule::empty();
    s.startDate = s.endDate = "2025-03-01";
    EXPECT_EQ(s.displayDateRangeLabel(), "01-03-2025");
    s.endDate = "";
    EXPECT_EQ(s.displayDateRangeLabel(), "");
    s.days[0] = {"monday", true, "10:00", "22:00"};
    s.days[4] = {"friday", true, "10:00", "22:00"};
    EXPECT_EQ(s.displaySharedHoursLabel(), QString::fromUtf8("10:00 AM \u2013 10:00 PM"));
    s.days[4].toTime = "23:00";
    EXPECT_EQ(s.displaySharedHoursLabel(), "");
    const auto groups = s.hoursGroupedByDayLabels();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].first, QString::fromUtf8("10:00 AM \u2013 11:00 PM"));
    EXPECT_EQ(groups[1].second, QStringList{"Friday"});
}

} // namespace
