// The HTTP client: libcurl's multi interface on Qt's event loop (curl_transfer.h) under an
// interceptor chain. Request hooks run in chain order and may pass the request on, answer it or
// refuse it; error and response hooks run in the same order. TLS peers are verified against
// the trust store and redirects are not followed, so credentials never follow a redirect elsewhere.
#pragma once

#include "data/remote/v1/core/http_types.h"

#include <QtCore/QString>

#include <chrono>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class QSslConfiguration;

namespace remote::wire {
class Pool;
}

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

// The limits of one client: an idle limit that restarts whenever bytes move, a fixed overall
// deadline that does not, and the largest reply body the client accepts.
struct ClientLimits {
    std::chrono::milliseconds idle{30000};
    std::chrono::milliseconds deadline{120000};
    qint64 maxBodyBytes = 8 * 1024 * 1024;
};

// The one HTTP door. Every request of the program (typed calls, the plain JSON client, document
// operations, the gateway and bare fetches) runs through a client of this type; clients differ
// only in their chain, their limits and whether every status counts as a reply.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    struct Options {
        ClientLimits limits;
        // False (typed clients): statuses 200 to 499 other than 401 are replies, the rest errors
        // of the bad-response kind carrying their reply. True: every status is a reply.
        bool everyStatusIsAReply = false;
        // True (the clients of the versioned API): every request names JSON as its content type,
        // with or without a body, unless it names its own.
        bool jsonContentType = false;
        // False: no cookie is sent or kept and no login is remembered (anonymous fetches).
        bool cookies = true;
        // The trust store of every request (its CA certificates, for example with one of its own
        // added); null: the system's trust store.
        std::shared_ptr<const QSslConfiguration> tls;
    };

    static std::shared_ptr<HttpClient> create(QString baseUrl, std::vector<std::unique_ptr<Interceptor>> chain, Options options);
    static std::shared_ptr<HttpClient> create(QString baseUrl, std::vector<std::unique_ptr<Interceptor>> chain)
    {
        return create(std::move(baseUrl), std::move(chain), Options{});
    }
    ~HttpClient();

    const QString& baseUrl() const { return m_baseUrl; }
    // The absolute address a request goes to (base + path, or the path when absolute), without
    // the query.
    QString resolveUrl(const QString& path) const;
    // Whether the request's address is the API root's scheme, host and port: the only place
    // credentials, refresh and sign-out apply.
    bool isApiRootRequest(const HttpRequest& request) const;

    // Runs the request through the chain and the network.
    QCoro::Task<HttpOutcome> send(HttpRequest request);

    // Aborts every request in flight; later sends still work (a closed client is replaced, not
    // reused, by its owner).
    void close();
    bool closed() const { return m_closed; }

    ClientLimits limits;

private:
    HttpClient(QString baseUrl, std::vector<std::unique_ptr<Interceptor>> chain, Options options);
    QCoro::Task<HttpOutcome> transport(HttpRequest request);

    QString m_baseUrl;
    std::vector<std::unique_ptr<Interceptor>> m_chain;
    std::unique_ptr<wire::Pool> m_pool;
    bool m_everyStatusIsAReply = false;
    bool m_jsonContentType = false;
    bool m_closed = false;
};

// One request to an absolute address on a client without credentials or other steps (every
// status is a reply; transport failures come back as errors). For bare fetches only.
struct PlainRequest {
    QByteArray method = "GET";
    QString url; // absolute, already encoded
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> body;
};
QCoro::Task<HttpOutcome> sendPlain(PlainRequest request);

// Requests of every client that are on the wire now (sent, their reply not yet ended).
int requestsInFlight();

} // namespace remote
