// BusinessDateTime: business-local wall-clock time (UTC plus the hour offset of the default
// business's country, no daylight saving) and the UTC bounds of local days for list requests.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>

#include <optional>
#include <utility>

struct Business;

class BusinessDateTime {
public:
    static inline const QString kDefaultPattern = QStringLiteral("EEE, d MMM \u00b7 hh:mm a");

    // Whole hours for a two-letter country code (trimmed, any case); 5 for any other.
    static int offsetHoursForCountry(const QString& countryCode);
    // The offset of the default business's country (its address's country code, read through
    // the session view); 5 when there is no default business.
    static int offsetHoursForBusiness();

    // The same moment in UTC plus the offset, still marked UTC, so its fields read as the
    // business's wall clock.
    static QDateTime toBusinessLocal(const QDateTime& value);
    // The installed clock's "now" on the business's wall clock (as toBusinessLocal): what a
    // greeting by the hour reads, whatever zone the device is set to.
    static QDateTime now();
    static QString formatDateTime(const std::optional<QDateTime>& value, const QString& pattern = kDefaultPattern);
    static QString formatTime(const QDateTime& value);
    static QString formatDate(const QDateTime& value);

    // The business's clock as a zone (a fixed offset from UTC), for the period steps that take
    // a zone: every day, week and month of a screen starts at the business's midnight.
    static QTimeZone zone();
    // The zone `business` names when it is a valid one, else the fixed offset of its country:
    // never the device's zone.
    static QTimeZone zoneOf(const Business& business);
    // zoneOf the default business; zone() when there is none.
    static QTimeZone defaultBusinessZone();
    // The calendar date of a moment on the business's clock.
    static QDate dateOf(const QDateTime& value);
    // Today and the current time of day on the business's clock (the installed clock's now).
    static QDate today();
    static QTime currentTime();
    // The moment (in UTC) at which the business's clock reads `date` and `time`: what a picked
    // day and hour mean, whatever zone the device is set to.
    static QDateTime fromBusinessLocal(const QDate& date, const QTime& time);
    // A business-local value (as toBusinessLocal or now() give) back to the moment it names.
    static QDateTime toUtcMoment(const QDateTime& businessLocal);
    // The moment with a Qt format string ("dd MMM yyyy, hh:mm AP") on the business's clock, in
    // English; empty for an invalid moment.
    static QString formatQt(const QDateTime& value, const QString& qtFormat);

    // Start: 00:00 of `from`; end: 23:59:59.999 of `to`, both on the business's clock, in UTC.
    static std::pair<QDateTime, QDateTime> dayBoundsUtc(const QDate& from, const QDate& to);
    // {"startDate", "endDate"} and {"createdFrom", "createdTo"}: the ISO texts of dayBoundsUtc.
    static QList<QPair<QString, QString>> startEndRangeApiParams(const QDate& from, const QDate& to);
    static QList<QPair<QString, QString>> createdRangeApiParams(const QDate& from, const QDate& to);
    // From 00:00 of the day 365 days before now to today 23:59:59.999, on the business's clock
    // (business-local values, as toBusinessLocal gives: their fields are the wall clock).
    static std::pair<QDateTime, QDateTime> roleDashboardCalendarRange();
};
