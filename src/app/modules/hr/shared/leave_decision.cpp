/*
 * Settles whether a leave request can be decided and carries the decision out. mayDecide judges
 * the copy the caller holds, which may be out of date, so decideLeave checks the right, reads the
 * request again and tests its status before writing. Each way out shows a toast and returns the
 * matching outcome.
 */
#include "app/modules/hr/shared/leave_decision.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "data/remote/v1/leave/leave_api.h"
#include "framework/clock.h"
#include "framework/feedback.h"

namespace hr_leave {

bool mayDecide(const Business& business, const LeaveRequest& leave)
{
    return RoleBasedPermissions::hasMenuAllocation(kLeaveMenuId, business)
        && LeaveStatus::matches(leave.status, LeaveStatus::Pending);
}

QCoro::Task<DecisionOutcome> decideLeave(Business business, User signedIn, LeaveRequest leave, QString status)
{
    if (!RoleBasedPermissions::hasMenuAllocation(kLeaveMenuId, business)) {
        fw::toastError(hr_messages::notAllowed());
        co_return DecisionOutcome::Refused;
    }
    // The request as it stands now: decided elsewhere meanwhile, it is not decided again.
    auto reading = LeaveApi::getById(leave.id);
    const auto fresh = co_await std::move(reading);
    // Past this check the reply is known to hold data, which the dereference below relies on.
    if (hr_messages::toldFailure(fresh))
        co_return DecisionOutcome::Failed;
    // The changes go onto the record just read, not onto `leave`, so edits made since the list was
    // loaded are not written back to their old values.
    LeaveRequest record = *fresh.data();
    if (!LeaveStatus::matches(record.status, LeaveStatus::Pending)) {
        fw::toastWarning(QStringLiteral("This leave request is already ") + LeaveStatus::canonical(record.status).toLower());
        co_return DecisionOutcome::AlreadyDecided;
    }
    record.status = status;
    record.approvedBy = signedIn.id; // the back end takes the decider from the session
    record.approvedDate = fw::Clock::instance().now();
    auto updating = LeaveApi::update(record.id, record, business.id);
    const auto reply = co_await std::move(updating);
    if (reply.isFailure()) {
        fw::toastError(hr_messages::failureText(reply.error()));
        co_return DecisionOutcome::Failed;
    }
    // Any status other than Approved is announced as a rejection.
    fw::toastSuccess(LeaveStatus::matches(status, LeaveStatus::Approved) ? QStringLiteral("Leave approved successfully")
                                                     : QStringLiteral("Leave rejected"));
    co_return DecisionOutcome::Decided;
}

} // namespace hr_leave
