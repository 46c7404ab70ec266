/*
 * Converts between real moments and the wall clock of the default business, and builds the date
 * ranges sent with list requests. The offset is looked up again on each conversion, so a change of
 * default business takes effect at once. Business-local values are shifted but still marked UTC:
 * they are for reading fields or formatting, and toUtcMoment must take the shift off before they
 * are used as moments.
 */
#include "app/core/utils/business_date_time.h"

#include "app/core/utils/app_utils.h"
#include "app/base/date_pattern.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "framework/clock.h"

#include <QtCore/QLocale>

int BusinessDateTime::offsetHoursForCountry(const QString& countryCode)
{
    return Business::offsetHoursForCountry(countryCode);
}

int BusinessDateTime::offsetHoursForBusiness()
{
    const Business* business = session_view::defaultBusiness();
    return offsetHoursForCountry(business ? business->addressInfo.countryCode : QString());
}

QDateTime BusinessDateTime::toBusinessLocal(const QDateTime& value)
{
    return date_pattern::atOffset(value, offsetHoursForBusiness());
}

QDateTime BusinessDateTime::now()
{
    return toBusinessLocal(fw::Clock::instance().now());
}

QString BusinessDateTime::formatDateTime(const std::optional<QDateTime>& value, const QString& pattern)
{
    return date_pattern::formatAtOffset(value, pattern, offsetHoursForBusiness());
}

QString BusinessDateTime::formatTime(const QDateTime& value)
{
    return formatDateTime(value, QStringLiteral("hh:mm a"));
}

QString BusinessDateTime::formatDate(const QDateTime& value)
{
    return formatDateTime(value, QStringLiteral("EEE, dd MMM yyyy"));
}

QTimeZone BusinessDateTime::zone()
{
    return QTimeZone(offsetHoursForBusiness() * 3600);
}

QTimeZone BusinessDateTime::zoneOf(const Business& business)
{
    return business.timeZone();
}

// This can differ from zone(), which knows only the whole-hour country offset, when the business
// names a zone of its own.
QTimeZone BusinessDateTime::defaultBusinessZone()
{
    const Business* business = session_view::defaultBusiness();
    return business ? zoneOf(*business) : zone();
}

// With an offset of 5, 20:30 UTC on March 4 reads 01:30 on March 5, so the date is March 5. An
// invalid moment gives a null date.
QDate BusinessDateTime::dateOf(const QDateTime& value)
{
    return value.isValid() ? toBusinessLocal(value).date() : QDate();
}

// This and currentTime() each read the clock. Code that needs a matching date and time should take
// both from one now(), or midnight may fall between the two calls.
QDate BusinessDateTime::today()
{
    return now().date();
}

QTime BusinessDateTime::currentTime()
{
    return now().time();
}

QDateTime BusinessDateTime::fromBusinessLocal(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    // The picked fields are marked UTC only as a carrier, so the device's zone cannot move them.
    // With an offset of 5, March 5 02:00 becomes March 4 21:00 UTC.
    return toUtcMoment(QDateTime(date, time, Qt::UTC));
}

QDateTime BusinessDateTime::toUtcMoment(const QDateTime& businessLocal)
{
    if (!businessLocal.isValid())
        return {};
    QDateTime wall = businessLocal;
    // Relabels the value without changing its date and time fields; the subtraction below then
    // does the whole shift.
    wall.setTimeSpec(Qt::UTC);
    return wall.addSecs(-qint64(offsetHoursForBusiness()) * 3600);
}

QString BusinessDateTime::formatQt(const QDateTime& value, const QString& qtFormat)
{
    if (!value.isValid())
        return {};
    return QLocale(QLocale::English).toString(toBusinessLocal(value), qtFormat);
}

// For March 5 to March 5 and an offset of 5, the bounds are March 4 19:00:00.000 and March 5
// 18:59:59.999 UTC. An invalid date makes only its own bound invalid.
std::pair<QDateTime, QDateTime> BusinessDateTime::dayBoundsUtc(const QDate& from, const QDate& to)
{
    return {fromBusinessLocal(from, QTime(0, 0)), fromBusinessLocal(to, QTime(23, 59, 59, 999))};
}

QList<QPair<QString, QString>> BusinessDateTime::startEndRangeApiParams(const QDate& from, const QDate& to)
{
    const auto [start, end] = dayBoundsUtc(from, to);
    return {{QStringLiteral("startDate"), AppUtils::toMapTimeStamp(start)},
            {QStringLiteral("endDate"), AppUtils::toMapTimeStamp(end)}};
}

QList<QPair<QString, QString>> BusinessDateTime::createdRangeApiParams(const QDate& from, const QDate& to)
{
    const auto [start, end] = dayBoundsUtc(from, to);
    return {{QStringLiteral("createdFrom"), AppUtils::toMapTimeStamp(start)},
            {QStringLiteral("createdTo"), AppUtils::toMapTimeStamp(end)}};
}

std::pair<QDateTime, QDateTime> BusinessDateTime::roleDashboardCalendarRange()
{
    // One reading of the clock serves both ends. 31536000 seconds are 365 days of 86400.
    const QDateTime local = now();
    return {QDateTime(local.addSecs(-31536000).date(), QTime(0, 0), Qt::UTC),
            QDateTime(local.date(), QTime(23, 59, 59, 999), Qt::UTC)};
}
