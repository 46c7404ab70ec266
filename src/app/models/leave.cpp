#include "app/models/leave.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/link_policy.h"
#include "app/base/status_word.h"
#include "framework/clock.h"

using namespace jsonio;

QString LeaveStatus::canonical(const QString& status)
{
    return statusWordCanonical(status);
}

bool LeaveStatus::matches(const QString& status, const QString& wanted)
{
    return statusWordMatches(status, wanted);
}

// ---- LeaveBalance ----------------------------------------------------------------------------

LeaveBalance LeaveBalance::empty()
{
    LeaveBalance b;
    b.createdDate = fw::localNow();
    b.lastUpdated = b.createdDate;
    b.year = b.createdDate.date().year();
    return b;
}

LeaveBalance LeaveBalance::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    LeaveBalance b;
    b.id = r.text("id");
    b.createdDate = r.isSet("createdDate") ? r.dateTime("createdDate") : fw::localNow();
    b.employeeId = r.text("employeeId");
    b.employeeName = r.text("employeeName");
    b.businessId = r.anyText("businessId");
    b.leaveType = r.text("leaveType");
    b.totalLeaves = r.strictNumber("totalLeaves");
    b.usedLeaves = r.strictNumber("usedLeaves");
    b.pendingLeaves = r.strictNumber("pendingLeaves");
    b.availableLeaves = r.strictNumber("availableLeaves");
    b.carryForwardLeaves = r.strictNumber("carryForwardLeaves");
    b.accrualStartDate = r.optionalDateTime("accrualStartDate");
    b.accrualEndDate = r.optionalDateTime("accrualEndDate");
    b.accrualRate = r.strictNumber("accrualRate");
    b.accrualFrequency = r.text("accrualFrequency", QStringLiteral("Monthly"));
    b.year = r.strictInt("year", fw::localNow().date().year());
    b.resetDate = r.optionalDateTime("resetDate");
    b.note = r.optionalText("note");
    b.lastUpdated = r.isSet("lastUpdated") ? r.dateTime("lastUpdated") : fw::localNow();
    b.updatedBy = r.optionalText("updatedBy");
    b.calculateAvailableLeaves();
    return b;
}

void LeaveBalance::calculateAvailableLeaves()
{
    const Decimal available = totalLeaves + carryForwardLeaves - usedLeaves - pendingLeaves;
    availableLeaves = available.isNegative() ? Decimal() : available;
}

Object LeaveBalance::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["createdDate"] = timestampValue(createdDate);
    m["employeeId"] = str(employeeId);
    m["employeeName"] = str(employeeName);
    m["businessId"] = str(businessId);
    m["leaveType"] = str(leaveType);
    m["totalLeaves"] = decimalValue(totalLeaves);
    m["usedLeaves"] = decimalValue(usedLeaves);
    m["pendingLeaves"] = decimalValue(pendingLeaves);
    m["availableLeaves"] = decimalValue(availableLeaves);
    m["carryForwardLeaves"] = decimalValue(carryForwardLeaves);
    m["accrualStartDate"] = optionalTimestampValue(accrualStartDate);
    m["accrualEndDate"] = optionalTimestampValue(accrualEndDate);
    m["accrualRate"] = decimalValue(accrualRate);
    m["accrualFrequency"] = str(accrualFrequency);
    m["year"] = year;
    m["resetDate"] = optionalTimestampValue(resetDate);
    m["note"] = optionalTextValue(note);
    m["lastUpdated"] = timestampValue(lastUpdated);
    m["updatedBy"] = optionalTextValue(updatedBy);
    return m;
}

QString LeaveBalance::toString() const
{
    return QStringLiteral("LeaveBalance{id: %1, employeeId: %2, leaveType: %3, totalLeaves: %4, usedLeaves: %5, "
                          "availableLeaves: %6, year: %7}")
        .arg(id, employeeId, leaveType, totalLeaves.toString(), usedLeaves.toString(), availableLeaves.toString(),
             QString::number(year));
}

// ---- LeaveRequest ----------------------------------------------------------------------------

LeaveRequest LeaveRequest::empty()
{
    LeaveRequest q;
    q.createdDate = fw::localNow();
    q.startDate = q.createdDate;
    q.endDate = q.createdDate;
    return q;
}

LeaveRequest LeaveRequest::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    LeaveRequest q;
    q.id = r.text("id");
    q.createdDate = r.isSet("createdDate") ? r.dateTime("createdDate") : fw::localNow();
    q.businessId = r.anyText("businessId");
    q.employeeId = r.text("employeeId");
    q.employeeName = r.text("employeeName");
    q.leaveType = r.text("leaveType");
    q.startDate = r.isSet("startDate") ? r.dateTime("startDate") : fw::localNow();
    q.endDate = r.isSet("endDate") ? r.dateTime("endDate") : fw::localNow();
    q.reason = r.text("reason");
    q.status = LeaveStatus::canonical(r.text("status", LeaveStatus::Pending));
    q.leaveDays = r.strictInt("leaveDays");
    q.note = r.text("note");
    q.approvedBy = r.optionalText("approvedBy");
    q.approvedDate = r.optionalDateTime("approvedDate");
    q.rejectionReason = r.optionalText("rejectionReason");
    q.attachmentUrl = r.optionalText("attachmentUrl");
    q.approvers = r.strictTextList("approvers");
    q.currentApprovalLevel = r.strictInt("currentApprovalLevel");
    q.isHalfDay = r.strictBool("isHalfDay");
    q.halfDayType = r.optionalText("halfDayType");
    q.isCarryForward = r.strictBool("isCarryForward");
    q.emergencyContact = r.optionalText("emergencyContact");
    q.handoverNotes = r.optionalText("handoverNotes");
    return q;
}

Object LeaveRequest::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["businessId"] = str(businessId);
    m["employeeId"] = str(employeeId);
    m["employeeName"] = str(employeeName);
    m["leaveType"] = str(leaveType);
    m["startDate"] = timestampValue(startDate);
    m["endDate"] = timestampValue(endDate);
    m["reason"] = str(reason);
    m["status"] = str(LeaveStatus::canonical(status));
    m["leaveDays"] = leaveDays;
    m["createdDate"] = timestampValue(createdDate);
    m["note"] = str(note);
    m["approvedBy"] = optionalTextValue(approvedBy);
    m["approvedDate"] = optionalTimestampValue(approvedDate);
    m["rejectionReason"] = optionalTextValue(rejectionReason);
    m["attachmentUrl"] = optionalTextValue(attachmentUrl);
    m["approvers"] = textList(approvers);
    m["currentApprovalLevel"] = currentApprovalLevel;
    m["isHalfDay"] = isHalfDay;
    m["halfDayType"] = optionalTextValue(halfDayType);
    m["isCarryForward"] = isCarryForward;
    m["emergencyContact"] = optionalTextValue(emergencyContact);
    m["handoverNotes"] = optionalTextValue(handoverNotes);
    return m;
}

QString LeaveRequest::toString() const
{
    const auto d = [](const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs); };
    return QStringLiteral("LeaveRequest{id: %1, createdDate: %2, businessId: %3, employeeId: %4, employeeName: %5, "
                          "leaveType: %6, startDate: %7, endDate: %8, reason: %9")
               .arg(id, d(createdDate), businessId, employeeId, employeeName, leaveType, d(startDate), d(endDate), reason)
        + QStringLiteral(", status: %1, leaveDays: %2, note: %3}").arg(status, QString::number(leaveDays), note);
}

HrLeaveStats HrLeaveStats::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    HrLeaveStats s;
    s.pending = r.numberTruncated("pending");
    s.approved = r.numberTruncated("approved");
    s.rejected = r.numberTruncated("rejected");
    s.averageLeaveDays = r.strictNumber("averageLeaveDays");
    s.totalAvailableLeaves = r.strictNumber("totalAvailableLeaves");
    return s;
}
