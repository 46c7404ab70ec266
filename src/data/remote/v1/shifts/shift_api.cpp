/*
 * Binds the Shift type to the shared HR record helpers: each call passes kShifts, which names the
 * area, its path and its messages, and the helpers do the requests and decoding.
 */
#include "data/remote/v1/shifts/shift_api.h"

#include "data/remote/v1/shifts/shift_paths.h"
#include "data/remote/v1/hr/hr_record_area.h"

using namespace remote;

namespace shift_area {

const hr_area::RecordArea kShifts{"shifts", "shifts", "Shift", "Shifts", shift_paths::shiftById, "Invalid shift id."};

} // namespace shift_area

using namespace shift_area;

boost::json::object ShiftPayload::forCreate(const Shift& shift, const QString& businessId)
{
    // Trimmed here because the body is built from the id as given.
    return hr_area::recordBody(shift, businessId.trimmed());
}

QCoro::Task<ApiResult<PaginatedList<Shift>>> ShiftApi::list(int limit, int page, QString businessId)
{
    return hr_area::list<Shift>(kShifts, hr_area::pageRequest(businessId, {}, QString(), page, limit));
}

QCoro::Task<ApiResult<std::vector<Shift>>> ShiftApi::listAll(QString businessId)
{
    // No page or limit is set in this request: the walk supplies them from the limits. 200 pages
    // of 100 are exactly 20000 records, so both caps end the walk at the same point.
    auto walk = hr_area::listAll<Shift>(kShifts, hr_area::pageRequest(businessId, {}, QString()),
                                        area::ListAllLimits{kPageSize, kMaxPages, kMaxRecords});
    auto all = co_await std::move(walk);
    // The walk yields a QList while callers expect a std::vector, so the shifts are copied over in
    // order.
    co_return all.map([](const QList<Shift>& shifts) { return std::vector<Shift>(shifts.cbegin(), shifts.cend()); });
}

QCoro::Task<ApiResult<Shift>> ShiftApi::create(Shift shift, QString businessId)
{
    return hr_area::create<Shift>(kShifts, std::move(shift), std::move(businessId), true);
}

QCoro::Task<ApiResult<Shift>> ShiftApi::update(QString id, Shift shift, QString businessId)
{
    return hr_area::update<Shift>(kShifts, std::move(id), std::move(shift), std::move(businessId), true);
}
