#include "data/remote/v1/shifts/shift_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"

#include <boost/json.hpp>

#include <algorithm>
#include <stdexcept>

using remote::ApiError;
using remote::ApiPagination;
using remote::ApiResult;
using remote::HttpRequest;
using remote::PaginatedList;
using remote::V1ApiInvoker;

namespace {

ApiError businessIdRequired(const QString& technical)
{
    return ApiError::local(QStringLiteral("BUSINESS_ID_REQUIRED"), technical,
                           QStringLiteral("Please select a business first."));
}

PaginatedList<Shift> parsePage(const boost::json::value& data, const boost::json::value& meta)
{
    PaginatedList<Shift> page;
    for (Shift& s : ShiftPayload::decodeList(data))
        page.items.append(std::move(s));
    page.pagination = ApiPagination::tryFromEnvelopeMeta(meta).value_or(ApiPagination::emptyPaging());
    return page;
}

} // namespace

std::vector<Shift> ShiftPayload::decodeList(const boost::json::value& data)
{
    const boost::json::array* list = data.if_array();
    if (const auto* map = data.if_object())
        if (const auto* inner = map->if_contains("Shifts"))
            list = inner->if_array();
    std::vector<Shift> out;
    if (!list)
        return out;
    for (const auto& item : *list) {
        if (!item.is_object())
            continue;
        jsonio::ReadStatus status;
        Shift s = Shift::fromMap(item.get_object(), status);
        if (!status.ok())
            throw std::runtime_error(status.message().toStdString());
        out.push_back(std::move(s));
    }
    return out;
}

QCoro::Task<ApiResult<PaginatedList<Shift>>> ShiftApi::list(int limit, int page, QString businessId)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        co_return ApiResult<PaginatedList<Shift>>::failure(businessIdRequired(QStringLiteral("tenant id is empty")));
    HttpRequest req;
    req.method = "GET";
    req.path = QStringLiteral("shifts");
    boost::json::object query = remote::BusinessScope::query(id);
    query["page"] = page > 0 ? page : 1;
    query["limit"] = limit > 0 ? limit : 10;
    query["sortBy"] = "createdDate";
    query["sortDir"] = "desc";
    V1ApiInvoker::addQuery(req, query);
    co_return co_await V1ApiInvoker::invoke<PaginatedList<Shift>>(std::move(req), &parsePage,
                                                                  QStringLiteral("shifts.list"));
}

QCoro::Task<ApiResult<std::vector<Shift>>> ShiftApi::listAll(QString businessId)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        co_return ApiResult<std::vector<Shift>>::failure(businessIdRequired(QStringLiteral("businessId is empty")));
    std::vector<Shift> gathered;
    for (int page = 1; page <= kMaxPages; ++page) {
        auto result = co_await list(kPageSize, page, id);
        if (result.isFailure())
            co_return ApiResult<std::vector<Shift>>::failure(*result.error());
        const auto& data = result.data();
        if (!data)
            break;
        for (const Shift& s : data->items) {
            gathered.push_back(s);
            if (int(gathered.size()) >= kMaxRecords)
                break;
        }
        if (int(gathered.size()) >= kMaxRecords || !data->pagination || !data->pagination->hasNext)
            break;
    }
    co_return ApiResult<std::vector<Shift>>::success(std::move(gathered));
}
