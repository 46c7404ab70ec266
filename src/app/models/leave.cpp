/*
 * Converts leave balances and leave requests between JSON objects and records, and reads the
 * dashboard's leave counts. The described field lists drive readFields and writeFields; members
 * that need a rule of their own are excepted from the shared read and set by hand right after it.
 * A balance then gets its available days derived from its other day figures. Status text keeps its
 * spelling in a record and is normalised only for comparison.
 */
#include "app/models/leave.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/link_policy.h"
#include "app/base/status_word.h"
#include "app/models/staff_fields.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// availableLeaves is listed, so it is written out with the rest, but fromMap replaces whatever the
// map held for it.
BOOST_DESCRIBE_STRUCT(LeaveBalance, (),
                      (id, createdDate, employeeId, employeeName, businessId, leaveType, totalLeaves, usedLeaves, pendingLeaves,
                       availableLeaves, carryForwardLeaves, accrualStartDate, accrualEndDate, accrualRate, accrualFrequency, year,
                       resetDate, note, lastUpdated, updatedBy))
// In the order the map is written.
BOOST_DESCRIBE_STRUCT(LeaveRequest, (),
                      (id, businessId, employeeId, employeeName, leaveType, startDate, endDate, reason, status, leaveDays,
                       createdDate, note, approvedBy, approvedDate, rejectionReason, attachmentUrl, approvers,
                       currentApprovalLevel, isHalfDay, halfDayType, isCarryForward, emergencyContact, handoverNotes))

QString LeaveStatus::canonical(const QString& status)
{
    return statusWordCanonical(status).replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Both sides are normalised, so a stored "Approved" matches the configured "APPROVED" whichever
// way round they are passed.
bool LeaveStatus::matches(const QString& status, const QString& wanted)
{
    return canonical(status) == canonical(wanted);
}

// ---- LeaveBalance ----------------------------------------------------------------------------

LeaveBalance LeaveBalance::empty()
{
    LeaveBalance b;
    b.createdDate = fw::localNow();
    // Reuses the first clock reading, so both timestamps and the year agree even at the turn of
    // the year.
    b.lastUpdated = b.createdDate;
    b.year = b.createdDate.date().year();
    return b;
}

// The business id is any value's text (a number reads as its digits); a balance without a year
// is for the current local year.
LeaveBalance LeaveBalance::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    LeaveBalance b;
    readFields<StaffFieldRules>(r, b, Except<&LeaveBalance::businessId, &LeaveBalance::year>{});
    b.businessId = r.anyText("businessId");
    b.year = r.strictInt("year", fw::localNow().date().year());
    // Has to follow the reads above, since it works on the day figures they fill in.
    b.calculateAvailableLeaves();
    return b;
}

// The result is stored, not computed on demand, so call this again after changing any of the four
// inputs. 12 total + 3 carried - 10 used - 2 pending gives 3; with 14 used the sum is -1 and 0 is
// stored.
void LeaveBalance::calculateAvailableLeaves()
{
    const Decimal available = totalLeaves + carryForwardLeaves - usedLeaves - pendingLeaves;
    availableLeaves = available.isNegative() ? Decimal() : available;
}

Object LeaveBalance::toMap() const
{
    return writeFields(*this);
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
    // The status stays empty here; only fromMap fills in the pending one.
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
    readFields<StaffFieldRules>(r, q, Except<&LeaveRequest::businessId, &LeaveRequest::status>{});
    q.businessId = r.anyText("businessId");
    q.status = r.text("status", LeaveStatus::PendingName);
    return q;
}

Object LeaveRequest::toMap() const
{
    return writeFields(*this);
}

QString LeaveRequest::toString() const
{
    // Dates are shown in UTC, so the text does not depend on the machine's time zone.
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
    // The counts are held as integers, while the two day figures below stay Decimal and can keep a
    // fraction.
    s.pending = r.numberTruncated("pending");
    s.approved = r.numberTruncated("approved");
    s.rejected = r.numberTruncated("rejected");
    s.averageLeaveDays = r.strictNumber("averageLeaveDays");
    s.totalAvailableLeaves = r.strictNumber("totalAvailableLeaves");
    return s;
}
