// The operations the HR record areas (attendance, shifts, leave, leave balances, payroll) share,
// stated once over a row that names each area's resource: the business-scoped page, one record
// by id, and create and update with the record's map in the business scope. Included by those
// areas' .cpp files only.
#pragma once

#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

#include <optional>
#include <string_view>

namespace hr_area {

// One HR resource.
struct RecordArea {
    const char* path;           // "attendances"
    const char* name;           // operation prefix: "attendances" → "attendances.list"
    std::string_view recordKey; // "Attendance"
    std::string_view listKey;   // "Attendances"
    IdPath byId;
    const char* invalidIdMessage; // "Invalid attendance id."
};

template <typename T>
remote::area::Resource<T> resourceOf(const RecordArea& area)
{
    return {area.name, area.path, area.byId, remote::area::recordDecoder<T>(area.recordKey, &T::fromMap)};
}

// The record's map in the business scope (written over what the record carried), without "id":
// the id travels only in the path.
template <typename T>
boost::json::object recordBody(const T& record, const QString& businessId)
{
    boost::json::object body = record.toMap();
    remote::area::putBusinessScope(body, businessId);
    body.erase("id");
    return body;
}

struct PageRequest {
    QString businessId;
    int page = 1;
    int limit = 10;
    QString search;
    QString view;
    boost::json::object filters;
    remote::CancelToken cancel;
};

// The records of `businessId` under `filters` in `view` (blank: the server's own), matching
// `search` when set; `page` and `limit` for one page (a walk over every page sets its own).
inline PageRequest pageRequest(QString businessId, boost::json::object filters, QString view, int page = 1, int limit = 10,
                               QString search = {})
{
    PageRequest r;
    r.businessId = std::move(businessId);
    r.page = page;
    r.limit = limit;
    r.search = std::move(search);
    r.view = std::move(view);
    r.filters = std::move(filters);
    return r;
}

// The records' summary view.
inline PageRequest summaryRequest(QString businessId, boost::json::object filters, int page = 1, int limit = 10)
{
    return pageRequest(std::move(businessId), std::move(filters), QStringLiteral("summary"), page, limit);
}

template <typename T>
QCoro::Task<remote::ApiResult<remote::PaginatedList<T>>> list(RecordArea area, PageRequest request)
{
    const auto q = remote::area::pageQuery(request.businessId, request.page, request.limit, request.search, request.view);
    return resourceOf<T>(area).page(q, remote::area::pageDecoder<T>({area.listKey}, remote::area::Paging::Flexible, &T::fromMap),
                                    {.filters = std::move(request.filters),
                                     .cancel = request.cancel,
                                     .blankBusiness = remote::area::Guards::tenantIdEmpty()});
}

template <typename T>
QCoro::Task<remote::ApiResult<T>> getById(RecordArea area, QString id, bool showLoading)
{
    const QString recordId = id.trimmed();
    return resourceOf<T>(area).getOne(recordId, remote::area::Guards::validationId(QString::fromLatin1(area.invalidIdMessage)),
                                      showLoading);
}

template <typename T>
QCoro::Task<remote::ApiResult<T>> create(RecordArea area, T record, QString businessId, bool showLoading)
{
    const QString business = businessId.trimmed();
    return resourceOf<T>(area).createFor(business, recordBody(record, business), showLoading);
}

template <typename T>
QCoro::Task<remote::ApiResult<T>> update(RecordArea area, QString id, T record, QString businessId, bool showLoading)
{
    const QString recordId = id.trimmed();
    const QString business = businessId.trimmed();
    return resourceOf<T>(area).updateFor(recordId, business, recordBody(record, business), showLoading);
}

// Every page of the business's records, as the frame's walk gathers them.
template <typename T>
QCoro::Task<remote::ApiResult<QList<T>>> listAll(RecordArea area, PageRequest request, remote::area::ListAllLimits limits,
                                                 bool showLoader = false)
{
    auto walk = remote::area::listAll<T>(
        remote::area::guardBlank(request.businessId, remote::area::Guards::businessIdRequired()), limits,
        [area, request](int page, int pageSize) {
            PageRequest one = request;
            one.page = page;
            one.limit = pageSize;
            return list<T>(area, std::move(one));
        },
        showLoader);
    auto all = co_await std::move(walk);
    co_return all.map([](const remote::area::AllPages<T>& pages) { return pages.items; });
}

} // namespace hr_area
