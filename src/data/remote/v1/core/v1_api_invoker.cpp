/*
 * Carries one operation from its checks to a decoded reply. Sending runs through three nested
 * coroutines: the first refuses a guarded or pathless operation and builds the request, the second
 * tests the connection and holds the loader, and the third awaits the client and reads the
 * outcome. An HTTP reply goes through the envelope reader and a transport failure through the
 * table of error kinds. Both end in the error field of the same reply type, which the caller must
 * test before reading data. The query helpers at the end prepare values so that outside text
 * survives the trip through QUrlQuery.
 */
#include "data/remote/v1/core/v1_api_invoker.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/log.h"

#include "data/remote/remote_env.h"
#include "data/remote/session_ports.h"
#include "framework/feedback.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/core/reply_reading.h"
#include "data/remote/v1/core/v1_dio_client.h"

#include <boost/json.hpp>

namespace remote {

namespace {

// One lasting null, so that data() and meta() can return a reference even when there is nothing to
// refer to.
const boost::json::value& nullValue()
{
    static const boost::json::value v;
    return v;
}

} // namespace

// The reference points into the shared body, so it must not outlive the last holder of that body.
// A missing body, a body that is no object and an absent key all give JSON null, which the decoder
// then has to accept or refuse.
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
    // The namespace qualifier is required: inside the class the bare name finds this member, which
    // would call itself without end.
    return remote::statusToCode(status);
}

QString V1ApiInvoker::defaultMessageForStatus(int status)
{
    return remote::defaultMessageForStatus(status);
}

// The reply's code and message are kept in the error as they are, and a separate text is made for
// the user. Validation errors that name fields get a text built here, and the rest go to the
// translator.
ApiError V1ApiInvoker::extractError(const boost::json::value* body, int status)
{
    ErrorEnvelope e = readErrorEnvelope(body, status);
    QString userMessage;
    if (e.code == QLatin1String("VALIDATION_ERROR") && e.details) {
        if (const auto* fe = e.details->if_contains("fieldErrors"); fe && fe->is_object() && !fe->as_object().empty()) {
            QStringList keys;
            for (const auto& kv : fe->as_object()) {
                // At most three fields are named: with errors on a, b, c and d the text reads
                // "Some fields are invalid: a, b, c."
                if (keys.size() == 3)
                    break;
                keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
            }
            userMessage = QStringLiteral("Some fields are invalid: ") + keys.join(QStringLiteral(", ")) + QLatin1Char('.');
        }
    }
    // Still empty when the code is another one or no field was named. The translator borrows the
    // details, so it has to run before they are moved into the ApiError below.
    if (userMessage.isEmpty())
        userMessage = ErrorTranslator::resolve(e.code, e.details.get(), e.message);
    return ApiError(e.code, e.message, userMessage, status, std::move(e.details));
}

// The decoder's account goes to the log and into the error's message, while the user gets a fixed
// sentence. The status is that of the reply, so a PARSE_ERROR can carry 200.
ApiError V1ApiInvoker::parseError(const QString& operation, const QString& message, int status)
{
    qCDebug(lcRemote).noquote() << "[" + operation + "] parse error" << message;
    return ApiError(QStringLiteral("PARSE_ERROR"), message,
                    QStringLiteral("The server response could not be understood. Please try again."), status);
}

ApiError V1ApiInvoker::fromHttpError(const HttpError& e)
{
    switch (e.kind) {
    case HttpErrorKind::ConnectionTimeout:
    case HttpErrorKind::SendTimeout:
    case HttpErrorKind::ReceiveTimeout: return ApiError::requestTimeout();
    case HttpErrorKind::BadCertificate: return ApiError::badCertificate();
    case HttpErrorKind::BadResponse: {
        // Without a response there is no status to read, so 0 is used: the code becomes HTTP_0 and
        // the message "No response from server."
        if (!e.response)
            return extractError(nullptr, 0);
        return extractError(e.response->json(), e.response->status);
    }
    case HttpErrorKind::Cancel: return ApiError::requestCancelled();
    case HttpErrorKind::ConnectionError: return ApiError::networkError();
    case HttpErrorKind::Unknown:
        if (e.socketCause)
            return ApiError::networkError();
        return ApiError::unknown(e.message);
    // A reply past the client's bound or one cut short or badly framed: no kind of the table.
    case HttpErrorKind::ResponseTooLarge:
    case HttpErrorKind::MalformedReply: return ApiError::unknown(e.message);
    }
    return ApiError::unknown(e.message);
}

// Only a 2xx status with a JSON object as its body counts as success. A 204 with an empty body
// therefore ends as the error HTTP_204 with the message "Request failed (HTTP 204)."
DecodedReply V1ApiInvoker::decode(const HttpResponse& response)
{
    DecodedReply out;
    out.status = response.status;
    // The reply's own parse, shared: whatever step read it before, it is parsed once.
    out.body = response.jsonShared();
    const bool success = response.status >= 200 && response.status < 300;
    if (success && out.body && out.body->is_object()) {
        const auto* m = out.body->as_object().if_contains("message");
        const QString msg = m ? jsonio::readAnyAsText(m).trimmed() : QString();
        // A blank message leaves the optional unset, so the result carries no message rather than
        // an empty one.
        if (!msg.isEmpty())
            out.message = msg;
        return out;
    }
    // A success status whose body is no envelope (a list, a bare value, nothing, or a body that
    // is not JSON or nests too deep) is read like an error reply without a body: "HTTP_200".
    if (success)
        qCDebug(lcRemote).noquote() << "reply of status" << response.status << "is no envelope:"
                                    << describeBodyProblem(response.bodyProblem());
    ApiError err = extractError(out.body.get(), response.status);
    // The sink is told in addition to the caller, who still receives the error. This must come
    // before the move into out.error, because the sink is handed the details of err.
    if (response.status == 403 && err.code() == QLatin1String("BUSINESS_INACTIVE")) {
        if (BusinessInactiveSink* sink = businessInactiveSink())
            sink->onBusinessInactive(err.details());
    }
    out.error = std::move(err);
    return out;
}

QCoro::Task<DecodedReply> V1ApiInvoker::send(OperationRequest op, std::shared_ptr<HttpClient> client)
{
    DecodedReply refused;
    // A guard wins over a missing path, so the caller sees the more specific error. A refused
    // reply keeps status 0, and no client is looked up for it.
    if (op.guard)
        refused.error = *op.guard;
    else if (!op.path)
        refused.error = ApiError::invalidPathId();
    if (refused.error)
        co_return refused;
    HttpRequest request;
    request.method = op.method;
    request.path = *op.path;
    // Items are taken fully decoded because the request encodes them itself when sent. This undoes
    // the escape made by addQueryItem, so the values arrive here as first given.
    for (const auto& [key, value] : op.query.queryItems(QUrl::FullyDecoded))
        request.addQuery(key, value);
    request.body = std::move(op.body);
    request.extra = op.extra;
    for (const auto& [name, value] : op.headers)
        request.setHeader(name, value);
    if (op.cancel)
        request.cancel = *op.cancel;
    if (!client)
        client = dio();
    auto task = sendChecked(std::move(client), std::move(request), op.showLoading);
    co_return co_await std::move(task);
}

QCoro::Task<DecodedReply> V1ApiInvoker::sendChecked(std::shared_ptr<HttpClient> client, HttpRequest request, bool showLoading)
{
    // Tested before the loader is created, so an offline call fails without showing it.
    if (!session_ports::isConnectionAvailable()) {
        DecodedReply offline;
        offline.error = ApiError::networkError();
        co_return offline;
    }
    // Lives in the coroutine's frame, so it spans the whole await and is released when the
    // coroutine ends, whatever the outcome.
    fw::LoaderScope loader(showLoading);
    auto task = sendAndDecode(std::move(client), std::move(request));
    co_return co_await std::move(task);
}

// Exceptions derived from std::exception, whether from the client or from reading the reply,
// become an unknown error here, so callers handle failures in one way. The client is held by
// value, which keeps it alive while the call is suspended.
QCoro::Task<DecodedReply> V1ApiInvoker::sendAndDecode(std::shared_ptr<HttpClient> client, HttpRequest request)
{
    try {
        HttpOutcome outcome = co_await client->send(std::move(request));
        DecodedReply r;
        if (outcome.response) {
            r = decode(*outcome.response);
        } else {
            // Relies on the outcome holding an error whenever it holds no response; the error is
            // read without a further test.
            r.error = fromHttpError(*outcome.error);
            r.status = r.error->statusCode();
        }
        co_return r;
    } catch (const std::exception& e) {
        DecodedReply r;
        r.error = ApiError::unknown(QString::fromUtf8(e.what()));
        co_return r;
    }
}

QByteArray V1ApiInvoker::encode(const boost::json::value& body)
{
    return jsonio::toJsonText(body);
}

// The text "a%20b" is stored as "a%2520b" and decodes back to "a%20b" in send. Unescaped, it would
// come out as "a b".
void addQueryItem(QUrlQuery& query, const QString& key, const QString& value)
{
    auto escaped = [](QString text) { return text.replace(QLatin1Char('%'), QLatin1String("%25")); };
    query.addQueryItem(escaped(key), escaped(value));
}

// Goes through addQueryItem because the target is a QUrlQuery, which interprets percent signs.
// {"page":2,"q":null} adds page alone.
void V1ApiInvoker::addQuery(QUrlQuery& query, const boost::json::object& values)
{
    for (const auto& kv : values) {
        if (kv.value().is_null())
            continue;
        addQueryItem(query, QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), jsonio::readAnyAsText(&kv.value()));
    }
}

// Keys and values go to the request unescaped, in the same plain form in which send passes its
// decoded items. Escaping "%" here as well would change the value sent.
void V1ApiInvoker::addQuery(HttpRequest& request, const boost::json::object& query)
{
    for (const auto& kv : query) {
        if (kv.value().is_null())
            continue;
        request.addQuery(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), jsonio::readAnyAsText(&kv.value()));
    }
}

} // namespace remote
