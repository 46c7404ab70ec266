#include "data/remote/v1/business/business_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/api_endpoints.h"
#include "data/remote/v1/core/v1_api_invoker.h"

using namespace remote;

namespace {

// The business of a reply: its "business" member when that is a map, else the data itself; data
// that is not a map gives the blank business.
Decoded<Business> decodeBusiness(const boost::json::value& data, const boost::json::value&)
{
    const auto* map = data.if_object();
    if (!map)
        return Decoded<Business>::ok(Business::empty());
    const boost::json::value* inner = map->if_contains("business");
    const boost::json::object& source = inner && inner->is_object() ? inner->get_object() : *map;
    jsonio::ReadStatus status;
    Business b = Business::fromMap(source, status);
    if (!status.ok())
        return Decoded<Business>::fail(status.message());
    return Decoded<Business>::ok(std::move(b));
}

// The shared shape of the two calls on "businesses/<id>".
ApiOperation<Business> businessOperation(const QString& name, const QByteArray& method, const QString& businessId,
                                         bool showLoading)
{
    ApiOperation<Business> op;
    op.name = name;
    op.method = method;
    op.decode = &decodeBusiness;
    op.showLoading = showLoading;
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        op.guard = ApiError::local(QStringLiteral("BAD_REQUEST"), QStringLiteral("id is empty"),
                                   QStringLiteral("Business id is required."));
    op.path = ApiEndpoints::businessById(id);
    return op;
}

} // namespace

QCoro::Task<ApiResult<Business>> BusinessApi::getById(QString businessId, bool showLoading)
{
    ApiOperation<Business> op = businessOperation(QStringLiteral("businesses.getById"), "GET", businessId, showLoading);
    auto task = V1ApiInvoker::run<Business>(std::move(op));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<Business>> BusinessApi::patch(QString businessId, boost::json::object fields, bool showLoading)
{
    ApiOperation<Business> op = businessOperation(QStringLiteral("businesses.patch"), "PATCH", businessId, showLoading);
    if (!op.guard && fields.empty())
        op.guard = ApiError::local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("empty patch body"),
                                   QStringLiteral("No business fields to update."));
    op.body = V1ApiInvoker::encode(fields);
    auto task = V1ApiInvoker::run<Business>(std::move(op));
    co_return co_await std::move(task);
}
