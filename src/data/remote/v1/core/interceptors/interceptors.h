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
// It runs after any refresh, on the first attempt and on every retry; a request to any other
// host leaves with neither header, even one its caller set.
class CredentialsInterceptor final : public Interceptor {
public:
    explicit CredentialsInterceptor(bool withBusinessHeader) : m_withBusiness(withBusinessHeader) {}
    QCoro::Task<RequestStep> onRequest(HttpRequest& request, HttpClient& client) override;

private:
    bool m_withBusiness;
};

// Refreshes an access token that expired before sending, and once on a 401 from the API root.
// Every client of the process shares one refresh at a time: a request that starts while the
// refresh call is on the wire waits for it and leaves with the new token. A failed refresh
// answers everyone waiting on it, and no other is tried for the same session until a back-off
// (growing from 2 s to 1 min) has passed, so a burst of 401s costs one refresh call.
class TokenRefreshInterceptor final : public Interceptor {
public:
    QCoro::Task<RequestStep> onRequest(HttpRequest& request, HttpClient& client) override;
    QCoro::Task<ErrorStep> onError(HttpRequest& request, HttpError error, HttpClient& client) override;

    static bool isAuthEndpoint(const QString& path);
    // Forgets the shared refresh and its back-off (a client reset: new root, new session).
    static void resetShared();

private:
    static QCoro::Task<bool> singleFlightRefresh(QString refusedToken);
};

// On the refresh client only: tells the shared refresh when its call is on the wire. Requests
// wait for a refresh only then, never once it has answered, so the sign-out that a failed
// refresh may start never waits on the refresh that started it.
class RefreshCallMarker final : public Interceptor {
public:
    QCoro::Task<RequestStep> onRequest(HttpRequest& request, HttpClient& client) override;
    QCoro::Task<HttpResponse> onResponse(HttpRequest& request, HttpResponse response, HttpClient& client) override;
    QCoro::Task<ErrorStep> onError(HttpRequest& request, HttpError error, HttpClient& client) override;
};

class BusinessDayErrorInterceptor final : public Interceptor {
public:
    QCoro::Task<ErrorStep> onError(HttpRequest& request, HttpError error, HttpClient& client) override;
};

// The error code the reply names, or empty.
QString replyErrorCode(const HttpResponse& response);

} // namespace remote
