// Leave: one staff member's yearly allowance of one leave type, one application for leave, and
// the leave counts of the HR dashboard summary.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/decimal.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// A leave request's status is plain text, written two ways: the configured ids ("PENDING",
// "APPROVED", "UNDER_REVIEW"), which the back end starts a request with and the form's edit
// stores, and the names a desktop decision writes ("Approved", "Rejected"). A request keeps the
// text it was read with. Whoever groups, filters or colours requests by their state compares
// through `canonical`/`matches`, never with ==, so both spellings are the same state.
namespace LeaveStatus {
inline const QString Pending = QStringLiteral("PENDING");
inline const QString Approved = QStringLiteral("APPROVED");
inline const QString Rejected = QStringLiteral("REJECTED");
inline const QString Cancelled = QStringLiteral("CANCELLED");
inline const QString Taken = QStringLiteral("TAKEN");
inline const QString UnderReview = QStringLiteral("UNDER_REVIEW");
// What a desktop decision writes.
inline const QString ApprovedName = QStringLiteral("Approved");
inline const QString RejectedName = QStringLiteral("Rejected");
// The status of a request read without one.
inline const QString PendingName = QStringLiteral("Pending");
// The configured id of a status text: trimmed, upper case, spaces as "_" ("Under Review" gives
// "UNDER_REVIEW").
QString canonical(const QString& status);
bool matches(const QString& status, const QString& wanted);
} // namespace LeaveStatus

struct LeaveBalance {
    QString id;
    QDateTime createdDate;
    QString employeeId;
    QString employeeName;
    QString businessId;
    QString leaveType;
    Decimal totalLeaves;
    Decimal usedLeaves;
    Decimal pendingLeaves;
    Decimal availableLeaves;
    Decimal carryForwardLeaves;
    std::optional<QDateTime> accrualStartDate;
    std::optional<QDateTime> accrualEndDate;
    Decimal accrualRate;
    QString accrualFrequency = QStringLiteral("Monthly");
    int64_t year = 0;
    std::optional<QDateTime> resetDate;
    std::optional<QString> note;
    QDateTime lastUpdated;
    std::optional<QString> updatedBy;

    // Created now, for the current local year.
    static LeaveBalance empty();
    // Reads the map, then recomputes the available days.
    static LeaveBalance fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    // total + carried forward - used - pending, never below zero.
    void calculateAvailableLeaves();
};

struct LeaveRequest {
    QString id;
    QDateTime createdDate;
    QString businessId;
    QString employeeId;
    QString employeeName;
    QString leaveType;
    QDateTime startDate;
    QDateTime endDate;
    QString reason;
    QString status; // as read; see LeaveStatus
    int64_t leaveDays = 0;
    QString note;
    std::optional<QString> approvedBy;
    std::optional<QDateTime> approvedDate;
    std::optional<QString> rejectionReason;
    std::optional<QString> attachmentUrl;
    QStringList approvers;
    int64_t currentApprovalLevel = 0;
    bool isHalfDay = false;
    std::optional<QString> halfDayType;
    bool isCarryForward = false;
    std::optional<QString> emergencyContact;
    std::optional<QString> handoverNotes;

    static LeaveRequest empty();
    // A request read without a status is "Pending"; one read with a status keeps its text.
    static LeaveRequest fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

struct HrLeaveStats {
    int64_t pending = 0;
    int64_t approved = 0;
    int64_t rejected = 0;
    Decimal averageLeaveDays;
    Decimal totalAvailableLeaves;

    static HrLeaveStats fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};
