// The typed HTTP client: Qt's network stack under an interceptor chain. Request hooks run in
// chain order and may pass the request on, answer it or refuse it; error and response hooks run
// in the same order. Statuses 200 to 499 other than 401 are replies; every other status is an
// error of the bad-response kind that carries its reply. TLS peers are verified (Qt's default)
// and redirects are not followed, so credentials never follow a redirect elsewhere.
#pragma once

#include "data/remote/v1/core/http_types.h"

#include <QtCore/QString>

#include <chrono>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace remote {

class HttpClient;

class Interceptor {
public:
    struct RequestStep {
        enum class Kind { Next, Resolve, Reject } kind = Kind::Next;
        HttpOutcome outcome;
        static RequestStep next() { return {}; }
        static RequestStep reject(HttpError e) { return {Kind::Reject, HttpOutcome::fail(std::move(e))}; }
    };
    struct ErrorStep {
        std::optional<HttpResponse> resolved; // set: the failed request is answered with this reply
        HttpError error;                      // otherwise passed on to the next hook
        static ErrorStep next(HttpError e) { return {std::nullopt, std::move(e)}; }
        static ErrorStep resolve(HttpResponse r) { return {std::move(r), {}}; }
    };

    virtual ~Interceptor() = default;
    virtual QCoro::Task<RequestStep> onRequest(HttpRequest& request, HttpClient& client);
    virtual QCoro::Task<HttpResponse> onResponse(HttpRequest& request, HttpResponse response, HttpClient& client);
    virtual QCoro::Task<ErrorStep> onError(HttpRequest& request, HttpError error, HttpClient& client);
};

class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    static std::shared_ptr<HttpClient> create(QString baseUrl, std::vector<std::unique_ptr<Interceptor>> chain);
    ~HttpClient();

    const QString& baseUrl() const { return m_baseUrl; }
    // The absolute address a request goes to (base + path, or the path when absolute), without
    // the query.
    QString resolveUrl(const QString& path) const;

    // Runs the request through the chain and the network.
    QCoro::Task<HttpOutcome> send(HttpRequest request);

    // Aborts every request in flight; later sends still work (a closed client is replaced, not
    // reused, by its owner).
    void close();
    bool closed() const { return m_closed; }

    // Connect, send and receive limits (each 30 s).
    std::chrono::milliseconds timeout{30000};

private:
    HttpClient(QString baseUrl, std::vector<std::unique_ptr<Interceptor>> chain);
    QCoro::Task<HttpOutcome> transport(HttpRequest request);

    QString m_baseUrl;
    std::vector<std::unique_ptr<Interceptor>> m_chain;
    std::unique_ptr<QNetworkAccessManager> m_nam;
    bool m_closed = false;
    std::shared_ptr<int> m_generation;
};

// Sends one plain request outside any chain (the gateway, the plain JSON client and the
// document operations). The reply is returned for every status; transport failures come back
// as errors.
struct PlainRequest {
    QByteArray method = "GET";
    QString url; // absolute, already encoded
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> body;
    std::chrono::milliseconds timeout{30000};
};
QCoro::Task<HttpOutcome> sendPlain(PlainRequest request);

} // namespace remote
