/*
 * Turns check-in and check-out moments into day keys, lateness, hours and overtime, and finds the
 * record a person is working on. Day keys and shift starts are worked out on the business's clock,
 * while durations come straight from the two moments. readCurrent() ties the records together: it
 * asks for the given day first and for the day before only when no open check-in was found.
 * Partial minutes and hours are cut off, and negative spans count as 0.
 */
#include "app/core/hr/attendance_day.h"

#include "app/core/utils/business_date_time.h"
#include "framework/async.h"
#include "data/remote/session_ports.h"
#include "data/remote/v1/attendance/attendance_api.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace attendance_day {

namespace {

const QString kKeyFormat = QStringLiteral("yyyyMMdd");

// The shortest decimal that reads back as `value`, always with a fraction ("67.0").
QString shortest(double value)
{
    QString out = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // The shortest form of 67 is "67", so the fraction is added here. A text with an exponent,
    // such as "1e-05", is left as it is.
    if (!out.contains(u'.') && !out.contains(u'e'))
        out += QStringLiteral(".0");
    return out;
}

// The texts are taken by value: a coroutine may outlive its caller's variables, and references
// could dangle once it is suspended.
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
    // No key matched, so the first record stands in; its own date can differ from `key`.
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
    // 09:00:00 to 16:45:59 is 27,959 seconds, which gives 465 minutes. A check-out before the
    // check-in gives 0.
    const qint64 minutes = std::max<qint64>(0, checkIn->secsTo(*checkOut) / 60);
    // Minutes over 60, rounded once to four decimals (halves up): 465 minutes are exactly 7.75.
    return Decimal::fromInt(minutes) / Decimal::fromInt(60);
}

namespace {

// "9:30" or "09:30" as a time of day; none for anything else.
std::optional<QTime> clockOf(const QString& text)
{
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts[0].toInt(&hourOk);
    const int minute = parts[1].toInt(&minuteOk);
    // The hour may have one digit but the minutes need two: "9:30" passes, "9:5" does not, and
    // "09:30:00" already failed on its three parts.
    if (!hourOk || !minuteOk || parts[1].size() != 2 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return QTime(hour, minute);
}

} // namespace

ShiftDay shiftDayAt(const Shift& shift, const QDateTime& utc)
{
    const QDateTime local = BusinessDateTime::toBusinessLocal(utc);
    // The seconds the conversion moves the moment by; taking them off again at the end turns the
    // shift's local start back into UTC.
    const qint64 offset = utc.secsTo(local);
    const std::optional<QTime> start = clockOf(shift.startTime);
    const std::optional<QTime> end = clockOf(shift.endTime);
    if (!start)
        return {local.date().toString(kKeyFormat), std::nullopt};
    QDateTime startLocal(local.date(), *start, Qt::UTC);
    // Example with a clock five hours ahead: 22:00 UTC is 03:00 local, so a 22:00 to 06:00 shift
    // began the evening before, at 17:00 UTC. From local noon on, the moment counts towards the
    // shift of its own date.
    if (end && end->hour() < start->hour() && local.time().hour() < 12)
        startLocal = startLocal.addDays(-1);
    return {startLocal.date().toString(kKeyFormat), startLocal.addSecs(-offset)};
}

bool isLate(const ShiftDay& day, const Shift& shift, const QDateTime& utc)
{
    if (!day.start)
        return false;
    // The last moment of grace is still on time: with a 09:00 start and 10 minutes, 09:10:00.000
    // is not late. A negative grace period counts as 0.
    return utc > day.start->addSecs(std::max<int64_t>(0, shift.gracePeriod) * 60);
}

qint64 wholeHours(const QDateTime& from, const QDateTime& to)
{
    return std::max<qint64>(0, from.msecsTo(to) / 3'600'000);
}

Overtime overtimeOf(const Shift& shift, const QDateTime& checkIn, const QDateTime& checkOut)
{
    if (!clockOf(shift.startTime) || shift.shiftHours <= 0)
        return {};
    // For an 8-hour shift, 8 h 59 min counts as 8 hours and is no overtime, while 10 h 30 min
    // counts as 10 and gives 2.
    const qint64 hours = wholeHours(checkIn, checkOut);
    if (hours <= shift.shiftHours)
        return {};
    return {true, hours - shift.shiftHours};
}

Decimal workHoursLessBreaks(const std::optional<QDateTime>& checkIn, const QDateTime& checkOut,
                            const std::vector<BreakTime>& breaks)
{
    if (!checkIn)
        return Decimal::fromInt(0);
    qint64 minutes = checkIn->msecsTo(checkOut) / 60'000;
    // Each break is cut to whole minutes by itself, so breaks of 30:40 and 15:40 take off 45
    // minutes, not 46. A break without an end takes off nothing.
    for (const BreakTime& b : breaks)
        if (b.breakStart && b.breakEnd)
            minutes -= b.breakStart->msecsTo(*b.breakEnd) / 60'000;
    return Decimal::fromInt(std::max<qint64>(0, minutes)) / Decimal::fromInt(60);
}

std::vector<BreakTime> mergedBreaks(const std::vector<BreakTime>& held, const std::vector<BreakTime>& taken)
{
    std::vector<BreakTime> out = held;
    for (const BreakTime& b : taken) {
        // The search covers `out` as it grows, so a start repeated within `taken` is added once.
        // For a start already held, the held break stays, with its own end.
        const bool known = std::any_of(out.begin(), out.end(), [&](const BreakTime& h) { return h.breakStart == b.breakStart; });
        if (!known)
            out.push_back(b);
    }
    std::stable_sort(out.begin(), out.end(), [](const BreakTime& a, const BreakTime& b) {
        return a.breakStart.value_or(QDateTime()) < b.breakStart.value_or(QDateTime());
    });
    return out;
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
    // This record stays in the result when the day before has no open check-in, so a finished day
    // is still returned.
    out.record = recordOfDay(*read.data(), dayKey);
    if (out.record && out.record->isCheckedIn())
        co_return out;
    const QString yesterday = previousDayKey(dayKey);
    if (yesterday.isEmpty())
        co_return out;
    // Signed out while today's records were on their way: the day before is not asked for
    // without the session (the back end could only refuse it), and the day stays unknown.
    if (session_ports::tokens()->accessToken().isEmpty()) {
        out.failed = true;
        out.record.reset();
        co_return out;
    }
    auto before = dayRecords(employeeId, tenantId, yesterday);
    const auto earlier = co_await std::move(before);
    if (earlier.isFailure() || !earlier.data()) {
        out.failed = true;
        out.error = earlier.error() ? earlier.error()->userMessage() : QString();
        co_return out;
    }
    // Here the date must match exactly, without the fallback of recordOfDay(): a record of another
    // day must not pass for yesterday's open one.
    for (const Attendance& a : *earlier.data())
        if (a.attendanceDate == yesterday && a.isCheckedIn()) {
            out.record = a;
            break;
        }
    co_return out;
}

} // namespace attendance_day
