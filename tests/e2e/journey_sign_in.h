// The PIN sign-in as the sign-in screen sends it (anonymous, with the sign-in headers), shared by
// the journeys that start from a signed-in member of the demo restaurant.
#pragma once

#include "app/base/json/json_read.h"
#include "app/core/session/v1_auth_token_service.h"
#include "data/remote/v1/auth/auth_api.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>
#include <qcoro/qcorotask.h>

namespace journey {

using namespace remote;

struct SignedIn {
    AuthTokens tokens;
    QString businessId;
};

// The sign-in call as the sign-in screen will send it: anonymous, with the sign-in headers.
inline QCoro::Task<ApiResult<SignedIn>> signInWithPin(QString loginId, QString pin)
{
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("users/auth/login-with-pin");
    request.extra.anonymous = true;
    for (const auto& [name, value] : ClientRequestHeaders::forLogin())
        request.setHeader(name, value);
    request.body = V1ApiInvoker::encode(
        boost::json::object{{"loginId", jsonio::toJsonString(loginId)}, {"pinCode", jsonio::toJsonString(pin)}});
    V1ApiInvoker::Parser<SignedIn> parse = [](const boost::json::value& data, const boost::json::value&) {
        SignedIn out;
        if (const auto* tokens = data.is_object() ? data.as_object().if_contains("tokens") : nullptr)
            out.tokens = AuthTokens::fromJson(*tokens);
        out.businessId = jsonio::readTrimmedText(data.is_object() ? data.as_object().if_contains("defaultBusinessId") : nullptr);
        return out;
    };
    auto result =
        co_await V1ApiInvoker::invoke<SignedIn>(std::move(request), std::move(parse), QStringLiteral("users.login_with_pin"));
    if (result.isSuccess())
        co_await V1AuthTokenService::instance().setFromAuthTokens(result.data()->tokens);
    co_return result;
}

} // namespace journey
