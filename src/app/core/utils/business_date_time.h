// BusinessDateTime: business-local wall-clock time (UTC plus the hour offset of the default
// business's country, no daylight saving) and the UTC bounds of local days for list requests.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <optional>
#include <utility>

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

    // Start: 00:00 local of `from`; end: 23:59:59.999 local of `to`; both in UTC.
    static std::pair<QDateTime, QDateTime> dayBoundsUtc(const QDate& from, const QDate& to);
    static QList<QPair<QString, QString>> startEndRangeApiParams(const QDate& from, const QDate& to);
    static QList<QPair<QString, QString>> createdRangeApiParams(const QDate& from, const QDate& to);
    // From 00:00 local of the day 365 days before now to today 23:59:59.999 local.
    static std::pair<QDateTime, QDateTime> roleDashboardCalendarRange();
};
