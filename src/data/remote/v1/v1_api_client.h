// A small client of the versioned back end on a reduced chain (the credentials step only): one
// JSON request, answered as a ServerResponse. Every outcome of the
// exchange is a response; only a path that is not a valid address throws
// (std::invalid_argument), before anything is sent.
//
// The held access token is sent unchanged (no expiry test, no refresh) and only to the API
// root's own host; no business header is sent.
#pragma once

#include "data/remote/base_client/request_attr.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class V1ApiClient {
public:
    static QCoro::Task<ServerResponse> get(QString path, std::optional<boost::json::object> query = std::nullopt);
    static QCoro::Task<ServerResponse> post(QString path, boost::json::object body);
    static QCoro::Task<ServerResponse> put(QString path, boost::json::object body);
    static QCoro::Task<ServerResponse> del(QString path);

    // The common path; `method` is "GET", "POST", "PUT", "PATCH" or "DELETE" (another name
    // answers "NETWORK_ERROR").
    static QCoro::Task<ServerResponse> send(QString method, QString path, std::optional<boost::json::object> query,
                                            std::optional<boost::json::value> body = std::nullopt);

    // V1_BASE + path, with the query entries that carry a value merged over the path's own.
    static QString buildUri(const QString& path, const std::optional<boost::json::object>& query);
    // A reply as a response (status and raw body).
    static ServerResponse parse(int status, const QByteArray& body);
    static QString friendlyMessage(const QString& code, const QString& message, const boost::json::value* details);

    static ServerResponse timeoutResponse();
    static ServerResponse networkErrorResponse();
};
