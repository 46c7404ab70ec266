#include "data/remote/v1/core/v1_api_invoker.h"

#include "app/base/json/json_read.h"

#include "data/remote/remote_env.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/core/v1_dio_client.h"

#include <QtCore/QDebug>

#include <boost/json.hpp>

namespace remote {

namespace {

const boost::json::value& nullValue()
{
    static const boost::json::value v;
    return v;
}

std::shared_ptr<const boost::json::value> parseSharedBody(const QByteArray& body)
{
    if (body.isEmpty())
        return nullptr;
    boost::system::error_code ec;
    auto v = boost::json::parse(boost::json::string_view(body.constData(), size_t(body.size())), ec);
    if (ec)
        return nullptr;
    return std::make_shared<const boost::json::value>(std::move(v));
}

} // namespace

const boost::json::value& DecodedReply::data() const
{
    if (body && body->is_object())
        if (const auto* d = body->as_object().if_contains("data"))
            return *d;
    return nullValue();
}

const boost::json::value& DecodedReply::meta() const
{
    if (body && body->is_object())
        if (const auto* m = body->as_object().if_contains("meta"))
            return *m;
    return nullValue();
}

std::shared_ptr<HttpClient> V1ApiInvoker::dio()
{
    return V1DioClient::instance().dio();
}

QString V1ApiInvoker::statusToCode(int status)
{
    switch (status) {
    case 400: return QStringLiteral("BAD_REQUEST");
    case 401: return QStringLiteral("UNAUTHORIZED");
    case 403: return QStringLiteral("FORBIDDEN");
    case 404: return QStringLiteral("NOT_FOUND");
    case 409: return QStringLiteral("CONFLICT");
    case 422: return QStringLiteral("UNPROCESSABLE_ENTITY");
    case 429: return QStringLiteral("TOO_MANY_REQUESTS");
    case 500: return QStringLiteral("INTERNAL_SERVER_ERROR");
    case 502: return QStringLiteral("BAD_GATEWAY");
    case 503: return QStringLiteral("SERVICE_UNAVAILABLE");
    case 504: return QStringLiteral("GATEWAY_TIMEOUT");
    default: return QStringLiteral("HTTP_") + QString::number(status);
    }
}

QString V1ApiInvoker::defaultMessageForStatus(int status)
{
    if (status >= 500)
        return QStringLiteral("The server encountered an error. Please try again shortly.");
    switch (status) {
    case 0: return QStringLiteral("No response from server.");
    case 401: return QStringLiteral("You are not authorized. Please sign in.");
    case 403: return QStringLiteral("You do not have permission for this action.");
    case 404: return QStringLiteral("The requested resource was not found.");
    case 422: return QStringLiteral("The submitted data is invalid.");
    case 429: return QStringLiteral("Too many requests. Please slow down.");
    default: return QStringLiteral("Request failed (HTTP %1).").arg(status);
    }
}

ApiError V1ApiInvoker::extractError(const boost::json::value* body, int status)
{
    const boost::json::object* obj = (body && body->is_object()) ? &body->as_object() : nullptr;
    const boost::json::object* err = nullptr;
    if (obj)
        if (const auto* e = obj->if_contains("error"); e && e->is_object())
            err = &e->as_object();
    auto pick = [&](const char* key) -> const boost::json::value* {
        if (err)
            if (const auto* v = err->if_contains(key); v && !v->is_null())
                return v;
        if (obj)
            if (const auto* v = obj->if_contains(key); v && !v->is_null())
                return v;
        return nullptr;
    };
    const auto* codeV = pick("code");
    const auto* msgV = pick("message");
    const QString code = codeV ? jsonio::readAnyAsText(codeV) : statusToCode(status);
    const QString message = msgV ? jsonio::readAnyAsText(msgV) : defaultMessageForStatus(status);
    std::shared_ptr<const boost::json::object> details;
    if (err)
        if (const auto* d = err->if_contains("details"); d && d->is_object())
            details = std::make_shared<const boost::json::object>(d->as_object());

    QString userMessage;
    if (code == QLatin1String("VALIDATION_ERROR") && details) {
        if (const auto* fe = details->if_contains("fieldErrors"); fe && fe->is_object() && !fe->as_object().empty()) {
            QStringList keys;
            for (const auto& kv : fe->as_object()) {
                if (keys.size() == 3)
                    break;
                keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
            }
            userMessage = QStringLiteral("Some fields are invalid: ") + keys.join(QStringLiteral(", ")) + QLatin1Char('.');
        }
    }
    if (userMessage.isEmpty())
        userMessage = ErrorTranslator::resolve(code, details.get(), message);
    return ApiError(code, message, userMessage, status, std::move(details));
}

ApiError V1ApiInvoker::parseError(const QString& operation, const QString& message, int status)
{
    qDebug().noquote() << "[" + operation + "] parse error" << message;
    return ApiError(QStringLiteral("PARSE_ERROR"), message,
                    QStringLiteral("The server response could not be understood. Please try again."), status);
}

ApiError V1ApiInvoker::fromHttpError(const HttpError& e)
{
    switch (e.kind) {
    case HttpErrorKind::ConnectionTimeout:
    case HttpErrorKind::SendTimeout:
    case HttpErrorKind::ReceiveTimeout:
        return ApiError::requestTimeout();
    case HttpErrorKind::BadCertificate:
        return ApiError::badCertificate();
    case HttpErrorKind::BadResponse: {
        if (!e.response)
            return extractError(nullptr, 0);
        auto body = parseSharedBody(e.response->body);
        return extractError(body.get(), e.response->status);
    }
    case HttpErrorKind::Cancel:
        return ApiError::requestCancelled();
    case HttpErrorKind::ConnectionError:
        return ApiError::networkError();
    case HttpErrorKind::Unknown:
        if (e.socketCause)
            return ApiError::networkError();
        return ApiError(QStringLiteral("UNKNOWN_ERROR"), e.message.isEmpty() ? QStringLiteral("Unknown error") : e.message,
                        QStringLiteral("Something went wrong. Please try again."), 0);
    }
    return ApiError::unknown(e.message);
}

DecodedReply V1ApiInvoker::decode(const HttpResponse& response)
{
    DecodedReply out;
    out.status = response.status;
    out.body = parseSharedBody(response.body);
    if (response.status >= 200 && response.status < 300 && out.body && out.body->is_object()) {
        const auto* m = out.body->as_object().if_contains("message");
        const QString msg = m ? jsonio::readAnyAsText(m).trimmed() : QString();
        if (!msg.isEmpty())
            out.message = msg;
        return out;
    }
    ApiError err = extractError(out.body.get(), response.status);
    if (response.status == 403 && err.code() == QLatin1String("BUSINESS_INACTIVE")) {
        if (auto& hook = sessionHooks().businessInactive)
            hook(err.details());
    }
    out.error = std::move(err);
    return out;
}

QCoro::Task<DecodedReply> V1ApiInvoker::sendAndDecode(std::shared_ptr<HttpClient> client, HttpRequest request)
{
    try {
        HttpOutcome outcome = co_await client->send(std::move(request));
        if (outcome.response)
            co_return decode(*outcome.response);
        DecodedReply r;
        r.error = fromHttpError(*outcome.error);
        r.status = r.error->statusCode();
        co_return r;
    } catch (const std::exception& e) {
        DecodedReply r;
        r.error = ApiError::unknown(QString::fromUtf8(e.what()));
        co_return r;
    }
}

QByteArray V1ApiInvoker::encode(const boost::json::value& body)
{
    return QByteArray::fromStdString(boost::json::serialize(body));
}

void V1ApiInvoker::addQuery(HttpRequest& request, const boost::json::object& query)
{
    for (const auto& kv : query) {
        if (kv.value().is_null())
            continue;
        request.addQuery(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), jsonio::readAnyAsText(&kv.value()));
    }
}

} // namespace remote
