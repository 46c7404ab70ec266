/*
 * Sends the two device calls as POST requests and judges their replies by content, not only by
 * transport. Both build an operation with deviceOperation, await the invoker and pass the result
 * through acknowledged, which can turn a delivered reply into a failure. The decoder and that
 * check work as a pair: the first accepts any data, the second refuses what does not confirm
 * success.
 */
#include "data/remote/v1/device_tokens/device_tokens_api.h"

#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

namespace {

Decoded<boost::json::object> dataAsObject(const boost::json::value& data, const boost::json::value&)
{
    // Data that is no object becomes {}, which acknowledged then refuses because it has no
    // "success".
    return Decoded<boost::json::object>::ok(data.is_object() ? data.as_object() : boost::json::object());
}

ApiOperation<boost::json::object> deviceOperation(const QString& name, const QString& path, const boost::json::object& body)
{
    return area::bodyOperation<boost::json::object>(name, "POST", path, body, &dataAsObject);
}

boost::json::object logoutBody(const QString& userId, const QString& deviceId)
{
    boost::json::object o;
    // Both ids are trimmed, and a blank one is still sent as "".
    o["userId"] = userId.trimmed().toStdString();
    o["deviceId"] = deviceId.trimmed().toStdString();
    return o;
}

} // namespace

DeviceTokensApi::Result DeviceTokensApi::acknowledged(const Result& result)
{
    // An earlier failure passes through unchanged, so its own code and message reach the caller.
    if (result.isFailure())
        return result;
    boost::json::object data = result.data().value_or(boost::json::object());
    const auto* flag = data.if_contains("success");
    // Only the JSON value true counts; "true" as text or the number 1 fails. The flag points into
    // data, so it must be read before data is moved.
    if (flag && flag->is_bool() && flag->as_bool())
        return Result::success(std::move(data), QStringLiteral("success"));
    const QString failed = QStringLiteral("failed");
    return Result::failure(
        ApiError(QStringLiteral("400"), failed, failed, 0, std::make_shared<const boost::json::object>(std::move(data))));
}

QCoro::Task<DeviceTokensApi::Result> DeviceTokensApi::registerDeviceToken(boost::json::object body)
{
    ApiOperation<boost::json::object> op =
        deviceOperation(QStringLiteral("device_tokens.register"), QStringLiteral("device-tokens/register"), body);
    auto task = V1ApiInvoker::run<boost::json::object>(std::move(op));
    const auto result = co_await std::move(task);
    co_return acknowledged(result);
}

QCoro::Task<DeviceTokensApi::Result> DeviceTokensApi::logoutDevice(QString userId, QString deviceId)
{
    ApiOperation<boost::json::object> op = deviceOperation(QStringLiteral("device_tokens.logout"),
                                                           QStringLiteral("device-tokens/logout"), logoutBody(userId, deviceId));
    op.showLoading = true;
    auto task = V1ApiInvoker::run<boost::json::object>(std::move(op));
    const auto result = co_await std::move(task);
    co_return acknowledged(result);
}
