/*
 * Binds payroll records to the shared HR record routines: one RecordArea constant describes the
 * area, and each call passes it to hr_area with the Payroll type. Lists use the summary view, and
 * the full walk has fixed limits.
 */
#include "data/remote/v1/payroll/payroll_api.h"

#include "data/remote/v1/payroll/payroll_paths.h"
#include "data/remote/v1/hr/hr_record_area.h"

using namespace remote;

namespace payroll_area {

// Positional: path and key texts, then the id path and the message for a bad id.
const hr_area::RecordArea kPayrolls{"payrolls",           "payrolls", "Payroll", "Payrolls", payroll_paths::payrollById,
                                    "Invalid payroll id."};

} // namespace payroll_area

using namespace payroll_area;

boost::json::object PayrollPayload::forCreate(const Payroll& payroll, const QString& businessId)
{
    return hr_area::recordBody(payroll, businessId.trimmed());
}

QCoro::Task<ApiResult<PaginatedList<Payroll>>> PayrollApi::list(boost::json::object filters, int limit, int page,
                                                                QString businessId)
{
    // Page goes before limit here, the reverse of the parameter order; both are int, so a swap
    // would compile.
    return hr_area::list<Payroll>(kPayrolls, hr_area::summaryRequest(businessId, std::move(filters), page, limit));
}

QCoro::Task<ApiResult<QList<Payroll>>> PayrollApi::listAll(QString businessId, boost::json::object extraFilters)
{
    // Callers cannot widen the walk: 200 pages of 100 reach the 20000 record limit exactly.
    return hr_area::listAll<Payroll>(kPayrolls, hr_area::summaryRequest(businessId, std::move(extraFilters)),
                                     area::ListAllLimits{kWalkPageSize, kWalkMaxPages, kWalkMaxRecords});
}

QCoro::Task<ApiResult<Payroll>> PayrollApi::getById(QString id, bool showLoading)
{
    return hr_area::getById<Payroll>(kPayrolls, std::move(id), showLoading);
}

QCoro::Task<ApiResult<Payroll>> PayrollApi::create(Payroll payroll, QString businessId)
{
    // Create fixes the loading flag to true, while getById and update let the caller choose.
    return hr_area::create<Payroll>(kPayrolls, std::move(payroll), std::move(businessId), true);
}

QCoro::Task<ApiResult<Payroll>> PayrollApi::update(QString id, Payroll payroll, QString businessId, bool showLoading)
{
    return hr_area::update<Payroll>(kPayrolls, std::move(id), std::move(payroll), std::move(businessId), showLoading);
}
