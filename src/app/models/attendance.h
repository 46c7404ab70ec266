// A staff member's working day: the shift of a business, one day's attendance with its breaks,
// and the attendance counts of the HR dashboard summary.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/decimal.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <chrono>
#include <optional>
#include <vector>

struct Shift {
    QString id;
    QDateTime createdDate;
    QString name;
    QString startTime; // "HH:mm"; an end before the start ends on the next day
    QString endTime;
    int64_t shiftHours = 0;
    int64_t gracePeriod = 0; // minutes
    QString businessId;

    static Shift empty();
    static Shift fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

struct BreakTime {
    std::optional<QDateTime> breakStart;
    std::optional<QDateTime> breakEnd;
    std::optional<QString> breakType;
    std::optional<QString> note;

    static BreakTime fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    // End minus start when both are set.
    std::optional<std::chrono::milliseconds> breakDuration() const;
};

struct Attendance {
    QString id;
    QDateTime createdDate;
    QString employeeId;
    QString employeeName;
    std::optional<QDateTime> checkIn;
    std::optional<QDateTime> checkOut;
    Shift shiftInfo;
    bool isLate = false;
    bool isAbsent = false;
    bool isOvertime = false;
    int64_t overtimeHours = 0;
    QString attendanceDate; // "yyyyMMdd"
    QString status = QStringLiteral("Pending");
    QString note;
    std::optional<QString> checkInLocation;
    std::optional<QString> checkOutLocation;
    std::optional<QString> checkInPhoto;
    std::optional<QString> checkOutPhoto;
    std::vector<BreakTime> breakTimes;
    bool isRegularized = false;
    std::optional<QString> regularizationReason;
    std::optional<QString> regularizedBy;
    std::optional<QDateTime> regularizedDate;
    QString businessId;
    std::optional<Decimal> workHours;
    std::optional<QString> approvedBy;
    std::optional<QDateTime> approvedDate;

    static Attendance empty();
    static Attendance fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    // Checked in and not yet out.
    bool isCheckedIn() const { return checkIn.has_value() && !checkOut.has_value(); }
};

struct HrAttendanceStats {
    int64_t present = 0;
    int64_t absent = 0;
    int64_t late = 0;
    int64_t overtimeHours = 0;
    int64_t onLeave = 0;

    static HrAttendanceStats fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};
