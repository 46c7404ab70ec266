// The operations the HR record areas (attendance, shifts, leave, leave balances, payroll) share,
// stated once over a row that names each area's resource: the business-scoped page, one record
// by id, and create and update with the record's map in the business scope. Included by those
// areas' .cpp files only.
#pragma once

#include "data/remote/v1/core/area_frame.h"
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
    std::optional<QString> (*byId)(const QString&);
    const char* invalidIdMessage; // "Invalid attendance id."
};

inline QString operationName(const RecordArea& area, const char* action)
{
    return QString::fromLatin1(area.name) + QLatin1Char('.') + QString::fromLatin1(action);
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

template <typename T>
QCoro::Task<remote::ApiResult<remote::PaginatedList<T>>> list(RecordArea area, PageRequest request)
{
    remote::area::ListQuery q;
    q.businessId = request.businessId.trimmed();
    q.page = request.page;
    q.limit = request.limit;
    q.search = request.search;
    q.view = request.view;
    remote::ApiOperation<remote::PaginatedList<T>> op;
    op.name = operationName(area, "list");
    op.path = QString::fromLatin1(area.path);
    op.cancel = request.cancel;
    remote::area::require(op, q.businessId, remote::area::Guards::tenantIdEmpty());
    op.query = remote::area::listQuery(q);
    remote::area::mergeFilters(op.query, request.filters);
    op.decode = remote::area::pageDecoder<T>({area.listKey}, remote::area::Paging::Flexible, &T::fromMap);
    auto task = remote::V1ApiInvoker::run<remote::PaginatedList<T>>(std::move(op));
    co_return co_await std::move(task);
}

template <typename T>
QCoro::Task<remote::ApiResult<T>> getById(RecordArea area, QString id, bool showLoading)
{
    const QString recordId = id.trimmed();
    remote::ApiOperation<T> op;
    op.name = operationName(area, "get");
    op.showLoading = showLoading;
    remote::area::require(op, recordId, remote::area::Guards::validationId(QString::fromLatin1(area.invalidIdMessage)));
    op.path = area.byId(recordId);
    op.decode = remote::area::recordDecoder<T>(area.recordKey, &T::fromMap);
    auto task = remote::V1ApiInvoker::run<T>(std::move(op));
    co_return co_await std::move(task);
}

template <typename T>
QCoro::Task<remote::ApiResult<T>> create(RecordArea area, T record, QString businessId, bool showLoading)
{
    const QString business = businessId.trimmed();
    remote::ApiOperation<T> op;
    op.name = operationName(area, "create");
    op.method = "POST";
    op.path = QString::fromLatin1(area.path);
    op.showLoading = showLoading;
    remote::area::require(op, business, remote::area::Guards::businessIdRequired());
    op.body = remote::V1ApiInvoker::encode(recordBody(record, business));
    op.decode = remote::area::recordDecoder<T>(area.recordKey, &T::fromMap);
    auto task = remote::V1ApiInvoker::run<T>(std::move(op));
    co_return co_await std::move(task);
}

inline remote::ApiError idOrBusinessRequired()
{
    return remote::area::Guards::local("VALIDATION_ERROR", "id or businessId is empty",
                                       "Please select a business and try again.");
}

template <typename T>
QCoro::Task<remote::ApiResult<T>> update(RecordArea area, QString id, T record, QString businessId, bool showLoading)
{
    const QString recordId = id.trimmed();
    const QString business = businessId.trimmed();
    remote::ApiOperation<T> op;
    op.name = operationName(area, "update");
    op.method = "PUT";
    op.showLoading = showLoading;
    remote::area::requireThat(op, !recordId.isEmpty() && !business.isEmpty(), idOrBusinessRequired());
    op.path = area.byId(recordId);
    op.body = remote::V1ApiInvoker::encode(recordBody(record, business));
    op.decode = remote::area::recordDecoder<T>(area.recordKey, &T::fromMap);
    auto task = remote::V1ApiInvoker::run<T>(std::move(op));
    co_return co_await std::move(task);
}

// Every page of the business's records, as the frame's walk gathers them.
template <typename T>
QCoro::Task<remote::ApiResult<QList<T>>> listAll(RecordArea area, PageRequest request, remote::area::ListAllLimits limits,
                                                 bool showLoader = false)
{
    std::optional<remote::ApiError> guard;
    if (request.businessId.trimmed().isEmpty())
        guard = remote::area::Guards::businessIdRequired();
    auto walk = remote::area::listAll<T>(
        guard, limits,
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
