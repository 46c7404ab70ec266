// The interceptor steps: path normalisation, logging, access-token expiry with 401
// refresh-and-retry, the credentials step, and business-day errors. Refresh, retry, sign-out and
// the business-day gate act only on requests to the API root.
#pragma once

#include "data/remote/v1/core/http_client.h"

#include <memory>

namespace remote {

class PathNormalizerInterceptor final : public Interceptor {
public:
    QCoro::Task<RequestStep> onRequest(HttpRequest& request, HttpClient& client) override;
    static QString normalize(const QString& path);
};

// Writes nothing: request and reply bodies and headers carry credentials and personal data.
class V1LoggingInterceptor final : public Interceptor {};

// The one step that attaches credentials: the held access token (and, where the client asks for
// it, the default business) only when the request goes to the API root's scheme, host and port.
// It runs before the refresh step, on the first attempt and on every retry; a request to any
// other host leaves with neither header, even one its caller set.
class CredentialsInterceptor final : public Interceptor {
public:
    explicit CredentialsInterceptor(bool withBusinessHeader) : m_withBusiness(withBusinessHeader) {}
    QCoro::Task<RequestStep> onRequest(HttpRequest& request, HttpClient& client) override;

private:
    bool m_withBusiness;
};

// Refreshes an access token that expired before sending, and once on a 401 from the API root.
// Every client of the process shares one refresh at a time: requests that need one while it
// runs wait for its outcome, and a failed refresh answers everyone waiting on it.
class TokenRefreshInterceptor final : public Interceptor {
public:
    QCoro::Task<RequestStep> onRequest(HttpRequest& request, HttpClient& client) override;
    QCoro::Task<ErrorStep> onError(HttpRequest& request, HttpError error, HttpClient& client) override;

    static bool isAuthEndpoint(const QString& path);
    // Forgets the shared refresh (a client reset: new root, new session).
    static void resetShared();

private:
    static QCoro::Task<bool> singleFlightRefresh();
};

class BusinessDayErrorInterceptor final : public Interceptor {
public:
    QCoro::Task<ErrorStep> onError(HttpRequest& request, HttpError error, HttpClient& client) override;
};

// The error code the reply names, or empty.
QString replyErrorCode(const HttpResponse& response);

} // namespace remote
