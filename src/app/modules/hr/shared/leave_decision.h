// The one decision on a pending leave request, approve or reject, as every screen that offers it
// takes it: the leave menu's right is asked first (the back end asks again), nobody decides their
// own request, and the request is read again by id, so one decided meanwhile is not decided twice.
// The person is told the outcome in a toast.
#pragma once

#include "app/models/business.h"
#include "app/models/leave.h"
#include "app/models/user.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

namespace hr_leave {

inline const QString kLeaveMenuId = QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT");

enum class DecisionOutcome {
    Refused,        // no right, or one's own request: nothing was asked of the back end
    Failed,         // the read or the write failed
    AlreadyDecided, // decided elsewhere since the list was read
    Decided,
};

// Whether `leave` may be decided now in `business`: the leave menu's right, a pending request.
bool mayDecide(const Business& business, const LeaveRequest& leave);

// `status` is the name a decision writes, LeaveStatus::ApprovedName or LeaveStatus::RejectedName. Everything is taken by value: the
// screen that asked may close while this runs.
QCoro::Task<DecisionOutcome> decideLeave(Business business, User signedIn, LeaveRequest leave, QString status);

} // namespace hr_leave
