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

#include <optional>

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

struct Current {
    bool failed = false;         // the records could not be read: nothing is known
    QString error;               // the user's text of that failure
    std::optional<Attendance> record;
};
// The record of the day `dayKey` of the person; when that one is not an open check-in, the open
// check-in of the day before in its place.
QCoro::Task<Current> readCurrent(QString employeeId, QString tenantId, QString dayKey);

} // namespace attendance_day
