/*
 * Turns calendar days in a given zone into start and end instants tagged with a kind. The week,
 * month and year builders find their first and last day and share one helper that cuts the end at
 * today, while single days and picked ranges are not cut. The presets and compare periods first
 * convert the current moment to a date in the zone and then reuse those builders. The remaining
 * functions write a period out as display text or request fields.
 */
#include "app/core/utils/report_period.h"
#include "app/base/date_pattern.h"

#include <QtCore/QLocale>

namespace report_period {

QDateTime startOfDay(const QDate& day, const QTimeZone& zone)
{
    // Where a clock change skips midnight, Qt gives the first instant that exists that day.
    return day.startOfDay(zone);
}

QDateTime endOfDay(const QDate& day, const QTimeZone& zone)
{
    // 23:59:59.999 local; where a clock change skips it, the last instant that exists.
    return day.endOfDay(zone);
}

QDate dateIn(const QDateTime& moment, const QTimeZone& zone)
{
    return moment.toTimeZone(zone).date();
}

namespace {

DateRangeFilter cutAtToday(const QDate& first, const QDate& last, const QDate& today, const QTimeZone& zone, DateRangeKind kind)
{
    // For the week of Monday 4 March 2024 with today on Wednesday the 6th, the period ends with
    // the 6th, not with Sunday the 10th.
    const QDate endDay = last > today ? today : last;
    return {startOfDay(first, zone), endOfDay(endDay, zone), kind};
}

} // namespace

DateRangeFilter daily(const QDate& reference, const QTimeZone& zone)
{
    return {startOfDay(reference, zone), endOfDay(reference, zone), DateRangeKind::daily};
}

DateRangeFilter weekly(const QDate& reference, const QDate& today, const QTimeZone& zone)
{
    // Qt numbers Monday 1 and Sunday 7, so a Wednesday steps back two days and a Sunday six,
    // staying in the week that is ending.
    const QDate monday = reference.addDays(1 - reference.dayOfWeek());
    return cutAtToday(monday, monday.addDays(6), today, zone, DateRangeKind::weekly);
}

DateRangeFilter monthly(const QDate& reference, const QDate& today, const QTimeZone& zone)
{
    const QDate first(reference.year(), reference.month(), 1);
    // The last day is the day before the next month's first, which gives 29 February in 2024
    // without a table of month lengths.
    return cutAtToday(first, first.addMonths(1).addDays(-1), today, zone, DateRangeKind::monthly);
}

DateRangeFilter yearly(const QDate& reference, const QDate& today, const QTimeZone& zone)
{
    return cutAtToday(QDate(reference.year(), 1, 1), QDate(reference.year(), 12, 31), today, zone, DateRangeKind::yearly);
}

DateRangeFilter forPreset(DateRangeKind kind, const QDateTime& now, const QTimeZone& zone)
{
    // The date must be read in the zone: 23:30 UTC on 31 December is already 1 January at UTC+1,
    // which would change the month and the year chosen.
    const QDate today = dateIn(now, zone);
    switch (kind) {
    case DateRangeKind::weekly: return weekly(today, today, zone);
    case DateRangeKind::monthly: return monthly(today, today, zone);
    case DateRangeKind::yearly: return yearly(today, today, zone);
    case DateRangeKind::daily:
    // A custom kind leaves the switch and comes back tagged daily, not custom.
    case DateRangeKind::custom: break;
    }
    return daily(today, zone);
}

DateRangeFilter wholeDays(const QDate& first, const QDate& last, DateRangeKind kind, const QTimeZone& zone)
{
    return {startOfDay(first, zone), endOfDay(last, zone), kind};
}

DateRangeFilter customDays(const QDate& first, const QDate& last, const QTimeZone& zone)
{
    return wholeDays(first, last, DateRangeKind::custom, zone);
}

QString daysText(const DateRangeFilter& period, const QString& pattern, const QTimeZone& zone)
{
    const QLocale c = QLocale::c();
    return c.toString(dateIn(period.start, zone), pattern) + QStringLiteral(" \u2013 ")
        + c.toString(dateIn(period.end, zone), pattern);
}

DateRangeFilter customRange(const QDateTime& start, const QDateTime& end)
{
    return {start, end, DateRangeKind::custom};
}

DateRangeFilter lastMonth(const QDateTime& now, const QTimeZone& zone)
{
    const QDate today = dateIn(now, zone);
    // Stepping from the 1st avoids short-month clamping, and January leads to December of the year
    // before. That month ended before today, so the cut never shortens it.
    return monthly(QDate(today.year(), today.month(), 1).addMonths(-1), today, zone);
}

DateRangeFilter previousWeek(const QDateTime& now, const QTimeZone& zone)
{
    const QDate today = dateIn(now, zone);
    // Seven days back is the same weekday one week earlier, so the result is a full Monday to
    // Sunday.
    return weekly(today.addDays(-7), today, zone);
}

DateRangeFilter sameMonthLastYear(const QDateTime& now, const QTimeZone& zone)
{
    const QDate today = dateIn(now, zone);
    // Built from day 1 because today's date may not exist a year earlier, as with 29 February.
    return monthly(QDate(today.year() - 1, today.month(), 1), today, zone);
}

QString localIsoText(const QDateTime& moment, const QTimeZone& zone)
{
    return date_pattern::qt(moment.toTimeZone(zone), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QList<QPair<QString, QString>> toFields(const DateRangeFilter& period, const QTimeZone& zone)
{
    // The two texts carry no offset, so a reader has to know the zone to get the instants back.
    return {{QStringLiteral("startDate"), localIsoText(period.start, zone)},
            {QStringLiteral("endDate"), localIsoText(period.end, zone)},
            {QStringLiteral("filterType"), period.kindName()}};
}

} // namespace report_period
