// The base of every back-end area class: runs one call on a typed client, reads the v1
// envelope and turns every outcome into an ApiResult. Expected failures never escape as
// exceptions.
#pragma once

#include "app/core/services/connectivity_flag.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/http_client.h"
#include "framework/feedback.h"

#include <QtCore/QString>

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

class V1ApiInvoker {
public:
    template <typename T>
    using Parser = std::function<T(const boost::json::value& data, const boost::json::value& meta)>;

    static std::shared_ptr<HttpClient> dio();

    template <typename T>
    static QCoro::Task<ApiResult<T>> invoke(HttpRequest request, Parser<T> parse, QString operation,
                                            bool showLoading = false)
    {
        return invokeOn<T>(dio(), std::move(request), std::move(parse), std::move(operation), showLoading);
    }

    template <typename T>
    static QCoro::Task<ApiResult<T>> invokeOn(std::shared_ptr<HttpClient> client, HttpRequest request, Parser<T> parse,
                                              QString operation, bool showLoading = false)
    {
        if (!isConnectionAvailable().value())
            co_return ApiResult<T>::failure(ApiError::networkError());
        fw::LoaderScope loader(showLoading);
        DecodedReply reply = co_await sendAndDecode(std::move(client), std::move(request));
        if (reply.error)
            co_return ApiResult<T>::failure(*reply.error);
        try {
            T value = parse(reply.data(), reply.meta());
            co_return ApiResult<T>::success(std::move(value), reply.message);
        } catch (const std::exception& e) {
            co_return ApiResult<T>::failure(parseError(operation, QString::fromUtf8(e.what()), reply.status));
        }
    }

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
};

} // namespace remote
