/*
 * Reads and writes shifts, breaks and attendance days as JSON, and reads the attendance counts of
 * the dashboard. The described member lists drive one generic pass over most fields; fields with
 * another rule, such as creation dates and the shift of a day, are excluded from it and read by
 * hand. A record without a creation date gets the current time, so reading the same document twice
 * can give different dates.
 */
#include "app/models/attendance.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(Shift, (), (id, createdDate, name, startTime, endTime, shiftHours, gracePeriod, businessId))
BOOST_DESCRIBE_STRUCT(BreakTime, (), (breakStart, breakEnd, breakType, note))
BOOST_DESCRIBE_STRUCT(Attendance, (),
                      (id, createdDate, employeeId, employeeName, checkIn, checkOut, shiftInfo, isLate, isAbsent, isOvertime,
                       overtimeHours, attendanceDate, status, note, checkInLocation, checkOutLocation, checkInPhoto,
                       checkOutPhoto, breakTimes, isRegularized, regularizationReason, regularizedBy, regularizedDate, businessId,
                       workHours, approvedBy, approvedDate))

namespace {

// Turned to UTC first, so the text does not depend on the time zone the value is held in.
QString dateText(const std::optional<QDateTime>& d)
{
    return d ? d->toUTC().toString(Qt::ISODateWithMs) : QStringLiteral("null");
}

} // namespace

// ---- Shift -----------------------------------------------------------------------------------

Shift Shift::empty()
{
    // The other fields keep their struct defaults; the date has to be set, as a default QDateTime
    // is invalid.
    Shift s;
    s.createdDate = fw::Clock::instance().now().toUTC();
    return s;
}

// The creation date is a date text or a seconds map, never an epoch number; a missing one is now.
Shift Shift::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Shift s;
    readFields<StrictRules>(r, s, Except<&Shift::createdDate>{});
    if (r.isSet("createdDate")) {
        // A refused value records a failure and leaves the date an invalid QDateTime; the current
        // time fills in just when the key is not set.
        if (auto d = readDateTimeNoEpoch(r.find("createdDate")))
            s.createdDate = *d;
        else
            r.fail("createdDate", QStringLiteral("expected a date text or a seconds map"));
    } else {
        s.createdDate = fw::Clock::instance().now().toUTC();
    }
    return s;
}

Object Shift::toMap() const
{
    return writeFields(*this);
}

QString Shift::toString() const
{
    return QStringLiteral("Shift{id: %1, name: %2, startTime: %3, endTime: %4, shiftHours: %5, gracePeriod: %6, "
                          "createdDate: %7, businessId: %8}")
        .arg(id, name, startTime, endTime, QString::number(shiftHours), QString::number(gracePeriod),
             createdDate.toUTC().toString(Qt::ISODateWithMs), businessId);
}

// ---- BreakTime -------------------------------------------------------------------------------

BreakTime BreakTime::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, BreakTime>(map, status);
}

Object BreakTime::toMap() const
{
    return writeFields(*this);
}

std::optional<std::chrono::milliseconds> BreakTime::breakDuration() const
{
    // One open end gives no duration rather than zero, so a break still running can be told from
    // one without length.
    if (!breakStart || !breakEnd)
        return std::nullopt;
    // The sign is kept: 13:00 to 13:45 gives 2,700,000 ms, and an end five minutes before the
    // start gives -300,000 ms.
    return std::chrono::milliseconds(breakStart->msecsTo(*breakEnd));
}

// ---- Attendance ------------------------------------------------------------------------------

Attendance Attendance::empty()
{
    Attendance a;
    a.createdDate = fw::Clock::instance().now();
    a.shiftInfo = Shift::empty();
    return a;
}

// The creation date by the date-value rule (a missing one is now); a missing shift is a blank one;
// the business id is any value's text (a number reads as its digits).
Attendance Attendance::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Attendance a;
    // The three excluded members are read below; left in this pass, they would fall under the
    // strict rules as well.
    readFields<StrictRules>(r, a, Except<&Attendance::createdDate, &Attendance::shiftInfo, &Attendance::businessId>{});
    a.createdDate = r.dateTime("createdDate");
    if (const Object* shift = r.optionalMap("shiftInfo")) {
        ReadStatus::Scope scope(status, "shiftInfo");
        a.shiftInfo = Shift::fromMap(*shift, status);
    } else {
        // Goes through Shift::empty to get a valid creation date, which the Shift made along with
        // the record does not have.
        a.shiftInfo = Shift::empty();
    }
    a.businessId = r.anyText("businessId");
    return a;
}

Object Attendance::toMap() const
{
    return writeFields(*this);
}

QString Attendance::toString() const
{
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto o = [](const std::optional<QString>& v) { return v.value_or(QStringLiteral("null")); };
    // Built in three pieces, each numbering its places from %1 again and filled before it is
    // joined on, so a value in one piece cannot be taken for a place in the next. Photos, breaks,
    // the approval and the regularization's reason, person and date are not printed.
    return QStringLiteral("Attendance{id: %1, createdDate: %2, employeeId: %3, employeeName: %4, checkIn: %5, "
                          "checkOut: %6, shiftInfo: %7, isLate: %8, isAbsent: %9")
               .arg(id, createdDate.toUTC().toString(Qt::ISODateWithMs), employeeId, employeeName, dateText(checkIn),
                    dateText(checkOut), shiftInfo.toString(), b(isLate), b(isAbsent))
        + QStringLiteral(", isOvertime: %1, overtimeHours: %2, attendanceDate: %3, status: %4, note: %5, "
                         "checkInLocation: %6, checkOutLocation: %7, isRegularized: %8, businessId: %9")
              .arg(b(isOvertime), QString::number(overtimeHours), attendanceDate, status, note, o(checkInLocation),
                   o(checkOutLocation), b(isRegularized), businessId)
        + QStringLiteral(", workHours: %1}").arg(workHours ? workHours->toString() : QStringLiteral("null"));
}

HrAttendanceStats HrAttendanceStats::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    // Braces fill the members in order of declaration, so these reads must keep the order of the
    // struct. The members share one type, and a swap would compile unnoticed.
    return {r.numberTruncated("present"), r.numberTruncated("absent"), r.numberTruncated("late"),
            r.numberTruncated("overtimeHours"), r.numberTruncated("onLeave")};
}
