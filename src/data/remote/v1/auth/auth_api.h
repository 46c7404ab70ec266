// The token refresh call and the revocation of tokens at sign-out. The refresh token travels
// only in these calls' bodies, never in a header or a legacy request.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

struct AuthTokens {
    QString accessToken;
    QString refreshToken;
    QString accessExpiresAt;
    QString refreshExpiresAt;

    static AuthTokens fromJson(const boost::json::value& value);
    // Redacted: names which tokens are present, never their values.
    QString toString() const;
};

struct AuthSessionResult {
    AuthTokens tokens;
    QString toString() const { return QStringLiteral("AuthSessionResult(") + tokens.toString() + QLatin1Char(')'); }
};

struct AuthPayload {
    static boost::json::object forRefresh(const QString& refreshToken);
    static boost::json::object forLogout(const QString& accessToken, const QString& refreshToken);
    static AuthSessionResult decodeSession(const boost::json::value& data);
};

class AuthApi {
public:
    // One shared door holding no state of its own: the session's refresh step and its sign-out reach the
    // same two calls.
    static AuthApi& instance();
    // On success the token service holds the new pair before this returns. A reply without a
    // non-empty access token is a PARSE_ERROR and leaves the stored tokens untouched.
    // A reply that arrives after the session changed (sign-out, another sign-in) is dropped as
    // REQUEST_CANCELLED and stores nothing.
    QCoro::Task<remote::ApiResult<AuthSessionResult>> refresh(QString refreshToken);
    // Stores the tokens a sign-in returned, holding the refresh lock.
    static QCoro::Task<void> storeSignInTokens(AuthTokens tokens);
    QCoro::Task<remote::ApiResult<bool>> logout(QString refreshToken = QString());
};
