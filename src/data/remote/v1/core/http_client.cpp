#include "data/remote/v1/core/http_client.h"

#include "framework/clock.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <qcoro/qcoronetworkreply.h>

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

QNetworkAccessManager& sharedPlainNam()
{
    static QNetworkAccessManager* nam = [] {
        auto* n = new QNetworkAccessManager();
        n->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        return n;
    }();
    return *nam;
}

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
        return HttpErrorKind::ConnectionError;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpErrorKind::BadCertificate;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpErrorKind::ConnectionTimeout;
    default:
        return HttpErrorKind::Unknown;
    }
}

struct Flags {
    bool timedOut = false;
    bool cancelled = false;
    bool sawHeaders = false;
};

// Sends one request on `nam` with an inactivity limit on the installed clock and the cancel
// token; returns the reply for every status, or the transport error.
QCoro::Task<HttpOutcome> exchange(QNetworkAccessManager& nam, QNetworkRequest req, QByteArray method,
                                  std::optional<QByteArray> body, std::chrono::milliseconds limit, CancelToken cancel)
{
    if (cancel.isCancelled())
        co_return HttpOutcome::fail({HttpErrorKind::Cancel, QStringLiteral("Request cancelled"), std::nullopt});

    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* raw = nullptr;
    if (body)
        raw = nam.sendCustomRequest(req, method, *body);
    else
        raw = nam.sendCustomRequest(req, method);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(raw, [](QNetworkReply* r) { r->deleteLater(); });
    QPointer<QNetworkReply> guard(reply.get());
    auto flags = std::make_shared<Flags>();

    auto timer = std::make_shared<fw::Timer>();
    auto arm = [timer, guard, flags, limit] {
        timer->cancel();
        *timer = fw::Clock::instance().singleShot(limit, guard.data(), [guard, flags] {
            if (guard && guard->isRunning()) {
                flags->timedOut = true;
                guard->abort();
            }
        });
    };
    arm();
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [flags] { flags->sawHeaders = true; });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [arm](qint64, qint64) { arm(); });
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(), [arm](qint64, qint64) { arm(); });
    // Listens only while this request runs, so a token reused for many requests stays small.
    auto cancelListener = cancel.onCancel([guard, flags](const QString&) {
        if (guard && guard->isRunning()) {
            flags->cancelled = true;
            guard->abort();
        }
    });

    if (reply->isRunning())
        co_await reply.get();
    timer->cancel();
    cancelListener.cancel();

    if (flags->cancelled)
        co_return HttpOutcome::fail({HttpErrorKind::Cancel, QStringLiteral("Request cancelled"), std::nullopt});
    if (flags->timedOut)
    {
        HttpError e;
        e.kind = flags->sawHeaders ? HttpErrorKind::ReceiveTimeout : HttpErrorKind::ConnectionTimeout;
        e.message = QStringLiteral("Request timed out");
        co_return HttpOutcome::fail(std::move(e));
    }

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (statusAttr.isValid() && statusAttr.toInt() > 0) {
        HttpResponse r;
        r.status = statusAttr.toInt();
        r.body = reply->readAll();
        r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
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

std::shared_ptr<HttpClient> HttpClient::create(QString baseUrl, std::vector<std::unique_ptr<Interceptor>> chain)
{
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(baseUrl), std::move(chain)));
}

HttpClient::HttpClient(QString baseUrl, std::vector<std::unique_ptr<Interceptor>> chain)
    : m_baseUrl(std::move(baseUrl))
    , m_chain(std::move(chain))
    , m_nam(std::make_unique<QNetworkAccessManager>())
    , m_generation(std::make_shared<int>(0))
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
    req.setRawHeader("Accept", "application/json");
    req.setRawHeader("Content-Type", "application/json");
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);
    auto outcome = co_await exchange(*m_nam, req, request.method, request.body, timeout, request.cancel);
    if (outcome.response) {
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

QCoro::Task<HttpOutcome> sendPlain(PlainRequest request)
{
    QNetworkRequest req{QUrl(request.url, QUrl::TolerantMode)};
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);
    co_return co_await exchange(sharedPlainNam(), req, request.method, request.body, request.timeout, CancelToken());
}

} // namespace remote
