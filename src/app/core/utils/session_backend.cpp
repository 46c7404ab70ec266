/*
 * Builds the requests of the session helpers and turns the replies into ApiResult values.
 * getUserSession and postIntegration call sendAndDecode because they need the whole reply body, so
 * they check the connection and the reply's error themselves; the other calls go through
 * V1ApiInvoker::invoke with a small reader that shapes the reply's data. Where an id or a session
 * proof is checked, a missing one gives a local failure before anything is sent. sessionBootstrap
 * also stores the tokens it gets back.
 */
#include "app/core/utils/session_backend.h"

#include "app/base/json/json_read.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/api_endpoints.h"
#include "app/core/services/connectivity_flag.h"
#include "app/core/services/v1_auth_token_service.h"
#include "app/models/user.h"
#include "data/remote/v1/auth/auth_api.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"

#include <QtCore/QUrl>

using remote::ApiError;
using remote::ApiResult;
using remote::HttpRequest;
using remote::V1ApiInvoker;

namespace session_backend {

namespace {
ApiError invalidId(const QString& what)
{
    return ApiError::local(QStringLiteral("VALIDATION_ERROR"), what + QStringLiteral(" required"),
                           QStringLiteral("Something went wrong. Please try again."));
}

// The id is percent-encoded because it becomes one path segment: "a/b" is sent as "a%2Fb" and
// cannot add a segment of its own.
QString userSessionDocPath(const QString& userId)
{
    return UrlContants::BASE_URL() + QStringLiteral("/collections/")
        + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("user_sessions"))) + QStringLiteral("/docs/")
        + QString::fromLatin1(QUrl::toPercentEncoding(userId));
}
} // namespace

QCoro::Task<ApiResult<std::vector<Business>>> myBusinesses()
{
    HttpRequest req;
    req.path = QStringLiteral("users/my-businesses");
    co_return co_await V1ApiInvoker::invoke<std::vector<Business>>(
        std::move(req),
        [](const boost::json::value& data, const boost::json::value&) {
            // The list may be the data itself or sit in an object under one of two keys. The first
            // key present wins whatever it holds, so a null "items" beside a filled "businesses"
            // ends in the throw below, as does an object with neither key.
            const boost::json::value* list = &data;
            if (data.is_object()) {
                for (const char* key : {"items", "businesses"})
                    if (const auto* v = data.as_object().if_contains(key)) {
                        list = v;
                        break;
                    }
            }
            std::vector<Business> out;
            if (!list->is_array())
                throw std::runtime_error("expected a list of businesses");
            for (const auto& item : list->as_array()) {
                if (!item.is_object())
                    continue;
                // Each entry gets a fresh status, so one unreadable business is left out without
                // affecting those after it.
                jsonio::ReadStatus status;
                Business b = Business::fromMap(item.as_object(), status);
                if (status.ok())
                    out.push_back(std::move(b));
            }
            return out;
        },
        QStringLiteral("users.myBusinesses"));
}

QCoro::Task<ApiResult<boost::json::object>> updateUser(boost::json::object fields, QString userId, bool showLoading)
{
    // The path is built before the request, so an id that yields no path fails here and nothing is
    // sent.
    const auto path = ApiEndpoints::userById(userId.trimmed());
    if (!path)
        co_return ApiResult<boost::json::object>::failure(invalidId(QStringLiteral("user id")));
    HttpRequest req;
    req.method = "PUT";
    req.path = *path;
    req.body = V1ApiInvoker::encode(fields);
    co_return co_await V1ApiInvoker::invoke<boost::json::object>(
        std::move(req),
        [](const boost::json::value& data, const boost::json::value&) {
            // A reply without a user map still counts as a success and gives an empty object, so
            // callers must not expect any key to be present.
            return data.is_object() ? data.as_object() : boost::json::object{};
        },
        QStringLiteral("users.update"), showLoading);
}

QCoro::Task<ApiResult<bool>> logoutDevice(QString userId, QString deviceId)
{
    HttpRequest req;
    req.method = "POST";
    req.path = QStringLiteral("device-tokens/logout");
    boost::json::object body;
    body["userId"] = jsonio::toJsonString(userId.trimmed());
    body["deviceId"] = jsonio::toJsonString(deviceId.trimmed());
    req.body = V1ApiInvoker::encode(body);
    // The reader ignores the reply's content: true says only that the call succeeded.
    // patchUserSession answers in the same way.
    co_return co_await V1ApiInvoker::invoke<bool>(
        std::move(req), [](const boost::json::value&, const boost::json::value&) { return true; },
        QStringLiteral("device_tokens.logout"), true);
}

QCoro::Task<ApiResult<bool>> patchUserSession(QString userId, boost::json::object fields)
{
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
    // Reached when the reply carries no error. Another status, or a body that is not an object,
    // reads as no stored document: a success holding nothing, not a failure.
    if (reply.status != 200 || !reply.body || !reply.body->is_object())
        co_return ApiResult<R>::success(R{});
    const auto& body = reply.body->as_object();
    const auto* exists = body.if_contains("exists");
    const auto* data = body.if_contains("data");
    // The flag must be a real boolean true and "data" must be an object; {"exists": true} alone
    // gives nothing.
    if (!exists || !exists->is_bool() || !exists->as_bool() || !data || !data->is_object())
        co_return ApiResult<R>::success(R{});
    co_return ApiResult<R>::success(R{data->as_object()});
}

QCoro::Task<ApiResult<boost::json::object>> postIntegration(QString path, boost::json::object body)
{
    HttpRequest req;
    req.method = "POST";
    req.path = std::move(path);
    req.body = V1ApiInvoker::encode(body);
    if (!isConnectionAvailable().value())
        co_return ApiResult<boost::json::object>::failure(ApiError::networkError());
    auto reply = co_await V1ApiInvoker::sendAndDecode(V1ApiInvoker::dio(), std::move(req));
    if (reply.error)
        co_return ApiResult<boost::json::object>::failure(*reply.error);
    // Stays empty when the body is missing or is not an object; that is still a success, since
    // only the reply's error makes this call fail.
    boost::json::object whole;
    if (reply.body && reply.body->is_object())
        whole = reply.body->as_object();
    co_return ApiResult<boost::json::object>::success(std::move(whole), reply.message);
}

// Checks the id, then the proof, then sends. The reader fills the result and sets any tokens
// aside, and storing them is awaited before the caller gets the result.
QCoro::Task<ApiResult<BootstrapResult>> sessionBootstrap(QString userId)
{
    // Trimmed once, so that the id that is checked is also the one that is sent.
    const QString id = userId.trimmed();
    if (id.isEmpty())
        co_return ApiResult<BootstrapResult>::failure(ApiError::local(
            QStringLiteral("VALIDATION_ERROR"), QStringLiteral("user id required"), QStringLiteral("Please sign in again.")));
    // Never sent without proof of the session: the held refresh token in the body, else the
    // held access token as the bearer; with neither it fails here.
    const QString refresh = V1AuthTokenService::instance().refreshToken().trimmed();
    const QString access = V1AuthTokenService::instance().accessToken().trimmed();
    if (refresh.isEmpty() && access.isEmpty())
        co_return ApiResult<BootstrapResult>::failure(ApiError::local(QStringLiteral("AUTH_SESSION_PROOF_REQUIRED"),
                                                                      QStringLiteral("no session proof is held"),
                                                                      QStringLiteral("Please sign in again.")));
    HttpRequest req;
    req.method = "POST";
    req.path = QStringLiteral("users/auth/session-bootstrap");
    // True exactly when the refresh token goes into the body. With both tokens held the access
    // token is therefore not used; it serves only when the refresh token is blank.
    req.extra.anonymous = !refresh.isEmpty();
    for (const auto& [name, value] : remote::ClientRequestHeaders::forLogin())
        req.setHeader(name, value);
    boost::json::object body;
    body["userId"] = jsonio::toJsonString(id);
    if (!refresh.isEmpty())
        body["refreshToken"] = jsonio::toJsonString(refresh);
    req.body = V1ApiInvoker::encode(body);
    // Filled by the reader below, which is a plain function and cannot await the store itself. The
    // reference it captures stays valid because this variable lives in the coroutine's frame until
    // the call has ended.
    std::optional<AuthTokens> tokens;
    auto result = co_await V1ApiInvoker::invoke<BootstrapResult>(
        std::move(req),
        [&tokens](const boost::json::value& data, const boost::json::value&) {
            BootstrapResult out;
            // Set first so that the user pointer is not null on the early return for data that is
            // not an object.
            out.user = std::make_shared<User>(User::empty());
            if (!data.is_object())
                return out;
            boost::json::object userMap = data.as_object();
            if (const auto* list = userMap.if_contains("Businesses"); list && list->is_array()) {
                for (const auto& item : list->as_array()) {
                    if (!item.is_object())
                        continue;
                    jsonio::ReadStatus status;
                    Business b = Business::fromMap(item.as_object(), status);
                    if (status.ok())
                        out.businesses.push_back(std::move(b));
                }
            }
            // Kept as raw JSON; it stays null when the reply lacks the key.
            if (const auto* days = userMap.if_contains("activeBusinessDays"))
                out.activeBusinessDays = *days;
            // Both keys are already read into the result, so the user is read from a map without
            // them. The map is a copy: data keeps its content, and the tokens are taken from there
            // below.
            userMap.erase("Businesses");
            userMap.erase("activeBusinessDays");
            jsonio::ReadStatus status;
            // Unlike a business, a user that cannot be read throws. This comes before the tokens
            // are read, so none are stored for such a reply.
            User user = User::fromMap(userMap, status);
            if (!status.ok())
                throw std::runtime_error(status.message().toStdString());
            *out.user = std::move(user);
            if (const auto* t = data.as_object().if_contains("tokens"); t && t->is_object()) {
                AuthTokens read = AuthTokens::fromJson(*t);
                // A blank access token leaves the tokens unset, and the store step is then
                // skipped.
                if (!read.accessToken.trimmed().isEmpty())
                    tokens = read;
            }
            return out;
        },
        QStringLiteral("users.session_bootstrap"));
    if (result.isSuccess() && tokens)
        co_await AuthApi::storeSignInTokens(*tokens);
    co_return result;
}

} // namespace session_backend
