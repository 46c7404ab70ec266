#include "data/remote/v1/device_tokens/device_tokens_api.h"

#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

namespace {

Decoded<boost::json::object> dataAsObject(const boost::json::value& data, const boost::json::value&)
{
    return Decoded<boost::json::object>::ok(data.is_object() ? data.as_object() : boost::json::object());
}

ApiOperation<boost::json::object> deviceOperation(const QString& name, const QString& path, const boost::json::object& body)
{
    ApiOperation<boost::json::object> op;
    op.name = name;
    op.method = "POST";
    op.path = path;
    op.body = V1ApiInvoker::encode(body);
    op.decode = &dataAsObject;
    return op;
}

boost::json::object logoutBody(const QString& userId, const QString& deviceId)
{
    boost::json::object o;
    o["userId"] = userId.trimmed().toStdString();
    o["deviceId"] = deviceId.trimmed().toStdString();
    return o;
}

} // namespace

ServerResponse DeviceTokensApi::toServerResponse(const ApiResult<boost::json::object>& result)
{
    ServerResponse r;
    if (result.isFailure()) {
        r.success = false;
        r.message = result.error()->userMessage();
        r.code = result.error()->code();
        return r;
    }
    if (result.data())
        r.data = *result.data();
    const auto* flag = r.data.if_contains("success");
    r.success = flag && flag->is_bool() && flag->as_bool();
    r.message = r.success ? QStringLiteral("success") : QStringLiteral("failed");
    r.code = r.success ? QStringLiteral("200") : QStringLiteral("400");
    return r;
}

QCoro::Task<ServerResponse> DeviceTokensApi::registerDeviceToken(boost::json::object body)
{
    ApiOperation<boost::json::object> op =
        deviceOperation(QStringLiteral("device_tokens.register"), QStringLiteral("device-tokens/register"), body);
    auto task = V1ApiInvoker::run<boost::json::object>(std::move(op));
    const auto result = co_await std::move(task);
    co_return toServerResponse(result);
}

QCoro::Task<ServerResponse> DeviceTokensApi::logoutDevice(QString userId, QString deviceId)
{
    ApiOperation<boost::json::object> op = deviceOperation(QStringLiteral("device_tokens.logout"),
                                                           QStringLiteral("device-tokens/logout"), logoutBody(userId, deviceId));
    op.showLoading = true;
    auto task = V1ApiInvoker::run<boost::json::object>(std::move(op));
    const auto result = co_await std::move(task);
    co_return toServerResponse(result);
}
