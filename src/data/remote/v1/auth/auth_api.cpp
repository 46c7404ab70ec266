#include "data/remote/v1/auth/auth_api.h"

#include "app/base/json/json_read.h"

#include "app/core/services/v1_auth_token_service.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"

#include <boost/json.hpp>

using namespace remote;

AuthTokens AuthTokens::fromJson(const boost::json::value& value)
{
    AuthTokens t;
    if (!value.is_object())
        return t;
    const auto& o = value.as_object();
    t.accessToken = jsonio::readAnyAsText(o.if_contains("accessToken"));
    t.refreshToken = jsonio::readAnyAsText(o.if_contains("refreshToken"));
    t.accessExpiresAt = jsonio::readAnyAsText(o.if_contains("accessExpiresAt"));
    t.refreshExpiresAt = jsonio::readAnyAsText(o.if_contains("refreshExpiresAt"));
    return t;
}

QString AuthTokens::toString() const
{
    auto mark = [](const QString& s) { return s.isEmpty() ? QStringLiteral("<empty>") : QStringLiteral("<redacted>"); };
    return QStringLiteral("AuthTokens(accessToken: %1, refreshToken: %2, accessExpiresAt: %3, refreshExpiresAt: %4)")
        .arg(mark(accessToken), mark(refreshToken), accessExpiresAt, refreshExpiresAt);
}

boost::json::object AuthPayload::forRefresh(const QString& refreshToken)
{
    return boost::json::object{{"refreshToken", refreshToken.trimmed().toStdString()}};
}

boost::json::object AuthPayload::forLogout(const QString& accessToken, const QString& refreshToken)
{
    boost::json::object o;
    if (!refreshToken.trimmed().isEmpty())
        o["refreshToken"] = refreshToken.trimmed().toStdString();
    if (!accessToken.trimmed().isEmpty())
        o["accessToken"] = accessToken.trimmed().toStdString();
    return o;
}

AuthSessionResult AuthPayload::decodeSession(const boost::json::value& data)
{
    AuthSessionResult r;
    if (data.is_object())
        if (const auto* t = data.as_object().if_contains("tokens"))
            r.tokens = AuthTokens::fromJson(*t);
    return r;
}

AuthApi& AuthApi::instance()
{
    static AuthApi api;
    return api;
}

QCoro::Task<ApiResult<AuthSessionResult>> AuthApi::refresh(QString refreshToken)
{
    const QString token = refreshToken.trimmed();
    if (token.isEmpty())
        co_return ApiResult<AuthSessionResult>::failure(ApiError::local(
            QStringLiteral("VALIDATION_ERROR"), QStringLiteral("refreshToken is empty"), QStringLiteral("Please sign in again.")));
    HttpRequest req;
    req.method = "POST";
    req.path = QStringLiteral("auth/refresh");
    req.extra.anonymous = true;
    req.body = V1ApiInvoker::encode(AuthPayload::forRefresh(token));
    auto result = co_await V1ApiInvoker::invokeOn<AuthSessionResult>(
        V1AuthRefreshClient::instance().dio(), std::move(req),
        [](const boost::json::value& data, const boost::json::value&) {
            AuthSessionResult s = AuthPayload::decodeSession(data);
            if (s.tokens.accessToken.trimmed().isEmpty())
                throw std::runtime_error("refresh reply carries no access token");
            return s;
        },
        QStringLiteral("auth.refresh"));
    if (result.isSuccess())
        co_await V1AuthTokenService::instance().setFromAuthTokens(result.data()->tokens);
    co_return result;
}

QCoro::Task<ApiResult<bool>> AuthApi::logout(QString refreshToken)
{
    auto& tokens = V1AuthTokenService::instance();
    QString r = refreshToken.trimmed();
    if (r.isEmpty())
        r = tokens.refreshToken().trimmed();
    const QString a = tokens.accessToken().trimmed();
    if (r.isEmpty() && a.isEmpty()) {
        co_await tokens.clear();
        co_return ApiResult<bool>::success(true);
    }
    HttpRequest req;
    req.method = "POST";
    req.path = QStringLiteral("auth/logout");
    req.extra.anonymous = true;
    req.body = V1ApiInvoker::encode(AuthPayload::forLogout(a, r));
    co_return co_await V1ApiInvoker::invoke<bool>(
        std::move(req), [](const boost::json::value&, const boost::json::value&) { return true; },
        QStringLiteral("auth.logout"));
}
