#include "data/remote/v1/core/api_result.h"

#include "data/remote/v1/core/reply_reading.h"

#include <boost/json.hpp>

#include <climits>
#include <cmath>

namespace remote {

ApiError::ApiError(QString code, QString message, QString userMessage, int statusCode,
                   std::shared_ptr<const boost::json::object> details)
    : m_code(std::move(code)),
      m_message(std::move(message)),
      m_userMessage(std::move(userMessage)),
      m_statusCode(statusCode),
      m_details(std::move(details))
{}

QString ApiError::toString() const
{
    return QLatin1Char('[') + QString::number(m_statusCode) + QLatin1Char('/') + m_code + QStringLiteral("] ") + m_userMessage;
}

ApiError ApiError::unknown(const QString& message)
{
    return ApiError(QStringLiteral("UNKNOWN_ERROR"), message.isEmpty() ? QStringLiteral("Unknown error") : message,
                    QStringLiteral("Something went wrong. Please try again."), 0);
}

ApiError ApiError::networkError()
{
    return ApiError(QStringLiteral("NETWORK_ERROR"), QStringLiteral("Network unreachable"),
                    QStringLiteral("Could not reach the server. Please check your internet connection and try again."), 0);
}

ApiError ApiError::requestTimeout()
{
    return ApiError(QStringLiteral("REQUEST_TIMEOUT"), QStringLiteral("Request timed out"),
                    QStringLiteral("The server is taking too long to respond. Please try again."), 0);
}

ApiError ApiError::badCertificate()
{
    return ApiError(QStringLiteral("BAD_CERTIFICATE"), QStringLiteral("TLS certificate verification failed"),
                    QStringLiteral("Could not establish a secure connection to the server."), 0);
}

ApiError ApiError::requestCancelled()
{
    return ApiError(QStringLiteral("REQUEST_CANCELLED"), QStringLiteral("Request cancelled"),
                    QStringLiteral("The request was cancelled."), 0);
}

ApiError ApiError::local(const QString& code, const QString& message, const QString& userMessage)
{
    return ApiError(code, message, userMessage, 0);
}

ApiError ApiError::invalidPathId()
{
    return local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("invalid id for a request path"),
                 QStringLiteral("The record id is not valid."));
}

namespace {

// Paging numbers are clamped into int's range: a reply may carry any JSON number.
int clampToInt(long double v)
{
    if (v >= (long double)INT_MAX)
        return INT_MAX;
    if (v <= (long double)INT_MIN)
        return INT_MIN;
    return int(v);
}

int readPagingInt(const boost::json::object& m, const char* key, int def)
{
    const auto* v = m.if_contains(key);
    if (!v)
        return def;
    if (v->is_int64())
        return clampToInt((long double)v->as_int64());
    if (v->is_uint64())
        return clampToInt((long double)v->as_uint64());
    if (v->is_double()) {
        const double d = v->as_double();
        return std::isfinite(d) ? clampToInt(std::trunc((long double)d)) : def;
    }
    if (v->is_string()) {
        bool ok = false;
        const qlonglong n = QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size())).trimmed().toLongLong(&ok);
        return ok ? clampToInt((long double)n) : def;
    }
    return def;
}

} // namespace

ApiPagination ApiPagination::fromMap(const boost::json::object& m)
{
    ApiPagination p;
    p.page = readPagingInt(m, "page", 1);
    p.limit = readPagingInt(m, "limit", 10);
    p.total = readPagingInt(m, "total", 0);
    p.totalPages = readPagingInt(m, "totalPages", 0);
    if (p.totalPages < 1 && p.total > 0 && p.limit > 0)
        p.totalPages = std::max(1, int((int64_t(p.total) + p.limit - 1) / p.limit));
    const auto* hn = m.if_contains("hasNext");
    p.hasNext = (hn && hn->is_bool()) ? hn->as_bool() : (p.totalPages >= 1 && p.page < p.totalPages);
    const auto* hp = m.if_contains("hasPrev");
    p.hasPrev = (hp && hp->is_bool()) ? hp->as_bool() : p.page > 1;
    return p;
}

std::optional<ApiPagination> ApiPagination::tryFromEnvelopeMeta(const boost::json::value& meta)
{
    if (!meta.is_object())
        return std::nullopt;
    const auto& m = meta.as_object();
    if (const auto* p = m.if_contains("pagination"); p && p->is_object())
        return fromMap(p->as_object());
    auto present = [&](const char* k) {
        const auto* v = m.if_contains(k);
        return v && !v->is_null();
    };
    if (present("page") || present("total") || present("totalPages"))
        return fromMap(m);
    return std::nullopt;
}

QString ApiPagination::toString() const
{
    auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("ApiPagination(page=%1/%2, limit=%3, total=%4, hasNext=%5, hasPrev=%6)")
        .arg(page)
        .arg(totalPages)
        .arg(limit)
        .arg(total)
        .arg(b(hasNext), b(hasPrev));
}

} // namespace remote
