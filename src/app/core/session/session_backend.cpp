/*
 * Builds the requests for a device's sign-out and for a user's session document, and hands each
 * outcome back as an ApiResult. The two writing calls go through the invoker with a decoder that
 * ignores the reply's content, so their true says only that the invoker reported success. The read
 * decodes the whole reply itself and separates a failed call from a document that is not there.
 */
#include "app/core/session/session_backend.h"

#include "app/base/json/json_read.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "app/core/config/connectivity_flag.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"

#include <QtCore/QUrl>

using remote::ApiError;
using remote::ApiResult;
using remote::HttpRequest;
using remote::V1ApiInvoker;

namespace session_backend {

namespace {
// Made without a request: "user id" gives the text "user id required", next to a general message.
ApiError invalidId(const QString& what)
{
    return ApiError::local(QStringLiteral("VALIDATION_ERROR"), what + QStringLiteral(" required"),
                           QStringLiteral("Something went wrong. Please try again."));
}

QString userSessionDocPath(const QString& userId)
{
    // Encoding keeps the id a single path segment: "a/b" becomes "a%2Fb" and does not add a level
    // to the path.
    return UrlContants::BASE_URL() + QStringLiteral("/collections/")
        + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("user_sessions"))) + QStringLiteral("/docs/")
        + QString::fromLatin1(QUrl::toPercentEncoding(userId));
}
} // namespace

QCoro::Task<ApiResult<bool>> logoutDevice(QString userId, QString deviceId)
{
    HttpRequest req;
    req.method = "POST";
    req.path = QStringLiteral("device-tokens/logout");
    boost::json::object body;
    body["userId"] = jsonio::toJsonString(userId.trimmed());
    body["deviceId"] = jsonio::toJsonString(deviceId.trimmed());
    req.body = V1ApiInvoker::encode(body);
    co_return co_await V1ApiInvoker::invoke<bool>(
        std::move(req), [](const boost::json::value&, const boost::json::value&) { return true; },
        QStringLiteral("device_tokens.logout"), true);
}

QCoro::Task<ApiResult<bool>> patchUserSession(QString userId, boost::json::object fields)
{
    // A blank id would leave the path without a document name, so it ends here before a request is
    // built.
    if (userId.trimmed().isEmpty())
        co_return ApiResult<bool>::failure(invalidId(QStringLiteral("user id")));
    HttpRequest req;
    req.method = "PATCH";
    req.path = userSessionDocPath(userId);
    req.body = V1ApiInvoker::encode(fields);
    co_return co_await V1ApiInvoker::invoke<bool>(
        std::move(req), [](const boost::json::value&, const boost::json::value&) { return true; },
        QStringLiteral("user_sessions.patch"));
}

QCoro::Task<ApiResult<std::optional<boost::json::object>>> getUserSession(QString userId)
{
    using R = std::optional<boost::json::object>;
    if (userId.trimmed().isEmpty())
        co_return ApiResult<R>::failure(invalidId(QStringLiteral("user id")));
    HttpRequest req;
    req.path = userSessionDocPath(userId);
    // The document reply is {"exists": bool, "data": {...}}; the invoker hands over "data",
    // so the existence flag is read from the whole body by a plain decode.
    if (!isConnectionAvailable().value())
        co_return ApiResult<R>::failure(ApiError::networkError());
    auto reply = co_await V1ApiInvoker::sendAndDecode(V1ApiInvoker::dio(), std::move(req));
    if (reply.error)
        co_return ApiResult<R>::failure(*reply.error);
    // From here on an unusable reply is a success holding nothing, not a failure: a status other
    // than 200, no body, or a body that is not an object.
    if (reply.status != 200 || !reply.body || !reply.body->is_object())
        co_return ApiResult<R>::success(R{});
    const auto& body = reply.body->as_object();
    const auto* exists = body.if_contains("exists");
    const auto* data = body.if_contains("data");
    // The order matters: each pointer is tested before it is followed, and the kind before
    // as_bool, which throws on another kind. {"exists": false} and {"exists": "true"} both give
    // nothing.
    if (!exists || !exists->is_bool() || !exists->as_bool() || !data || !data->is_object())
        co_return ApiResult<R>::success(R{});
    co_return ApiResult<R>::success(R{data->as_object()});
}

} // namespace session_backend
