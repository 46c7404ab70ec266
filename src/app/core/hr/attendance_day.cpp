#include "app/core/hr/attendance_day.h"

#include "app/core/utils/business_date_time.h"
#include "data/remote/v1/attendance/attendance_api.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>

#include <boost/json.hpp>

#include <cmath>

namespace attendance_day {

namespace {

const QString kKeyFormat = QStringLiteral("yyyyMMdd");

// The shortest decimal that reads back as `value`, always with a fraction ("67.0").
QString shortest(double value)
{
    QString out = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!out.contains(u'.') && !out.contains(u'e'))
        out += QStringLiteral(".0");
    return out;
}

QCoro::Task<remote::ApiResult<QList<Attendance>>> dayRecords(QString employeeId, QString tenantId, QString dayKey)
{
    boost::json::object filters;
    filters["employeeId"] = employeeId.toStdString();
    filters["attendanceDate"] = dayKey.toStdString();
    auto request = AttendanceApi::listAll(std::move(filters), 2, 50, tenantId, 100);
    co_return co_await std::move(request);
}

} // namespace

QString dayKeyAt(const QDateTime& utc)
{
    return BusinessDateTime::toBusinessLocal(utc).date().toString(kKeyFormat);
}

QString previousDayKey(const QString& key)
{
    const QDate day = QDate::fromString(key, kKeyFormat);
    return day.isValid() ? day.addDays(-1).toString(kKeyFormat) : QString();
}

std::optional<Attendance> recordOfDay(const QList<Attendance>& records, const QString& key)
{
    for (const Attendance& a : records)
        if (a.attendanceDate == key)
            return a;
    if (records.isEmpty())
        return std::nullopt;
    return records.front();
}

QString positionText(double latitude, double longitude)
{
    return shortest(latitude) + u',' + shortest(longitude);
}

std::optional<Decimal> workHours(const std::optional<QDateTime>& checkIn, const std::optional<QDateTime>& checkOut)
{
    if (!checkIn || !checkOut)
        return std::nullopt;
    const qint64 minutes = std::max<qint64>(0, checkIn->secsTo(*checkOut) / 60);
    // Minutes over 60, rounded once to four decimals (halves up): 465 minutes are exactly 7.75.
    return Decimal::fromInt(minutes) / Decimal::fromInt(60);
}

QCoro::Task<Current> readCurrent(QString employeeId, QString tenantId, QString dayKey)
{
    Current out;
    auto today = dayRecords(employeeId, tenantId, dayKey);
    const auto read = co_await std::move(today);
    if (read.isFailure() || !read.data()) {
        out.failed = true;
        out.error = read.error() ? read.error()->userMessage() : QString();
        co_return out;
    }
    out.record = recordOfDay(*read.data(), dayKey);
    if (out.record && out.record->isCheckedIn())
        co_return out;
    const QString yesterday = previousDayKey(dayKey);
    if (yesterday.isEmpty())
        co_return out;
    auto before = dayRecords(employeeId, tenantId, yesterday);
    const auto earlier = co_await std::move(before);
    if (earlier.isFailure() || !earlier.data()) {
        out.failed = true;
        out.error = earlier.error() ? earlier.error()->userMessage() : QString();
        co_return out;
    }
    for (const Attendance& a : *earlier.data())
        if (a.attendanceDate == yesterday && a.isCheckedIn()) {
            out.record = a;
            break;
        }
    co_return out;
}

} // namespace attendance_day
