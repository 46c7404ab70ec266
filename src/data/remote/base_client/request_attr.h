// The older request and response records of the collection-style gateway.
#pragma once

#include <QtCore/QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

enum class HttpMethod { GET, POST, PUT, DELETE_, MULTILPART };
QString httpMethodName(HttpMethod m); // "GET", "POST", "PUT", "DELETE", "MULTILPART"
QString httpMethodText(HttpMethod m); // "HttpMethod." + name
HttpMethod httpMethodFromName(const QString& name, HttpMethod fallback = HttpMethod::PUT);

struct RequestAttr {
    QString url;
    bool isDialogRequired = false;
    boost::json::object headers;
    boost::json::object queryParams;
    boost::json::object pathParams;
    boost::json::value body;
    HttpMethod requestType = HttpMethod::GET;

    static RequestAttr withParamsAndBody(QString url, HttpMethod type, boost::json::value body, boost::json::object headers,
                                         bool isDialogRequired, boost::json::object pathParams, boost::json::object queryParams);
    // Diagnostics; credential headers and secret-looking body keys are redacted.
    QString toString() const;
};

struct ServerResponse {
    boost::json::object data;
    bool success = false;
    QString message;
    QString code;
    // The HTTP status of the back end's answer to a failed request; 0 when none came (not
    // reached, or a failure found before or after the exchange).
    int httpStatus = 0;

    static ServerResponse init() { return {}; }
    QString userMessage() const;
    QString toString() const;
};

struct ApiUtils {
    // Adds "Authorization" with the held access token. The refresh token is never added to a
    // header: it travels only in the bodies of the auth calls.
    static void addAccessAndRefreshToken(boost::json::object& headers);
};

namespace legacyjson {
QString text(const boost::json::value* v);        // text form; empty for missing, "null" for null
QString textOrEmpty(const boost::json::value* v); // as text, null as empty
boost::json::value redact(const boost::json::value& v);
} // namespace legacyjson
