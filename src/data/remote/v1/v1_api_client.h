// A small client of the versioned back end on a reduced chain (the credentials step only): one
// JSON request, answered as an ApiResult whose success holds {"data": …, "meta": …}. Every
// outcome of the exchange is a result; only a path that is not a valid address throws
// (std::invalid_argument), before anything is sent.
//
// The held access token is sent unchanged (no expiry test, no refresh) and only to the API
// root's own host; no business header is sent.
#pragma once

#include "data/remote/base_client/request_attr.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

#include <qcoro/qcorotask.h>

class V1ApiClient {
public:
    using Result = remote::ApiResult<boost::json::object>;

    static QCoro::Task<Result> get(QString path, std::optional<boost::json::object> query = std::nullopt);
    static QCoro::Task<Result> post(QString path, boost::json::object body);
    static QCoro::Task<Result> put(QString path, boost::json::object body);
    // DELETE without a body.
    static QCoro::Task<Result> del(QString path);

    // The common path; `method` is "GET", "POST", "PUT", "PATCH" or "DELETE" (another name
    // answers "NETWORK_ERROR").
    static QCoro::Task<Result> send(QString method, QString path, std::optional<boost::json::object> query,
                                    std::optional<boost::json::value> body = std::nullopt);

    // The same exchange answered in the older response form, for the collection-style path: a
    // success holds {"data", "meta"} with the HTTP status as its code; a failure holds the
    // envelope's "error" object and the whole envelope, with the error's code and user text;
    // a time-out or an unreachable server holds nothing.
    static QCoro::Task<ServerResponse> sendLegacy(QString method, QString path, std::optional<boost::json::object> query,
                                                  std::optional<boost::json::value> body = std::nullopt);

    // V1_BASE + path, with the query entries that carry a value merged over the path's own.
    static QString buildUri(const QString& path, const std::optional<boost::json::object>& query);
    // A reply as a result (status and raw body).
    static Result parse(int status, const QByteArray& body);
    static QString defaultMessageForStatus(int status);
    static QString friendlyMessage(const QString& code, const QString& message, const boost::json::value* details);

    static Result timeoutResponse();
    static Result networkErrorResponse();
};
