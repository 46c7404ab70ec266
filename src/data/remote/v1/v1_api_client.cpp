#include "data/remote/v1/v1_api_client.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/http_client.h"
#include "data/remote/v1/core/reply_reading.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/log.h"

#include <QtCore/QUrl>

#include <boost/json.hpp>

#include <stdexcept>

namespace {

// A query value in text form; nothing when the entry is left out.
std::optional<QString> queryText(const boost::json::value& v)
{
    if (v.is_null())
        return std::nullopt;
    if (v.is_string()) {
        const QString t = jsonio::toQString(v.as_string());
        if (t.trimmed().isEmpty())
            return std::nullopt;
        return t;
    }
    if (v.is_array()) {
        if (v.as_array().empty())
            return std::nullopt;
        QStringList parts;
        for (const auto& e : v.as_array())
            parts << jsonio::textForm(e);
        return parts.join(QLatin1Char(','));
    }
    if (v.is_object()) {
        if (v.as_object().empty())
            return std::nullopt;
        return QString::fromStdString(boost::json::serialize(v));
    }
    const QString t = jsonio::textForm(v);
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

const boost::json::value* present(const boost::json::object* o, const char* key)
{
    if (!o)
        return nullptr;
    const auto* v = o->if_contains(key);
    return (v && !v->is_null()) ? v : nullptr;
}

QStringList firstFieldErrorKeys(const boost::json::value* details)
{
    QStringList keys;
    if (!details || !details->is_object())
        return keys;
    const auto* fe = details->as_object().if_contains("fieldErrors");
    if (!fe || !fe->is_object())
        return keys;
    for (const auto& kv : fe->as_object()) {
        if (keys.size() == 3)
            break;
        keys << jsonio::toQString(kv.key());
    }
    return keys;
}

bool isKnownMethod(const QString& m)
{
    return m == QLatin1String("GET") || m == QLatin1String("POST") || m == QLatin1String("PUT") || m == QLatin1String("PATCH")
        || m == QLatin1String("DELETE");
}

} // namespace

V1ApiClient::Result V1ApiClient::timeoutResponse()
{
    const QString text = QStringLiteral("The server took too long to respond. Please try again.");
    return Result::failure(remote::ApiError(QStringLiteral("REQUEST_TIMEOUT"), text, text, 0));
}

V1ApiClient::Result V1ApiClient::networkErrorResponse()
{
    const QString text = QStringLiteral("Could not reach the server. Check your internet connection.");
    return Result::failure(remote::ApiError(QStringLiteral("NETWORK_ERROR"), text, text, 0));
}

QString V1ApiClient::friendlyMessage(const QString& code, const QString& message, const boost::json::value* details)
{
    static const QStringList sessionCodes = {QStringLiteral("AUTH_TOKEN_MISSING"),       QStringLiteral("AUTH_TOKEN_EXPIRED"),
                                             QStringLiteral("AUTH_TOKEN_INVALID"),       QStringLiteral("AUTH_REFRESH_INVALID"),
                                             QStringLiteral("AUTH_REFRESH_EXPIRED"),     QStringLiteral("AUTH_REFRESH_REUSED"),
                                             QStringLiteral("AUTH_INVALID_CREDENTIALS"), QStringLiteral("AUTH_ACCOUNT_DISABLED")};
    if (code == QLatin1String("BUSINESS_ID_REQUIRED"))
        return QStringLiteral("Please select a business first.");
    if (code == QLatin1String("CUSTOMER_PHONE_DUPLICATE"))
        return QStringLiteral("A customer with this phone number already exists for this business.");
    if (code == QLatin1String("CUSTOMER_NOT_FOUND"))
        return QStringLiteral("Customer not found. It may have been deleted.");
    if (code == QLatin1String("VALIDATION_ERROR")) {
        const QStringList keys = firstFieldErrorKeys(details);
        if (keys.isEmpty())
            return QStringLiteral("Some fields are invalid. Please review and try again.");
        return QStringLiteral("Some fields are invalid: ") + keys.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (sessionCodes.contains(code))
        return QStringLiteral("Your session expired. Please sign in again.");
    if (code == QLatin1String("AUTH_EMAIL_EXISTS"))
        return QStringLiteral("An account with this email already exists.");
    if (code == QLatin1String("TOO_MANY_REQUESTS") || code == QLatin1String("RATE_LIMIT_EXCEEDED"))
        return QStringLiteral("Too many requests. Please slow down and try again in a moment.");
    if (code == QLatin1String("NETWORK_ERROR") || code == QLatin1String("REQUEST_TIMEOUT"))
        return message;
    return message.isEmpty() ? QStringLiteral("Something went wrong. Please try again.") : message;
}

// This client's own words for a status without a message: its 403 text differs from the typed
// client's, and a status of 0 has no text of its own.
QString V1ApiClient::defaultMessageForStatus(int status)
{
    if (status >= 500)
        return QStringLiteral("The server encountered an error. Please try again shortly.");
    switch (status) {
    case 401: return QStringLiteral("You are not authorized. Please sign in.");
    case 403: return QStringLiteral("You do not have permission to perform this action.");
    case 404: return QStringLiteral("The requested resource was not found.");
    case 422: return QStringLiteral("The submitted data is invalid.");
    case 429: return QStringLiteral("Too many requests. Please slow down.");
    default: return QStringLiteral("Request failed (HTTP %1).").arg(status);
    }
}

QString V1ApiClient::buildUri(const QString& path, const std::optional<boost::json::object>& query)
{
    QString p = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    QString url = UrlContants::V1_BASE() + p;
    if (!query || query->empty())
        return url;

    // The path's own parameters first (kept as sent), then the converted entries, each of which
    // replaces a present parameter of the same name.
    QList<std::pair<QString, QString>> params; // raw (encoded) key, raw value
    QString fragment;
    if (const int hash = url.indexOf(QLatin1Char('#')); hash >= 0) {
        fragment = url.mid(hash);
        url.truncate(hash);
    }
    if (const int q = url.indexOf(QLatin1Char('?')); q >= 0) {
        const QString existing = url.mid(q + 1);
        url.truncate(q);
        for (const QString& part : existing.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            const int eq = part.indexOf(QLatin1Char('='));
            params.append(eq < 0 ? std::pair<QString, QString>(part, QString())
                                 : std::pair<QString, QString>(part.left(eq), part.mid(eq + 1)));
        }
    }
    for (const auto& kv : *query) {
        const std::optional<QString> value = queryText(kv.value());
        if (!value)
            continue;
        const QString key = jsonio::toQString(kv.key());
        params.removeIf([&](const auto& p) { return QUrl::fromPercentEncoding(p.first.toUtf8()) == key; });
        params.append({remote::encodeQueryPart(key), remote::encodeQueryPart(*value)});
    }
    QStringList joined;
    for (const auto& [k, v] : params)
        joined << (v.isNull() ? k : k + QLatin1Char('=') + v);
    return url + (joined.isEmpty() ? QString() : QLatin1Char('?') + joined.join(QLatin1Char('&'))) + fragment;
}

V1ApiClient::Result V1ApiClient::parse(int status, const QByteArray& body)
{
    std::optional<boost::json::object> envelope;
    const remote::ParsedBody parsed = remote::readJsonBody(body);
    if (parsed.value && parsed.value->is_object())
        envelope = parsed.value->as_object();
    const bool ok = status >= 200 && status <= 299;
    // A success without an envelope (No Content included) is read as an error reply: "HTTP_200".
    if (ok && envelope) {
        const auto* m = present(&*envelope, "message");
        boost::json::object data;
        const auto* inner = envelope->if_contains("data");
        data["data"] = inner ? *inner : boost::json::value();
        const auto* meta = envelope->if_contains("meta");
        data["meta"] = (meta && meta->is_object()) ? meta->as_object() : boost::json::object();
        return Result::success(std::move(data), m ? jsonio::textForm(*m) : QStringLiteral("success"));
    }
    const boost::json::object* env = envelope ? &*envelope : nullptr;
    std::shared_ptr<const boost::json::object> details;
    const boost::json::value* detailsValue = nullptr;
    if (env)
        if (const auto* e = env->if_contains("error"); e && e->is_object())
            if (detailsValue = e->as_object().if_contains("details"); detailsValue && detailsValue->is_object())
                details = std::make_shared<const boost::json::object>(detailsValue->as_object());
    const boost::json::value envelopeValue = env ? boost::json::value(*env) : boost::json::value();
    remote::ErrorEnvelope read = remote::readErrorEnvelope(&envelopeValue, status);
    if (!read.hasMessage)
        read.message = defaultMessageForStatus(status);
    return Result::failure(
        remote::ApiError(read.code, read.message, friendlyMessage(read.code, read.message, detailsValue), status, details));
}

namespace {

// The reply as it came, or the result that stands for no reply.
struct V1Exchanged {
    std::optional<remote::HttpResponse> reply;
    std::optional<V1ApiClient::Result> failed;
};

QCoro::Task<V1Exchanged> exchangeV1(QString method, QString path, std::optional<boost::json::object> query,
                                std::optional<boost::json::value> body)
{
    const QString url = V1ApiClient::buildUri(path, query);
    if (!QUrl(url, QUrl::StrictMode).isValid())
        throw std::invalid_argument(("not a valid request address: " + path).toStdString());
    if (!isKnownMethod(method)) {
        qCWarning(lcRemote).noquote() << "[V1ApiClient] Unsupported HTTP method: " + method;
        co_return V1Exchanged{std::nullopt, V1ApiClient::networkErrorResponse()};
    }
    remote::HttpRequest req;
    req.method = method.toLatin1();
    req.path = url;
    req.setHeader("Content-Type", "application/json");
    if (body && method != QLatin1String("GET"))
        req.body = jsonio::toJsonText(*body);
    auto client = remote::directClient(remote::DirectClient::Json);
    auto task = client->send(std::move(req));
    const remote::HttpOutcome outcome = co_await std::move(task);
    if (outcome.response)
        co_return V1Exchanged{outcome.response, std::nullopt};
    switch (outcome.error->kind) {
    case remote::HttpErrorKind::ConnectionTimeout:
    case remote::HttpErrorKind::SendTimeout:
    case remote::HttpErrorKind::ReceiveTimeout: co_return V1Exchanged{std::nullopt, V1ApiClient::timeoutResponse()};
    default: co_return V1Exchanged{std::nullopt, V1ApiClient::networkErrorResponse()};
    }
}

} // namespace

QCoro::Task<V1ApiClient::Result> V1ApiClient::send(QString method, QString path, std::optional<boost::json::object> query,
                                                   std::optional<boost::json::value> body)
{
    auto task = exchangeV1(std::move(method), std::move(path), std::move(query), std::move(body));
    const V1Exchanged sent = co_await std::move(task);
    if (sent.reply)
        co_return parse(sent.reply->status, sent.reply->body);
    co_return *sent.failed;
}

QCoro::Task<ServerResponse> V1ApiClient::sendLegacy(QString method, QString path, std::optional<boost::json::object> query,
                                                    std::optional<boost::json::value> body)
{
    auto task = exchangeV1(std::move(method), std::move(path), std::move(query), std::move(body));
    const V1Exchanged sent = co_await std::move(task);
    ServerResponse out;
    const Result result = sent.reply ? parse(sent.reply->status, sent.reply->body) : *sent.failed;
    if (result.isSuccess()) {
        out.success = true;
        out.data = result.data().value_or(boost::json::object());
        out.message = result.message().value_or(QStringLiteral("success"));
        out.code = QString::number(sent.reply->status);
        co_return out;
    }
    out.code = result.error()->code();
    out.message = result.error()->userMessage();
    out.httpStatus = result.error()->statusCode();
    if (sent.reply) {
        const remote::ParsedBody parsed = remote::readJsonBody(sent.reply->body);
        const boost::json::object envelope =
            parsed.value && parsed.value->is_object() ? parsed.value->as_object() : boost::json::object();
        const auto* error = envelope.if_contains("error");
        out.data["error"] = error && error->is_object() ? error->as_object() : boost::json::object();
        out.data["envelope"] = envelope;
    }
    co_return out;
}

QCoro::Task<V1ApiClient::Result> V1ApiClient::get(QString path, std::optional<boost::json::object> query)
{
    return send(QStringLiteral("GET"), std::move(path), std::move(query));
}

QCoro::Task<V1ApiClient::Result> V1ApiClient::post(QString path, boost::json::object body)
{
    std::optional<boost::json::value> b(std::move(body));
    return send(QStringLiteral("POST"), std::move(path), std::nullopt, std::move(b));
}

QCoro::Task<V1ApiClient::Result> V1ApiClient::put(QString path, boost::json::object body)
{
    std::optional<boost::json::value> b(std::move(body));
    return send(QStringLiteral("PUT"), std::move(path), std::nullopt, std::move(b));
}

QCoro::Task<V1ApiClient::Result> V1ApiClient::del(QString path)
{
    return send(QStringLiteral("DELETE"), std::move(path), std::nullopt);
}
