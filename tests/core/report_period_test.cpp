/*
 * Checks the date ranges behind reports. A table gives each period's zone, the call that builds it
 * and the expected UTC bounds; one loop makes the zone, runs the call and compares start, end and
 * kind. Both bounds are inclusive, so a day ends at its last millisecond. Calls that depend on the
 * current day get it as an argument, so no row depends on the computer's clock. The other tests
 * cover a custom range, the fields made from a range and the text that shows its first and last
 * day.
 */
#include "app/core/utils/report_period.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace rp = report_period;

// Uses EXPECT because gtest's ASSERT returns without a value and cannot be used in a function that
// returns one. An unknown zone name is therefore reported here, and the caller goes on with the
// invalid zone.
QTimeZone zone(const char* name)
{
    QTimeZone z(name);
    EXPECT_TRUE(z.isValid()) << name;
    return z;
}

// The text must end in Z: without it Qt would read the moment in the computer's own zone. The
// milliseconds may be left out, as in 2024-04-01T08:00:00Z.
QDateTime utc(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

// Converts to UTC before printing, so a moment held in Berlin time gives the same text as that
// instant written with Z. The text has three digits of milliseconds, as the expected bounds must
// have too.
std::string utcText(const QDateTime& moment)
{
    return moment.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// One expected period. The call is kept as a function, not as a ready range, so that it runs
// inside the test, with the row's zone and under the row's trace.
struct PeriodRow {
    const char* what;
    const char* zone;
    std::function<DateRangeFilter(const QTimeZone&)> make;
    const char* start; // UTC
    const char* end;   // UTC
    // A period keeps the kind it was asked for even when it is cut short: a week cut at Wednesday
    // is still weekly.
    DateRangeKind kind;
};

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// Expected bounds worked out by hand from each zone's offsets: Berlin +1, +2 from 31 Mar 2024
// 03:00 to 27 Oct 2024 03:00; Cairo +2, +3 from 26 Apr 2024 01:00 (midnight skipped);
// Karachi +5 all year.
const std::vector<PeriodRow>& periodRows()
{
    // In weekly, monthly and yearly the first day picks the period and the second is today, which
    // cuts the end. A week starts on Monday: 19 March 2025 gives 17 March, and with today on 12
    // March the end stays before the start, with no swap. A past month is left whole: 10 February
    // 2024 seen from 1 June ends on the 29th.
    static const std::vector<PeriodRow> rows = {
        {"daily keeps the whole day", "Europe/Berlin", [](auto& z) { return rp::daily(d(2025, 3, 5), z); },
         "2025-03-04T23:00:00.000Z", "2025-03-05T22:59:59.999Z", DateRangeKind::daily},
        {"a 23-hour spring-forward day", "Europe/Berlin", [](auto& z) { return rp::daily(d(2024, 3, 31), z); },
         "2024-03-30T23:00:00.000Z", "2024-03-31T21:59:59.999Z", DateRangeKind::daily},
        {"a 25-hour fall-back day", "Europe/Berlin", [](auto& z) { return rp::daily(d(2024, 10, 27), z); },
         "2024-10-26T22:00:00.000Z", "2024-10-27T22:59:59.999Z", DateRangeKind::daily},
        {"a day whose midnight is skipped starts at its first instant", "Africa/Cairo",
         [](auto& z) { return rp::daily(d(2024, 4, 26), z); }, "2024-04-25T22:00:00.000Z", "2024-04-26T20:59:59.999Z",
         DateRangeKind::daily},
        {"the previous week reached across the spring-forward night", "Europe/Berlin",
         [](auto& z) { return rp::previousWeek(utc("2024-04-01T08:00:00Z"), z); }, "2024-03-24T23:00:00.000Z",
         "2024-03-31T21:59:59.999Z", DateRangeKind::weekly},
        {"the current week across the fall-back night, cut at today", "Europe/Berlin",
         [](auto& z) { return rp::forPreset(DateRangeKind::weekly, utc("2024-10-30T10:00:00Z"), z); }, "2024-10-27T23:00:00.000Z",
         "2024-10-30T22:59:59.999Z", DateRangeKind::weekly},
        {"a Saturday in the spring-forward week starts on Monday", "Africa/Cairo",
         [](auto& z) { return rp::forPreset(DateRangeKind::weekly, utc("2024-04-27T09:00:00Z"), z); }, "2024-04-21T22:00:00.000Z",
         "2024-04-27T20:59:59.999Z", DateRangeKind::weekly},
        {"the previous week of the week after the change", "Africa/Cairo",
         [](auto& z) { return rp::previousWeek(utc("2024-05-03T09:00:00Z"), z); }, "2024-04-21T22:00:00.000Z",
         "2024-04-28T20:59:59.999Z", DateRangeKind::weekly},
        {"a week across the year end", "Europe/Berlin",
         [](auto& z) { return rp::forPreset(DateRangeKind::weekly, utc("2025-01-01T12:00:00Z"), z); }, "2024-12-29T23:00:00.000Z",
         "2025-01-01T22:59:59.999Z", DateRangeKind::weekly},
        {"a Sunday's week starts six days earlier", "UTC", [](auto& z) { return rp::weekly(d(2025, 3, 9), d(2025, 3, 20), z); },
         "2025-03-03T00:00:00.000Z", "2025-03-09T23:59:59.999Z", DateRangeKind::weekly},
        {"a Monday's week starts that day", "UTC", [](auto& z) { return rp::weekly(d(2025, 3, 10), d(2025, 3, 20), z); },
         "2025-03-10T00:00:00.000Z", "2025-03-16T23:59:59.999Z", DateRangeKind::weekly},
        {"previous week of Wednesday 12 March", "UTC", [](auto& z) { return rp::previousWeek(utc("2025-03-12T15:00:00Z"), z); },
         "2025-03-03T00:00:00.000Z", "2025-03-09T23:59:59.999Z", DateRangeKind::weekly},
        {"a later week keeps its start after the cut end", "UTC",
         [](auto& z) { return rp::weekly(d(2025, 3, 19), d(2025, 3, 12), z); }, "2025-03-17T00:00:00.000Z",
         "2025-03-12T23:59:59.999Z", DateRangeKind::weekly},
        {"this month is cut at today", "UTC",
         [](auto& z) { return rp::forPreset(DateRangeKind::monthly, utc("2025-03-10T08:00:00Z"), z); },
         "2025-03-01T00:00:00.000Z", "2025-03-10T23:59:59.999Z", DateRangeKind::monthly},
        {"February of a leap year", "UTC", [](auto& z) { return rp::monthly(d(2024, 2, 10), d(2024, 6, 1), z); },
         "2024-02-01T00:00:00.000Z", "2024-02-29T23:59:59.999Z", DateRangeKind::monthly},
        {"the last day of the month is today", "UTC", [](auto& z) { return rp::monthly(d(2024, 4, 30), d(2024, 4, 30), z); },
         "2024-04-01T00:00:00.000Z", "2024-04-30T23:59:59.999Z", DateRangeKind::monthly},
        {"last month in January is December", "Europe/Berlin",
         [](auto& z) { return rp::lastMonth(utc("2025-01-15T12:00:00Z"), z); }, "2024-11-30T23:00:00.000Z",
         "2024-12-31T22:59:59.999Z", DateRangeKind::monthly},
        {"the same month last year", "UTC", [](auto& z) { return rp::sameMonthLastYear(utc("2025-03-10T12:00:00Z"), z); },
         "2024-03-01T00:00:00.000Z", "2024-03-31T23:59:59.999Z", DateRangeKind::monthly},
        {"a past year ends on 31 December", "Europe/Berlin", [](auto& z) { return rp::yearly(d(2024, 6, 1), d(2025, 2, 1), z); },
         "2023-12-31T23:00:00.000Z", "2024-12-31T22:59:59.999Z", DateRangeKind::yearly},
        {"this year on New Year's Eve", "Europe/Berlin",
         [](auto& z) { return rp::forPreset(DateRangeKind::yearly, utc("2024-12-31T20:00:00Z"), z); }, "2023-12-31T23:00:00.000Z",
         "2024-12-31T22:59:59.999Z", DateRangeKind::yearly},
        {"today in the business's zone, not in UTC", "Asia/Karachi",
         [](auto& z) { return rp::forPreset(DateRangeKind::daily, utc("2025-02-28T20:00:00Z"), z); }, "2025-02-28T19:00:00.000Z",
         "2025-03-01T18:59:59.999Z", DateRangeKind::daily},
        {"picked days end at the same instant as the presets", "Asia/Karachi",
         [](auto& z) { return rp::customDays(d(2025, 3, 1), d(2025, 3, 3), z); }, "2025-02-28T19:00:00.000Z",
         "2025-03-03T18:59:59.999Z", DateRangeKind::custom},
        {"a screen's own preset keeps its type and ends like the others", "Europe/Berlin",
         [](auto& z) { return rp::wholeDays(d(2024, 3, 30), d(2024, 3, 31), DateRangeKind::monthly, z); },
         "2024-03-29T23:00:00.000Z", "2024-03-31T21:59:59.999Z", DateRangeKind::monthly},
    };
    return rows;
}

// Bounds are local midnights, not multiples of 24 hours. Berlin's 31 March 2024 starts at offset
// +1, 23:00 UTC the day before, and ends at offset +2, 21:59:59.999 UTC, so it lasts 23 hours;
// adding 24 hours to the start would run into 1 April.
TEST(ReportPeriod, PresetsFollowCalendarDaysInTheZone)
{
    for (const PeriodRow& row : periodRows()) {
        SCOPED_TRACE(row.what);
        // A moment becomes a day in this zone before the period is chosen: 20:00 UTC on 28
        // February 2025 is already 01:00 on 1 March in Karachi, so that day starts at 19:00 UTC on
        // the 28th.
        const DateRangeFilter period = row.make(zone(row.zone));
        EXPECT_EQ(utcText(period.start), row.start);
        EXPECT_EQ(utcText(period.end), row.end);
        EXPECT_EQ(period.kind, row.kind);
    }
}

TEST(ReportPeriod, CustomRangeKeepsInstantsAndFieldsReadLocalTime)
{
    const QDateTime later = utc("2025-03-05T10:17:03.250Z");
    const QDateTime earlier = utc("2025-03-01T08:00:00.000Z");
    // The start is deliberately later than the end: a custom range is neither swapped into order
    // nor widened to whole days.
    const DateRangeFilter custom = rp::customRange(later, earlier);
    EXPECT_EQ(custom.start, later);
    EXPECT_EQ(custom.end, earlier);
    EXPECT_EQ(custom.kind, DateRangeKind::custom);

    const QTimeZone karachi = zone("Asia/Karachi");
    // The month starts at 19:00 UTC on 29 February, yet its field must read midnight on 1 March:
    // fields hold the zone's wall time, with no Z or offset. Today is 1 May, so March is not cut.
    const auto fields = rp::toFields(rp::monthly(d(2024, 3, 14), d(2024, 5, 1), karachi), karachi);
    // Lists compare in order, so the fields must also come as start, end, type.
    const QList<QPair<QString, QString>> expected = {
        {"startDate", "2024-03-01T00:00:00.000"}, {"endDate", "2024-03-31T23:59:59.999"}, {"filterType", "monthly"}};
    EXPECT_EQ(fields, expected);
}

TEST(ReportPeriod, TheDaysLineReadsTheFirstAndLastDayInTheScreensPattern)
{
    // The rows below are built and read in this same zone, so their text does not depend on where
    // the test runs.
    const QTimeZone local = QTimeZone::systemTimeZone();
    struct Row {
        DateRangeFilter period;
        const char* pattern;
        QString line;
    };
    const Row rows[] = {
        {rp::customDays(d(2026, 6, 1), d(2026, 12, 20), local), "dd MMM yyyy", QStringLiteral("01 Jun 2026 \u2013 20 Dec 2026")},
        {rp::customDays(d(2026, 6, 1), d(2026, 12, 20), local), "MMM d, yyyy", QStringLiteral("Jun 1, 2026 \u2013 Dec 20, 2026")},
        // A day's end is still that day, not the next.
        {rp::daily(d(2025, 1, 31), local), "dd MMM yyyy", QStringLiteral("31 Jan 2025 \u2013 31 Jan 2025")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(rp::daysText(r.period, QString::fromLatin1(r.pattern), local), r.line) << r.pattern;
    // The days are those of the zone asked for, not of the device: a Karachi day read on a
    // computer in Honolulu is still that day.
    const QTimeZone karachi = zone("Asia/Karachi");
    EXPECT_EQ(rp::daysText(rp::daily(d(2025, 1, 31), karachi), QStringLiteral("dd MMM yyyy"), karachi),
              QStringLiteral("31 Jan 2025 \u2013 31 Jan 2025"));
    // The Karachi day runs from 19:00 UTC on the 30th to 18:59:59.999 UTC on the 31st. Honolulu,
    // ten hours behind UTC, reads these as 09:00 on the 30th and 08:59 on the 31st, so one day
    // shows as two.
    EXPECT_EQ(rp::daysText(rp::daily(d(2025, 1, 31), karachi), QStringLiteral("dd MMM yyyy"), zone("Pacific/Honolulu")),
              QStringLiteral("30 Jan 2025 \u2013 31 Jan 2025"));
}

} // namespace
