// Schedule of a time deal: a date range and, per weekday, a time window that may run past
// midnight. All dates and times are the business's wall clock: whoever judges a schedule hands in
// the business's zone, so two devices in different zones agree on when a deal runs.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <optional>
#include <utility>
#include <vector>

struct TimeDealDayWindow {
    QString day = QStringLiteral("monday"); // "monday" … "sunday"
    bool enabled = false;
    QString fromTime = QStringLiteral("10:00");
    QString toTime = QStringLiteral("18:00"); // earlier than fromTime: runs into the next day

    static TimeDealDayWindow defaultFor(const QString& day);
    // Never fails: unknown days become "monday", malformed times "00:00".
    static TimeDealDayWindow fromMap(const jsonio::Object& map);
    jsonio::Object toMap() const;
    TimeDealDayWindow clone() const;

    // "13:05" -> "01:05 PM"; a text that is no time comes back trimmed and unchanged.
    static QString formatTimeForDisplay(const QString& time);
};

struct TimeDealSchedule {
    QString startDate;                   // "YYYY-MM-DD"
    QString endDate;                     // inclusive
    std::vector<TimeDealDayWindow> days; // seven after reading, Monday first

    static TimeDealSchedule empty();
    static TimeDealSchedule fromMap(const jsonio::Object& map);
    jsonio::Object toMap() const;
    TimeDealSchedule clone() const;

    // The first window of that weekday, or a default one (not added).
    TimeDealDayWindow dayWindow(const QString& day) const;
    std::vector<TimeDealDayWindow> enabledDayWindows() const;
    QStringList enabledDayFullLabels() const;
    QString displaySharedHoursLabel() const;
    // Range label ("10:00 AM – 10:00 PM") to its day labels, in order of first appearance.
    std::vector<std::pair<QString, QStringList>> hoursGroupedByDayLabels() const;
    QString displayDateRangeLabel() const;
    // The stored end time of the window running now on `zone`'s clock, or nothing.
    std::optional<QString> activeWindowEndTimeLabel(const QTimeZone& zone) const;

    // Seven windows Monday to Sunday: the last one given per day, defaults for the rest.
    static std::vector<TimeDealDayWindow> normalizeDays(const std::vector<TimeDealDayWindow>& windows);
    static QString dayLabel(const QString& day);
};

struct TimeDealScheduleValidator {
    // Nothing when valid, else the first error message.
    static std::optional<QString> validate(const TimeDealSchedule& schedule);
    // Active at `moment`, read on `zone`'s wall clock.
    static bool isScheduleActive(const TimeDealSchedule& schedule, const QDateTime& moment, const QTimeZone& zone);
    static std::optional<int> parseMinutes(const QString& time);
    static bool isValidDate(const QString& text);
    static std::optional<QDate> parseDate(const QString& text);
    // The weekday and the date of `moment` on `zone`'s clock.
    static QString dayKeyForDateTime(const QDateTime& moment, const QTimeZone& zone);
    static bool isDateInRange(const QString& start, const QString& end, const QDateTime& moment, const QTimeZone& zone);
    static bool isActiveOnDay(const TimeDealSchedule& schedule, const QDateTime& day, const QTimeZone& zone,
                              std::optional<QDateTime> moment = std::nullopt, bool spillIntoNextDay = false);
};
