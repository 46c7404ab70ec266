#include "data/remote/base_client/request_attr.h"

#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/core/http_types.h"
#include "data/remote/session_ports.h"

#include <boost/json/serialize.hpp>

QString httpMethodName(HttpMethod m)
{
    switch (m) {
    case HttpMethod::GET: return QStringLiteral("GET");
    case HttpMethod::POST: return QStringLiteral("POST");
    case HttpMethod::PUT: return QStringLiteral("PUT");
    case HttpMethod::DELETE_: return QStringLiteral("DELETE");
    case HttpMethod::MULTILPART: return QStringLiteral("MULTILPART");
    }
    return {};
}

QString httpMethodText(HttpMethod m)
{
    return QStringLiteral("HttpMethod.") + httpMethodName(m);
}

HttpMethod httpMethodFromName(const QString& name, HttpMethod fallback)
{
    for (HttpMethod m : {HttpMethod::GET, HttpMethod::POST, HttpMethod::PUT, HttpMethod::DELETE_, HttpMethod::MULTILPART})
        if (httpMethodName(m) == name)
            return m;
    return fallback;
}

namespace legacyjson {

QString text(const boost::json::value* v)
{
    if (!v)
        return {};
    if (v->is_string())
        return QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size()));
    if (v->is_null())
        return QStringLiteral("null");
    if (v->is_bool())
        return v->as_bool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v->is_int64())
        return QString::number(v->as_int64());
    if (v->is_uint64())
        return QString::number(v->as_uint64());
    if (v->is_double())
        return QString::number(v->as_double());
    return QString::fromStdString(boost::json::serialize(*v));
}

QString textOrEmpty(const boost::json::value* v)
{
    if (!v || v->is_null())
        return {};
    return text(v);
}

boost::json::value redact(const boost::json::value& v)
{
    if (v.is_object()) {
        boost::json::object out;
        for (const auto& kv : v.as_object()) {
            const QString k = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
            if (remote::isSecretKey(k))
                out[kv.key()] = "<redacted>";
            else
                out[kv.key()] = redact(kv.value());
        }
        return out;
    }
    if (v.is_array()) {
        boost::json::array out;
        for (const auto& e : v.as_array())
            out.push_back(redact(e));
        return out;
    }
    return v;
}

} // namespace legacyjson

RequestAttr RequestAttr::withParamsAndBody(QString url, HttpMethod type, boost::json::value body, boost::json::object headers,
                                           bool isDialogRequired, boost::json::object pathParams, boost::json::object queryParams)
{
    RequestAttr a;
    a.url = std::move(url);
    a.requestType = type;
    a.body = std::move(body);
    a.headers = std::move(headers);
    a.isDialogRequired = isDialogRequired;
    a.pathParams = std::move(pathParams);
    a.queryParams = std::move(queryParams);
    return a;
}

QString RequestAttr::toString() const
{
    auto j = [](const boost::json::value& v) { return QString::fromStdString(boost::json::serialize(legacyjson::redact(v))); };
    return QStringLiteral("RequestAttr{_url: %1, _isDialogRequired: %2, _headers: %3, _queryParams: %4, _pathParams: %5, _body: "
                          "%6, _requestType: %7}")
        .arg(url, isDialogRequired ? QStringLiteral("true") : QStringLiteral("false"), j(headers), j(queryParams), j(pathParams),
             j(body), httpMethodText(requestType));
}

QString ServerResponse::userMessage() const
{
    if (success)
        return message;
    if (!code.trimmed().isEmpty())
        return remote::ApiErrorResolver::resolve(code, message);
    if (!message.trimmed().isEmpty())
        return message;
    return remote::lookupText(QStringLiteral("Error While requesting"));
}

QString ServerResponse::toString() const
{
    return QStringLiteral("ServerResponse{data: %1, success: %2, message: %3, code: %4}")
        .arg(QString::fromStdString(boost::json::serialize(legacyjson::redact(data))),
             success ? QStringLiteral("true") : QStringLiteral("false"), message, code);
}

void ApiUtils::addAccessAndRefreshToken(boost::json::object& headers)
{
    const QString access = session_ports::tokens()->accessToken().trimmed();
    if (!access.isEmpty())
        headers["Authorization"] = ("Bearer " + access).toStdString();
}
