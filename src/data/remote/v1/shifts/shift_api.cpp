#include "data/remote/v1/shifts/shift_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"

#include <boost/json.hpp>

#include <algorithm>

using namespace remote;

namespace {

ApiError businessIdRequired(const QString& technical)
{
    return ApiError::local(QStringLiteral("BUSINESS_ID_REQUIRED"), technical, QStringLiteral("Please select a business first."));
}

Decoded<PaginatedList<Shift>> decodePage(const boost::json::value& data, const boost::json::value& meta)
{
    QString problem;
    std::vector<Shift> shifts = ShiftPayload::decodeList(data, &problem);
    if (!problem.isEmpty())
        return Decoded<PaginatedList<Shift>>::fail(problem);
    PaginatedList<Shift> page;
    for (Shift& s : shifts)
        page.items.append(std::move(s));
    page.pagination = ApiPagination::tryFromEnvelopeMeta(meta).value_or(ApiPagination::emptyPaging());
    return Decoded<PaginatedList<Shift>>::ok(std::move(page));
}

} // namespace

std::vector<Shift> ShiftPayload::decodeList(const boost::json::value& data, QString* problem)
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
        if (!status.ok()) {
            if (problem)
                *problem = status.message();
            return {};
        }
        out.push_back(std::move(s));
    }
    return out;
}

QCoro::Task<ApiResult<PaginatedList<Shift>>> ShiftApi::list(int limit, int page, QString businessId)
{
    const QString id = businessId.trimmed();
    ApiOperation<PaginatedList<Shift>> op;
    op.name = QStringLiteral("shifts.list");
    op.path = QStringLiteral("shifts");
    op.decode = &decodePage;
    if (id.isEmpty())
        op.guard = businessIdRequired(QStringLiteral("tenant id is empty"));
    V1ApiInvoker::addQuery(op.query, remote::BusinessScope::query(id));
    addQueryItem(op.query, QStringLiteral("page"), QString::number(page > 0 ? page : 1));
    addQueryItem(op.query, QStringLiteral("limit"), QString::number(limit > 0 ? limit : 10));
    addQueryItem(op.query, QStringLiteral("sortBy"), QStringLiteral("createdDate"));
    addQueryItem(op.query, QStringLiteral("sortDir"), QStringLiteral("desc"));
    auto task = V1ApiInvoker::run<PaginatedList<Shift>>(std::move(op));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<std::vector<Shift>>> ShiftApi::listAll(QString businessId)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        co_return ApiResult<std::vector<Shift>>::failure(businessIdRequired(QStringLiteral("businessId is empty")));
    std::vector<Shift> gathered;
    for (int page = 1; page <= kMaxPages; ++page) {
        auto task = list(kPageSize, page, id);
        auto result = co_await std::move(task);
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
