// The business's clock on a device far from it: the machine runs in Honolulu (UTC-10) or Tokyo
// (UTC+9) while the business keeps UTC+5, and the clock stands at moments whose business day is
// neither the device's day nor the UTC one. Every step that shows, picks or bounds a day gives the
// same answer on every device.
#include "app/core/compute/order_workflow_listing_compute.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/report_period.h"
#include "framework/clock.h"
#include "support/device_zone.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

namespace business_clock_cases {
namespace {

// The zone is spelled out as UTC, so a value built here means the same moment whatever zone the
// device is set to. That also holds for kMoments, a namespace-level table built outside any device
// zone a test puts in place.
QDateTime instant(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// The registered session holds a business known by its country alone, and the virtual clock
// replaces the real time. The tests then vary only the device's zone, so a result that changes
// with it shows that the device's own clock leaked in.
class BusinessClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.addressInfo.countryCode = QStringLiteral("PK");
        session->business = b;
    }
    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    fw::ScopedVirtualClock clock;
};

struct Moment {
    const char* what;
    QDateTime at; // UTC
    QDate day;    // on the business's clock
    const char* shown;
};

// The day and text are written out by hand, not derived with the code under test. Adding five
// hours to 18:59:59 UTC gives 23:59:59 on the same day; one second later the business is already
// in February while UTC stays on 31 January until its own midnight.
const Moment kMoments[] = {
    {"a second before the business's midnight", instant(2026, 1, 31, 18, 59, 59), QDate(2026, 1, 31), "31 Jan 2026, 11:59 PM"},
    {"the business's midnight", instant(2026, 1, 31, 19, 0), QDate(2026, 2, 1), "01 Feb 2026, 12:00 AM"},
    {"half past one at night, still the day before in UTC", instant(2026, 1, 31, 20, 30), QDate(2026, 2, 1),
     "01 Feb 2026, 01:30 AM"},
    {"a new year that UTC has not reached", instant(2026, 12, 31, 19, 30), QDate(2027, 1, 1), "01 Jan 2027, 12:30 AM"},
    {"noon", instant(2026, 7, 15, 7, 0), QDate(2026, 7, 15), "15 Jul 2026, 12:00 PM"},
};

TEST_F(BusinessClock, EveryDeviceReadsTheSameBusinessDayAndTime)
{
    // "HST10" follows the POSIX sign rule, where the number counts hours west of UTC, so it means
    // UTC-10 and not UTC+10.
    for (const char* device : {"HST10", "Asia/Tokyo", "UTC0"}) {
        const testsupport::DeviceZone zone(device);
        for (const Moment& m : kMoments) {
            SCOPED_TRACE(std::string(device) + ": " + m.what);
            // today(), now() and currentTime() take no moment and read this clock, so it has to be
            // set before them for every row. The calls that are given m.at do not need it.
            clock->setNow(m.at);
            EXPECT_EQ(BusinessDateTime::dateOf(m.at), m.day);
            EXPECT_EQ(BusinessDateTime::today(), m.day);
            EXPECT_EQ(BusinessDateTime::now().date(), m.day);
            // Five hours are added to the UTC moment and only the time is kept: 20:30 becomes
            // 01:30, and the date that rolled over is dropped.
            EXPECT_EQ(BusinessDateTime::currentTime(), m.at.addSecs(5 * 3600).time());
            EXPECT_EQ(BusinessDateTime::formatQt(m.at, QStringLiteral("dd MMM yyyy, hh:mm AP")), QString::fromUtf8(m.shown));
            // This call writes the AM/PM marker as "aa" where formatQt takes "AP"; both patterns
            // must give the same text.
            EXPECT_EQ(BusinessDateTime::formatDateTime(m.at, QStringLiteral("dd MMM yyyy, hh:mm aa")),
                      QString::fromUtf8(m.shown));
            // The zone the period steps take is the same clock.
            EXPECT_EQ(report_period::dateIn(m.at, BusinessDateTime::zone()), m.day);
            // The day's bounds hold the moment, and the wall clock read back names it again.
            const auto [start, end] = BusinessDateTime::dayBoundsUtc(m.day, m.day);
            EXPECT_LE(start, m.at);
            EXPECT_GE(end, m.at);
            // Both bounds belong to the day, so the span is 86,400,000 ms less one. Were the end
            // the next midnight itself, that moment would count in two days.
            EXPECT_EQ(start.msecsTo(end), 24 * 3600 * 1000 - 1);
            EXPECT_EQ(BusinessDateTime::toUtcMoment(BusinessDateTime::toBusinessLocal(m.at)), m.at);
            EXPECT_EQ(BusinessDateTime::fromBusinessLocal(m.day, BusinessDateTime::toBusinessLocal(m.at).time()), m.at);
        }
    }
}

TEST_F(BusinessClock, APickedDayAndHourNameOneMomentOnEveryDevice)
{
    for (const char* device : {"HST10", "Asia/Tokyo"}) {
        SCOPED_TRACE(device);
        const testsupport::DeviceZone zone(device);
        // 01:30 on 1 February less five hours is 20:30 UTC on 31 January, so the UTC date differs
        // from the picked one.
        EXPECT_EQ(BusinessDateTime::fromBusinessLocal(QDate(2026, 2, 1), QTime(1, 30)), instant(2026, 1, 31, 20, 30));
        const auto [first, last] = BusinessDateTime::dayBoundsUtc(QDate(2026, 2, 1), QDate(2026, 2, 28));
        EXPECT_EQ(first, instant(2026, 1, 31, 19, 0));
        // The range runs through the whole last day: 1 March begins for the business at 19:00 UTC
        // on 28 February, and the end is one millisecond before that.
        EXPECT_EQ(last, instant(2026, 2, 28, 18, 59, 59, 999));
        const auto params = BusinessDateTime::createdRangeApiParams(QDate(2026, 2, 1), QDate(2026, 2, 1));
        // The size is asserted, not just expected, because the next lines index both entries.
        ASSERT_EQ(params.size(), 2);
        EXPECT_EQ(params[0].second, QStringLiteral("2026-01-31T19:00:00.000Z"));
        EXPECT_EQ(params[1].second, QStringLiteral("2026-02-01T18:59:59.999Z"));
        // A missing date must give an invalid moment, not a valid one based on some default day.
        EXPECT_FALSE(BusinessDateTime::fromBusinessLocal(QDate(), QTime(1, 0)).isValid());
    }
}

TEST_F(BusinessClock, ThePeriodsOfAScreenStartAtTheBusinesssMidnight)
{
    const testsupport::DeviceZone zone("HST10");
    const QDateTime now = instant(2026, 1, 31, 20, 30); // 01:30 on 1 February for the business
    clock->setNow(now);
    struct Row {
        DateRangeKind kind;
        QDateTime start;
        QDateTime end;
    };
    // Each period ends with the current business day, not with the end of its month or year. The
    // business is on 1 February, so daily and monthly coincide; Honolulu still reads 31 January,
    // and a month taken from there would start on 1 January. The year starts at 19:00 UTC on 31
    // December 2025.
    const Row rows[] = {
        {DateRangeKind::daily, instant(2026, 1, 31, 19, 0), instant(2026, 2, 1, 18, 59, 59, 999)},
        {DateRangeKind::monthly, instant(2026, 1, 31, 19, 0), instant(2026, 2, 1, 18, 59, 59, 999)},
        {DateRangeKind::yearly, instant(2025, 12, 31, 19, 0), instant(2026, 2, 1, 18, 59, 59, 999)},
    };
    for (const Row& r : rows) {
        const DateRangeFilter period = report_period::forPreset(r.kind, now, BusinessDateTime::zone());
        EXPECT_EQ(period.start, r.start) << int(r.kind);
        EXPECT_EQ(period.end, r.end) << int(r.kind);
    }
    // The order board's "today" and its week are the business's days too.
    const OrderWorkflowDateRange today =
        order_workflow_listing::dateRangeFor(QStringLiteral("TODAY"), now, BusinessDateTime::zone());
    EXPECT_EQ(today.start, instant(2026, 1, 31, 19, 0));
    EXPECT_EQ(today.end, instant(2026, 2, 1, 18, 59, 59, 999));
    // The start is midnight of 26 January for the business, which makes seven days counting today.
    EXPECT_EQ(order_workflow_listing::dateRangeFor(QStringLiteral("ONE_WEEK"), now, BusinessDateTime::zone()).start,
              instant(2026, 1, 25, 19, 0));
    // The role dashboards' year ends today on the business's calendar.
    const auto [from, to] = BusinessDateTime::roleDashboardCalendarRange();
    // The range is asked for without a moment, so it rests on the clock set at the top of the
    // test. Its ends are read as calendar dates: the UTC date would still be 31 January here.
    EXPECT_EQ(to.date(), QDate(2026, 2, 1));
    EXPECT_EQ(from.date(), QDate(2025, 2, 1));
    EXPECT_EQ(from.time(), QTime(0, 0));
}

TEST_F(BusinessClock, ANamedZoneOfTheBusinessWinsAndNoneFallsBackToItsCountryNeverTheDevice)
{
    const testsupport::DeviceZone zone("HST10");
    // 21:00 UTC on 30 June is 02:00 on 1 July at UTC+5 and 06:00 in Tokyo, but still 30 June in
    // London and Honolulu, so the day alone tells which zone was used.
    const QDateTime at = instant(2026, 6, 30, 21, 0);
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    struct Row {
        const char* country;
        const char* named;
        QDate day;
    };
    // An unknown name counts as none, so "Not/AZone" falls back to the country. In the last row it
    // is 30 June everywhere in the United States, so only the named zone can give 1 July.
    const Row rows[] = {
        {"PK", "", QDate(2026, 7, 1)},           {"GB", "", QDate(2026, 6, 30)},
        {"PK", "Not/AZone", QDate(2026, 7, 1)},  {"PK", "Europe/London", QDate(2026, 6, 30)}, // 22:00 in London in summer
        {"US", "Asia/Tokyo", QDate(2026, 7, 1)},
    };
    for (const Row& r : rows) {
        // The same business is reused for all rows, so both fields are set each time and nothing
        // carries over from the row before.
        b.addressInfo.countryCode = QString::fromLatin1(r.country);
        b.timezone = QString::fromLatin1(r.named);
        EXPECT_EQ(at.toTimeZone(BusinessDateTime::zoneOf(b)).date(), r.day) << r.country << " " << r.named;
    }
    // After the loop b still holds the last row, the one that names Asia/Tokyo; reordering the
    // rows would change what the next line must expect.
    session->business = b;
    EXPECT_EQ(BusinessDateTime::defaultBusinessZone(), QTimeZone("Asia/Tokyo"));
    session->business.reset();
    // With no business in the session the zone is a fixed UTC+5, again not the device's.
    EXPECT_EQ(BusinessDateTime::defaultBusinessZone(), QTimeZone(5 * 3600));
}

} // namespace
} // namespace business_clock_cases
