// Report periods built from calendar days in one time zone (normally the business's). Every day
// starts at that zone's local midnight (or the first instant of the day where a clock change
// skips midnight) and ends at 23:59:59.999 local, so a period never gains or loses an hour or a
// day across a daylight-saving change, and every screen ends its days at the same instant.
// Days are stepped with calendar arithmetic, never by multiples of 24 hours.
#pragma once

#include "app/models/date_range_filter.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

namespace report_period {

QDateTime startOfDay(const QDate& day, const QTimeZone& zone);
QDateTime endOfDay(const QDate& day, const QTimeZone& zone);
// The calendar date of `moment` on the clocks of `zone`.
QDate dateIn(const QDateTime& moment, const QTimeZone& zone);

// The presets. `reference` is the day the period is built around and `today` the current date,
// both in `zone`; only the end is cut at the end of today, the start is never moved.
// The whole reference day, even when it lies after today.
DateRangeFilter daily(const QDate& reference, const QTimeZone& zone);
// Monday to Sunday of the reference day's week.
DateRangeFilter weekly(const QDate& reference, const QDate& today, const QTimeZone& zone);
DateRangeFilter monthly(const QDate& reference, const QDate& today, const QTimeZone& zone);
DateRangeFilter yearly(const QDate& reference, const QDate& today, const QTimeZone& zone);

// The preset of `kind` around the current moment `now` (in any time zone form) in `zone`: "Today",
// "This Week", "This Month", "This Year". `custom` has no preset and gives today's day.
DateRangeFilter forPreset(DateRangeKind kind, const QDateTime& now, const QTimeZone& zone);

// Whole days from `first` to `last` (a picked range), type custom.
DateRangeFilter customDays(const QDate& first, const QDate& last, const QTimeZone& zone);
// The same with the type a screen gives its own presets ("1 Month", "Last 7 days").
DateRangeFilter wholeDays(const QDate& first, const QDate& last, DateRangeKind kind, const QTimeZone& zone);
// The line a report shows under its period chips: the first and the last day in `pattern`
// ("dd MMM yyyy"), as the clocks of `zone` read them, with English month names, joined by " – ".
QString daysText(const DateRangeFilter& period, const QString& pattern, const QTimeZone& zone);
// Two instants kept exactly as given, type custom.
DateRangeFilter customRange(const QDateTime& start, const QDateTime& end);

// The compare periods around the current moment.
DateRangeFilter lastMonth(const QDateTime& now, const QTimeZone& zone);
DateRangeFilter previousWeek(const QDateTime& now, const QTimeZone& zone);
DateRangeFilter sameMonthLastYear(const QDateTime& now, const QTimeZone& zone);

// The local wall-clock text of an instant in `zone`, without a zone suffix, with milliseconds:
// 2024-03-01T00:00:00.000.
QString localIsoText(const QDateTime& moment, const QTimeZone& zone);
// "startDate", "endDate" (each as localIsoText) and "filterType", in that order.
QList<QPair<QString, QString>> toFields(const DateRangeFilter& period, const QTimeZone& zone);

} // namespace report_period
