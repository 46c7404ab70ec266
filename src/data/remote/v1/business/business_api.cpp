#include "data/remote/v1/business/business_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/api_endpoints.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <stdexcept>

using remote::ApiError;
using remote::ApiResult;
using remote::HttpRequest;
using remote::V1ApiInvoker;

namespace {

// The business of a reply: its "business" member when that is a map, else the data itself; data
// that is not a map gives the blank business.
Business parseBusiness(const boost::json::value& data, const boost::json::value&)
{
    const auto* map = data.if_object();
    if (!map)
        return Business::empty();
    const boost::json::value* inner = map->if_contains("business");
    const boost::json::object& source = inner && inner->is_object() ? inner->get_object() : *map;
    jsonio::ReadStatus status;
    Business b = Business::fromMap(source, status);
    if (!status.ok())
        throw std::runtime_error(status.message().toStdString());
    return b;
}

ApiError blankId()
{
    return ApiError::local(QStringLiteral("BAD_REQUEST"), QStringLiteral("id is empty"),
                           QStringLiteral("Business id is required."));
}

} // namespace

QCoro::Task<ApiResult<Business>> BusinessApi::getById(QString businessId, bool showLoading)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        co_return ApiResult<Business>::failure(blankId());
    const auto path = ApiEndpoints::businessById(id);
    if (!path)
        co_return ApiResult<Business>::failure(ApiError::invalidPathId());
    HttpRequest req;
    req.method = "GET";
    req.path = *path;
    co_return co_await V1ApiInvoker::invoke<Business>(std::move(req), &parseBusiness,
                                                      QStringLiteral("businesses.getById"), showLoading);
}

QCoro::Task<ApiResult<Business>> BusinessApi::patch(QString businessId, boost::json::object fields, bool showLoading)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        co_return ApiResult<Business>::failure(blankId());
    if (fields.empty())
        co_return ApiResult<Business>::failure(ApiError::local(QStringLiteral("VALIDATION_ERROR"),
                                                               QStringLiteral("empty patch body"),
                                                               QStringLiteral("No business fields to update.")));
    const auto path = ApiEndpoints::businessById(id);
    if (!path)
        co_return ApiResult<Business>::failure(ApiError::invalidPathId());
    HttpRequest req;
    req.method = "PATCH";
    req.path = *path;
    req.body = V1ApiInvoker::encode(fields);
    co_return co_await V1ApiInvoker::invoke<Business>(std::move(req), &parseBusiness,
                                                      QStringLiteral("businesses.patch"), showLoading);
}
