#include "data/remote/v1/core/http_client.h"

#include "data/remote/base_client/constants/url_contants.h"
#include "framework/clock.h"

#include <QtCore/QIODevice>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslConfiguration>

#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <cstring>

namespace remote {

QCoro::Task<Interceptor::RequestStep> Interceptor::onRequest(HttpRequest&, HttpClient&)
{
    co_return RequestStep::next();
}

QCoro::Task<HttpResponse> Interceptor::onResponse(HttpRequest&, HttpResponse response, HttpClient&)
{
    co_return response;
}

QCoro::Task<Interceptor::ErrorStep> Interceptor::onError(HttpRequest&, HttpError error, HttpClient&)
{
    co_return ErrorStep::next(std::move(error));
}

namespace {

HttpErrorKind kindFor(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    // A write whose connection was cut after it went out, which Qt would have sent again on a new
    // connection (SentOnceBody refused it): the back end may have taken it.
    case QNetworkReply::ContentReSendError: return HttpErrorKind::ConnectionError;
    case QNetworkReply::SslHandshakeFailedError: return HttpErrorKind::BadCertificate;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError: return HttpErrorKind::ConnectionTimeout;
    default: return HttpErrorKind::Unknown;
    }
}

struct Flags {
    bool timedOut = false;
    bool cancelled = false;
    bool sawHeaders = false;
    bool tooLarge = false;
    bool malformed = false;
    bool sinkRefused = false;
    bool decompressedTooLarge = false; // Qt's safety check stopped a compressed reply
    bool undecompressable = false;     // Qt could not decompress the reply
    QString decompressionError;
    QByteArray body;     // drained from the reply as it arrives (unless a sink takes it)
    qint64 received = 0; // body bytes taken so far, kept or handed to the sink
    qint64 stated = -1;  // the reply's Content-Length once its headers are in
};

// Qt holds at most this much of a reply before it stops reading the socket: the body is drained
// into our own buffer on every readyRead, so the cap is checked on each step and a fast server
// can never push more than the cap plus one step into memory.
constexpr qint64 kReadStep = 256 * 1024;

// A length the reply states: absent (-1), or the one value every Content-Length header agrees
// on. A signed, non-numeric or disagreeing value makes the reply's end unknowable (-2).
qint64 statedLength(const QNetworkReply& reply)
{
    if (!reply.hasRawHeader("Content-Length"))
        return -1;
    qint64 agreed = -1;
    for (const QByteArray& part : reply.rawHeader("Content-Length").split(',')) {
        const QByteArray digits = part.trimmed();
        if (digits.isEmpty() || digits.size() > 18)
            return -2;
        for (char ch : digits)
            if (ch < '0' || ch > '9')
                return -2;
        const qint64 value = digits.toLongLong();
        if (agreed >= 0 && value != agreed)
            return -2;
        agreed = value;
    }
    return agreed;
}

// An error Qt reports below HTTP (the connection, the framing) rather than for a status. The
// other protocol errors are also what Qt names some 4xx statuses by, so they are not counted.
bool isTransportFailure(QNetworkReply::NetworkError e)
{
    return (e > QNetworkReply::NoError && e <= QNetworkReply::UnknownNetworkError) || e == QNetworkReply::ProtocolFailure;
}

HttpError malformed(const QString& why)
{
    HttpError e;
    e.kind = HttpErrorKind::MalformedReply;
    e.message = why;
    return e;
}

// Qt's decompression safety check stopped a reply that grew past the cap.
HttpError tooLargeOnceDecompressed(qint64 maxBody)
{
    HttpError e;
    e.kind = HttpErrorKind::ResponseTooLarge;
    e.message = QStringLiteral("Reply larger than %1 bytes once decompressed").arg(maxBody);
    return e;
}

// The body of a write, readable from its start once only. Qt sends a request again by itself when
// the connection closes before the answer (up to three times, within milliseconds), rewinding the
// body first; for a write the back end may already have taken, that makes a second order. This
// body refuses the rewind once it was read, so Qt gives up with ContentReSendError and whether to
// send the write again is left to its caller (under the same key, after asking the back end).
class SentOnceBody final : public QIODevice {
public:
    explicit SentOnceBody(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    bool seek(qint64 pos) override
    {
        if (pos < m_read)
            return false;
        return QIODevice::seek(pos);
    }
    bool reset() override { return seek(0); }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        const qint64 from = pos();
        const qint64 n = std::min<qint64>(max, m_data.size() - from);
        if (n <= 0)
            return from >= m_data.size() ? -1 : 0;
        std::memcpy(out, m_data.constData() + from, size_t(n));
        m_read = std::max(m_read, from + n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0; // the furthest byte handed to Qt
};

enum class DecompressionStop { None, TooLarge, Broken };

// Whether Qt stopped decompressing the reply: because it grew past the client's cap by far more
// than any real reply compresses (its safety check, set to that cap), or because the stream is
// broken. A refusal (4xx) carries the same error code, so only Qt's own decompression texts
// count; a compressed refusal is read as the refusal it is.
DecompressionStop decompressionStop(const QNetworkReply& reply)
{
    if (reply.error() != QNetworkReply::UnknownContentError || reply.rawHeader("Content-Encoding").isEmpty())
        return DecompressionStop::None;
    const QString said = reply.errorString();
    const bool limits = said.contains(QLatin1String("exceeds the limits"));
    if (!limits && !said.contains(QLatin1String("Decompression failed"), Qt::CaseInsensitive))
        return DecompressionStop::None;
    // Qt 6.4 names no reason for its safety stop ("Decompression failed: "); later versions say
    // it "exceeds the limits"; a broken stream carries zlib's own reason.
    const qsizetype colon = said.indexOf(QLatin1Char(':'));
    const bool noReason = colon >= 0 && said.mid(colon + 1).trimmed().isEmpty();
    return noReason || limits ? DecompressionStop::TooLarge : DecompressionStop::Broken;
}

int& wireCount()
{
    static int count = 0;
    return count;
}

// Counts a request as on the wire for as long as its exchange runs (also when the exchange is
// dropped half way).
struct OnTheWire {
    OnTheWire() { ++wireCount(); }
    ~OnTheWire() { --wireCount(); }
    OnTheWire(const OnTheWire&) = delete;
    OnTheWire& operator=(const OnTheWire&) = delete;
};

// Sends one request on `nam` under the client's limits (idle and overall, both on the installed
// clock; the body size) and the cancel token; returns the reply for every status, or the
// transport error.
QCoro::Task<HttpOutcome> exchange(QNetworkAccessManager& nam, QNetworkRequest req, QByteArray method,
                                  std::optional<QByteArray> body, ClientLimits limits, CancelToken cancel,
                                  std::function<bool(const QByteArray&, qint64)> sink)
{
    if (cancel.isCancelled())
        co_return HttpOutcome::fail({HttpErrorKind::Cancel, QStringLiteral("Request cancelled"), std::nullopt});
    const OnTheWire onTheWire;

    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Past the body cap, a compressed reply that expands far beyond its size is stopped by Qt at
    // once rather than inflated into memory.
    req.setDecompressedSafetyCheckThreshold(limits.maxBodyBytes);
    QNetworkReply* raw = nullptr;
    // A write without a body still says so ("Content-Length: 0"): without the length a server
    // may wait for a body that never comes.
    const bool write = method == "POST" || method == "PUT" || method == "PATCH";
    if (body && method != "GET" && method != "HEAD") {
        auto* once = new SentOnceBody(*body);
        raw = nam.sendCustomRequest(req, method, once);
        once->setParent(raw); // read by Qt until the reply ends
    } else if (body)
        raw = nam.sendCustomRequest(req, method, *body);
    else if (write)
        raw = nam.sendCustomRequest(req, method, QByteArray());
    else
        raw = nam.sendCustomRequest(req, method);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(raw, [](QNetworkReply* r) { r->deleteLater(); });
    reply->setReadBufferSize(kReadStep);
    QPointer<QNetworkReply> guard(reply.get());
    auto flags = std::make_shared<Flags>();

    auto stopOn = [guard, flags](bool Flags::*which) {
        if (guard && guard->isRunning()) {
            flags.get()->*which = true;
            guard->abort();
        }
    };
    auto idle = std::make_shared<fw::Timer>();
    auto arm = [idle, guard, stopOn, limit = limits.idle] {
        idle->cancel();
        *idle = fw::Clock::instance().singleShot(limit, guard.data(), [stopOn] { stopOn(&Flags::timedOut); });
    };
    arm();
    // Progress restarts the idle limit only; the overall deadline stands, so a reply that trickles
    // a byte now and then still ends.
    fw::Timer overall = fw::Clock::instance().singleShot(limits.deadline, guard.data(), [stopOn] { stopOn(&Flags::timedOut); });
    const qint64 maxBody = limits.maxBodyBytes;
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [flags, guard, stopOn, maxBody] {
        flags->sawHeaders = true;
        if (!guard)
            return;
        const qint64 length = statedLength(*guard);
        flags->stated = length;
        if (length == -2)
            stopOn(&Flags::malformed);
        else if (length > maxBody)
            stopOn(&Flags::tooLarge);
    });
    // Bytes that arrive always count as activity (progress signals are held back by Qt).
    // Takes what the reply holds now; false once the body passed the limit or the sink refused it.
    auto take = [flags, maxBody, sink](QNetworkReply& from) {
        const QByteArray chunk = from.read(maxBody + 1 - flags->received);
        flags->received += chunk.size();
        if (flags->received > maxBody) {
            flags->tooLarge = true;
            return false;
        }
        if (!sink) {
            flags->body += chunk;
            return true;
        }
        if (!chunk.isEmpty() && !sink(chunk, flags->stated)) {
            flags->sinkRefused = true;
            return false;
        }
        return true;
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [flags, guard, arm, stopOn, take] {
        if (!guard)
            return;
        if (!take(*guard)) {
            stopOn(flags->tooLarge ? &Flags::tooLarge : &Flags::sinkRefused);
            return;
        }
        arm();
    });
    // Qt's decompression stop (the safety check set above, or a broken stream) marks the reply
    // failed at once but ends it only when the server closes the connection: a bomb the server
    // keeps sending would wait for the idle limit. The reply is ended here instead.
    auto onError = [flags, guard, stopOn](QNetworkReply::NetworkError) {
        if (!guard)
            return;
        flags->decompressionError = guard->errorString(); // the abort replaces it
        switch (decompressionStop(*guard)) {
        case DecompressionStop::TooLarge: stopOn(&Flags::decompressedTooLarge); break;
        case DecompressionStop::Broken: stopOn(&Flags::undecompressable); break;
        case DecompressionStop::None: break;
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::errorOccurred, reply.get(), onError);
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(), [arm](qint64, qint64) { arm(); });
    // Listens only while this request runs, so a token reused for many requests stays small.
    auto cancelListener = cancel.onCancel([stopOn](const QString&) { stopOn(&Flags::cancelled); });

    if (reply->isRunning())
        co_await reply.get();
    idle->cancel();
    overall.cancel();
    cancelListener.cancel();

    if (flags->cancelled)
        co_return HttpOutcome::fail({HttpErrorKind::Cancel, QStringLiteral("Request cancelled"), std::nullopt});
    if (flags->decompressedTooLarge)
        co_return HttpOutcome::fail(tooLargeOnceDecompressed(maxBody));
    if (flags->undecompressable)
        co_return HttpOutcome::fail(
            malformed(QStringLiteral("The reply could not be decompressed: ") + flags->decompressionError));
    if (!flags->tooLarge && !flags->malformed && !flags->sinkRefused)
        take(*reply);
    if (flags->sinkRefused) {
        HttpError e;
        e.kind = HttpErrorKind::Unknown;
        e.message = QStringLiteral("The reply's body could not be stored");
        co_return HttpOutcome::fail(std::move(e));
    }
    if (flags->tooLarge) {
        HttpError e;
        e.kind = HttpErrorKind::ResponseTooLarge;
        e.message = QStringLiteral("Reply larger than %1 bytes").arg(maxBody);
        co_return HttpOutcome::fail(std::move(e));
    }
    if (flags->malformed)
        co_return HttpOutcome::fail(
            malformed(QStringLiteral("The reply's Content-Length is negative, not a number or contradicts itself")));
    if (flags->timedOut) {
        HttpError e;
        e.kind = flags->sawHeaders ? HttpErrorKind::ReceiveTimeout : HttpErrorKind::ConnectionTimeout;
        e.message = QStringLiteral("Request timed out");
        co_return HttpOutcome::fail(std::move(e));
    }

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (statusAttr.isValid() && statusAttr.toInt() > 0) {
        // A reply whose connection failed after the headers is cut short, whatever it holds so
        // far: a prefix of a JSON body may itself be valid JSON.
        if (isTransportFailure(reply->error()))
            co_return HttpOutcome::fail(
                malformed(QStringLiteral("The reply ended before it was complete: ") + reply->errorString()));
        // Qt stopped decompressing as the reply ended (a reply that was all in at once).
        switch (decompressionStop(*reply)) {
        case DecompressionStop::TooLarge: co_return HttpOutcome::fail(tooLargeOnceDecompressed(maxBody));
        case DecompressionStop::Broken:
            co_return HttpOutcome::fail(
                malformed(QStringLiteral("The reply could not be decompressed: ") + reply->errorString()));
        case DecompressionStop::None: break;
        }
        const qint64 length = statedLength(*reply);
        const int status = statusAttr.toInt();
        const bool bodiless = method == "HEAD" || status == 204 || status == 304;
        if (length >= 0 && !bodiless && flags->received != length)
            co_return HttpOutcome::fail(
                malformed(QStringLiteral("The reply holds %1 of the %2 bytes it announced").arg(flags->received).arg(length)));
        HttpResponse r;
        r.status = status;
        r.body = std::move(flags->body);
        r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        r.location = reply->rawHeader("Location");
        co_return HttpOutcome::ok(std::move(r));
    }
    HttpError e;
    e.kind = kindFor(reply->error());
    e.message = reply->errorString();
    e.socketCause = e.kind == HttpErrorKind::ConnectionError;
    co_return HttpOutcome::fail(std::move(e));
}

QString joinQuery(const QString& url, const QList<std::pair<QString, QString>>& query)
{
    if (query.isEmpty())
        return url;
    return url + (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + buildQueryString(query);
}

} // namespace

std::shared_ptr<HttpClient> HttpClient::create(QString baseUrl, std::vector<std::unique_ptr<Interceptor>> chain, Options options)
{
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(baseUrl), std::move(chain), options));
}

HttpClient::HttpClient(QString baseUrl, std::vector<std::unique_ptr<Interceptor>> chain, Options options)
    : limits(options.limits),
      m_baseUrl(std::move(baseUrl)),
      m_chain(std::move(chain)),
      m_nam(std::make_unique<QNetworkAccessManager>()),
      m_everyStatusIsAReply(options.everyStatusIsAReply),
      m_cookies(options.cookies),
      m_tls(std::move(options.tls))
{
    m_nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpClient::~HttpClient()
{
    close();
}

void HttpClient::close()
{
    m_closed = true;
    if (!m_nam)
        return;
    const auto replies = m_nam->findChildren<QNetworkReply*>();
    for (QNetworkReply* r : replies)
        if (r->isRunning())
            r->abort();
}

QString HttpClient::resolveUrl(const QString& path) const
{
    if (path.contains(QLatin1String("://")))
        return path;
    return m_baseUrl + path;
}

bool HttpClient::isApiRootRequest(const HttpRequest& request) const
{
    return UrlContants::isSameOriginAsRoot(resolveUrl(request.path));
}

QCoro::Task<HttpOutcome> HttpClient::send(HttpRequest request)
{
    auto self = shared_from_this();
    for (auto& ic : m_chain) {
        auto step = co_await ic->onRequest(request, *this);
        if (step.kind == Interceptor::RequestStep::Kind::Reject)
            co_return step.outcome; // refused before sending; no error hook runs
        if (step.kind == Interceptor::RequestStep::Kind::Resolve)
            co_return step.outcome;
    }
    HttpOutcome outcome = co_await transport(request);
    if (outcome.response) {
        HttpResponse r = std::move(*outcome.response);
        for (auto& ic : m_chain)
            r = co_await ic->onResponse(request, std::move(r), *this);
        co_return HttpOutcome::ok(std::move(r));
    }
    HttpError err = std::move(*outcome.error);
    for (auto& ic : m_chain) {
        auto step = co_await ic->onError(request, std::move(err), *this);
        if (step.resolved)
            co_return HttpOutcome::ok(std::move(*step.resolved));
        err = std::move(step.error);
    }
    co_return HttpOutcome::fail(std::move(err));
}

QCoro::Task<HttpOutcome> HttpClient::transport(HttpRequest request)
{
    auto self = shared_from_this();
    const QString url = joinQuery(resolveUrl(request.path), request.query);
    QNetworkRequest req{QUrl(url, QUrl::TolerantMode)};
    if (!request.hasHeader("Accept"))
        req.setRawHeader("Accept", "application/json");
    if (request.body && !request.hasHeader("Content-Type"))
        req.setRawHeader("Content-Type", "application/json");
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);
    if (!m_cookies) {
        req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    }
    if (m_tls)
        req.setSslConfiguration(*m_tls);
    auto outcome = co_await exchange(*m_nam, req, request.method, request.body, limits, request.cancel, request.bodySink);
    if (outcome.response && !m_everyStatusIsAReply) {
        const int s = outcome.response->status;
        if (s < 200 || s > 499 || s == 401) {
            HttpError e;
            e.kind = HttpErrorKind::BadResponse;
            e.message = QStringLiteral("HTTP status %1").arg(s);
            e.response = std::move(outcome.response);
            co_return HttpOutcome::fail(std::move(e));
        }
    }
    co_return outcome;
}

namespace {
std::shared_ptr<HttpClient>& bareClientSlot()
{
    // Kept to the end of the process (never destroyed after the application object).
    static auto* c = new std::shared_ptr<HttpClient>();
    return *c;
}
} // namespace

QCoro::Task<HttpOutcome> sendPlain(PlainRequest plain)
{
    auto& slot = bareClientSlot();
    if (!slot) {
        HttpClient::Options options;
        options.everyStatusIsAReply = true;
        slot = HttpClient::create(QString(), {}, options);
    }
    auto client = slot;
    HttpRequest request;
    request.method = plain.method;
    request.path = plain.url;
    request.headers = plain.headers;
    request.body = plain.body;
    auto task = client->send(std::move(request));
    co_return co_await std::move(task);
}

int requestsInFlight()
{
    return wireCount();
}

} // namespace remote
