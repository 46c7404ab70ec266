// A person's working day as the attendance records tell it: the day key of a moment on the
// business's clock, the record that stands for a day, and the record a person is working on now.
// A shift that runs past midnight stays open on the day it began, so after midnight the open
// record is yesterday's: whoever checked in at 23:40 is still on duty at 00:30 and checks out of
// that record, never into a second one.
#pragma once

#include "app/models/attendance.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>


namespace attendance_day {

// "yyyyMMdd" of the business's calendar day at `utc`.
QString dayKeyAt(const QDateTime& utc);
// The key of the day before `key` ("20270101" gives "20261231"); empty for a key that is no day.
QString previousDayKey(const QString& key);
// The day's record: the first whose day key is `key`, else the first of the list (newest first).
std::optional<Attendance> recordOfDay(const QList<Attendance>& records, const QString& key);
// The position text "latitude,longitude", each the shortest text that reads back the same number
// (24.86 and 67 give "24.86,67.0").
QString positionText(double latitude, double longitude);
// Whole minutes from check-in to check-out as hours (7 h 45 min gives 7.75); none without both.
std::optional<Decimal> workHours(const std::optional<QDateTime>& checkIn, const std::optional<QDateTime>& checkOut);

// Where a shift places a moment: the day its record is kept under and when that shift began.
// A shift that ends on the next day (its end hour before its start hour) still belongs, in the
// morning, to the evening it began: at 03:00 the 22:00 to 06:00 shift is yesterday's.
struct ShiftDay {
    QString dayKey;
    // None when the shift has no start time to read (no shift assigned): nothing is late then.
    std::optional<QDateTime> start;
};
ShiftDay shiftDayAt(const Shift& shift, const QDateTime& utc);
// After the start plus the grace minutes, to the millisecond; never without a start.
bool isLate(const ShiftDay& day, const Shift& shift, const QDateTime& utc);
// Whole hours from one moment to the other, cut down (9 h 59 min is 9).
qint64 wholeHours(const QDateTime& from, const QDateTime& to);
// More whole hours than the shift's own, and by how many; a shift that is not known (no start,
// no hours) makes nobody's day overtime.
struct Overtime {
    bool overtime = false;
    qint64 hours = 0;
};
Overtime overtimeOf(const Shift& shift, const QDateTime& checkIn, const QDateTime& checkOut);
// Whole minutes from check-in to check-out less each closed break's whole minutes, as hours
// (09:00 to 17:30 with breaks of 30 and 15 minutes gives 7.75); 0 without a check-in.
Decimal workHoursLessBreaks(const std::optional<QDateTime>& checkIn, const QDateTime& checkOut,
                            const std::vector<BreakTime>& breaks);
// The record's breaks with those of `taken` it does not hold yet (by their start), in order of
// start: a check-out adds the breaks taken on the screen to what the record holds now.
std::vector<BreakTime> mergedBreaks(const std::vector<BreakTime>& held, const std::vector<BreakTime>& taken);

struct Current {
    bool failed = false;         // the records could not be read: nothing is known
    QString error;               // the user's text of that failure
    std::optional<Attendance> record;
};
// The record of the day `dayKey` of the person; when that one is not an open check-in, the open
// check-in of the day before in its place.
QCoro::Task<Current> readCurrent(QString employeeId, QString tenantId, QString dayKey);

} // namespace attendance_day
