#include "app/models/attendance.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

using namespace jsonio;

namespace {

QString dateText(const std::optional<QDateTime>& d)
{
    return d ? d->toUTC().toString(Qt::ISODateWithMs) : QStringLiteral("null");
}

} // namespace

// ---- Shift -----------------------------------------------------------------------------------

Shift Shift::empty()
{
    Shift s;
    s.createdDate = fw::Clock::instance().now().toUTC();
    return s;
}

Shift Shift::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Shift s;
    s.id = r.text("id");
    if (r.isSet("createdDate")) {
        if (auto d = readDateTimeNoEpoch(r.find("createdDate")))
            s.createdDate = *d;
        else
            r.fail("createdDate", QStringLiteral("expected a date text or a seconds map"));
    } else {
        s.createdDate = fw::Clock::instance().now().toUTC();
    }
    s.name = r.text("name");
    s.startTime = r.text("startTime");
    s.endTime = r.text("endTime");
    s.shiftHours = r.strictInt("shiftHours");
    s.gracePeriod = r.strictInt("gracePeriod");
    s.businessId = r.text("businessId");
    return s;
}

Object Shift::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["createdDate"] = timestampValue(createdDate);
    m["name"] = str(name);
    m["startTime"] = str(startTime);
    m["endTime"] = str(endTime);
    m["shiftHours"] = shiftHours;
    m["gracePeriod"] = gracePeriod;
    m["businessId"] = str(businessId);
    return m;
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
    ObjectReader r(map, status);
    BreakTime b;
    b.breakStart = r.optionalDateTime("breakStart");
    b.breakEnd = r.optionalDateTime("breakEnd");
    b.breakType = r.optionalText("breakType");
    b.note = r.optionalText("note");
    return b;
}

Object BreakTime::toMap() const
{
    Object m;
    m["breakStart"] = optionalTimestampValue(breakStart);
    m["breakEnd"] = optionalTimestampValue(breakEnd);
    m["breakType"] = optionalTextValue(breakType);
    m["note"] = optionalTextValue(note);
    return m;
}

std::optional<std::chrono::milliseconds> BreakTime::breakDuration() const
{
    if (!breakStart || !breakEnd)
        return std::nullopt;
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

Attendance Attendance::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Attendance a;
    a.id = r.text("id");
    a.createdDate = r.dateTime("createdDate");
    a.employeeId = r.text("employeeId");
    a.employeeName = r.text("employeeName");
    a.checkIn = r.optionalDateTime("checkIn");
    a.checkOut = r.optionalDateTime("checkOut");
    if (const Object* shift = r.optionalMap("shiftInfo")) {
        ReadStatus::Scope scope(status, "shiftInfo");
        a.shiftInfo = Shift::fromMap(*shift, status);
    } else {
        a.shiftInfo = Shift::empty();
    }
    a.isLate = r.strictBool("isLate");
    a.isAbsent = r.strictBool("isAbsent");
    a.isOvertime = r.strictBool("isOvertime");
    a.overtimeHours = r.strictInt("overtimeHours");
    a.attendanceDate = r.text("attendanceDate");
    a.status = r.text("status", QStringLiteral("Pending"));
    a.note = r.text("note");
    a.checkInLocation = r.optionalText("checkInLocation");
    a.checkOutLocation = r.optionalText("checkOutLocation");
    a.checkInPhoto = r.optionalText("checkInPhoto");
    a.checkOutPhoto = r.optionalText("checkOutPhoto");
    if (const Array* breaks = r.optionalList("breakTimes"))
        a.breakTimes = readObjectList<BreakTime>(*breaks, "breakTimes", status, &BreakTime::fromMap);
    a.isRegularized = r.strictBool("isRegularized");
    a.regularizationReason = r.optionalText("regularizationReason");
    a.regularizedBy = r.optionalText("regularizedBy");
    a.regularizedDate = r.optionalDateTime("regularizedDate");
    a.businessId = r.anyText("businessId");
    a.workHours = r.optionalNumber("workHours");
    a.approvedBy = r.optionalText("approvedBy");
    a.approvedDate = r.optionalDateTime("approvedDate");
    return a;
}

Object Attendance::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["createdDate"] = timestampValue(createdDate);
    m["employeeId"] = str(employeeId);
    m["employeeName"] = str(employeeName);
    m["checkIn"] = optionalTimestampValue(checkIn);
    m["checkOut"] = optionalTimestampValue(checkOut);
    m["shiftInfo"] = shiftInfo.toMap();
    m["isLate"] = isLate;
    m["isAbsent"] = isAbsent;
    m["isOvertime"] = isOvertime;
    m["overtimeHours"] = overtimeHours;
    m["attendanceDate"] = str(attendanceDate);
    m["status"] = str(status);
    m["note"] = str(note);
    m["checkInLocation"] = optionalTextValue(checkInLocation);
    m["checkOutLocation"] = optionalTextValue(checkOutLocation);
    m["checkInPhoto"] = optionalTextValue(checkInPhoto);
    m["checkOutPhoto"] = optionalTextValue(checkOutPhoto);
    Array breaks;
    for (const auto& b : breakTimes)
        breaks.emplace_back(b.toMap());
    m["breakTimes"] = std::move(breaks);
    m["isRegularized"] = isRegularized;
    m["regularizationReason"] = optionalTextValue(regularizationReason);
    m["regularizedBy"] = optionalTextValue(regularizedBy);
    m["regularizedDate"] = optionalTimestampValue(regularizedDate);
    m["businessId"] = str(businessId);
    m["workHours"] = workHours ? decimalValue(*workHours) : Value(nullptr);
    m["approvedBy"] = optionalTextValue(approvedBy);
    m["approvedDate"] = optionalTimestampValue(approvedDate);
    return m;
}

QString Attendance::toString() const
{
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto o = [](const std::optional<QString>& v) { return v.value_or(QStringLiteral("null")); };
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
    return {r.numberTruncated("present"), r.numberTruncated("absent"), r.numberTruncated("late"),
            r.numberTruncated("overtimeHours"), r.numberTruncated("onLeave")};
}
