/*
 * Binds leave requests and leave balances to the shared HR record routines. Two RecordArea
 * constants describe the areas, and each call passes its constant with the record type to hr_area,
 * which does the work. Requests are listed in the summary view, balances in the view the caller
 * names. The listAll calls walk pages of a fixed size up to the caller's limits.
 */
#include "data/remote/v1/leave/leave_api.h"

#include "data/remote/v1/leave/leave_paths.h"
#include "data/remote/v1/hr/hr_record_area.h"

using namespace remote;

namespace leave_area {

// The fields are positional. The first two texts are equal here but differ for balances
// ("leave-balances" and "leaveBalances"), so swapping them would go unnoticed in this entry only.
const hr_area::RecordArea kLeaves{"leaves", "leaves", "Leave", "Leaves", leave_paths::leaveById, "Invalid leave id."};
const hr_area::RecordArea kBalances{
    "leave-balances",           "leaveBalances", "LeaveBalance", "LeaveBalances", leave_paths::leaveBalanceById,
    "Invalid leave balance id."};
// Shared by both listAll calls. With the default limits, 200 full pages of 100 make 20000 records,
// so both limits are met together; maxPages 3 would stop after 300 at most.
constexpr int kLeavePageSize = 100;

} // namespace leave_area

using namespace leave_area;

boost::json::object LeavePayload::forCreate(const LeaveRequest& leave, const QString& businessId)
{
    // forUpdate forwards here, so a change alters both bodies. LeaveApi::create and update hand
    // the record to hr_area themselves and do not call this.
    return hr_area::recordBody(leave, businessId.trimmed());
}

boost::json::object LeaveBalancePayload::forCreate(const LeaveBalance& balance, const QString& businessId)
{
    return hr_area::recordBody(balance, businessId.trimmed());
}

// ---- leave requests ------------------------------------------------------------------------------

QCoro::Task<ApiResult<PaginatedList<LeaveRequest>>> LeaveApi::list(boost::json::object filters, int limit, int page,
                                                                   QString businessId)
{
    // summaryRequest takes page before limit, the reverse of this method's own order. Both are
    // int, so a swap would compile silently.
    return hr_area::list<LeaveRequest>(kLeaves, hr_area::summaryRequest(businessId, std::move(filters), page, limit));
}

QCoro::Task<ApiResult<QList<LeaveRequest>>> LeaveApi::listAll(bool showLoading, QString businessId,
                                                              boost::json::object extraFilters, int maxPages, int maxRecords)
{
    // No page or limit goes into the request here; the walk gets its page size from the limits.
    return hr_area::listAll<LeaveRequest>(kLeaves, hr_area::summaryRequest(businessId, std::move(extraFilters)),
                                          area::ListAllLimits{kLeavePageSize, maxPages, maxRecords}, showLoading);
}

QCoro::Task<ApiResult<LeaveRequest>> LeaveApi::getById(QString id)
{
    // The last argument is the loading flag, fixed to true here; PayrollApi::getById passes its
    // showLoading in the same place.
    return hr_area::getById<LeaveRequest>(kLeaves, std::move(id), true);
}

QCoro::Task<ApiResult<LeaveRequest>> LeaveApi::create(LeaveRequest leave, QString businessId)
{
    return hr_area::create<LeaveRequest>(kLeaves, std::move(leave), std::move(businessId), true);
}

QCoro::Task<ApiResult<LeaveRequest>> LeaveApi::update(QString id, LeaveRequest leave, QString businessId)
{
    return hr_area::update<LeaveRequest>(kLeaves, std::move(id), std::move(leave), std::move(businessId), true);
}

// ---- leave balances ------------------------------------------------------------------------------

QCoro::Task<ApiResult<PaginatedList<LeaveBalance>>> LeaveBalanceApi::list(boost::json::object filters, int limit, int page,
                                                                          QString businessId, QString view)
{
    // The view comes before page and limit in pageRequest, and page again before limit.
    return hr_area::list<LeaveBalance>(kBalances, hr_area::pageRequest(businessId, std::move(filters), view, page, limit));
}

QCoro::Task<ApiResult<QList<LeaveBalance>>> LeaveBalanceApi::listAll(QString businessId, boost::json::object extraFilters,
                                                                     int maxPages, int maxRecords, QString view)
{
    // No loading flag is passed, unlike the walk over leave requests, so callers cannot ask for
    // one.
    return hr_area::listAll<LeaveBalance>(kBalances, hr_area::pageRequest(businessId, std::move(extraFilters), view),
                                          area::ListAllLimits{kLeavePageSize, maxPages, maxRecords});
}

QCoro::Task<ApiResult<LeaveBalance>> LeaveBalanceApi::getById(QString id)
{
    return hr_area::getById<LeaveBalance>(kBalances, std::move(id), true);
}

QCoro::Task<ApiResult<LeaveBalance>> LeaveBalanceApi::create(LeaveBalance balance, QString businessId)
{
    return hr_area::create<LeaveBalance>(kBalances, std::move(balance), std::move(businessId), true);
}

QCoro::Task<ApiResult<LeaveBalance>> LeaveBalanceApi::update(QString id, LeaveBalance balance, QString businessId)
{
    return hr_area::update<LeaveBalance>(kBalances, std::move(id), std::move(balance), std::move(businessId), true);
}
