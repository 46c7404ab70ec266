// The base of every back-end area class: runs one operation on a typed client, reads the v1
// envelope and turns every outcome into an ApiResult. Expected failures never escape as
// exceptions, and decoders answer values.
#pragma once

#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/http_client.h"

#include <QtCore/QString>
#include <QtCore/QUrlQuery>

#include <exception>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

namespace remote {

// The decoded reply of one call: either an error, or the envelope whose "data" and "meta" the
// parser reads.
struct DecodedReply {
    std::optional<ApiError> error;
    int status = 0;
    std::shared_ptr<const boost::json::value> body;
    std::optional<QString> message;
    const boost::json::value& data() const;
    const boost::json::value& meta() const;
};

// Adds a query item of outside text. QUrlQuery reads "%" in what it is given as the start of an
// escape, so "%" is escaped first; + ; & # = travel encoded when the request is sent.
void addQueryItem(QUrlQuery& query, const QString& key, const QString& value);

template <typename T>
using Decoder = std::function<Decoded<T>(const boost::json::value& data, const boost::json::value& meta)>;

// One back-end operation, written as a value: the guard that may refuse it before anything is
// sent, the method, the path (segments already percent-encoded; none when an id could not be
// placed), the query, the body and the decoder. Build it as a named local, then co_await
// V1ApiInvoker::run(op) — g++ 12 destroys braced temporaries inside a co_await twice.
// Everything of an operation but its decoder: what is sent, and the checks made before sending.
// Sending needs nothing of the result type, so one routine sends for every operation.
struct OperationRequest {
    QString name; // for logs: "businesses.getById"
    QByteArray method = "GET";
    std::optional<QString> path;
    QUrlQuery query; // fill with addQueryItem(); values are encoded when sent, + ; & # included
    std::optional<QByteArray> body;
    RequestExtras extra;
    QList<std::pair<QByteArray, QByteArray>> headers; // extra request headers
    std::optional<CancelToken> cancel;                // the caller's token, when the operation takes one
    bool showLoading = false;
    // Set: the operation fails at once with this error and nothing is sent.
    std::optional<ApiError> guard;
};

template <typename T>
struct ApiOperation : OperationRequest {
    Decoder<T> decode;
};

class V1ApiInvoker {
public:
    // The older decoder form, for callers outside the REST core: a function that throws when
    // the reply cannot be read. It is wrapped into a Decoder.
    template <typename T>
    using Parser = std::function<T(const boost::json::value& data, const boost::json::value& meta)>;

    static std::shared_ptr<HttpClient> dio();

    // Runs an operation on the main client (or `client`). The one coroutine made per result type:
    // sending is shared, only reading the reply depends on T.
    template <typename T>
    static QCoro::Task<ApiResult<T>> run(ApiOperation<T> op, std::shared_ptr<HttpClient> client = nullptr)
    {
        Decoder<T> decode = std::move(op.decode);
        QString operation = op.name;
        auto task = send(std::move(static_cast<OperationRequest&>(op)), std::move(client));
        DecodedReply reply = co_await std::move(task);
        co_return finish<T>(reply, decode, operation);
    }

    // Sends an operation: its guard, its path and the connection are checked first.
    static QCoro::Task<DecodedReply> send(OperationRequest op, std::shared_ptr<HttpClient> client);

    template <typename T>
    static QCoro::Task<ApiResult<T>> invoke(HttpRequest request, Parser<T> parse, QString operation, bool showLoading = false)
    {
        return invokeOn<T>(dio(), std::move(request), std::move(parse), std::move(operation), showLoading);
    }

    template <typename T>
    static QCoro::Task<ApiResult<T>> invokeOn(std::shared_ptr<HttpClient> client, HttpRequest request, Parser<T> parse,
                                              QString operation, bool showLoading = false)
    {
        return decodeOn<T>(std::move(client), std::move(request), fromParser<T>(std::move(parse)), std::move(operation),
                           showLoading);
    }

    template <typename T>
    static Decoder<T> fromParser(Parser<T> parse)
    {
        return [parse = std::move(parse)](const boost::json::value& data, const boost::json::value& meta) -> Decoded<T> {
            try {
                return Decoded<T>::ok(parse(data, meta));
            } catch (const std::exception& e) {
                return Decoded<T>::fail(QString::fromUtf8(e.what()));
            }
        };
    }

    template <typename T>
    static QCoro::Task<ApiResult<T>> decodeOn(std::shared_ptr<HttpClient> client, HttpRequest request, Decoder<T> decode,
                                              QString operation, bool showLoading)
    {
        auto task = sendChecked(std::move(client), std::move(request), showLoading);
        DecodedReply reply = co_await std::move(task);
        co_return finish<T>(reply, decode, operation);
    }

    // The reply read into the operation's result.
    template <typename T>
    static ApiResult<T> finish(const DecodedReply& reply, const Decoder<T>& decode, const QString& operation)
    {
        if (reply.error)
            return ApiResult<T>::failure(*reply.error);
        Decoded<T> value = decode(reply.data(), reply.meta());
        if (!value.value)
            return ApiResult<T>::failure(parseError(operation, value.problem, reply.status));
        return ApiResult<T>::success(std::move(value.value), reply.message);
    }

    // Sends when a connection is available, with the loader shown while waiting when asked.
    static QCoro::Task<DecodedReply> sendChecked(std::shared_ptr<HttpClient> client, HttpRequest request, bool showLoading);

    // Sends and reads the envelope (steps shared by every call).
    static QCoro::Task<DecodedReply> sendAndDecode(std::shared_ptr<HttpClient> client, HttpRequest request);
    // Envelope parse of a reply (status + body).
    static DecodedReply decode(const HttpResponse& response);
    static ApiError extractError(const boost::json::value* body, int status);
    static ApiError fromHttpError(const HttpError& error);
    static ApiError parseError(const QString& operation, const QString& message, int status);

    static QString statusToCode(int status);
    static QString defaultMessageForStatus(int status);

    // JSON text of a body built by an area class.
    static QByteArray encode(const boost::json::value& body);
    // Query values from a JSON object: texts as they are, numbers and booleans in text form,
    // nulls left out.
    static void addQuery(HttpRequest& request, const boost::json::object& query);
    static void addQuery(QUrlQuery& query, const boost::json::object& values);
};

} // namespace remote
