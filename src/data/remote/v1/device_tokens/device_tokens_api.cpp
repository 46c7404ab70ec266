#include "data/remote/v1/device_tokens/device_tokens_api.h"

#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

namespace {

boost::json::object dataAsObject(const boost::json::value& data, const boost::json::value&)
{
    return data.is_object() ? data.as_object() : boost::json::object();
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
    HttpRequest req;
    req.method = "POST";
    req.path = QStringLiteral("device-tokens/register");
    req.body = V1ApiInvoker::encode(body);
    // Parser, name and task are named locals: g++ 12 may destroy temporaries of a co_await
    // expression twice.
    V1ApiInvoker::Parser<boost::json::object> parse = &dataAsObject;
    auto task = V1ApiInvoker::invoke<boost::json::object>(std::move(req), std::move(parse),
                                                          QStringLiteral("device_tokens.register"));
    const auto result = co_await std::move(task);
    co_return toServerResponse(result);
}

QCoro::Task<ServerResponse> DeviceTokensApi::logoutDevice(QString userId, QString deviceId)
{
    HttpRequest req;
    req.method = "POST";
    req.path = QStringLiteral("device-tokens/logout");
    req.body = V1ApiInvoker::encode(logoutBody(userId, deviceId));
    V1ApiInvoker::Parser<boost::json::object> parse = &dataAsObject;
    auto task = V1ApiInvoker::invoke<boost::json::object>(std::move(req), std::move(parse),
                                                          QStringLiteral("device_tokens.logout"), true);
    const auto result = co_await std::move(task);
    co_return toServerResponse(result);
}
