// The interceptor chain of the typed clients: path normalisation, logging, the authorization
// and business headers, access-token expiry with 401 refresh-and-retry, and business-day errors.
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

class AuthInterceptor final : public Interceptor {
public:
    QCoro::Task<RequestStep> onRequest(HttpRequest& request, HttpClient& client) override;
};

class TokenRefreshInterceptor final : public Interceptor {
public:
    TokenRefreshInterceptor();
    ~TokenRefreshInterceptor() override;
    QCoro::Task<RequestStep> onRequest(HttpRequest& request, HttpClient& client) override;
    QCoro::Task<ErrorStep> onError(HttpRequest& request, HttpError error, HttpClient& client) override;

    static bool isAuthEndpoint(const QString& path);

private:
    QCoro::Task<bool> singleFlightRefresh(QString refusedToken);
    struct Flight;
    std::shared_ptr<Flight> m_inFlight;
};

class BusinessDayErrorInterceptor final : public Interceptor {
public:
    QCoro::Task<ErrorStep> onError(HttpRequest& request, HttpError error, HttpClient& client) override;
};

// The reply's error code: "error.code" when "error" is an object, else the top-level "code".
QString replyErrorCode(const QByteArray& body);

} // namespace remote
