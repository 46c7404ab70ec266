// Before an order is handed to a staff member: is the person signed in, and do they have an open
// attendance for today (checked in, not yet out)? Each answer reflects its own queries at the
// moment of the call; nothing is cached.
#pragma once

#include "app/models/attendance.h"

#include <QtCore/QString>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

struct AttendanceQuery {
    QString businessId;
    QString employeeId;
    QString attendanceDate; // "yyyyMMdd"
    int maxPages = 2;
    int maxRecords = 50;
};

// The attendance list of the back end, registered in the service registry by the attendance
// API; without one every person reads as not checked in.
class AttendanceListSource {
public:
    virtual ~AttendanceListSource() = default;
    // Nothing when the call failed.
    virtual QCoro::Task<std::optional<std::vector<Attendance>>> listAttendance(AttendanceQuery query) = 0;
};

// Whether a person is signed in somewhere, registered in the service registry by the login
// helpers; without one nobody reads as signed in.
class SignedInLookup {
public:
    virtual ~SignedInLookup() = default;
    virtual QCoro::Task<bool> isSignedIn(QString userId) = 0;
};

class RiderAttendanceUtil {
public:
    static QCoro::Task<std::optional<Attendance>> getCurrentAttendance(QString userId);
    static QCoro::Task<bool> isRiderCheckedIn(QString userId);
    static QCoro::Task<bool> isUserCheckedIn(QString userId) { return isRiderCheckedIn(std::move(userId)); }
    // "09:05 AM" for today's open attendance, else empty text.
    static QCoro::Task<QString> getCheckInTimeString(QString userId);

    // Today's date on the business's clock as "yyyyMMdd", from the program's clock.
    static QString todayKey();
    // The default business's id, else the signed-in user's home business id; both trimmed.
    static QString attendanceBusinessId();
    // The first record of the day, or the first record of the answer when none is of the day.
    static std::optional<Attendance> pickRecord(const std::vector<Attendance>& records, const QString& dayKey);
    // The check-in time of an open record ("hh:mm a") in the default business's time zone (its
    // country's offset when it names none or no known one), else empty text.
    static QString checkInTimeText(const std::optional<Attendance>& record);
};

struct UserAssignmentStatus {
    bool isLoggedIn = false;
    bool isCheckedIn = false;
    QString checkInTime;

    friend bool operator==(const UserAssignmentStatus&, const UserAssignmentStatus&) = default;
};

class UserAssignmentStatusUtil {
public:
    // The empty status for an empty id, without any query; otherwise one signed-in look-up and
    // two attendance queries, one after the other.
    static QCoro::Task<UserAssignmentStatus> getAssignmentStatus(QString userId);
};
