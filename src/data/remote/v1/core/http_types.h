// The request, reply and error values that travel through the typed HTTP client and its
// interceptor chain.
#pragma once

#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace boost::json {
class value;
}

namespace remote {

// Per-request switches that the interceptors read.
struct RequestExtras {
    bool anonymous = false;
    bool businessIdNull = false; // the "businessId" key present with null
    bool suppressBusinessId = false;
    bool retriedAfterRefresh = false;
};

struct HttpRequest {
    QByteArray method = "GET";
    // Relative to the client's base address, or absolute (holds "://").
    QString path;
    // Already-text query values; encoded when the address is built so that + ; & # survive.
    QList<std::pair<QString, QString>> query;
    std::optional<QByteArray> body; // JSON text
    QList<std::pair<QByteArray, QByteArray>> headers;
    RequestExtras extra;
    CancelToken cancel;
    // When set, the reply body is handed over chunk by chunk as it arrives (with the length the
    // reply states, -1 when none) instead of being kept in the reply, so a large download never
    // sits in memory; the client's body limit and the stated length are still enforced. Answering
    // false stops the transfer.
    std::function<bool(const QByteArray& chunk, qint64 statedLength)> bodySink;

    void setHeader(const QByteArray& name, const QByteArray& value);
    void removeHeader(const QByteArray& name);
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    void addQuery(const QString& key, const QString& value) { query.append({key, value}); }
};

// Why a reply body is not JSON the client can use.
enum class BodyProblem { None, Empty, NotJson, TooDeep };

struct HttpResponse {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    // The Location header, for a caller that follows redirects itself (the client never does).
    QByteArray location;

    // The body as JSON, parsed on the first call and shared by every later reader (copies of a
    // reply share it too); null when the body is empty, not JSON or nested too deep to read.
    const boost::json::value* json() const { return jsonShared().get(); }
    std::shared_ptr<const boost::json::value> jsonShared() const;
    // Why json() is null (None when it is not).
    BodyProblem bodyProblem() const;

private:
    mutable std::shared_ptr<const boost::json::value> m_json;
    mutable BodyProblem m_problem = BodyProblem::None;
    mutable bool m_parsed = false;
};

enum class HttpErrorKind {
    ConnectionTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    BadResponse, // a status the client does not accept, or a request refused by an interceptor
    Cancel,
    ConnectionError,
    ResponseTooLarge, // the reply grew past the client's body limit and was cut off
    MalformedReply,   // a reply cut short or framed so that its end cannot be known
    Unknown,
};

struct HttpError {
    HttpErrorKind kind = HttpErrorKind::Unknown;
    QString message;
    std::optional<HttpResponse> response;
    bool socketCause = false; // an Unknown error caused by the operating system's socket layer
    // Set once the business-day step has acted on this error, so a retried request's error is not
    // acted on again by the outer request's chain.
    bool businessDayHandled = false;
};

// One of the two, never both.
struct HttpOutcome {
    std::optional<HttpResponse> response;
    std::optional<HttpError> error;
    static HttpOutcome ok(HttpResponse r) { return {std::move(r), std::nullopt}; }
    static HttpOutcome fail(HttpError e) { return {std::nullopt, std::move(e)}; }
};

// Encodes a query value or key: everything but letters, digits and - . _ ~ is percent-encoded.
QString encodeQueryPart(const QString& text);
QString buildQueryString(const QList<std::pair<QString, QString>>& query);

// Whether a header or JSON key names a credential or a one-time secret (authorization, cookies,
// tokens, passwords, PINs and PIN codes, one-time and verification codes, secrets).
bool isSecretKey(QStringView name);

// Redacts credentials for logs: header values of Authorization and token-like names.
QByteArray redactHeaderValue(const QByteArray& name, const QByteArray& value);

} // namespace remote
