#include "data/remote/v1/core/http_client.h"

#include "data/remote/base_client/constants/url_contants.h"
#include "framework/clock.h"

#include "data/remote/v1/core/curl_transfer.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtNetwork/QSslConfiguration>

#include <algorithm>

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

HttpErrorKind kindFor(wire::WireEnd end)
{
    switch (end) {
    // A write whose connection was cut after it went out is not sent again (the back end may
    // have taken it): it ends here too.
    case wire::WireEnd::ConnectionLost:
    case wire::WireEnd::ProxyFailed: return HttpErrorKind::ConnectionError;
    case wire::WireEnd::BadCertificate: return HttpErrorKind::BadCertificate;
    case wire::WireEnd::SocketTimeout: return HttpErrorKind::ConnectionTimeout;
    case wire::WireEnd::Cut:
    case wire::WireEnd::Malformed:
    case wire::WireEnd::Undecodable: return HttpErrorKind::MalformedReply;
    default: return HttpErrorKind::Unknown;
    }
}

struct Flags {
    bool timedOut = false;
    bool cancelled = false;
    bool sawHeaders = false;
    bool tooLarge = false;
    bool sinkRefused = false;
    QByteArray body;     // taken from the connection as it arrives (unless a sink takes it)
    qint64 received = 0; // body bytes taken so far, kept or handed to the sink
    qint64 stated = -1;  // the reply's Content-Length once its headers are in (-1 when compressed)
};

// A request's idle limit and overall deadline on one timer: activity only notes its time, and the
// timer, once due, waits on for what is left of the idle limit since the last activity. A timer
// started anew at every activity cost a timer object made, registered, cancelled and deleted
// from the event loop each time, more than the rest of the request's own work around libcurl.
struct TimeLimits {
    fw::Millis idle;
    fw::Millis deadlineAt;   // on the installed clock's elapsed time
    fw::Millis lastActivity; // the same
    fw::Timer timer;
};

void watchTimeLimits(const std::shared_ptr<TimeLimits>& time, QObject* context, std::function<void()> expired)
{
    const auto due = [](const TimeLimits& t) { return std::min(t.lastActivity + t.idle, t.deadlineAt); };
    const fw::Millis wait = std::max(fw::Millis(0), due(*time) - fw::Clock::instance().elapsed());
    std::weak_ptr<TimeLimits> weak = time;
    time->timer = fw::Clock::instance().singleShot(wait, context, [weak, context, expired, due] {
        const auto alive = weak.lock();
        if (!alive)
            return;
        if (fw::Clock::instance().elapsed() >= due(*alive))
            expired();
        else
            watchTimeLimits(alive, context, expired);
    });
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

// Sends one request on `pool` under the client's limits (idle and overall, both on the installed
// clock; the body size) and the cancel token; returns the reply for every status, or the
// transport error. Redirects are never followed: a redirect is a reply like any other.
QCoro::Task<HttpOutcome> exchange(wire::Pool& pool, wire::WireRequest req, ClientLimits limits, CancelToken cancel,
                                  std::function<bool(const QByteArray&, qint64)> sink)
{
    if (cancel.isCancelled())
        co_return HttpOutcome::fail({HttpErrorKind::Cancel, QStringLiteral("Request cancelled"), std::nullopt});
    const OnTheWire onTheWire;
    const bool bodiless = req.method == "HEAD";
    std::unique_ptr<wire::Exchange, void (*)(wire::Exchange*)> ex(new wire::Exchange(pool, std::move(req)),
                                                                  [](wire::Exchange* e) { e->deleteLater(); });
    QPointer<wire::Exchange> guard(ex.get());
    auto flags = std::make_shared<Flags>();

    auto stopOn = [guard, flags](bool Flags::*which) {
        if (guard && guard->running()) {
            flags.get()->*which = true;
            guard->abort();
        }
    };
    // Progress restarts the idle limit only; the overall deadline stands, so a reply that trickles
    // a byte now and then still ends.
    const fw::Millis startedAt = fw::Clock::instance().elapsed();
    auto time = std::make_shared<TimeLimits>(TimeLimits{limits.idle, startedAt + limits.deadline, startedAt, {}});
    ex->onActivity = [time] { time->lastActivity = fw::Clock::instance().elapsed(); }; // bytes moved either way
    const qint64 maxBody = limits.maxBodyBytes;
    const bool hasSink = bool(sink);
    ex->onHead = [flags, stopOn, maxBody, hasSink](const wire::ReplyHead& head) {
        flags->sawHeaders = true;
        // A compressed body's stated length (what went over the wire) is not the body's: -1.
        const qint64 length = head.statedLength;
        flags->stated = length;
        if (length > maxBody)
            stopOn(&Flags::tooLarge);
        else if (length > 0 && !hasSink)
            flags->body.reserve(qsizetype(length));
    };
    // Every piece is checked against the cap as it comes, so a fast server (or a small compressed
    // stream that inflates without end) never pushes more than the cap plus one step into memory.
    ex->onBody = [flags, maxBody, sink](const QByteArray& chunk) {
        flags->received += chunk.size();
        if (flags->received > maxBody) {
            flags->tooLarge = true;
            return false;
        }
        if (!sink) {
            // Grown in steps that never pass the cap: a body held to 8 MiB never asks for the
            // 16 MiB block that doubling past 8 MiB would.
            const qint64 needed = flags->received;
            if (needed > flags->body.capacity())
                flags->body.reserve(qsizetype(std::min<qint64>(maxBody, std::max<qint64>(needed, 2 * flags->body.capacity()))));
            flags->body += chunk;
            return true;
        }
        // The sink gets bytes of its own: the chunk may be the transfer's buffer, lent for
        // this call only.
        if (!chunk.isEmpty() && !sink(QByteArray(chunk.constData(), chunk.size()), flags->stated)) {
            flags->sinkRefused = true;
            return false;
        }
        return true;
    };
    // Listens only while this request runs, so a token reused for many requests stays small.
    auto cancelListener = cancel.onCancel([stopOn](const QString&) { stopOn(&Flags::cancelled); });

    watchTimeLimits(time, guard.data(), [stopOn] { stopOn(&Flags::timedOut); });
    ex->start();
    co_await ex->finished();
    time->timer.cancel();
    cancelListener.cancel();

    if (flags->cancelled)
        co_return HttpOutcome::fail({HttpErrorKind::Cancel, QStringLiteral("Request cancelled"), std::nullopt});
    if (flags->sinkRefused) {
        HttpError e;
        e.kind = HttpErrorKind::Unknown;
        e.message = QStringLiteral("The reply's body could not be stored");
        co_return HttpOutcome::fail(std::move(e));
    }
    if (flags->tooLarge) {
        HttpError e;
        e.kind = HttpErrorKind::ResponseTooLarge;
        e.message = ex->decompressing() ? QStringLiteral("Reply larger than %1 bytes once decompressed").arg(maxBody)
                                        : QStringLiteral("Reply larger than %1 bytes").arg(maxBody);
        co_return HttpOutcome::fail(std::move(e));
    }
    if (flags->timedOut) {
        HttpError e;
        e.kind = flags->sawHeaders ? HttpErrorKind::ReceiveTimeout : HttpErrorKind::ConnectionTimeout;
        e.message = QStringLiteral("Request timed out");
        co_return HttpOutcome::fail(std::move(e));
    }
    if (ex->end() == wire::WireEnd::Reply) {
        const wire::ReplyHead& head = ex->head();
        HttpResponse r;
        r.status = head.status;
        r.body = bodiless ? QByteArray() : std::move(flags->body);
        r.contentType = head.contentType;
        r.location = head.location;
        co_return HttpOutcome::ok(std::move(r));
    }
    // Anything else is no reply: a reply cut short is never data, whatever it holds so far (a
    // prefix of a JSON body may itself be valid JSON).
    HttpError e;
    e.kind = kindFor(ex->end());
    e.message = ex->message();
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
      m_pool(std::make_unique<wire::Pool>(options.tls, options.cookies)),
      m_everyStatusIsAReply(options.everyStatusIsAReply), m_jsonContentType(options.jsonContentType)
{
}

HttpClient::~HttpClient()
{
    close();
}

void HttpClient::close()
{
    m_closed = true;
    if (m_pool)
        m_pool->abortAll();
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
    wire::WireRequest req;
    req.url = QUrl(url, QUrl::TolerantMode);
    req.method = request.method;
    req.body = request.body;
    // A header given twice keeps its last value.
    auto setHeader = [&req](const QByteArray& name, const QByteArray& value) {
        req.headers.removeIf([&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
        req.headers.append({name, value});
    };
    if (!request.hasHeader("Accept"))
        setHeader("Accept", "application/json");
    if ((request.body || m_jsonContentType) && !request.hasHeader("Content-Type"))
        setHeader("Content-Type", "application/json");
    for (const auto& [name, value] : request.headers)
        setHeader(name, value);
    auto outcome = co_await exchange(*m_pool, std::move(req), limits, request.cancel, request.bodySink);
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
