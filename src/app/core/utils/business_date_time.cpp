#include "app/core/utils/business_date_time.h"

#include "app/core/utils/app_utils.h"
#include "app/base/date_pattern.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "framework/clock.h"

int BusinessDateTime::offsetHoursForCountry(const QString& countryCode)
{
    static const QHash<QString, int> offsets{{QStringLiteral("PK"), 5},  {QStringLiteral("AE"), 4}, {QStringLiteral("SA"), 3},
                                             {QStringLiteral("IN"), 5},  {QStringLiteral("GB"), 0}, {QStringLiteral("US"), -5},
                                             {QStringLiteral("CA"), -5}, {QStringLiteral("AU"), 10}};
    return offsets.value(countryCode.trimmed().toUpper(), 5);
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

std::pair<QDateTime, QDateTime> BusinessDateTime::dayBoundsUtc(const QDate& from, const QDate& to)
{
    const QDateTime start(from, QTime(0, 0), Qt::LocalTime);
    const QDateTime end(to, QTime(23, 59, 59, 999), Qt::LocalTime);
    return {start.toUTC(), end.toUTC()};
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
    const QDateTime now = fw::localNow();
    const QDate first = now.addSecs(-31536000).date();
    return {QDateTime(first, QTime(0, 0), Qt::LocalTime), QDateTime(now.date(), QTime(23, 59, 59, 999), Qt::LocalTime)};
}
