#include "data/remote/v1/auth/auth_api.h"

#include "app/base/json/json_read.h"

#include "data/remote/session_ports.h"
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

namespace {
Decoded<AuthSessionResult> decodeRefreshReply(const boost::json::value& data, const boost::json::value&)
{
    AuthSessionResult s = AuthPayload::decodeSession(data);
    if (s.tokens.accessToken.trimmed().isEmpty())
        return Decoded<AuthSessionResult>::fail(QStringLiteral("refresh reply carries no access token"));
    return Decoded<AuthSessionResult>::ok(std::move(s));
}
} // namespace

QCoro::Task<ApiResult<AuthSessionResult>> AuthApi::refresh(QString refreshToken)
{
    const auto source = session_ports::tokens();
    SessionTokenSource& tokens = *source;
    ApiOperation<AuthSessionResult> op;
    op.name = QStringLiteral("auth.refresh");
    op.method = "POST";
    op.path = QStringLiteral("auth/refresh");
    op.extra.anonymous = true;
    op.decode = &decodeRefreshReply;
    const QString token = refreshToken.trimmed();
    if (token.isEmpty())
        op.guard = ApiError::local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("refreshToken is empty"),
                                   QStringLiteral("Please sign in again."));
    else
        op.body = V1ApiInvoker::encode(AuthPayload::forRefresh(token));
    // A sign-out or another sign-in while the refresh is on the wire starts a new session: the
    // reply belongs to the old one and is dropped.
    const QString epoch = tokens.sessionEpoch();
    auto task = V1ApiInvoker::run<AuthSessionResult>(std::move(op), V1AuthRefreshClient::instance().dio());
    ApiResult<AuthSessionResult> result = co_await std::move(task);
    if (result.isFailure())
        co_return result;
    if (tokens.sessionEpoch() != epoch)
        co_return ApiResult<AuthSessionResult>::failure(ApiError::requestCancelled());
    auto store = tokens.storeTokens(result.data()->tokens);
    co_await std::move(store);
    co_return result;
}

QCoro::Task<void> AuthApi::storeSignInTokens(AuthTokens signedIn)
{
    // Under the refresh lock, so a refresh of the previous session cannot land in between.
    std::function<QCoro::Task<bool>()> store = [signedIn]() -> QCoro::Task<bool> {
        auto tokens = session_ports::tokens();
        auto stored = tokens->storeTokens(signedIn);
        co_await std::move(stored);
        co_return true;
    };
    auto lock = session_ports::refreshLock();
    co_await lock->synchronized(std::move(store));
}

QCoro::Task<ApiResult<bool>> AuthApi::logout(QString refreshToken)
{
    const auto source = session_ports::tokens();
    SessionTokenSource& tokens = *source;
    QString r = refreshToken.trimmed();
    if (r.isEmpty())
        r = tokens.refreshToken().trimmed();
    const QString a = tokens.accessToken().trimmed();
    if (r.isEmpty() && a.isEmpty()) {
        co_await tokens.clear();
        co_return ApiResult<bool>::success(true);
    }
    ApiOperation<bool> op;
    op.name = QStringLiteral("auth.logout");
    op.method = "POST";
    op.path = QStringLiteral("auth/logout");
    op.extra.anonymous = true;
    op.body = V1ApiInvoker::encode(AuthPayload::forLogout(a, r));
    op.decode = [](const boost::json::value&, const boost::json::value&) { return Decoded<bool>::ok(true); };
    auto task = V1ApiInvoker::run<bool>(std::move(op));
    co_return co_await std::move(task);
}
